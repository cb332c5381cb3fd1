#include "game/tug/ui/tug_scenes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

/// The pixels of `colour` in the arena as it stands once the rope has been pulled to `to`, and how many of them lie
/// on its left and right edges.
struct SideSeen {
    int Pixels = 0;
    int OnTheEdge = 0;
};

SideSeen SideInArena(double to, const QColor& colour, const QString& name) {
    const TugSideColours colours;
    const std::unique_ptr<Scene> arena = MakeTugScene(u"\\FlashGames\\TugOfWar\\Arena.swf"_qs, colours);
    arena->Take({u"showMatch"_qs, {u"Left"_qs, u"Right"_qs, 0.0, to}});
    arena->Take({u"pullStep"_qs, {1.0}});
    QImage image(1100, 800, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        arena->Paint(painter, QRectF(image.rect()));
    }
    if (const QString folder = qEnvironmentVariable("SCREENSHOT_DIR"); !folder.isEmpty())
        image.save(folder + u"/"_qs + name + u".png"_qs);
    SideSeen seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) {
                ++seen.Pixels;
                seen.OnTheEdge += x < 2 || x >= image.width() - 2;
            }
    return seen;
}

TEST(TugArena, ASideThatPullsTheRopeToItsEndStandsWholeInTheArena) {
    const TugSideColours colours;
    for (const auto& [colour, end] : {std::pair(colours.Left, -1.0), std::pair(colours.Right, 1.0)}) {
        const SideSeen middle = SideInArena(0, colour, u"tug-arena-middle"_qs);
        const SideSeen atItsEnd = SideInArena(end, colour, u"tug-arena-at-%1"_qs.arg(end));
        ASSERT_GT(middle.Pixels, 0);
        EXPECT_EQ(atItsEnd.OnTheEdge, 0) << "at " << end;
        // All of its pullers drawn, as many pixels as in the middle.
        EXPECT_NEAR(atItsEnd.Pixels, middle.Pixels, middle.Pixels / 50) << "at " << end;
    }
}

}  // namespace
