#pragma once

#include "printing/run/choice_printer.h"
#include "printing/run/item_markup.h"

struct ItemMetrics {
    int Height = 0;  ///< With its answer space, the spacing after it and the rule that ends its group.
    int WidestChoice = 0;
};

/// Prints single items of a job: heading, description, number, text, choices and answer space. Measuring runs the very
/// same code, on a canvas that records nothing.
class ItemPrinter {
public:
    explicit ItemPrinter(PrintJob& job) : job_(job), choices_(job), lineHeight_(job.Markup.LineHeight()) {}

    [[nodiscard]] ItemMetrics Measure(size_t index) const;
    /// Prints from the height of the job's canvas and ends below the item. What the page cannot hold runs over.
    void Print(size_t index, const ItemMetrics& metrics, const PageColumn& column) const;

private:
    void PrintOn(PageCanvas& canvas, size_t index, const PageColumn& column, int widestChoice, bool mayBreak) const;
    void PrintQuestionText(PageCanvas& canvas, size_t index, const PageColumn& column) const;
    void PrintText(PageCanvas& canvas, const QString& markup) const;
    void PrintNumberedText(PageCanvas& canvas, const PrintItem& item, const QString& markup,
                           const PageColumn& column) const;
    void PrintAnswerSpace(PageCanvas& canvas, const PrintItem& item, const PageColumn& column) const;
    void EndGroup(PageCanvas& canvas, size_t index, const PageColumn& column) const;
    [[nodiscard]] NumberRange GroupNumbers(size_t first) const;
    [[nodiscard]] int Lines(double count) const;

    PrintJob& job_;
    ChoicePrinter choices_;
    int lineHeight_;
};
