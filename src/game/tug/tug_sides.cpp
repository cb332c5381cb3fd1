#include <algorithm>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/tug/tug_match.h"
#include "responders/key_codes.h"

// The two sides at one keyboard: their sizes, whose turn it is, and the keys of each side.

std::pair<int, int> TugMatch::TeamSizes() const {
    const std::vector<Team>& teams = game_.State().Teams;
    return {teams.size() > 0 ? static_cast<int>(teams[0].Keypads.size()) : 0,
            teams.size() > 1 ? static_cast<int>(teams[1].Keypads.size()) : 0};
}

void TugMatch::ResetTurns() {
    if (!KeyboardMode())
        return;
    const auto [left, right] = TeamSizes();
    // Order 0: nobody has the turn until the teacher gives it.
    turns_.Reset(left, right, game_.Options().ResponseOrder() == 0);
}

void TugMatch::RestartTurns() {
    if (!KeyboardMode())
        return;
    // A reset hands the start on: so that the team that started this question starts it again.
    turns_.Starting = turns_.Starting == 1 ? 2 : 1;
    ResetTurns();
}

void TugMatch::SetSides(int left, int right) {
    {
        GameEdit edit = game_.Edit(GamePart::All);
        AssignTugOfWarResponders(*edit, left, right);
    }
    RestartTurns();
}

bool TugMatch::SideMayTakeTheTurn(int team) const {
    // As a side's key takes it (TeamKey): where nobody has the turn, the side's next player who has not answered.
    if (!KeyboardMode() || turns_.Team != 0 || !TakesAnswers() || (team != 1 && team != 2))
        return false;
    const auto [left, right] = TeamSizes();
    TeamTurns trial = turns_;
    trial.PickTeam(team, left, right);
    return trial.Team == team && trial.Remote > 0;
}

bool TugMatch::ArrowsGiveTurn() const {
    return step_ == TugStep::Ready || step_ == TugStep::Answering;
}

QString TugMatch::TurnRefusal() const {
    if (!KeyboardMode())
        return u"the teams do not share the keyboard"_qs;
    if (game_.Options().ResponseOrder() == 1)
        return u"the teams take turns by themselves"_qs;
    return {};
}

PressResult TugMatch::GiveTurn(int team) {
    if (QString refused = TurnRefusal(); !refused.isEmpty())
        return PressResult::Refused(std::move(refused));
    const auto [left, right] = TeamSizes();
    turns_.PickTeam(team, left, right);
    const QString side = team == 1 ? u"left"_qs : u"right"_qs;
    // The arrows beside the score board change with the turn; the log says it in words, as the match's other steps.
    if (turns_.AllAnswered)
        return PressResult::Refused(u"every player has answered"_qs);
    if (turns_.Team != team || turns_.Remote <= 0)
        return PressResult::Refused(u"every player of the %1 side has answered"_qs.arg(side));
    const int player = team == 1 ? turns_.Remote : turns_.Remote - left;
    WriteDebugLog(
        u"Tug of war: the %1 side's turn, its player %2 of %3"_qs.arg(side).arg(player).arg(team == 1 ? left : right));
    return PressResult::Acted();
}

PressResult TugMatch::TeamKey(int team, int digit, int correcting) {
    if (!KeyboardMode())
        return PressResult::Refused(u"the teams do not share the keyboard"_qs);
    if (digit < 1 || digit > 5 || team < 1 || team > 2)
        return PressResult::Refused(u"no answer key"_qs);
    const QString side = team == 1 ? u"left"_qs : u"right"_qs;
    const ResponderKey key = *DigitKey(digit);
    OpenAnsweringForAnswer(key);
    const bool answering = step_ == TugStep::Answering;
    int keypad = turns_.Remote;
    if (correcting > 0) {
        keypad = correcting;
        turns_.Correcting = true;
    } else if (answering && turns_.Team != team) {
        // Where the teacher gives the turns, or has given it to neither team yet, the team whose key this is takes
        // it, as its arrow would give it; the other orders keep their turn, and the screen's arrows show whose it is.
        if (game_.Options().ResponseOrder() != 0 && turns_.Team != 0)
            return PressResult::Refused(
                u"key %1 of the %2 side refused, the other side's turn"_qs.arg(digit).arg(side));
        const auto [left, right] = TeamSizes();
        turns_.PickTeam(team, left, right);
        keypad = turns_.Remote;
    }
    if (keypad <= 0 && answering)
        return PressResult::Refused(
            u"key %1 of the %2 side refused, every player of it has answered"_qs.arg(digit).arg(side));
    if (keypad <= 0)
        return PressResult::Refused(u"the class is not answering"_qs);
    PressResult result = HandleKey(keypad, key);
    // A key that answered nothing, as a choice the question does not have, is no turn: the same player answers
    // again, whatever the order, rather than lose the question and leave the teacher waiting for him.
    if (answering && result.IsActed()) {
        const auto [left, right] = TeamSizes();
        turns_.Next(static_cast<TeamTurns::Order>(game_.Options().ResponseOrder()), left, right);
    } else if (answering) {
        turns_.Correcting = false;
    }
    return result;
}
