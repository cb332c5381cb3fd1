/*
 * Times listing, saving, overwriting, loading and autosaving exams over a generated course. One
 * current exam is shared through the context by all the steps, and the order matters: the save
 * gives the id that the overwrite and the loads look up.
 */
#include <QCoreApplication>

#include "database/source/generated_course.h"
#include "exams/autosave.h"
#include "exams/exam_saving.h"
#include "measure.h"
#include "support/test_installation.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const TestInstallation installed(GeneratedCourseSource(Sized(18'000, 1'000)));
    const SignedOnUser user{.Id = UserId(1)};
    const SystemClock clock;
    CurrentExam exam;
    const ExamContext context{installed.Course(), user, exam, clock};
    const ExamStore store = context.Store();

    std::vector<QuestionId> ids;
    for (const QuestionHeadRow& question : installed.Course().QuestionHeads().Rows())
        ids.push_back(question.Id);
    // Needs at least 200 ids in the course, as the range is taken without a check.
    exam.AddAll({ids.begin(), ids.begin() + 200}, context.Bank());

    for (int number = 0; number < Sized(1000, 20); ++number) {
        std::vector<ExamQuestionRow> rows;
        for (int position = 0; position < 30; ++position)
            rows.push_back(MakeExamQuestionRow(exam.At(position), {}, 0));
        store.Create({.Owner = user.Id, .Name = u"Quiz %1"_qs.arg(number), .Date = clock.Today().addDays(-number)},
                     rows);
    }
    Report("list_1000_exams_of_30", MedianMilliseconds(9, [&] { store.List(user.Id, false); }), "ms");

    // Four copies of the 200 entries, so a save handles 800 entries in all.
    exam.SetPrintedVersions(std::vector(4, exam.Entries()));
    const ExamDetails details{u"Final"_qs, clock.Today()};
    Report("save_200_questions_4_versions", MedianMilliseconds(9, [&] { SaveAsNewExam(context, details); }), "ms");
    const ExamRow stored = store.Find(exam.Id()).value();
    Report("overwrite_200_questions_4_versions",
           MedianMilliseconds(9, [&] { OverwriteExam(context, stored, details); }), "ms");
    Report("load_200_questions_4_versions",
           MedianMilliseconds(9,
                              [&] {
                                  for (int version = 0; version < 4; ++version)
                                      store.Retrieve(stored.Id, version, exam);
                              }),
           "ms");

    // Stays in scope, though not named again, while the questions are added; made only here, after
    // the other measurements.
    const ExamAutosave autosave(context);
    // Moves on with each run: the first adds ids[200], the next ids[201], so the course must hold
    // 200 questions plus one for each run.
    auto next = ids.begin() + 200;
    Report("add_to_200_with_autosave", MedianMilliseconds(21, [&] { exam.AddAll({*next++}, context.Bank()); }), "ms");
}
