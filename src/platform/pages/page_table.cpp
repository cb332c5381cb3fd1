/*
 * Lays out a table on a page canvas: the columns are fitted between the text edges once, then each
 * row is measured, given room and drawn. Measuring and drawing both change the canvas's style for
 * each column and put the starting style back afterwards, so the next step begins from the same
 * font and alignment.
 */
#include "platform/pages/page_table.h"

#include <algorithm>

namespace {

constexpr int kSidePadding = 50;
constexpr int kRowPadding = 30;
const PagePen kBorderPen{10};
const QColor kHeaderShade(235, 235, 235);

class TablePrinter {
public:
    TablePrinter(PageCanvas& canvas, const PageTable& table)
        : canvas_(canvas), table_(table), columns_(table.Columns), style_(canvas.Style) {
        // The widest columns give way first: a narrow one holds a number, which must not be cut.
        const int room = canvas.TextRight() - canvas.TextLeft();
        // Takes one twip at a time from the widest column, so wide columns level out before a
        // narrow one is touched: 3000 and 2000 in a room of 3000 end as 1500 each. The floor of
        // zero stops the loop when there is no room or no column.
        while (Width() > std::max(room, 0))
            --std::ranges::max_element(columns_, {}, &PageTableColumn::Width)->Width;
    }

    void Print() {
        const int headerHeight = table_.Header.isEmpty() ? 0 : RowHeight(table_.Header, true);
        // Asks for the header and the first row together, so that a header is not left alone at
        // the bottom.
        canvas_.MakeRoom(headerHeight + (table_.Rows.empty() ? 0 : RowHeight(table_.Rows.front(), false)));
        PrintHeader(headerHeight);
        for (const QStringList& row : table_.Rows) {
            const int height = RowHeight(row, false);
            // The first row already has its room; comparing addresses tells it from a later row
            // with equal cells.
            if (&row != &table_.Rows.front() && canvas_.MakeRoom(height))
                PrintHeader(headerHeight);
            PrintRow(row, height, false);
        }
        canvas_.Style = style_;
        canvas_.ReturnToLineStart();
    }

private:
    int Width() const {
        int width = 0;
        for (const PageTableColumn& column : columns_)
            width += column.Width;
        return width;
    }

    void UseStyle(const PageTableColumn& column, bool header) {
        canvas_.Style.Font.Bold = style_.Font.Bold || column.Bold || header;
        canvas_.Style.Alignment = column.Alignment;
    }

    // The text width must match the box that PrintRow uses, or wrapped text would not fit the
    // height. A row with too few cells is measured with empty ones.
    int RowHeight(const QStringList& cells, bool header) {
        int height = 0;
        for (qsizetype index = 0; const PageTableColumn& column : columns_) {
            UseStyle(column, header);
            height = std::max(height, canvas_.TextHeight(cells.value(index++), column.Width - 2 * kSidePadding));
        }
        canvas_.Style = style_;
        return height + 2 * kRowPadding;
    }

    // Reads the alignment from the saved style, because UseStyle overwrites the canvas's with that
    // of a cell.
    int Left() const {
        switch (style_.Alignment) {
            case TextAlignment::Center: return (canvas_.TextLeft() + canvas_.TextRight() - Width()) / 2;
            case TextAlignment::Right: return canvas_.TextRight() - Width();
            case TextAlignment::Left: break;
        }
        return canvas_.TextLeft();
    }

    void PrintHeader(int height) {
        if (height == 0)
            return;
        // The shade goes first, so that the text and borders lie on top of it.
        if (table_.Borders)
            canvas_.FillBox(QRect(Left(), canvas_.Y(), Width(), height), kHeaderShade);
        PrintRow(table_.Header, height, true);
    }

    void PrintRow(const QStringList& cells, int height, bool header) {
        int x = Left();
        for (qsizetype index = 0; const PageTableColumn& column : columns_) {
            const QRect cell(x, canvas_.Y(), column.Width, height);
            UseStyle(column, header);
            canvas_.TextBox(cells.value(index++),
                            cell.adjusted(kSidePadding, kRowPadding, -kSidePadding, -kRowPadding));
            if (table_.Borders)
                canvas_.DrawBox(cell, kBorderPen);
            x += column.Width;
        }
        canvas_.Style = style_;
        canvas_.MoveDown(height);
    }

    PageCanvas& canvas_;
    const PageTable& table_;
    std::vector<PageTableColumn> columns_;
    PageTextStyle style_;
};

}  // namespace

void PrintTable(PageCanvas& canvas, const PageTable& table) {
    TablePrinter(canvas, table).Print();
}
