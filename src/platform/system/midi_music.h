#pragma once

#include <QByteArray>
#include <QString>

// Music from standard MIDI files, rendered by a software synthesizer, since the media player has no MIDI decoder.

/// A General MIDI sound font that the system has, or empty when it has none.
[[nodiscard]] QString SystemSoundFont();

struct RenderedMusic {
    QByteArray Wave;  ///< A whole 16-bit stereo PCM wave file; empty on failure.
    QString Problem;  ///< For the log and the teacher, when there is no wave.
};

/// Plays the file through once into memory. At most ten minutes are rendered, so that a broken file cannot hold the
/// program. Does not touch any audio device.
[[nodiscard]] RenderedMusic RenderMidi(const QString& midiPath, const QString& soundFont = SystemSoundFont());
