#include "journeys/virtual_desktop.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <stdexcept>

#include "support/project_folders.h"

namespace {

constexpr int kPatienceMilliseconds = 90'000;
constexpr int kPollMilliseconds = 20;

[[noreturn]] void Fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished())
        process.kill();
}

}  // namespace

VirtualDesktop::VirtualDesktop(QSize screen, Manager manager) : screen_(screen), manager_(manager) {
    for (const QString& inherited : environment_.keys()) {
        if (inherited.startsWith(u"QT_") || inherited.startsWith(u"XDG_") || inherited == u"SESSION_MANAGER")
            environment_.remove(inherited);
    }
    environment_.insert(u"HOME"_qs, home_.path());
    environment_.insert(u"XDG_RUNTIME_DIR"_qs, home_.path());
    environment_.insert(u"XDG_STATE_HOME"_qs, HomePath(u"state"_qs));
    environment_.insert(u"ZORVANE_HOME"_qs, ProgramFolder());
    environment_.insert(u"CUPS_SERVER"_qs, HomePath(u"no-print-server"_qs));
    environment_.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);

    // The server picks a free display. Without "-r", a key that a busy machine releases late would repeat.
    const QString size = u"%1x%2x24"_qs.arg(screen.width()).arg(screen.height());
    Launch(server_, u"Xvfb"_qs,
           {u"-displayfd"_qs, u"1"_qs, u"-screen"_qs, u"0"_qs, size, u"-nolisten"_qs, u"tcp"_qs, u"-noreset"_qs,
            u"-r"_qs});
    while (!server_.canReadLine()) {
        if (!server_.waitForReadyRead(kPatienceMilliseconds))
            Fail(u"Xvfb did not start"_qs);
    }
    environment_.insert(u"DISPLAY"_qs, u':' + QString::fromLatin1(server_.readLine()).trimmed());

    if (manager_ == Manager::None)
        return;
    Launch(windowManager_, u"openbox"_qs, {u"--startup"_qs, u"touch desktop-ready"_qs});
    Await(u"the window manager"_qs, [this] { return QFile::exists(HomePath(u"desktop-ready"_qs)); });
}

// A program that the tested one has started ends when it loses the server.
VirtualDesktop::~VirtualDesktop() {
    // A stopped window manager would hear its end only once it runs again.
    ResumeTheWindowManager();
    for (QProcess* process : {&program_, &windowManager_, &server_})
        Stop(*process);
    KeepPrintouts();
}

// Whoever looks at the pictures of a run looks at its paper too: the PDFs printed into the home folder go beside them,
// named after the test.
void VirtualDesktop::KeepPrintouts() const {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (folder.isEmpty() || test == nullptr || !QDir().mkpath(folder))
        return;
    const QString prefix = QString::fromLatin1(test->name()).replace(u'/', u'-');
    for (const QFileInfo& pdf : QDir(home_.path()).entryInfoList({u"*.pdf"_qs}, QDir::Files)) {
        const QString kept = QDir(folder).filePath(prefix + u"-"_qs + pdf.fileName());
        QFile::remove(kept);
        (void)QFile::copy(pdf.filePath(), kept);
    }
}

void VirtualDesktop::PauseTheWindowManager() {
    if (windowManager_.state() != QProcess::Running || ::kill(pid_t(windowManager_.processId()), SIGSTOP) != 0)
        Fail(u"The window manager could not be stopped"_qs);
}

void VirtualDesktop::ResumeTheWindowManager() {
    if (windowManager_.state() == QProcess::Running)
        ::kill(pid_t(windowManager_.processId()), SIGCONT);
}

void VirtualDesktop::Start(const QString& program, const QStringList& arguments) {
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    Launch(program_, BuiltProgramPath(program), arguments);
}

void VirtualDesktop::InstallProgram(const QString& name, const QString& script) {
    const QString folder = HomePath(u"bin"_qs);
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + script.toUtf8() + '\n') < 0)
        Fail(u"Could not write the program %1"_qs.arg(file.fileName()));
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    const QString path = environment_.value(u"PATH"_qs);
    if (!path.startsWith(folder + u':'))
        environment_.insert(u"PATH"_qs, folder + u':' + path);
}

void VirtualDesktop::KillTheProgram() {
    program_.kill();
    if (!program_.waitForFinished(kPatienceMilliseconds))
        Fail(u"The program did not end when killed"_qs);
    // Its windows are gone with it, and the X server may give the next start's windows the same ids: a window that
    // the next start shows is new, whatever its id.
    awaited_ = {};
    seen_.clear();
}

int VirtualDesktop::AwaitExit() {
    Await(u"the program to end"_qs,
          [this] { return program_.state() == QProcess::NotRunning || program_.waitForFinished(kPollMilliseconds); });
    if (program_.exitStatus() == QProcess::CrashExit)
        Fail(u"The program crashed"_qs);
    return program_.exitCode();
}

void VirtualDesktop::AwaitWindow(const QString& title) {
    Window active;
    Await(u"\"%1\" after \"%2\""_qs.arg(title, awaited_.Title), [&] {
        if (program_.state() == QProcess::NotRunning)
            Fail(u"The program ended before it showed "_qs + title);
        active = ActiveWindow();
        return active != awaited_ && active.Title == title;
    });
    awaited_ = active;
    seen_ << active.Id;
}

void VirtualDesktop::AwaitInFront(const QString& title) {
    Window active;
    Await(u"\"%1\" in front"_qs.arg(title), [&] {
        active = ActiveWindow();
        return active.Title == title;
    });
    awaited_ = active;
    seen_ << active.Id;
}

bool VirtualDesktop::AwaitNewWindow(const QString& title, int milliseconds) {
    Window active;
    const bool came = AwaitFor(
        [&] {
            if (program_.state() == QProcess::NotRunning)
                Fail(u"The program ended before it showed "_qs + title);
            active = ActiveWindow();
            return active.Title == title && !seen_.contains(active.Id);
        },
        milliseconds);
    if (came) {
        awaited_ = active;
        seen_ << active.Id;
    }
    return came;
}

void VirtualDesktop::AwaitShown(const QString& title) {
    Await(u"\"%1\" to show"_qs.arg(title), [&] {
        if (program_.state() == QProcess::NotRunning)
            Fail(u"The program ended before it showed "_qs + title);
        return std::ranges::any_of(FindWindows(title, Shown::Only),
                                   [this](const QString& id) { return !seen_.contains(id); });
    });
}

// A key that was taken opens its window at once, so a press goes again only after some seconds without one.
void VirtualDesktop::PressUntilNewWindow(const QString& keys, const QString& title) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        Press(keys);
        if (AwaitNewWindow(title, 3000))
            return;
    }
    Fail(u"\"%1\" never opened \"%2\""_qs.arg(keys, title));
}

void VirtualDesktop::Activate(const QString& title) {
    const QString id = FindWindows(title, Shown::OrNot).value(0);
    if (id.isEmpty())
        Fail(u"No window \"%1\" to bring to the front"_qs.arg(title));
    Xdotool({u"windowactivate"_qs, u"--sync"_qs, id});
    Await(u"\"%1\" in front"_qs.arg(title), [&] { return ActiveWindow().Id == id; });
    awaited_ = {id, title};
    seen_ << id;
}

void VirtualDesktop::CloseLargestWindow(const QString& title) {
    QString largest;
    int largestArea = 0;
    for (const QString& id : FindWindows(title, Shown::OrNot)) {
        int width = 0;
        int height = 0;
        for (const QString& line : Xdotool({u"getwindowgeometry"_qs, u"--shell"_qs, id}).split(u'\n')) {
            if (line.startsWith(u"WIDTH="))
                width = line.mid(6).toInt();
            else if (line.startsWith(u"HEIGHT="))
                height = line.mid(7).toInt();
        }
        if (width * height > largestArea) {
            largestArea = width * height;
            largest = id;
        }
    }
    if (largest.isEmpty())
        Fail(u"No window \"%1\" to close"_qs.arg(title));
    // The window manager closes the window it has in front, on its own key.
    Xdotool({u"windowactivate"_qs, u"--sync"_qs, largest});
    Await(u"\"%1\" in front to close"_qs.arg(title), [&] { return ActiveWindow().Id == largest; });
    Press(u"alt+F4"_qs);
}

void VirtualDesktop::Press(const QString& keys) {
    Xdotool(QStringList{u"key"_qs} + keys.split(u' '));
}

void VirtualDesktop::Click(QPoint point) {
    Xdotool({u"mousemove"_qs, QString::number(point.x()), QString::number(point.y()), u"click"_qs, u"1"_qs});
}

void VirtualDesktop::Drag(QPoint from, QPoint to) {
    const auto at = [](QPoint point) { return QStringList{QString::number(point.x()), QString::number(point.y())}; };
    // By way of the middle, as a hand moves, so that the window sees the button held while the mouse moves.
    Xdotool(QStringList{u"mousemove"_qs} + at(from) + QStringList{u"mousedown"_qs, u"1"_qs, u"mousemove"_qs} +
            at((from + to) / 2) + QStringList{u"mousemove"_qs} + at(to) + QStringList{u"mouseup"_qs, u"1"_qs});
}

void VirtualDesktop::Type(const QString& text) {
    Xdotool({u"type"_qs, u"--"_qs, text});
}

QSize VirtualDesktop::ActiveWindowSize() {
    // Lines such as WIDTH=352.
    QSize size;
    const QString geometry = Xdotool({u"getwindowgeometry"_qs, u"--shell"_qs, ActiveWindowId()});
    for (const QString& line : geometry.split(u'\n')) {
        if (line.startsWith(u"WIDTH="))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith(u"HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

QRect VirtualDesktop::ActiveWindowFrame() {
    // The window in front may close between asking which it is and measuring it, as a box that answers itself: the
    // one in front then is measured instead.
    for (const QDeadlineTimer deadline(kPatienceMilliseconds);;) {
        const QString id = ActiveWindowId();
        if (const std::optional<QRect> frame = id.isEmpty() ? std::nullopt : FrameOf(id))
            return *frame;
        if (deadline.hasExpired())
            Fail(u"No window in front could be measured"_qs);
        QThread::msleep(kPollMilliseconds);
    }
}

QMargins VirtualDesktop::ActiveWindowFrameExtents() {
    for (const QDeadlineTimer deadline(kPatienceMilliseconds);;) {
        const QString id = ActiveWindowId();
        if (const std::optional<QMargins> extents = id.isEmpty() ? std::nullopt : FrameExtentsOf(id))
            return *extents;
        if (deadline.hasExpired())
            Fail(u"No window in front could be measured"_qs);
        QThread::msleep(kPollMilliseconds);
    }
}

// Without a window manager no window is called active: the one with the keyboard's input is.
QString VirtualDesktop::ActiveWindowId() {
    return Xdotool({manager_ == Manager::None ? u"getwindowfocus"_qs : u"getactivewindow"_qs});
}

QRect VirtualDesktop::ShownWindowFrame(const QString& title) {
    const std::optional<QRect> frame = FrameIfShown(title);
    if (!frame)
        Fail(u"No window \"%1\" shows"_qs.arg(title));
    return *frame;
}

std::optional<QRect> VirtualDesktop::FrameIfShown(const QString& title) {
    // A window found may close before it is measured, and another of that title may show meanwhile: the search is
    // made again until what it finds stands still long enough, or finds nothing.
    for (const QDeadlineTimer deadline(kPatienceMilliseconds);;) {
        const QString id = FindWindows(title, Shown::Only).value(0);
        if (id.isEmpty())
            return std::nullopt;
        if (const std::optional<QRect> frame = FrameOf(id))
            return frame;
        if (deadline.hasExpired())
            Fail(u"\"%1\" never stood long enough to be measured"_qs.arg(title));
    }
}

bool VirtualDesktop::AwaitShownWindowAt(const QString& title, const QRect& frame, int milliseconds) {
    return AwaitFor([&] { return FrameIfShown(title) == frame; }, milliseconds);
}

bool VirtualDesktop::AwaitClearOfActiveWindow(const QString& title, int milliseconds) {
    return AwaitFor(
        [&] {
            const std::optional<QRect> other = FrameIfShown(title);
            return !other || !ActiveWindowFrame().intersects(*other);
        },
        milliseconds);
}

bool VirtualDesktop::AwaitActiveWindowOnScreen(int milliseconds) {
    return AwaitFor([&] { return QRect(QPoint(0, 0), screen_).contains(ActiveWindowFrame()); }, milliseconds);
}

std::optional<QRect> VirtualDesktop::FrameOf(const QString& id) {
    QProcess xwininfo;
    Launch(xwininfo, u"xwininfo"_qs, {u"-id"_qs, id});
    // It fails, saying so on its error stream, on a window that has gone.
    if (!xwininfo.waitForFinished(kPatienceMilliseconds) || xwininfo.exitStatus() != QProcess::NormalExit ||
        xwininfo.exitCode() != 0)
        return std::nullopt;
    // Lines such as "  Absolute upper-left X:  12"; xdotool's own position counts the frame twice.
    QRect client;
    for (const QString& line : QString::fromUtf8(xwininfo.readAllStandardOutput()).split(u'\n')) {
        const int value = line.section(u':', 1).trimmed().toInt();
        const QString name = line.section(u':', 0, 0).trimmed();
        if (name == u"Absolute upper-left X")
            client.moveLeft(value);
        else if (name == u"Absolute upper-left Y")
            client.moveTop(value);
        else if (name == u"Width")
            client.setWidth(value);
        else if (name == u"Height")
            client.setHeight(value);
    }
    const std::optional<QMargins> extents = FrameExtentsOf(id);
    if (client.isEmpty() || !extents)
        return std::nullopt;
    return client.marginsAdded(*extents);
}

std::optional<QMargins> VirtualDesktop::FrameExtentsOf(const QString& id) {
    QProcess xprop;
    Launch(xprop, u"xprop"_qs, {u"-id"_qs, id, u"_NET_FRAME_EXTENTS"_qs});
    if (!xprop.waitForFinished(kPatienceMilliseconds) || xprop.exitStatus() != QProcess::NormalExit ||
        xprop.exitCode() != 0)
        return std::nullopt;
    // As "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 22, 6": left, right, top, bottom; a window without a frame has none.
    const QStringList extents = QString::fromUtf8(xprop.readAllStandardOutput()).section(u'=', 1).split(u',');
    if (extents.size() != 4)
        return QMargins();
    return QMargins{extents[0].trimmed().toInt(), extents[2].trimmed().toInt(), extents[1].trimmed().toInt(),
                    extents[3].trimmed().toInt()};
}

void VirtualDesktop::Capture(const QString& path) {
    QProcess import;
    Launch(import, u"import"_qs, {u"-window"_qs, u"root"_qs, path});
    import.waitForFinished(kPatienceMilliseconds);
}

void VirtualDesktop::Launch(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setProcessEnvironment(environment_);
    process.setWorkingDirectory(home_.path());
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
    if (!process.waitForStarted(kPatienceMilliseconds))
        Fail(u"Cannot start %1: %2"_qs.arg(program, process.errorString()));
}

QString VirtualDesktop::Xdotool(const QStringList& arguments, QString* errors) {
    QProcess xdotool;
    Launch(xdotool, u"xdotool"_qs, arguments);
    xdotool.waitForFinished(kPatienceMilliseconds);
    if (errors)
        *errors = QString::fromUtf8(xdotool.readAllStandardError());
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// A search walks every window on the server, and one that goes meanwhile, as a menu that closes or a tooltip, ends it
// at once with an error and nothing found: the program's windows that stand all the while would seem gone. So does a
// search that cannot reach the server at all, as when its clients' slots are all taken for a moment. Only a search
// that ends by itself and says nothing on its error stream has looked at the whole tree; any other is made again,
// which on a busy machine soon finds the tree at rest.
QStringList VirtualDesktop::FindWindows(const QString& title, Shown shown) {
    QStringList arguments{u"search"_qs, u"--all"_qs};
    if (shown == Shown::Only)
        arguments << u"--onlyvisible"_qs;
    arguments << u"--pid"_qs << QString::number(program_.processId()) << u"--name"_qs
              << u"^"_qs + QRegularExpression::escape(title) + u'$';
    for (const QDeadlineTimer deadline(kPatienceMilliseconds);;) {
        QProcess xdotool;
        Launch(xdotool, u"xdotool"_qs, arguments);
        const bool ended = xdotool.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)));
        const QString errors = QString::fromUtf8(xdotool.readAllStandardError()).trimmed();
        // It ends with 1 and nothing on its error stream when no window matches.
        const bool looked = ended && xdotool.exitStatus() == QProcess::NormalExit &&
                            (xdotool.exitCode() == 0 || xdotool.exitCode() == 1) && errors.isEmpty();
        if (looked)
            return QString::fromUtf8(xdotool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (deadline.hasExpired())
            Fail(u"No look for \"%1\" saw the whole tree of windows: %2"_qs.arg(
                title, errors.isEmpty() ? u"exit %1"_qs.arg(xdotool.exitCode()) : errors));
    }
}

// Either answer is empty while the focus is between two windows. The window manager names the window it made active
// a moment before the keyboard's input goes there: a key pressed meanwhile would reach the window behind it. Only a
// window that the window manager calls active and that has the keyboard's input counts; keys pressed from then on
// reach the program after the news that its window has the keyboard, and so go where they are meant to.
VirtualDesktop::Window VirtualDesktop::ActiveWindow() {
    const QString id = ActiveWindowId();
    if (id.isEmpty() || Xdotool({u"getwindowfocus"_qs}) != id)
        return {};
    return {id, Xdotool({u"getwindowname"_qs, id})};
}

bool VirtualDesktop::AwaitFor(const std::function<bool()>& happened, int milliseconds) {
    for (const QDeadlineTimer deadline(milliseconds); !happened(); QThread::msleep(kPollMilliseconds)) {
        if (deadline.hasExpired())
            return false;
        program_.waitForFinished(0);
    }
    return true;
}

void VirtualDesktop::Await(const QString& what, const std::function<bool()>& happened) {
    for (const QDeadlineTimer deadline(kPatienceMilliseconds); !happened(); QThread::msleep(kPollMilliseconds)) {
        if (deadline.hasExpired())
            Fail(u"Waited in vain for %1. The keyboard is in \"%2\"."_qs.arg(what, ActiveWindow().Title));
        program_.waitForFinished(0);
    }
}
