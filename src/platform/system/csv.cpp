/*
 * Joins cells into a CSV line, quoting those that hold a comma, quotation mark or line break.
 */
#include "platform/system/csv.h"

QString QuotedCsvCell(QString text) {
    return u'"' + text.replace(u'"', u"\"\""_qs) + u'"';
}

QString CsvLine(QStringList cells) {
    for (QString& cell : cells) {
        if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
            cell = QuotedCsvCell(cell);
    }
    return cells.join(u',');
}
