#pragma once

#include <functional>
#include <vector>

class BrowsePanel;
class ChooserState;
class OnScreenRemote;
class OpenCourse;
class QPushButton;
class QWidget;
class RandomSource;
class WindowStack;
struct TreePreferences;

/// What the list menu's bulk commands work with. All must outlive the commands.
struct BulkFillContext {
    const OpenCourse& Course;
    TreePreferences& Trees;
    ChooserState& State;
    BrowsePanel& Browse;
    RandomSource& Random;
    /// Offers to add the timeline's questions from position `first` on to the other versions.
    std::function<void(int first)> OfferAddToAllVersions{};
    /// Runs the random selection, where the teacher's remote answers it.
    WindowStack& Windows;
    int TeacherKeypad = 0;
    /// The on-screen remote, which the random selection stands beside while the teacher has it up; may be null.
    OnScreenRemote* Remote = nullptr;
};

/// Whether the command ran, so that the menu it came from closes.
enum class FillOutcome { Cancelled, Done };

/// The list menu's commands that fill the timeline many questions at a time. Each but the first ends on the last
/// question, with the trees read afresh.
class BulkFillCommands {
public:
    explicit BulkFillCommands(BulkFillContext context) : context_(std::move(context)) {}

    /// Every question of the category being browsed, after asking whether the list is to be emptied first.
    FillOutcome AddAllInTopic(QWidget* parent);
    /// As many random questions of the category, or below it, as the teacher asks for.
    FillOutcome AddRandomFromTopic(QWidget* parent);
    /// Random questions from the categories that the teacher ticks.
    FillOutcome RandomSelection(QWidget* parent);
    /// Questions made from the category's math activities, which a sequence lists; a board shows the last one made.
    FillOutcome GenerateQuestions(QWidget* parent);

    /// The list menu's buttons for the first three commands, for the window to place: "Add All Q's in Topic",
    /// "Add Random Q's from Topic" and "Random Selection". `done` runs after a command that was not cancelled.
    [[nodiscard]] std::vector<QPushButton*> MakeMenuButtons(QWidget* parent, std::function<void()> done);

private:
    void Finish();

    BulkFillContext context_;
};
