// The tug of war's two set-up pages: the sides, then the character team each side plays as.

#include <algorithm>

#include "common/debug_log.h"
#include "game/flow/key_codes.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/setup/set_up_state.h"
#include "platform/system/random_source.h"

namespace {

// Turns key presses and teacher commands into edits of the game's first two teams, which stand for
// the left and right side. A side's Keypads list its remotes, and its Token holds the number of
// its character team, counted from 1 in tugTeams_, with 0 for none. The sides are filled by key or
// dealt at random from those present. Then tokenTeam_ names the side whose turn it is and captain_
// the remote that may choose for it. Commands give back a PressResult, key handlers a text that is
// empty when the key was taken.
constexpr int kSidePlaces = 25;
constexpr int kMostResponses = 24;

// The shared empty list stands in for a side the game has not stored yet, so callers can count and
// loop without a check. The reference points into the state itself and should not be held across
// an edit of the teams.
const std::vector<int>& KeypadsOf(const GameState& state, int side) {
    static const std::vector<int> none;
    return side >= 1 && side <= int(state.Teams.size()) ? state.Teams.at(side - 1).Keypads : none;
}

}  // namespace

// The remote is first taken off its present side, then put on the one its key names. Any other key
// therefore just takes it off: the student stays checked in but is on neither side.
QString SetUpState::TugSidesKey(int remote, ResponderKey key) {
    QString refusal;
    const RosterStudent* student = StudentOfRemote(remote, refusal);
    if (!student)
        return refusal;
    // A student who takes a side is here, and the roll call counts him.
    present_.at(remote - 1) = true;
    SetSlot(remote, student->Id);
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        if (const int current = edit->TeamOfKeypad(remote); current > 0)
            edit->TeamNumber(current)->RemoveKeypad(remote);
        if (key == ResponderKey::Key1 || key == ResponderKey::Left)
            edit->TeamNumber(1)->AddKeypad(remote, kSidePlaces);
        else if (key == ResponderKey::Key2 || key == ResponderKey::Right)
            edit->TeamNumber(2)->AddKeypad(remote, kSidePlaces);
    }
    emit Changed();
    return {};
}

int SetUpState::SideCount(int side) const {
    return int(KeypadsOf(game_.State(), side).size());
}

QStringList SetUpState::SideMembers(int side) const {
    QStringList members;
    for (const int remote : KeypadsOf(game_.State(), side)) {
        if (remote > 0)
            members << u"Wand #%1"_qs.arg(remote);
    }
    return members;
}

PressResult SetUpState::BalanceSides() {
    const int left = SideCount(1);
    const int right = SideCount(2);
    if (left == right)
        return PressResult::Refused(left == 0 ? u"nobody is on a side"_qs : u"the sides are even already"_qs);
    EvenSides();
    return PressResult::Acted();
}

// Moves half the difference from the end of the larger side's list, then draws a side for the odd
// one left over. With 7 against 2 the difference is 5: two move, giving 5 and 4, and one more is
// taken off the larger and lands on either side, so the sides end one apart.
void SetUpState::EvenSides() {
    const int left = SideCount(1);
    const int right = SideCount(2);
    if (left != right) {
        GameEdit edit = game_.Edit(GamePart::Teams);
        // Called only so that the second team exists before Teams.at(1) is reached. It has to come
        // before the two references are taken, since a vector that grows may move its elements and
        // leave them dangling.
        std::ignore = edit->TeamNumber(2);
        Team& larger = edit->Teams.at(left > right ? 0 : 1);
        Team& smaller = edit->Teams.at(left > right ? 1 : 0);
        const int difference = std::abs(left - right);
        for (int moved = 0; moved < difference / 2; ++moved) {
            const int remote = larger.Keypads.back();
            larger.RemoveKeypad(remote);
            smaller.AddKeypad(remote, kSidePlaces);
        }
        if (difference % 2 == 1) {
            const int remote = larger.Keypads.back();
            larger.RemoveKeypad(remote);
            edit->Teams.at(random_.Integer(1, 2) - 1).AddKeypad(remote, kSidePlaces);
        }
    }
    emit Changed();
}

PressResult SetUpState::ClearSides() {
    if (SideCount(1) == 0 && SideCount(2) == 0)
        return PressResult::Refused(u"nobody is on a side"_qs);
    EmptySides();
    return PressResult::Acted();
}

// Signs the students out of their slots as well as off the sides, but leaves present_ alone.
// RandomSides depends on that: it empties the sides first and then deals out those still marked
// present.
void SetUpState::EmptySides() {
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (Team& team : edit->Teams)
            team.Keypads.clear();
    }
    {
        GameEdit edit = game_.Edit(GamePart::Slots);
        for (ResponderSlot& slot : edit->Slots)
            slot.Student = StudentId();
    }
    emit Changed();
}

PressResult SetUpState::RandomSides() {
    EmptySides();
    const Roster* roster = Class();
    const int students = PresentCount();
    std::vector<int> bag;
    // The bag holds side numbers, one for each student present, so that drawing without putting
    // back keeps the deal even. Five present give 1, 2, 1, 2 and one more side at random, hence 3
    // against 2.
    for (int pair = 0; pair < students / 2; ++pair)
        bag.insert(bag.end(), {1, 2});
    if (students % 2 == 1)
        bag.push_back(random_.Integer(1, 2));
    bool anyone = false;
    for (int remote = 1; remote <= kRemotes; ++remote) {
        if (!IsPresent(remote))
            continue;
        anyone = true;
        const RosterStudent* student = roster ? roster->AtRemote(remote) : nullptr;
        // EmptySides blanked the slot, so the student is signed in again here. A remote with no
        // student in the class still gets a side, with a blank student in its slot.
        SetSlot(remote, student ? student->Id : StudentId());
        int side = 0;
        if (bag.empty()) {
            side = random_.Integer(1, 2);
        } else {
            const int pick = random_.Integer(1, int(bag.size()));
            side = bag.at(pick - 1);
            bag.erase(bag.begin() + (pick - 1));
        }
        GameEdit edit = game_.Edit(GamePart::Teams);
        const int current = edit->TeamOfKeypad(remote);
        if (current != side) {
            if (current > 0)
                edit->TeamNumber(current)->RemoveKeypad(remote);
            edit->TeamNumber(side)->AddKeypad(remote, kSidePlaces);
        }
    }
    // With nobody present there is nothing to deal, so the roll call opens instead. The sides have
    // been emptied by then.
    if (!anyone)
        return ShowTugRollCall();
    // After a deal of 3 against 2 no pair moves, since half of 1 rounds down to 0; only the last
    // remote on the larger side has its side drawn again.
    EvenSides();
    return PressResult::Acted();
}

PressResult SetUpState::ShowTugRollCall() {
    tugRollCall_ = true;
    Show(SetUpPage::RollCall, PageMove::PushLeft);
    return PressResult::Acted();
}

void SetUpState::SetTugTeams(QStringList names) {
    tugTeams_ = std::move(names);
    // The old position could lie past the end of a shorter list.
    cursor_ = 1;
    emit Changed();
}

// A missing side and a negative Token both read as 0, so callers need only test for a value above
// 0.
int SetUpState::SideTeam(int side) const {
    const std::vector<Team>& teams = game_.State().Teams;
    return side >= 1 && side <= int(teams.size()) ? std::max(0, teams.at(side - 1).Token) : 0;
}

PressResult SetUpState::PickCaptain() {
    // While a turn is still open the draw goes ahead even if both sides have teams, because
    // DrawCaptain then closes the turn.
    if (tokenTeam_ == 0 && SideTeam(1) > 0 && SideTeam(2) > 0)
        return PressResult::Refused(u"both sides have their teams"_qs);
    DrawCaptain();
    return PressResult::Acted();
}

// The turn goes to the side without a team, to a random one if neither has any, and to nobody, 0,
// once both have. A captain is then drawn from that side's remotes.
void SetUpState::DrawCaptain() {
    const bool left = SideTeam(1) > 0;
    const bool right = SideTeam(2) > 0;
    tokenTeam_ = left && right ? 0 : left ? 2 : right ? 1 : random_.Integer(1, 2);
    captain_ = 0;
    if (tokenTeam_ > 0) {
        std::vector<int> remotes;
        for (int place = 0; place < std::min(kSidePlaces, SideCount(tokenTeam_)); ++place) {
            if (const int remote = KeypadsOf(game_.State(), tokenTeam_).at(place); remote > 0)
                remotes.push_back(remote);
        }
        // A side with nobody on it has no captain.
        if (!remotes.empty())
            captain_ = remotes.at(random_.Integer(1, int(remotes.size())) - 1);
    }
    emit Changed();
}

QString SetUpState::CaptainPrompt() const {
    if (tokenTeam_ == 0)
        return {};
    if (!UsesMouseAndKeyboard() && captain_ > 0)
        return u"Wand #%1, choose your Captain!"_qs.arg(captain_);
    return tokenTeam_ == 1 ? u"Left Side, choose your Team Captain!"_qs : u"Right Side, choose your Team Captain!"_qs;
}

// Team 0 is accepted and takes the side's team away. The other side is 3 - side, which turns 1
// into 2 and 2 into 1.
PressResult SetUpState::AssignSideTeam(int side, int team) {
    if (side < 1 || side > 2)
        return PressResult::Refused(u"no side is choosing"_qs);
    if (team < 0 || team > tugTeams_.size())
        return PressResult::Refused(u"there is no team %1"_qs.arg(team));
    if (team > 0 && SideTeam(3 - side) == team)
        return PressResult::Refused(u"the other side holds that team"_qs);
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        edit->TeamNumber(side)->Token = team;
    }
    // Only a turn in progress is passed on. The Token must be stored by now, because DrawCaptain
    // reads both sides' teams to decide who is next: once the left has chosen and the right has
    // none, the right's captain is drawn.
    if (captain_ > 0 || tokenTeam_ > 0)
        DrawCaptain();
    emit Changed();
    return PressResult::Acted();
}

// Fills only the sides without a team, from the teams neither side holds. When none is free, as
// with two teams in the list and each side holding one, both sides are cleared and drawn afresh
// from the whole list.
PressResult SetUpState::RandomSideTeams() {
    if (tugTeams_.isEmpty())
        return PressResult::Refused(u"there are no teams to choose from"_qs);
    std::vector<int> bag;
    for (int team = 1; team <= tugTeams_.size(); ++team) {
        if (SideTeam(1) != team && SideTeam(2) != team)
            bag.push_back(team);
    }
    // With both sides holding a team and another still free, the draw would change nothing.
    if (!bag.empty() && SideTeam(1) > 0 && SideTeam(2) > 0)
        return PressResult::Refused(u"both sides have a team already: Clear frees them for a new draw"_qs);
    if (bag.empty()) {
        if (const PressResult cleared = ClearSideTeams(); !cleared.IsActed())
            return cleared;
        for (int team = 1; team <= tugTeams_.size(); ++team)
            bag.push_back(team);
    }
    GameEdit edit = game_.Edit(GamePart::Teams);
    for (int side = 1; side <= 2 && !bag.empty(); ++side) {
        Team* holder = edit->TeamNumber(side);
        if (holder->Token > 0)
            continue;
        const int pick = random_.Integer(1, int(bag.size()));
        holder->Token = bag.at(pick - 1);
        // Taking the drawn team out of the bag keeps the second side from getting the same one.
        // With a single team in the list the bag is then empty and the loop ends.
        bag.erase(bag.begin() + (pick - 1));
    }
    tokenTeam_ = 0;
    captain_ = 0;
    emit Changed();
    return PressResult::Acted();
}

// Leaves tokenTeam_ and captain_ as they are, so a turn in progress goes on.
PressResult SetUpState::ClearSideTeams() {
    if (SideTeam(1) == 0 && SideTeam(2) == 0)
        return PressResult::Refused(u"neither side has a team"_qs);
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        edit->TeamNumber(1)->Token = 0;
        edit->TeamNumber(2)->Token = 0;
    }
    emit Changed();
    return PressResult::Acted();
}

void SetUpState::MoveTugCursor(int position) {
    const int count = int(tugTeams_.size());
    if (count == 0)
        return;
    // Goes round at both ends: with 8 teams, left from 1 asks for 0 and lands on 8, and right from
    // 8 asks for 9 and lands on 1.
    cursor_ = position > count ? 1 : position < 1 ? count : position;
    emit Changed();
}

QString SetUpState::TugTeamsKey(int remote, ResponderKey key, int digit) {
    if (remote == teacherKeypad_)
        return {};
    const int side = game_.State().TeamOfKeypad(remote);
    if (side < 1 || side > 2)
        return u"remote %1 is on neither side"_qs.arg(remote);
    // With no captain drawn and no turn open, both checks let the key through, and any member of a
    // side may choose for it.
    if (captain_ > 0 && remote != captain_)
        return u"remote %1 is the captain who chooses"_qs.arg(captain_);
    if (tokenTeam_ > 0 && side != tokenTeam_)
        return u"side %1 chooses its team now"_qs.arg(tokenTeam_);
    // A mini wand's keys count in the order they sit on the wand, its question key among them.
    if (responderKind_ == ResponderKind::MiniWand && !UsesMouseAndKeyboard())
        digit = WandKeyToNumber(key);
    switch (key) {
        case ResponderKey::Left: MoveTugCursor(cursor_ - 1); return {};
        case ResponderKey::Right: MoveTugCursor(cursor_ + 1); return {};
        case ResponderKey::Enter: return AssignSideTeam(side, cursor_).Reason();
        default:
            // A 0 must stop here, since AssignSideTeam would take it as removing the side's team.
            // Unlike on the token page, 0 does not mean 10.
            if (digit < 1 || digit > tugTeams_.size())
                return u"a key that names no team"_qs;
            return AssignSideTeam(side, digit).Reason();
    }
}

QString SetUpState::ChoosingTeamLetter(int n) {
    if (!UsesMouseAndKeyboard())
        return u"teams choose by letter only at one keyboard"_qs;
    if (tokenTeam_ <= 0)
        return u"no team is choosing"_qs;
    // The key is passed on as the teacher's keypad, which TeamTokensKey does not hold to the team
    // whose turn it is.
    if (page_ == SetUpPage::Tokens)
        return TeamTokensKey(teacherKeypad_, ResponderKey::NoButton, n);
    if (page_ != SetUpPage::TugTeams)
        return u"a key this page does not use"_qs;
    if (n < 1 || n > tugTeams_.size())
        return u"there is no team %1"_qs.arg(QChar(u'A' + n - 1));
    return AssignSideTeam(tokenTeam_, n).Reason();
}

PressResult SetUpState::ShowResponseCounts() {
    if (responsesShown_)
        return PressResult::Refused(u"the responses per team show already"_qs);
    responsesShown_ = true;
    WriteDebugLog(u"Set-up: the responses per team show"_qs);
    emit Changed();
    return PressResult::Acted();
}

// Any side other than 1 counts as the right. The count is held between 0 and 24, so 30 is stored
// as 24. Changed is not emitted here.
void SetUpState::SetResponseCount(int side, int count) {
    (side == 1 ? leftResponses_ : rightResponses_) = std::clamp(count, 0, kMostResponses);
}
