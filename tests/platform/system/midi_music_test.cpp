/*
 * Renders MIDI files to WAV bytes in memory and checks that the result is well formed, lasts about
 * as long as it should and can be heard. One tune is examined closely and the other shipped ones
 * briefly; then bad inputs must give an empty Wave and a Problem that says what was wrong.
 */
#include "platform/system/midi_music.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "support/project_folders.h"

namespace {

TEST(MidiMusicTest, RendersTheShippedMusicAndNamesWhatIsMissing) {
    ASSERT_FALSE(SystemSoundFont().isEmpty()) << "the sound font package is not installed";
    const RenderedMusic music = RenderMidi(TestSourcePath(u"../data/installation/midis/queswall.mid"_qs));
    ASSERT_TRUE(music.Problem.isEmpty()) << music.Problem.toStdString();
    // The plain WAV header takes 44 bytes; the reads below rely on it.
    ASSERT_GT(music.Wave.size(), 44);
    EXPECT_TRUE(music.Wave.startsWith("RIFF") && music.Wave.mid(8, 4) == "WAVE");
    const auto dataBytes = qFromLittleEndian<quint32>(music.Wave.constData() + 40);
    EXPECT_EQ(dataBytes + 44, static_cast<quint32>(music.Wave.size()));
    // 44100 frames a second of 4 bytes, two 16-bit samples each. Eight bars of four beats at 120 a
    // minute would last 16 seconds, and the limits leave room for notes that fade out.
    const double seconds = dataBytes / (44100.0 * 4);
    EXPECT_GT(seconds, 10) << "eight bars at 120 beats a minute";
    EXPECT_LT(seconds, 30);
    const auto loudest = [&] {
        int most = 0;
        for (qsizetype at = 44; at + 1 < music.Wave.size(); at += 2)
            most = std::max(most, std::abs(int(qFromLittleEndian<qint16>(music.Wave.constData() + at))));
        return most;
    }();
    EXPECT_GT(loudest, 1000) << "something is heard";

    // Every tune that the installation ships plays.
    const QDir shipped(TestSourcePath(u"../data/installation/midis"_qs));
    const QStringList tunes = shipped.entryList({u"*.mid"_qs}, QDir::Files);
    // Keeps the loop from passing on an empty listing.
    EXPECT_GE(tunes.size(), 7);
    for (const QString& tune : tunes) {
        const RenderedMusic played = RenderMidi(shipped.filePath(tune));
        EXPECT_TRUE(played.Problem.isEmpty()) << tune.toStdString();
        EXPECT_GT(played.Wave.size(), 44100 * 4 * 2) << tune.toStdString() << " lasts two seconds at least";
    }

    QTemporaryDir folder;
    const QString notMusic = folder.filePath(u"notes.mid"_qs);
    QFile file(notMusic);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a MIDI file");
    file.close();
    struct Case {
        QString midi, font, problem;
    };
    // In the third case the tune is bad too, yet the missing font is what must be named.
    const Case cases[] = {
        {notMusic, SystemSoundFont(), u"could not be read"_qs},
        {folder.filePath(u"missing.mid"_qs), SystemSoundFont(), u"does not exist"_qs},
        {notMusic, folder.filePath(u"missing.sf2"_qs), u"no General MIDI sound font"_qs},
        {TestSourcePath(u"../data/installation/midis/options.mid"_qs), notMusic, u"could not be read"_qs},
    };
    for (const Case& c : cases) {
        const RenderedMusic failed = RenderMidi(c.midi, c.font);
        EXPECT_TRUE(failed.Wave.isEmpty());
        EXPECT_TRUE(failed.Problem.contains(c.problem)) << failed.Problem.toStdString();
    }
}

}  // namespace
