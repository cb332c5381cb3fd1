#pragma once

#include <QDateTime>
#include <QString>

inline const QString kBackupInfoFile = QStringLiteral("HENNSVIK.INI");
/// INI text, despite its name.
inline const QString kSchemaStatusFile = QStringLiteral("Status.DBF");

inline const QString kUserContentBackup = QStringLiteral("UserContent");
inline const QString kDirectCopyBackup = QStringLiteral("DirectCopy");

/// What a backup folder says about itself. It is written last, so a folder without it is no backup.
struct BackupInfo {
    QString Created{};  ///< See FormatBackupTime.
    QString Type{};
    /// -1 in a backup that was made without windows.
    int AreaId = -1;
    int CourseId = -1;

    QDateTime CreatedTime() const;
};

/// "2026-03-09 14:05:00": such texts sort by time.
QString FormatBackupTime(const QDateTime& time);

/// The defaults when the folder has none.
BackupInfo ReadBackupInfo(const QString& folder);

/// Writes both files; other keys in them stay. Throws a Failure.
void WriteBackupInfo(const QString& folder, const BackupInfo& info, int schemaLevel);
