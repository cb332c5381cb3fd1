#pragma once

#include <map>
#include <optional>

#include "printing/schemes/ui/suite_frame.h"

/// What the game hands over for printing.
struct ActivityPrint {
    enum class Layout {
        Test,         ///< With all tabs, and a choice of versions and of what to print.
        QuestionList  ///< Only printer and paper. Shows the correct answers and the ids.
    };

    Layout Kind = Layout::Test;
    /// At least one. They are labelled by their place, and their answers are not shuffled.
    std::vector<PrintRequest> Versions{};
    QString Title{};  ///< The top centre header.
    int MaxAnswerChoices = 5;
    /// The version that is chosen at first, from 0; without one, all are.
    std::optional<int> Version{};
    /// How the print preview runs; unset, modally.
    DialogRun PreviewRun{};
};

/// The game's Printing Suite. Of the context's exam it uses only the print scheme. Run it with exec().
class ActivityPrintingWindow : public PrintingSuiteFrame {
public:
    ActivityPrintingWindow(QWidget* parent, const ExamContext& context, PrintSettings& settings, RandomSource& random,
                           QString& imageFolder, ActivityPrint activity);

    /// The versions as they were last printed or previewed, by their place. Best fit may have reordered them.
    [[nodiscard]] const std::map<int, ExamEntries>& PrintedVersions() const { return printed_; }
    /// Nothing while all are chosen.
    [[nodiscard]] std::optional<int> ChosenVersion() const { return activity_.Version; }

private:
    void Run(PrintTarget target) override;
    void PresetOptions(PrintSettings& settings) const;
    [[nodiscard]] QWidget* PrinterCard();
    [[nodiscard]] QWidget* VersionsCard();
    [[nodiscard]] QWidget* ContentsCard();

    RandomSource& random_;
    ActivityPrint activity_;
    std::map<int, ExamEntries> printed_;
};
