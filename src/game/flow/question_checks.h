#pragma once

#include <QString>

/// Why a question may not be played in the current activity.
enum class QuestionUse {
    Playable = -1,
    /// A reason with no text of its own.
    Other = 1,
    TooLong = 2,
    DescriptionImageWithImageAnswers = 3,
    TooManyHardReturns = 4,
    MultipleChoiceExcluded = 6,
    FreeResponseExcluded = 7,
    DescriptionImageWithText = 8,
    NotFound = 9,
};

/// The teacher's words for the reason; empty for a playable question and for `Other`.
[[nodiscard]] QString QuestionUseMessage(QuestionUse use);

/// The numbers of teachers' own questions: 20000 to 29999, or up to 99999999 in the office edition.
struct UserQuestionRange {
    int Bottom = 20000;
    int Top = 29999;
};
[[nodiscard]] UserQuestionRange UserQuestionIdRange(bool officeEdition);

struct GameState;

/// Whether the question of this number is already in the game, compared as numbers.
[[nodiscard]] bool QuestionIsSelected(const GameState& game, int number);
