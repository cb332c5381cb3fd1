#pragma once

#include <QString>

// What a portable activity became between the import of its questions and the save of the activity. The import
// renumbers the activity file, so a copy of the renumbered file is kept until the activity is saved: a second try
// after a failed save finds it and saves it, rather than importing the questions a second time.

/// The kept activities, one file for each course and package, in `folder` (private, and kept over a reboot).
class ImportedPackages {
public:
    explicit ImportedPackages(QString folder) : folder_(std::move(folder)) {}

    /// The name under which a package's activity file, as it came out of the package, is kept for the course: the same
    /// for the same file, whatever the package's name. Throws Failure when the file cannot be read.
    [[nodiscard]] static QString KeyOf(const QString& courseFolder, const QString& activityFile);

    /// The renumbered activity file kept under `key`; empty when there is none.
    [[nodiscard]] QString Find(const QString& key) const;
    /// Keeps a copy of the renumbered activity file. Throws Failure.
    void Keep(const QString& key, const QString& activityFile) const;
    /// Never throws.
    void Forget(const QString& key) const;

private:
    [[nodiscard]] QString PathOf(const QString& key) const;

    QString folder_;
};
