#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/dbf/file_system.h"

namespace dbf {

/// A file seen through memory: pages are read when first needed, and changes stay here until Flush.
/// Without a handle it is an empty file that can be written but not flushed.
///
/// Changed pages beyond `mostChangedBytes` wait in an unnamed scratch file of `files` (the real files when null), which
/// goes with the process, so that a change as large as the file (a pack) needs no more memory than a small one.
class CachedFile {
public:
    static constexpr std::uint64_t kMaxSize = 0x7FFFFFFF;
    /// `beforeFetch` runs before each read from the disk, and may throw to prevent it.
    explicit CachedFile(
        std::filesystem::path path, std::function<void()> beforeFetch = [] {},
        std::size_t mostChangedBytes = std::size_t(8) << 20, FileSystem* files = nullptr);

    const std::filesystem::path& Path() const { return path_; }
    File* Handle() const { return file_.get(); }
    /// Where its temporary files come from.
    FileSystem& Files() const { return *files_; }
    /// Keeps the pending changes; follow with Reset unless the file is new and empty.
    void Attach(std::filesystem::path path, std::unique_ptr<File> file);
    /// Forgets all pages and changes, and asks the file for its size.
    void Reset();

    std::uint64_t Size() const { return size_; }
    /// The most bytes of unchanged pages that are kept to be read again; when they are reached, all are let go.
    std::size_t ReadBudget() const { return mostUnchangedBytes_; }
    void SetReadBudget(std::size_t bytes) { mostUnchangedBytes_ = bytes; }
    /// The most bytes of changed pages that are kept in memory; the others wait in the temporary file.
    std::size_t ChangeBudget() const { return mostChangedBytes_; }
    void SetChangeBudget(std::size_t bytes) { mostChangedBytes_ = bytes; }
    /// Throws Damaged if the range does not lie within the file.
    void Read(std::uint64_t offset, std::span<char> into);
    std::string Read(std::uint64_t offset, std::size_t length);
    /// Reads changed bytes to be written elsewhere: those that wait in the temporary file are read from there, and
    /// stay there.
    void ReadChanges(std::uint64_t offset, std::span<char> into);
    /// A gap between the end of the file and `offset` is filled with zeros.
    void Write(std::uint64_t offset, std::string_view bytes);
    /// Only ever shortens.
    void Truncate(std::uint64_t size);

    bool HasChanges() const { return !changedPages_.empty() || size_ != storedSize_; }
    std::uint64_t StoredSize() const { return storedSize_; }
    /// The bytes that Flush would write, in whole sectors but for the end of the file.
    std::vector<ByteRange> ChangedRanges() const;
    /// Writes the changes; the first sector, where every format has its header, goes last.
    void Flush();

private:
    static constexpr std::size_t kSectorSize = 512;
    static constexpr std::size_t kPageSize = 32 * kSectorSize;

    /// Its bytes are those of the file, and zeros where the file has none: see PageAt.
    struct Page {
        std::uint32_t ChangedSectors = 0;
        char Bytes[kPageSize];
    };

    Page& PageAt(std::size_t number);
    void DropUnchangedPages();
    void SpillChangedPages();
    std::uint32_t ChangedSectorsOf(std::size_t number) const;
    void RequireRange(std::uint64_t offset, std::uint64_t length) const;
    void WriteOut(ByteRange range);

    std::filesystem::path path_;
    std::function<void()> beforeFetch_;
    std::unique_ptr<File> file_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::size_t> changedPages_;  ///< In memory or spilled.
    std::size_t loadedPages_ = 0;
    std::size_t changedInMemory_ = 0;
    std::size_t mostChangedBytes_;
    std::size_t mostUnchangedBytes_ = std::size_t(48) << 20;
    /// The changed sectors of each page that waits in the scratch file, at its own offset.
    std::unordered_map<std::size_t, std::uint32_t> spilled_;
    FileSystem* files_;
    std::unique_ptr<File> spill_;
    std::uint64_t size_ = 0;
    std::uint64_t storedSize_ = 0;
    std::uint64_t intactSize_ = 0;  ///< How much of the stored file no Truncate has cut off.
};

}  // namespace dbf
