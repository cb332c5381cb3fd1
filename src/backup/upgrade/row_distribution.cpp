/*
 * Decides row by row whether a class, a session or a row that depends on them belongs in a course
 * folder, and copies the attributes of chosen rows. BelongsIn puts a row's course number to the
 * course test, or looks for its parent's id among those that NoteArrival recorded for the same
 * destination. A parent must therefore be noted before its dependents are tested. CopyAttributesOf
 * stands apart: it relies on its own filter and uses none of that record.
 */
#include "backup/upgrade/row_distribution.h"

#include <algorithm>

#include "database/database_folder.h"
#include "platform/system/text_encoding.h"

namespace {

struct Relation {
    QStringView Table;
    const char* IdField;      ///< Null when nothing refers to the table's rows.
    const char* ParentField;  ///< Null when the rows name their course themselves.
};

// The field name is part of the key under which arrivals are kept, so parent and child must call
// the id the same. Results hang on sessions through two steps: session_id admits a session
// question, whose sesques_id then admits its results.
constexpr Relation kRelations[] = {
    {u"classes", "class_id", nullptr},      {u"students", nullptr, "class_id"},
    {u"sessions", "session_id", nullptr},   {u"sesquests", "sesques_id", "session_id"},
    {u"sesresults", nullptr, "sesques_id"},
};

const Relation* RelationOf(QStringView table) {
    const auto found = std::ranges::find(kRelations, table, &Relation::Table);
    return found == std::end(kRelations) ? nullptr : found;
}

void CopyAttributeRows(const TableAddress& source, const std::set<std::int64_t>& ids, const QString& destination,
                       const DatabaseSettings& settings) {
    const DatabaseFolder from(source.Folder, settings);
    const DatabaseFolder to(destination, settings);
    for (const QString& name : {u"charattributes"_qs, u"enumattributes"_qs, u"memoattributes"_qs}) {
        if (!from.HasTable(name))
            continue;
        dbf::Table& target = to.OpenTable(name);
        dbf::Batch batch = target.BeginBatch();
        for (const dbf::Cursor& row : from.OpenTable(name).Rows()) {
            // Attributes of several tables share these tables, so an id alone is ambiguous: class
            // 12 and student 12 differ only by table name.
            const QString table = FromWindows1252(row.Text("table_name"));
            // The unique key refuses an attribute that the destination has already.
            if (table.compare(source.Name, Qt::CaseInsensitive) == 0 && ids.contains(row.Integer("table_id")))
                static_cast<void>(target.Append(target.NewRecord().CopyFrom(row)));
        }
        batch.Commit();
    }
    // A value is found only through its attribute's definition.
    for (const QString& name : {u"attributes"_qs, u"enumvalues"_qs}) {
        if (!from.HasTable(name))
            continue;
        // Definitions and their values are taken whole, not only those that the chosen rows use.
        // Append's result is dropped, so a refused row doesn't stop the rest.
        dbf::Table& target = to.OpenTable(name);
        for (const dbf::Cursor& row : from.OpenTable(name).Rows())
            static_cast<void>(target.Append(target.NewRecord().CopyFrom(row)));
    }
}

}  // namespace

bool RowDistribution::BelongsIn(const TableAddress& destination, const dbf::Row& row) const {
    const Relation* relation = RelationOf(destination.Name);
    // Tables outside kRelations, such as exams, are not shared out and go whole to each
    // destination asked about.
    if (!isCourse_ || !relation)
        return true;
    if (!relation->ParentField)
        return isCourse_(static_cast<int>(row.Integer("course")), destination.Folder);
    // If class 12 was noted for one folder, students with class_id 12 belong in that folder only.
    // Without a noted parent the row belongs nowhere.
    const auto parents = arrived_.find({destination.Folder, relation->ParentField});
    return parents != arrived_.end() && parents->second.contains(row.Integer(relation->ParentField));
}

void RowDistribution::NoteArrival(const TableAddress& destination, const dbf::Row& row) {
    if (const Relation* relation = RelationOf(destination.Name); relation && relation->IdField)
        arrived_[{destination.Folder, relation->IdField}].insert(row.Integer(relation->IdField));
}

void CopyAttributesOf(const TableAddress& source, const dbf::Table& rows, const RowFilter& wanted,
                      const QString& destination, const DatabaseSettings& settings) {
    if (!QStringList{u"classes"_qs, u"students"_qs, u"sessions"_qs, u"exams"_qs}.contains(source.Name))
        return;
    // An attribute's table_id is matched against this key field of the source rows.
    const std::string& idField = FindTableDefinition(source.Name)->KeyTag;
    std::set<std::int64_t> ids;
    for (const dbf::Cursor& row : rows.Rows()) {
        if (wanted(row))
            ids.insert(row.Integer(idField));
    }
    CopyAttributeRows(source, ids, destination, settings);
}
