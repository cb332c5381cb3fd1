/*
 * Edits the five columns of a board in place and answers questions about its places and its turn.
 * Columns, rows and place indexes count from 1 for callers and are shifted to 0 only where an
 * array is read. The counts and the bonus search stop at CategoryCount(), so they take no notice
 * of columns beyond it.
 */
#include "game/model/board_columns.h"

#include "common/cipher.h"
#include "platform/system/random_source.h"

namespace {

bool IsColumn(int column) {
    return column >= 1 && column <= 5;
}

QString ProperCase(const QString& text) {
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c.isSpace();
    }
    return result;
}

}  // namespace

// Deciphering comes before the star and case tests, which need the readable text. "WORLD HISTORY"
// becomes "World History", while a mixed-case heading such as "Life in NYC" keeps its capitals.
QString NormalizeCategoryTitle(const QString& title, const StringCipher& cipher) {
    QString text = cipher.Decipher(title.trimmed()).trimmed();
    if (text.startsWith(u'*'))
        text.remove(0, 1);
    if (text == text.toUpper() || text == text.toLower())
        text = ProperCase(text);
    return text;
}

// On a full board, column 0 turns into 6, fails the range check and returns 0 with the board
// untouched. An explicit column overwrites whatever stands there.
int SetCategory(Board& board, Category category, int column) {
    if (column == 0)
        column = board.CategoryCount() + 1;
    if (!IsColumn(column))
        return 0;
    board.Columns[column - 1] = std::move(category);
    return column;
}

void ClearCategory(Board& board, int column) {
    if (IsColumn(column))
        board.Columns[column - 1] = {};
}

void SwapCategories(Board& board, int a, int b) {
    if (IsColumn(a) && IsColumn(b))
        std::swap(board.Columns[a - 1], board.Columns[b - 1]);
}

// Each empty column takes the nearest filled one after it, which keeps the order: A, empty, empty,
// B, C becomes A, B, empty, empty, C and then A, B, C. Topic.Node 0 marks a column as empty here.
void CollapseCategories(Board& board) {
    for (int c = 0; c < 4; ++c) {
        for (int later = c + 1; later < 5 && board.Columns[c].Topic.Node == 0; ++later) {
            if (board.Columns[later].Topic.Node != 0)
                std::swap(board.Columns[c], board.Columns[later]);
        }
    }
}

int BlankQuestionCount(const Board& board) {
    int blank = 0;
    for (int c = 0; c < board.CategoryCount(); ++c) {
        for (const BoardSlot& slot : board.Columns[c].Slots)
            blank += slot.Question.IsBlank() ? 1 : 0;
    }
    return blank;
}

bool HasBonusPlace(const Board& board) {
    for (int c = 0; c < board.CategoryCount(); ++c) {
        for (const BoardSlot& slot : board.Columns[c].Slots) {
            if (slot.Bonus == 1)
                return true;
        }
    }
    return false;
}

bool IsOpenPlace(const BoardSlot& slot) {
    return slot.Status == 0 && !slot.Question.IsBlank();
}

int QuestionsLeft(const Board& board) {
    int left = 0;
    for (int c = 0; c < board.CategoryCount(); ++c) {
        for (const BoardSlot& slot : board.Columns[c].Slots)
            left += IsOpenPlace(slot) ? 1 : 0;
    }
    return left;
}

// Index 7 gives column 6 / 5 = 1 and row 6 % 5 = 1 in the arrays, the second place of the second
// column; CurrentIndex turns column 2, row 2 back into 7.
BoardSlot* SlotByIndex(Board& board, int index) {
    if (index < 1 || index > 25)
        return nullptr;
    return &board.Columns[(index - 1) / 5].Slots[(index - 1) % 5];
}

int CurrentIndex(const Board& board) {
    return board.Current() ? (board.Column - 1) * 5 + board.Row : 0;
}

void PassTurn(Board& board, int teamCount, RandomSource& random) {
    if (teamCount < 1)
        return;
    // With three teams, turn 2 passes to 3, and 3 % 3 + 1 brings it back to 1.
    board.Turn = board.Turn == 0 ? random.Integer(1, teamCount) : board.Turn % teamCount + 1;
}
