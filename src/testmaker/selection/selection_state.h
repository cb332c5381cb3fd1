#pragma once

#include <QObject>

#include "database/question.h"
#include "exams/exam_context.h"

/// Whose questions the suite lists.
enum class SelectionView { Browsing, Selected, SearchResults, GroupPreview };

/// What the panels of the Select Questions Suite show: a list of questions and the current one among them. In the
/// selected view the rows are the entries of the exam, and follow it.
class SelectionState : public QObject {
    Q_OBJECT

public:
    /// The context must outlive the state.
    explicit SelectionState(const ExamContext& context);

    [[nodiscard]] const ExamContext& Context() const { return context_; }
    [[nodiscard]] SelectionView View() const { return view_; }
    [[nodiscard]] const std::vector<QuestionId>& Rows() const { return rows_; }
    [[nodiscard]] int RowCount() const { return static_cast<int>(rows_.size()); }
    /// From 0; -1 only when there are no rows.
    [[nodiscard]] int CurrentRow() const { return row_; }
    /// Blank when there are no rows.
    [[nodiscard]] QuestionId CurrentId() const { return row_ < 0 ? QuestionId() : rows_[row_]; }
    /// Nothing without rows, for a page break, and for a question that has left the bank.
    [[nodiscard]] const std::optional<Question>& Current() const { return current_; }

    /// `current` is the question to stand on; the first row when it is not listed.
    void List(SelectionView view, std::vector<QuestionId> rows, QuestionId current = {});
    void ListExam();
    void ListCurrentGroup();
    /// Reads the questions again after they were edited, and drops those that are gone. A group gains its new members.
    void Reread();

    /// The row is held to those that there are.
    void GoToRow(int row);
    /// False, staying where it is, when the question is not listed.
    bool GoTo(QuestionId id);

    [[nodiscard]] bool IsCurrentInExam() const { return context_.Exam.Contains(CurrentId()); }
    /// Whether the current question prints with room to write instead of choices.
    [[nodiscard]] bool IsCurrentShortAnswer() const;
    /// Whether the current question has a group that is small enough to be previewed and added as one.
    [[nodiscard]] bool OffersGroup() const;
    /// "3 of 12". In the selected view only questions count, and other entries say what they are.
    [[nodiscard]] QString PositionText() const;
    /// The questions of the exam, the same in every view.
    [[nodiscard]] int SelectedCount() const;

signals:
    /// The view or the rows are new. Changed follows.
    void Listed();
    /// The current question is another one, or the exam has changed.
    void Changed();

private:
    void SetRows(SelectionView view, std::vector<QuestionId> rows, int row);
    void ReadRow(int row);
    void FollowExam();

    const ExamContext& context_;
    SelectionView view_ = SelectionView::Browsing;
    std::vector<QuestionId> rows_;
    int row_ = -1;
    std::optional<Question> current_;
};
