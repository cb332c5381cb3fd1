/*
 * Plays short generated waves, a spoken line and a midi through SoundHandler and the real
 * MediaDevices, and checks that the queue runs empty whether or not the machine has an audio
 * device. The second test starts its own pulseaudio with a null sink and runs this same program
 * again inside it, filtered to the first test. The two runs are joined by the printed line that
 * counts the audio devices, which the outer test searches.
 */
#include "game/sound/media_devices.h"

#include <gmock/gmock.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "game/sound/sound_handler.h"
#include "support/project_folders.h"

namespace {

/// A tenth of a second of a tone, as 8-bit mono PCM.
void WriteWave(const QString& path) {
    QByteArray samples;
    // Eight samples at 168 and eight at 88, around the 8-bit middle of 128, make a square wave 16
    // samples long, which is 500 Hz at 8000 samples a second; 800 samples last 0.1 s.
    for (int i = 0; i < 800; ++i)
        samples.append(static_cast<char>(128 + (i % 16 < 8 ? 40 : -40)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows it: 36 bytes of headers and the samples, so 836 here.
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), static_cast<int>(samples.size()));
}

class Options final : public SoundOptions {
public:
    int Option(Opt option) const override {
        return option == Opt::EnableVoice || option == Opt::EnableMusic || option == Opt::EnableSpeech ? -1 : 0;
    }
    void SetOption(Opt, int) override {}
};

/// Runs in every environment: with no audio device, and again below with a null sink.
TEST(MediaDevicesTest, TheQueueDrainsAndTheProgramGoesOn) {
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(u"waves"_qs);
    WriteWave(folder.filePath(u"waves/getready.wav"_qs));
    WriteWave(folder.filePath(u"waves/buzzer.wav"_qs));
    QDir(folder.path()).mkpath(u"midis"_qs);
    ASSERT_TRUE(QFile::copy(TestSourcePath(u"../data/installation/midis/queswall.mid"_qs),
                            folder.filePath(u"midis/queswall.mid"_qs)));

    // Declared in this order so that the handler is destroyed before the devices it was given, and
    // those before the scheduler.
    SystemScheduler scheduler;
    MediaDevices devices(scheduler);
    // Making a player starts the media framework, which took a large share of Quovlet's start: none before a sound.
    EXPECT_TRUE(devices.findChildren<QMediaPlayer*>().isEmpty());
    SoundHandler sound(devices, {.Program = folder.path()});
    Options options;
    sound.Bind(&options, false);
    sound.QueueWave(u"getready"_qs, false);
    sound.QueueWave(u"#TTS Ready & <set>"_qs, false);
    sound.QueueWave(u"buzzer"_qs, false);
    sound.PlayMidi(u"missing"_qs, true);
    sound.PlayMidi(u"queswall"_qs, true);

    QElapsedTimer elapsed;
    elapsed.start();
    // Ends of sounds arrive through the event loop, so a plain wait would never see the queue
    // drain; the 20 seconds bound a run that hangs.
    while (!sound.IsIdle() && elapsed.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(sound.IsIdle()) << "left: " << sound.Queue().join(u", "_qs).toStdString() << " with "
                                << QMediaDevices::audioOutputs().size() << " devices";
    // The test below searches for "with 0 audio devices" in this line, so the two wordings must
    // change together.
    std::printf("Drained in %lld ms with %lld audio devices; speech: %s\n", elapsed.elapsed(),
                QMediaDevices::audioOutputs().size(),
                qPrintable(devices.SpeechProblem().isEmpty() ? u"yes"_qs : devices.SpeechProblem()));
    // The music is rendered only where it can be heard.
    EXPECT_TRUE(devices.MusicProblem().isEmpty()) << devices.MusicProblem().toStdString();
    EXPECT_TRUE(sound.IsMusicPlaying());
    sound.StopMidi();
    sound.Release();
}

TEST(MediaDevicesTest, DrainsWithANullSink) {
    // Set for the inner run, so that a run inside never starts a daemon and a third run.
    if (qEnvironmentVariableIsSet("ZORVANE_NULL_SINK"))
        GTEST_SKIP() << "this is the run inside";
    const QString daemon = QStandardPaths::findExecutable(u"pulseaudio"_qs);
    if (daemon.isEmpty())
        GTEST_SKIP() << "pulseaudio is not installed";
    // Declared before both processes, so that they are ended by their destructors before the
    // folder is removed, even when an ASSERT leaves early.
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    environment.insert(u"HOME"_qs, runtime.path());
    environment.insert(u"PULSE_SERVER"_qs, u"unix:"_qs + runtime.filePath(u"pulse.socket"_qs));
    QProcess pulse;
    pulse.setProcessEnvironment(environment);
    // The daemon stays in the foreground so that it remains a child that can be killed, loads no
    // default script, and does not exit while no client is connected.
    pulse.start(daemon,
                {u"-n"_qs, u"--daemonize=no"_qs, u"--exit-idle-time=-1"_qs, u"--disable-shm=yes"_qs, u"-L"_qs,
                 u"module-null-sink"_qs, u"-L"_qs,
                 u"module-native-protocol-unix auth-anonymous=1 socket="_qs + runtime.filePath(u"pulse.socket"_qs)});
    ASSERT_TRUE(pulse.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // The process has started before its socket exists, and a client that came too early would
    // find no server. After 5 seconds the test goes on, and the device count below tells the
    // outcome.
    while (!QFile::exists(runtime.filePath(u"pulse.socket"_qs)) && waited.elapsed() < 5000)
        QThread::msleep(20);

    QProcess inside;
    // Added after the daemon took its copy of the environment, so only the inner run sees it.
    environment.insert(u"ZORVANE_NULL_SINK"_qs, u"1"_qs);
    inside.setProcessEnvironment(environment);
    inside.setProcessChannelMode(QProcess::MergedChannels);
    inside.start(QCoreApplication::applicationFilePath(),
                 {u"--gtest_filter=MediaDevicesTest.TheQueueDrainsAndTheProgramGoesOn"_qs});
    // Longer than the 20 seconds the inner test may spend draining, so that its own failure is
    // reported rather than this timeout.
    ASSERT_TRUE(inside.waitForFinished(60'000));
    const QString output = QString::fromLocal8Bit(inside.readAll());
    pulse.kill();
    pulse.waitForFinished();
    EXPECT_EQ(inside.exitCode(), 0) << output.toStdString();
    EXPECT_THAT(output.toStdString(), testing::Not(testing::HasSubstr("with 0 audio devices")))
        << "the null sink was not found";
}

}  // namespace
