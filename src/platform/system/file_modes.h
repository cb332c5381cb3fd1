#pragma once

#include <QString>
#include <QStringList>

/// The programs keep the teacher's accounts, passwords, classes and results, so what they make is for their user
/// alone: folders 0700 and files 0600.

/// Makes every file and folder that this process creates from now on private to its user, whichever routine creates
/// it. For the start of a program.
void KeepNewFilesPrivate();

/// Takes every other user's access away from the folder and from all that lies below it, keeping the owner's own, as
/// an installation made by an earlier build needs. A folder that already shuts others out is taken as done before, so
/// that a start costs one look. Never follows a link, and never throws: it returns the paths whose mode could not be
/// changed, such as another user's files. A missing folder has none.
[[nodiscard]] QStringList NarrowToOwner(const QString& folder);
