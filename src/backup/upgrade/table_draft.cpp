/*
 * Builds a new version of a table in a scratch folder, so that the target stays untouched until
 * Replace. Rows enter through AddRows or MergeUsers and pass through Convert, which brings them to
 * the present layout and gives them their new owner. Users are merged first, since MergeUsers
 * returns the id map that AddRows takes as `owners` for other tables. Between sources the earlier
 * row wins; identities_ and digests_ remember what has come in, and Intake counts what was added
 * and what had to give way.
 */
#include "backup/upgrade/table_draft.h"

#include <algorithm>

#include "backup/upgrade/old_fields.h"
#include "common/installation.h"
#include "database/database_folder.h"
#include "database/repair/table_repair.h"
#include "database/schema/construction.h"
#include "database/schema/structure_check.h"
#include "database/table_files.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/text_encoding.h"

namespace {

std::string Stored(const QString& text) {
    return ToWindows1252(text).toStdString();
}

UserId UserOf(const dbf::Row& row) {
    return UserId(static_cast<int>(row.Integer("user_id")));
}

/// A key of blanks and zeros identifies nothing.
bool IsUsableKey(const std::string& key) {
    // The first character other than a blank or zero must be a digit: "  0012" is usable, while
    // "0000" and "00AB" are not.
    const size_t first = key.find_first_not_of(" 0");
    return first != std::string::npos && key[first] >= '1' && key[first] <= '9';
}

std::string ContentOf(const TableDefinition& definition, const dbf::Row& row) {
    std::string content;
    // The zero byte before each value keeps the field borders, so "ab" and "c" don't read the same
    // as "a" and "bc".
    for (const FieldDefinition& field : definition.Fields)
        content += '\0' + row.Text(field.Name);
    return content;
}

QString PathOf(const QTemporaryDir& scratch) {
    if (!scratch.isValid())
        throw Failure(u"A work folder could not be created: "_qs + scratch.errorString());
    return scratch.path();
}

}  // namespace

// The table is created inside the scratch folder, so scratch_ must be declared before table_ in
// the class. QTemporaryDir deletes the folder along with the draft, whether or not Replace was
// called.
TableDraft::TableDraft(const TableDefinition& definition, const Installation& installation,
                       const DatabaseSettings& settings, std::function<void()> working)
    : definition_(definition),
      installation_(installation),
      settings_(settings.Deferred()),
      working_(std::move(working)),
      scratch_(CreateFolderPath(installation.WorkFolder()) + u"/table-XXXXXX"_qs),
      table_(CreateTableFromDefinition(PathOf(scratch_), definition, settings_.Engine)) {}

TableDraft::Intake TableDraft::AddRows(const dbf::Table& source, const UserIdMap& owners, const RowFilter& wanted) {
    Intake intake;
    std::set<std::string> added;
    const auto append = [&](dbf::Record& record) {
        // The table may refuse a row whose identity is new here. That counts as displaced only if
        // no row with the same content has come in.
        if (table_.Append(record) == dbf::WriteResult::Done) {
            added.insert(IdentityOf(record));
            digests_.insert(DigestOf(record));
            ++intake.Added;
        } else if (!digests_.contains(DigestOf(record))) {
            ++intake.Displaced;
        }
    };

    // Print schemes whose id is taken wait here until the source is read through. A new id given
    // at once could be one that a later row of the same source brings with it.
    std::vector<dbf::Record> renumbered;
    dbf::Batch batch = table_.BeginBatch();
    for (const dbf::Cursor& row : source.Rows()) {
        working_();
        if (wanted && !wanted(row))
            continue;
        dbf::Record record = Convert(source, row, owners);
        // For an identity known from an earlier source there are three outcomes: a print scheme
        // with a name new to its owner is kept under another id, a teacher's row with different
        // content is counted as displaced, and the rest are dropped without a count.
        if (!identities_.contains(IdentityOf(record)))
            append(record);
        else if (definition_.FileName == u"printopt" && !HasRowNamedLike(record))
            renumbered.push_back(std::move(record));
        else if (IsTeachersRow(record) && !digests_.contains(DigestOf(record)))
            ++intake.Displaced;
    }
    // The free id is sought anew for each scheme, after the one before it was appended, so two
    // schemes don't get the same id.
    for (dbf::Record& record : renumbered)
        append(record.SetText(definition_.KeyTag, Stored(FormatRecordKey(NextFreeId(kDefaultIdRange)))));
    batch.Commit();
    // Joined only now, so rows are compared with earlier sources and not with their own. Doubles
    // within one source are left to the table's unique key.
    identities_.merge(added);
    return intake;
}

UserIdMap TableDraft::MergeUsers(const dbf::Table& source) {
    std::map<std::string, UserId> idsByName;
    for (const dbf::Cursor& row : table_.Rows())
        idsByName.emplace(NameOf(row), UserOf(row));

    UserIdMap ids;
    for (const dbf::Cursor& row : source.Rows()) {
        // Users are the same when their names match apart from case and outer blanks. If the
        // source has "ann" as 3 and the table has "ANN" as 7, the map gets 3 to 7 and no row is
        // added.
        if (!idsByName.contains(NameOf(row))) {
            const UserId id(NextFreeId(kUserIdRange));
            // The one-entry map makes Convert write the new id into the user's own row.
            if (table_.Append(Convert(source, row, {{UserOf(row), id}})) == dbf::WriteResult::Done)
                idsByName.emplace(NameOf(row), id);
        }
        ids.emplace(UserOf(row), idsByName.at(NameOf(row)));
    }
    return ids;
}

void TableDraft::AddDefaultRows() {
    // The default rows are those of the table as it opens in a new, empty database folder. The
    // filter below lets in only those whose identity and name are both still free, so rows already
    // added win.
    const DatabaseFolder blank(CreateFolderPath(scratch_.filePath(u"blank"_qs)), settings_);
    AddRows(blank.OpenTable(definition_.FileName), {},
            [this](const dbf::Row& row) { return !identities_.contains(IdentityOf(row)) && !HasRowNamedLike(row); });
}

QString TableDraft::DataFile() const {
    return TableFilePath(scratch_.path(), definition_.FileName);
}

void TableDraft::Replace(const TableAddress& target) const {
    ReplaceTableFiles(target.Folder, target.Name, scratch_.path());
}

dbf::Record TableDraft::Convert(const dbf::Table& source, const dbf::Row& row, const UserIdMap& owners) const {
    dbf::Record record = table_.NewRecord();
    record.CopyFrom(row);
    // The old layout is recognized by the column that the source table lacks, not by a blank value
    // in the row.
    if (definition_.FileName == u"printopt" && !source.FindField("xml"))
        record.SetText("xml", Stored(ConvertPrintOptionsToXml(row, installation_)));
    if (definition_.FileName == u"students" && !source.FindField("last_name") && source.FindField("name")) {
        const StudentName name = SplitStudentName(FromWindows1252(row.Text("name")));
        record.SetText("first_name", Stored(name.First)).SetText("last_name", Stored(name.Last));
    }
    if (!owners.empty() && table_.FindField("user_id")) {
        // An owner without an entry in the map keeps the id from the source.
        if (const auto owner = owners.find(UserOf(record)); owner != owners.end())
            record.SetText("user_id", Stored(owner->second.Key()));
    }
    return record;
}

/// The row's key or, when it has none, all that it holds.
std::string TableDraft::IdentityOf(const dbf::Row& row) const {
    // The key tag of the permissions names a user, who may have several.
    if (definition_.FileName != u"userpermissions") {
        if (std::string key = KeyTextOfRecord(definition_, row); IsUsableKey(key))
            return key;
    }
    return ContentOf(definition_, row);
}

// Serves only the count of displaced rows. Two contents with the same hash could make that count
// too low, but would not decide whether a row is kept.
size_t TableDraft::DigestOf(const dbf::Row& row) const {
    return std::hash<std::string>()(ContentOf(definition_, row));
}

bool TableDraft::IsTeachersRow(const dbf::Row& row) const {
    static const QStringList teachersOnly = u"classes students sessions sesquests sesresults templates"_qs.split(u' ');
    // In tables that also hold the maker's rows, the id tells whose a row is: one in the user-made
    // range is the teacher's.
    const std::string& idField = definition_.NumberField.empty() ? definition_.KeyTag : definition_.NumberField;
    return teachersOnly.contains(definition_.FileName) ||
           (table_.FindField(idField) && kUserMadeIdRange.Contains(static_cast<int>(row.Integer(idField))));
}

std::string TableDraft::NameOf(const dbf::Row& row) const {
    return Stored(FromWindows1252(row.Text(definition_.NameField)).trimmed().toUpper());
}

/// For users and print schemes; a scheme's name counts only among those of its owner.
bool TableDraft::HasRowNamedLike(const dbf::Row& row) const {
    for (const dbf::Cursor& other : table_.Rows()) {
        // The owner ids must already be those of the draft, which is why AddRows asks with the
        // converted record.
        if (NameOf(other) == NameOf(row) && (definition_.FileName == u"users" || UserOf(other) == UserOf(row)))
            return true;
    }
    return false;
}

// Takes one more than the highest id within the range and doesn't fill gaps: with a range from 1
// and ids 1, 2 and 5 the answer is 6. Ids outside the range are ignored. It throws once the last
// id is taken, even if lower ones are free.
int TableDraft::NextFreeId(IdRange range) const {
    int next = range.First;
    for (const dbf::Cursor& row : table_.Rows()) {
        if (const int id = static_cast<int>(row.Integer(definition_.KeyTag)); range.Contains(id))
            next = std::max(next, id + 1);
    }
    if (!range.Contains(next))
        throw Failure(u"The table %1 has no id left for a further row."_qs.arg(definition_.FileName));
    return next;
}
