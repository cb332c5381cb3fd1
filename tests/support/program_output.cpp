/*
 * Runs outside programs and returns what they print, each function building on the one before it.
 */
#include "support/program_output.h"

#include <gtest/gtest.h>

#include <QProcess>

QByteArray RawOutputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A failure is recorded without stopping the test, so the caller still gets whatever was
    // printed.
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0) << program.toStdString();
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    return process.readAllStandardOutput();
}

QString OutputOf(const QString& program, const QStringList& arguments) {
    return QString::fromUtf8(RawOutputOf(program, arguments));
}

QStringList RowsSeenByDbfread(const QString& path) {
    // Values are trimmed and each ends in a bar, so "cell " and 5 give "cell|5|", and an empty
    // field still shows.
    const QString script =
        uR"(import dbfread, sys
for row in dbfread.DBF(sys.argv[1]):
    print("".join(str(v).strip() + "|" for v in row.values()))
)"_qs;
    return OutputOf(u"/usr/bin/python3"_qs, {u"-c"_qs, script, path}).split(u'\n', Qt::SkipEmptyParts);
}
