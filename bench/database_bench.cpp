/*
 * Times the course database at its main tasks: making a program folder and a blank database,
 * filling two courses, then opening, reading, walking, saving to and repairing the larger one.
 * Both courses live in a temporary folder and get their tables before they are opened. The steps
 * share the larger course, so their order matters: the reads and walks need the rows that its fill
 * left, and the single saves come after them.
 */
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>

#include "common/installation.h"
#include "database/blank_database.h"
#include "database/open_course.h"
#include "database/repair/table_repair.h"
#include "database/source/first_start.h"
#include "measure.h"
#include "platform/system/files.h"

namespace {

const int kQuestions = Sized(18'000, 500);
const int kFewerQuestions = Sized(2'000, 50);

// Each call gives an equal question, its text a 53-character sentence three times over, 159 in
// all.
Question SampleQuestion() {
    Question question;
    question.Text = u"Which of these statements about the planets is true? "_qs.repeated(3);
    question.Answers.fill({u"One answer of an ordinary length"_qs});
    question.CorrectIndex = 0;
    question.Type = QuestionType::MultipleChoice;
    return question;
}

void Fill(const CourseDatabase& course, int count) {
    // The batches stay open across all the adds and are committed in the reverse of the order in
    // which they were begun.
    TableBatch questions = course.Questions().BeginBatch();
    TableBatch types = course.QuestionTypes().BeginBatch();
    TableBatch descriptions = course.Descriptions().BeginBatch();
    for (int added = 0; added < count; ++added)
        course.Bank().Add(SampleQuestion(), kDefaultIdRange);
    descriptions.Commit();
    types.Commit();
    questions.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    const QTemporaryDir root;
    const Installation installation(root.path(), root.filePath(u"temp"_qs));
    // A new course, with its tables empty, as the program makes one.
    const CourseRecord record{.Folder = CreateFolderPath(root.filePath(u"course"_qs))};
    CreateMissingTables(record.Folder, TableLocation::CourseFolder, installation);
    const OpenCourse course(installation, record);
    const CourseRecord smaller{.Folder = CreateFolderPath(root.filePath(u"smaller"_qs))};
    CreateMissingTables(smaller.Folder, TableLocation::CourseFolder, installation);
    const OpenCourse smallerCourse(installation, smaller);

    const QTemporaryDir newHome;
    // Once only, in a home of its own: a second run would find the folder already made.
    Report("first_start_ms",
           MedianMilliseconds(1, [&] { CreateProgramFolderIfMissing(newHome.path(), installation.TempFolder()); }),
           "ms");
    Report("database_build_blank",
           MedianMilliseconds(3, [&] { BuildBlankDatabase(installation.BlankFolder(), installation); }), "ms");
    // The same work at two sizes: a cost that grows faster than the number of questions shows as a growth above 1.
    const double fewer = MedianMilliseconds(1, [&] { Fill(smallerCourse, kFewerQuestions); });
    Report("database_add_2000_questions", fewer, "ms");
    const double all = MedianMilliseconds(1, [&] { Fill(course, kQuestions); });
    Report("database_add_18000_questions", all, "ms");
    ReportGrowth("database_add_questions", fewer, kFewerQuestions, all, kQuestions);
    // The course is opened and let go within the timed work, so both count.
    Report("database_open_course", MedianMilliseconds(9, [&] { const OpenCourse again(installation, record); }), "ms");
    Report("database_read_1000_questions",
           MedianMilliseconds(5,
                              [&] {
                                  // With 18,000 questions the step is 18, which reads 1, 19, 37
                                  // and so on, 1,000 in all. With 500 the division gives 0, and
                                  // the max keeps the step at 1, or the loop would never end.
                                  for (int id = 1; id <= kQuestions; id += std::max(1, kQuestions / 1000))
                                      course.Bank().Get(QuestionId(id));
                              }),
           "ms");
    Report("database_walk_question_heads", MedianMilliseconds(5, [&] { course.QuestionHeads().Rows().ToVector(); }),
           "ms");
    Report("database_walk_questions", MedianMilliseconds(3, [&] { course.Questions().Rows().ToVector(); }), "ms");
    // No batch is open here, unlike in Fill.
    Report("database_save_question", MedianMilliseconds(21, [&] { course.Bank().Add(SampleQuestion()); }), "ms");
    Report("database_repair_questions",
           MedianMilliseconds(1, [&] { RepairTable(record.Folder, u"quests"_qs, installation); }), "ms");
}
