// A class of 49 presses at once on a receiver, read through a pseudo-terminal by the program's own serial ports, while
// another process keeps a core busy: how long until the last press reaches the screen, and how many are lost.

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>

#include "measure.h"
#include "platform/system/ini_file.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/clicker_packet.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/receiver_input.h"
#include "responders/serial/system_serial_lines.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRemotes = 49;
// A quick run makes 10 rounds. The unit of the last report repeats both counts, so they have to
// change together.
const int kRounds = Sized(200, 10);

// Sits on top of the hub in place of a real screen, counts the presses that get through and notes
// when the 49th came.
class Screen : public QObject, public PressTarget {
public:
    PressResult TakePress(const AnswerPress&) override {
        ++Taken;
        // Equality, not "at least": a surplus press in the same round must not move the time.
        if (Taken == kRemotes)
            Last = Clock::now();
        return PressResult::Acted();
    }
    // Set back to 0 before each burst. Last is not reset, so it means something only once the
    // count has reached 49.
    int Taken = 0;
    Clock::time_point Last;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return 1;
    const QTemporaryDir folder;
    const QString ini = folder.filePath(u"quovlet.ini"_qs);
    // The far end of the pseudo-terminal becomes COM1, so bytes written to `master` arrive on the
    // port chosen below.
    WriteIniString(ini, u"Ports"_qs, u"COM1"_qs, QString::fromLocal8Bit(ptsname(master)));

    ResponderSettings settings(ini);
    SystemSerialLines lines(settings);
    ResponderHub hub;
    Screen screen;
    hub.SetTop(&screen);
    ReceiverInput input(hub);
    auto reader = std::make_unique<ClickerReader>(hub, 999999);
    ClickerMap map;
    QByteArray burst;
    for (int keypad = 1; keypad <= kRemotes; ++keypad) {
        map[keypad] = QString::number(7000 + keypad);
        // The number must match the one in the map, 7001 for keypad 1. The second value runs from
        // 0 to 10: keypad 10 sends 10, keypad 11 sends 0.
        burst += ClickerPacket::Encode(7000 + keypad, keypad % 11);
    }
    reader->MapRemotes(map);
    input.AddReader(std::move(reader));
    ReceiverPorts ports(lines, [&](int port, const QByteArray& bytes) { input.Take(port, bytes); });
    ports.Choose(1);

    // The second busy process.
    QProcess busy;
    busy.start(u"sh"_qs, {u"-c"_qs, u"while :; do :; done"_qs});
    busy.waitForStarted();

    std::vector<double> times;
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        screen.Taken = 0;
        const Clock::time_point sent = Clock::now();
        if (::write(master, burst.data(), burst.size()) != burst.size())
            return 1;
        const Clock::time_point deadline = sent + std::chrono::milliseconds(500);
        // Leaves at the 49th press, or after 500 ms when some are missing.
        while (screen.Taken < kRemotes && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        // Without the minimum, surplus presses would hide losses: 47 taken add 2, 51 add 0.
        lost += kRemotes - std::min(screen.Taken, kRemotes);
        // A round with a loss gives no time; it shows in the lost presses instead.
        if (screen.Taken >= kRemotes)
            times.push_back(std::chrono::duration<double, std::milli>(screen.Last - sent).count());
    }
    busy.kill();
    busy.waitForFinished();
    ::close(master);

    std::sort(times.begin(), times.end());
    if (times.empty())
        return 1;
    Report("49_presses_to_the_screen_median", times[times.size() / 2], "ms");
    // With 200 times this is index 198, the second slowest; with 10 it is index 9, the same as the
    // worst.
    Report("49_presses_to_the_screen_p99", times[times.size() * 99 / 100], "ms");
    Report("49_presses_to_the_screen_worst", times.back(), "ms");
    Report("presses_lost", lost, "presses");
    // Incomplete rounds are not in `times`, so they count as outside the 16 ms.
    Report("rounds_within_a_frame", double(std::count_if(times.begin(), times.end(), [](double t) { return t <= 16; })),
           QuickRun() ? "of 10" : "of 200");
}
