/*
 * Builds an installation that holds old tables, present courses and a delivery of course content,
 * then checks what an upgrade made of them; the upgrade itself has to run between the
 * OldScienceSite constructor and ExpectUpgraded(). The rows are chosen to be traceable: each old
 * course writes its own name into a question, an exam and a picture, and ids lead from the shared
 * tables to one course. Old course 1, Biology, is expected in slot 3 and old course 3, Physics, in
 * slot 1.
 */
#include "support/old_installation.h"

#include <gmock/gmock.h>

#include "database/accounts.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void WriteSharedTables(const QString& folder) {
    // Ada has the id that the default account has in the brand.
    WriteOldTable(folder, u"USERS"_qs, kUsersLayout, {{"0000001", "ADA", "secret", "F"}});
    WriteOldTable(folder, u"classes"_qs, kClassesLayout, {{"0000001", "1", "Bio"}, {"0000002", "3", "Phys"}});
    // The class decides where a student ends up: class 0000001 is of course 1, so Marie Curie is
    // expected in Biology alone, and class 0000002 takes Jan van Dyke to Physics. The two ways of
    // writing a name must both split into last and first name.
    WriteOldTable(folder, u"students"_qs, u"student_id:C7 class_id:C7 name:C30"_qs,
                  {{"0000001", "0000001", "Curie, Marie"}, {"0000002", "0000002", "Jan van Dyke"}});
    WriteOldTable(folder, u"printopt"_qs, u"print_id:C7 user_id:C7 descript:C20 testOpt:N5 headerl1:C20"_qs,
                  {{"0000001", "0000001", "Mine", "264", "R&D <1>"}});
    // A result finds its course through two other tables: sesresul names 0000009, sesquest places
    // that in session 0000001, and sessions gives course 3, so the answer belongs to Physics.
    WriteOldTable(folder, u"sessions"_qs, u"session_id:C7 course:N4"_qs, {{"0000001", "3"}});
    WriteOldTable(folder, u"sesquest"_qs, u"sesques_id:C7 session_id:C7"_qs, {{"0000009", "0000001"}});
    WriteOldTable(folder, u"sesresul"_qs, u"sesques_id:C7 student_id:C7 answer:C1"_qs, {{"0000009", "0000002", "3"}});
}

void WriteCourse(const QString& folder, const std::string& name) {
    // These ids have no leading zeros, unlike those of the questions, and the numerals do not
    // follow them: id 2 is "I. One".
    WriteOldTable(folder, u"units"_qs, u"unit_id:C7 descript:C40"_qs,
                  {{"1", "II. Two"}, {"2", "I. One"}, {"3", "III. Three"}, {"4", "Major Exams"}, {"999", "Spare"}});
    WriteOldTable(folder, u"chapters"_qs, u"chapter_id:C7 unit_id:C7 descript:C40"_qs, {{"1", "2", "Cells"}});
    WriteOldTable(folder, u"topics"_qs, u"topic_id:C7 chapter_id:C7 descript:C40"_qs, {{"1", "1", "Walls"}});
    WriteOldTable(folder, u"subtopic"_qs, u"subtopicid:C7 topic_id:C7 descript:C40"_qs,
                  {{"0000001", "1", "WALLS"}, {"0000002", "1", "Bricks"}});
    // Question 0000001 has no user and may be replaced by a delivery; 0020000 carries Ada's id and
    // must survive one.
    WriteOldTable(folder, u"quests"_qs, kQuestionsLayout,
                  {{"0000001", "0000001", "0000001", "", name, "Yes", "No", "0"},
                   {"0020000", "0000002", "0020000", "0000001", "My own", "Yes", "No", "1"}});
    WriteOldTable(folder, u"exams"_qs, kExamsLayout, {{"0020000", "0000001", name}});
    WriteOldTable(folder, u"descript"_qs, u"descriptid:C7 descript:M10"_qs, {{"0000001"}, {"0020000"}});
    WriteOldTable(folder, u"examques"_qs, u"exam_q_id:C7 exam_id:C7 quest_id:C7 quest_num:C3"_qs,
                  {{"0020000", "0020000", "0020000", "001"}, {"0020001", "0020000", "0000001", "002"}});
    // The content is the course's name, so a picture that lands in the wrong course is noticed.
    WriteFileBytes(folder + u"/0020000.gif"_qs, QByteArray::fromStdString(name));
}

}  // namespace

QString UpgradeSite::At(const QString& path) const {
    return ResolvePath(Home().ProgramFolder(), path);
}

QString UpgradeSite::AddCourse(const QString& brand, int area, int slot) const {
    // Area 0 is the folder "Science" and the others go by number: brand Zorvane, area 1 and slot 3
    // give Databases/Zorvane/Area 1/Course 3.
    const QString areaFolder = At(u"Databases/%1/%2"_qs.arg(brand, area ? u"Area %1"_qs.arg(area) : u"Science"_qs));
    const QString folder = CreateFolderPath(areaFolder + u"/Course %1"_qs.arg(slot));
    WriteIniString(areaFolder + u"/area.ini"_qs, u"General"_qs, u"AreaID"_qs, QString::number(area));
    WriteIniString(folder + u"/course.ini"_qs, u"General"_qs, u"CourseID"_qs, QString::number(slot));
    Home().ReloadAreas();
    return folder;
}

UserId UpgradeSite::UserNamed(const QString& name) const {
    return Accounts(Home()).FindByName(name).value().Id;
}

OldScienceSite::OldScienceSite() {
    WriteSharedTables(At(u"DBF"_qs));
    WriteCourse(At(u"DBF/0000001"_qs), "Biology");
    WriteCourse(At(u"DBF/0000003"_qs), "Physics");
    // This course shares the number 3 with the old Physics course but lies in another area, so no
    // old class may end up in it.
    AddCourse(u"Zorvane"_qs, 1, 3);
    // Slot 1 is delivered without tables, so the Physics questions stay as they were; slot 3
    // brings a changed question 0000001 and a new 0000002 for Biology.
    AddCourse(u"ZorvaneInst"_qs, 0, 1);
    WriteOldTable(AddCourse(u"ZorvaneInst"_qs, 0, 3), u"quests"_qs, kQuestionsLayout,
                  {{"0000001", "", "0000001", "", "Corrected"}, {"0000002", "", "0000002", "", "New"}});
}

void OldScienceSite::ExpectUpgraded() const {
    Home().ReloadAreas();
    const QString biology = Course(0, 3);
    const QString physics = Course(0, 1);
    const std::string ada = UserNamed(u"ADA"_qs).Key().toStdString();
    EXPECT_THAT(ReadRows(biology, u"quests"_qs, {"quest_id", "user_id", "question"}),
                ElementsAre("0000001||Corrected", "0000002||New", "0020000|" + ada + "|My own"));
    EXPECT_THAT(ReadRows(physics, u"quests"_qs, {"question"}), ElementsAre("Physics", "My own"));
    EXPECT_THAT(ReadRows(physics, u"exams"_qs, {"user_id", "name"}), ElementsAre(ada + "|Physics"));
    EXPECT_THAT(ReadRows(biology, u"students"_qs, {"last_name", "first_name"}), ElementsAre("Curie|Marie"));
    EXPECT_THAT(ReadRows(physics, u"students"_qs, {"last_name", "first_name"}), ElementsAre("van Dyke|Jan"));
    EXPECT_THAT(ReadRows(biology, u"sesresults"_qs, {"answer"}), IsEmpty());
    EXPECT_THAT(ReadRows(physics, u"sesresults"_qs, {"student_id", "answer"}), ElementsAre("0000002|3"));
    EXPECT_THAT(ReadRows(Course(1, 3), u"classes"_qs, {"section"}), IsEmpty());
    // The default account's row takes print id 0000001, so Ada's options, which had that id in the
    // old table, are expected under 0000002.
    EXPECT_THAT(ReadRows(biology, u"printopt"_qs, {"print_id", "user_id", "descript"}),
                ElementsAre("0000001|9999999|Default", "0000002|" + ada + "|Mine"));
    EXPECT_EQ(ReadFileBytes(physics + u"/0020000.gif"_qs), "Physics");
    EXPECT_THAT(Accounts(Home()).GrantedAreas(UserNamed(u"ADA"_qs)), ElementsAre(0));
    EXPECT_FALSE(PathExists(At(u"dbf"_qs)));
    EXPECT_FALSE(PathExists(At(u"Databases/ZorvaneInst"_qs)));
}
