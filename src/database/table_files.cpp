#include "database/table_files.h"

#include <QFile>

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

std::filesystem::path EnginePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromEnginePath(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}
