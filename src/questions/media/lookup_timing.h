#pragma once

#include <chrono>
#include <functional>

/// Sets who is told how long it took to find a picture in a course that has an archive. Slowness is a trait of the
/// computer, so there is one listener for the whole program. An empty one ends the reports.
void SetPictureLookupListener(std::function<void(std::chrono::milliseconds)> listener);

void ReportPictureLookup(std::chrono::milliseconds time);
