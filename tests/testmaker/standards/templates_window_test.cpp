/*
 * Drives the office edition's window for filing math activities under nodes of the family tree. A
 * course without the activity tables and a scratch folder of activity files are prepared first,
 * and then one window is used from the first filing to the removal. The later counts build on the
 * earlier steps, so the order of the clicks matters. Messages are scripted before the click that
 * raises them, because a modal box holds up the click until it is answered.
 */
#include <QListWidget>

#include "database/rows/math_rows.h"
#include "platform/system/files.h"
#include "questions/display/ui/markup_view.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/test_tovrel.h"
#include "support/windows.h"
#include "testmaker/standards/activity_links.h"
#include "trees/ui/family_tree.h"

namespace {

/// A shipped activity under another name.
QString Activity(const QString& name) {
    // The 6 is the length of the opening Name tag, so start points at the first character of the
    // old name. Only the text between the tags is replaced, and the templates of the shipped
    // activity stay usable.
    QString text = ReadTextFile(u":/courses/general-science/math/1.xml"_qs);
    const qsizetype start = text.indexOf(u"<Name>"_qs) + 6;
    return text.replace(start, text.indexOf(u"</Name>"_qs) - start, name);
}

TEST(TemplateManagement, FilesActivitiesUnderCategoriesAndTakesThemOff) {
    const TestInstallation installation;
    installation.Home().SetOfficeEdition(true);
    // The sample course ships with math activities; this one starts as a course that has none.
    for (const QString& file : {u"mathactivities.dbf"_qs, u"mathactivities.cdx"_qs, u"mathactivities.fpt"_qs,
                                u"actclass.dbf"_qs, u"actclass.cdx"_qs})
        ASSERT_TRUE(DeleteFile(installation.Course().Folder() + u'/' + file));
    // Four files are written and two should be listed. b.XML shows that the extension may be in
    // capitals and that subfolders are read, notes.xm has another extension, and broken.xml has a
    // name but no templates.
    const QString folder = installation.ScratchPath(u"activities"_qs);
    WriteTextFile(CreateFolderPath(folder + u"/more"_qs) + u"/b.XML"_qs, Activity(u"Adding fractions"_qs));
    WriteTextFile(folder + u"/a.xml"_qs, Activity(u"Adding whole numbers"_qs));
    WriteTextFile(folder + u"/notes.xm"_qs, Activity(u"Not an activity"_qs));
    WriteTextFile(folder + u"/broken.xml"_qs, u"<Activity><Name>No templates</Name></Activity>"_qs);
    installation.Home().SetSetting(u"InHouse"_qs, u"ActivitiesFolder"_qs, folder);
    TestTovrel tovrel(installation);
    QWidget& study = tovrel.Window().FrontPage();

    ExpectMessage(u"This is not a Math Activity Capable Course."_qs);
    Click(study, u"cmdLTemplate"_qs);

    const CourseDatabase& course = installation.Course();
    const auto stored = course.TableOf<MathActivityRow>();
    // This row lets the course count as capable of activities, as the second click shows. Its name
    // starts with that of a.xml, so a lookup by the beginning of a name would confuse the two.
    std::ignore = stored.AppendWithNewId({.Name = u"Adding whole numbers and more"_qs});
    Click(study, u"cmdLTemplate"_qs);
    QWidget& window = Child(study, u"frmTemplates"_qs);
    auto& templates = Child<QListWidget>(window, u"lstTemplates"_qs);
    ASSERT_EQ(templates.count(), 2);
    EXPECT_EQ(templates.item(0)->text(), u"Adding whole numbers"_qs) << "a folder's files before its subfolders'";

    templates.setCurrentRow(1);
    EXPECT_FALSE(Child<MarkupView>(window, u"mmPreview"_qs).Markup().isEmpty()) << "a problem made from the activity";
    auto& tree = Child<FamilyTree>(window, u"ftZorvane"_qs);
    tree.SelectStandard({1, 4});
    templates.setCurrentRow(0);
    ExpectMessage(u"You can only classify under the lowest level"_qs, u"Yes"_qs);
    Click(window, u"btnLink"_qs);
    EXPECT_EQ(tree.SelectedNodeID(), 5) << "the first leaf below";
    // Row 0 is still selected, so this click files both activities under node 5.
    templates.item(1)->setSelected(true);
    ExpectMessage(u"Templates have been classified."_qs);
    Click(window, u"btnLink"_qs);
    auto& linked = Child<QListWidget>(window, u"lstLinkedTemplates"_qs);
    EXPECT_EQ(linked.count(), 2);
    Screenshot(window, u"frmTemplates"_qs);

    // Filed again under another node, the stored activity gets a second filing and keeps its id.
    tree.SelectStandard({1, 6});
    templates.clearSelection();
    templates.setCurrentRow(0);
    ExpectMessage(u"Templates have been classified."_qs);
    Click(window, u"btnLink"_qs);
    const auto links = course.TableOf<ActivityClassificationRow>();
    // Two filings under node 5 and one under node 6 make 3. The stored activities are the two
    // filed ones and the row appended at the start, so a second filing adds no activity.
    EXPECT_EQ(links.Rows().Count(), 3);
    EXPECT_EQ(stored.Rows().Count(), 3);

    linked.setCurrentRow(0);
    ExpectMessage(u"Activity has been declassified."_qs);
    Click(window, u"btnUnlink"_qs);
    EXPECT_EQ(linked.count(), 0);
    EXPECT_EQ(links.Rows().Count(), 1) << "every filing of the removed activity went";
    EXPECT_EQ(stored.Rows().Count(), 2) << "an activity whose name only begins the same stays";
    window.close();
}

}  // namespace
