/*
 * Measures how long one group move in a 200-question exam takes together with reading the reorder
 * rows afterwards, on a generated course.
 */
#include <QCoreApplication>

#include "database/source/generated_course.h"
#include "measure.h"
#include "printing/print_settings.h"
#include "support/test_installation.h"
#include "testmaker/reorder/reorder_rows.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const TestInstallation installed(GeneratedCourseSource(Sized(18'000, 1'000)));
    const QuestionBank& bank = installed.Course().Bank();
    const PrintSettings settings;

    std::vector<QuestionId> ids;
    for (const QuestionHeadRow& question : installed.Course().QuestionHeads().Rows())
        ids.push_back(question.Id);
    CurrentExam exam;
    exam.AddAll({ids.begin(), ids.begin() + 200}, bank);

    const auto moveAndRead = [&] {
        // The first group goes to the end, so the next run finds another group in front and again
        // has a real move to make.
        exam.MoveGroupTo(0, exam.EntryCount());
        std::ignore = ReadReorderRows(exam, bank, settings);
    };
    Report("move_and_read_200_rows", MedianMilliseconds(21, moveAndRead), "ms");
}
