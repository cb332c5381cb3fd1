/*
 * Chooses a DatabaseError for the teacher by the kind of the engine's error. Only AccessDenied
 * becomes NoAccess, which OpenTableIfPresent tells apart from the rest; all others become Failed,
 * so no error made here counts as fatal.
 */
#include "database/engine_errors.h"

#include "database/table_files.h"

DatabaseError ToDatabaseError(const dbf::Error& error) {
    using enum DatabaseError::Kind;
    const QString path = FromEnginePath(error.Path());
    switch (error.Kind()) {
        case dbf::ErrorKind::AccessDenied:
            return {NoAccess,
                    u"The program could not access the file: %1\n\n"
                    "It is possible that your account does not have full permissions for this file."_qs.arg(path)};
        case dbf::ErrorKind::NotFound:
            return {Failed, u"Unable to open file %1. The file is missing or in use."_qs.arg(path)};
        case dbf::ErrorKind::Locked:
            return {Failed, u"Another program is using the file %1. Please try again in a moment."_qs.arg(path)};
        case dbf::ErrorKind::DiskFull:
            return {Failed, u"The disk is full, so the file %1 could not be written."_qs.arg(path)};
        // From here on the engine's own text follows after a blank line; the cases above name just
        // the file.
        case dbf::ErrorKind::Conflict:
            return {Failed, u"The database was changed by another program. Open the course again, and retry.\n\n"_qs +
                                MessageOf(error)};
        // Failed and not Unrepairable, so IsFatal stays false and the program need not end.
        case dbf::ErrorKind::Damaged:
            return {Failed,
                    u"A database file is damaged. Repair it, or restore it from a backup.\n\n"_qs + MessageOf(error)};
        default: return {Failed, u"A database file could not be read or written.\n\n"_qs + MessageOf(error)};
    }
}
