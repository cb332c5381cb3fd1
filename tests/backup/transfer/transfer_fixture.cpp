/*
 * Fills a course with linked rows and pictures for the transfer tests, and lets them back it up,
 * import it and compare the outcome. The ids are fixed while texts and picture colours follow the
 * given word, so two courses filled with different words meet on the same keys with different
 * content. The questions go in before the exam, session and classification rows that name them by
 * number. Each Transfer is built with the fixture's teacher, so what was asked or told gathers
 * across calls unless it is cleared.
 */
#include "backup/transfer/transfer_fixture.h"

#include <QImage>

#include "backup/archive/backup_file.h"
#include "database/rows/classroom_rows.h"
#include "support/program_output.h"
#include "support/project_folders.h"

namespace {

// ASSERT_TRUE leaves just this function when saving fails: the test is marked as failed, but the
// callers go on adding rows.
void AddPicture(const OpenCourse& course, const QString& name, const QString& word) {
    QImage picture(60, 40, QImage::Format_RGB32);
    // The fixed seed 0 gives the same name and word the same colour in every run, and the mask
    // sets the alpha byte to opaque.
    picture.fill(static_cast<QRgb>(qHash(name + word, 0)) | 0xff000000);
    ASSERT_TRUE(picture.save(course.Folder() + u'/' + name + u".png"_qs));
}

void AddQuestions(const OpenCourse& course, const QString& word) {
    for (const QString& name : {u"0020001"_qs, u"0020001L"_qs, u"0020002"_qs, u"0020003"_qs})
        AddPicture(course, name, word);
    // Node 20002 hangs under 20001, which hangs under node 1. Node 1 is not added here, so the
    // course needs to have it already.
    course.Standards().Append({.Key = {1, 20001}, .Parent = 1, .Order = 50, .Text = word + u" unit"_qs});
    course.Standards().Append({.Key = {1, 20002}, .Parent = 20001, .Order = 1, .Text = word + u" topic"_qs});
    course.FullStandards().Append({.Key = {1, 20002}, .Text = word + u" topic in full"_qs});

    Question question;
    question.Text = u"Is it %1?"_qs.arg(word);
    question.Answers = {{{u"yes"_qs}, {u"no"_qs}, {u"café"_qs}}};
    question.CorrectIndex = 2;
    question.Type = QuestionType::MultipleChoice;
    question.Author = UserId(1);
    question.Description = {u"A %1 passage"_qs.arg(word), PictureId(20001)};
    // Numbers that pictures hold too, as older courses have them: a new question of today would pass them over.
    question.Id = QuestionId(20000);
    // Keeping the group that the bank gave the first question makes 20001 share its description.
    // For 20002 both group and description are cleared again.
    question.Group = course.Bank().Add(question).Group;
    question.Id = QuestionId(20001);
    question.Text = u"What does <image>0020002</image> show in %1?"_qs.arg(word);
    course.Bank().Add(question);
    question.Id = QuestionId(20002);
    question.Group = {};
    question.Description = {};
    question.Text = u"Which picture is right?"_qs;
    // Just the first answer is replaced by a picture. The other two answers, the correct index,
    // type and author carry over from the question before.
    question.Answers[0] = {{}, PictureId(20003)};
    course.Bank().Add(question);
    for (const int id : {20000, 20001, 20002})
        course.Classifications().Append({.Key = {1, 20002}, .Question = QuestionId(id)});
}

void AddExam(const OpenCourse& course, const QString& word) {
    const PrintSchemeId scheme(2);
    course.PrintSchemes().Append({.Id = scheme, .Owner = UserId(1), .Name = u"_$PRIVATE"_qs, .Xml = word});
    course.PrintSchemes().Append(
        {.Id = PrintSchemeId(3), .Owner = UserId(1), .Name = word, .IsDefault = true, .Xml = word});
    AddPicture(course, u"GoOn_0000002"_qs, word);
    const ExamId exam(20001);
    course.Exams().Append(
        {.Id = exam, .Owner = UserId(1), .Name = word + u" exam"_qs, .Date = {2024, 3, 1}, .PrintScheme = scheme});
    int number = 0;
    // The pre-increment numbers the questions 1 to 4 in this order, so 19000 stands third.
    // AddQuestions makes no such question; BrokenReferences accepts a number that the bank lacks
    // only if IsReservedInstructionId does.
    for (const int id : {20000, 20001, 19000, 20002})
        course.ExamQuestions().AppendWithNewId({.Exam = exam, .Question = QuestionId(id), .Number = ++number});
    // Of the three attributes set on the exam, "note" alone is defined here first.
    course.Attributes().Define(u"note"_qs, u"Note"_qs, AttributeType::Memo);
    course.Attributes().Set(u"exams"_qs, 20001, u"note"_qs, word + u" note"_qs);
    course.Attributes().Set(u"exams"_qs, 20001, u"first"_qs, word);
    course.Attributes().Set(u"exams"_qs, 20001, u"second"_qs, word);
}

void AddClassroom(const OpenCourse& course, const QString& word) {
    course.TableOf<ClassRow>().Append({.Id = ClassId(2), .Teacher = UserId(1), .Section = word + u" class"_qs});
    course.TableOf<StudentRow>().Append(
        {.Id = StudentId(100), .Class = ClassId(2), .LastName = word, .FirstName = u"Ann"_qs});
    course.TableOf<SessionRow>().Append({.Id = SessionId(1), .Name = word + u" session"_qs});
    course.TableOf<SessionQuestionRow>().Append(
        {.Id = SessionQuestionId(1), .Session = SessionId(1), .Question = QuestionId(20001)});
    course.TableOf<SessionResultRow>().Append(
        {.SessionQuestion = SessionQuestionId(1), .Student = StudentId(100), .Answer = 3, .Time = 1200});
    // The text names question 101, which nothing here adds, beside 20001, and writes one node id
    // bare and the other padded to seven digits.
    course.TableOf<ActivityTemplateRow>().Append(
        {.Id = ActivityTemplateId(1),
         .Name = u"%0000001"_qs,
         .Owner = UserId(1),
         .Activity = u"<question_id>0020001</question_id>\r\n<question_id>0000101</question_id>"
                     "<node_id>20002</node_id><node_id>0020001</node_id>"_qs});
}

}  // namespace

// With nothing in Agrees the answer is no, so a test has to list a part of each question it wants
// accepted.
bool ScriptedTeacher::Confirm(const QString& question) {
    Asked << question;
    return std::ranges::any_of(Agrees, [&](const QString& part) { return question.contains(part); });
}

// Answers are used up from the front, one for each question. When none is left, at(0) throws
// std::out_of_range, so a question that the test did not expect cannot pass unnoticed.
OverwriteAnswer ScriptedTeacher::AskOverwrite(const QString& question) {
    Asked << question;
    const OverwriteAnswer answer = OverwriteAnswers.at(0);
    OverwriteAnswers.erase(OverwriteAnswers.begin());
    return answer;
}

bool ScriptedTeacher::ConfirmImport(const ImportPreview& preview) {
    // Stored before the callback runs, so that AtPreview can already look at Preview.
    Preview = preview;
    return AtPreview();
}

QStringList DumpCourse(const QString& folder) {
    const QString script = TestSourcePath(u"backup/transfer/dump_course.py"_qs);
    return OutputOf(u"/usr/bin/python3"_qs, {script, folder}).split(u'\n', Qt::SkipEmptyParts);
}

// set_difference needs both lists sorted in the same order. It also counts duplicates: a line that
// is twice in wanted and once in found is returned once.
QStringList Missing(const QStringList& wanted, const QStringList& found) {
    QStringList missing;
    std::ranges::set_difference(wanted, found, std::back_inserter(missing));
    return missing;
}

// An exam of 1 March 2024 moves to 2 March, and a second call would move it to 3 March. Sessions
// get a fixed time instead, so calling again leaves them as they are.
void MoveOnSinceBackup(const OpenCourse& course) {
    for (ExamRow exam : course.Exams().Rows()) {
        exam.Date = exam.Date.addDays(1);
        course.Exams().Update(exam);
    }
    for (SessionRow session : course.TableOf<SessionRow>().Rows()) {
        session.DateTime = u"202403150930"_qs;
        course.TableOf<SessionRow>().Update(session);
    }
}

void AddTeachersWork(const OpenCourse& course, const QString& word) {
    AddQuestions(course, word);
    AddExam(course, word);
    AddClassroom(course, word);
}

// Returns one entry for each failed check, so a target missed by several rows is listed several
// times, and an empty list means that every checked reference holds.
QStringList BrokenReferences(const CourseDatabase& course) {
    QStringList broken;
    const auto require = [&](bool holds, const QString& what, auto id) {
        if (!holds)
            broken << what + u' ' + id.Key();
    };
    for (const QuestionHeadRow& row : course.QuestionHeads().Rows())
        require(course.Descriptions().Contains(row.Group), u"description"_qs, row.Group);
    for (const ClassificationRow& row : course.Classifications().Rows())
        require(course.Bank().Contains(row.Question), u"classified question"_qs, row.Question);
    // A blank scheme is allowed. Here the key reported is that of the exam, not that of the scheme
    // it lacks.
    for (const ExamRow& row : course.Exams().Rows())
        require(row.PrintScheme.IsBlank() || course.PrintSchemes().Contains(row.PrintScheme), u"scheme of"_qs, row.Id);
    for (const ExamQuestionRow& row : course.ExamQuestions().Rows()) {
        require(course.Exams().Contains(row.Exam), u"exam"_qs, row.Exam);
        require(IsReservedInstructionId(row.Question) || course.Bank().Contains(row.Question), u"question"_qs,
                row.Question);
    }
    for (const StudentRow& row : course.TableOf<StudentRow>().Rows())
        require(course.TableOf<ClassRow>().Contains(row.Class), u"class"_qs, row.Class);
    for (const SessionQuestionRow& row : course.TableOf<SessionQuestionRow>().Rows())
        require(course.TableOf<SessionRow>().Contains(row.Session), u"session"_qs, row.Session);
    for (const SessionResultRow& row : course.TableOf<SessionResultRow>().Rows()) {
        require(course.TableOf<StudentRow>().Contains(row.Student), u"student"_qs, row.Student);
        require(course.TableOf<SessionQuestionRow>().Contains(row.SessionQuestion), u"answer to"_qs,
                row.SessionQuestion);
    }
    return broken;
}

// Without settings of its own, a call gets the fixture's settings_ as they stand at that moment.
Transfer TransferTest::TransferOf(const TestInstallation& place, std::optional<TransferSettings> settings) {
    return Transfer(place.Home(), place.Course().Record(), settings.value_or(settings_), teacher_, clock_);
}

QString TransferTest::BackUp() {
    const QString file = home_.ScratchPath(u"backup.zip"_qs);
    Transfer transfer = TransferOf(home_);
    transfer.Selection().SelectAllRecords();
    transfer.BackUpToFile(file);
    // Drops what the backup itself said, so that Told holds just the messages of later steps.
    // Asked and Warned are left alone.
    teacher_.Told.clear();
    return file;
}

TransferOutcome TransferTest::Import(const TestInstallation& place, const QString& file) {
    // DoRestore is handed the work folder along with the file, so the unpacking has to come first.
    UnpackBackupFile(place.Home(), file);
    return TransferOf(place).DoRestore(place.Home().WorkFolder(), file);
}
