#include "game/model/asked_students.h"

#include <algorithm>

namespace {

bool IsKeypad(int keypad) {
    return keypad >= 1 && keypad <= kResponderCount;
}

bool IsClosedUnlisted(const BoardSlot& slot) {
    return slot.Status != 0 && slot.Question.AskedKeypads.empty();
}

/// Whether the question's list names whom it would ask without one: those in the game, and nobody signed out since.
bool SaysNothing(const GameState& game, const BoardSlot& slot) {
    if (slot.Question.AskedKeypads.empty())
        return false;
    PlayQuestion unlisted = slot.Question;
    unlisted.AskedKeypads.clear();
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (AnswererAt(game, slot.Question, keypad) != AnswererAt(game, unlisted, keypad))
            return false;
    return true;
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
    for (Category& column : board->Columns)
        for (BoardSlot& slot : column.Slots) {
            if (!IsClosedUnlisted(slot))
                continue;
            // Whom it asks now, without a list: those in the game, and one signed out since who answered it.
            std::vector<int> asked;
            for (int keypad = 1; keypad <= kResponderCount; ++keypad)
                if (QuestionAsked(game, slot.Question, keypad))
                    asked.push_back(keypad);
            slot.Question.AskedKeypads = std::move(asked);
        }
}

bool HasListsThatSayNothing(const GameState& game) {
    return AnySlot(game, [&](const BoardSlot& slot) { return SaysNothing(game, slot); });
}

void DropListsThatSayNothing(GameState& game) {
    Board* board = game.AsBoard();
    if (!board)
        return;
    for (Category& column : board->Columns)
        for (BoardSlot& slot : column.Slots)
            if (SaysNothing(game, slot))
                slot.Question.AskedKeypads.clear();
}
