#pragma once

#include <QString>

class CurrentExam;

/// A move of one entry of the exam that never splits a group. Positions count from 0.
struct ExamMove {
    /// As a target: in front of the first entry.
    static constexpr int kTop = -1;

    enum class Kind {
        Plain,
        WithinGroup,  ///< The entry takes the target's place among the members of its own group.
        WholeGroup,   ///< The entry takes its group along.
        BehindGroup,  ///< The target lies inside another group, and the move goes to the end of that.
    };

    int Source = 0;
    int Target = 0;
    Kind Effect = Kind::Plain;
    /// What the teacher has to agree to first; empty when the move does just what was asked.
    QString Warning = {};
    QString WarningTitle = {};

    /// Dropping an entry on another puts it behind that one.
    [[nodiscard]] static ExamMove Behind(const CurrentExam& exam, int source, int target);
    /// The position is held to those that there are.
    [[nodiscard]] static ExamMove ToPosition(const CurrentExam& exam, int source, int position);

    /// Returns the entry's new position.
    int ApplyTo(CurrentExam& exam) const;
};
