#include "platform/system/folder_lock.h"

#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"

FolderLock::FolderLock(const QString& folder) {
    const QString path = CreateFolderPath(folder);
    try {
        hold_ = SuiteFiles().HoldFolder(NativePath(path));
        // Another holder may have removed the folder, as a leftover, between its making here and its lock: what is
        // held then is nothing that anyone finds, and the folder counts as held by somebody else until tried again.
        if (hold_ && !hold_->IsAt(NativePath(path)))
            hold_.reset();
    } catch (const dbf::Error& error) {
        throw Failure(u"The folder %1 could not be locked: %2"_qs.arg(path, ProblemOf(error)));
    }
}

FolderLock::~FolderLock() = default;
