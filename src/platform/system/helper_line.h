#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// Helper threads that run the jobs handed to them, first come first served, and live as long as the line does. The
/// calling thread keeps every file call to itself; the helpers only compute. What a job's end changes is changed under
/// the line's lock, where `Await` reads it.
class HelperLine {
public:
    struct Job {
        /// Runs on a helper, outside the lock.
        std::function<void()> Work;
        /// Runs under the lock once `Work` is done; true wakes those who await.
        std::function<bool()> Finished;
    };

    explicit HelperLine(std::size_t helpers);
    HelperLine(const HelperLine&) = delete;
    HelperLine& operator=(const HelperLine&) = delete;
    ~HelperLine();

    [[nodiscard]] std::size_t Helpers() const { return helpers_.size(); }

    /// Queues the jobs and wakes as many helpers as there are jobs, `mostWoken` at the most.
    void Hand(std::vector<Job> jobs, std::size_t mostWoken);
    /// Waits until `done`, read under the lock, holds.
    void Await(const std::function<bool()>& done);

private:
    void Help();

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<Job> waiting_;
    bool stopping_ = false;
    std::vector<std::jthread> helpers_;  ///< Last, so that they stop before what they use goes.
};
