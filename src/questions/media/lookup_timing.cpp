/*
 * Keeps one listener for the whole program and hands it each reported lookup time, if one is set.
 */
#include "questions/media/lookup_timing.h"

namespace {

std::function<void(std::chrono::milliseconds)> lookupListener;

}  // namespace

void SetPictureLookupListener(std::function<void(std::chrono::milliseconds)> listener) {
    lookupListener = std::move(listener);
}

void ReportPictureLookup(std::chrono::milliseconds time) {
    if (lookupListener)
        lookupListener(time);
}
