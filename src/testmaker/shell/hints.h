#pragma once

#include <QString>

#include <set>

class Installation;
class RandomSource;

enum class TipScreen { Selection = 1, SelectionExam = 2 };

/// The hints of one run of the program, and the teacher's choice whether to see any.
class Hints {
public:
    explicit Hints(const Installation& installation) : installation_(installation) {}

    [[nodiscard]] bool Enabled() const;
    void SetEnabled(bool on);

    /// True the first time it is asked about this hint while hints are on.
    [[nodiscard]] bool TakeTurn(int hintNumber);

    /// "Hint: " and one of the screen's tips in Tips.dat; empty when there is none.
    [[nodiscard]] QString RandomTip(TipScreen screen, RandomSource& random) const;

private:
    const Installation& installation_;
    std::set<int> shown_;
};
