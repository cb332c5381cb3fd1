/*
 * Locks records and whole files by locking bytes of the data file at offsets counted down from
 * kHeaderByte. The holder counts decide when the File is asked: the first holder of a byte locks
 * it, later ones just add to the count, and the last one unlocks it. While the file lock is held,
 * a record lock costs no call, since its byte is covered already.
 */
#include "platform/dbf/storage/lock_table.h"

#include <random>
#include <thread>

namespace dbf {
namespace {

// Record n is the byte n places below kHeaderByte.
constexpr std::uint64_t kHeaderByte = 0x7FFFFFFE;
constexpr std::uint64_t kLowestByte = 0x40000000;

}  // namespace

bool WaitForLock(File& file, ByteRange range, LockMode mode, std::chrono::milliseconds wait) {
    if (file.TryLock(range, mode))
        return true;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Uneven pauses keep those who wait from falling into step with a busy holder.
    std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution pause(50, 1000);
    // A wait of zero still gets the one try made above.
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        if (file.TryLock(range, mode))
            return true;
    }
    return false;
}

std::optional<Lock> LockTable::LockRecord(RecordNumber number, std::chrono::milliseconds wait) {
    const std::uint64_t offset = kHeaderByte - number;
    const bool held = fileHolders_ > 0 || recordHolders_.contains(offset);
    if (!held && !WaitForLock(file_, {offset, 1}, LockMode::Exclusive, wait))
        return std::nullopt;
    ++recordHolders_[offset];
    return Lock([this, offset] { ReleaseRecord(offset); });
}

std::optional<Lock> LockTable::LockFile(std::chrono::milliseconds wait) {
    if (fileHolders_ == 0 &&
        !WaitForLock(file_, {kLowestByte, kHeaderByte + 1 - kLowestByte}, LockMode::Exclusive, wait))
        return std::nullopt;
    ++fileHolders_;
    return Lock([this] { ReleaseFile(); });
}

void LockTable::ReleaseRecord(std::uint64_t offset) {
    if (--recordHolders_[offset] > 0)
        return;
    recordHolders_.erase(offset);
    if (fileHolders_ == 0)
        file_.Unlock({offset, 1});
}

void LockTable::ReleaseFile() {
    if (--fileHolders_ > 0)
        return;
    std::uint64_t from = kLowestByte;
    const auto unlockUpTo = [&](std::uint64_t kept) {
        if (kept > from)
            file_.Unlock({from, kept - from});
        from = kept + 1;
    };
    // The map runs by rising offset, as this walk needs. With records 5 and 3 held, it unlocks
    // everything below record 5's byte, then record 4's, then those of 2 to 0.
    for (const auto& [offset, holders] : recordHolders_)
        unlockUpTo(offset);
    unlockUpTo(kHeaderByte + 1);
}

}  // namespace dbf
