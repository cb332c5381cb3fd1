/*
 * Implements the file layer on POSIX calls and the table engine's file system, and directs callers
 * to the layer in use. NativeLayer hands file operations to the engine and does the folder work
 * itself, with Fail turning errno into a dbf::Error. SuiteFiles() returns a forwarder that looks
 * up inUse at each call and falls back to NativeFiles(); ScopedFileLayer swaps that pointer and
 * restores it.
 */
#include "platform/system/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "platform/dbf/error.h"

namespace {

namespace fs = std::filesystem;

// Call this straight after the call that failed: the kind and the message both come from errno,
// which any library call in between may overwrite.
[[noreturn]] void Fail(const fs::path& path, const char* action) {
    const int code = errno;
    const dbf::ErrorKind kind = code == EACCES || code == EPERM || code == EROFS ? dbf::ErrorKind::AccessDenied
                                : code == ENOSPC || code == EDQUOT               ? dbf::ErrorKind::DiskFull
                                                                                 : dbf::ErrorKind::InputOutput;
    throw dbf::Error(kind, path, std::string("cannot ") + action + ": " + std::generic_category().message(code));
}

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// examined does not.
bool IsFolder(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Owns the descriptor that carries the lock. Closing it gives the lock up, and the kernel closes
// it when the process ends.
class NativeHold final : public FolderHold {
public:
    explicit NativeHold(int descriptor) : descriptor_(descriptor) {}
    ~NativeHold() override { ::close(descriptor_); }
    // A copy would close the same descriptor twice.
    NativeHold(const NativeHold&) = delete;
    NativeHold& operator=(const NativeHold&) = delete;

    // Device and inode together identify a folder, so one removed and made again under the same
    // name is told apart. The open descriptor keeps the old inode from being reused meanwhile.
    bool IsAt(const fs::path& folder) const override {
        struct stat held {};
        struct stat there {};
        return ::fstat(descriptor_, &held) == 0 && ::stat(folder.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
               held.st_ino == there.st_ino;
    }

private:
    int descriptor_;
};

class NativeLayer final : public FileLayer {
public:
    std::unique_ptr<dbf::File> Open(const fs::path& path, dbf::OpenMode mode) override {
        return engine_.Open(path, mode);
    }
    bool Exists(const fs::path& path) override { return engine_.Exists(path); }
    std::optional<fs::path> Find(const fs::path& path) override { return engine_.Find(path); }
    void Remove(const fs::path& path) override { engine_.Remove(path); }
    void Rename(const fs::path& from, const fs::path& to) override { engine_.Rename(from, to); }
    void SyncFolderOf(const fs::path& path) override { engine_.SyncFolderOf(path); }
    std::unique_ptr<dbf::File> OpenScratch() override { return engine_.OpenScratch(); }
    std::optional<std::string> NetworkShare(const fs::path& path) override { return engine_.NetworkShare(path); }

    std::vector<FolderEntry> List(const fs::path& folder) override {
        // Closes the listing on every way out, also when Fail throws.
        struct Closing {
            void operator()(DIR* listing) const { ::closedir(listing); }
        };
        const std::unique_ptr<DIR, Closing> listing(::opendir(folder.c_str()));
        if (!listing) {
            // ENOTDIR means that the path is, or leads through, something other than a folder;
            // that counts as having no entries.
            if (errno == ENOENT || errno == ENOTDIR)
                return {};
            Fail(folder, "list");
        }
        std::vector<FolderEntry> entries;
        for (;;) {
            // readdir returns null both at the end and on failure, and only errno tells them
            // apart. It is cleared each time round because IsFolder may have set it.
            errno = 0;
            const dirent* entry = ::readdir(listing.get());
            if (!entry)
                break;
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // Some file systems leave the type unknown in a listing, and only those entries cost
            // an extra stat.
            const bool isFolder = entry->d_type == DT_DIR || (entry->d_type == DT_UNKNOWN && IsFolder(folder / name));
            entries.push_back({name, isFolder});
        }
        if (errno != 0)
            Fail(folder, "list");
        return entries;
    }

    // Creating first and looking afterwards lets two processes make the same folder at once
    // without either failing. EEXIST alone proves too little, since a plain file of that name
    // causes it as well.
    void CreateFolder(const fs::path& folder) override {
        // Private to the user, as the files made in it are.
        if (::mkdir(folder.c_str(), 0700) != 0 && !(errno == EEXIST && IsFolder(folder)))
            Fail(folder, "create");
    }

    void RemoveFolder(const fs::path& folder) override {
        // rmdir refuses a folder that still has entries, which is reported as a failure.
        if (::rmdir(folder.c_str()) != 0 && errno != ENOENT)
            Fail(folder, "remove");
    }

    std::unique_ptr<FolderHold> HoldFolder(const fs::path& folder) override {
        // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and with
        // it the lock.
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            Fail(folder, "open");
        // The hold owns the descriptor before the lock is tried, so returning null or throwing
        // below closes it.
        auto hold = std::make_unique<NativeHold>(descriptor);
        // flock ties the lock to this one open call, so a second hold within the same process is
        // refused too. LOCK_NB makes it report EWOULDBLOCK instead of waiting.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return hold;
        if (errno == EWOULDBLOCK)
            return nullptr;
        // Some shares know no locks; what they hold is then kept safe by other means, or not at all.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
            return hold;
        Fail(folder, "lock");
    }

private:
    dbf::FileSystem& engine_ = dbf::NativeFileSystem();
};

// Null stands for the real files. The pointer is neither atomic nor locked, so it must not change
// while another thread uses the layer.
FileLayer* inUse = nullptr;

FileLayer& InUse() {
    return inUse ? *inUse : NativeFiles();
}

/// What settings keep a pointer to: it follows the layer in use, so that tests can put theirs in place later.
class CurrentLayer final : public FileLayer {
public:
    std::unique_ptr<dbf::File> Open(const fs::path& path, dbf::OpenMode mode) override {
        return InUse().Open(path, mode);
    }
    bool Exists(const fs::path& path) override { return InUse().Exists(path); }
    std::optional<fs::path> Find(const fs::path& path) override { return InUse().Find(path); }
    void Remove(const fs::path& path) override { InUse().Remove(path); }
    void Rename(const fs::path& from, const fs::path& to) override { InUse().Rename(from, to); }
    void SyncFolderOf(const fs::path& path) override { InUse().SyncFolderOf(path); }
    std::unique_ptr<dbf::File> OpenScratch() override { return InUse().OpenScratch(); }
    std::optional<std::string> NetworkShare(const fs::path& path) override { return InUse().NetworkShare(path); }
    std::vector<FolderEntry> List(const fs::path& folder) override { return InUse().List(folder); }
    void CreateFolder(const fs::path& folder) override { InUse().CreateFolder(folder); }
    void RemoveFolder(const fs::path& folder) override { InUse().RemoveFolder(folder); }
    std::unique_ptr<FolderHold> HoldFolder(const fs::path& folder) override { return InUse().HoldFolder(folder); }
};

}  // namespace

// Built on first use, so it also works while other static objects are still being constructed.
FileLayer& NativeFiles() {
    static NativeLayer files;
    return files;
}

FileLayer& SuiteFiles() {
    static CurrentLayer files;
    return files;
}

// Scopes nest and must end in reverse order, as local variables do: with B placed inside A, the
// end of B brings A back, and the end of A brings back what was there before.
ScopedFileLayer::ScopedFileLayer(FileLayer& files) : previous_(inUse) {
    inUse = &files;
}

ScopedFileLayer::~ScopedFileLayer() {
    inUse = previous_;
}

// Works in batches: 300 paths are taken as 0 to 127, 128 to 255 and 256 to 299. The files of a
// batch close before the next batch opens. A failure leaves the later batches untouched, and an
// empty list does nothing.
void SyncFiles(const std::vector<fs::path>& paths, dbf::OpenMode mode) {
    // So many stay open at a time, well within the limit of open files.
    constexpr std::size_t kTogether = 128;
    FileLayer& files = SuiteFiles();
    for (std::size_t first = 0; first < paths.size(); first += kTogether) {
        const std::size_t end = std::min(paths.size(), first + kTogether);
        std::vector<std::unique_ptr<dbf::File>> open;
        for (std::size_t index = first; index < end; ++index) {
            open.push_back(files.Open(paths[index], mode));
            open.back()->StartSync();
        }
        for (const std::unique_ptr<dbf::File>& file : open)
            file->Sync();
    }
}

fs::path NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromNativePath(const fs::path& path) {
    return QFile::decodeName(path.c_str());
}

// Cuts the path only where the message really starts with it: for the path /a/b, "/a/b: cannot
// list" becomes "cannot list", and a message without that prefix comes back whole.
QString ProblemOf(const dbf::Error& error) {
    const std::string what = error.what();
    const std::string prefix = error.Path().string() + ": ";
    return QString::fromStdString(what.starts_with(prefix) ? what.substr(prefix.size()) : what);
}
