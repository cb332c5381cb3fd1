#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

#include <vector>

// The progress board and the results views share one column layout: columns (or cells) are placed left to right in
// rows as wide as the surface, each row as high as its tallest column.

/// The band at the top of every column that holds its label; circles and statistics start below it.
inline constexpr int kLabelBand = 32;
/// The most circles side by side in a column.
inline constexpr int kCirclesAcross = 5;
/// Rows after this one are laid over it.
inline constexpr int kMostRows = 30;

/// What one pass lays out, and on what.
struct LayoutRequest {
    int SurfaceWidth = 0;
    int SurfaceHeight = 0;
    /// The board: columns sized by their students. Otherwise cells of the sizes given.
    bool Board = true;
    int CircleDiameter = 60;
    int CircleGap = 4;
    int LeastColumnWidth = 40;
    std::vector<int> Students;  ///< On the board, the students on each question.
    std::vector<QSize> Cells;   ///< In a results view, each cell's panel.
    int ScrolledRows = 0;       ///< Rows scrolled off the top (results views).
    int BottomLimit = -1;       ///< Cells reaching below this are hidden (results views); -1 for none.
    /// Widens the columns of a pass in which they are all of one width, so that every row reaches the right edge: the
    /// columns of the full rows stand under each other, those of a last row not full share its width; which row a
    /// column is in, and the heights, stay as they were.
    bool SpreadAcross = false;
};

struct ColumnPlace {
    QRect Rect;
    int Row = 1;  ///< From 1.
    bool Visible = true;
};

struct BoardLayout {
    std::vector<ColumnPlace> Columns;
    bool ScrollNeeded = false;  ///< A cell lies above the top or was hidden.
    bool Compact = false;       ///< The board did not fit and was laid out again with narrow columns.
    /// Circles side by side in column i.
    [[nodiscard]] int CirclesPerRow(int i, const LayoutRequest& request) const;
};

/// Lays out the columns; a board that does not fit the surface is laid out once more with columns only as wide as
/// their students need, the last of each row reaching the right edge. The board never scrolls.
[[nodiscard]] BoardLayout LayOutColumns(const LayoutRequest& request);

/// Makes the visible rows taller so that together they reach `bottom`: each as tall as an equal share of the room,
/// a row that needs more than its share keeping what it needs and the others sharing the rest. Rows that already reach
/// `bottom` stay as they are.
void FillRowsDown(BoardLayout& layout, int bottom);

/// The circle size a test of `questions` starts with.
[[nodiscard]] int DefaultCircleDiameter(int questions);

/// The board's fill for question `question` (from 1) in row `row` (from 1).
[[nodiscard]] QColor ColumnFill(int question, int row, bool freeResponse);
/// A results cell's fill for a percentage; -1 for a question that is not scored.
[[nodiscard]] QColor CellFill(int percent);

/// `part` of `total` as a whole percentage, halves to the even neighbour; -1 when total is 0.
[[nodiscard]] int PercentOf(int part, int total);

namespace timeline_colors {
inline const QColor kSurface{0x00, 0x00, 0x80};
inline const QColor kAnswered{0, 192, 0};
inline const QColor kWhite{255, 255, 255};
/// Each component of `from` moved `fraction` of the way to `to`.
[[nodiscard]] QColor Blend(const QColor& from, const QColor& to, double fraction);
[[nodiscard]] QColor Flag();
[[nodiscard]] QColor Finished();
/// The colour a circle flashes in after a key: 1 cleared, 2 a new answer, 3 the same answer, 4 an invalid key,
/// 5 flagged, 6 flag taken off.
[[nodiscard]] QColor Flash(int kind);
}  // namespace timeline_colors
