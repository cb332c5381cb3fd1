/*
 * Keeps a list of question ids with a current row, and tells listeners when either changes. A new
 * list goes through SetRows, which stores the rows, lets ReadRow settle the row and fetch the
 * question, and only then emits Listed and Changed, so that listeners meet a finished state. A
 * move within the list uses ReadRow alone and emits only Changed. The exam's own signal arrives in
 * FollowExam, which replaces the rows only in the selected view.
 */
#include "testmaker/selection/selection_state.h"

#include <algorithm>

namespace {

constexpr size_t kLargestOfferedGroup = 26;

std::optional<int> RowOf(const std::vector<QuestionId>& rows, QuestionId id) {
    const auto found = std::ranges::find(rows, id);
    return found == rows.end() ? std::nullopt : std::optional(static_cast<int>(found - rows.begin()));
}

bool IsFreeResponseType(QuestionType type) {
    return type == QuestionType::ShortAnswer || type == QuestionType::ExtendedResponse || type == QuestionType::Diagram;
}

QString OneOf(int number, int count) {
    return u"%1 of %2"_qs.arg(number).arg(count);
}

}  // namespace

SelectionState::SelectionState(const ExamContext& context) : context_(context) {
    connect(&context.Exam, &CurrentExam::Changed, this, &SelectionState::FollowExam);
}

void SelectionState::List(SelectionView view, std::vector<QuestionId> rows, QuestionId current) {
    const int row = RowOf(rows, current).value_or(0);
    SetRows(view, std::move(rows), row);
}

void SelectionState::ListExam() {
    // Gathering comes before the ids are read, so that the rows show the order it leaves behind.
    context_.Exam.GatherGroups();
    List(SelectionView::Selected, context_.Exam.QuestionIds());
}

void SelectionState::ListCurrentGroup() {
    if (current_)
        List(SelectionView::GroupPreview, context_.Bank().GroupMembers(current_->Group));
}

// Rows of the selected view are kept even if the bank lacks their question: they must match the
// exam's entries index by index, as PositionText looks up the exam by row.
void SelectionState::Reread() {
    std::vector<QuestionId> rows = rows_;
    if (view_ == SelectionView::GroupPreview && current_)
        rows = context_.Bank().GroupMembers(current_->Group);
    else if (view_ != SelectionView::Selected)
        std::erase_if(rows, [this](QuestionId id) { return !context_.Bank().Contains(id); });
    // The row number is kept, not the question. If the last of 5 rows was current and is dropped,
    // ReadRow moves from row 4 to row 3.
    SetRows(view_, std::move(rows), row_);
}

void SelectionState::FollowExam() {
    if (view_ == SelectionView::Selected) {
        if (std::vector<QuestionId> rows = context_.Exam.QuestionIds(); rows != rows_) {
            // Page breaks share their id, so only their place tells them apart.
            const int row = current_ ? RowOf(rows, current_->Id).value_or(row_) : row_;
            return SetRows(view_, std::move(rows), row);
        }
    }
    emit Changed();
}

void SelectionState::SetRows(SelectionView view, std::vector<QuestionId> rows, int row) {
    view_ = view;
    rows_ = std::move(rows);
    ReadRow(row);
    emit Listed();
    emit Changed();
}

void SelectionState::ReadRow(int row) {
    // The order of the limits matters: without rows, max gives 0 and min then gives -1. With 5
    // rows, -3 becomes 0 and 9 becomes 4.
    row_ = std::min(std::max(row, 0), RowCount() - 1);
    current_.reset();
    if (row_ >= 0 && !IsReservedInstructionId(CurrentId()))
        current_ = context_.Bank().Find(CurrentId());
}

void SelectionState::GoToRow(int row) {
    if (row == row_)
        return;
    ReadRow(row);
    emit Changed();
}

bool SelectionState::GoTo(QuestionId id) {
    const std::optional<int> row = RowOf(rows_, id);
    if (row)
        GoToRow(*row);
    return row.has_value();
}

bool SelectionState::IsCurrentShortAnswer() const {
    if (!current_ || current_->IsInstruction())
        return false;
    return IsFreeResponseType(current_->Type) || current_->IsFreeResponse() ||
           context_.Exam.IsShortAnswer(current_->Id);
}

bool SelectionState::OffersGroup() const {
    // Without a current question the size is 0, and a group of one is no group; 26 members are
    // still offered, 27 are not.
    const size_t size = current_ ? context_.Bank().GroupMembers(current_->Group).size() : 0;
    return size > 1 && size <= kLargestOfferedGroup;
}

QString SelectionState::PositionText() const {
    if (row_ < 0)
        return {};
    if (view_ != SelectionView::Selected)
        return OneOf(row_ + 1, RowCount());

    const CurrentExam& exam = context_.Exam;
    if (exam.At(row_).IsPageBreak())
        return u"PAGE BREAK"_qs;
    if (exam.At(row_).IsInstruction())
        return u"Instruction"_qs;
    const auto first = exam.Entries().begin();
    // Counts up to and including the current entry: with a question, a page break and a question,
    // row 2 reads "2 of 2".
    const auto number = std::count_if(first, first + row_ + 1, std::mem_fn(&SelectedQuestion::IsQuestion));
    return OneOf(static_cast<int>(number), exam.QuestionCount());
}

int SelectionState::SelectedCount() const {
    // Instructions and page breaks are no questions, in whichever view the teacher counts them.
    return context_.Exam.QuestionCount();
}
