#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "game/chooser/activity_printout.h"
#include "printing/schemes/ui/activity_printing_window.h"

class ChooserState;
class QPushButton;
class OpenCourse;
class QWidget;
class RandomSource;
class WindowStack;
struct SignedOnUser;

/// What printing takes from the question chooser. The references must outlive the printing.
struct ActivityPrintContext {
    const OpenCourse& Course;
    const SignedOnUser& User;
    /// The activity, whose timeline is stored into its version before a print and read back after.
    ChooserState& State;
    RandomSource& Random;
    /// Runs the print window and its preview, where the remote of `TeacherKeypad` closes them.
    WindowStack& Windows;
    int TeacherKeypad = 0;

    /// The game's check of its questions, which tells the teacher of those it cannot use: the number it can. Without
    /// one, each question that the game cannot play is named to the teacher and taken out of the activity.
    std::function<int()> RemoveInvalidQuestions{};
    /// Levels versions of unequal length with the teacher; false when the print is not to go on.
    std::function<bool()> CheckVersionCounts{};
    /// The name the activity is saved under, which its answer key prints; empty, or unset, for one never saved.
    std::function<QString()> ActivityName{};
};

/// The chooser's print commands over the activity being built. Remembers whether it printed, so that the dictation
/// questions are offered for print only while nothing was.
class ActivityPrinting {
public:
    explicit ActivityPrinting(ActivityPrintContext context) : context_(std::move(context)) {}

    /// All the activity's questions, every version of a timeline test.
    void PrintAll(QWidget* parent);
    /// One version (from 1) of a timeline test.
    void PrintVersion(QWidget* parent, int version);
    /// The teacher-made questions filed in the tree.
    void PrintUserMade(QWidget* parent, int tree);
    /// Before the teacher goes on: offers to print an activity with dictation questions, once nothing was printed.
    void OfferDictationPrint(QWidget* parent);

    [[nodiscard]] bool ActivityPrinted() const { return printed_; }

    // Buttons for the window to place. `version` and `tree` give what to print at the click; `done` runs after.
    [[nodiscard]] QPushButton* MakePrintButton(QWidget* parent);
    [[nodiscard]] QPushButton* MakeVersionPrintButton(QWidget* parent, std::function<int()> version,
                                                      std::function<void()> done);
    [[nodiscard]] QPushButton* MakeUserMadePrintButton(QWidget* parent, std::function<int()> tree,
                                                       std::function<void()> done);

private:
    /// `version` from 1; nothing for all.
    void Print(QWidget* parent, std::optional<int> version, const std::vector<QuestionId>* userMade);
    void Show(QWidget* parent, ActivityPrint print);
    [[nodiscard]] int RemoveInvalidQuestions(QWidget* parent);

    ActivityPrintContext context_;
    QString imageFolder_;
    bool printed_ = false;
};
