/*
 * Fills the sample course with a small, fixed set of teacher's data and runs the program inside
 * the test process, feeding it clock, password and display and collecting its error lines. The
 * tables are closed before each run, as the program opens the same files. The window helpers only
 * register scripts, so a test calls them before the run that opens those windows.
 */
#include "backup/program/hennsvik_fixture.h"

#include <QListWidget>
#include <QTest>

#include "backup/transfer/transfer_tables.h"
#include "backup/ui/hennsvik.h"
#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "platform/system/files.h"

namespace {

// The day is the last digit of the ID, so 20001 falls on 1 March and 20002 on 2 March. An ID that
// ends in 0 would give no valid date.
void AddExam(const OpenCourse& course, int id, const QString& name, const std::vector<int>& questions) {
    course.Exams().Append({.Id = ExamId(id), .Owner = kDefaultUserId, .Name = name, .Date = QDate(2030, 3, id % 10)});
    for (const int question : questions) {
        ExamQuestionRow row;
        row.Exam = ExamId(id);
        row.Question = QuestionId(question);
        course.ExamQuestions().AppendWithNewId(row);
    }
}

}  // namespace

// Questions come first, because the exams and the session refer to the IDs they receive. Question
// 20002 is used by the session alone and 20003 by nothing, which lets a test tell why a question
// was exported.
HennsvikTest::HennsvikTest() {
    const OpenCourse& course = home_.Course();
    for (const QString& animal : {u"frog"_qs, u"newt"_qs, u"toad"_qs, u"snail"_qs}) {
        Question question;
        question.Text = u"Where does a <b>%1</b> live?"_qs.arg(animal);
        question.Answers = {{{u"In a pond"_qs}, {u"In a desert"_qs}}};
        question.CorrectIndex = 0;
        question.Author = kDefaultUserId;
        course.Bank().Add(question);
    }
    AddExam(course, 20001, u"Pond Life"_qs, {101, 20000, 20001});
    AddExam(course, 20002, u"Newts"_qs, {20001});
    course.TableOf<ClassRow>().Append({.Id = ClassId(7), .Teacher = kDefaultUserId, .Section = u"Period 7"_qs});
    course.TableOf<StudentRow>().Append({StudentId(700), ClassId(7), u"Quill"_qs, u"Ada"_qs});
    course.TableOf<SessionRow>().Append({SessionId(1), u"Friday quiz"_qs});
    // Links session 1 to question 20002; the result below refers to this row's ID, not to the
    // question's.
    course.TableOf<SessionQuestionRow>().Append({SessionQuestionId(1), SessionId(1), QuestionId(20002)});
    course.TableOf<SessionResultRow>().Append({SessionQuestionId(1), StudentId(700), 1});
    course.CloseTables();
}

// The errors are emptied first, so they hold the lines of the latest run only, joined without
// separators. With a place given, its program folder is used, but the temporary folder is still
// that of the fixture's own installation.
int HennsvikTest::Run(QStringList arguments, const TestInstallation* place) {
    errors_.clear();
    home_.Course().CloseTables();
    if (place)
        place->Course().CloseTables();
    return RunHennsvik(arguments << u"AppPath:"_qs + (place ? place : &home_)->Home().ProgramFolder(),
                       {.HasDisplay = hasDisplay_,
                        .TempFolder = home_.Home().TempFolder(),
                        .Time = clock_,
                        .ReadPassword = [this] { return password_; },
                        .WriteError = [this](const QString& line) { errors_ += line; }});
}

int HennsvikTest::RunWindows(const QStringList& more, const TestInstallation* place) {
    return Run(QStringList{u"Interactive:True"_qs, u"UserName:violin"_qs} + more, place);
}

QString HennsvikTest::LogText() const {
    return ReadTextFile(home_.Home().ProgramFile(u"hennsvik.log"_qs));
}

// Opens the folder with read-only settings, so that looking at an export does not alter it.
std::vector<int> HennsvikTest::QuestionsIn(const QString& folder) const {
    return StoredIds(DatabaseFolder(folder, DatabaseSettings(home_.Home()).ReadOnly()), TableCode::Questions);
}

// The name is captured by copy, since the script plays after this function has returned.
void HennsvikTest::ExpectExportName(const QString& name) {
    ExpectModal(u"frmFolder"_qs, [=](QWidget& page) {
        TypeInto(page, u"txtName"_qs, name);
        Click(page, u"cmdContinue"_qs);
    });
}

// The file must be in the list under exactly this name, as the first match is taken without a
// check.
void HennsvikTest::ExpectImportFile(const QString& name) {
    ExpectModal(u"frmFolder"_qs, [=](QWidget& page) {
        Child<QListWidget>(page, u"fileList"_qs).findItems(name, Qt::MatchExactly).at(0)->setSelected(true);
        Screenshot(page, u"frmFolder-import"_qs);
        Click(page, u"cmdContinue"_qs);
    });
}

void ClickRow(QWidget& window, const QString& list, int row, Qt::KeyboardModifiers keys) {
    auto& view = Child<QListView>(window, list);
    const QModelIndex index = view.model()->index(row, 0);
    // Scrolling comes first: the row's rectangle is measured within the viewport, and a row out of
    // view could not be hit. The small offset puts the click just inside the row's corner.
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, view.visualRect(index).topLeft() + QPoint(8, 4));
}
