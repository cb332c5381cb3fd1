#include "common/installer.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include "common/installation.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/processes.h"

namespace {

const QString kChecksumSuffix = u".sha256"_qs;
constexpr int kNotFound = 404;

/// `checksum` is a line as sha256sum writes it.
bool Matches(const QByteArray& bytes, const QByteArray& checksum) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() ==
           checksum.simplified().split(' ').first().toLower();
}

QString ProblemOf(const std::function<void()>& step) {
    try {
        step();
        return {};
    } catch (const Failure& failure) {
        return MessageOf(failure);
    }
}

Failure DownloadFailure(const QString& fileName, const DownloadResult& result) {
    return Failure(u"%1 could not be downloaded: %2"_qs.arg(fileName, result.Error));
}

}  // namespace

QUrl UpdateAddress(const Installation& installation, const QString& path) {
    QString host = installation.Setting(u"Network"_qs, u"UpdateHost"_qs);
    if (host.isEmpty())
        return {};
    if (host.endsWith(u'/'))
        host.chop(1);
    return QUrl((host.contains(u"://") ? host : u"https://"_qs + host) + path);
}

Installer::Installer(const Installation& installation, QString hostFolder, QString fileName)
    : installation_(&installation), hostFolder_(std::move(hostFolder)), fileName_(std::move(fileName)) {}

bool Installer::IsDownloaded() const {
    return QFileInfo::exists(Path()) && !QFileInfo::exists(MarkerPath());
}

void Installer::Download(QObject* owner, std::function<void(const QString&)> finished,
                         DownloadProgress progress) const {
    WriteFileBytes(MarkerPath(), {});
    const QUrl address = UpdateAddress(*installation_, hostFolder_ + fileName_);
    const auto withChecksum = [=, *this](const DownloadResult& checksum) {
        if (checksum.HttpStatus == kNotFound)
            return finished(ProblemOf([&] { Refuse(u"the server has no checksum for it"_qs); }));
        if (!checksum)
            return finished(MessageOf(DownloadFailure(fileName_, checksum)));
        const auto withFile = [=, *this](const DownloadResult& file) {
            finished(ProblemOf([&] { Keep(file, checksum.Data); }));
        };
        StartDownload(address, owner, withFile, progress);
    };
    StartDownload(QUrl(address.toString() + kChecksumSuffix), owner, withChecksum);
}

void Installer::Verify() const {
    const std::optional<QByteArray> bytes = TryReadFileBytes(Path());
    const std::optional<QByteArray> checksum = TryReadFileBytes(ChecksumPath());
    if (!bytes || !checksum || !Matches(*bytes, *checksum))
        Refuse(u"it does not match the server's checksum"_qs);
}

void Installer::Run() const {
    Verify();
    QFile::setPermissions(Path(), QFile::permissions(Path()) | QFile::ExeOwner);
    if (!LaunchProgram({.Program = Path(), .WorkingFolder = installation_->ProgramFolder()}))
        throw Failure(u"The installer %1 could not be started."_qs.arg(Path()));
}

void Installer::Keep(const DownloadResult& file, const QByteArray& checksum) const {
    if (!file)
        throw DownloadFailure(fileName_, file);
    if (!Matches(file.Data, checksum))
        Refuse(u"it does not match the server's checksum"_qs);
    WriteFileBytes(Path(), file.Data);
    WriteFileBytes(ChecksumPath(), checksum);
    DeleteFile(MarkerPath());
}

void Installer::Refuse(const QString& reason) const {
    DeleteFile(Path());
    DeleteFile(ChecksumPath());
    throw Failure(u"The download %1 has been deleted and was not run, because %2."_qs.arg(fileName_, reason));
}

QString Installer::Path() const {
    return installation_->ProgramFile(fileName_);
}

QString Installer::ChecksumPath() const {
    return installation_->ProgramFile(fileName_ + kChecksumSuffix);
}

QString Installer::MarkerPath() const {
    return installation_->ProgramFile(QFileInfo(fileName_).completeBaseName() + u".inc"_qs);
}
