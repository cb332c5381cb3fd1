/*
 * Handles clicks on the timeline and its version buttons, and changes that reach all versions of a
 * test. Positions count from 1, and one past the last question means adding the question shown.
 * The chooser state holds the working list apart from the stored versions, so the list is stored
 * before versions are switched or edited, and reloaded after an edit. Other parts of the window
 * also call ClickTimeline to add or open a question.
 */
#include <QPushButton>

#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/question_selection_window.h"
#include "game/chooser/ui/timeline_panel.h"
#include "game/model/game.h"
#include "game/storage/question_answers.h"
#include "platform/system/random_source.h"

// The window's timeline and the versions of a test.

namespace {}  // namespace

// A board has no timeline panel, yet Prepare calls this for both kinds of activity.
void QuestionSelectionWindow::RefreshTimeline() {
    if (!timeline_)
        return;
    timeline_->Refresh();
}

void QuestionSelectionWindow::ClickTimeline(int position) {
    EndCatalogEntry(false);
    if (position > state_.TimelineCount()) {
        if (PreviewIsBlank()) {
            // With nothing to add, the click only moves the current slot to the free place at the
            // end.
            state_.SetCurrentSlot(position);
            return RefreshTimeline();
        }
        const QString refusal = AddShownToTimeline(state_, checks_, !state_.Activity().WritesQuestions);
        if (refusal == kAlreadyInActivity)
            MessageBox(this, refusal, Icon::None, kSelectionTitle);
        else if (!refusal.isEmpty())
            Say(refusal);
        timeline_->EnsureVisible(state_.TimelineCount() + 1);
        return RefreshTimeline();
    }
    state_.SetCurrentSlot(position);
    PlayQuestion question = state_.Timeline()[size_t(position - 1)];
    browsing_->JumpToQuestion(question.Id);
    // The jump gets only the id; this passes on the timeline's own entry, which carries its answer
    // order.
    state_.Show(question);
    RefreshTimeline();
}

void QuestionSelectionWindow::ClickVersion(int version) {
    if (version == 0) {
        // The button that adds versions.
        state_.StoreListInVersion();
        if (state_.TimelineCount() == 0 || !calls_.TestVersions)
            return;
        if (calls_.TestVersions(this, -1, true))
            state_.ShowVersion(1);
        state_.Show({}, true);
        return ClickTimeline(1);
    }
    state_.SwitchVersion(version);
    // In an empty version position 1 is already past the end, so ClickTimeline would add a
    // question that was still shown.
    state_.Show({}, true);
    ClickTimeline(1);
}

bool QuestionSelectionWindow::CheckVersionCounts() {
    for (const VersionShortfall& shortfall : state_.VersionShortfalls()) {
        const int answer = CustomMessageBox(this, {.Text = ShortfallMessage(shortfall),
                                                   .Title = u"Quovlet!"_qs,
                                                   .Symbol = Icon::Critical,
                                                   .Captions = {u"Add these Questions"_qs, u"Cancel"_qs},
                                                   .DefaultButton = 1,
                                                   .EscapeButton = 2});
        // Cancel stops the save or print that asked, but versions already topped up in this loop
        // keep their added questions.
        if (answer != 1)
            return false;
        state_.AddToVersion(shortfall.Version, shortfall.Missing);
    }
    return true;
}

void QuestionSelectionWindow::SetMaximumAnswers() {
    int most = state_.Activity().Options().MaxAnswerChoices();
    while (true) {
        const std::optional<QString> typed =
            InputBox(this, u"Enter the maximum answer choices:"_qs, QString::number(most));
        // Cancel leaves the limit as it was.
        if (!typed)
            return;
        // Text that is no number becomes 0, which is out of range, so the box asks again.
        most = typed->trimmed().toInt();
        if (most >= 2 && most <= 5)
            break;
        MessageBox(this, u"Please enter a number between 2 and 5"_qs, Icon::Exclamation);
    }
    state_.StoreListInVersion();
    RandomSource random;
    state_.Activity().SetOption(Opt::MaxAnswerChoices, OptionValue::Integer(most));
    {
        GameEdit edit = state_.Activity().Edit(GamePart::Content);
        for (QuestionGroup& version : edit->AsSequence()->Versions) {
            for (PlayQuestion& question : version.Entries) {
                const int answers = ShownAnswerCount(course_.Bank(), question);
                // With a limit of 3, an order of 4 answers is dropped and one of 3 stays.
                if (question.AnswerOrder.size() > std::min(most, answers))
                    question.AnswerOrder.clear();
                SetShownAnswerCount(course_.Bank(), question, most, random);
            }
        }
    }
    state_.ReloadTimeline();
    PlayQuestion shown = state_.Shown();
    // The question shown is taken afresh from the reloaded list, as its answer order may have
    // changed; position 0 means it is not there.
    if (const int position = state_.TimelinePosition(shown.Id))
        shown = state_.Timeline()[size_t(position - 1)];
    state_.Show(shown, true);
}
