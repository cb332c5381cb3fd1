#include "game/race/race_scene.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <array>

#include "support/driven_scheduler.h"

namespace {

/// The light pixels of each lane of two between the start line and the finish flag: the text of the speeds.
std::array<int, 2> LightPixelsByLane(const RaceScene& scene, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    scene.Paint(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    // The track as the scene lays it out: four lanes at least, the first two used, the lines a tenth in from each end.
    const double top = size.height() * 0.12;
    const double lane = (size.height() * (1 - 0.12 - 0.08)) / 4;
    const int start = int(size.width() * 0.1) + 4;
    const int finish = int(size.width() * 0.9) - 1;
    std::array<int, 2> counts{};
    for (int n = 0; n < 2; ++n) {
        for (int y = int(top + n * lane) + 1; y < int(top + (n + 1) * lane) - 1; ++y) {
            for (int x = start; x < finish; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                counts[n] += pixel.red() > 180 && pixel.green() > 180 && pixel.blue() > 180 ? 1 : 0;
            }
        }
    }
    return counts;
}

TEST(RaceScene, ACarAtTheFinishShowsItsSpeedsWhole) {
    DrivenScheduler time;
    RaceScene scene(time);
    // Alike but for where they stand: one car early on the track, the other on the finish line.
    scene.Take({u"qyl_addPlayer"_qs, {qint64(3), 0.0, 0.1, qint64(150), qint64(150)}});
    scene.Take({u"qyl_addPlayer"_qs, {qint64(8), 0.0, 1.0, qint64(150), qint64(150)}});
    for (const QSize size : {QSize(550, 400), QSize(808, 606), QSize(1440, 1080)}) {
        const std::array<int, 2> light = LightPixelsByLane(scene, size);
        EXPECT_GT(light[1], light[0] * 9 / 10) << "at " << size.width() << " wide the leader's speeds are cut";
        EXPECT_LT(light[1], light[0] * 11 / 10) << size.width();
    }
}

// Near the finish the speeds stand before the car; where neither side has room for them, they are made smaller to fit
// the larger, never cut by a line.
TEST(RaceScene, TheSpeedsStandWhereTheyFitWhole) {
    struct Case {
        double After, Before, Width;
        bool BeforeTheCar;
        double Scale;
    };
    for (const Case& c : {Case{300, 0, 200, false, 1},
                          {300, 500, 200, false, 1},
                          {100, 500, 200, true, 1},
                          {0, 200, 200, true, 1},
                          {275, 260, 280, false, 275.0 / 280 * 0.97},
                          {100, 150, 300, true, 0.5 * 0.97}}) {
        const SpeedsPlace place = PlaceSpeeds(c.After, c.Before, c.Width);
        EXPECT_EQ(place.BeforeTheCar, c.BeforeTheCar) << c.After << " " << c.Before << " " << c.Width;
        EXPECT_DOUBLE_EQ(place.Scale, c.Scale) << c.After << " " << c.Before << " " << c.Width;
    }
}

}  // namespace
