/*
 * Turns a folder of tables into sorted lines of text, so that two folders can be compared as lists
 * whatever order their rows are stored in. Each table is read once for its rows and once more for
 * each tag, where only the number of rows is compared.
 */
#include "support/every_row.h"

#include <QFileInfo>

#include "database/database_folder.h"
#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"
#include "platform/system/files.h"

QStringList EveryRow(const Installation& installation, const QString& folder) {
    const DatabaseFolder tables(folder, DatabaseSettings(installation).ReadOnly());
    QStringList rows;
    for (const QString& path : ListFiles(folder, {u"*.dbf"_qs})) {
        const QString name = QFileInfo(path).completeBaseName().toLower();
        if (name == u"schemastatus")
            continue;
        const dbf::Table& table = tables.OpenTable(name);
        int count = 0;
        for (const dbf::Cursor& row : table.Rows()) {
            std::string text;
            // The field goes together with its bar, so a row has one column fewer. Latin-1 below
            // turns each byte into one character, so differing bytes stay different.
            for (const dbf::FieldDefinition& field : table.Fields())
                text += field.Name == "SUBTOPICID" ? "" : '|' + row.Text(field.Name);
            rows << name + QString::fromLatin1(text);
            ++count;
        }
        for (const dbf::TagDefinition& tag : table.Tags()) {
            int listed = 0;
            for ([[maybe_unused]] const dbf::Cursor& row : table.Rows(tag.Name))
                ++listed;
            if (listed != count)
                rows << u"%1 lists %2 of %3 rows in its tag %4"_qs.arg(name).arg(listed).arg(count).arg(
                    QString::fromStdString(tag.Name));
        }
    }
    rows.sort();
    return rows;
}
