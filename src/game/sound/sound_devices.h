#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// The devices behind the sound handler: one for sound effects, one for music, and a voice. Each `finished` is called
/// once, later, from the event loop, when what was started has ended or failed, but never for what was stopped.
/// Starting anew stops what the device was playing.
class SoundDevices {
public:
    using Finished = std::function<void()>;

    virtual ~SoundDevices() = default;

    virtual void PlayEffect(const QString& path, Finished finished) = 0;
    virtual void StopEffect() = 0;

    virtual void PlayMusic(const QString& path, Finished finished) = 0;
    virtual void StopMusic() = 0;

    /// Why there is no voice, or empty when there is one.
    [[nodiscard]] virtual QString SpeechProblem() const = 0;
    [[nodiscard]] virtual QStringList Voices() const = 0;
    /// Whether there is a device to hear anything on: without one, what is played or said only takes its time.
    [[nodiscard]] virtual bool CanBeHeard() const { return true; }
    /// `rate` from -10 to 10, `volume` from 0 to 100.
    virtual void SetVoice(int voice, int rate, int volume) = 0;
    /// Says the text as plain text: nothing in it is read as markup.
    virtual void Speak(const QString& text, Finished finished) = 0;
    virtual void StopSpeech() = 0;
};
