#include "printing/run/genealogy_line.h"

#include "database/course_database.h"
#include "trees/classifications.h"
#include "trees/node_labels.h"

QString QuestionGenealogyLine(const CourseDatabase& course, QuestionId question) {
    const std::vector<NodePath> paths = GetQuestionNodePaths(course, question, kClassificationTree);
    if (paths.empty())
        return {};
    QString line;
    for (const int node : paths.front()) {
        if (node != kRootNode)
            line += u" (%1) -"_qs.arg(GetNodeText(course, {kClassificationTree, node}));
    }
    return line + u" [%1]"_qs.arg(question.Key());
}
