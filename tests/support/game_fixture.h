#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <initializer_list>
#include <memory>

#include "game/flow/game_workspace.h"
#include "game/sound/sound_handler.h"
#include "responders/responder_hub.h"
#include "support/driven_clock.h"
#include "support/driven_scheduler.h"
#include "support/test_installation.h"

/// Sound devices that play nothing. They note what they were asked to play and stop. Sounds and spoken texts never
/// finish on their own, so that a test sees what waits; with `EndAtOnce` each ends on the next pass of the event loop,
/// as on a machine without an audio device.
class SilentDevices final : public SoundDevices {
public:
    void PlayEffect(const QString& path, Finished finished) override {
        Effects << QFileInfo(path).completeBaseName();
        End(std::move(finished));
    }
    void StopEffect() override { ++EffectStops; }
    void PlayMusic(const QString& path, Finished) override { Music << QFileInfo(path).completeBaseName(); }
    void StopMusic() override {}
    [[nodiscard]] QString SpeechProblem() const override { return u"No speech engine is installed."_qs; }
    [[nodiscard]] QStringList Voices() const override { return {}; }
    void SetVoice(int, int, int) override {}
    void Speak(const QString&, Finished finished) override { End(std::move(finished)); }
    void StopSpeech() override {}

    bool EndAtOnce = false;
    QStringList Effects, Music;
    int EffectStops = 0;

private:
    void End(Finished finished) {
        if (EndAtOnce)
            QTimer::singleShot(0, &context_, std::move(finished));
    }

    QObject context_;
};

/// A game workspace over a throw-away installation, with a driven scheduler and no sound.
class GameFixture {
public:
    /// How the hub stamps the presses: by a clock that runs, as in the program, or by one that moves only when the
    /// test moves it. Either moves on by AdvancePressClock.
    enum class PressClock { Runs, Driven };

    explicit GameFixture(StartRequest start = {}, PressClock pressClock = PressClock::Runs)
        : pressClockRuns_(pressClock == PressClock::Runs),
          // A driven clock starts past 0, which stamps a press whose time is not known.
          pressAhead_(pressClockRuns_ ? 0 : 1000),
          hub_([this] { return pressAhead_ + (pressClockRuns_ ? static_cast<quint32>(pressTimer_.elapsed()) : 0); }),
          workspace_(
              {.Home = installation_.Home(), .Time = scheduler_, .Sound = sound_, .Responders = hub_, .Wall = &clock_},
              {.Start = std::move(start), .SpeechProblem = devices_.SpeechProblem()}) {}

    [[nodiscard]] TestInstallation& Installation() { return installation_; }
    [[nodiscard]] GameWorkspace& Workspace() { return workspace_; }
    [[nodiscard]] DrivenScheduler& Scheduler() { return scheduler_; }
    /// The workspace's date and time.
    [[nodiscard]] DrivenClock& WallClock() { return clock_; }
    [[nodiscard]] ResponderHub& Hub() { return hub_; }
    /// Moves the hub's clock on by `milliseconds`, as the time that a slide takes, or that the teacher takes to read
    /// what his press showed before he presses again, passes for the presses.
    void AdvancePressClock(quint32 milliseconds) { pressAhead_ += milliseconds; }
    [[nodiscard]] SilentDevices& Devices() { return devices_; }

    /// Lays empty sound files of these names in the program's folder, so that the sound handler queues them.
    void AddWaves(std::initializer_list<QString> names) {
        const QDir waves(installation_.Home().ProgramFolder() + u"/waves"_qs);
        QDir().mkpath(waves.path());
        for (const QString& name : names) {
            QFile file(waves.filePath(name + u".wav"_qs));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("Cannot write the sound %s", qPrintable(file.fileName()));
        }
    }

private:
    TestInstallation installation_;
    DrivenScheduler scheduler_;
    DrivenClock clock_;
    SilentDevices devices_;
    SoundHandler sound_{devices_, {.Program = installation_.Home().ProgramFolder()}};
    bool pressClockRuns_;
    quint32 pressAhead_;
    QElapsedTimer pressTimer_ = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    ResponderHub hub_;
    GameWorkspace workspace_;
};
