/*
 * Records real sound through the recorder window and checks the file, its playback and what each
 * way of leaving returns. The fixture's tests need a sound input and skip without one. The last
 * test therefore starts a private pulseaudio daemon with null devices and runs this same program
 * again inside that environment, limited to the fixture's tests. An environment variable tells the
 * inner run from the outer one.
 */
#include "questions/media/ui/sound_recorder.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include "support/modal_script.h"
#include "support/windows.h"

namespace {

// Needs a sound input. Without one these skip, and the last test runs them again over a pulseaudio null sink.
class SoundRecorderTest : public testing::Test {
protected:
    void SetUp() override {
        if (QMediaDevices::defaultAudioInput().isNull()) {
            GTEST_SKIP() << "no sound input";
        }
    }

    /// Opens the window, records for a moment and leaves by the button named `leave`.
    QString RecordAndLeave(const QString& leave, bool record = true) {
        // Arranged before CaptureSound, which keeps control until the window closes. The script
        // runs while the window is open, and its button click is what lets CaptureSound return.
        ExpectModal(u"frmSoundRecorder"_qs, [&](QWidget& window) {
            auto& recorder = static_cast<SoundRecorder&>(window);
            if (record) {
                recorder.findChild<QPushButton*>(u"btnAudioCapture"_qs)->click();
                EXPECT_TRUE(recorder.IsRecording());
                QTest::qWait(700);
                Screenshot(window, u"sound-recorder-recording"_qs);
            }
            // Leaving while still recording must end the recording first.
            recorder.findChild<QPushButton*>(leave)->click();
        });
        return recorder_.CaptureSound();
    }

    // Must stay ahead of the recorder, which takes its path on construction.
    QTemporaryDir temp_;
    SoundRecorder recorder_{temp_.path()};
};

TEST_F(SoundRecorderTest, ARecordingPlaysBack) {
    const QString path = RecordAndLeave(u"btnOK"_qs);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_FALSE(recorder_.IsRecording());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wave = file.readAll();
    ASSERT_GT(wave.size(), 44);
    EXPECT_TRUE(wave.startsWith("RIFF") && wave.mid(8, 4) == "WAVE");
    // In a plain WAVE header of 44 bytes the length of the samples stands at offset 40, low byte
    // first. A file of 1044 bytes must say 1000 there, so the length has to be filled in once the
    // recording has ended.
    EXPECT_EQ(qFromLittleEndian<quint32>(wave.constData() + 40), static_cast<quint32>(wave.size() - 44));

    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
    // Waiting for the end of the media proves that the file plays through, and the wait keeps the
    // event loop running, which the player needs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.mediaStatus() == QMediaPlayer::EndOfMedia; }, 10'000))
        << "status " << player.mediaStatus();
    EXPECT_EQ(player.error(), QMediaPlayer::NoError) << player.errorString().toStdString();
}

TEST_F(SoundRecorderTest, OkReturnsTheLastRecordingAndCancelNone) {
    EXPECT_EQ(RecordAndLeave(u"btnOK"_qs, false), QString());
    const QString first = RecordAndLeave(u"btnOK"_qs);
    // Opening the window again without recording keeps the earlier result, so OK returns the same
    // path.
    EXPECT_EQ(RecordAndLeave(u"btnOK"_qs, false), first);
    const QString second = RecordAndLeave(u"btnOK"_qs);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(RecordAndLeave(u"btnCancel"_qs), QString());
    // Cancel drops more than the recording just made: the second one, which OK had already
    // returned, is not offered again either.
    EXPECT_EQ(RecordAndLeave(u"btnOK"_qs, false), QString());
}

TEST(SoundRecorderWithNullSink, RecordsAndPlaysBack) {
    if (qEnvironmentVariableIsSet("ZORVANE_NULL_SINK")) {
        GTEST_SKIP() << "this is the run inside";
    }
    const QString daemon = QStandardPaths::findExecutable(u"pulseaudio"_qs);
    if (daemon.isEmpty()) {
        GTEST_SKIP() << "pulseaudio is not installed";
    }
    QTemporaryDir runtime;
    const QString socket = runtime.filePath(u"pulse.socket"_qs);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Runtime and home folders point to the temporary folder, so the daemon neither reads the
    // user's settings nor meets a daemon that is already running.
    environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    environment.insert(u"HOME"_qs, runtime.path());
    environment.insert(u"PULSE_SERVER"_qs, u"unix:"_qs + socket);
    QProcess pulse;
    pulse.setProcessEnvironment(environment);
    pulse.start(daemon, {u"-n"_qs, u"--daemonize=no"_qs, u"--exit-idle-time=-1"_qs, u"--disable-shm=yes"_qs, u"-L"_qs,
                         u"module-null-sink"_qs, u"-L"_qs, u"module-null-source"_qs, u"-L"_qs,
                         u"module-native-protocol-unix auth-anonymous=1 socket="_qs + socket});
    ASSERT_TRUE(pulse.waitForStarted());
    // The daemon has started but may not listen yet. The socket file is looked for every 20 ms, at
    // most 250 times, before the inner run goes ahead.
    for (int waited = 0; !QFile::exists(socket) && waited < 5000; waited += 20) {
        QThread::msleep(20);
    }

    QProcess inside;
    environment.insert(u"ZORVANE_NULL_SINK"_qs, u"1"_qs);
    inside.setProcessEnvironment(environment);
    inside.setProcessChannelMode(QProcess::MergedChannels);
    inside.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=SoundRecorderTest.*"_qs});
    ASSERT_TRUE(inside.waitForFinished(60'000));
    const std::string output = QString::fromLocal8Bit(inside.readAll()).toStdString();
    pulse.kill();
    pulse.waitForFinished();
    EXPECT_EQ(inside.exitCode(), 0) << output;
    // Skipped tests still give exit code 0, so the output has to be searched as well.
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << "the null sink gave no input:\n" << output;
}

}  // namespace
