/*
 * Feeds the question grid from the selection state, turning a row and column into text, a mark
 * icon or nothing. data() sends the mark column to MarkOf and the other columns to TextOf, which
 * reads a question's texts from the bank on first request and keeps them in texts_. That cache is
 * keyed by row number, so it holds for one listing and is emptied when the state lists anew. A
 * change of the exam leaves the texts alone and refreshes the marks.
 */
#include "testmaker/selection/ui/question_grid_model.h"

#include "platform/system/failure.h"
#include "platform/widgets/theme.h"
#include "questions/markup/markup_text.h"
#include "testmaker/selection/selection_state.h"

namespace {

const QString kImage = u"*Image*"_qs;

// The order of the result is that of the columns from kDescriptionColumn on: description,
// question, then the answers. TextOf relies on this when it turns a column into an index.
QStringList ReadTexts(const QuestionBank& bank, QuestionId id) {
    if (IsReservedInstructionId(id))
        return {QString(), u"[PAGE BREAK]"_qs};
    const std::optional<Question> question = bank.Find(id);
    // An id that the bank does not find gives an empty list, and its row then shows blank text
    // cells.
    if (!question)
        return {};
    QString description = MarkupToListText(question->Description.Text);
    if (!question->Description.Picture.IsBlank())
        description.prepend(kImage + u' ');
    QStringList texts{description.trimmed(), MarkupToListText(question->Text)};
    // If the question has answer pictures, each of its answers shows as the image label, whatever
    // its text.
    for (const QuestionAnswer& answer : question->Answers)
        texts << (question->HasAnswerPictures() ? kImage : MarkupToListText(answer.Text));
    return texts;
}

}  // namespace

QuestionGridModel::QuestionGridModel(const SelectionState& state, QObject* parent)
    : QAbstractTableModel(parent),
      state_(state),
      selected_{ThemeIcon(u":/art/mark_selected.svg"_qs), u"In the exam"_qs},
      instruction_{ThemeIcon(u":/art/mark_instruction.svg"_qs), u"Instruction"_qs},
      pageBreak_{ThemeIcon(u":/art/mark_page_break.svg"_qs), u"Page break"_qs} {
    connect(&state, &SelectionState::Listed, this, [this] {
        beginResetModel();
        // Row 3 may now be another question, so the texts must go before endResetModel lets the
        // view ask again.
        texts_.clear();
        endResetModel();
    });
    connect(&state.Context().Exam, &CurrentExam::Changed, this, [this] {
        // With no rows the last index would be for row -1, which is no valid range to announce.
        if (rowCount() > 0)
            emit dataChanged(index(0, kMarkColumn), index(rowCount() - 1, kMarkColumn));
    });
}

int QuestionGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : state_.RowCount();
}

int QuestionGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant QuestionGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= state_.RowCount())
        return {};
    const bool asText = role == Qt::ToolTipRole || role == Qt::AccessibleTextRole;
    if (index.column() != kMarkColumn)
        return role == Qt::DisplayRole ? TextOf(index.row(), index.column()) : QVariant();
    if (const Mark* mark = role == Qt::DecorationRole || asText ? MarkOf(index.row()) : nullptr)
        return asText ? QVariant(mark->Meaning) : QVariant(mark->Symbol);
    return {};
}

QVariant QuestionGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
        case kNumberColumn: return u"#"_qs;
        case kMarkColumn: return u"Sel."_qs;
        case kDescriptionColumn: return u"Description"_qs;
        case kQuestionColumn: return u"Question"_qs;
        case kIdColumn: return u"Quest ID"_qs;
        // The answers start at section 4, so section 4 reads "Answer 1" and section 8 "Answer 5".
        default: return u"Answer %1"_qs.arg(section - kFirstAnswerColumn + 1);
    }
}

const QuestionGridModel::Mark* QuestionGridModel::MarkOf(int row) const {
    const CurrentExam& exam = state_.Context().Exam;
    const std::optional<int> position = exam.PositionOf(state_.Rows()[row]);
    if (!position)
        return nullptr;
    // Outside the exam's own view whatever is in the exam gets the same mark. The other two marks
    // tell entries apart within that view.
    if (state_.View() != SelectionView::Selected || exam.At(*position).IsQuestion())
        return &selected_;
    return exam.At(*position).IsPageBreak() ? &pageBreak_ : &instruction_;
}

/// The exam's own view numbers its questions as they print, and leaves instructions and page breaks unnumbered.
QString QuestionGridModel::NumberOf(int row) const {
    const CurrentExam& exam = state_.Context().Exam;
    const std::optional<int> position =
        state_.View() == SelectionView::Selected ? exam.PositionOf(state_.Rows()[row]) : std::nullopt;
    if (!position)
        return QString::number(row + 1);
    return exam.At(*position).IsQuestion() ? QString::number(exam.DisplayNumber(*position)) : QString();
}

QString QuestionGridModel::TextOf(int row, int column) const {
    const QuestionId id = state_.Rows()[row];
    if (column == kNumberColumn)
        return NumberOf(row);
    if (column == kIdColumn)
        return id.Key();
    if (!texts_.contains(row)) {
        try {
            texts_.insert(row, ReadTexts(state_.Context().Bank(), id));
        } catch (const Failure& failure) {
            // This runs while painting, when no message can be shown.
            texts_.insert(row, {QString(), MessageOf(failure)});
        }
    }
    // Column 4 reads entry 2, the first answer. value() gives an empty string past the end, so a
    // question with three answers leaves columns 7 and 8 blank.
    return texts_[row].value(column - kDescriptionColumn);
}
