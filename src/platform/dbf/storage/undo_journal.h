#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/dbf/storage/journal.h"

namespace dbf {

/// A journal of the kind that earlier versions wrote: what is needed to undo one commit that was cut off, namely the
/// old sizes of the files and the bytes that it overwrote. Tables still recover from one; and a commit that has to be
/// undone after it stood, as part of a save of several tables, is kept aside in this form.
class UndoJournal {
public:
    static bool IsOne(std::string_view start);
    /// What undoes the changes pending in `files`, which take the table from `before` to `after`: the stored bytes
    /// that they write over or cut off, and the stored sizes. Reads the files.
    static std::string Of(const JournalledFiles& files, const TableHeader& before, const TableHeader& after);
    /// Nothing unless the file is a complete journal: one that is not was cut off before the table was touched.
    static std::optional<UndoJournal> Read(File& file);

    const std::string& Bytes() const { return bytes_; }
    /// False if the table has been replaced since the journal was written.
    bool BelongsTo(const TableHeader& header) const;
    /// Puts the old contents into `files` as pending changes.
    void Undo(const JournalledFiles& files) const;

private:
    explicit UndoJournal(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string bytes_;
};

}  // namespace dbf
