#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

/// Prints one figure as "name value unit".
inline void Report(const char* name, double value, const char* unit) {
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

/// The median wall time of `runs` calls of `work`, in milliseconds.
template <typename Work>
double MedianMilliseconds(int runs, Work&& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
