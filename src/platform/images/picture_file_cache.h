#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <deque>
#include <mutex>
#include <optional>

/// Pictures decoded from files, kept while each file stays as it was (the same file, size and modification time), so
/// that the next command that shows or prints them does not decode them again. Holds at most a budget of decoded bytes;
/// the pictures kept longest go first. Safe for several threads.
class PictureFileCache {
public:
    explicit PictureFileCache(qint64 budgetBytes = qint64(96) << 20) : budget_(budgetBytes) {}

    /// What LoadPictureFile gives for the path. A picture that could not be read is not kept.
    [[nodiscard]] QImage Load(const QString& path);
    /// Whether the picture of the file, as the file stands now, is decoded and kept.
    [[nodiscard]] bool Holds(const QString& path);

private:
    /// What tells one state of a file from another: a file replaced by renaming is another file.
    struct Stamp {
        unsigned long long File = 0;
        long long Size = 0;
        long long ModifiedNanoseconds = 0;

        bool operator==(const Stamp&) const = default;
    };

    struct Kept {
        Stamp Of;
        QImage Picture;
    };

    [[nodiscard]] static std::optional<Stamp> StampOf(const QString& path);

    void MakeRoom(qint64 bytes);

    const qint64 budget_;
    qint64 held_ = 0;
    std::mutex mutex_;
    QHash<QString, Kept> kept_;
    std::deque<QString> order_;  ///< The paths kept, the oldest first.
};
