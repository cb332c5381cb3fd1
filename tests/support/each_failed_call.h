#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "platform/system/failure.h"
#include "support/failing_files.h"

/// Runs `work` without a fault, and then once for each call that it makes of the file layer, failing that call alone.
/// `prepare` comes before each run and `check` after it, both on healthy files; `check` learns whether the work said
/// it succeeded, which after a failed call must mean that it truly did. A failure must be a Failure. Prints the counts
/// of runs under `name`.
inline void FailEachCallInTurn(const char* name, const std::function<void()>& prepare,
                               const std::function<void()>& work, const std::function<void(bool succeeded)>& check) {
    FailingFiles files;
    const ScopedFileLayer inPlace(files);
    int runs = 0;
    int failures = 0;
    int calls = 0;
    for (int call = -1;; ++call) {
        files.FailCall(-1);
        prepare();
        files.FailCall(call);
        bool succeeded = false;
        try {
            work();
            succeeded = true;
        } catch (const Failure&) {
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not a Failure: " << error.what();
        }
        const bool failedCall = files.HasFailed();
        const std::string failed = files.FailedCall();
        if (call < 0)
            calls = files.Calls();
        files.FailCall(-1);
        if (call >= 0 && !failedCall)
            break;
        SCOPED_TRACE(call < 0 ? std::string("no fault") : "call " + std::to_string(call) + ": " + failed);
        if (getenv("ZORVANE_FAULT_TRACE"))
            std::fprintf(stderr, "call %d %s ok=%d of %d\n", call, failed.c_str(), succeeded, calls);
        if (call < 0) {
            EXPECT_TRUE(succeeded);
        }
        ++runs;
        failures += !succeeded;
        check(succeeded);
    }
    std::printf("%s: %d calls of the file layer; %d runs, %d with a failure reported\n", name, calls, runs, failures);
    std::fflush(stdout);
}
