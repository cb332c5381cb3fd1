#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <utility>

/// Why a game's clocks stand still while nothing of the game itself has changed. Every game keeps one rule for them:
/// while any hold is taken, no clock of the game runs (the question's, a choosing or buzz-in clock, a count on screen),
/// answers to an open question are still taken and kept unless the game locks the class under that window and says so,
/// and nothing is decided; once the last is given back, each clock goes on from where it stood.
enum class ClockHold {
    /// A window of the teacher's stands over the game's screen: a menu, a box, an adjuster, statistics, the guide, the
    /// save question.
    TeacherWindow = 0,
    /// The receiver or the server that the class answers on is lost, until it is back.
    RespondersLost = 1,
    /// The game came back, taken up again after a kill or reopened, and stands until the teacher goes on. Only the
    /// game's own logic takes it.
    TakenUp = 2,
};

/// The holds taken on one game's clocks, counted for each reason, so that nested windows balance. A game's logic owns
/// one and follows Any() with its clocks; Take and Give say whether Any() changed.
class ClockHolds {
public:
    /// Takes a hold for `why`; true when it is the first of all.
    bool Take(ClockHold why) {
        const bool was = Any();
        ++counts_[Index(why)];
        return !was;
    }
    /// Gives back a hold taken for `why`; one never taken changes nothing. True when it was the last of all.
    bool Give(ClockHold why) {
        int& count = counts_[Index(why)];
        if (count == 0)
            return false;
        --count;
        return !Any();
    }
    /// Takes a hold for `why` when `held`, else gives one back; true when Any() changed.
    bool Set(ClockHold why, bool held) { return held ? Take(why) : Give(why); }

    [[nodiscard]] bool Any() const {
        return std::ranges::any_of(counts_, [](int count) { return count > 0; });
    }
    [[nodiscard]] bool Has(ClockHold why) const { return counts_[Index(why)] > 0; }
    /// How many holds are taken for `why`.
    [[nodiscard]] int Count(ClockHold why) const { return counts_[Index(why)]; }

private:
    static std::size_t Index(ClockHold why) { return static_cast<std::size_t>(why); }

    std::array<int, 3> counts_{};
};

/// The holds that the program around a game's screen takes on the game's clocks, handed on to the game's logic that
/// follows them. A hold taken before any logic follows is kept, and taken on the logic as it begins to follow, so that
/// the order in which a screen is wired does not matter.
class ClockHoldRelay {
public:
    using Follower = std::function<void(ClockHold why, bool held)>;

    /// From now on the holds go to `follower`, which takes at once every hold standing. The one that followed before is
    /// told nothing more, not even to give its holds back: it is the game's logic that went.
    void Follow(Follower follower) {
        follower_ = std::move(follower);
        if (!follower_)
            return;
        for (const ClockHold why : {ClockHold::TeacherWindow, ClockHold::RespondersLost})
            for (int taken = 0; taken < held_.Count(why); ++taken)
                follower_(why, true);
    }

    /// Takes (true) or gives back (false) a hold for `why`, and hands it on to the logic that follows; one never taken
    /// is not given back.
    void operator()(ClockHold why, bool held) {
        if (!held && !held_.Has(why))
            return;
        held_.Set(why, held);
        if (follower_)
            follower_(why, held);
    }

    /// Whether a game's logic follows the holds.
    explicit operator bool() const { return static_cast<bool>(follower_); }

private:
    Follower follower_;
    ClockHolds held_;
};
