/*
 * A dialog that carries one PreviewChoice out to its caller. The choice starts as Cancelled and is
 * read through Choice() once the dialog has ended.
 */
#pragma once

#include <QDialog>

#include "printing/ui/print_preview.h"

class PageView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

/// The window through which every printed output passes. Use it through ShowPrintPreview().
class PrintPreviewWindow : public QDialog {
public:
    PrintPreviewWindow(QWidget* parent, const Installation& installation, PageDocument document,
                       PreviewOptions options);

    [[nodiscard]] PreviewChoice Choice() const { return choice_; }

    // QDialog's accept() and reject() both end in done(), and Escape goes through reject(), so
    // this one override sees all of these ways out.
    void done(int result) override;

private:
    QWidget* BuildViewControls();
    QWidget* BuildOutputControls();
    QWidget* BuildClassifyControls();
    QPushButton* MakePageButton(const QString& name, const QString& caption, PreviewChoice step);

    [[nodiscard]] int StartingZoom() const;
    void ApplyTypedZoom();
    void Step(PreviewChoice step);
    void ShowPageNumber();

    [[nodiscard]] PrintDestination Destination() const;
    void PrintAllPages();
    void PrintThisPage();
    void PrintToPdf();
    void ExportSummary();
    void Leave(PreviewChoice choice);

    // Held by reference: the caller's installation must outlive the window, while the options
    // below belong to it.
    const Installation& installation_;
    const PreviewOptions options_;
    PreviewChoice choice_ = PreviewChoice::Cancelled;

    PageView* view_;
    QLabel* pageLabel_;
    QLabel* status_;
    QComboBox* zoom_;
    QCheckBox* useDefaultPrinter_;
    std::vector<QPushButton*> backButtons_;
    std::vector<QPushButton*> forwardButtons_;
};
