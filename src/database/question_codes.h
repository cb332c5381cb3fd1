#pragma once

// The codes in the question tables, with their stored values.

inline constexpr int kMaxAnswers = 5;

enum class QuestionType {
    NotClassified = 0,
    MultipleChoice = 1,
    ShortAnswer = 2,
    FillIn = 3,
    ExtendedResponse = 4,
    TrueFalse = 5,
    Slots = 6,
    Diagram = 7,
    Matching = 8,
    Instruction = 9,  ///< Made for one exam.
    InstructionTemplate = 10,
    ThematicEssay = 11,
    DbqDocument = 12,
    PageBreak = 13,
    LinkedPassage = 14,
    NumericResponse = 15,
    MediaOnly = 16,
    GeneratedMath = 17,
};

enum class MediaType { None = 0, WebPage = 1, Movie = 2, Sound = 3, Animation = 4, Picture = 5, LaunchFile = 6 };

/// Whether a question's answers may be shuffled. The same field marks where a block of a printed test starts.
enum class AnswerShuffling { Allow = 0, Prompt = 1, Never = 2, BlockStart = 5 };

/// Where a description's picture stands beside its text.
enum class PicturePosition { Above = 0, Below = 1, Left = 2, Right = 3 };

/// "Calculator Needed" has no field of its own: it is this much added to the stored type.
inline constexpr int kCalculatorTypeOffset = 50;

constexpr int StoredQuestionType(QuestionType type, bool calculatorNeeded) {
    return static_cast<int>(type) + (calculatorNeeded ? kCalculatorTypeOffset : 0);
}
