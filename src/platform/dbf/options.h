#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/dbf/definition.h"

namespace dbf {

class FileSystem;

enum class Access {
    ReadWrite,
    ReadOnly,  ///< Never changes a file. An index that needs rebuilding is rebuilt in memory.
    /// ReadOnly for a table that does not open: the rows are counted from the size of the data file, the index is
    /// ignored, and a bad memo file fails only the memos that are asked for.
    Salvage,
};

enum class Durability {
    /// A write or batch that has returned is on the disk: it survives a power cut. Costs one sync each, and two more
    /// for the first after the table was opened.
    Synced,
    /// Nothing is synced before `Table::Sync`. Still all-or-nothing if the program dies or the disk fills, but a
    /// power cut may damage the table: for scratch tables, and for new ones that are synced before they count.
    Deferred,
};

struct Options {
    Access Mode = Access::ReadWrite;
    Durability Commits = Durability::Synced;
    /// The tags to build when the index file is missing or too damaged to tell its own. Without them a table with no
    /// index file opens with no tags, and one with an unreadable index does not open.
    std::vector<TagDefinition> FallbackTags = {};
    /// The longest wait for any one lock.
    std::chrono::milliseconds LockWait = std::chrono::seconds(10);
    /// The most bytes of changed pages that each file of the table holds in memory until the commit; the others wait in
    /// a temporary file. Tests make it small.
    std::size_t ChangesInMemory = std::size_t(8) << 20;
    /// Null for the real files. Not owned: it must outlive the table and its cursors.
    FileSystem* Files = nullptr;
};

}  // namespace dbf
