#pragma once

#include <QString>

#include <optional>

#include "platform/system/folder_lock.h"

/// Where one run keeps its work folders, which it empties at will: the suite's temporary folder or, while other runs
/// are using that, a numbered folder in it.
class OwnTempFolder {
public:
    /// Throws a Failure when no folder can be created.
    explicit OwnTempFolder(const QString& sharedFolder);

    const QString& Path() const { return path_; }

private:
    QString path_;
    std::optional<FolderLock> lock_;
};
