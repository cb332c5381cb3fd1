#include "database/repair/table_repair.h"

#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

#include "common/debug_log.h"
#include "database/engine_errors.h"
#include "database/repair/data_file.h"
#include "database/schema/key_expression.h"
#include "database/schema/structure_check.h"
#include "database/table_files.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

constexpr int kLockCreationMilliseconds = 1'000;
constexpr int kLockWaitMilliseconds = 60'000;

/// The folder beside a table in which it is repaired, held against other programs. It is on the table's own file
/// system, so that files move into place in one step.
class RepairBench {
public:
    RepairBench(const QString& folder, const QString& name)
        : folder_(folder), name_(name), root_(RootOf(folder, name)), lock_(root_ + u".lock"_qs) {
        // Found out later, a write-protected file would stop the replacing half-way, and its undoing too.
        for (const QString& file : TableFiles(folder, name)) {
            if (!QFileInfo(file).isWritable())
                throw ToDatabaseError({dbf::ErrorKind::AccessDenied, EnginePath(file), "cannot be replaced"});
        }
        // A repair may take long; the lock of a program that died is recognised by its process id.
        lock_.setStaleLockTime(0);
        if (lock_.tryLock(kLockCreationMilliseconds))
            return;
        // One that died before it wrote its id leaves an empty lock.
        if (!lock_.getLockInfo(nullptr, nullptr, nullptr))
            lock_.removeStaleLockFile();
        if (lock_.tryLock(kLockWaitMilliseconds))
            return;
        const bool held = lock_.error() == QLockFile::LockFailedError;
        throw ToDatabaseError({held ? dbf::ErrorKind::Locked : dbf::ErrorKind::AccessDenied,
                               EnginePath(TableFilePath(folder, name)), "cannot be locked for repair"});
    }

    static QString RootOf(const QString& folder, const QString& name) {
        return folder + u'/' + name.toLower() + u".repair"_qs;
    }

    QString NewFolder(const QString& name) const { return CreateFolderPath(root_ + u'/' + name); }

    /// Replaces the table's files by those in `rebuilt`.
    void Install(const QString& rebuilt) const {
        const QString copying = NewFolder(u"copying"_qs);
        for (const QString& file : TableFiles(folder_, name_))
            CopyFileReplacing(file, copying + u'/' + QFileInfo(file).fileName());
        RenameFolder(copying, Originals());

        PutInPlace(rebuilt);
        RenameFolder(Originals(), root_ + u"/replaced"_qs);
    }

    /// Undoes an Install that did not finish, and clears the bench.
    void Reset() const {
        if (PathExists(Originals())) {
            PutInPlace(Originals());
            RenameFolder(Originals(), root_ + u"/restored"_qs);
        }
        DeleteFolderTree(root_);
    }

private:
    /// Exists exactly as long as the table's files may be a mixture of old and new.
    QString Originals() const { return root_ + u"/originals"_qs; }

    void PutInPlace(const QString& source) const {
        for (const QString& file : TableFiles(folder_, name_)) {
            if (!PathExists(source + u'/' + QFileInfo(file).fileName()) && !DeleteFile(file))
                throw Failure(u"The program was unable to delete the file: "_qs + file);
        }
        // The data file goes last: it is by that file that other programs notice the change.
        const QStringList files = TableFiles(source, name_);
        std::for_each(files.rbegin(), files.rend(), [this](const QString& file) {
            CopyFileReplacing(file, ResolvePath(folder_, QFileInfo(file).fileName()));
        });
    }

    QString folder_;
    QString name_;
    QString root_;
    QLockFile lock_;
};

/// The fields of the current schema, and any others that the damaged table has, none narrower than it was.
std::vector<dbf::FieldDefinition> RebuiltFields(const dbf::Table& damaged, const TableDefinition* definition) {
    std::vector<dbf::FieldDefinition> fields;
    if (definition)
        fields = EngineFields(*definition);
    for (dbf::FieldDefinition field : damaged.Fields()) {
        // No field of ours can be null: one that was is blank.
        if (field.Name == "_NULLFLAGS")
            continue;
        if (field.Type == dbf::FieldType::Integer)
            field = {field.Name, dbf::FieldType::Numeric, 11};
        else if (field.Type == dbf::FieldType::Float)
            field.Type = dbf::FieldType::Numeric;
        const auto defined =
            std::ranges::find_if(fields, [&](const auto& each) { return IsSameName(each.Name, field.Name); });
        if (defined == fields.end())
            fields.push_back(field);
        else if (defined->Type == field.Type && field.Type != dbf::FieldType::Memo)
            defined->Width = std::max(defined->Width, field.Width);
    }
    return fields;
}

/// A table that the schema does not know has only its own index to say what its tags are.
std::vector<dbf::TagDefinition> TagsOfOldIndex(const QString& folder, const QString& name, const QString& mended) {
    const QString index = ResolvePath(folder, name + u".cdx"_qs);
    if (!PathExists(index))
        return {};
    CopyFileReplacing(index, mended + u'/' + name + u".cdx"_qs);
    try {
        return dbf::Table::Open(EnginePath(TableFilePath(mended, name)),
                                {.Mode = dbf::Access::ReadOnly, .Files = &SuiteFiles()})
            .Tags();
    } catch (const dbf::Error&) {
        return {};
    }
}

/// Copies the data file, with a true header, and the memo file into `mended`. Returns the number of rows.
int CopyWithMendedHeader(const QString& folder, const QString& name, const QString& mended) {
    const std::optional<QByteArray> bytes = TryReadFileBytes(TableFilePath(folder, name));
    if (!bytes)
        throw Failure(u"Can't read table bytes"_qs);
    const std::optional<DataFileShape> shape = ReadDataFileShape(*bytes);
    if (!shape || IsRecordWidthDoubtful(*bytes, *shape))
        throw Failure(u"Can't determine record width"_qs);
    const int count = RecoverRecordCount(*bytes, *shape);
    // An empty table is sound, and so is one that lost only its last row. Otherwise only a backup can help.
    if (count == 0 && StatedRecordCount(*bytes) > 1)
        throw Failure(u"Could not determine record count"_qs);
    if (IsDataOffsetDoubtful(*bytes, *shape))
        throw Failure(u"Can't determine data offset"_qs);

    WriteFileBytes(TableFilePath(mended, name), WithMendedHeader(*bytes, *shape));
    if (const QString memos = ResolvePath(folder, name + u".fpt"_qs); PathExists(memos))
        CopyFileReplacing(memos, mended + u'/' + name + u".fpt"_qs);
    return count;
}

void Rebuild(const QString& folder, const QString& name, const RepairBench& bench) {
    const QString mended = bench.NewFolder(u"mended"_qs);
    const QString rebuilt = bench.NewFolder(u"rebuilt"_qs);
    const int count = CopyWithMendedHeader(folder, name, mended);

    const TableDefinition* definition = FindTableLayout(name);
    const auto tags = definition ? EngineTags(*definition) : TagsOfOldIndex(folder, name, mended);
    const auto source = dbf::Table::Open(EnginePath(TableFilePath(mended, name)),
                                         {.Mode = dbf::Access::Salvage, .Files = &SuiteFiles()});
    auto target = dbf::Table::Create(EnginePath(TableFilePath(rebuilt, name)), RebuiltFields(source, definition), tags,
                                     {.Commits = dbf::Durability::Deferred, .Files = &SuiteFiles()});

    int kept = 0;
    dbf::Batch batch = target.BeginBatch();
    for (const dbf::Cursor& row : source.Rows()) {
        if (target.Append(target.NewRecord().CopyFrom(row)) == dbf::WriteResult::Done)
            ++kept;
    }
    batch.Commit();

    bench.Install(rebuilt);
    WriteDebugLog(
        u"Repaired %1: %2 rows found, %3 live rows kept"_qs.arg(TableFilePath(folder, name)).arg(count).arg(kept));
}

/// Keeps others from writing to a table that still opens; one that does not has no writers.
std::optional<dbf::Lock> HoldStill(const QString& path, const DatabaseSettings& settings) {
    try {
        return dbf::Table::Open(EnginePath(path), settings.ReadOnly().Engine).Freeze();
    } catch (const dbf::Error& error) {
        if (error.Kind() == dbf::ErrorKind::Locked || error.Kind() == dbf::ErrorKind::AccessDenied)
            throw ToDatabaseError(error);
        return std::nullopt;
    }
}

}  // namespace

void RepairTable(const QString& folder, const QString& name, const DatabaseSettings& settings) {
    const RepairBench bench(folder, name);
    bench.Reset();
    const std::optional<dbf::Lock> still = HoldStill(TableFilePath(folder, name), settings);
    try {
        Rebuild(folder, name, bench);
    } catch (const std::runtime_error& error) {
        bench.Reset();
        throw DatabaseError(
            DatabaseError::Kind::Unrepairable,
            u"Table: %1 could not be opened. An attempt to automatically correct the table has failed.\n\n"
            "Error Message = %2\n\nPlease call %3."_qs.arg(TableFilePath(folder, name), MessageOf(error),
                                                           settings.SupportContact));
    }
    bench.Reset();
}

void UndoInterruptedRepair(const QString& folder, const QString& name) {
    if (QFileInfo::exists(RepairBench::RootOf(folder, name)))
        RepairBench(folder, name).Reset();
}

void ReplaceTableFiles(const QString& folder, const QString& name, const QString& sourceFolder) {
    const RepairBench bench(folder, name);
    bench.Reset();
    try {
        bench.Install(sourceFolder);
    } catch (const Failure&) {
        bench.Reset();
        throw;
    }
    bench.Reset();
}
