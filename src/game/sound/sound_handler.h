#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

#include "game/model/game_options.h"
#include "game/sound/sound_devices.h"
#include "platform/system/scheduler.h"

/// What the sound handler reads of the game it plays for.
class Game;

class SoundOptions {
public:
    virtual ~SoundOptions() = default;
    /// The value of a game option as a number; "True" is -1.
    [[nodiscard]] virtual int Option(Opt option) const = 0;
    virtual void SetOption(Opt option, int value) = 0;
};

/// The game's one sound service. Sound effects and spoken texts wait in one queue and play strictly one after the
/// other; music plays beside it. What plays follows the options of the bound game (voice sounds, music, speech, its
/// rate, voice and volume), unless it was bound with `force`. The queue always drains: a sound that cannot be played,
/// a voice that is missing and a device that never reports its end only end their entry sooner.
class SoundHandler : public QObject {
    Q_OBJECT

public:
    /// Queue entries: "#TTS" and a text to speak; "team" and two digits, that team's sound; else a wave's name.
    static constexpr auto kSpeech = u"#TTS";

    struct Folders {
        /// Holds "waves" and "midis".
        QString Program;
        /// The sound of a team from 1, for an entry "teamNN"; by default "waves/teamNN.wav".
        std::function<QString(int team)> TeamSound = {};
    };

    SoundHandler(SoundDevices& devices, Folders folders, QObject* parent = nullptr);

    /// Binds the game, whose options must outlive the binding or the next Bind. Fixes its speech options where they
    /// are unset or out of range, and empties the queue without stopping what plays.
    void Bind(SoundOptions* game, bool force);
    /// Binds a game object, which must outlive the binding or the next Bind.
    void Bind(Game& game, bool force);
    /// Closes both devices and stops speech; the queue stays until the next Bind.
    void Release();

    /// Queues an entry; with `interrupt` whatever plays or waits is dropped first. Does nothing when the kind of sound
    /// is off, and for a sound file that does not exist.
    void QueueWave(const QString& name, bool interrupt);
    /// Drops what plays and waits, and cuts off the voice.
    void Interrupt();
    /// Says the text at once, beside the queue.
    void SpeakText(const QString& text);
    void PurgeVoice();
    /// The voices that can read aloud, in the order their numbers (option 32) count them; empty without speech.
    [[nodiscard]] QStringList Voices() const { return devices_.Voices(); }
    /// Why nothing can be read aloud, or empty when speech works.
    [[nodiscard]] QString SpeechProblem() const { return devices_.SpeechProblem(); }
    /// Whether the computer has a sound output: without one nothing of the queue, the music or the voice is heard.
    [[nodiscard]] bool CanBeHeard() const { return devices_.CanBeHeard(); }
    /// Says `text` at once in voice `voice` at `rate` and `volume`, as a game with those speech options would, whatever
    /// the bound game's options; what plays and waits is dropped first. Returns why nothing will be heard, or empty
    /// when it is being said.
    [[nodiscard]] QString SaySample(const QString& text, int voice, int rate, int volume);
    /// Whether the current question's answers may be read aloud: not when they appear one by one, have pictures, or
    /// there is only one text answer.
    [[nodiscard]] bool CanSpeakAnswers(bool hasAnswerPictures, int textAnswers) const;

    [[nodiscard]] bool IsIdle() const { return queue_.isEmpty(); }
    [[nodiscard]] const QStringList& Queue() const { return queue_; }

    void PlayMidi(const QString& name, bool loop, bool mediaPlaying = false);
    void PauseMidi();
    void ResumeMidi();
    void StopMidi();
    [[nodiscard]] bool IsMusicPlaying() const { return musicPlaying_; }

    /// The spoken form of a text: single blanks, one in front, and no "®" words.
    [[nodiscard]] static QString SpokenText(const QString& text);

signals:
    /// The last entry of the queue has finished.
    void Drained();

private:
    [[nodiscard]] bool IsOn(Opt option) const;
    [[nodiscard]] QString WavePath(const QString& name) const;
    [[nodiscard]] QString EntryPath(const QString& entry) const;
    void PlayFirst();
    void FinishFirst(int generation);
    void StartMusic();
    /// Hands the speech's voice, rate and volume to the devices: a voice not installed reads as the first, a volume
    /// of 0 or less at full volume, as one never set would.
    void SetVoice(const GameOptions& speech);

    SoundDevices& devices_;
    Folders folders_;
    SoundOptions* game_ = nullptr;
    std::unique_ptr<SoundOptions> boundGame_;
    bool force_ = false;
    QStringList queue_;
    /// Grows with every start and drop of the first entry, so that a late end is not taken for the current one's.
    int generation_ = 0;
    QString midiName_;
    bool midiLoop_ = false;
    bool musicPlaying_ = false;
};
