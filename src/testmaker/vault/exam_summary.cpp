#include "testmaker/vault/exam_summary.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

#include "database/course_database.h"
#include "trees/classifications.h"

namespace {

/// To two places without needless zeros; the point always stays: "2.5", "2.", ".75".
QString FormatLevel(double level) {
    static const QRegularExpression needlessZeros(u"^0|0+$"_qs);
    return QString::number(level, 'f', 2).remove(needlessZeros);
}

void AddPath(std::vector<CategoryCount>& top, const NodePath& path, const std::map<int, int>& counts) {
    std::vector<CategoryCount>* siblings = &top;
    for (const int node : path) {
        auto category = std::ranges::find(*siblings, node, &CategoryCount::Node);
        if (category == siblings->end())
            category = siblings->insert(category, {node, counts.at(node)});
        siblings = &category->Children;
    }
}

}  // namespace

ExamSummary SummarizeExam(const CourseDatabase& course, const ExamEntries& entries) {
    ExamSummary summary;
    int levelSum = 0;
    int levelCount = 0;
    std::map<int, int> counts;
    std::vector<NodePath> firstPaths;
    for (const SelectedQuestion& entry : entries) {
        if (!entry.IsQuestion())
            continue;
        ++summary.QuestionCount;
        const int level = course.QuestionHeads().Find(entry.Id).value_or(QuestionHeadRow()).Difficulty;
        levelSum += level;
        levelCount += level != 0;

        const std::vector<NodePath> paths = GetQuestionNodePaths(course, entry.Id, kClassificationTree);
        std::set<int> nodes;
        for (const NodePath& path : paths)
            nodes.insert(path.begin(), path.end());
        for (const int node : nodes)
            ++counts[node];
        if (!paths.empty())
            firstPaths.push_back(paths.front());
    }

    for (const NodePath& path : firstPaths)
        AddPath(summary.Categories, path, counts);
    summary.AverageLevel = levelCount == 0
                               ? u"None"_qs
                               : u"%1 - %2 Q's"_qs.arg(FormatLevel(double(levelSum) / levelCount)).arg(levelCount);
    return summary;
}
