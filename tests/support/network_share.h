#pragma once

#include <string>

#include "platform/system/file_layer.h"

/// The real files, but those below `folder` are said to lie on a network share of the given kind, as the system would
/// say of a folder that another computer serves. Put in place with ScopedFileLayer.
class NetworkShareFiles final : public FileLayer {
public:
    NetworkShareFiles(std::filesystem::path folder, std::string kind)
        : folder_(folder.lexically_normal()), kind_(std::move(kind)) {}

    std::unique_ptr<dbf::File> Open(const std::filesystem::path& path, dbf::OpenMode mode) override {
        return real_.Open(path, mode);
    }
    bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }
    std::optional<std::filesystem::path> Find(const std::filesystem::path& path) override { return real_.Find(path); }
    void Remove(const std::filesystem::path& path) override { real_.Remove(path); }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override { real_.Rename(from, to); }
    void SyncFolderOf(const std::filesystem::path& path) override { real_.SyncFolderOf(path); }
    std::unique_ptr<dbf::File> OpenScratch() override { return real_.OpenScratch(); }
    std::optional<std::string> NetworkShare(const std::filesystem::path& path) override {
        const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder_);
        if (!relative.empty() && *relative.begin() != "..")
            return kind_;
        return real_.NetworkShare(path);
    }
    std::vector<FolderEntry> List(const std::filesystem::path& folder) override { return real_.List(folder); }
    void CreateFolder(const std::filesystem::path& folder) override { real_.CreateFolder(folder); }
    void RemoveFolder(const std::filesystem::path& folder) override { real_.RemoveFolder(folder); }
    std::unique_ptr<FolderHold> HoldFolder(const std::filesystem::path& folder) override {
        return real_.HoldFolder(folder);
    }

private:
    std::filesystem::path folder_;
    std::string kind_;
    FileLayer& real_ = NativeFiles();
};
