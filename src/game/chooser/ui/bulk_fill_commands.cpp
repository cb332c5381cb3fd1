/*
 * Fills the chooser's timeline many questions at a time: the browse panel says which category is
 * viewed and which questions are usable, and a command then adds to the timeline or replaces it.
 * The commands that may offer the additions to the other versions note the first new position
 * before they change the timeline, since its count moves afterwards. They end in Finish, which
 * resets the browsing before it shows the last question. Adding a whole topic, and generating for
 * a board, return without it.
 */
#include "game/chooser/ui/bulk_fill_commands.h"

#include <QPushButton>

#include <set>

#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/chooser/bulk_fill.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/browse_panel.h"
#include "game/chooser/ui/classroom_random_dialog.h"
#include "platform/widgets/controls.h"
#include "questions/display/course_display.h"
#include "questions/generated/generated_questions.h"
#include "questions/generated/ui/generated_questions_window.h"
#include "trees/node_labels.h"
#include "trees/ui/family_tree_navigator.h"

namespace {

/// The generated-questions window works on the list of chosen questions, which goes back on the timeline afterwards.
class ChosenQuestions : public GeneratedQuestionsTarget {
public:
    explicit ChosenQuestions(std::vector<QuestionId> questions) : questions_(std::move(questions)) {}

    bool Contains(QuestionId id) const override { return std::ranges::find(questions_, id) != questions_.end(); }
    void Add(QuestionId id) override {
        // A question already listed keeps its place, so adding it twice leaves a single entry.
        if (!Contains(id))
            questions_.push_back(id);
    }
    void Remove(QuestionId id) override { std::erase(questions_, id); }
    std::vector<QuestionId> Questions() const override { return questions_; }

private:
    std::vector<QuestionId> questions_;
};

}  // namespace

FillOutcome BulkFillCommands::AddAllInTopic(QWidget* parent) {
    ChooserState& state = context_.State;
    bool clearFirst = false;
    if (state.TimelineCount() > 0) {
        const Reply reply = MessageBox(parent, u"Would you like to remove all questions in this activity first?"_qs,
                                       Buttons::YesNoCancel, Icon::Question);
        // Any reply but Yes or No ends the command here, before the timeline is touched; No goes
        // on and keeps the present questions.
        if (reply != Reply::Yes && reply != Reply::No)
            return FillOutcome::Cancelled;
        clearFirst = reply == Reply::Yes;
    }
    AddNodeQuestions(state, context_.Course, context_.Browse.ViewedNode(), context_.Browse.Usable(), clearFirst);
    return FillOutcome::Done;
}

FillOutcome BulkFillCommands::AddRandomFromTopic(QWidget* parent) {
    // With no category chosen there is nothing to draw from.
    const StandardKey node = context_.Browse.ViewedNode();
    if (node.Node == 0)
        return FillOutcome::Cancelled;
    const std::optional<int> count = InputBoxInteger(parent, u"How many questions would you like to add?"_qs, 0);
    // The empty answer is tested before the number is read. Zero or less counts as cancelled too,
    // so the menu's `done` does not run.
    if (!count || *count < 1)
        return FillOutcome::Cancelled;
    // Positions count from 1: with 5 questions on the timeline the first new one is at 6. This
    // must be read before AppendQuestions raises the count.
    const int first = context_.State.TimelineCount() + 1;
    const RandomDraw draw =
        DrawNodeQuestions(context_.Course, node, *count, TimelineQuestions(context_.State), context_.Browse.Usable(),
                          GetNodeText(context_.Course, node), context_.Random);
    // A shortfall is only reported: whatever was drawn is still appended below.
    if (!draw.Shortfall.isEmpty())
        MessageBox(parent, draw.Shortfall);
    (void)AppendQuestions(context_.State, draw.Questions);
    // The callback is optional, and calling an empty std::function throws. It comes after the
    // append because it works on the timeline from `first` on.
    if (context_.OfferAddToAllVersions)
        context_.OfferAddToAllVersions(first);
    Finish();
    return FillOutcome::Done;
}

FillOutcome BulkFillCommands::RandomSelection(QWidget* parent) {
    const int first = context_.State.TimelineCount() + 1;
    ClassroomRandomDialog dialog(parent,
                                 {.Course = context_.Course,
                                  .Trees = context_.Trees,
                                  .Random = context_.Random,
                                  .Usable = context_.Browse.Usable(),
                                  .Present = TimelineQuestions(context_.State),
                                  .ExamQuestionCount = context_.State.TimelineCount()},
                                 context_.TeacherKeypad);
    // Run is true only for an accepted dialog that drew at least one question; otherwise nothing
    // is appended.
    if (dialog.Run(context_.Windows, context_.Remote))
        (void)AppendQuestions(context_.State, dialog.Drawn());
    if (context_.OfferAddToAllVersions)
        context_.OfferAddToAllVersions(first);
    Finish();
    return FillOutcome::Done;
}

FillOutcome BulkFillCommands::GenerateQuestions(QWidget* parent) {
    const OpenCourse& course = context_.Course;
    ChooserState& state = context_.State;
    const int first = state.TimelineCount() + 1;
    const StandardKey node = context_.Browse.ViewedNode();
    // On a board the list starts empty, so that afterwards it holds only what the window added.
    // Elsewhere it starts as the whole timeline, so that the window can remove questions as well
    // as add them.
    ChosenQuestions chosen(state.IsBoard() ? std::vector<QuestionId>() : TimelineQuestions(state));
    ShowGeneratedQuestions(parent, {.Course = course,
                                    .Node = node,
                                    .Category = GetNodeText(course, node),
                                    .Range = course.UserMadeRange(),
                                    .Random = context_.Random,
                                    .Target = chosen,
                                    .Display = ScreenDisplayOptionsOf(course),
                                    .GrowsWithScreen = true});
    // A board has no list: what was made is filed under the topic, where the teacher browses and places it.
    if (state.IsBoard()) {
        // The new questions may belong to the category already counted, so a recount is forced.
        context_.Browse.UpdateQuestionCount(true);
        // The last question may be read only from a list that is not empty.
        if (!chosen.Questions().empty())
            state.Show({.Id = chosen.Questions().back()});
        return FillOutcome::Done;
    }
    // Replaced and not appended: the list began with the timeline's own questions, which would
    // otherwise appear twice.
    ReplaceTimeline(state, chosen.Questions());
    if (context_.OfferAddToAllVersions)
        context_.OfferAddToAllVersions(first);
    Finish();
    return FillOutcome::Done;
}

// Start comes first because it forgets the questions remembered for browsing; the slot and the
// shown question are set after it. The count itself serves as the last slot, so 3 questions give
// slot 3. An empty timeline gives slot 0 and shows nothing, as it has no last element.
void BulkFillCommands::Finish() {
    context_.Browse.Start();
    ChooserState& state = context_.State;
    state.SetCurrentSlot(state.TimelineCount());
    if (state.TimelineCount() > 0)
        state.Show(state.Timeline().back());
}

std::vector<QPushButton*> BulkFillCommands::MakeMenuButtons(QWidget* parent, std::function<void()> done) {
    // Wraps a command, given as a member pointer, in a click handler. The handlers run after this
    // method has returned, so they hold `parent`, `done` and the command by value; `this` is a
    // plain pointer, so the commands object must outlive the buttons.
    const auto run = [this, parent, done](FillOutcome (BulkFillCommands::*command)(QWidget*)) {
        return [this, parent, done, command] {
            // The command runs first, and `done` only if it was not cancelled; an empty `done` is
            // allowed.
            if ((this->*command)(parent) == FillOutcome::Done && done)
                done();
        };
    };
    QPushButton* all =
        MakeButton(u"btnAddAll"_qs, u"Add All Q's in Topic"_qs, u"list-add"_qs, run(&BulkFillCommands::AddAllInTopic));
    all->setToolTip(u"Click here to add all questions in the currently selected category to the activity."_qs);
    return {all,
            MakeButton(u"btnAddRandom"_qs, u"Add Random Q's from Topic"_qs, u"media-playlist-shuffle"_qs,
                       run(&BulkFillCommands::AddRandomFromTopic)),
            MakeButton(u"btnRand"_qs, u"Random Selection"_qs, u"roll"_qs, run(&BulkFillCommands::RandomSelection))};
}
