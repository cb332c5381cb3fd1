/*
 * Builds an old installation with three flaws, upgrades it through the real program and checks
 * that the teacher sees a box for each: a displaced exam table, a kept folder and a table that
 * cannot be opened. The box scripts are registered before the run, in the order in which the boxes
 * appear. Afterwards the exit status, the error text and the files set aside are checked.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QPushButton>

#include "backup/ui/hennsvik.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/driven_clock.h"
#include "support/modal_script.h"
#include "support/old_installation.h"
#include "support/windows.h"

// The real program runs an upgrade with a display: whatever it sets aside, the teacher is told in a box.

namespace {

using testing::HasSubstr;

// Both arguments are captured by copy, as the script plays long after the call. The text needs to
// be only a part of the message.
void ExpectBox(const QString& name, const std::string& text) {
    ExpectModal(u"frmMsgBox"_qs, [=](QWidget& box) {
        Screenshot(box, name);
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(), HasSubstr(text));
        Click(box, u"btnButton1"_qs);
    });
}

TEST(UpgradeWindows, ShowWhatWasSetAsideAndThatTheUpgradeIsNotComplete) {
    const OldScienceSite site;
    const QString delivered = site.At(u"Databases/ZorvaneInst/Science/Course 3"_qs);
    // Exam 0020000 is the row whose ID clashes, which leads to the first box.
    WriteOldTable(delivered, u"exams"_qs, kExamsLayout, {{"0020000", "", "Delivered"}});
    WriteOldTable(site.At(u"DBF/0000003"_qs), u"rftables"_qs, u"table_id:C7"_qs, {{"0000001"}});
    // Plain bytes in place of a table: the upgrade goes on past them but must end as not complete.
    WriteFileBytes(site.At(u"DBF/sessions.dbf"_qs), "not a table");

    // Written out instead of using the helper, because it also pictures the progress window behind
    // the box.
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        Screenshot(*box.parentWidget(), u"upgrade-progress"_qs);
        Screenshot(box, u"upgrade-displaced-rows"_qs);
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
                    HasSubstr("exams.dbf had to make way for others with the same ID#"));
        Click(box, u"btnButton1"_qs);
    });
    ExpectBox(u"upgrade-kept-folders"_qs, "These folders were kept");
    ExpectBox(u"upgrade-not-complete"_qs, "sessions.dbf could not be opened");
    const DrivenClock clock;
    QString errors;
    const int status = RunHennsvik({u"Mode:NEWUPGRADE"_qs, u"AppPath:"_qs + site.Home().ProgramFolder()},
                                   {.HasDisplay = true,
                                    .TempFolder = site.Home().TempFolder(),
                                    .Time = clock,
                                    .ReadPassword = {},
                                    .WriteError = [&](const QString& line) { errors += line; }});
    EXPECT_EQ(status, EXIT_FAILURE);
    EXPECT_THAT(errors.toStdString(), HasSubstr("The upgrade is not complete."));
    // The installation was read before the upgrade, so its areas are loaded again before the
    // course's new folder is asked for.
    site.Home().ReloadAreas();
    EXPECT_TRUE(ReadFileBytes(site.Course(0, 3) + u"/exams.dbf.bak"_qs).contains("Biology"));
    EXPECT_TRUE(PathExists(site.At(u"DBF/0000003/rftables.dbf"_qs)));
}

}  // namespace
