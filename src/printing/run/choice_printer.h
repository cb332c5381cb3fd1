#pragma once

#include "printing/page_columns.h"
#include "printing/print_job.h"

/// Prints an item's choices in as few rows as their widths allow, or on a teacher's copy its model answer.
class ChoicePrinter {
public:
    explicit ChoicePrinter(PrintJob& job);

    /// The width of the widest choice on one line; larger than any page if one has several lines.
    [[nodiscard]] int WidestChoice(const PrintItem& item) const;

    /// Prints from the canvas's height down and ends below the last row. With `mayBreak` each row is measured first, so
    /// that the end of a page never cuts through one.
    void Print(PageCanvas& canvas, const PrintItem& item, const PageColumn& column, int widest, bool mayBreak) const;

private:
    struct Cells;

    [[nodiscard]] Cells Arrange(const PrintItem& item, const PageColumn& column, int widest) const;
    [[nodiscard]] std::vector<int> RowChoices(const PrintItem& item, const Cells& cells, int row) const;
    void PrintRow(PageCanvas& canvas, const PrintItem& item, const Cells& cells, int row) const;
    [[nodiscard]] const FontFace& LabelFace(const PrintItem& item, int choice) const;
    [[nodiscard]] bool IsBold(const PrintItem& item, int choice, const PageFont& font) const;

    PrintJob& job_;
    int labelWidth_ = 0;  ///< Of the widest label there can be, so that all questions line up.
    int labelGap_ = 0;
    int spacing_ = 0;
};
