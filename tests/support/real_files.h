#pragma once

#include "platform/system/file_layer.h"

/// The real files, every call handed on as it comes: a test's layer derives from it and changes only the calls that it
/// is about. Put in place with ScopedFileLayer.
class RealFiles : public FileLayer {
public:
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
        return real_.NetworkShare(path);
    }
    std::vector<FolderEntry> List(const std::filesystem::path& folder) override { return real_.List(folder); }
    void CreateFolder(const std::filesystem::path& folder) override { real_.CreateFolder(folder); }
    void RemoveFolder(const std::filesystem::path& folder) override { real_.RemoveFolder(folder); }
    std::unique_ptr<FolderHold> HoldFolder(const std::filesystem::path& folder) override {
        return real_.HoldFolder(folder);
    }

protected:
    FileLayer& real_ = NativeFiles();
};
