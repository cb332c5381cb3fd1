#pragma once

#include <QImage>
#include <QString>

/// Saves the picture as `path`; a large one gets an "L" before the extension. If it cannot be written in that format,
/// the file `source` that it came from is copied there instead. Returns the path written. Throws a Failure when neither
/// works, and then the old file is untouched.
QString SaveImageFile(const QImage& picture, QString path, const QString& source, bool large);

/// Deletes the files of this name with any extension. One that cannot be deleted stays.
void DeleteFilesByBaseName(const QString& basePath);
