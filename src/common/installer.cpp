#include "common/installer.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include "common/installation.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/processes.h"
#include "platform/system/signatures.h"

namespace {

const QString kChecksumSuffix = u".sha256"_qs;
const QString kSignatureSuffix = u".sig"_qs;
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

Installer::Installer(const Installation& installation, QString hostFolder, QString fileName,
                     std::optional<QByteArray> signingKey)
    : installation_(&installation),
      hostFolder_(std::move(hostFolder)),
      fileName_(std::move(fileName)),
      signingKey_(std::move(signingKey)) {}

bool Installer::IsDownloaded() const {
    return QFileInfo::exists(Path()) && !QFileInfo::exists(MarkerPath());
}

void Installer::Download(QObject* owner, std::function<void(const QString&)> finished,
                         DownloadProgress progress) const {
    if (signingKey_ && signingKey_->trimmed().isEmpty())
        return finished(ProblemOf([&] { RefuseUnfetched(u"no key to check its signature is set"_qs); }));
    WriteFileBytes(MarkerPath(), {});
    const QUrl address = UpdateAddress(*installation_, hostFolder_ + fileName_);
    const auto withChecksum = [=, *this](const DownloadResult& checksum, const QByteArray& signature) {
        if (checksum.HttpStatus == kNotFound)
            return finished(ProblemOf([&] { RefuseUnfetched(u"the server has no checksum for it"_qs); }));
        if (!checksum)
            return finished(MessageOf(DownloadFailure(fileName_, checksum)));
        const auto withFile = [=, *this](const DownloadResult& file) {
            finished(ProblemOf([&] { Keep(file, checksum.Data, signature); }));
        };
        StartDownload(address, owner, withFile, progress);
    };
    const auto fetchChecksum = [=](const QByteArray& signature) {
        StartDownload(QUrl(address.toString() + kChecksumSuffix), owner,
                      [=](const DownloadResult& checksum) { withChecksum(checksum, signature); });
    };
    if (!signingKey_)
        return fetchChecksum({});
    StartDownload(QUrl(address.toString() + kSignatureSuffix), owner, [=, *this](const DownloadResult& signature) {
        if (!signature)
            return finished(ProblemOf([&] { RefuseUnfetched(u"the server has no signature for it"_qs); }));
        fetchChecksum(signature.Data);
    });
}

void Installer::Verify() const {
    const std::optional<QByteArray> bytes = TryReadFileBytes(Path());
    const std::optional<QByteArray> checksum = TryReadFileBytes(ChecksumPath());
    if (!bytes || !checksum || !Matches(*bytes, *checksum))
        Refuse(u"it does not match the server's checksum"_qs);
    if (signingKey_)
        CheckSignature(*bytes, TryReadFileBytes(SignaturePath()).value_or(QByteArray()));
}

void Installer::CheckSignature(const QByteArray& bytes, const QByteArray& signature) const {
    if (signingKey_->trimmed().isEmpty())
        Refuse(u"no key to check its signature is set"_qs);
    if (!IsSignedBy(bytes, signature, *signingKey_))
        Refuse(u"its signature is not that of the key in the settings"_qs);
}

void Installer::Run() const {
    Verify();
    QFile::setPermissions(Path(), QFile::permissions(Path()) | QFile::ExeOwner);
    if (!LaunchProgram({.Program = Path(), .WorkingFolder = installation_->ProgramFolder()}))
        throw Failure(u"The installer %1 could not be started."_qs.arg(Path()));
}

void Installer::Keep(const DownloadResult& file, const QByteArray& checksum, const QByteArray& signature) const {
    if (!file)
        throw DownloadFailure(fileName_, file);
    if (!Matches(file.Data, checksum))
        Refuse(u"it does not match the server's checksum"_qs);
    if (signingKey_)
        CheckSignature(file.Data, signature);
    WriteFileBytes(Path(), file.Data);
    WriteFileBytes(ChecksumPath(), checksum);
    if (signingKey_)
        WriteFileBytes(SignaturePath(), signature);
    DeleteFile(MarkerPath());
}

void Installer::Refuse(const QString& reason) const {
    // Every file is tried, whatever became of the one before.
    const bool deleted = DeleteFile(Path()) & DeleteFile(ChecksumPath()) & DeleteFile(SignaturePath());
    if (!deleted) {
        throw Failure(u"The download %1 was not run, because %2.  It could not be deleted: please delete %3."_qs.arg(
            fileName_, reason, Path()));
    }
    throw Failure(u"The download %1 has been deleted and was not run, because %2."_qs.arg(fileName_, reason));
}

void Installer::RefuseUnfetched(const QString& reason) const {
    throw Failure(u"The update %1 was not downloaded, because %2."_qs.arg(fileName_, reason));
}

QString Installer::Path() const {
    return installation_->ProgramFile(fileName_);
}

QString Installer::ChecksumPath() const {
    return installation_->ProgramFile(fileName_ + kChecksumSuffix);
}

QString Installer::SignaturePath() const {
    return installation_->ProgramFile(fileName_ + kSignatureSuffix);
}

QString Installer::MarkerPath() const {
    return installation_->ProgramFile(QFileInfo(fileName_).completeBaseName() + u".inc"_qs);
}
