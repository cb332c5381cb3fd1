#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/dbf/storage/cached_file.h"

namespace dbf {

/// The fixed start of a data file. It holds a stamp that every commit changes, so it names one state of the table.
using TableHeader = std::array<char, 32>;
constexpr int kStampAt = 16;
constexpr int kStampSize = 4;

/// The files of one table, in a fixed order.
using JournalledFiles = std::array<CachedFile*, 3>;

/// All that is needed to undo one commit: the old sizes of the files, and the bytes that it overwrites.
class Journal {
public:
    /// For the changes pending in `files`, which take the table from `before` to `after`.
    static Journal Capture(const JournalledFiles& files, const TableHeader& before, const TableHeader& after);
    /// Nothing unless the file is a complete journal: one that is not was cut off before the table was touched.
    static std::optional<Journal> Read(File& file);
    /// Makes a written journal void, which is the moment of the commit. If that fails it stays in force.
    static void Retire(File& file, bool sync);

    const std::string& Bytes() const { return bytes_; }
    /// False if the table has been replaced since the journal was written.
    bool BelongsTo(const TableHeader& header) const;
    /// Puts the old contents into `files` as pending changes.
    void Undo(const JournalledFiles& files) const;

private:
    explicit Journal(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string bytes_;
};

}  // namespace dbf
