#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QIcon>

/// One file as a file manager describes it, at the time of the last refresh.
class FileDescription {
public:
    struct Facts {
        QString FullPath;  ///< As spelt on disk.
        QString Name;
        QString Folder;  ///< With a closing '/'.
        QString Extension;
        QString TypeName;  ///< "TXT File" when the desktop knows no better.
        QIcon Icon;
        qint64 Size = 0;
        qint64 SizeOnDisk = 0;
        QDateTime Created;
        QDateTime Accessed;
        QDateTime Modified;
        bool ReadOnly = false;
        bool Hidden = false;
    };

    explicit FileDescription(const QString& path);

    /// A file that has gone keeps its last facts.
    void Refresh();
    bool Exists() const { return exists_; }
    const Facts& Details() const { return facts_; }

    // These change the file and refresh. False when the file is missing or the file system refuses.
    [[nodiscard]] bool SetTime(QFileDevice::FileTime kind, const QDateTime& time);
    [[nodiscard]] bool SetReadOnly(bool readOnly);

private:
    bool exists_ = false;
    Facts facts_;
};

/// "500 bytes", "1.23KB (1,260 bytes)".
QString FormatFileSize(qint64 bytes);

/// The long date and the time, as the user's locale writes them.
QString FormatFileDate(const QDateTime& time);
