#include "platform/dbf/engine/pack_history.h"

#include <algorithm>

namespace dbf {
namespace {

Whereabouts At(RecordNumber number) {
    return {number, number - 1, number + 1};
}

Whereabouts AfterRemoving(const std::vector<RecordNumber>& removed, Whereabouts place) {
    const auto keptUpTo = [&](RecordNumber number) {
        return number - static_cast<int>(std::ranges::upper_bound(removed, number) - removed.begin());
    };
    return {std::ranges::binary_search(removed, place.Number) ? 0 : keptUpTo(place.Number), keptUpTo(place.LastBefore),
            keptUpTo(place.FirstAfter - 1) + 1};
}

/// Each of the `removed` rows has moved the row down by one place or not at all.
Whereabouts Search(Whereabouts place, std::uint32_t removed, std::string_view row, DataFile& rows) {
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
    return matches.size() == 1 ? At(matches.front()) : Whereabouts{0, place.LastBefore, lowest(place.FirstAfter)};
}

}  // namespace

void PackHistory::Add(std::uint64_t numberingBefore, std::uint64_t numberingAfter, std::vector<RecordNumber> removed) {
    packs_.push_back({numberingBefore, numberingAfter, std::move(removed)});
}

Whereabouts PackHistory::Trace(RecordNumber number, std::uint64_t numbering, std::string_view row,
                               DataFile& rows) const {
    Whereabouts place = At(number);
    if (numbering == rows.Numbering())
        return place;
    for (const Pack& pack : packs_) {
        if (pack.Before == numbering) {
            place = AfterRemoving(pack.Removed, place);
            numbering = pack.After;
        }
    }
    const auto removed = static_cast<std::uint32_t>(rows.Numbering() - numbering);
    return removed == 0 ? place : Search(place, removed, row, rows);
}

}  // namespace dbf
