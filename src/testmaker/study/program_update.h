#pragma once

#include <optional>

#include "common/installer.h"

/// What is known, on this computer, about newer versions of the program.
class ProgramUpdate {
public:
    explicit ProgramUpdate(const Installation& installation) : installation_(installation) {}

    [[nodiscard]] QString InstalledVersion() const;
    [[nodiscard]] bool IsNewer(const QString& version) const;

    [[nodiscard]] QUrl ListAddress() const;
    /// Keeps a downloaded update list and answers the last version in it; nothing when it names none.
    [[nodiscard]] std::optional<QString> TakeList(const QByteArray& list) const;

    /// The one that UInfo.dat names, or else the full upgrader.
    [[nodiscard]] Installer Upgrader() const;
    /// The first two numbers of the version of the upgrader that was downloaded, if one was.
    [[nodiscard]] std::optional<QString> DownloadedVersion() const;
    /// Whether that upgrader is still there and is of a later major version.
    [[nodiscard]] bool AwaitsInstallation() const;
    void RecordDownload(const QString& version) const;
    void ForgetDownload() const;

private:
    [[nodiscard]] QString RecordFile() const;
    [[nodiscard]] QString VersionFile() const;

    const Installation& installation_;
};
