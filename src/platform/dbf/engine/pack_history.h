#pragma once

#include <vector>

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

/// Follows rows through the packs that renumber them: exactly through those made here, and by their values through
/// those of other processes.
class PackHistory {
public:
    /// `removed` is in ascending order.
    void Add(std::uint64_t numberingBefore, std::uint64_t numberingAfter, std::vector<RecordNumber> removed);
    void Commit() { committed_ = packs_.size(); }
    void RollBack() { packs_.resize(committed_); }

    /// `row` had that number when the table had that numbering.
    Whereabouts Trace(RecordNumber number, std::uint64_t numbering, std::string_view row, DataFile& rows) const;

private:
    struct Pack {
        std::uint64_t Before = 0;
        std::uint64_t After = 0;
        std::vector<RecordNumber> Removed;
    };

    std::vector<Pack> packs_;
    std::size_t committed_ = 0;
};

}  // namespace dbf
