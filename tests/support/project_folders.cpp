/*
 * Joins names to folders that are fixed when the tests are compiled.
 */
#include "support/project_folders.h"

QString TestSourcePath(const QString& relativePath) {
    return QString::fromUtf8(ZORVANE_TESTS_DIR "/") + relativePath;
}

QString BuiltProgramPath(const QString& name) {
    return QString::fromUtf8(ZORVANE_BIN_DIR "/") + name;
}
