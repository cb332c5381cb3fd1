#pragma once

#include <QString>

struct zip_source;
struct zip_error;

/// A libzip source over a file of SuiteFiles(), so that archives are read and written through the one file layer.
/// A writable source replaces its file only once the archive is complete and on disk. Nothing when the library
/// refuses; `error` says why.
zip_source* OpenZipSource(const QString& path, bool writable, zip_error* error);
