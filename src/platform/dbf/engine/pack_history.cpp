/*
 * Turns a row number read under an older numbering of the table into its present one. Trace
 * replays the recorded packs in order, each with the rows it removed, and leaves any remaining
 * difference in numbering to a search by the row's values. The removed numbers are looked up in
 * blocks: a binary search over the first number of each block picks the one block that can matter,
 * so a query loads at most one block from the temporary file.
 */
#include "platform/dbf/engine/pack_history.h"

#include <algorithm>

#include "platform/dbf/error.h"

namespace dbf {
namespace {

Whereabouts At(RecordNumber number) {
    return {number, number - 1, number + 1};
}

Whereabouts AfterRemoving(const RowNumbers& removed, Whereabouts place) {
    // A kept row moves down by the number of removed rows up to it. With rows 2 and 5 removed, row
    // 6 becomes 4, between 3 and 5; row 5 itself gives 0, with 3 and 4 as its neighbours.
    const auto keptUpTo = [&](RecordNumber number) {
        return number - static_cast<RecordNumber>(removed.CountUpTo(number));
    };
    return {removed.Contains(place.Number) ? 0 : keptUpTo(place.Number), keptUpTo(place.LastBefore),
            keptUpTo(place.FirstAfter - 1) + 1};
}

/// Each of the `removed` rows has moved the row down by one place or not at all.
Whereabouts Search(Whereabouts place, std::uint32_t removed, std::string_view row, DataFile& rows) {
    // Worked out in 64 bits, because an int minus an unsigned count would wrap instead of going
    // below zero. For row 10 and 3 removed rows the candidates are 7 to 10; a row already known to
    // be gone has number 0 and gets no candidates.
    const auto lowest = [&](RecordNumber number) {
        return static_cast<RecordNumber>(std::max<std::int64_t>(1, std::int64_t{number} - removed));
    };
    std::vector<RecordNumber> matches;
    std::string candidate;
    for (RecordNumber number = lowest(place.Number); number <= std::min(place.Number, rows.Count()); ++number) {
        rows.Read(number, candidate);
        if (rows.Fields()->SameValues(row, candidate))
            matches.push_back(number);
    }
    // Several equal rows cannot be told apart, so only a single match counts. Otherwise LastBefore
    // may stay, as rows only move down, while FirstAfter drops by the full count.
    return matches.size() == 1 ? At(matches.front()) : Whereabouts{0, place.LastBefore, lowest(place.FirstAfter)};
}

}  // namespace

void RowNumbers::Add(RecordNumber number) {
    if (last_.size() == block_) {
        if (!spill_)
            spill_ = files_->OpenScratch();
        const std::uint64_t at = std::uint64_t{firsts_.size() - 1} * block_ * sizeof(RecordNumber);
        spill_->Write(at, {reinterpret_cast<const char*>(last_.data()), last_.size() * sizeof(RecordNumber)});
        last_.clear();
    }
    if (last_.empty()) {
        firsts_.push_back(number);
        last_.reserve(std::min<std::size_t>(block_, 256));
    }
    last_.push_back(number);
}

const std::vector<RecordNumber>& RowNumbers::Block(std::size_t block) const {
    if (block + 1 == firsts_.size())
        return last_;
    if (read_.empty() || readBlock_ != block) {
        read_.resize(block_);
        const std::uint64_t at = std::uint64_t{block} * block_ * sizeof(RecordNumber);
        const std::size_t bytes = read_.size() * sizeof(RecordNumber);
        if (spill_->Read(at, {reinterpret_cast<char*>(read_.data()), bytes}) != bytes)
            throw Error(ErrorKind::Damaged, "", "a temporary file lost its end");
        readBlock_ = block;
    }
    return read_;
}

bool RowNumbers::Contains(RecordNumber number) const {
    const auto after = std::ranges::upper_bound(firsts_, number);
    return after != firsts_.begin() && std::ranges::binary_search(Block(after - firsts_.begin() - 1), number);
}

std::size_t RowNumbers::CountUpTo(RecordNumber number) const {
    const auto after = std::ranges::upper_bound(firsts_, number);
    if (after == firsts_.begin())
        return 0;
    // All blocks before this one are full. With blocks of 4 holding 2, 3, 5, 8 and 9, 12, counting
    // up to 10 gives 1 * 4 + 1 = 5.
    const std::size_t block = after - firsts_.begin() - 1;
    const std::vector<RecordNumber>& numbers = Block(block);
    return block * block_ + static_cast<std::size_t>(std::ranges::upper_bound(numbers, number) - numbers.begin());
}

void PackHistory::Add(std::uint64_t numberingBefore, std::uint64_t numberingAfter, RowNumbers removed) {
    packs_.push_back({numberingBefore, numberingAfter, std::move(removed)});
}

Whereabouts PackHistory::Trace(RecordNumber number, std::uint64_t numbering, std::string_view row,
                               DataFile& rows) const {
    Whereabouts place = At(number);
    if (numbering == rows.Numbering())
        return place;
    for (const Pack& pack : packs_) {
        // A pack applies only if it started from the numbering reached so far; after a foreign
        // pack the chain breaks and Search takes over.
        if (pack.Before == numbering) {
            place = AfterRemoving(pack.Removed, place);
            numbering = pack.After;
        }
    }
    const auto removed = static_cast<std::uint32_t>(rows.Numbering() - numbering);
    return removed == 0 ? place : Search(place, removed, row, rows);
}

}  // namespace dbf
