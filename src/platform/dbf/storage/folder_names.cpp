#include "platform/dbf/storage/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace dbf {
namespace {

namespace fs = std::filesystem;

/// File systems that set a folder's change time on every change of its entries, from the same clock as the kernel's
/// coarse real time. Elsewhere (shares, FAT with its two seconds) a kept listing could miss a file.
bool KeepsExactChangeTimes(const std::string& folder) {
    struct statfs system = {};
    if (statfs(folder.c_str(), &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
        case 0xEF53UL:      // ext2, ext3, ext4
        case 0x58465342UL:  // xfs
        case 0x9123683EUL:  // btrfs
        case 0x01021994UL:  // tmpfs
            return true;
        default: return false;
    }
}

/// Whether a folder last changed at `changed` was unchanged at `moment`, and so every later change will give it
/// another change time. A file system that keeps only whole seconds (its times have no fraction) must have had a whole
/// second start since: a change later in the same second would get the same time.
bool ChangedBefore(const timespec& changed, const timespec& moment) {
    if (changed.tv_nsec == 0)
        return changed.tv_sec < moment.tv_sec;
    return changed.tv_sec < moment.tv_sec || (changed.tv_sec == moment.tv_sec && changed.tv_nsec < moment.tv_nsec);
}

/// A folder's names as read, with what tells the same folder unchanged: its status change time, which moves with every
/// entry made, removed or renamed and which, unlike the modification time that unpackers set back, no program can set.
struct Listing {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Changed = {};
    std::vector<std::string> Names;

    bool Describes(const struct stat& folder) const {
        return folder.st_dev == Device && folder.st_ino == Inode && folder.st_ctim.tv_sec == Changed.tv_sec &&
               folder.st_ctim.tv_nsec == Changed.tv_nsec;
    }
};

/// Only so many folders are kept; a run looks into a handful.
constexpr std::size_t kKeptFolders = 16;

std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}

std::unordered_map<std::string, Listing>& Kept() {
    static std::unordered_map<std::string, Listing> kept;
    return kept;
}

std::optional<std::string> FirstMatch(const std::vector<std::string>& names,
                                      const std::function<bool(std::string_view)>& matches) {
    for (const std::string& name : names) {
        if (matches(name))
            return name;
    }
    return std::nullopt;
}

/// Reads every name of the folder; false with `failure` set when it cannot be read.
bool ReadNames(const std::string& folder, std::vector<std::string>& names, std::error_code& failure) {
    const auto close = [](DIR* entries) { closedir(entries); };
    const std::unique_ptr<DIR, decltype(close)> entries(opendir(folder.c_str()), close);
    if (!entries) {
        failure.assign(errno, std::generic_category());
        return false;
    }
    errno = 0;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0) {
        failure.assign(errno, std::generic_category());
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> FindInFolder(const fs::path& folder, const std::function<bool(std::string_view)>& matches,
                                        std::error_code& failure) {
    failure.clear();
    const std::string path = folder.empty() ? std::string(".") : folder.string();
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            failure.assign(errno, std::generic_category());
        return std::nullopt;
    }
    // A relative path would name another folder after a change of the working folder.
    const bool keepable = folder.is_absolute();
    if (keepable) {
        const std::scoped_lock lock(Guard());
        const auto kept = Kept().find(path);
        if (kept != Kept().end() && kept->second.Describes(status))
            return FirstMatch(kept->second.Names, matches);
    }

    // Every change after this moment gets a change time from here on, so a folder whose change time is still earlier
    // once it has been read was read complete.
    timespec before = {};
    clock_gettime(CLOCK_REALTIME_COARSE, &before);
    Listing listing;
    if (!ReadNames(path, listing.Names, failure))
        return std::nullopt;
    std::optional<std::string> found = FirstMatch(listing.Names, matches);
    if (keepable && stat(path.c_str(), &status) == 0 && ChangedBefore(status.st_ctim, before) &&
        KeepsExactChangeTimes(path)) {
        listing.Device = status.st_dev;
        listing.Inode = status.st_ino;
        listing.Changed = status.st_ctim;
        const std::scoped_lock lock(Guard());
        if (Kept().size() >= kKeptFolders && !Kept().contains(path))
            Kept().clear();
        Kept().insert_or_assign(path, std::move(listing));
    }
    return found;
}

}  // namespace dbf
