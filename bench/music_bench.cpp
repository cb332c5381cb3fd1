#include <QCoreApplication>
#include <QDir>

#include "measure.h"
#include "platform/system/midi_music.h"

// Music is rendered when it first plays, on the window thread: how long the board's tune holds the program up.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString tune =
        QDir(QCoreApplication::applicationDirPath()).filePath(u"../../../data/installation/midis/queswall.mid"_qs);
    RenderedMusic music;
    Report("midi_board_tune_rendered", MedianMilliseconds(5, [&] { music = RenderMidi(tune); }), "ms");
    Report("midi_board_tune_seconds", music.Wave.size() / (44100.0 * 4), "s");
    if (!music.Problem.isEmpty())
        std::printf("%s\n", qPrintable(music.Problem));
}
