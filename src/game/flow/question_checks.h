#pragma once

#include <QString>

#include "game/model/activity_kind.h"
#include "trees/node_questions.h"

struct Question;
class QuestionBank;

/// Why a question may not be played in the current activity.
enum class QuestionUse {
    Playable = -1,
    /// A reason with no text of its own: an instruction or a page break, which asks nothing.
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

/// The kinds of question that the activity in hand takes; each game sets them as it starts choosing questions.
/// Multiple choice includes true/false and generated questions; free response is every question without choices.
struct QuestionKinds {
    bool MultipleChoiceOnly = false;
    bool FreeResponseOnly = false;
};

/// The kinds that a game takes before it narrows them itself: a graded board is answered on the keypads, so it needs
/// choices; the others take every kind.
[[nodiscard]] QuestionKinds KindsFor(ActivityKind kind);

/// What a question shown to a class on one screen can hold. The text counts without its markup, the shared passage
/// included; line breaks are those of its display markup.
struct GameQuestionLimits {
    /// About two screens of the smallest text at 800x600; longer questions cannot be read from the back of a room.
    static constexpr int kMostCharacters = 1500;
    /// Hard returns beyond this make a column of short lines that no longer fits beside the answers.
    static constexpr int kMostLineBreaks = 20;
    /// A passage picture goes with a lead-in ("the diagram below"), not with a reading passage of its own.
    static constexpr int kMostPassageCharactersBesidePicture = 250;
};

/// Whether the question can be played under the kinds asked for. The editor's preview record (19999) and a blank id
/// count as not found.
[[nodiscard]] QuestionUse CheckQuestionForGame(const Question& question, QuestionKinds kinds);
/// The same by id; NotFound for a question that is not in the bank. Throws DatabaseError.
[[nodiscard]] QuestionUse CheckQuestionIdForGame(const QuestionBank& bank, QuestionId id, QuestionKinds kinds);
/// The test that counting, listing and searching under tree nodes use in the game program. It keeps the bank.
[[nodiscard]] QuestionTest PlayableQuestions(const QuestionBank& bank, QuestionKinds kinds);

/// The numbers of teachers' own questions: 20000 to 29999, or up to 99999999 in the office edition.
struct UserQuestionRange {
    int Bottom = 20000;
    int Top = 29999;
};
[[nodiscard]] UserQuestionRange UserQuestionIdRange(bool officeEdition);

struct GameState;

/// Whether the question of this number is already in the game, compared as numbers.
[[nodiscard]] bool QuestionIsSelected(const GameState& game, int number);
