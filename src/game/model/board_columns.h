#pragma once

#include "game/model/game_state.h"

class RandomSource;
class StringCipher;

// What the board editors and the board screen do to the columns and the turn.

/// A column heading as a teacher means it: trimmed, deciphered when stored enciphered, without a leading "*", and an
/// all-capital or all-small heading in proper case.
[[nodiscard]] QString NormalizeCategoryTitle(const QString& title, const StringCipher& cipher);

/// Puts `category` into column `column` (1 to 5), or, for 0, into the column after the last filled one; returns the
/// column used, 0 when the board is full.
int SetCategory(Board& board, Category category, int column);
/// Empties a column, leaving the others where they stand.
void ClearCategory(Board& board, int column);
void SwapCategories(Board& board, int a, int b);
/// Moves the filled columns to the front, keeping their order.
void CollapseCategories(Board& board);

/// Places of the filled columns that hold no question.
[[nodiscard]] int BlankQuestionCount(const Board& board);
/// Whether a place of the filled columns is marked as a bonus.
[[nodiscard]] bool HasBonusPlace(const Board& board);
/// Whether a place can still be played: it holds a question nobody has played yet. An empty place, left so by a board
/// saved with fewer questions than places, is never open.
[[nodiscard]] bool IsOpenPlace(const BoardSlot& slot);
/// Open places of the filled columns: the board is used up when none is left.
[[nodiscard]] int QuestionsLeft(const Board& board);
/// The place counted column by column from 1: (column - 1) x 5 + row; nothing outside 1 to 25.
[[nodiscard]] BoardSlot* SlotByIndex(Board& board, int index);
/// The current place's index, 0 when none is chosen.
[[nodiscard]] int CurrentIndex(const Board& board);

/// Passes the turn to the next team, or to a random one before the first turn.
void PassTurn(Board& board, int teamCount, RandomSource& random);
