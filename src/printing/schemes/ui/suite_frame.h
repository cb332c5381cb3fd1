#pragma once

#include <QDialog>

#include "printing/job/ui/print_run.h"
#include "printing/schemes/ui/option_controls.h"

class AnswerLimitBox;
class SchemeBox;

/// What the test maker's and the game's Printing Suite have in common: the scheme list, the tabs and the buttons. It
/// stays open after printing, and however it is left, the settings keep what was chosen.
class PrintingSuiteFrame : public QDialog {
public:
    ~PrintingSuiteFrame() override;

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

    /// Import Image, for the Go On and Stop pictures, starts in `imageFolder` and leaves there the one it showed last.
    PrintingSuiteFrame(QWidget* parent, const ExamContext& context, PrintSettings& settings, QString& imageFolder);

    /// Lays the window out with `generalPage` as the first tab, and `aside` beside the Back button.
    void ShowTabs(QWidget* generalPage, bool hasVersions, QWidget* aside = nullptr);
    /// Lays the window out with `panel` alone above the buttons, at the size they need: it offers no resizing.
    void ShowAlone(QWidget* panel);
    /// Only after ShowTabs.
    void LoadAnswerCounts(const ExamEntries& entries);
    /// False, after a message, when there is nothing to print.
    [[nodiscard]] bool CheckHasQuestions(const ExamEntries& entries);

    virtual void Run(PrintTarget target) = 0;

    PrintOptions options_;
    const OptionControls controls_{options_};

private:
    [[nodiscard]] Row SchemeBar();
    [[nodiscard]] LayoutItem Commands(QWidget* aside);
    /// Shows the heading where the window has room for it beside the whole scheme bar.
    void FitSchemeBar();
    void FinishTyping();

    QString& imageFolder_;
    AnswerLimitBox* answerLimit_ = nullptr;
    QMetaObject::Connection focusWatch_;
    QWidget* heading_ = nullptr;
    const SchemeBox* schemes_ = nullptr;
    /// The scheme bar but for the list of schemes.
    QList<QWidget*> schemeBar_;
};

/// The outcomes of the versions that reached the teacher, on paper or in a preview that was not cancelled for all.
[[nodiscard]] std::vector<PrintRunOutcome> DeliveredVersions(std::vector<PrintRunOutcome> outcomes);
