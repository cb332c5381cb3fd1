/*
 * Checks how correct answers out of those given become a whole-number score, and how a class's
 * scores are tallied into labelled, coloured bands. Each expected score is both compared with
 * GradeScore and handed to GradeBands, so the rounding and the band's edges are tested together.
 */
#include "game/play/grade_bands.h"

#include <gmock/gmock.h>

namespace {

TEST(GradeBands, ScoresRoundHalvesUpAndFallInTheirBands) {
    struct Case {
        int correct, given, score;
        const char* band;
    };
    // 7 of 8 is 87.5 and scores 88; 91 of 200 is 45.5, and rounding up lifts it into 46 - 50. With
    // 0 given the score is 0.
    const std::vector<Case> cases = {
        {2, 5, 40, "< 40"},      {0, 0, 0, "< 40"},  {41, 100, 41, "41 - 45"}, {7, 8, 88, "86 - 90"},
        {5, 5, 100, "96 - 100"}, {1, 8, 13, "< 40"}, {3, 8, 38, "< 40"},       {91, 200, 46, "46 - 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        EXPECT_EQ(GradeScore(c.correct, c.given), c.score);
        const auto bands = GradeBands({c.score, -1});
        int counted = 0;
        for (const GradeBand& band : bands) {
            counted += band.Count;
            if (band.Count) {
                EXPECT_EQ(band.Label, QString::fromLatin1(c.band));
            }
        }
        EXPECT_EQ(counted, 1) << "a student counts once, an empty slot never";
    }
}

TEST(GradeBands, ShadesRunFromRedThroughYellowToGreen) {
    const auto bands = GradeBands({});
    std::vector<int> greens, reds;
    // Green climbs by about a sixth of 255 a band, full at band 6; red then falls likewise.
    for (int b = 1; b <= 6; ++b)
        greens.push_back(bands[b].Colour.green());
    for (int b = 7; b <= 12; ++b)
        reds.push_back(bands[b].Colour.red());
    EXPECT_EQ(bands[0].Colour, QColor(255, 0, 0));
    EXPECT_EQ(greens, (std::vector<int>{42, 85, 128, 170, 212, 255}));
    EXPECT_EQ(reds, (std::vector<int>{212, 170, 128, 85, 43, 0}));
    EXPECT_EQ(bands[12].Label, u"96 - 100"_qs);
}

}  // namespace
