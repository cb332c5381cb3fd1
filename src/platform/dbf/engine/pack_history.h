#pragma once

#include <memory>
#include <vector>

#include "platform/dbf/file_system.h"
#include "platform/dbf/format/data_file.h"

namespace dbf {

/// Where a row that was read earlier is now.
struct Whereabouts {
    RecordNumber Number = 0;  ///< 0 if it is gone or cannot be told from others.
    /// No row that stood before it has a higher number than the first, and none that stood after it a lower number than
    /// the second. A walk that goes on from these misses nothing.
    RecordNumber LastBefore = 0;
    RecordNumber FirstAfter = 0;
};

/// Row numbers in ascending order, of any count. Beyond a block of them, the full blocks wait in a temporary file and
/// only the first number of each stays in memory.
class RowNumbers {
public:
    static constexpr std::size_t kBlock = 4096;

    explicit RowNumbers(FileSystem& files, std::size_t block = kBlock) : files_(&files), block_(block) {}

    /// Above every number added before.
    void Add(RecordNumber number);
    bool Empty() const { return firsts_.empty(); }
    bool Contains(RecordNumber number) const;
    /// How many are at most `number`.
    std::size_t CountUpTo(RecordNumber number) const;

private:
    const std::vector<RecordNumber>& Block(std::size_t block) const;

    FileSystem* files_;
    std::size_t block_;
    std::unique_ptr<File> spill_;
    std::vector<RecordNumber> firsts_;  ///< Of each block.
    std::vector<RecordNumber> last_;    ///< The block being filled, which is never in the file.
    mutable std::vector<RecordNumber> read_;
    mutable std::size_t readBlock_ = 0;  ///< Which block `read_` holds, if it is not empty.
};

/// Follows rows through the packs that renumber them: exactly through those made here, and by their values through
/// those of other processes.
class PackHistory {
public:
    void Add(std::uint64_t numberingBefore, std::uint64_t numberingAfter, RowNumbers removed);
    void Commit() { committed_ = packs_.size(); }
    void RollBack() { packs_.erase(packs_.begin() + static_cast<std::ptrdiff_t>(committed_), packs_.end()); }

    /// `row` had that number when the table had that numbering.
    Whereabouts Trace(RecordNumber number, std::uint64_t numbering, std::string_view row, DataFile& rows) const;

private:
    struct Pack {
        std::uint64_t Before = 0;
        std::uint64_t After = 0;
        RowNumbers Removed;
    };

    std::vector<Pack> packs_;
    std::size_t committed_ = 0;
};

}  // namespace dbf
