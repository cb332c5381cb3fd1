#include "game/model/asked_students.h"

#include <algorithm>

namespace {

bool IsKeypad(int keypad) {
    return keypad >= 1 && keypad <= kResponderCount;
}

bool IsClosedUnlisted(const BoardSlot& slot) {
    return slot.Status != 0 && slot.Question.AskedKeypads.empty();
}

bool SaysNothing(const BoardSlot& slot, const std::vector<int>& inTheGame) {
    std::vector<int> asked = slot.Question.AskedKeypads;
    std::ranges::sort(asked);
    return !asked.empty() && asked == inTheGame;
}

template <class Test>
bool AnySlot(const GameState& game, Test test) {
    const Board* board = game.AsBoard();
    return board && std::ranges::any_of(board->Columns, [&](const Category& column) {
               return std::ranges::any_of(column.Slots, test);
           });
}

}  // namespace

std::vector<int> KeypadsInTheGame(const GameState& game) {
    std::vector<int> keypads;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (!game.Slots[keypad - 1].Student.IsBlank())
            keypads.push_back(keypad);
    return keypads;
}

bool QuestionAsked(const GameState& game, const PlayQuestion& question, int keypad) {
    return !AnswererAt(game, question, keypad).IsBlank();
}

StudentId AnswererAt(const GameState& game, const PlayQuestion& question, int keypad) {
    if (!IsKeypad(keypad))
        return {};
    const ResponderSlot& slot = game.Slots[keypad - 1];
    if (question.AskedKeypads.empty()) {
        if (!slot.Student.IsBlank())
            return slot.Student;
        // One signed out since keeps what he answered: at a question still open as he left, or at a game's place
        // that keeps no list.
        return question.ResponseOf(keypad).Answer > 0 ? slot.SignedOut : StudentId();
    }
    if (!question.Asks(keypad))
        return {};
    // Counted only where the answer is somebody's: a keypad the list names that nobody held has nobody to keep it for.
    return slot.Student.IsBlank() ? slot.SignedOut : slot.Student;
}

bool HasUnlistedClosedQuestions(const GameState& game) {
    return AnySlot(game, IsClosedUnlisted);
}

void ListWhoClosedQuestionsAsked(GameState& game) {
    Board* board = game.AsBoard();
    if (!board)
        return;
    const std::vector<int> inTheGame = KeypadsInTheGame(game);
    for (Category& column : board->Columns)
        for (BoardSlot& slot : column.Slots)
            if (IsClosedUnlisted(slot))
                slot.Question.AskedKeypads = inTheGame;
}

bool HasListsThatSayNothing(const GameState& game) {
    const std::vector<int> inTheGame = KeypadsInTheGame(game);
    return AnySlot(game, [&](const BoardSlot& slot) { return SaysNothing(slot, inTheGame); });
}

void DropListsThatSayNothing(GameState& game) {
    Board* board = game.AsBoard();
    if (!board)
        return;
    const std::vector<int> inTheGame = KeypadsInTheGame(game);
    for (Category& column : board->Columns)
        for (BoardSlot& slot : column.Slots)
            if (SaysNothing(slot, inTheGame))
                slot.Question.AskedKeypads.clear();
}
