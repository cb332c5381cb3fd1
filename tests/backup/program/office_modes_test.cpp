#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "backup/program/hennsvik_fixture.h"
#include "database/rows/tree_rows.h"
#include "platform/system/files.h"

namespace {

class OfficeModes : public HennsvikTest {};

TEST_F(OfficeModes, TheFullStandardsUpdateStopsAtAMismatchAndAppliesTheEdit) {
    // Away from the test's folder, whose name holds the word that marks folders to pass over.
    const QTemporaryDir scratch(u"/tmp/full-standards-XXXXXX"_qs);
    const QString reference = scratch.filePath(u"reference"_qs);
    const QString subject = scratch.filePath(u"subject"_qs);
    home_.Course().CloseTables();
    CopyFolder(home_.Course().Folder(), subject);
    {
        const CourseDatabase folder(CreateFolderPath(reference), home_.Home());
        std::ignore = folder.FullStandards().Append({.Key = {401, 3}, .Text = u"Describe the parts of a cell"_qs});
        folder.CloseTables();
    }
    ExpectModal(u"frmUpdateFullStandards"_qs, [&](QWidget& window) {
        Child<QLineEdit>(window, u"txtFullStandardsPath"_qs).setText(reference);
        Child<QLineEdit>(window, u"txtStandardsPath"_qs).setText(subject);
        Click(window, u"cmdContinue"_qs);
        EXPECT_TRUE(Child<QLabel>(window, u"lblMessage"_qs).text().contains(u"do not match"_qs));
        Screenshot(window, u"frmUpdateFullStandards"_qs);
        Child<QLineEdit>(window, u"txtStandard"_qs).setText(u"*LS.1* Describe the parts of a cell"_qs);
        Click(window, u"cmdContinue"_qs);
        EXPECT_EQ(Child<QLabel>(window, u"lblMessage"_qs).text(), u"Done"_qs);
        window.close();
    });
    ASSERT_EQ(Run({u"Mode:UpdateFullStandards"_qs}), EXIT_SUCCESS) << errors_.toStdString();
    const CourseDatabase copy(subject, DatabaseSettings(home_.Home()).ReadOnly());
    const auto row = copy.Standards().Find(StandardRow::ByKey, StandardKey{401, 3});
    EXPECT_EQ(row->Text, u"*LS.1* Describe the parts of a cell"_qs);
}

}  // namespace
