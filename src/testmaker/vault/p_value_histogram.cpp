#include "testmaker/vault/p_value_histogram.h"

#include "database/course_database.h"
#include "exams/exam_store.h"
#include "platform/system/numbers.h"

std::vector<int> PValuesOfExam(const CourseDatabase& course, ExamId exam) {
    std::vector<int> values;
    for (const ExamQuestionRow& row : ExamStore(course).Rows(exam))
        values.push_back(course.PValues().Find(PValueRow::ByQuestion, row.Question).value_or(PValueRow()).PValue);
    return values;
}

std::vector<HistogramBar> PValueHistogram(const std::vector<int>& values, int width) {
    const int count = RoundHalfToEven(100.0 / width);
    const auto lowerBound = [=](int bar) { return 100 - (count - bar) * width; };

    std::vector<HistogramBar> bars{{u"<%1"_qs.arg(lowerBound(1))}};
    for (int bar = 1; bar < count - 1; ++bar)
        bars.push_back({u"%1 - %2"_qs.arg(lowerBound(bar)).arg(lowerBound(bar + 1))});
    bars.push_back({(count == 2 ? u">=%1"_qs : u">%1"_qs).arg(lowerBound(count - 1))});

    for (const int value : values) {
        int bar = count - 1;
        while (bar > 0 && value < lowerBound(bar))
            --bar;
        ++bars[static_cast<size_t>(bar)].Count;
    }
    return bars;
}
