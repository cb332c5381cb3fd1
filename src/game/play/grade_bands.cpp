/*
 * Turns counts of correct answers into whole scores and sorts such scores into coloured bands for
 * a chart.
 */
#include "game/play/grade_bands.h"

#include <cmath>

int GradeScore(int correct, int given) {
    if (given <= 0)
        return 0;
    // 1 of 8 is 12.5, plus 0.5 and floored gives 13.
    return static_cast<int>(std::floor(static_cast<double>(correct) / given * 100 + 0.5));
}

std::array<GradeBand, 13> GradeBands(const std::vector<int>& scores) {
    std::array<GradeBand, 13> bands;
    bands[0] = {u"< 40"_qs, 0, QColor(255, 0, 0)};
    for (int b = 1; b <= 12; ++b) {
        // Runs from 1/12 to 1; at band 6 ("66 - 70") it is 0.5, pure yellow, where red starts to
        // fall.
        const double e = 5.0 * b / 60;
        // The shades round halves to even, as the bars were always drawn.
        const QColor colour = e <= 0.5 ? QColor(255, static_cast<int>(std::nearbyint(510 * e)), 0)
                                       : QColor(static_cast<int>(std::nearbyint(255 - 510 * (e - 0.5))), 255, 0);
        bands[b] = {u"%1 - %2"_qs.arg(5 * b + 36).arg(5 * b + 40), 0, colour};
    }
    for (const int score : scores) {
        if (score < 0)
            continue;
        // Integer division picks the band: 41 and 45 give 1, 46 gives 2, 100 gives 12. Scores
        // above 100 are not counted.
        if (score <= 40)
            ++bands[0].Count;
        else if (score <= 100)
            ++bands[(score - 36) / 5].Count;
    }
    return bands;
}
