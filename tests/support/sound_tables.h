#pragma once

#include <gtest/gtest.h>

#include <QDirIterator>

#include "database/table_files.h"
#include "platform/dbf/table.h"

/// Checks every table in the folder and below it against its index and memo file.
inline void ExpectSoundTables(const QString& folder) {
    for (QDirIterator file(folder, {u"*.dbf"_qs}, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        EXPECT_TRUE(dbf::Table::Open(EnginePath(file.next())).Verify()) << qPrintable(file.filePath());
}
