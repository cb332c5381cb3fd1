/*
 * Copies the classes of a gradebook into the target's tables, one row at a time, and links the
 * students of each class on the way. Rows are looked up before they are added, and only when all
 * are committed do the target's table files take the place of the gradebook's.
 */
#include "backup/upgrade/class_membership.h"

#include <QRegularExpression>

#include "database/database_folder.h"
#include "database/repair/table_repair.h"
#include "database/table_files.h"
#include "platform/dbf/table.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

const QString kClasses = u"classes"_qs;
const QString kLinks = u"studentclass"_qs;

/// "3 Biology" is period 3, section "Biology".
void SplitSection(dbf::Record& record) {
    // "3 Biology" gives "3 " and "Biology". The number and the space after it are both optional,
    // so "3Biology" splits alike and "Biology" is all section.
    static const QRegularExpression leadingNumber(uR"(^(\d+(?:\.\d*)? *)?(.*)$)"_qs);
    const QRegularExpressionMatch parts = leadingNumber.match(FromWindows1252(record.Text("section")).trimmed());
    record.SetText("period", QString::number(LeadingNumber(parts.captured(1))).toStdString());
    record.SetText("section", ToWindows1252(parts.captured(2)).toStdString());
}

void Append(dbf::Table& table, dbf::Record& record) {
    if (table.Append(record) != dbf::WriteResult::Done)
        throw Failure(u"A row could not be added to %1."_qs.arg(FromEnginePath(table.Path())));
}

void LinkStudents(const dbf::Table& students, const std::string& classId, dbf::Table& links) {
    for (const dbf::Cursor& student : students.Matching("CLASS_ID", classId)) {
        // The key is computed from the student's row and has to match the form of the CLST_ID
        // index.
        if (!links.Find("CLST_ID", student.Evaluate("class_id+student_id")))
            Append(links, links.NewRecord().CopyFrom(student));
    }
}

/// The target's table will replace the gradebook's, so another class must not pass for this one.
void AddClass(dbf::Table& classes, dbf::Record& record) {
    const std::optional<dbf::Record> present = classes.Find("CLASS_ID", std::string(record.Raw("class_id")));
    if (!present)
        return Append(classes, record);
    // The record has been split by now, so "Biology" is compared with "Biology" and not with "3
    // Biology". An equal section and user mean that an earlier run added the class.
    if (present->Text("section") != record.Text("section") || present->Text("user_id") != record.Text("user_id"))
        throw Failure(u"The table %1 already holds another class with ID# %2.  Nothing was converted."_qs.arg(
            FromEnginePath(classes.Path()), FromWindows1252(record.Text("class_id"))));
}

/// What the target has already is not added again, so that a conversion that was cut off can be repeated.
void AddConvertedRows(const DatabaseFolder& gradebook, const DatabaseFolder& target) {
    dbf::Table& classes = target.OpenTable(kClasses);
    dbf::Table& links = target.OpenTable(kLinks);
    const dbf::Table& oldClasses = gradebook.OpenTable(kClasses);
    // Without a field for it, the period stays where it is.
    const bool splits = classes.FindField("period") && !oldClasses.FindField("period");
    dbf::Batch classBatch = classes.BeginBatch();
    dbf::Batch linkBatch = links.BeginBatch();
    for (const dbf::Cursor& row : oldClasses.Rows()) {
        dbf::Record record = classes.NewRecord();
        record.CopyFrom(row);
        if (splits)
            SplitSection(record);
        AddClass(classes, record);
        LinkStudents(gradebook.OpenTable(u"students"_qs), std::string(row.Raw("class_id")), links);
    }
    // Both commits wait until the last row has passed, so a clash found in the loop reaches
    // neither. If only the first succeeds, a repeat finds the links and adds the classes.
    linkBatch.Commit();
    classBatch.Commit();
}

}  // namespace

void ConvertClassMembership(const QString& gradebookFolder, const QString& targetFolder,
                            const DatabaseSettings& settings) {
    if (!PathExists(TableFilePath(gradebookFolder, kClasses)))
        throw Failure(u"The folder \"%1\" holds no classes to convert."_qs.arg(gradebookFolder));
    // Both folders are temporaries that end with this statement, before the files of their tables
    // are replaced.
    AddConvertedRows(DatabaseFolder(gradebookFolder, settings.ReadOnly()), DatabaseFolder(targetFolder, settings));
    if (IsSamePath(gradebookFolder, targetFolder))
        return;
    ReplaceTableFiles(gradebookFolder, kLinks, targetFolder);
    // The classes go last: if the work stops in between, the gradebook still has its old classes
    // to convert again.
    ReplaceTableFiles(gradebookFolder, kClasses, targetFolder);
}
