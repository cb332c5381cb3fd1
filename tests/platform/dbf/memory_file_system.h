/*
 * Keeps two byte strings for each file and two lists of names: what programs see now, and what was
 * last synced. Open files share their content with the lists, so a write shows at once through
 * every handle. Sync brings a file's bytes to the synced side and SyncFolderOf brings the names,
 * neither doing the other's work. AfterPowerCut mixes the two sides at random, and its result can
 * go to the constructor to start again from there.
 */
#pragma once

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "platform/dbf/error.h"
#include "platform/dbf/file_system.h"

namespace dbf {

/// Files in memory that know what has been synced, and so what a power cut could leave. Every lock is granted.
class MemoryFileSystem final : public FileSystem {
public:
    using Contents = std::map<std::string, std::string>;

    explicit MemoryFileSystem(const Contents& contents = {}) {
        for (const auto& [name, bytes] : contents)
            names_[name] = std::make_shared<Content>(Content{bytes, bytes});
        // Both lists point to the same contents, so a later Sync counts whichever list a power cut
        // leaves.
        syncedNames_ = names_;
    }

    Contents Now() const {
        Contents contents;
        for (const auto& [name, content] : names_)
            contents[name] = content->Bytes;
        return contents;
    }

    /// Of what was not synced, each sector, each size and the folder's list is either old or new.
    Contents AfterPowerCut(std::mt19937& random) const {
        constexpr std::size_t kSector = 512;
        Contents contents;
        // The list is drawn once for the whole cut, so unsynced creations, renames and removals
        // all happen or all do not.
        for (const auto& [name, content] : random() % 2 ? names_ : syncedNames_) {
            std::string bytes = content->Synced;
            // With 600 bytes synced and 1500 now, the size becomes one or the other. Growth is
            // filled with zeros, which stay wherever no new sector is copied below.
            bytes.resize(random() % 2 ? content->Bytes.size() : bytes.size());
            const std::size_t end = std::min(bytes.size(), content->Bytes.size());
            // A share of 0 leaves every sector old, 1 takes about half of the new ones and 2 takes
            // them all.
            const unsigned share = random() % 3;
            for (std::size_t at = 0; at < end; at += kSector) {
                if (random() % 2 < share)
                    content->Bytes.copy(&bytes[at], std::min(kSector, end - at), at);
            }
            contents[name] = bytes;
        }
        return contents;
    }

    std::unique_ptr<File> Open(const std::filesystem::path& path, OpenMode mode) override {
        if (!Exists(path) && mode != OpenMode::Create)
            throw Error(ErrorKind::NotFound, path, "no such file");
        auto& content = names_.try_emplace(path, std::make_shared<Content>()).first->second;
        // Synced is left alone, so a power cut can still bring back the old bytes of a file that
        // was created anew.
        if (mode == OpenMode::Create)
            content->Bytes.clear();
        return std::make_unique<MemoryFile>(content, &names_);
    }
    bool Exists(const std::filesystem::path& path) override { return names_.contains(path); }
    std::optional<std::filesystem::path> Find(const std::filesystem::path& path) override {
        return Exists(path) ? std::optional(path) : std::nullopt;
    }
    void Remove(const std::filesystem::path& path) override { names_.erase(path); }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        names_[to] = names_.at(from);
        names_.erase(from);
    }
    void SyncFolderOf(const std::filesystem::path&) override { syncedNames_ = names_; }
    std::unique_ptr<File> OpenScratch() override {
        return std::make_unique<MemoryFile>(std::make_shared<Content>(), nullptr);
    }
    std::optional<std::string> NetworkShare(const std::filesystem::path&) override { return std::nullopt; }

private:
    struct Content {
        std::string Bytes;
        std::string Synced;
    };

    using Names = std::map<std::string, std::shared_ptr<Content>>;

    class MemoryFile final : public File {
    public:
        /// `names` is null for a file that never had a name.
        MemoryFile(std::shared_ptr<Content> content, const Names* names)
            : content_(std::move(content)), names_(names) {}

        std::uint64_t Size() override { return content_->Bytes.size(); }
        std::size_t Read(std::uint64_t offset, std::span<char> into) override {
            // An offset past the end would make copy throw; here it reads 0 bytes, and a read
            // across the end is cut short.
            return offset < Size() ? content_->Bytes.copy(into.data(), into.size(), offset) : 0;
        }
        void Write(std::uint64_t offset, std::string_view bytes) override {
            // Writing 4 bytes at offset 10 of a 6-byte file first makes it 14 long, with zeros
            // from 6 to 9.
            Truncate(std::max(Size(), offset + bytes.size()));
            content_->Bytes.replace(offset, bytes.size(), bytes);
        }
        void Truncate(std::uint64_t size) override { content_->Bytes.resize(size); }
        void Sync() override { content_->Synced = content_->Bytes; }
        bool IsOrphaned() override {
            // Contents are compared, not names: a renamed file is still found, a removed or
            // replaced one is not.
            return names_ && std::ranges::none_of(*names_, [&](const auto& entry) { return entry.second == content_; });
        }
        bool TryLock(ByteRange, LockMode) override { return true; }
        void Unlock(ByteRange) noexcept override {}

    private:
        std::shared_ptr<Content> content_;
        const Names* names_;
    };

    Names names_;
    Names syncedNames_;
};

}  // namespace dbf
