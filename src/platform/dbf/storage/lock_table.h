#pragma once

#include <chrono>
#include <map>
#include <optional>

#include "platform/dbf/definition.h"
#include "platform/dbf/file_system.h"
#include "platform/dbf/lock.h"

namespace dbf {

/// Tries for the lock until `wait` has passed.
[[nodiscard]] bool WaitForLock(File& file, ByteRange range, LockMode mode, std::chrono::milliseconds wait);

/// The record and file locks of one opening of a data file. The operating system merges the ranges that one opening
/// locks, so they are counted here to let them nest. It must outlive the locks it gives.
class LockTable {
public:
    /// The "record" that every writer locks, so that there is one at a time.
    static constexpr RecordNumber kHeader = 0;
    /// A byte outside every lock given here.
    static constexpr ByteRange kLatch = {0x7FFFFFFF, 1};

    explicit LockTable(File& file) : file_(file) {}

    std::optional<Lock> LockRecord(RecordNumber number, std::chrono::milliseconds wait);
    /// Covers the header and every record.
    std::optional<Lock> LockFile(std::chrono::milliseconds wait);

private:
    void ReleaseRecord(std::uint64_t offset);
    void ReleaseFile();

    File& file_;
    int fileHolders_ = 0;
    std::map<std::uint64_t, int> recordHolders_;  ///< By the offset of the locked byte.
};

}  // namespace dbf
