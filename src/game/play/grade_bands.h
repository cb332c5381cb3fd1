#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <vector>

/// One bar of the grade distribution.
struct GradeBand {
    QString Label;
    int Count = 0;
    QColor Colour;
    friend bool operator==(const GradeBand&, const GradeBand&) = default;
};

/// A student's score from 0 to 100: the share of the questions given that he answered correctly, halves up; 0 while
/// none was given.
[[nodiscard]] int GradeScore(int correct, int given);

/// Thirteen bands: "< 40" (40 included), then five points each from "41 - 45" to "96 - 100", red through yellow to
/// green. Scores below 0 are students that are not there.
[[nodiscard]] std::array<GradeBand, 13> GradeBands(const std::vector<int>& scores);
