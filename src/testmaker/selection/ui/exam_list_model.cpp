/*
 * Feeds the exam table, in which row 0 is a fixed heading and row n shows entry n - 1. The lines
 * are a copy, taken anew with a full reset when the state lists again, and swapped in place when
 * only their contents have changed. Question texts are looked up in the bank when a cell first
 * needs them, and kept by position until the next reset.
 */
#include "testmaker/selection/ui/exam_list_model.h"

#include <QFont>

#include "platform/system/failure.h"
#include "platform/widgets/theme.h"
#include "questions/markup/markup_text.h"
#include "testmaker/selection/selection_state.h"

namespace {

QColor GroundOf(ExamListLine::Shade shade) {
    switch (shade) {
        case ExamListLine::Shade::Instruction: return {255, 228, 181};
        case ExamListLine::Shade::Group: return BlendColors({0, 150, 0}, Qt::white, 0.72);
        case ExamListLine::Shade::NextGroup: return BlendColors({0, 250, 0}, Qt::white, 0.82);
        case ExamListLine::Shade::Question: break;
    }
    return Theme::Surface;
}

/// An instruction keeps its words in the description.
QString ListText(const QuestionBank& bank, QuestionId id) {
    // An id that the bank does not find is treated as an empty question, so the row is still
    // listed.
    const Question question = bank.Find(id).value_or(Question());
    const QString text = MarkupToListText(question.Text);
    return text.trimmed().isEmpty() ? MarkupToListText(question.Description.Text) : text;
}

QVariant HeadingData(int column, int role) {
    if (role == Qt::DisplayRole && column == ExamListModel::kLabelColumn)
        return u"Current Exam"_qs;
    if (role != Qt::FontRole)
        return {};
    QFont bold;
    bold.setBold(true);
    return bold;
}

}  // namespace

ExamListModel::ExamListModel(const SelectionState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {
    // The texts are keyed by position, so they must go together with the lines; kept over a reset,
    // they would stand beside other entries.
    connect(&state, &SelectionState::Listed, this, [this] {
        beginResetModel();
        lines_ = CurrentLines();
        texts_.clear();
        endResetModel();
    });
    // Saving and renumbering change the labels of the same entries.
    connect(&state.Context().Exam, &CurrentExam::Changed, this, [this] {
        // dataChanged cannot announce added or removed rows, so a list of another length is left
        // to the reset on Listed. Two unequal lists of the same length have at least one line, so
        // the last index is a real entry.
        if (std::vector<ExamListLine> lines = CurrentLines(); lines != lines_ && lines.size() == lines_.size()) {
            lines_ = std::move(lines);
            emit dataChanged(index(0, kLabelColumn), index(rowCount() - 1, kTextColumn));
        }
    });
}

// Outside the selected view there are no lines, which leaves the heading as the only row.
std::vector<ExamListLine> ExamListModel::CurrentLines() const {
    return state_.View() == SelectionView::Selected ? ListExamEntries(state_.Context().Exam)
                                                    : std::vector<ExamListLine>();
}

// The heading adds one: five entries make six rows. Entries have no children, so a valid parent
// has no rows.
int ExamListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size()) + 1;
}

int ExamListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

Qt::ItemFlags ExamListModel::flags(const QModelIndex& index) const {
    return index.row() == 0 ? Qt::ItemIsEnabled : QAbstractTableModel::flags(index);
}

QVariant ExamListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    return index.row() == 0 ? HeadingData(index.column(), role) : EntryData(index.row() - 1, index.column(), role);
}

// `position` counts entries from 0, without the heading: table row 3 arrives as 2, and its tooltip
// says "Question: 3". The tooltip is rich text, so the question's own text is escaped.
QVariant ExamListModel::EntryData(int position, int column, int role) const {
    switch (role) {
        case Qt::DisplayRole: return column == kLabelColumn ? lines_[position].Label : QuestionText(position);
        case Qt::BackgroundRole: return GroundOf(lines_[position].Color);
        case Qt::ToolTipRole:
            return u"<b>Question: %1</b><br>"_qs.arg(position + 1) + QuestionText(position).toHtmlEscaped();
        default: return {};
    }
}

QString ExamListModel::QuestionText(int position) const {
    // A position past the state's rows gives an empty string and is not kept, so a later call
    // tries again. A failure's message is kept like a text, which spares the bank a new lookup at
    // each repaint.
    if (!texts_.contains(position) && position < state_.RowCount()) {
        try {
            texts_.insert(position, ListText(state_.Context().Bank(), state_.Rows()[position]));
        } catch (const Failure& failure) {
            // This runs while painting, when no message can be shown.
            texts_.insert(position, MessageOf(failure));
        }
    }
    return texts_.value(position);
}
