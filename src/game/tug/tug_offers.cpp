// What the tug of war offers the teacher's guide of its moment: a line for each key that the step takes, drawn from the
// rule by which the match refuses a key, so that the guide never names one that would do nothing.

#include <algorithm>

#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/tug/tug_match.h"

GuideLines TugMatch::GuideLinesNow() const {
    using enum ResponderKey;
    GuideLines guide;
    // A line of the keys among `keys` that the step takes; none where it takes none of them.
    // At one keyboard the Right arrow goes on too once it no longer gives the turn.
    const bool rightArrowGoesOn = KeyboardMode() && !ArrowsGiveTurn();
    const auto line = [this, &guide, rightArrowGoesOn](std::vector<ResponderKey> keys, const QString& does) {
        std::erase_if(keys, [this](ResponderKey key) { return !TeacherKeyRefusal(key).isEmpty(); });
        if (keys.empty())
            return;
        const bool goesOn = rightArrowGoesOn && std::ranges::find(keys, ResponderKey::Right) != keys.end();
        guide.Moves.push_back({std::move(keys), does, goesOn ? QStringList{u"Right"_qs} : QStringList{}});
    };
    if (stopped_ || !started_)
        return guide;
    // The adjuster in front takes every key but the menu's, and every key ends a look back after the game.
    if (FrontAdjuster() != TugAdjuster::None || (step_ == TugStep::Ready && gameOver_)) {
        if (FrontAdjuster() != TugAdjuster::None)
            line({Question}, u"opens the teacher's menu"_qs);
        guide.Moves.push_back({{},
                               FrontAdjuster() != TugAdjuster::None
                                   ? u"the adjuster on the screen takes your other keys"_qs
                                   : u"any key of yours ends the look back at this question"_qs});
        return guide;
    }
    const PlayQuestion* question = game_.Current();
    switch (step_) {
        case TugStep::Ready: {
            const int shown = question ? question->AnswersShown : AnswerCount();
            // A free response keeps its one choice, the answer expected, hidden: it is Get Set with nothing more shown.
            const bool freeResponse = question && questions_.IsFreeResponse(*question);
            line({Right}, shown >= AnswerCount()              ? u"opens answering"_qs
                          : freeResponse                      ? u"goes on to Get Set"_qs
                          : game_.Options().AnswersOneByOne() ? u"shows the next answer"_qs
                                                              : u"shows the answers"_qs);
            line({Up, Down}, u"scroll the question"_qs);
            break;
        }
        case TugStep::Answering:
            // At one keyboard every player answers before the teacher may go on.
            line({Right}, KeyboardMode() && !AllAnswered() && !NothingToChoose()
                              ? u"ends answering, once every player has answered"_qs
                              : u"ends answering"_qs);
            line({Down}, u"pauses answering, and turns the status bar to its next face"_qs);
            line({Enter, Minus}, u"mark the players who have not answered"_qs);
            break;
        case TugStep::Percent: line({Right}, u"goes on to the pull of the rope"_qs); break;
        case TugStep::Arena: line({Right}, u"goes on"_qs); break;
        case TugStep::Standings:
            line({Right}, IsGameOver() ? u"shows the winner"_qs : u"goes on to the next question"_qs);
            break;
        case TugStep::Review:
            if (question && question->NotKept) {
                line({Right}, u"goes on to the pull of the rope"_qs);
                break;
            }
            if (question && question->Status == PanelStatus::CorrectMarked())
                line({Right}, u"goes on to each side's share of right answers"_qs);
            else
                line({Enter, Right}, u"shows the correct answer"_qs);
            break;
        case TugStep::Paused:
            line({Right}, u"ends answering"_qs);
            line({Up}, u"turns the status bar back a face; back at the first, answering goes on"_qs);
            break;
        case TugStep::Winner: line({Enter, Right}, u"ends the game"_qs); break;
    }
    // The keyboard's arrows give a side the turn, as long as it has a player yet to answer.
    if (KeyboardMode() && ArrowsGiveTurn() && TurnRefusal().isEmpty() && !NothingToChoose() && question) {
        const GameState& state = game_.State();
        for (int team = 1; team <= std::min<int>(2, int(state.Teams.size())); ++team) {
            const bool waiting = std::ranges::any_of(state.Teams[team - 1].Keypads, [&](int keypad) {
                return !state.Slots[keypad - 1].Student.IsBlank() && question->ResponseOf(keypad).Answer == 0;
            });
            if (waiting)
                guide.Moves.push_back(
                    {{},
                     team == 1 ? u"gives the turn to the left side"_qs : u"gives the turn to the right side"_qs,
                     {team == 1 ? u"Left"_qs : u"Right"_qs}});
        }
    }
    if (FacesTurn()) {
        line({Down}, u"turns the status bar to its next face"_qs);
        if (step_ != TugStep::Paused)
            line({Up}, u"turns the status bar back a face"_qs);
    }
    line({UpperLeft}, u"asks whether to end the game"_qs);
    line({Question}, u"opens the teacher's menu"_qs);
    // Beneath the teacher's windows the class goes on answering an open question.
    if (step_ == TugStep::Answering && TakesAnswers() && !NothingToChoose() && !AllAnswered())
        guide.Moves.push_back({{}, u"a player's answer counts, and leaves this guide up"_qs});
    return guide;
}
