/*
 * Moves the turn between two teams whose responders share one run of slot numbers. Reset prepares
 * a question, then PickTeam or Next sets Remote, and Team is worked out from Remote afterwards. In
 * alternating order the next slot is computed from the current one; the other orders go through
 * Choose, which walks a position kept for each team. taken_ and the two done flags decide when the
 * question is over.
 */
#include "game/play/team_turns.h"

#include <tuple>

namespace {

bool ValidSlot(int slot) {
    return slot >= 1 && slot <= 50;
}

}  // namespace

void TeamTurns::Reset(int left, int /*right*/, bool teacherPicks) {
    AllAnswered = false;
    leftDone_ = false;
    rightDone_ = false;
    Correcting = false;
    if (Starting == 1 || Starting == 2) {
        Starting = Starting == 1 ? 2 : 1;
        Team = Starting;
        Remote = Starting == 2 ? left + 1 : 1;
        leftPosition_ = 1;
        rightPosition_ = left + 1;
    }
    if (teacherPicks)
        Team = 0;
    taken_.fill(false);
}

// The position stays put until the slot it stands on has answered, which is how a cleared key
// keeps the turn where it is.
void TeamTurns::AdvanceIfAnswered(int& position, int value) const {
    if (answered_(position))
        position = value;
}

// Ends the question when both teams are done or when no slot up to left + right is still untaken.
// With no slots at all the loop never runs and the result is true.
void TeamTurns::UpdateAllAnswered(int left, int right) {
    if (leftDone_ && rightDone_) {
        AllAnswered = true;
        Remote = 0;
        return;
    }
    AllAnswered = true;
    for (int slot = 1; slot <= left + right && slot < static_cast<int>(taken_.size()); ++slot)
        AllAnswered = AllAnswered && taken_[slot];
}

void TeamTurns::UpdateTeam(int left) {
    Team = Remote == 0 ? 0 : (Remote > left ? 2 : 1);
}

void TeamTurns::Choose(int team, int left, int right, bool switching) {
    UpdateAllAnswered(left, right);
    if (AllAnswered)
        return;
    // Passes go on while they land on a responder that has had its turn; one that changes nothing ends them, so that
    // a cleared or wrong key never holds the program.
    while (true) {
        // Snapshot of what a pass can change; a pass that leaves it equal would repeat for ever,
        // so the loop stops there.
        const auto before = std::tuple(Team, Remote, leftPosition_, rightPosition_, leftDone_, rightDone_);
        if (team == 1 && !leftDone_) {
            const int p = leftPosition_;
            if (p <= 0) {
                Team = 1;
                leftPosition_ = 1;
            } else if (p < left) {
                Team = 1;
                AdvanceIfAnswered(leftPosition_, p + 1);
            } else {
                const int next = switching ? left + 1 : 1;
                AdvanceIfAnswered(leftPosition_, next);
                // The test of answered_(p) matters for a team of one: without switching, next
                // equals p, so the position alone would mark the team done before any answer.
                if (answered_(p) && leftPosition_ == next)
                    leftDone_ = true;
            }
            // Remote may become left + 1 here, the other team's first slot, while the left
            // position itself is put back to 1. With left = 3 and switching, an answer from slot 3
            // gives Remote 4.
            Remote = leftPosition_;
            if (leftPosition_ > left)
                leftPosition_ = 1;
            if (Remote <= left && leftDone_)
                Remote = 0;
        } else if (team == 2 && !rightDone_) {
            const int p = rightPosition_;
            if (p <= 0) {
                rightPosition_ = left + 1;
            } else if (p < left + right) {
                AdvanceIfAnswered(rightPosition_, p + 1);
            } else {
                const int next = switching ? 1 : left + 1;
                AdvanceIfAnswered(rightPosition_, next);
                if (answered_(p) && rightPosition_ == next)
                    rightDone_ = true;
            }
            Remote = rightPosition_;
            if (rightPosition_ < left + 1)
                rightPosition_ = left + 1;
            if (Remote > left && rightDone_)
                Remote = 0;
        } else {
            break;
        }
        UpdateAllAnswered(left, right);
        UpdateTeam(left);
        // After a switch the next pass must walk the team that now has the turn.
        if (switching && Team != 0)
            team = Team;
        const bool taken = ValidSlot(Remote) && taken_[Remote];
        if (!taken || before == std::tuple(Team, Remote, leftPosition_, rightPosition_, leftDone_, rightDone_))
            break;
    }
}

void TeamTurns::Next(Order order, int left, int right) {
    UpdateAllAnswered(left, right);
    if (Correcting) {
        Correcting = false;
        return;
    }
    if (AllAnswered || Remote == 0)
        return;
    const int c = Remote;
    if (order == Order::Alternating) {
        taken_[c] = true;
        // With Starting 1, left = 2 and right = 3 the turns run 1, 3, 2, 4, 5 and then 0: pairs
        // first, then the rest of the longer team.
        int next = 0;
        if (Starting == 1) {
            if (c <= left)
                next = c <= right ? left + c : (c < left ? c + 1 : left + 1);
            else if (const int k = c - left; k + 1 <= left)
                next = k + 1;
            else
                next = c == left + right ? 0 : c + 1;
        } else {
            if (c > left)
                next = c - left <= left ? c - left : (c == left + right ? left + 1 : c + 1);
            else if (c + 1 <= right)
                next = left + c + 1;
            else
                next = c == left ? 0 : c + 1;
        }
        Remote = next;
        if (next == 0)
            AllAnswered = true;
    } else {
        // A cleared or wrong key is no turn: the same responder answers again.
        if (answered_(c))
            taken_[c] = true;
        Choose(Team, left, right, order == Order::Switching);
    }
    UpdateAllAnswered(left, right);
    if (AllAnswered)
        Remote = 0;
    UpdateTeam(left);
}
