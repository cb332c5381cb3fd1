#pragma once

#include <compare>

/// What the class sees of a question on the panel: the question alone, its first few answers while they are revealed
/// one by one, all of its answers, or all of them with the correct one marked. A plain value, ordered so that it can
/// key a map; the games hand it to the panel, which alone reads it.
class PanelStatus {
public:
    /// The most answers that a panel shows, and so the most that `FirstAnswers` can hold back from.
    static constexpr int kMostAnswers = 5;

    /// The question without its answers.
    static constexpr PanelStatus QuestionAlone() { return PanelStatus(Kind::QuestionAlone, 0); }
    /// The question with every answer it shows.
    static constexpr PanelStatus AllAnswers() { return PanelStatus(Kind::AllAnswers, 0); }
    /// The question with only its first `count` answers. A count below 1 or above `kMostAnswers` holds nothing back:
    /// that is every answer.
    static constexpr PanelStatus FirstAnswers(int count) {
        return count >= 1 && count <= kMostAnswers ? PanelStatus(Kind::FirstAnswers, count) : AllAnswers();
    }
    /// The question with every answer and the correct one marked.
    static constexpr PanelStatus CorrectMarked() { return PanelStatus(Kind::CorrectMarked, 0); }

    /// Whether any answer is on the panel.
    [[nodiscard]] constexpr bool ShowsAnswers() const { return kind_ != Kind::QuestionAlone; }
    /// Whether the correct answer is marked.
    [[nodiscard]] constexpr bool MarksCorrect() const { return kind_ == Kind::CorrectMarked; }
    /// How many answers show while they are revealed one by one; 0 when none is held back (or none shows at all).
    [[nodiscard]] constexpr int FirstShown() const { return first_; }
    /// Whether the answer at `place` (from 1) is on the panel, of those the question shows.
    [[nodiscard]] constexpr bool Shows(int place) const { return ShowsAnswers() && (first_ == 0 || place <= first_); }
    /// How far the question has been shown, as a game keeps it: answers still being revealed count as all shown.
    [[nodiscard]] constexpr PanelStatus HowFar() const { return first_ > 0 ? AllAnswers() : *this; }

    friend constexpr auto operator<=>(const PanelStatus&, const PanelStatus&) = default;

private:
    enum class Kind { QuestionAlone, FirstAnswers, AllAnswers, CorrectMarked };
    constexpr PanelStatus(Kind kind, int first) : kind_(kind), first_(first) {}

    Kind kind_;
    int first_;
};
