#pragma once

#include <QString>

#include "platform/dbf/record.h"

class Installation;

/// The print scheme that a row of bit-flag print options stands for, with the fonts from TOVREL.INI.
QString ConvertPrintOptionsToXml(const dbf::Row& oldOptions, const Installation& installation);

struct StudentName {
    QString First;
    QString Last;

    bool operator==(const StudentName&) const = default;
};

/// Splits "Last, First" at the comma, or else "First Last" at the first blank.
StudentName SplitStudentName(const QString& name);
