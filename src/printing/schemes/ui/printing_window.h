#pragma once

#include "printing/schemes/ui/suite_frame.h"

/// The test maker's Printing Suite: prints or previews the current exam in all its versions, and offers to save an
/// order that printing has changed. Run it with exec().
class PrintingWindow : public PrintingSuiteFrame {
public:
    using ReorderCommand = std::function<void(QWidget* parent)>;

    /// Without `reorder` there is no button for it.
    PrintingWindow(QWidget* parent, const ExamContext& context, PrintSettings& settings, RandomSource& random,
                   QString& imageFolder, ReorderCommand reorder = {});

private:
    void Run(PrintTarget target) override;
    void OfferToSave(const std::vector<PrintRunOutcome>& outcomes);
    void Reorder();
    [[nodiscard]] int ConfirmedFirstNumber();
    void OfferSummaryExport(const QString& summary);

    const ExamContext& context_;
    RandomSource& random_;
    ReorderCommand reorder_;
};
