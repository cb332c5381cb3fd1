/*
 * Finds where the numbered questions of a job are filed in one tree and prints that part of the
 * tree with its counts. Paths are collected first, then PathsReport joins them into lines, and
 * PrintTreeReport puts these on the canvas. Questions that are filed but have no path here are
 * gathered into a single warning. The section starts only once there are lines to print.
 */
#include "printing/reports/family_summary.h"

#include "common/wording.h"
#include "database/open_course.h"
#include "exams/exam_store.h"
#include "printing/print_job.h"
#include "printing/reports/tree_report_pages.h"
#include "trees/classifications.h"
#include "trees/node_labels.h"

namespace {

constexpr int kTopMargin = 360;

QString Title(const PrintJob& job, int tree) {
    const QString treeName = tree == kClassificationTree ? u"Zorvane"_qs : GetNodeText(job.Course, {tree, kRootNode});
    // One call with three arguments replaces all the places at once, so a course name that itself
    // contains %2 is left as it is.
    return u"%1   [%2] - %3"_qs.arg(job.Course.Name(), ExamStore(job.Course).NameOf(job.Request.Exam, true), treeName);
}

}  // namespace

void PrintFamilySummary(PrintJob& job, int tree) {
    std::vector<NodePath> paths;
    QStringList orphans;
    for (const PrintItem& item : job.Items) {
        if (!item.Number)
            continue;
        // With only the first path taken, a question filed at three nodes adds one to the total
        // and not three. A question that is not filed in this tree at all is passed over without a
        // message.
        const std::vector<NodePath> own = GetQuestionNodePaths(job.Course, item.Source.Id, tree);
        if (!own.empty())
            paths.push_back(own.front());
        else if (IsQuestionClassified(job.Course, item.Source.Id, tree))
            orphans << item.Source.Id.Key();
    }
    // However many they are, one message names a few: questions imported from another course may be filed only
    // under its categories, a hundred or more of them.
    if (!orphans.isEmpty()) {
        const QString why =
            orphans.size() == 1
                ? u": it is filed only under categories that this course does not have.  The genealogy by category "
                  "leaves it out."_qs
                : u" (%1): they are filed only under categories that this course does not have.  The genealogy by "
                  "category leaves them out."_qs.arg(
                      FormatCountWithNoun(orphans.size(), u"question"_qs, u"questions"_qs));
        job.Monitor.Warn(u"Error obtaining family information for question ID "_qs + JoinFirstFew(orphans) + why);
    }
    // That message says already why there is nothing to show.
    if (paths.empty() && orphans.isEmpty())
        return job.Monitor.Warn(u"Standard Tree Not Found."_qs);
    if (paths.empty())
        return;

    const TreeReport report = PathsReport(job.Course, tree, Title(job, tree), paths);
    // Paths that hold nothing but the root give no lines, since the outline leaves the root out.
    if (report.Lines.empty())
        return;
    job.StartSection(u"Genealogy by Category"_qs);
    // Must come before PrintTreeReport, which places its header box at the top margin of the
    // canvas.
    job.Canvas.SetTopMargin(kTopMargin);
    PrintTreeReport(job.Canvas, report);
}
