#include "database/import_undo.h"

#include <QFileInfo>

#include <array>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "common/debug_log.h"
#include "database/engine_errors.h"
#include "database/table_files.h"
#include "platform/dbf/options.h"
#include "platform/dbf/table.h"
#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/scratch_files.h"

namespace {

const QString kUndoFolder = u".import-undo"_qs;
/// Its presence is what makes the copies count.
const QString kSealFile = u"sealed"_qs;

QString SealPath(const QString& folder) {
    return folder + u'/' + kSealFile;
}

/// Takes back a commit with what was kept of it; the table must not be open here.
void TakeBack(const QString& dataFile, const QString& kept) {
    dbf::Options options;
    options.Files = &SuiteFiles();
    const std::string undo = ReadFileBytes(kept).toStdString();
    TranslatingErrors([&] { dbf::Table::TakeBack(EnginePath(dataFile), undo, options); });
}

/// Each kept file is `n.keep`, beside `n.path`, which names where it belongs; a kept commit is `n.undo`, which goes
/// back after the commits kept after it.
void PutBack(const QString& folder, const QStringList& missing) {
    std::map<int, std::pair<QString, QString>, std::greater<>> commits;
    for (const QString& named : ListFiles(folder, {u"*.path"_qs})) {
        const QString original = QString::fromUtf8(ReadFileBytes(named));
        const QString stem = named.chopped(5);
        if (PathExists(stem + u".undo"_qs))
            commits[QFileInfo(stem).fileName().toInt()] = {original, stem + u".undo"_qs};
        else
            CopyFileReplacing(stem + u".keep"_qs, original);
    }
    for (const auto& [number, commit] : commits)
        TakeBack(commit.first, commit.second);
    for (const QString& path : missing) {
        if (!DeleteFile(path))
            throw Failure(u"The program was unable to delete the file: "_qs + path);
    }
    if (!DeleteFile(SealPath(folder)))
        throw Failure(u"The program was unable to delete the file: "_qs + SealPath(folder));
    SyncFolder(folder);
    DeleteFolderTree(folder);
}

/// Deletes a folder of kept files that was never sealed, which counts for nothing: the next save or import would clear
/// it, but a passing failure leaves nothing behind, as the folder is tried once more.
void DropUnsealed(const QString& folder) {
    if (!PathExists(folder) || DeleteFolderTree(folder) || DeleteFolderTree(folder))
        return;
    WriteDebugLog(u"What a save kept aside could not be deleted, and goes at the next save or import: "_qs + folder);
}

/// While an import runs, what it kept is no leftover.
void RefuseWhileHeld(const FolderLock& hold, const QString& folder) {
    if (hold.IsRefused()) {
        throw Failure(
            u"Another program is importing into the course in %1.  Please try again once it has finished."_qs.arg(
                QFileInfo(folder).absolutePath()));
    }
}

/// Takes the folder's lock into `hold`, refusing while somebody else keeps it. A save of several tables together keeps
/// it for a moment only, an import for as long as it runs: the first is waited for, briefly, as a table's lock is.
void HoldOrRefuse(std::optional<FolderLock>& hold, const QString& folder) {
    constexpr auto kMomentaryHold = std::chrono::seconds(3);
    const auto giveUp = std::chrono::steady_clock::now() + kMomentaryHold;
    hold.emplace(folder);
    while (hold->IsRefused() && std::chrono::steady_clock::now() < giveUp) {
        hold.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        hold.emplace(folder);
    }
    RefuseWhileHeld(*hold, folder);
}

/// The byte of a table's data file that every reader of its files holds shared, and a commit alone.
constexpr dbf::ByteRange kTableLatch = {0x7FFFFFFF, 1};
constexpr std::size_t kCopyBlock = std::size_t(1) << 20;

/// Waits for the table's latch as long as the table engine waits for any lock.
std::unique_ptr<dbf::File> HoldLatch(const std::filesystem::path& dataFile) {
    std::unique_ptr<dbf::File> file = SuiteFiles().Open(dataFile, dbf::OpenMode::ReadWrite);
    const auto giveUp = std::chrono::steady_clock::now() + dbf::Options().LockWait;
    while (!file->TryLock(kTableLatch, dbf::LockMode::Exclusive)) {
        if (std::chrono::steady_clock::now() > giveUp)
            throw dbf::Error(dbf::ErrorKind::Locked, dataFile, "cannot be locked to be replaced");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return file;
}

std::array<char, 32> HeadOf(dbf::File& dataFile) {
    std::array<char, 32> head{};
    dataFile.Read(0, head);
    return head;
}

/// Leaves the new bytes unsynced: the kept files stand for the table until the import is finished.
void OverwriteFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    FileLayer& files = SuiteFiles();
    const std::unique_ptr<dbf::File> input = files.Open(source, dbf::OpenMode::Read);
    const std::unique_ptr<dbf::File> output =
        files.Open(target, files.Exists(target) ? dbf::OpenMode::ReadWrite : dbf::OpenMode::Create);
    std::vector<char> block(kCopyBlock);
    std::uint64_t offset = 0;
    while (const std::size_t count = input->Read(offset, block)) {
        output->Write(offset, std::string_view(block.data(), count));
        offset += count;
    }
    output->Truncate(offset);
}

/// Writes the files of `replacement` over those of the table at `dataFile`, in place, so that every program that has
/// the table open keeps its files and sees the new rows as it would see a commit. Meanwhile the table's latch keeps
/// the readers of its files waiting, as a commit does; its writers must be kept out by its file lock. The table's
/// journal belonged to the old files and goes. Answers the files written.
std::vector<std::filesystem::path> OverwriteTable(const std::filesystem::path& dataFile,
                                                  const std::filesystem::path& replacement) {
    FileLayer& files = SuiteFiles();
    const std::unique_ptr<dbf::File> latch = HoldLatch(dataFile);
    std::vector<std::filesystem::path> written;
    // Readers know the state of the files by the head of the data file, which every commit changes. Where both heads
    // are alike, the files hold the same commit, and overwriting them would change nothing that readers could notice.
    if (HeadOf(*latch) == HeadOf(*files.Open(replacement, dbf::OpenMode::Read)))
        return written;
    bool namesChanged = false;
    for (const char* extension : {".dbf", ".fpt", ".cdx", ".jnl"}) {
        const auto source = files.Find(std::filesystem::path(replacement).replace_extension(extension));
        const auto target = std::filesystem::path(dataFile).replace_extension(extension);
        const auto present = files.Find(target);
        if (source && std::string_view(extension) != ".jnl") {
            written.push_back(present.value_or(target));
            OverwriteFile(*source, written.back());
            namesChanged = namesChanged || !present;
        } else if (present) {
            files.Remove(*present);
            namesChanged = true;
        }
    }
    // Only a file that came or went needs its name made durable.
    if (namesChanged)
        files.SyncFolderOf(dataFile);
    latch->Unlock(kTableLatch);
    return written;
}

}  // namespace

void ImportUndo::SettleInterrupted(const QString& courseFolder) {
    const QString folder = ResolvePath(courseFolder, kUndoFolder);
    if (!PathExists(folder))
        return;
    std::optional<FolderLock> hold;
    HoldOrRefuse(hold, folder);
    if (!PathExists(SealPath(folder))) {
        // A run that died before sealing changed nothing.
        if (PathExists(folder) && !DeleteFolderTree(folder))
            throw Failure(u"The folder %1 could not be deleted."_qs.arg(folder));
        return;
    }
    PutBack(folder, QString::fromUtf8(ReadFileBytes(SealPath(folder))).split(u'\n', Qt::SkipEmptyParts));
}

ImportUndo::ImportUndo(const QString& courseFolder) : folder_(ResolvePath(courseFolder, kUndoFolder)) {
    SettleInterrupted(courseFolder);
    try {
        HoldOrRefuse(hold_, folder_);
    } catch (const Failure&) {
        // A folder made for a hold that failed holds nothing; one that another import holds is its own.
        const bool refused = hold_ && hold_->IsRefused();
        hold_.reset();
        if (!refused)
            DropUnsealed(folder_);
        throw;
    }
}

void ImportUndo::Keep(const QString& path) {
    Keep(QStringList{path});
}

void ImportUndo::Keep(const QStringList& paths) {
    QStringList present;
    for (const QString& path : paths) {
        const QString resolved = ResolvePath(path);
        if (missing_.contains(resolved) || created_.contains(resolved))
            continue;
        if (PathExists(resolved))
            present << resolved;
        else if (sealed_)
            created_ << resolved;
        else
            missing_ << resolved;
    }
    Copy(present);
}

void ImportUndo::KeepTable(const QString& dataFile) {
    const QString stem = ResolvePath(dataFile).chopped(4);
    bool moreMissing = false;
    QStringList present;
    for (const QString& extension : {u".dbf"_qs, u".cdx"_qs, u".fpt"_qs, u".jnl"_qs}) {
        const QString path = ResolvePath(stem + extension);
        if (PathExists(path)) {
            present << path;
        } else if (!missing_.contains(path)) {
            missing_ << path;
            moreMissing = true;
        }
    }
    Copy(present);
    if (sealed_ && moreMissing)
        WriteSeal();
}

void ImportUndo::KeepCommit(const QString& dataFile, std::string_view undo) {
    if (!sealed_)
        throw Failure(u"A commit to %1 cannot be kept before the seal."_qs.arg(dataFile));
    const QString resolved = ResolvePath(dataFile);
    bool moreMissing = false;
    for (const QString& extension : {u".cdx"_qs, u".fpt"_qs}) {
        const QString path = ResolvePath(resolved.chopped(4) + extension);
        if (!PathExists(path) && !missing_.contains(path)) {
            missing_ << path;
            moreMissing = true;
        }
    }
    const QString kept = folder_ + u'/' + QString::number(copies_.size() / 2) + u".undo"_qs;
    copies_ << kept << kept.chopped(5) + u".path"_qs;
    // One wait for the disk for all three: the seal, the old bytes and, last, the name file, which makes them count.
    FileBatch files;
    const bool seals = !sealWritten_ || moreMissing;
    if (seals)
        files.Write(SealPath(folder_), missing_.join(u'\n').toUtf8());
    files.Write(kept, QByteArrayView(undo.data(), static_cast<qsizetype>(undo.size())));
    files.Write(kept.chopped(5) + u".path"_qs, resolved.toUtf8());
    files.Commit();
    sealWritten_ = sealWritten_ || seals;
}

void ImportUndo::ReplaceTable(const QString& dataFile, const QString& replacement) {
    const QString target = ResolvePath(dataFile);
    if (!sealed_ || !kept_.contains(target))
        throw Failure(u"The table %1 cannot be replaced before it has been kept."_qs.arg(dataFile));
    TranslatingErrors([&] {
        for (const std::filesystem::path& path :
             OverwriteTable(EnginePath(target), EnginePath(ResolvePath(replacement))))
            replaced_ << FromEnginePath(path);
    });
}

void ImportUndo::Copy(const QStringList& paths) {
    QStringList copies;
    QStringList originals;
    for (const QString& path : paths) {
        if (kept_.contains(path) || originals.contains(path))
            continue;
        const QString copy = folder_ + u'/' + QString::number(copies_.size() / 2) + u".keep"_qs;
        CopyScratchFile(path, copy);
        copies_ << copy << copy.chopped(5) + u".path"_qs;
        copies << copy;
        originals << path;
    }
    kept_ += originals;
    if (!sealed_) {
        for (qsizetype index = 0; index < copies.size(); ++index)
            WriteScratchFile(copies[index].chopped(5) + u".path"_qs, originals[index].toUtf8());
        return;
    }
    if (copies.isEmpty())
        return;
    // Once sealed, a copy counts as soon as its name file is there, so that comes last and whole. The disk is waited
    // for once for all of them rather than for each.
    SyncScratchFiles(copies);
    if (!sealWritten_)
        WriteSeal();
    FileBatch names;
    for (qsizetype index = 0; index < copies.size(); ++index)
        names.Write(copies[index].chopped(5) + u".path"_qs, originals[index].toUtf8());
    names.Commit();
}

void ImportUndo::Seal() {
    SyncScratchFiles(copies_);
    // With nothing kept there is nothing to put back, and the seal waits until something is.
    if (!copies_.isEmpty() || !missing_.isEmpty())
        WriteSeal();
    sealed_ = true;
}

void ImportUndo::WriteSeal() {
    WriteFileBytes(SealPath(folder_), missing_.join(u'\n').toUtf8());
    sealWritten_ = true;
}

void ImportUndo::Finish() {
    // Synced only now, so that the disk may have taken them meanwhile.
    SyncScratchFiles(replaced_);
    if (sealWritten_) {
        if (!DeleteFile(SealPath(folder_)))
            throw Failure(u"The program was unable to delete the file: "_qs + SealPath(folder_));
        SyncFolder(folder_);
    }
    sealed_ = false;
    sealWritten_ = false;
    DropUnsealed(folder_);
    hold_.reset();
}

void ImportUndo::Undo() {
    if (sealed_)
        PutBack(folder_, missing_ + created_);
    else
        DropUnsealed(folder_);
    sealed_ = false;
    sealWritten_ = false;
    hold_.reset();
}
