/*
 * Prepares a print of the question bank itself: which questions, in what order and under which
 * settings. SubtopicCatalogueQuestions picks the questions of a node, CatalogueSettings adapts the
 * teacher's settings, and CatalogueRequest turns a list of ids into a print request by way of
 * InCatalogueOrder. Nothing is printed here.
 */
#include "printing/reports/catalogue.h"

#include <QHash>

#include <algorithm>

#include "common/installation.h"
#include "database/open_course.h"

std::vector<QuestionId> SubtopicCatalogueQuestions(const CourseDatabase& course, StandardKey subtopic,
                                                   CatalogueGroups groups, const QuestionTest& usable) {
    return GetNodeQuestionIDs(course, subtopic, NodeScope::Own, [&](QuestionId id) {
        const QuestionBank& bank = course.Bank();
        // The bank is asked first, so the later tests see only ids that it contains.
        return bank.Contains(id) && Accepts(usable, id) && (groups == CatalogueGroups::Included || !bank.IsGrouped(id));
    });
}

// With 2 and 4 in one group, the ids 1 to 4 come out as 1, 2, 4, 3 when ascending and as 2, 4, 3,
// 1 when descending.
std::vector<QuestionId> InCatalogueOrder(const QuestionBank& bank, std::vector<QuestionId> questions, bool descending) {
    std::ranges::sort(questions);
    if (descending)
        std::ranges::reverse(questions);

    std::vector<std::vector<QuestionId>> groups;
    QHash<DescriptionId, size_t> places;
    for (const QuestionId id : questions) {
        const DescriptionId group = bank.GroupOf(id);
        // A blank group means that the question stands alone, so it opens a new place each time
        // instead of joining the last ungrouped one.
        if (group.IsBlank() || !places.contains(group)) {
            places[group] = groups.size();
            groups.emplace_back();
        }
        groups[places[group]].push_back(id);
    }

    questions.clear();
    for (std::vector<QuestionId>& members : groups) {
        std::ranges::sort(members);
        questions.insert(questions.end(), members.begin(), members.end());
    }
    return questions;
}

PrintSettings CatalogueSettings(PrintSettings settings) {
    settings.PrintExam = true;
    settings.TeacherAnswerKey = false;
    settings.StudentAnswerSheet = false;
    settings.ShowQuestionId = true;
    settings.ChoicesLayout = AnswerLayout::ByColumns;
    settings.Answers = AnswerOrdering::AsIs;
    settings.Language = LanguageSwitch::AsIs;
    // Best fit is the one order that survives; scrambling and ordering by categories fall back to
    // the order of the request.
    if (settings.Order != QuestionOrder::BestFit)
        settings.Order = QuestionOrder::AsIs;
    return settings;
}

PrintRequest CatalogueRequest(const OpenCourse& course, const std::vector<QuestionId>& questions,
                              bool alwaysAscending) {
    // Only the value 1 means descending, and a missing setting counts as 0. The setting is not
    // read when the caller insists on ascending order.
    const bool descending =
        !alwaysAscending && course.Home().IntSetting(u"Screen"_qs, u"Select Question Count Up"_qs, 0) == 1;
    PrintRequest request;
    request.Kind = PrintKind::Catalogue;
    for (const QuestionId id : InCatalogueOrder(course.Bank(), questions, descending))
        request.Entries.push_back({.Id = id});
    return request;
}
