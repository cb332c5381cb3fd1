/*
 * Turns the rows read from the exam into what a Qt view asks for: cell text, tints, alignment,
 * tooltips and headings. SetRows replaces the whole list at once; data looks a row up and leaves
 * text and background to the helpers above it. The exam itself is not touched here, so after a
 * change to it the rows have to be read and set again.
 */
#include "testmaker/reorder/ui/reorder_model.h"

#include "platform/widgets/theme.h"

namespace {

QString CellText(const ReorderRow& row, int column) {
    switch (column) {
        case ReorderModel::kLabelColumn: return row.Label();
        case ReorderModel::kNumberColumn: return row.NumberText();
        case ReorderModel::kSpaceColumn: return row.Space;
        case ReorderModel::kDescriptionColumn: return row.Description;
        case ReorderModel::kQuestionColumn: return row.Text;
        // Answers count from 0, so kFirstAnswerColumn gives index 0 and the column after it index
        // 1.
        default: return row.Answers.at(static_cast<size_t>(column - ReorderModel::kFirstAnswerColumn));
    }
}

QVariant Background(const ReorderRow& row, int column) {
    // Page breaks and instructions are settled first and tint the whole row; a group tints its
    // label cell alone, odd numbers at 0.14 and even ones at 0.28.
    if (row.Entry.IsPageBreak())
        return Theme::Desk;
    if (row.Entry.IsInstruction())
        return BlendColors(Theme::Surface, Theme::Warning, 0.12);
    // Two tints, so that groups which follow each other can be told apart.
    if (row.GroupNumber != 0 && column == ReorderModel::kLabelColumn)
        return BlendColors(Theme::Surface, Theme::Success, row.GroupNumber % 2 == 1 ? 0.14 : 0.28);
    return {};
}

bool IsCentered(int column) {
    return column == ReorderModel::kNumberColumn || column == ReorderModel::kSpaceColumn;
}

}  // namespace

void ReorderModel::SetRows(std::vector<ReorderRow> rows) {
    // A reset makes the attached views drop their selection and current row, so the caller has to
    // choose a row again afterwards.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ReorderModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReorderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ReorderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const ReorderRow& row = RowAt(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole)
        return CellText(row, column);
    if (role == Qt::BackgroundRole)
        return Background(row, column);
    if (role == Qt::ForegroundRole && row.IsMissing)
        return Theme::Danger;
    if (role == Qt::TextAlignmentRole && IsCentered(column))
        return Qt::AlignCenter;
    // The paragraph tag makes Qt treat the tooltip as rich text, which it wraps over several
    // lines; escaping keeps a < in a question visible as typed.
    if (role == Qt::ToolTipRole && column >= kDescriptionColumn && !CellText(row, column).isEmpty())
        return u"<p>%1</p>"_qs.arg(CellText(row, column).toHtmlEscaped());
    return {};
}

QVariant ReorderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole && IsCentered(section))
        return Qt::AlignCenter;
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
        case kLabelColumn: return u"ID"_qs;
        case kNumberColumn: return u"#"_qs;
        case kSpaceColumn: return u"Space"_qs;
        case kDescriptionColumn: return u"Description"_qs;
        case kQuestionColumn: return u"Question"_qs;
        default: return u"Answer %1"_qs.arg(section - kFirstAnswerColumn + 1);
    }
}
