#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbf/error.h"
#include "platform/dbf/file_system.h"

struct FolderEntry {
    std::string Name;
    bool IsFolder = false;
};

/// An exclusive hold on a folder, which ends when it is destroyed or its process dies, however that happens.
class FolderHold {
public:
    virtual ~FolderHold() = default;
    /// Whether the folder held is still the one at `folder`: one that another holder removed between its making and
    /// its lock is held by nobody who looks for it there.
    [[nodiscard]] virtual bool IsAt(const std::filesystem::path& folder) const = 0;
};

/// Every file and folder that the programs touch goes through this one layer: the table engine's file system, with
/// what whole files and folders need besides. Every failure is a `dbf::Error` that names the path. Tests put a layer
/// in its place that fails on demand.
class FileLayer : public dbf::FileSystem {
public:
    /// The entries of the folder, without "." and "..", in no particular order. A folder that does not exist has none.
    virtual std::vector<FolderEntry> List(const std::filesystem::path& folder) = 0;
    /// Creates one folder in an existing one, open to its user alone. A folder that exists already is no failure.
    virtual void CreateFolder(const std::filesystem::path& folder) = 0;
    /// Removes an empty folder. A folder that does not exist is no failure.
    virtual void RemoveFolder(const std::filesystem::path& folder) = 0;
    /// Holds the existing folder against every other hold of it, in this process or another, and never waits. Null
    /// while another hold has it. On a file system that has no locks the hold keeps nobody out.
    virtual std::unique_ptr<FolderHold> HoldFolder(const std::filesystem::path& folder) = 0;
};

/// The layer in use: the real files, unless a test has put another in their place. It follows such a change even
/// where it was taken before.
FileLayer& SuiteFiles();

/// The real files, whatever is in use.
FileLayer& NativeFiles();

/// Puts `files` in the place of the layer for as long as it lives. Not owned. For tests, on one thread; a file that is
/// open stays with the layer that opened it.
class ScopedFileLayer {
public:
    explicit ScopedFileLayer(FileLayer& files);
    ~ScopedFileLayer();
    ScopedFileLayer(const ScopedFileLayer&) = delete;
    ScopedFileLayer& operator=(const ScopedFileLayer&) = delete;

private:
    FileLayer* previous_;
};

/// Syncs the files through SuiteFiles(), each opened with `mode`, having started each on its way to the disk before
/// waiting for any, so that the disk takes them together rather than one after another. Throws the `dbf::Error` of
/// the first that fails.
void SyncFiles(const std::vector<std::filesystem::path>& paths, dbf::OpenMode mode = dbf::OpenMode::Read);

/// The path as the operating system takes it.
std::filesystem::path NativePath(const QString& path);
QString FromNativePath(const std::filesystem::path& path);

/// The problem that the error states, without the path in front.
QString ProblemOf(const dbf::Error& error);
