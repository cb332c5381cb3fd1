#include "game/timeline/timeline_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

/// Shares the surface's width out among the `across` columns of a full row, when every column is of one width and
/// a row of them fits; a column then stands where it would, as wide as the surface allows. The columns of a last row
/// that is not full share its whole width too, so that no empty place is left at its end.
void SpreadAcross(BoardLayout& layout, const std::vector<int>& widths, int across, int surfaceWidth) {
    if (widths.empty() || across < 1 || std::ranges::adjacent_find(widths, std::not_equal_to{}) != widths.end() ||
        widths.front() * across > surfaceWidth)
        return;
    const int count = static_cast<int>(widths.size());
    const int lastRowStart = (count - 1) / across * across;
    for (int i = 0; i < count; ++i) {
        const int inRow = i >= lastRowStart ? count - lastRowStart : across;
        const int place = i % across;
        QRect& rect = layout.Columns[size_t(i)].Rect;
        rect.setLeft(place * surfaceWidth / inRow);
        rect.setRight((place + 1) * surfaceWidth / inRow - 1);
    }
}

/// One pass over the columns; `compact` makes each column only as wide as its students need.
BoardLayout Pass(const LayoutRequest& request, bool compact) {
    const int count = request.Board ? int(request.Students.size()) : int(request.Cells.size());
    BoardLayout layout;
    layout.Compact = compact;
    layout.Columns.resize(count);
    std::array<int, kMostRows + 1> lastOfRow{};
    std::array<int, kMostRows + 1> rowHeight{};
    lastOfRow.fill(-1);
    int x = 0;
    int row = 1;
    std::vector<int> widths(count);
    for (int i = 0; i < count; ++i) {
        int width = 0;
        int height = 0;
        if (request.Board) {
            const int across = layout.CirclesPerRow(i, request);
            const int step = request.CircleGap + request.CircleDiameter;
            width = std::max(step * across + request.CircleGap, request.LeastColumnWidth);
            const int students = request.Students[i];
            const int rows = (students + across - 1) / across;
            height = students == 0 ? kLabelBand : std::max(kLabelBand, step * rows + request.CircleGap + kLabelBand);
        } else {
            width = request.Cells[i].width() + 8;
            height = request.Cells[i].height() + kLabelBand;
        }
        if (request.SurfaceWidth < x + width && i > 0) {
            lastOfRow[row] = i - 1;
            x = 0;
            row = std::min(row + 1, kMostRows);
        }
        widths[i] = width;
        rowHeight[row] = std::max(rowHeight[row], height);
        layout.Columns[i].Rect.setLeft(x);
        layout.Columns[i].Rect.setRight(x + width - 1);
        layout.Columns[i].Row = row;
        x += width;
    }
    if (count > 0)
        lastOfRow[row] = count - 1;
    if (request.SpreadAcross && !compact)
        SpreadAcross(layout, widths, lastOfRow[1] + 1, request.SurfaceWidth);

    int offset = 0;
    for (int r = 1; r <= std::min(request.ScrolledRows, kMostRows - 1); ++r)
        offset += rowHeight[r];
    int y = 0;
    for (int i = 0; i < count; ++i) {
        ColumnPlace& place = layout.Columns[i];
        const int r = place.Row;
        place.Rect.setTop(y - offset);
        place.Rect.setBottom(y + rowHeight[r] - offset - 1);
        if (place.Rect.top() < 0)
            layout.ScrollNeeded = true;
        if (lastOfRow[r] == i) {
            if (compact)
                place.Rect.setRight(request.SurfaceWidth - 1);
            if (r < kMostRows)
                y += rowHeight[r];
        }
        place.Visible = true;
        if (!request.Board && request.BottomLimit >= 0 && place.Rect.bottom() + 1 > request.BottomLimit) {
            place.Visible = false;
            layout.ScrollNeeded = true;
        }
        if (!request.Board && place.Rect.top() < 0)
            place.Visible = false;
    }
    return layout;
}

}  // namespace

int BoardLayout::CirclesPerRow(int i, const LayoutRequest& request) const {
    if (!Compact || !request.Board)
        return kCirclesAcross;
    return std::clamp(request.Students[i], 1, kCirclesAcross);
}

BoardLayout LayOutColumns(const LayoutRequest& request) {
    BoardLayout layout = Pass(request, false);
    if (request.Board && !layout.Columns.empty() && request.SurfaceHeight < layout.Columns.back().Rect.bottom() + 1)
        layout = Pass(request, true);
    return layout;
}

void FillRowsDown(BoardLayout& layout, int bottom) {
    // The rows as they were laid down, each with its height, in their order down the surface.
    std::vector<int> rows;
    std::vector<int> heights;
    int top = 0;
    bool first = true;
    for (const ColumnPlace& place : layout.Columns) {
        if (!place.Visible)
            continue;
        const auto at = std::ranges::find(rows, place.Row);
        if (at == rows.end()) {
            rows.push_back(place.Row);
            heights.push_back(place.Rect.height());
        } else {
            heights[size_t(at - rows.begin())] = std::max(heights[size_t(at - rows.begin())], place.Rect.height());
        }
        top = first ? place.Rect.top() : std::min(top, place.Rect.top());
        first = false;
    }
    const int room = bottom - top;
    if (rows.empty() || std::accumulate(heights.begin(), heights.end(), 0) >= room)
        return;
    // Every row is as tall as an equal share of the room, and one that needs more keeps what it needs while the others
    // share the rest: rows keep their height while students move, until one of them fills its share.
    std::vector<int> shared = heights;
    std::vector<bool> kept(rows.size(), false);
    for (bool again = true; again;) {
        again = false;
        int left = room;
        int sharing = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (kept[r])
                left -= heights[r];
            else
                ++sharing;
        }
        if (sharing == 0)
            break;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (kept[r])
                continue;
            if (heights[r] > left / sharing) {
                kept[r] = again = true;
                shared[r] = heights[r];
            }
        }
        if (again)
            continue;
        // The pixels that do not divide evenly go to the last rows, one each.
        int extra = left % sharing;
        for (size_t r = rows.size(); r-- > 0;) {
            if (kept[r])
                continue;
            shared[r] = left / sharing + (extra > 0 ? 1 : 0);
            extra = std::max(0, extra - 1);
        }
    }
    std::vector<int> tops(rows.size());
    for (size_t r = 0, y = 0; r < rows.size(); ++r) {
        tops[r] = top + int(y);
        y += size_t(shared[r]);
    }
    for (ColumnPlace& place : layout.Columns) {
        const auto at = std::ranges::find(rows, place.Row);
        if (at == rows.end())
            continue;
        const size_t r = size_t(at - rows.begin());
        place.Rect.moveTop(tops[r]);
        place.Rect.setHeight(shared[r]);
    }
}

int DefaultCircleDiameter(int questions) {
    if (questions <= 25)
        return 60;
    return questions <= 50 ? 50 : 40;
}

QColor ColumnFill(int question, int row, bool freeResponse) {
    using timeline_colors::Blend;
    using timeline_colors::kWhite;
    if (freeResponse)
        return {130, 130, 130};
    const QColor base = row % 2 == 1 ? QColor(0, 0, 255) : QColor(255, 0, 0);
    return Blend(base, kWhite, question % 2 == 1 ? 0.8 : 0.5);
}

QColor CellFill(int percent) {
    using timeline_colors::Blend;
    using timeline_colors::kWhite;
    if (percent < 0)
        return {200, 200, 255};
    if (percent >= 85)
        return Blend({0, 255, 0}, kWhite, 0.5);
    if (percent >= 66)
        return Blend({0, 0, 255}, kWhite, 0.7);
    return Blend({255, 0, 0}, kWhite, 0.5);
}

int PercentOf(int part, int total) {
    if (total <= 0)
        return -1;
    // The default rounding mode takes halves to the even neighbour.
    return int(std::nearbyint(100.0 * part / total));
}

namespace timeline_colors {

QColor Blend(const QColor& from, const QColor& to, double fraction) {
    const auto mix = [share = std::clamp(fraction, 0.0, 1.0)](int a, int b) {
        return std::clamp(int(std::lround(a + (b - a) * share)), 0, 255);
    };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

QColor Flag() {
    return Blend({0, 255, 0}, kWhite, 0.2);
}

QColor Finished() {
    return Blend(kAnswered, kWhite, 0.75);
}

QColor Flash(int kind) {
    switch (kind) {
        case 1: return {230, 230, 0};
        case 2: return {0, 255, 0};
        case 3: return {200, 200, 0};
        case 4: return {255, 0, 0};
        case 5: return {0, 0, 255};
        case 6: return {255, 0, 255};
        default: return kWhite;
    }
}

}  // namespace timeline_colors
