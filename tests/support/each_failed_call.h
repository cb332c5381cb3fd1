#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/system/failure.h"
#include "support/failing_files.h"

/// Which of the calls a run fails: those whose number leaves `Shard` when divided by `Of`, so that several tests share
/// the calls of one piece of work and run side by side.
struct CallShare {
    int Shard = 0;
    int Of = 1;
};

/// Runs `work` without a fault, and then once for each call that it makes of the file layer, failing that call alone.
/// `prepare` comes before each run and `check` after it, both on healthy files; `check` learns whether the work said
/// it succeeded, which after a failed call must mean that it truly did. A failure must be a Failure. Prints the counts
/// of runs under `name`; with ZORVANE_FAULT_TRACE set, each run too.
inline void FailEachCallInTurn(const char* name, const std::function<void()>& prepare,
                               const std::function<void()>& work, const std::function<void(bool succeeded)>& check,
                               CallShare share = {}) {
    FailingFiles files;
    const ScopedFileLayer inPlace(files);
    int runs = 0;
    int failures = 0;
    int calls = 0;
    for (int call = -1;; call = call < 0 ? share.Shard : call + share.Of) {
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
        if (std::getenv("ZORVANE_FAULT_TRACE"))
            std::fprintf(stderr, "call %d %s succeeded=%d\n", call, failed.c_str(), succeeded);
        if (call < 0) {
            EXPECT_TRUE(succeeded);
        }
        ++runs;
        failures += !succeeded;
        check(succeeded);
    }
    std::printf(
        "%s: %d calls of the file layer, one in %d failed from call %d on; %d runs, %d with a failure reported\n", name,
        calls, share.Of, share.Shard, runs, failures);
    std::fflush(stdout);
}
