/*
 * Records from the default sound input straight into a wave file, and plays that file back.
 * StartCapture picks a file name and a format, writes a header that declares no samples and lets
 * the audio source append its data; EndCapture stops the source and writes the header again with
 * the true length. Until then the file is not a finished recording, so closing the dialog and
 * destroying it both pass through EndCapture. A non-null `source_` marks a running capture, and
 * `path_` carries the recording from one method to the next and to CaptureSound's caller.
 */
#include "questions/media/ui/sound_recorder.h"

#include <QAudioOutput>
#include <QAudioSource>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>

#include "common/ui/message_box.h"
#include "platform/system/files.h"

namespace {

constexpr int kWaveHeaderSize = 44;

void PutLe16(QByteArray& bytes, int at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}
void PutLe32(QByteArray& bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

/// The RIFF header of PCM data of this format and length.
QByteArray WaveHeader(const QAudioFormat& format, quint32 dataBytes) {
    QByteArray header(kWaveHeaderSize, '\0');
    header.replace(0, 4, "RIFF");
    // The RIFF size leaves out the eight bytes up to and including itself: 44 - 8 = 36, plus the
    // samples. One second at 22050 Hz, mono, 16 bits is 44100 bytes, so 44136 stands here.
    PutLe32(header, 4, 36 + dataBytes);
    header.replace(8, 8, "WAVEfmt ");
    PutLe32(header, 16, 16);
    // Format tag 3 is IEEE float and 1 is integer PCM; a device's preferred format may be either.
    PutLe16(header, 20, format.sampleFormat() == QAudioFormat::Float ? 3 : 1);
    PutLe16(header, 22, static_cast<quint16>(format.channelCount()));
    PutLe32(header, 24, static_cast<quint32>(format.sampleRate()));
    PutLe32(header, 28, static_cast<quint32>(format.bytesForFrames(1) * format.sampleRate()));
    PutLe16(header, 32, static_cast<quint16>(format.bytesPerFrame()));
    PutLe16(header, 34, static_cast<quint16>(format.bytesPerSample() * 8));
    header.replace(36, 4, "data");
    PutLe32(header, 40, dataBytes);
    return header;
}

// Asks for mono 16-bit at 22050 Hz, and falls back on the device's own format where that is
// unsupported; the header is built from whichever is returned.
QAudioFormat RecordingFormat(const QAudioDevice& device) {
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return device.isFormatSupported(format) ? format : device.preferredFormat();
}

}  // namespace

SoundRecorder::SoundRecorder(QString tempFolder, QWidget* parent)
    : QDialog(parent), tempFolder_(std::move(tempFolder)) {
    setObjectName(u"frmSoundRecorder"_qs);
    setWindowTitle(tr("Sound Recorder"));
    setStyleSheet(u"#frmSoundRecorder { background: #000040; }"_qs);

    status_ = new QLabel(this);
    status_->setObjectName(u"lblNowRec"_qs);
    status_->setAlignment(Qt::AlignCenter);
    status_->setMinimumWidth(260);
    QFont font(u"Arial"_qs);
    font.setPointSizeF(14.25);
    font.setBold(true);
    status_->setFont(font);
    status_->setStyleSheet(u"background: #c0e0ff; color: red; padding: 4px;"_qs);
    status_->hide();

    record_ = new QPushButton(tr("Start Recording"), this);
    record_->setObjectName(u"btnAudioCapture"_qs);
    play_ = new QPushButton(tr("Play Sound"), this);
    play_->setObjectName(u"btnPlay"_qs);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(u"btnOK"_qs);
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName(u"btnCancel"_qs);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(record_);
    top->addWidget(play_);
    top->addStretch();
    top->addWidget(status_);
    layout->addLayout(top);
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel_);
    layout->addLayout(bottom);
    resize(570, 190);

    blink_ = new QTimer(this);
    blink_->setInterval(1000);
    connect(blink_, &QTimer::timeout, this, &SoundRecorder::Blink);
    connect(record_, &QPushButton::clicked, this, [this] { IsRecording() ? EndCapture() : StartCapture(); });
    connect(play_, &QPushButton::clicked, this, &SoundRecorder::Play);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Ending the capture first closes the file. Clearing the path is what makes CaptureSound
    // return nothing, since it does not look at the dialog's result.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        EndCapture();
        path_.clear();
        reject();
    });
}

SoundRecorder::~SoundRecorder() {
    EndCapture();
}

QString SoundRecorder::CaptureSound(const DialogRun& run) {
    (void)RunDialog(*this, run);
    // A failed recording may leave no file, or a header without sound: that is no recording.
    const QFileInfo info(path_);
    if (path_.isEmpty() || !info.isFile() || info.size() <= kWaveHeaderSize) {
        return {};
    }
    return path_;
}

// accept() and reject() both end here, so a window closed during a capture has its file finished
// before the caller reads it.
void SoundRecorder::done(int result) {
    EndCapture();
    QDialog::done(result);
}

QString SoundRecorder::NewRecordingPath() {
    const QDir folder(tempFolder_);
    for (const QString& old : ListFiles(tempFolder_, {u"tempsound*.wav"_qs})) {
        DeleteFile(old);
    }
    // A file that is still there after the deletion keeps its name, and the search goes on to
    // tempsound2.wav, tempsound3.wav and so on.
    QString path = folder.filePath(u"tempsound.wav"_qs);
    for (int number = 2; QFileInfo::exists(path); ++number) {
        path = folder.filePath(u"tempsound%1.wav"_qs.arg(number));
    }
    return path;
}

void SoundRecorder::StartCapture() {
    if (IsRecording()) {
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        MessageBox(this, tr("No sound can be recorded: this computer has no microphone or sound input."),
                   Icon::Exclamation);
        return;
    }
    status_->setStyleSheet(u"background: #c0e0ff; color: blue; padding: 4px;"_qs);
    status_->setText(tr("Getting ready..."));
    status_->show();
    // The player has to let go of the last recording, which NewRecordingPath is about to delete.
    if (player_) {
        player_->stop();
        player_->setSource({});
    }
    record_->setEnabled(false);
    cancel_->setEnabled(false);

    path_ = NewRecordingPath();
    const QAudioFormat format = RecordingFormat(device);
    file_ = new QFile(path_, this);
    // The zero length holds the place of the header, so that the samples start at byte 44. On
    // failure `source_` is still null, so IsRecording stays false.
    if (!file_->open(QIODevice::WriteOnly) || file_->write(WaveHeader(format, 0)) != kWaveHeaderSize) {
        MessageBox(this, tr("The recording cannot be written to %1: %2").arg(path_, file_->errorString()),
                   Icon::Exclamation);
        delete file_;
        file_ = nullptr;
        status_->hide();
        record_->setEnabled(true);
        cancel_->setEnabled(true);
        return;
    }
    source_ = new QAudioSource(device, format, this);
    source_->start(file_);
    record_->setText(tr("Stop Recording"));
    status_->setStyleSheet(u"background: #c0e0ff; color: red; padding: 4px;"_qs);
    status_->setText(tr("Now Recording..."));
    blink_->start();
    record_->setEnabled(true);
    cancel_->setEnabled(true);
}

void SoundRecorder::EndCapture() {
    if (!IsRecording()) {
        return;
    }
    status_->clear();
    blink_->stop();
    // Read before the source is deleted; the final header must describe the same format as the
    // first.
    const QAudioFormat format = source_->format();
    source_->stop();
    delete source_;
    source_ = nullptr;
    // Everything after the header is sound: a file of 44144 bytes holds 44100. The size is read
    // once the source has stopped, as it may grow until then.
    const auto dataBytes = static_cast<quint32>(file_->size() - kWaveHeaderSize);
    file_->seek(0);
    file_->write(WaveHeader(format, dataBytes));
    file_->close();
    delete file_;
    file_ = nullptr;
    record_->setText(tr("Record Again"));
}

void SoundRecorder::Blink() {
    status_->setVisible(!status_->isVisible());
    status_->setText(tr("Now Recording..."));
}

void SoundRecorder::Play() {
    if (IsRecording() || path_.isEmpty() || !QFileInfo::exists(path_)) {
        return;
    }
    // Made at the first playing and kept; a player without an audio output plays silently.
    if (!player_) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
    }
    player_->setSource(QUrl::fromLocalFile(path_));
    player_->play();
}
