/*
 * Turns the current exam into one print request for each version. Questions may first be sorted by
 * their category in a standards tree and given headings, and standards may be added to those
 * headings. This is done once, before the request is copied, so every version starts from the same
 * arrangement. The last two functions check settings for combinations in which shuffling matters.
 */
#include "printing/schemes/exam_versions.h"

#include <algorithm>
#include <cmath>

#include "database/open_course.h"
#include "platform/system/numbers.h"
#include "trees/classifications.h"
#include "trees/node_labels.h"

namespace {

// Puts categories without a label after those whose number is smaller than this.
constexpr double kUnlabelled = 9999;

/// Sorts by the number that the label begins with, and then by place in the tree.
struct CategoryRank {
    // The comparison goes through the fields in the order of their declaration, so moving one
    // changes the sorting. An unclassified question has an empty path and therefore comes after
    // low-numbered labels but ahead of other unlabelled categories.
    double LabelNumber = kUnlabelled;
    std::vector<int> SiblingOrders{};
    int Node = 0;

    auto operator<=>(const CategoryRank&) const = default;
};

struct CategoryOfQuestion {
    CategoryRank Rank{};
    QString Name = u"Not Classified"_qs;
};

CategoryOfQuestion CategoryIn(const OpenCourse& course, int tree, QuestionId question) {
    const std::optional<int> node = GetQuestionNodeInTree(course, question, tree);
    if (!node || !FindNode(course, {tree, *node}))
        return {};
    const StandardKey key{tree, *node};
    const QString label = NodeLabelText(course, key, LabelStyle::Number);
    CategoryOfQuestion category{{.Node = *node}, GetNodeDisplayText(course, key, Outline::Full)};
    // Only the whole part counts: labels that begin with 3.2 and 3.10 both give 3, and their
    // places in the tree decide between them.
    if (!label.isEmpty())
        category.Rank.LabelNumber = std::floor(LeadingNumber(label));
    for (const int step : GetNodePath(course, key))
        category.Rank.SiblingOrders.push_back(FindNode(course, {tree, step}).value_or(StandardRow()).Order);
    return category;
}

int CategoryTree(const OpenCourse& course, const PrintSettings& settings) {
    if (settings.PrintStateStandards)
        return settings.SelectedStateTree;
    return FindNode(course, {kMasterTree, kRootNode}) ? kMasterTree : kClassificationTree;
}

void AddStandardsAbove(const OpenCourse& course, PrintRequest& request, const PrintSettings& settings) {
    const int tree = settings.PrintStateStandards ? settings.SelectedStateTree : kClassificationTree;
    for (const SelectedQuestion& entry : request.Entries) {
        QStringList standards;
        for (const StandardKey node : GetFamily(course, entry.Id, tree))
            standards << NodeLabelText(course, node, LabelStyle::NumberAndName);
        if (!entry.IsQuestion() || standards.isEmpty())
            continue;
        QString& heading = request.Headings[entry.Id];
        // Adds to a heading that is already there, whereas ArrangeQuestionsByStandards replaces
        // it. So this has to run second.
        if (!heading.isEmpty())
            heading += u'\n';
        heading += u"<i>%1</i>"_qs.arg(standards.join(u"; "_qs));
    }
}

bool Shuffles(const PrintSettings& settings) {
    return settings.Order == QuestionOrder::Scramble || settings.Answers == AnswerOrdering::Scramble;
}

}  // namespace

void ArrangeQuestionsByStandards(const OpenCourse& course, PrintRequest& request, int tree, bool headEveryQuestion) {
    std::map<QuestionId, CategoryOfQuestion> categories;
    for (const SelectedQuestion& entry : request.Entries)
        categories[entry.Id] = CategoryIn(course, tree, entry.Id);
    std::ranges::stable_sort(request.Entries, [&](const SelectedQuestion& a, const SelectedQuestion& b) {
        return categories[a.Id].Rank < categories[b.Id].Rank;
    });
    // Sorting can pull the members of a group apart when their categories differ, so groups are
    // gathered afterwards.
    request.Entries = WithGroupsGathered(request.Entries);

    std::optional<int> headed;
    for (const SelectedQuestion& entry : request.Entries) {
        const CategoryOfQuestion& category = categories[entry.Id];
        // The exchange stands first so that the last category is remembered in either mode. Nodes
        // 5, 5, 8 give headings to the first and third question, or to all three with
        // headEveryQuestion. A page break leaves the remembered category alone, so the same
        // category gets no second heading after it.
        if (!entry.IsPageBreak() &&
            (std::exchange(headed, category.Rank.Node) != category.Rank.Node || headEveryQuestion))
            request.Headings[entry.Id] = u"<indent><box><b>%1</b></box></indent><halfcr>"_qs.arg(category.Name);
    }
}

std::vector<PrintRequest> PlanExamVersions(const OpenCourse& course, const CurrentExam& exam,
                                           const PrintSettings& settings) {
    PrintRequest request = PrintRequest::ForExam(exam, exam.Version());
    // "Multiple choice first" will tear the categories apart again.
    if (settings.Order == QuestionOrder::ByCategories)
        ArrangeQuestionsByStandards(course, request, CategoryTree(course, settings), settings.MultipleChoiceFirst);
    if (settings.PrintStandardsAbove)
        AddStandardsAbove(course, request, settings);
    if (settings.Versions <= 1)
        return {request};

    std::vector<PrintRequest> versions;
    // Three versions are numbered 0, 1 and 2, whereas a single one keeps the version of the exam.
    for (request.Version = 0; request.Version < settings.Versions; ++request.Version)
        versions.push_back(request);
    return versions;
}

bool KeyLacksItsTest(const PrintSettings& settings) {
    return settings.TeacherAnswerKey && !settings.PrintExam && Shuffles(settings);
}

bool VersionsLackShuffling(const PrintSettings& settings) {
    // Without either scramble, the planned requests differ only in their version number.
    return settings.Versions > 1 && !Shuffles(settings);
}
