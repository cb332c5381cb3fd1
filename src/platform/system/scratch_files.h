#pragma once

#include <QByteArray>
#include <QStringList>

// For many new files that count for nothing until they are packed, moved or synced: paths are taken as they are spelt,
// and a failure may leave half a file. Failures throw a Failure that names the file.

void WriteScratchFile(const QString& path, QByteArrayView bytes);
void CopyScratchFile(const QString& source, const QString& target);

/// Returns once the contents of the files would survive a power cut. For their names, see SyncFolder.
void SyncScratchFiles(const QStringList& paths);
