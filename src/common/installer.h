#pragma once

#include <optional>

#include "platform/system/downloads.h"

class Installation;

/// The address of a path on [Network] UpdateHost; empty while no host is set.
[[nodiscard]] QUrl UpdateAddress(const Installation& installation, const QString& path);

/// An installer that is downloaded into the program folder, and run only while it matches the checksum that the
/// update host gave for it. See docs/updates.md. A cheap value; the installation must outlive it.
class Installer {
public:
    /// `hostFolder` is a path on the update host, with its closing slash. With a signing key the installer must also
    /// carry a signature by that key, which is checked at the download and again before it runs; an empty key refuses
    /// every installer.
    Installer(const Installation& installation, QString hostFolder, QString fileName,
              std::optional<QByteArray> signingKey = std::nullopt);

    [[nodiscard]] const QString& FileName() const { return fileName_; }
    /// Whether a download of it has finished.
    [[nodiscard]] bool IsDownloaded() const;

    /// Works in the background; destroying `owner` cancels it. `finished` gets a message, or an empty text when the
    /// installer is ready. A file that fails its check is not kept.
    void Download(QObject* owner, std::function<void(const QString& problem)> finished,
                  DownloadProgress progress) const;

    /// Deletes an installer that no longer matches its checksum, and throws a Failure that says so.
    void Verify() const;
    /// Verifies the installer and starts it. Throws a Failure.
    void Run() const;

private:
    void Keep(const DownloadResult& file, const QByteArray& checksum, const QByteArray& signature) const;
    [[noreturn]] void Refuse(const QString& reason) const;
    /// The same, for a download refused before its file came: nothing was deleted, and nothing is said to be.
    [[noreturn]] void RefuseUnfetched(const QString& reason) const;
    [[nodiscard]] QString Path() const;
    [[nodiscard]] QString ChecksumPath() const;
    [[nodiscard]] QString MarkerPath() const;
    [[nodiscard]] QString SignaturePath() const;
    void CheckSignature(const QByteArray& bytes, const QByteArray& signature) const;

    const Installation* installation_;
    QString hostFolder_;
    QString fileName_;
    std::optional<QByteArray> signingKey_;
};
