#pragma once

#include <QStringList>

/// `text` as a cell in quotation marks, with those in it doubled.
[[nodiscard]] QString QuotedCsvCell(QString text);

/// One line without its line break. Only the cells that need it are quoted.
[[nodiscard]] QString CsvLine(QStringList cells);
