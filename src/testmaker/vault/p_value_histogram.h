#pragma once

#include <QString>

#include <vector>

#include "database/ids.h"

class CourseDatabase;

struct HistogramBar {
    QString Label;
    int Count = 0;

    bool operator==(const HistogramBar&) const = default;
};

inline constexpr int kWidestBucket = 50;

/// One value for each stored question of the exam, in every version; 0 for a question without a p-value.
std::vector<int> PValuesOfExam(const CourseDatabase& course, ExamId exam);

/// The bars from the lowest values to the highest. Buckets are counted down from 100, `width` (1 to 50) at a time, and
/// the lowest takes whatever is left.
std::vector<HistogramBar> PValueHistogram(const std::vector<int>& values, int width);
