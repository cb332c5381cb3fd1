#pragma once

#include <QString>

#include "platform/system/zip_archive.h"

/// The encrypted zip of pictures that a course folder may hold.
inline const QString kImageArchiveName = QStringLiteral("imarc.eia");

bool HasImageArchive(const QString& courseFolder);

/// Unpacks the archive into its folder and deletes it. Files that are already there stay as they are, and large
/// variants get the picture marker. When a member cannot be unpacked the others still are, and the archive is kept.
/// A folder without an archive is a success.
ZipResult ExtractCourseImageArchive(const QString& courseFolder, const QString& password,
                                    const ZipProgress& progress = {});
