#pragma once

#include <array>
#include <functional>

/// Whose turn it is when two teams share one keyboard: the left team's responders are slots 1 to L, the right
/// team's L + 1 to L + R. Each team answers in order; the order of teams is chosen by the teacher (manual), passes
/// pair by pair (alternating) or goes on to the other team when one is done (switching).
class TeamTurns {
public:
    enum class Order { Manual = 0, Alternating = 1, Switching = 2 };

    /// `answered` says whether a slot's last press was an answer.
    explicit TeamTurns(std::function<bool(int slot)> answered) : answered_(std::move(answered)) {}

    /// A new question: the other team starts; with `teacherPicks` nobody has the turn until the teacher picks.
    void Reset(int left, int right, bool teacherPicks);
    /// The teacher gave the turn to team 1 (left) or 2 (right).
    void PickTeam(int team, int left, int right) { Choose(team, left, right, false); }
    /// After an answer of the responder whose turn it was.
    void Next(Order order, int left, int right);

    /// The team whose turn it is: 0 none, 1 left, 2 right.
    int Team = 0;
    /// The team that started this question; the host sets the first, each question flips it.
    int Starting = 1;
    /// The slot whose turn it is; 0 none.
    int Remote = 0;
    /// Every responder has had its turn.
    bool AllAnswered = false;
    /// The teacher is correcting an answer, which takes no turn.
    bool Correcting = false;

private:
    void Choose(int team, int left, int right, bool switching);
    void UpdateAllAnswered(int left, int right);
    void UpdateTeam(int left);
    void AdvanceIfAnswered(int& position, int value) const;

    std::function<bool(int)> answered_;
    int leftPosition_ = 0;
    int rightPosition_ = 0;
    bool leftDone_ = false;
    bool rightDone_ = false;
    std::array<bool, 51> taken_{};
};
