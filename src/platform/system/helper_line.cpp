/*
 * Runs queued jobs on a fixed set of threads. Hand queues and wakes, Help takes the jobs in order
 * and works unlocked, and Finished and Await's test share the lock, so no wake-up is missed.
 */
#include "platform/system/helper_line.h"

#include <algorithm>

HelperLine::HelperLine(std::size_t helpers) {
    for (std::size_t helper = 0; helper < helpers; ++helper)
        helpers_.emplace_back([this] { Help(); });
}

HelperLine::~HelperLine() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    // Joins the threads: each finishes the job it is on, and jobs still queued are dropped.
    helpers_.clear();
}

void HelperLine::Hand(std::vector<Job> jobs, std::size_t mostWoken) {
    // 5 jobs for 4 helpers with `mostWoken` 2 wake 2.
    const std::size_t woken = std::min({jobs.size(), helpers_.size(), mostWoken});
    {
        const std::scoped_lock lock(mutex_);
        for (Job& job : jobs)
            waiting_.push_back(std::move(job));
    }
    for (std::size_t helper = 0; helper < woken; ++helper)
        work_.notify_one();
}

void HelperLine::Await(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, done);
}

void HelperLine::Help() {
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (stopping_)
            return;
        const Job job = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        job.Work();
        lock.lock();
        if (job.Finished())
            done_.notify_all();
    }
}
