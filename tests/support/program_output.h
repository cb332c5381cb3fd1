#pragma once

#include <QStringList>

/// What an outside program prints. Fails the test when the program fails or complains.
QByteArray RawOutputOf(const QString& program, const QStringList& arguments);

/// The same, read as UTF-8.
QString OutputOf(const QString& program, const QStringList& arguments);

/// The rows of a table as an outside reader sees them, one line each: "field|field|".
QStringList RowsSeenByDbfread(const QString& path);
