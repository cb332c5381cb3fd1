#pragma once

#include <QString>

/// A table by its folder and name.
struct TableAddress {
    QString Folder;
    QString Name;

    /// The data file, spelt as it is on disk.
    QString Path() const;
    bool Exists() const;
    /// Sets the table aside by adding ".bak" to the names of its files. Throws a Failure.
    void KeepAsBackup() const;
    /// The same, but the table also stays.
    void CopyAsBackup() const;
    /// Throws a Failure.
    void Delete() const;
};
