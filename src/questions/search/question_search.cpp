/*
 * Scans a course's questions for search terms and keeps the outcome for browsing. FindQuestions
 * narrows the course to a tree node, strips the markup from each question's texts, tests them with
 * two TermMatchers and returns the ids that the usable test accepts too. QuestionSearch::Run
 * stores that list beside its query, and a second copy when something was found, so that
 * RestoreLastFound can undo a failed search. The browsing methods share one position that counts
 * from 1.
 */
#include "questions/search/question_search.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>

#include "common/installation.h"
#include "database/open_course.h"
#include "platform/dbf/table.h"
#include "questions/markup/markup_text.h"
#include "trees/tree_nodes.h"

namespace {

constexpr int kRowsPerProgressReport = 101;

// Strips each description once, ahead of the scan, so that questions sharing one through Group
// don't strip it again.
QHash<DescriptionId, QString> SearchableDescriptions(const OpenCourse& course) {
    QHash<DescriptionId, QString> texts;
    for (const DescriptionRow& description : course.Descriptions().Rows()) {
        if (!description.Text.isEmpty())
            texts.insert(description.Id, StripQuestionMarkup(description.Text));
    }
    return texts;
}

/// One text, with a character that nobody can type between the answers, so that no phrase runs from one into the next.
QString SearchableAnswers(const QuestionRow& question, bool correctOnly) {
    // Answers "red" and "blue" are joined as "red \x01 blue \x01 ": the phrase "red blue" doesn't
    // occur, yet blanks still surround each word for a whole-word search.
    QString text;
    for (int index = 0; const QuestionAnswer& answer : question.Answers) {
        if (!answer.Text.isEmpty() && (!correctOnly || question.CorrectIndex == index))
            text += answer.Text % u" \x01 ";
        ++index;
    }
    return StripQuestionMarkup(text);
}

/// Sorted; nothing for the whole course. The office edition also finds what has yet to be classified.
std::optional<std::vector<QuestionId>> QuestionsInScope(const OpenCourse& course, int tree, int node) {
    if (tree <= 0 || course.Home().OfficeEdition())
        return std::nullopt;
    return GetNodeQuestionIDs(course, {tree, node > 0 ? node : kRootNode}, NodeScope::WithDescendants);
}

}  // namespace

std::vector<QuestionId> FindQuestions(const OpenCourse& course, const SearchQuery& query, const QuestionTest& usable,
                                      const SearchProgress& progress) {
    const auto scope = QuestionsInScope(course, query.Tree, query.Node);
    const auto descriptions =
        query.StemTerms.isEmpty() ? QHash<DescriptionId, QString>() : SearchableDescriptions(course);
    const TermMatcher stemTerms(query.StemTerms, query.Options);
    const TermMatcher answerTerms(query.AnswerTerms, query.Options);

    const auto matches = [&](const QuestionRow& question) {
        const bool inStem =
            stemTerms.Matches(descriptions.value(question.Group) % u' ' % StripQuestionMarkup(question.Text));
        const auto inAnswers = [&] {
            return answerTerms.Matches(SearchableAnswers(question, query.Options.CorrectAnswerOnly));
        };
        // The answers are joined and stripped only when the stem has not settled the result.
        return query.StemOrAnswers ? inStem || inAnswers() : inStem && inAnswers();
    };

    // At least 1, because the progress divides by it. With 1000 records, the report at row 202 is
    // 202 * 100 / 1000 = 20.
    const int total = std::max(1, course.OpenTable(QLatin1String(QuestionRow::TableName)).RecordCount());
    std::vector<QuestionId> found;
    for (int done = 0; const QuestionRow& question : course.Questions().Rows()) {
        if (progress && done % kRowsPerProgressReport == 0)
            progress(done * 100 / total);
        ++done;
        // The binary search relies on the scope being sorted by id.
        if (scope && !std::ranges::binary_search(*scope, question.Id))
            continue;
        if (matches(question) && Accepts(usable, question.Id))
            found.push_back(question.Id);
    }
    return found;
}

bool QuestionSearch::Run(SearchQuery query, const SearchProgress& progress) {
    std::vector<QuestionId> results = FindQuestions(course_, query, usable_, progress);
    // The query is moved only now, after FindQuestions has read it.
    current_ = {std::move(query), std::move(results)};
    // A failed search leaves lastFound_ and position_ alone, so RestoreLastFound brings back the
    // old results at the place where browsing stood.
    if (current_.Results.empty())
        return false;
    lastFound_ = current_;
    position_ = 0;
    return true;
}

void QuestionSearch::RestoreLastFound() {
    current_ = lastFound_;
}

void QuestionSearch::ClearSearchResults() {
    current_.Results.clear();
    lastFound_.Results.clear();
    position_ = 0;
}

std::optional<QuestionId> QuestionSearch::GetSearchResult(int number) const {
    // Of 7 results, number 7 reads index 6, while 0 and 8 give nothing. MoveTo relies on this to
    // stay put at either end.
    if (number < 1 || number > Count())
        return std::nullopt;
    return Results()[static_cast<std::size_t>(number - 1)];
}

std::optional<QuestionId> QuestionSearch::MoveTo(int number) {
    const std::optional<QuestionId> question = GetSearchResult(number);
    if (question)
        position_ = number;
    return question;
}

QString QuestionSearch::GetSearchTermsString() const {
    if (Results().empty())
        return u"No results to display"_qs;
    const QString browsing =
        position_ > 0 ? u"Browsing question %1 of %2"_qs.arg(position_).arg(Count()) : u"Browsing questions"_qs;
    return browsing + DescribeTerms(Query());
}
