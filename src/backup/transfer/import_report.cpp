/*
 * Turns a transfer plan into what people read: a preview of the import and an entry in its log.
 * Both take old and new ids from the plan's id maps, while the preview also looks up names in the
 * source's rows.
 */
#include "backup/transfer/import_report.h"

#include "backup/archive/backup_info.h"
#include "backup/transfer/existing_records.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

constexpr int kRuleLength = 53;
constexpr int kColumnWidth = 14;

// Follows the plan's order of copied ids. A student reads "Berg, Anna", and a template whose name
// starts with % is left out.
QStringList Names(const TransferJob& job, const TransferPlan& plan, TableCode table) {
    QStringList names;
    for (const int id : plan.Of(table).Copied) {
        const std::optional<dbf::Cursor> row = FindStoredRow(job.Source.Tables, table, id);
        // A copied id without a stored row has no name to show and is passed over.
        if (!row)
            continue;
        const QString name = TextIn(*row, TransferTableOf(table).NameField).trimmed();
        if (table == TableCode::Students)
            names << name + u", "_qs + TextIn(*row, "first_name");
        else if (table != TableCode::Templates || !name.startsWith(u'%'))
            names << name;
    }
    return names;
}

QString IdLines(const QString& heading, const IdMap& ids) {
    QString lines = heading + u'\n';
    // The old id is padded to 14 characters so that the new ids line up: 12 becomes " 12 " and ten
    // spaces. A longer id is not cut.
    for (const auto& [id, newId] : ids)
        lines += u" %1 "_qs.arg(id).leftJustified(kColumnWidth) + u" %1 \n"_qs.arg(newId);
    return lines;
}

}  // namespace

ImportPreview PreviewOf(const TransferJob& job, const TransferPlan& plan) {
    ImportPreview preview;
    preview.DestinationFolder = job.Destination.Tables.Folder();
    const TablePlan& questions = plan.Of(TableCode::Questions);
    for (const auto& [id, newId] : questions.NewIds)
        preview.Questions.emplace_back(QuestionId(id), QuestionId(newId));
    // What the destination has already, matched or stored alike under the same id, is not brought in.
    std::set<int> copied(questions.Copied.begin(), questions.Copied.end());
    for (const auto& [id, newId] : questions.NewIds) {
        if (!copied.contains(id) || (newId == id && HoldsSameQuestion(job, id)))
            preview.Held.insert(QuestionId(id));
    }
    preview.Classes = Names(job, plan, TableCode::Classes);
    preview.Students = Names(job, plan, TableCode::Students);
    preview.Exams = Names(job, plan, TableCode::Exams);
    preview.Sessions = Names(job, plan, TableCode::Sessions);
    preview.Activities = Names(job, plan, TableCode::Templates);
    return preview;
}

void AppendImportLog(const QString& folder, const QDateTime& time, const QString& importer, const TransferPlan& plan,
                     const IdMap& pictures) {
    // One arg call fills both places, so a %1 within the importer's name stays as typed.
    QString entry =
        QString(kRuleLength, u'-') + u"\nDate:%1\nImported by: %2\n"_qs.arg(FormatBackupTime(time), importer);
    for (const TableCode table : {TableCode::Questions, TableCode::Descriptions})
        entry += IdLines(TransferTableOf(table).Name, plan.Of(table).NewIds);
    // Without pictures their heading is left out, whereas the other two headings stand even over
    // an empty map.
    if (!pictures.empty())
        entry += IdLines(u"Images"_qs, pictures);

    const QString path = ResolvePath(folder, u"importlog.txt"_qs);
    // The whole log is read and written again with the entry at its end; a missing one counts as
    // empty.
    WriteTextFile(path, (PathExists(path) ? ReadTextFile(path) : QString()) + entry);
}
