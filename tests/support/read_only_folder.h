#pragma once

#include "support/real_files.h"

/// The real files, but nothing below `folder` can be made, opened for writing, renamed or removed, as when the folder
/// and its files have been made read-only: the system refuses with a permission error. Files opened before it was put
/// in place keep writing, as open files do. Put in place with ScopedFileLayer.
class ReadOnlyFolderFiles final : public RealFiles {
public:
    explicit ReadOnlyFolderFiles(std::filesystem::path folder) : folder_(folder.lexically_normal()) {}

    std::unique_ptr<dbf::File> Open(const std::filesystem::path& path, dbf::OpenMode mode) override {
        if (mode != dbf::OpenMode::Read)
            Refuse(path);
        return real_.Open(path, mode);
    }
    void Remove(const std::filesystem::path& path) override {
        Refuse(path);
        real_.Remove(path);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Refuse(from);
        Refuse(to);
        real_.Rename(from, to);
    }
    void CreateFolder(const std::filesystem::path& folder) override {
        Refuse(folder);
        real_.CreateFolder(folder);
    }
    void RemoveFolder(const std::filesystem::path& folder) override {
        Refuse(folder);
        real_.RemoveFolder(folder);
    }

private:
    void Refuse(const std::filesystem::path& path) const {
        const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder_);
        if (!relative.empty() && *relative.begin() != "..")
            throw dbf::Error(dbf::ErrorKind::AccessDenied, path, "Permission denied");
    }

    std::filesystem::path folder_;
};
