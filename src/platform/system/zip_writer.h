#pragma once

#include "platform/system/zip_archive.h"

/// Writes a new archive of `entries` without a password, deflating several members at once on all cores, and writing
/// each as soon as it and those before it are packed. A member that does not shrink is stored, and so is a picture in a
/// compressed format, without trying. The archive is written beside `archive` through the file layer and replaces it
/// only once it is whole and on disk. Throws a Failure; refuses what needs the 64-bit extension of the format (more
/// than 65,535 members, or 4 GB).
void WriteZipInParallel(const QString& archive, const std::vector<ZipEntry>& entries, const ZipProgress& progress);
