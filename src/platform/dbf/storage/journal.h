#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dbf/storage/cached_file.h"

namespace dbf {

/// The fixed start of a data file. It holds a stamp that every commit changes, so it names one state of the table.
using TableHeader = std::array<char, 32>;
constexpr int kStampAt = 16;
constexpr int kStampSize = 4;

/// The header that a data file carries while a commit on top of `before` is under way: its stamp names no state.
TableHeader InFlight(const TableHeader& before);

/// The files of one table, in a fixed order.
using JournalledFiles = std::array<CachedFile*, 3>;

/// One commit as it stands in the journal.
struct JournalEntry {
    std::uint64_t Offset = 0;
    std::uint64_t Length = 0;
    TableHeader Before = {};
    TableHeader After = {};
};

/// The journal of a table holds the new bytes of every commit since the files were last synced, one entry after the
/// other. An entry is written and synced before the files are touched, so a commit is one sync of one file, and
/// whatever happens to the files after that, the entries can be copied into them again. Its first sector says where
/// the entries end; they are written over older ones, which no longer follow on from those before them.
///
/// The journal is written and read in pieces, so memory stays small however large a commit is. Every failure is an
/// Error; a journal that is cut short or garbled is not one.
namespace journal {

/// Writes the changes pending in `files`, which take the table from `before` to `after`, as an entry at `at`, and
/// makes it the last. Returns the end of the entry.
std::uint64_t Append(File& file, std::uint64_t at, const JournalledFiles& files, const TableHeader& before,
                     const TableHeader& after);
/// Makes the file a journal of one entry without changes, which only names the state `header` of the files as they
/// are stored. Every later entry follows on from it. Returns its end.
std::uint64_t Start(File& file, const JournalledFiles& files, const TableHeader& header);

/// Makes the entries end at `end` again, and voids an entry that begins there.
void Forget(File& file, std::uint64_t end);

/// The last entry: the one that the first sector names, if its ends are whole, or else the last of the whole entries
/// that follow on from it. Nothing else is checked of the one named: this is the quick look of a process that has just
/// seen another commit, for which an entry is whole once it has been written.
std::optional<JournalEntry> Last(File& file);

/// The entries from the start of the file that are whole, checksum and all, and each of which follows on from the one
/// before. What comes after them was never committed.
std::vector<JournalEntry> Entries(File& file);

/// What the header of the data file says of a journal's entries.
enum class Standing {
    Foreign,     ///< The journal belongs to another table, or to one that has since been replaced.
    Committed,   ///< The files are in a state that the entries lead from, to or through: redo them all.
    Unfinished,  ///< A commit after the last entry was begun and never reached the journal. The files lack nothing.
};
Standing StandingOf(const std::vector<JournalEntry>& entries, const TableHeader& header);

/// Calls `write` with the new bytes of every range of the entry, then `resize` with the new size of each file. The
/// number is the file's place in JournalledFiles. False if the entry is no longer whole.
[[nodiscard]] bool Replay(File& file, const JournalEntry& entry,
                          const std::function<void(int file, std::uint64_t offset, std::string_view bytes)>& write,
                          const std::function<void(int file, std::uint64_t size)>& resize);

}  // namespace journal
}  // namespace dbf
