#pragma once

#include <QHash>
#include <QObject>

#include <memory>

#include "game/sound/sound_devices.h"
#include "platform/system/scheduler.h"

class QBuffer;
class QMediaPlayer;
class QAudioOutput;
class QTextToSpeech;

/// Sound through Qt Multimedia and speech through Qt Speech's flite engine. Each device has a watchdog, so that
/// playing always ends: with no audio device a player may report nothing, or stay playing past the end.
class MediaDevices final : public QObject, public SoundDevices {
public:
    explicit MediaDevices(Scheduler& scheduler);
    ~MediaDevices() override;

    void PlayEffect(const QString& path, Finished finished) override;
    void StopEffect() override;
    void PlayMusic(const QString& path, Finished finished) override;
    void StopMusic() override;

    /// Why the last MIDI music could not be rendered, or empty. MIDI is rendered once per file and kept.
    [[nodiscard]] QString MusicProblem() const { return musicProblem_; }
    [[nodiscard]] QString SpeechProblem() const override { return speechProblem_; }
    [[nodiscard]] QStringList Voices() const override;
    [[nodiscard]] bool CanBeHeard() const override;
    void SetVoice(int voice, int rate, int volume) override;
    void Speak(const QString& text, Finished finished) override;
    void StopSpeech() override;

private:
    /// One player with what it waits for. A new start or a stop makes earlier notices stale. Its media player is made
    /// when it first plays: making one starts the media framework, which would take a large share of the start.
    struct Player {
        QMediaPlayer* Media = nullptr;
        QAudioOutput* Output = nullptr;
        Finished Done;
        Timer Watchdog;
        int Generation = 0;
    };

    void MakePlayer(Player& player);
    void Play(Player& player, const QString& path, Finished finished);
    void Stop(Player& player);
    void Finish(Player& player, int generation);
    void FinishSpeech(int generation);

    Scheduler& scheduler_;
    Player effect_;
    Player music_;
    QHash<QString, QByteArray> renderedMusic_;
    QBuffer* musicBuffer_ = nullptr;
    QString musicProblem_;
    QTextToSpeech* voice_ = nullptr;
    QString speechProblem_;
    Finished speechDone_;
    Timer speechWatchdog_;
    int speechGeneration_ = 0;
    bool speaking_ = false;
};
