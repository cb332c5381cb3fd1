#pragma once

#include <QStringList>

/// What an import is about to change in a course, kept aside so that a failure at any point puts the course back as it
/// was: at once, or, when the program died, at the start of the next transfer into it. Failures throw a Failure.
class ImportUndo {
public:
    /// Puts back what an import that died left kept in the course folder. Its tables must be closed.
    static void SettleInterrupted(const QString& courseFolder);

    /// Starts afresh in a hidden folder of the course.
    explicit ImportUndo(const QString& courseFolder);

    /// Keeps the file as it is now, or notes that it is missing and is to go again. Before Seal, the copies wait
    /// until it; afterwards each is on disk before this returns.
    void Keep(const QString& path);
    /// A file that the import creates under a new name. Only an undo in this run deletes it: left by a run that died,
    /// nothing points to it.
    void Created(const QString& path) { created_ << path; }

    /// From now on, a failure or a death means that the course goes back to what was kept.
    void Seal();
    /// The import stands.
    void Finish();
    /// Puts back every file kept and deletes those created. The tables must be closed.
    void Undo();

private:
    void Copy(const QString& path);

    QString folder_;
    QStringList missing_;
    QStringList copies_;
    QStringList kept_;
    QStringList created_;
    bool sealed_ = false;
};
