/*
 * Writes, copies and syncs scratch files through the suite's file layer, turning a dbf::Error into
 * a Failure that names the path. Writing and syncing are separate calls, so a caller can write
 * several files and then sync them together.
 */
#include "platform/system/scratch_files.h"

#include "platform/dbf/error.h"
#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"

namespace {

Failure CannotWrite(const QString& path, const dbf::Error& error) {
    return Failure(u"The file %1 could not be written: %2"_qs.arg(path, ProblemOf(error)));
}

}  // namespace

void WriteScratchFile(const QString& path, QByteArrayView bytes) {
    try {
        SuiteFiles()
            .Open(NativePath(path), dbf::OpenMode::Create)
            ->Write(0, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    } catch (const dbf::Error& error) {
        throw CannotWrite(path, error);
    }
}

void CopyScratchFile(const QString& source, const QString& target) {
    // The source is read whole into memory before the target is opened.
    WriteScratchFile(target, ReadFileBytes(source));
}

void SyncScratchFiles(const QStringList& paths) {
    std::vector<std::filesystem::path> files;
    for (const QString& path : paths)
        files.push_back(NativePath(path));
    try {
        SyncFiles(files);
    } catch (const dbf::Error& error) {
        // One call covers many files, so the path in the message comes from the error itself.
        throw CannotWrite(FromNativePath(error.Path()), error);
    }
}
