/*
 * Combines stored exams by working on their question rows in the database, leaving the exam being
 * edited untouched. The two merges read the rows by version and number, number them anew, fill in
 * answer orders and store them, then record a source text built from both names and dates. Copying
 * answer orders instead updates the matching rows in place.
 */
#include "exams/exam_merging.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "common/wording.h"
#include "database/course_database.h"

namespace {

QString SourceOf(const ExamRow& first, const ExamRow& second) {
    return u"%1(%2), %3(%4)"_qs.arg(first.Name.trimmed(), FormatDbDate(first.Date), second.Name.trimmed(),
                                    FormatDbDate(second.Date));
}

/// Version by version, each in its own order.
std::vector<ExamQuestionRow> OrderedRows(const ExamStore& store, ExamId exam) {
    std::vector<ExamQuestionRow> rows = store.Rows(exam);
    std::ranges::stable_sort(rows, {}, [](const ExamQuestionRow& row) { return std::pair(row.Version, row.Number); });
    return rows;
}

// A question that is no longer in the bank counts as having no answers.
QString DefaultOrderOf(const ExamStore& store, QuestionId id) {
    const std::optional<Question> question = store.Course().Bank().Find(id);
    return FallbackAnswerOrder(question ? question->AnswerCount() : 0);
}

}  // namespace

void MergeExamInto(const ExamStore& store, const ExamRow& from, const ExamRow& into, MergeMode mode) {
    TableBatch batch = store.Course().ExamQuestions().BeginBatch();
    // The highest number over all versions of `into`, so that the added rows come behind every one
    // of them.
    int highest = 0;
    for (const ExamQuestionRow& row : store.Rows(into.Id))
        highest = std::max(highest, row.Number);

    std::map<int, int> lastNumbers;
    std::vector<ExamQuestionRow> rows = OrderedRows(store, from.Id);
    for (ExamQuestionRow& row : rows) {
        if (mode == MergeMode::Copy)
            row.Version = 0;
        if (row.AnswerOrder.trimmed().isEmpty())
            row.AnswerOrder = DefaultOrderOf(store, row.Question);
        // Each version counts on from `highest` by itself. With a highest number of 10, three rows
        // of version 0 get 11 to 13 and two rows of version 1 get 11 and 12. A copy has set every
        // version to 0 by now, so the same five rows get 11 to 15.
        row.Number = ++lastNumbers.try_emplace(row.Version, highest).first->second;
    }
    store.AppendRows(into.Id, std::move(rows));
    if (mode == MergeMode::Move)
        store.ReplaceRows(from.Id, std::nullopt, {});
    batch.Commit();

    // The exam is deleted only after the commit, when its rows already belong to `into`.
    if (mode == MergeMode::Move)
        store.DeleteVersion(from.Id, 0);
    store.SetSource(into.Id, SourceOf(from, into));
}

std::optional<ExamId> MergeIntoNewExam(const ExamStore& store, const ExamRow& first, const ExamRow& second,
                                       ExamRow merged) {
    std::vector<ExamQuestionRow> rows = OrderedRows(store, first.Id);
    std::ranges::move(OrderedRows(store, second.Id), std::back_inserter(rows));
    // Checked before Create, so that no empty exam is stored.
    if (rows.empty())
        return std::nullopt;

    int number = 0;
    for (ExamQuestionRow& row : rows) {
        row.Number = ++number;
        row.Version = 0;
        row.AnswerOrder = DefaultOrderOf(store, row.Question);
    }
    const ExamId id = store.Create(std::move(merged), std::move(rows));
    store.SetSource(id, SourceOf(first, second));
    return id;
}

void CopyAnswerOrders(const ExamStore& store, ExamId from, ExamId into) {
    std::unordered_map<QuestionId, QString> orders;
    // Orders are kept by question alone. If `from` has a question in several versions, the row
    // read last wins, and every version in `into` gets that order.
    for (const ExamQuestionRow& row : store.Rows(from))
        orders[row.Question] = row.AnswerOrder.trimmed();

    const Table<ExamQuestionRow> table = store.Course().ExamQuestions();
    TableBatch batch = table.BeginBatch();
    for (ExamQuestionRow& row : store.Rows(into)) {
        if (const auto order = orders.find(row.Question); order != orders.end()) {
            // An order that is blank in `from` is carried over too, and empties the one here.
            row.AnswerOrder = order->second;
            table.Update(row);
        }
    }
    batch.Commit();
}
