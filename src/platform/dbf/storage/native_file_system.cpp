/*
 * Implements file access for tables with POSIX and Linux calls. The file system object hands out
 * files that each own one descriptor until they are destroyed, and keeps no state itself. Reads
 * and writes name their own offset, so no file position is shared between callers. Calls that a
 * signal can break off are repeated, and failures go from errno through KindOf into an Error that
 * names the path.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <tuple>

#include "platform/dbf/error.h"
#include "platform/dbf/file_system.h"
#include "platform/dbf/storage/bytes.h"
#include "platform/dbf/storage/folder_names.h"

namespace dbf {
namespace {

namespace fs = std::filesystem;

ErrorKind KindOf(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR: return ErrorKind::NotFound;
        case EACCES:
        case EPERM:
        case EROFS: return ErrorKind::AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ErrorKind::DiskFull;
        default: return ErrorKind::InputOutput;
    }
}

// Must be called straight after the failed call. The code is saved first because building the
// message can change errno.
[[noreturn]] void Fail(const fs::path& path, const char* action) {
    const int code = errno;
    throw Error(KindOf(code), path, std::string("cannot ") + action + ": " + std::generic_category().message(code));
}

// Fits calls that return a negative number and set errno on failure. Other failures are handed
// back for the caller to judge, with errno still set.
auto Uninterrupted(auto call) {
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

/// The kinds of file system on which a write by one program may be unseen for a while by another, or a lock may be
/// granted to two at once: those of a share reached over the network. File systems run by a program of their own
/// (FUSE) are not among them, since that one kind serves sshfs as well as a local disk formatted for Windows.
const char* NetworkShareKind(long type) {
    switch (static_cast<unsigned long>(type)) {
        case 0x6969: return "NFS";
        case 0x517B:
        case 0xFF534D42:
        case 0xFE534D42: return "SMB";
        case 0x01021997: return "9P";
        case 0x00C36400: return "Ceph";
        case 0x5346414F: return "AFS";
        case 0x73757245: return "Coda";
        case 0x47504653: return "GPFS";
        case 0x0BD00BD0: return "Lustre";
        default: return nullptr;
    }
}

class NativeFile final : public File {
public:
    /// A file that this makes is its user's alone: tables hold passwords, classes and results.
    NativeFile(fs::path path, int flags)
        : path_(std::move(path)), fd_(Uninterrupted([&] { return open(path_.c_str(), flags | O_CLOEXEC, 0600); })) {
        // When this throws, the destructor does not run, so close never sees a negative
        // descriptor.
        if (fd_ < 0)
            Fail(path_, "open");
    }
    /// Takes over an open descriptor.
    NativeFile(fs::path path, int descriptor, std::nullptr_t) : path_(std::move(path)), fd_(descriptor) {}
    // A copy would close the same descriptor a second time, by which time its number may belong to
    // another file.
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;
    ~NativeFile() override { close(fd_); }

    std::uint64_t Size() override { return Status().st_size; }
    // A link count of zero means that the file has lost its last name and lives on only through
    // open descriptors.
    bool IsOrphaned() override { return Status().st_nlink == 0; }

    std::size_t Read(std::uint64_t offset, std::span<char> into) override {
        std::size_t done = 0;
        while (done < into.size()) {
            const auto count =
                Uninterrupted([&] { return pread(fd_, &into[done], into.size() - done, offset + done); });
            if (count < 0)
                Fail(path_, "read");
            // The end of the file is not an error. Reading 32 bytes at offset 90 of a 100-byte
            // file gets 10, then 0, and returns 10, so callers must compare the result with what
            // they asked for.
            if (count == 0)
                break;
            done += count;
        }
        return done;
    }

    void Write(std::uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            const auto count = Uninterrupted([&] { return pwrite(fd_, bytes.data(), bytes.size(), offset); });
            // A count of zero ends the loop too, which would otherwise spin without progress.
            // After a failure, the earlier part of the bytes may already be written.
            if (count <= 0)
                Fail(path_, "write");
            bytes.remove_prefix(count);
            offset += count;
        }
    }

    void Truncate(std::uint64_t size) override {
        if (Uninterrupted([&] { return ftruncate(fd_, size); }) != 0)
            Fail(path_, "change the size");
    }

    void Sync() override {
        if (Uninterrupted([&] { return fdatasync(fd_); }) != 0)
            Fail(path_, "write to the disk");
    }

    void StartSync() override {
        // Failures show in the Sync that follows.
        std::ignore = sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    }

    void SyncAsFolder() {
        // Some network file systems cannot sync a folder, and have no need to.
        if (Uninterrupted([&] { return fsync(fd_); }) != 0 && errno != EINVAL)
            Fail(path_, "write to the disk");
    }

    bool TryLock(ByteRange range, LockMode mode) override {
        if (SetLock(range, mode == LockMode::Shared ? F_RDLCK : F_WRLCK))
            return true;
        // These two codes mean that somebody else holds a conflicting lock, which is an ordinary
        // answer. Anything else is a real failure and must not look like a busy file.
        if (errno != EAGAIN && errno != EACCES)
            Fail(path_, "lock");
        return false;
    }

    void Unlock(ByteRange range) noexcept override { SetLock(range, F_UNLCK); }

private:
    struct stat Status() const {
        struct stat status = {};
        if (fstat(fd_, &status) != 0)
            Fail(path_, "examine");
        return status;
    }

    bool SetLock(ByteRange range, short type) const {
        struct flock lock = {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        lock.l_start = static_cast<off_t>(range.Offset);
        lock.l_len = static_cast<off_t>(range.Length);
        // Such a lock belongs to this opening, not to the process. Two openings in one process
        // therefore exclude each other, and closing one does not drop the locks of the other. The
        // call returns at once instead of waiting.
        return Uninterrupted([&] { return fcntl(fd_, F_OFD_SETLK, &lock); }) == 0;
    }

    fs::path path_;
    int fd_;
};

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<File> Open(const fs::path& path, OpenMode mode) override {
        // Create empties a file that is already there, so a caller that must not lose one has to
        // check first.
        const int writing = mode == OpenMode::Create ? O_RDWR | O_CREAT | O_TRUNC : O_RDWR;
        return std::make_unique<NativeFile>(path, mode == OpenMode::Read ? O_RDONLY : writing);
    }

    bool Exists(const fs::path& path) override {
        if (access(path.c_str(), F_OK) == 0)
            return true;
        // Only a missing file or folder counts as absent. A folder that may not be searched
        // throws, lest a table be taken for missing.
        if (KindOf(errno) != ErrorKind::NotFound)
            Fail(path, "examine");
        return false;
    }

    std::optional<fs::path> Find(const fs::path& path) override {
        if (Exists(path))
            return path;
        // The exact name has failed, so the folder is searched without regard to case: a request
        // for students.dbf can find STUDENTS.DBF. A folder that does not exist gives nothing, like
        // a missing file.
        const std::string name = path.filename().string();
        std::error_code failure;
        const auto found = FindInFolder(
            FolderOf(path), [&](std::string_view other) { return EqualIgnoringCase(other, name); }, failure);
        if (failure && KindOf(failure.value()) != ErrorKind::NotFound)
            throw Error(KindOf(failure.value()), path, "cannot list its folder: " + failure.message());
        if (!found)
            return std::nullopt;
        // Uses the parent path as given, not FolderOf, so a bare name comes back bare and without
        // a leading dot.
        return path.parent_path() / *found;
    }

    void Remove(const fs::path& path) override {
        // Removing a file that is already gone succeeds, so a removal can be repeated.
        if (unlink(path.c_str()) != 0 && errno != ENOENT)
            Fail(path, "delete");
    }

    void Rename(const fs::path& from, const fs::path& to) override {
        // Replaces a file at the target in one step: others see either the old file or the new
        // one.
        if (rename(from.c_str(), to.c_str()) != 0)
            Fail(to, "put in place");
    }

    void SyncFolderOf(const fs::path& path) override {
        NativeFile(FolderOf(path), O_RDONLY | O_DIRECTORY).SyncAsFolder();
    }

    std::optional<std::string> NetworkShare(const fs::path& path) override {
        // A file that is there may be a link to another file system than its folder's.
        struct statfs system = {};
        // For a path that does not exist yet, the folder answers. If neither can be examined, the
        // result is the same as for a local disk.
        if (statfs(path.c_str(), &system) != 0 && statfs(FolderOf(path).c_str(), &system) != 0)
            return std::nullopt;
        const char* kind = NetworkShareKind(system.f_type);
        return kind ? std::optional<std::string>(kind) : std::nullopt;
    }

    std::unique_ptr<File> OpenScratch() override {
        const char* variable = std::getenv("TMPDIR");
        const fs::path folder = variable && *variable ? variable : P_tmpdir;
        int descriptor = Uninterrupted([&] { return open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); });
        // EISDIR comes from kernels that do not know O_TMPFILE and see only a folder being opened
        // for writing.
        if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
            // A file system without unnamed files: the name goes at once.
            std::string name = (folder / "scratch-XXXXXX").string();
            descriptor = mkostemp(name.data(), O_CLOEXEC);
            if (descriptor >= 0)
                unlink(name.c_str());
        }
        if (descriptor < 0)
            Fail(folder, "make a temporary file in");
        // The file has no name, so its folder stands in for the path in error messages.
        return std::make_unique<NativeFile>(folder, descriptor, nullptr);
    }
};

}  // namespace

FileSystem& NativeFileSystem() {
    // Made on first use, which the language keeps to one thread, so it is ready even for callers
    // that run during static initialization.
    static PosixFileSystem system;
    return system;
}

}  // namespace dbf
