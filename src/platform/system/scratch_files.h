#pragma once

#include <QByteArray>
#include <QString>

// For the many files of a work folder, which count for nothing until they are packed or moved: paths are taken as they
// are spelt, and nothing is synced. Failures throw a Failure that names the file.

void WriteScratchFile(const QString& path, QByteArrayView bytes);
void CopyScratchFile(const QString& source, const QString& target);
