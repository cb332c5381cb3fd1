#pragma once

#include <QString>

#include <memory>

class FolderHold;

/// Keeps other holders of such a lock out of a folder. It writes no file, and ends with its process however that dies.
class FolderLock {
public:
    /// Creates the folder if need be, and never waits. Throws a Failure when it cannot be created or opened.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Whether somebody else holds the folder. Never true on a file system that has no locks.
    [[nodiscard]] bool IsRefused() const { return !hold_; }

private:
    std::unique_ptr<FolderHold> hold_;
};
