#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "game/look/ui/drawing.h"
#include "game/model/game.h"
#include "game/play/ui/status_bar.h"
#include "game/play/ui/status_bar_cell_view.h"
#include "game/play/ui/status_bar_design.h"
#include "platform/widgets/theme.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/question_panel.h"

// The status bar's layout of its cells: the rows of a board's cells, the tug of war's teams beside the middle, and
// where each cell and the answer share stand.

using namespace status_bar_design;

std::optional<StatusBar::TeamRows> StatusBar::FitTeams(QSize drawn) const {
    const auto& teams = game_->State().Teams;
    int most = 1;
    for (int t = 0; t < 2 && t < static_cast<int>(teams.size()); ++t)
        most = std::max(most, static_cast<int>(teams[t].Keypads.size()));
    // The rows stand in the strip's middle, at one keyboard too: the turn's arrows are the screen's, beside the score,
    // and nothing stands above the cells that they should leave a band for.
    const int above = 4;
    if (drawn.height() < above + kCellHeight)
        return std::nullopt;
    const int rowsRoom = (drawn.height() - above) / kCellHeight;
    // Each team keeps clear of the answer share's box in the right corner, and the left keeps as far from its edge.
    const int half = drawn.width() / 2 - kOmitWidth - 8;
    // As few rows as fit, the teams well apart where there is room for that.
    for (const int gap : {224, 64}) {
        for (int rows = 1; rows <= rowsRoom; ++rows) {
            const int columns = (most + rows - 1) / rows;
            if (columns * kCellWidth + gap / 2 > half)
                continue;
            const int top = std::max(above, (drawn.height() - rows * kCellHeight) / 2);
            return TeamRows{.Columns = columns, .Top = top, .Gap = gap};
        }
    }
    return std::nullopt;
}

double StatusBar::TugScaleFitting(QSize size, double wanted) const {
    double scale = std::max(1.0, wanted);
    // Drawn smaller, down to half the design, rather than leave players off the strip.
    while (scale > 0.5 && !FitTeams((QSizeF(size) / scale).toSize().expandedTo(QSize(1, 1))))
        scale *= 0.95;
    return scale;
}

void StatusBar::PlaceTeams(QSize drawn) {
    // Each team in rows beside the middle, team 1's last row pushed against it.
    place_.fill(QPoint(-1, -1));
    const TeamRows rows = FitTeams(drawn).value_or(TeamRows{.Columns = kTeamColumns, .Top = 44, .Gap = 224});
    const int middle = drawn.width() / 2;
    const auto& teams = game_->State().Teams;
    for (int t = 0; t < 2 && t < static_cast<int>(teams.size()); ++t) {
        const auto& keypads = teams[t].Keypads;
        const int n = static_cast<int>(keypads.size());
        for (int k = 1; k <= n; ++k) {
            const int keypad = keypads[k - 1];
            if (keypad < 1 || keypad > kSlots + 1)
                continue;
            const int row = (k - 1) / rows.Columns;
            int left = middle + rows.Gap / 2;
            if (t == 0) {
                const bool lastRowPartial = n % rows.Columns != 0 && row == (n - 1) / rows.Columns;
                const int shift = lastRowPartial ? rows.Columns - n % rows.Columns : 0;
                left = middle - rows.Gap / 2 - rows.Columns * kCellWidth + kCellWidth * shift;
            }
            place_[keypad] = {((k - 1) % rows.Columns) * kCellWidth + left, rows.Top + row * kCellHeight};
        }
    }
}

void StatusBar::SetCellsSize(const QSize& size, double tugScale) {
    // The tug of war's cells fill its strip whatever its size, so the teams and the omit box follow it. They are drawn
    // at the design size on a surface that much smaller, and shown grown, as the other games' cells are.
    tugScale_ = std::max(1.0, tugScale);
    if (initialised_ && game_ && IsTug(*game_) && !size.isEmpty()) {
        tugScale_ = TugScaleFitting(size, tugScale_);
        const double scale = tugScale_;
        const QSize drawn = (QSizeF(size) / scale).toSize().expandedTo(QSize(1, 1));
        if (qFuzzyCompare(scale, faceScale_) && drawn == surface_.size() && cells_->size() == size)
            return;
        // The cells take their new size first: the shares on show are laid out across them.
        cells_->setGeometry(QRect(QPoint(), size));
        ScaleFaces(scale);
        surface_ = QImage(drawn, QImage::Format_RGB32);
        surface_.fill(Qt::black);
        PlaceTeams(drawn);
        return DrawBoard();
    }
    QSize room = size;
    if (messageStrip_ && !size.isEmpty()) {
        const QSize design = kSurfaceSize;
        const double designScale = TooNarrow(size.width(), design)
                                       ? static_cast<double>(size.width()) / design.width()
                                       : std::max(1.0, std::min(static_cast<double>(size.width()) / design.width(),
                                                                static_cast<double>(size.height()) / design.height()));
        room.setHeight(std::min(size.height(), static_cast<int>(std::lround(design.height() * designScale))));
    }
    FlowCells(room);
    cells_->resize(TooNarrow(room.width(), surface_.size()) ? room : room.expandedTo(surface_.size()));
    // What stands over the cells grows as the design's two rows of 25 would, however the cells are laid out.
    const QSize drawn = kSurfaceSize;
    const double scale = std::max(1.0, std::min(static_cast<double>(cells_->width()) / drawn.width(),
                                                static_cast<double>(cells_->height()) / drawn.height()));
    if (!qFuzzyCompare(scale, faceScale_))
        ScaleFaces(scale);
}

void StatusBar::PlaceCells(int columns, int top, int left, int pitch) {
    columns_ = columns;
    cellsTop_ = top;
    cellsLeft_ = left;
    if (pitch <= 0)
        pitch = kCellWidth;
    cellsPitch_ = pitch;
    place_.fill({});
    for (int slot = 1; slot <= kSlots + 1; ++slot)
        place_[slot] = {left + ((slot - 1) % columns) * pitch, top + ((slot - 1) / columns) * kCellHeight};
}

void StatusBar::FlowCells(const QSize& room) {
    if (!initialised_ || !game_ || IsTug(*game_))
        return;
    int last = 0;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (InUse(slot))
            last = slot;
    const auto scaleIn = [&room](QSize drawn) {
        return std::min(static_cast<double>(room.width()) / drawn.width(),
                        static_cast<double>(room.height()) / drawn.height());
    };
    // Two rows of 25 with the answer share under the end of the second, unless the room is larger than that and the
    // cells in use show clearly larger in fewer columns: a few students' cells then fill the strip, where in the
    // design's rows they would stand small in a corner of it. They never grow taller than two rows fill.
    QSize surface = kSurfaceSize;
    int columns = kBoardColumns;
    int rows = 0;
    double best = scaleIn(kSurfaceSize);
    if (last > 0 && (room.width() > kSurfaceSize.width() || room.height() > kSurfaceSize.height())) {
        for (int r = 1; r <= kMostRows && r <= last; ++r) {
            const int c = (last + r - 1) / r;
            if (c > kBoardColumns)
                continue;
            // Where the strip beneath is kept, the room is no taller than two rows, so one row may fill it.
            const int tall = messageStrip_ ? r : std::max(r, 2);
            const QSize drawn(c * kCellWidth + kShareGap + kOmitWidth + 1, tall * kCellHeight + 2);
            if (const double scale = scaleIn(drawn); scale > best * 1.1) {
                best = scale;
                surface = drawn;
                columns = c;
                rows = r;
            }
        }
    }
    const int top = rows == 0 ? 0 : (surface.height() - rows * kCellHeight) / 2;
    int left = 0;
    int pitch = kCellWidth;
    std::optional<QRect> share;
    if (rows != 0) {
        // Where the strip's height sets how large the cells grow, the rows spread along its width, the gaps between
        // the cells up to three cells wide, so that a small class's cells stand across the strip rather than in its
        // left part; what is left over stands evenly either side.
        int gap = kShareGap;
        int width = kOmitWidth;
        const int wide = static_cast<int>(room.width() / best);
        if (wide > surface.width()) {
            if (wide - columns * kCellWidth > kSpreadShareGap + kSpreadShareWidth) {
                gap = kSpreadShareGap;
                width = kSpreadShareWidth;
            }
            const int beside = gap + width + 1;
            if (columns > 1)
                pitch = std::clamp((wide - kCellWidth - beside) / (columns - 1), kCellWidth, 4 * kCellWidth);
            left = std::max(0, (wide - ((columns - 1) * pitch + kCellWidth + beside)) / 2);
            surface.setWidth(wide);
        }
        // Laid out anew, the share stands beside the last row of cells.
        share =
            QRect(left + (columns - 1) * pitch + kCellWidth + gap, top + (rows - 1) * kCellHeight, width, kCellHeight);
    }
    if (surface == surface_.size() && share == flowedShare_ && columns == columns_ && top == cellsTop_ &&
        left == cellsLeft_ && pitch == cellsPitch_)
        return;
    surface_ = QImage(surface, QImage::Format_RGB32);
    surface_.fill(Qt::black);
    flowedShare_ = share;
    PlaceCells(columns, top, left, pitch);
    hit_.fill({});
    DrawBoard();
}

QRect StatusBar::CellRect(int slot) const {
    return ValidSlot(slot) ? hit_[slot] : QRect();
}

QRect StatusBar::AnswerShareRect() const {
    return flowedShare_.value_or(
        QRect(surface_.width() - kOmitWidth - 1, surface_.height() - kCellHeight - 1, kOmitWidth, kCellHeight));
}

QRect StatusBar::ShownCells() const {
    return {cells_->pos(), (QSizeF(surface_.size()) * cells_->Scale()).toSize()};
}

QSize StatusBar::CellsDesignSize() {
    return kSurfaceSize;
}
