#include "database/table_files.h"

#include <QFile>

#include "database/engine_errors.h"
#include "platform/dbf/table.h"
#include "platform/system/file_layer.h"
#include "platform/system/paths.h"

QString TableFilePath(const QString& folder, const QString& name) {
    return ResolvePath(folder, name + u".dbf"_qs);
}

QStringList TableFiles(const QString& folder, const QString& name) {
    QStringList files;
    for (const QString& extension : {u".dbf"_qs, u".cdx"_qs, u".fpt"_qs, u".jnl"_qs}) {
        const QString path = ResolvePath(folder, name + extension);
        if (QFile::exists(path))
            files.append(path);
    }
    return files;
}

void SettleJournal(const QString& folder, const QString& name) {
    if (!PathExists(ResolvePath(folder, name + u".jnl"_qs)))
        return;
    try {
        dbf::Table::Open(EnginePath(TableFilePath(folder, name)), {.Files = &SuiteFiles()}).Checkpoint();
    } catch (const dbf::Error& error) {
        using enum dbf::ErrorKind;
        if (error.Kind() != Damaged && error.Kind() != Unsupported)
            throw ToDatabaseError(error);
    }
}

std::filesystem::path EnginePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromEnginePath(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}
