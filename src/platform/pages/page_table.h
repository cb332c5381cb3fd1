#pragma once

#include <QStringList>

#include <vector>

#include "platform/pages/page_canvas.h"

struct PageTableColumn {
    int Width = kTwipsPerInch;
    TextAlignment Alignment = TextAlignment::Left;
    bool Bold = false;
};

struct PageTable {
    std::vector<PageTableColumn> Columns;
    QStringList Header = {};  ///< Bold, and repeated in every column or page that the table runs into. May be empty.
    std::vector<QStringList> Rows = {};
    bool Borders = true;  ///< Lines around every cell.
};

/// Prints the table from the current height in the current font, placed between the text edges by the canvas's
/// alignment and narrowed if it is wider than they allow. Cells wrap; a row is never split. Ends on the line below.
void PrintTable(PageCanvas& canvas, const PageTable& table);
