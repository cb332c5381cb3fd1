/*
 * Renders a MIDI file to a complete wave file in memory through FluidSynth, without creating an
 * audio driver. RenderMidi first checks the sound font and the MIDI file, then builds settings,
 * synthesizer and player, each on top of the one before. It pulls blocks of samples until the
 * player stops or the time limit is reached, and WaveFile puts the header in front of them. The
 * failures it detects come back as a Problem text with an empty Wave.
 */
#include "platform/system/midi_music.h"

#include <fluidsynth.h>

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>

#include <memory>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kLongestSeconds = 600;
constexpr int kBlock = 1024;

// The freeing function is a template argument, so the deleter holds no state and each handle type
// is bound to its own library call.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* value) const {
        Free(value);
    }
};
using Settings = std::unique_ptr<fluid_settings_t, Deleter<delete_fluid_settings>>;
using Synth = std::unique_ptr<fluid_synth_t, Deleter<delete_fluid_synth>>;
using Player = std::unique_ptr<fluid_player_t, Deleter<delete_fluid_player>>;

QByteArray WaveFile(const std::vector<qint16>& samples) {
    const auto dataBytes = static_cast<quint32>(samples.size() * sizeof(qint16));
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // This size counts all that follows the field: 4 bytes of "WAVE", 24 of the format chunk, 8 of
    // the data chunk's heading, then the samples.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // 16 bytes of format: PCM, two channels, the rate, 44100 * 4 = 176400 bytes a second, 4 bytes
    // a frame, 16 bits a sample.
    out << quint32(16) << quint16(1) << quint16(2) << quint32(kSampleRate) << quint32(kSampleRate * 4) << quint16(4)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    out.writeRawData(reinterpret_cast<const char*>(samples.data()), static_cast<int>(dataBytes));
    return wave;
}

}  // namespace

QString SystemSoundFont() {
    for (const char* name : {"default-GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"}) {
        const QString path = u"/usr/share/sounds/sf2/"_qs + QString::fromLatin1(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

RenderedMusic RenderMidi(const QString& midiPath, const QString& soundFont) {
    if (soundFont.isEmpty() || !QFileInfo(soundFont).isFile())
        return {.Problem = u"Music cannot be played: no General MIDI sound font is installed."_qs};
    if (!fluid_is_soundfont(soundFont.toLocal8Bit().constData()))
        return {.Problem = u"Music cannot be played: the sound font "_qs + soundFont + u" could not be read."_qs};
    if (!QFileInfo(midiPath).isFile())
        return {.Problem = u"The music file "_qs + midiPath + u" does not exist."_qs};
    if (!fluid_is_midifile(midiPath.toLocal8Bit().constData()))
        return {.Problem = u"The music file "_qs + midiPath + u" could not be read."_qs};
    // The synthesizer would otherwise write its notices to the terminal.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);

    // The order of these three handles matters: they are destroyed in reverse, so the player goes
    // before its synthesizer and the synthesizer before its settings.
    const Settings settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    // The player follows the samples written, not the wall clock, so rendering runs as fast as it can.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    const Synth synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED)
        return {.Problem = u"Music cannot be played: the sound font "_qs + soundFont + u" could not be read."_qs};
    const Player player(new_fluid_player(synth.get()));
    if (!player || fluid_player_add(player.get(), midiPath.toLocal8Bit().constData()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK)
        return {.Problem = u"The music file "_qs + midiPath + u" could not be read."_qs};

    std::vector<qint16> samples;
    // 600 * 44100 is 26,460,000 frames, which fits an int; at 4 bytes a frame that is about 106
    // MB, well within the 32-bit sizes of the wave header.
    const int longest = kLongestSeconds * kSampleRate;
    for (int frames = 0; fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING && frames < longest;
         frames += kBlock) {
        // An index is kept rather than a pointer, as resize may move the samples.
        const size_t at = samples.size();
        samples.resize(at + 2 * kBlock);
        // Left and right share one buffer: they start at offsets 0 and 1 and each steps by 2,
        // which gives the interleaved order that a wave file needs.
        fluid_synth_write_s16(synth.get(), kBlock, samples.data() + at, 0, 2, samples.data() + at, 1, 2);
    }
    if (samples.empty())
        return {.Problem = u"The music file "_qs + midiPath + u" holds no music."_qs};
    return {.Wave = WaveFile(samples)};
}
