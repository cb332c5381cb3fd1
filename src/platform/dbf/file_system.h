#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dbf {

enum class OpenMode {
    Read,
    ReadWrite,
    Create,  ///< Read and write; the file is made, open to its user alone, or emptied if it exists.
};

enum class LockMode { Shared, Exclusive };

struct ByteRange {
    std::uint64_t Offset = 0;
    std::uint64_t Length = 0;
};

/// An open file. Every failure is a `dbf::Error` that names it. Closing the file frees its locks.
class File {
public:
    virtual ~File() = default;

    virtual std::uint64_t Size() = 0;
    /// Returns the number of bytes read, which is less than asked only at the end of the file.
    virtual std::size_t Read(std::uint64_t offset, std::span<char> into) = 0;
    /// Writes everything, or throws after having written any part.
    virtual void Write(std::uint64_t offset, std::string_view bytes) = 0;
    virtual void Truncate(std::uint64_t size) = 0;
    virtual void Sync() = 0;
    /// Starts the file's changed bytes on their way to the disk, and returns at once, so that a Sync soon after waits
    /// less. A hint only: it reports nothing, and doing nothing is correct too.
    virtual void StartSync() {}
    /// True once the file has been deleted, or another has been renamed over it.
    virtual bool IsOrphaned() = 0;

    /// Advisory, and never waits. Locks belong to this object, so two in one process exclude each other.
    [[nodiscard]] virtual bool TryLock(ByteRange range, LockMode mode) = 0;
    virtual void Unlock(ByteRange range) noexcept = 0;
};

/// All that the engine asks of the operating system. Tests put one in its place that fails on demand.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::unique_ptr<File> Open(const std::filesystem::path& path, OpenMode mode) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    /// The existing file whose name, the last component of `path`, is the same but for letter case.
    virtual std::optional<std::filesystem::path> Find(const std::filesystem::path& path) = 0;
    /// A file that does not exist is no failure.
    virtual void Remove(const std::filesystem::path& path) = 0;
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Makes it durable that `path` was created, renamed or removed.
    virtual void SyncFolderOf(const std::filesystem::path& path) = 0;
    /// A new file without a name in the system's temporary folder, for bytes that wait and are never synced. It goes
    /// when it is closed or its process dies.
    virtual std::unique_ptr<File> OpenScratch() = 0;
    /// The kind of network share ("NFS", "SMB", ...) that holds the file, or the folder it would be made in; none for
    /// a local disk, or when the system cannot tell. Only tables refuse such a place: other files may lie there.
    virtual std::optional<std::string> NetworkShare(const std::filesystem::path& path) = 0;
};

/// The real files.
FileSystem& NativeFileSystem();

}  // namespace dbf
