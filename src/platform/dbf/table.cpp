/*
 * Gives callers their view of a table, passing nearly all work to a shared Store. Tables, cursors,
 * batches and wrapped locks each hold a reference to that Store, so it stays open until the last
 * of them is gone. Reads of rows and tags run inside the Store's Attempt. Only creating a table
 * and taking back a commit handle files directly here, and both depend on the order of their
 * writes, syncs and renames.
 */
#include "platform/dbf/table.h"

#include "platform/dbf/engine/store.h"

namespace dbf {
namespace {

namespace fs = std::filesystem;

// Works on a copy, so the caller's options keep their null. The functions below that use Files
// directly expect it to be filled in.
Options WithFileSystem(Options options) {
    if (!options.Files)
        options.Files = &NativeFileSystem();
    return options;
}

// Builds the index through cached files that are given a path but no open file, and returns its
// bytes for the caller to write. The rows are loaded from the empty table first, since the index
// is built over them.
std::string EmptyIndex(const fs::path& path, std::string_view emptyTable, const std::vector<TagRule>& rules) {
    CachedFile dataBytes(path);
    dataBytes.Write(0, emptyTable);
    DataFile rows(dataBytes);
    rows.Load(false);
    CachedFile indexBytes(path);
    IndexFile index(indexBytes, rows);
    index.Build(rules);
    index.Seal();
    return indexBytes.Read(0, indexBytes.Size());
}

void WriteFile(const fs::path& path, std::string_view bytes, const Options& options) {
    const auto file = options.Files->Open(path, OpenMode::Create);
    file->Write(0, bytes);
    if (options.Commits == Durability::Synced)
        file->Sync();
}

/// The data file appears last and whole, so there is either a complete table or none.
void WriteEmptyTable(const Layout& layout, const std::vector<TagRule>& rules, const Options& options) {
    FileSystem& files = *options.Files;
    const fs::path& path = layout.Path();
    const auto syncFolder = [&] {
        if (options.Commits == Durability::Synced)
            files.SyncFolderOf(path);
    };
    // Companions left by an earlier table of this name go first, or they would stand beside the
    // new table as if they were its own.
    for (const char* extension : {".jnl", ".cdx", ".fpt"}) {
        if (const auto leftover = files.Find(CompanionPath(path, extension)))
            files.Remove(*leftover);
    }
    const std::string table = DataFile::EmptyFile(layout, !rules.empty());
    if (!layout.MemoPositions().empty())
        WriteFile(CompanionPath(path, ".fpt"), MemoFile::EmptyFile(), options);
    if (!rules.empty())
        WriteFile(CompanionPath(path, ".cdx"), EmptyIndex(path, table, rules), options);
    WriteFile(CompanionPath(path, ".new"), table, options);
    // The companions and the new file must have their names on disk before the rename makes the
    // table visible. The second sync then makes the rename itself last.
    syncFolder();
    files.Rename(CompanionPath(path, ".new"), path);
    syncFolder();
}

/// Makes a lock keep the table open.
Lock Holding(std::shared_ptr<Store> store, Lock lock) {
    // Releasing the outer lock resets the inner one while the captured store is still alive, so
    // the lock never outlasts what it was taken from.
    return Lock([store = std::move(store), held = std::make_shared<Lock>(std::move(lock))]() mutable { held.reset(); });
}

std::optional<Lock> Holding(std::shared_ptr<Store> store, std::optional<Lock> lock) {
    return lock ? std::optional(Holding(std::move(store), std::move(*lock))) : std::nullopt;
}

}  // namespace

Table Table::Create(const fs::path& path, const std::vector<FieldDefinition>& fields,
                    const std::vector<TagDefinition>& tags, const Options& options) {
    const Options complete = WithFileSystem(options);
    const Layout layout = Layout::Define(path, fields);
    const std::vector<TagRule> rules = DefineTags(tags, layout);
    // With the native file system this also finds a name that differs only in case, so
    // students.dbf is refused beside STUDENTS.DBF.
    if (const auto existing = complete.Files->Find(path))
        throw Error(ErrorKind::AlreadyExists, *existing, "the table exists already");
    // Before anything is written, so that nothing is left in a folder that is refused.
    RequireLocalTable(*complete.Files, path);
    WriteEmptyTable(layout, rules, complete);
    return Open(path, complete);
}

Table Table::Open(const fs::path& path, const Options& options) {
    return Table(std::make_shared<Store>(path, WithFileSystem(options)));
}

// Undoes a commit that already stands by placing its old bytes as the table's journal and letting
// a checkpoint recover from it. The bytes must be in the form that UndoJournal reads.
void Table::TakeBack(const fs::path& path, std::string_view undo, const Options& options) {
    const Options complete = WithFileSystem(options);
    Table table = Open(path, complete);
    // Other writers wait until the old bytes are back.
    const std::optional<Lock> lock = table.LockFile();
    if (!lock)
        throw Error(ErrorKind::Locked, path, "is being written to elsewhere");
    // Settles the table's own journal first, because the old bytes are about to take its name.
    table.Checkpoint();
    FileSystem& files = *complete.Files;
    // Starts from the name as it is stored, so the journal is looked for beside the real file even
    // if the caller spelled it in another case.
    const fs::path journal = CompanionPath(files.Find(path).value_or(path), ".jnl");
    // The checkpoint leaves the journal to another opening that may still write to it, which this one must not.
    if (files.Exists(journal))
        throw Error(ErrorKind::Locked, path, "is open elsewhere, so a commit to it cannot be taken back now");
    {
        const std::unique_ptr<File> file = files.Open(journal, OpenMode::Create);
        file->Write(0, undo);
        // Synced whatever the options say: the old bytes must be on disk before the checkpoint
        // starts to change the files.
        file->Sync();
    }
    // Finding a journal of old bytes, the checkpoint puts them back where they belong to the files' state, syncs the
    // files and removes it; so would the next opening after a death.
    table.Checkpoint();
}

const fs::path& Table::Path() const {
    return store_->Fields()->Path();
}

const std::vector<FieldDefinition>& Table::Fields() const {
    return store_->Fields()->Fields();
}

std::optional<int> Table::FindField(std::string_view name) const {
    return store_->Fields()->Find(name);
}

std::vector<TagDefinition> Table::Tags() const {
    return store_->Attempt([&] {
        // The list begins inside the attempt, so a repeated run would not add to the tags of an
        // earlier one.
        std::vector<TagDefinition> definitions;
        for (const Tag& tag : store_->Index().Tags())
            definitions.push_back(tag.Rule().Definition);
        return definitions;
    });
}

bool Table::HasTag(std::string_view name) const {
    return store_->Attempt([&] { return store_->FindTag(name).has_value(); });
}

int Table::RecordCount() const {
    return store_->Attempt([&] { return store_->Rows().Count(); });
}

Cursor Table::NewCursor(std::string_view tag, DeletedRows deleted) const {
    return Cursor(store_, tag, deleted);
}

RowRange Table::Rows(std::string_view tag, DeletedRows deleted) const {
    Cursor cursor = NewCursor(tag, deleted);
    // The cursor must be placed before it is moved into the range, which is told separately
    // whether there is a first row.
    const bool any = cursor.Top();
    return RowRange(std::move(cursor), any);
}

RowRange Table::Matching(std::string_view tag, const Key& key) const {
    Cursor cursor = NewCursor(tag);
    const bool any = cursor.Seek(key);
    return RowRange(std::move(cursor), any);
}

std::optional<Record> Table::Find(std::string_view tag, const Key& key) const {
    Cursor cursor = NewCursor(tag);
    // One attempt around both, so that the row cannot move between being found and being read.
    return store_->Attempt(
        [&] { return cursor.SeekExact(key) ? std::optional(store_->Read(cursor.Number())) : std::nullopt; });
}

Record Table::Read(RecordNumber number) const {
    return store_->Attempt([&] { return store_->Read(number); });
}

// Fills a record that the caller already has, so a loop over many rows can use one record
// throughout.
void Table::Read(RecordNumber number, Record& record) const {
    store_->Attempt([&] { store_->Read(number, record); });
}

Record Table::NewRecord() const {
    return store_->NewRecord();
}

WriteResult Table::Append(Record& record) {
    return store_->Append(record);
}

WriteResult Table::Update(Record& record) {
    return store_->Update(record);
}

void Table::Delete(const Row& row) {
    (void)store_->Mark(row, kDeletedMark);  // No tag refuses a deleted row.
}

WriteResult Table::Recall(const Row& row) {
    return store_->Mark(row, kLiveMark);
}

void Table::Pack() {
    store_->Pack();
}

void Table::Reindex() {
    // A null pointer says that no tags were given, which differs from a pointer to an empty list
    // in the overload below.
    store_->Reindex(nullptr);
}

void Table::Reindex(const std::vector<TagDefinition>& tags) {
    store_->Reindex(&tags);
}

bool Table::Verify() const {
    return store_->Verify();
}

std::uint64_t Table::Revision() const {
    return store_->Attempt([&] { return store_->Revision(); });
}

int Table::IndexRepairs() const {
    return store_->IndexRepairs();
}

Batch Table::BeginBatch() {
    return Batch(store_);
}

void Table::Sync() {
    store_->Sync();
}

void Table::Checkpoint() {
    store_->Checkpoint();
}

std::optional<Lock> Table::LockRecord(RecordNumber number) {
    // The result may outlive this Table, as it holds the store itself. No lock stays no lock.
    return Holding(store_, store_->LockRecord(number));
}

std::optional<Lock> Table::LockFile() {
    return Holding(store_, store_->LockFile());
}

void Table::CopyTo(const fs::path& path, const Options& options) const {
    store_->CopyTo(path, WithFileSystem(options));
}

Lock Table::Freeze() const {
    return Holding(store_, store_->Freeze());
}

// The lock is taken through the member, because the parameter has been moved from by then. The
// batch begins only under the lock, and if beginning throws, the members are still destroyed and
// the lock is let go.
Batch::Batch(std::shared_ptr<Store> store) : store_(std::move(store)), lock_(store_->Require(store_->LockFile())) {
    store_->Begin();
}

Batch::~Batch() {
    // A batch that was not committed is dropped here. The members go after this body, so the file
    // stays locked until the store has abandoned the writes.
    if (store_)
        store_->Abandon();
}

bool Batch::HasWrites() const {
    return store_ && store_->HasBatchedWrites();
}

void Batch::Commit() {
    Commit({});
}

void Batch::Commit(const std::function<void(std::string_view)>& keepUndo) {
    // Both are moved out before committing, so the batch is over even if the commit throws, and
    // the destructor abandons nothing. On leaving, the lock goes before the store. A second call
    // finds no store and does nothing.
    const std::shared_ptr<Store> store = std::move(store_);
    const Lock lock = std::move(lock_);
    if (store)
        store->Commit(keepUndo);
}

}  // namespace dbf
