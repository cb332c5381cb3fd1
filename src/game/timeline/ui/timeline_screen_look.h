#pragma once

#include <QFont>
#include <QSize>

// What the test's screen and its drawing share: the font of its captions and the size of a results cell's figures.

namespace timeline_look {

inline QFont ArialBold(int pixels) {
    QFont font(u"Arial"_qs);
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

/// The statistics panel of a results cell: two lines of 25 pixels and a margin.
inline constexpr QSize kStatsPanel{174, 54};

}  // namespace timeline_look
