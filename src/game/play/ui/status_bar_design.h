#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

#include <array>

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

inline QFont ArialBold(int pixels) {
    QFont font(u"Arial"_qs);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

}  // namespace status_bar_design
