#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// True in the quick run (BENCH_QUICK=1, as CI runs every benchmark): each measure runs once over small sizes, to show
/// that the benchmark still runs to its end. Its figures mean nothing.
inline bool QuickRun() {
    static const bool quick = [] {
        const char* value = std::getenv("BENCH_QUICK");
        return value != nullptr && *value != '\0' && std::string_view(value) != "0";
    }();
    return quick;
}

/// `full` in a real run, `quick` in the quick one: a size or a count of rounds.
inline int Sized(int full, int quick) {
    return QuickRun() ? quick : full;
}

/// Prints one figure as "name value unit".
inline void Report(const char* name, double value, const char* unit) {
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

/// The most memory that a running process has held so far.
inline double PeakMegabytes(long long processId) {
    std::ifstream status("/proc/" + std::to_string(processId) + "/status");
    std::string word;
    while (status >> word && word != "VmHWM:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// The memory that a running process holds now, freed memory that it keeps for reuse included.
inline double ResidentMegabytes(long long processId) {
    std::ifstream status("/proc/" + std::to_string(processId) + "/status");
    std::string word;
    while (status >> word && word != "VmRSS:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// The middle of `values`, the higher of the two middle ones for an even count.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The wall times of `runs` calls of `work`, in milliseconds; of one call in the quick run.
template <typename Work>
std::vector<double> Milliseconds(int runs, Work&& work) {
    runs = Sized(runs, 1);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return times;
}

/// The median wall time of `runs` calls of `work`, in milliseconds; of one call in the quick run.
template <typename Work>
double MedianMilliseconds(int runs, Work&& work) {
    return Median(Milliseconds(runs, std::forward<Work>(work)));
}

/// How much more each unit of work costs at the larger size than at the smaller, from the two times: 1 for a cost
/// that grows in step with the work, 9 for one that grows with its square over sizes nine times apart. Printed as
/// "NAME_growth".
inline void ReportGrowth(const std::string& name, double smallMilliseconds, int smallSize, double largeMilliseconds,
                         int largeSize) {
    const double perUnitSmall = smallMilliseconds / std::max(smallSize, 1);
    const double perUnitLarge = largeMilliseconds / std::max(largeSize, 1);
    Report((name + "_growth").c_str(), perUnitSmall > 0 ? perUnitLarge / perUnitSmall : 0, "x");
}
