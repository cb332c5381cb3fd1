#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

#include <array>
#include <cstddef>

#include "game/model/game.h"

// What the status bar's cells and its faces below them share: the number of cells, the design sizes and the bars'
// colours, and the one bold face their texts are written in.
namespace status_bar_design {

inline constexpr int kSlots = 49;
/// The surface of the cells at the design size.
inline constexpr QSize kSurfaceSize(803, 50);
/// The answer share's box takes the room the second row leaves after its 24 cells, so that it covers none of them.
inline constexpr int kOmitWidth = 34;
/// The messages over the cells, at the design size.
inline constexpr QSize kMessageSize(481, 57);
inline const std::array<QColor, 6> kBarColours = {QColor(Qt::black), QColor(0, 192, 0),   QColor(255, 0, 0),
                                                  QColor(0, 0, 255), QColor(255, 128, 0), QColor(255, 0, 255)};

/// Whether a view `width` wide would cut off any of the answer share at the right end of cells drawn at `drawn`.
inline bool TooNarrow(int width, QSize drawn) {
    return width < drawn.width();
}

// The cells' layout, their flashes and the bar's clocks, which the bar's parts share.
inline constexpr int kCellWidth = 32;
inline constexpr int kCellHeight = 24;
inline constexpr int kBoardColumns = 25;
inline constexpr int kTeamColumns = 12;
/// The whole bar at the design size.
inline constexpr QSize kDesignSize(805, 243);
/// The answer share's face and the players' lines, at the design size.
inline constexpr int kSharesHeight = 49;
inline constexpr QSize kCheckSize(33, 49);
inline constexpr int kPlayerLineHeight = 26;
/// A flash moves on by this much a tick and fades in its second half.
inline constexpr double kFlashStep = 0.03;
/// Short enough to look smooth, long enough that a flash lasts about half a second as a class sees it.
inline constexpr int kTickMilliseconds = 15;
/// A cell whose responder may not answer yet: there, but dim.
inline const QColor kWaitingFill(48, 48, 48);
inline const QColor kWaitingNumber(150, 150, 150);
/// The gap between the last column of cells and the answer share beside them, where the cells are laid out anew.
inline constexpr int kShareGap = 8;
/// Where the cells stand spread apart along the strip, the answer share is two cells wide, as the design's own box is,
/// and stands a cell's width from their last column, where there is room for that: of a cell's size and at the place
/// of one more cell, its count of those who have not answered would read as that cell's number.
inline constexpr int kSpreadShareWidth = 2 * kCellWidth;
inline constexpr int kSpreadShareGap = kCellWidth;
/// The most rows that the cells are laid out in where they grow with their room.
inline constexpr int kMostRows = 7;
/// Ticks for which the omit box shows its number.
inline constexpr int kOmitTicks = 150;
/// How long a chosen answer stays lit on the question.
inline constexpr int kHighlightMilliseconds = 1000;
/// The turn arrows change twice a second.
inline constexpr int kBlinkMilliseconds = 500;
/// Cells drawn ahead at each tick, a small part of a frame; and how many looks are kept, a few for every cell.
inline constexpr int kLooksPerTick = 4;
inline constexpr size_t kKeptLooks = 16 * 49;

inline const QColor kCorrecting(0, 255, 255);

inline bool IsTug(const Game& game) {
    return game.Kind() == ActivityKind::Tug;
}

inline bool IsTimeline(const Game& game) {
    return game.Kind() == ActivityKind::Timeline || game.Kind() == ActivityKind::QuickTest;
}

inline bool ValidSlot(int slot) {
    return slot >= 1 && slot <= kSlots;
}

inline QFont ArialBold(int pixels) {
    QFont font(u"Arial"_qs);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

}  // namespace status_bar_design
