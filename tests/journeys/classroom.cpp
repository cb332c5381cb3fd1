#include "journeys/classroom.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>

#include <cstdio>
#include <map>
#include <stdexcept>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/question_bank.h"
#include "database/rows/classroom_rows.h"
#include "database/source/first_start.h"
#include "game/flow/autosave.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/press_reading.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "responders/button_maps.h"
#include "responders/key_codes.h"
#include "support/project_folders.h"
#include "support/sample_games.h"

namespace {

constexpr int kPollMilliseconds = 20;
/// Long enough for a line that is being written to end.
constexpr int kLineMilliseconds = 50;
/// How long a teacher looks at what his key brought before he presses the same key once more: longer than the program
/// takes the same key after one that turned its page as a repeat meant for the page before.
constexpr qint64 kLookingMilliseconds = 400;
/// The game's options that its teacher's steps hold while they stand: the class's answers and the clocks.

}  // namespace

QStringList ProgramLog::Lines() const {
    const QString file = ListFiles(folder_).value(0);
    if (file.isEmpty())
        return {};
    const QString text = QStringDecoder("windows-1252")(TryReadFileBytes(file).value_or(""));
    return text.split(u"\r\n"_qs);
}

QString ProgramLog::Find(const QString& text, int milliseconds) {
    return FindAny({text}, milliseconds);
}

QString ProgramLog::FindAny(const QStringList& texts, int milliseconds) {
    for (const QDeadlineTimer deadline(milliseconds);; QThread::msleep(kPollMilliseconds)) {
        const QStringList lines = Lines();
        // The last line may still be half written.
        for (qsizetype n = read_; n + 1 < lines.size(); ++n) {
            for (const QString& text : texts) {
                if (lines[n].contains(text)) {
                    read_ = n + 1;
                    return lines[n];
                }
            }
        }
        if (deadline.hasExpired())
            return {};
    }
}

QString ProgramLog::Await(const QString& text, int milliseconds) {
    const QString line = Find(text, milliseconds);
    if (line.isEmpty())
        throw std::runtime_error(
            u"The log never said \"%1\". It ends:\n%2"_qs.arg(text, All().right(4000)).toStdString());
    return line;
}

void ProgramLog::Skip() {
    read_ = std::max<qsizetype>(read_, Lines().size() - 1);
}

QStringList ProgramLog::WrittenSince(qsizetype mark) const {
    QStringList lines = Lines();
    // The last line may still be half written.
    if (!lines.isEmpty())
        lines.removeLast();
    return lines.mid(std::min(mark, lines.size()));
}

QString ProgramLog::All() const {
    return Lines().join(u'\n');
}

Classroom::Classroom(int students, QSize screen, VirtualDesktop::Manager manager)
    : desktop_(screen, manager),
      pictureSuffix_(screen == VirtualDesktop::kUsualScreen ? QString()
                                                            : u"-%1x%2"_qs.arg(screen.width()).arg(screen.height())),
      receiverLink_(desktop_.HomePath(u"receiver"_qs)),
      log_(desktop_.ProgramFolder() + u"/logs"_qs) {
    if (!QFile::link(receiver_->Device(), receiverLink_))
        throw std::runtime_error("no link to the receiver");
    CreateProgramFolderIfMissing(desktop_.ProgramFolder(), desktop_.TempFolder());
    home_ = std::make_unique<Installation>(desktop_.ProgramFolder(), desktop_.TempFolder());
    const QString ini = home_->ProgramFile(u"QUOVLET.INI"_qs);
    WriteIniString(ini, u"Wands"_qs, u"Type"_qs, QString::number(static_cast<int>(ResponderKind::LargeWand)));
    WriteIniString(ini, u"Wands"_qs, u"ComPort"_qs, u"0"_qs);
    WriteIniString(ini, u"Ports"_qs, u"COM1"_qs, receiverLink_);
    // The receiver is known already: no window asks to press a key on it.
    QFile::remove(home_->ProgramFile(u"WAND_DETECT.SWF"_qs));
    if (students > 0) {
        const OpenCourse course(*home_, *home_->FindCourse(0, 0));
        AddSampleClass(course, kDefaultUserId, students);
    }
}

// A run that went wrong leaves its log behind for whoever looks into it.
Classroom::~Classroom() {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        const QString name = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
        QFile file(QDir(folder).filePath(name.section(u'/', 0, 0) + pictureSuffix_ + u".log"_qs));
        if (file.open(QIODevice::WriteOnly))
            file.write(log_.All().toUtf8());
    }
}

void Classroom::AskForTheWandsAtTheStart() {
    WriteIniString(home_->ProgramFile(u"QUOVLET.INI"_qs), u"Wands"_qs, u"Type"_qs, u"-1"_qs);
    QFile marker(home_->ProgramFile(u"WAND_DETECT.SWF"_qs));
    if (!marker.open(QIODevice::WriteOnly))
        throw std::runtime_error("the marker of the wands' detection cannot be written");
}

void Classroom::StartQuovletAndTypeTheLogin() {
    desktop_.Start(u"quovlet"_qs, {u"/LOG"_qs});
    desktop_.AwaitWindow(u"Quovlet!"_qs);
    log_.Await(u"Login shown"_qs);
    desktop_.Type(u"VIOLIN"_qs);
    desktop_.Press(u"Tab"_qs);
    desktop_.Type(home_->DefaultAccountPassword());
    desktop_.Press(u"Return"_qs);
}

void Classroom::StartQuovletAndSignIn() {
    StartQuovletAndTypeTheLogin();
    log_.Await(u"Screen state 3"_qs);
    for (const QDeadlineTimer deadline(30'000); !receiver_->Asked(); QThread::msleep(kPollMilliseconds)) {
        if (deadline.hasExpired())
            throw std::runtime_error("Quovlet never asked for its receiver");
    }
}

void Classroom::OpenTheSampleCourse() {
    using enum ResponderKey;
    TeacherUntil(Enter, u"Screen state 2"_qs);  // the library, with no course open yet
    // General Science, the first; the activities follow, as the teacher asked to play one.
    TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
}

void Classroom::OpenTheSavedActivity() {
    Teacher(ResponderKey::Enter);
    desktop_.AwaitWindow(u"Quovlet! Load Activity"_qs);
    Snap(u"load-activity"_qs);
    desktop_.Press(u"alt+s"_qs);
    log_.Await(u"Screen state 6"_qs);
}

void Classroom::OpenTheSavedGradedWall(bool fromTheRemote) {
    TeacherUntil(ResponderKey::Enter, u"Activity menu: Select a Game at Question Wall"_qs);
    TeacherUntil(ResponderKey::Enter, u"Activity menu: Question Wall at Classic"_qs);
    TeacherUntil(ResponderKey::Down, u"Activity menu: Question Wall at Graded"_qs);
    TeacherUntil(ResponderKey::Enter, u"Activity menu: Graded Question Wall at Create"_qs);
    TeacherUntil(ResponderKey::Down, u"Activity menu: Graded Question Wall at Quick Start"_qs);
    TeacherUntil(ResponderKey::Down, u"Activity menu: Graded Question Wall at Open"_qs);
    if (fromTheRemote)
        OpenTheSavedActivityFromTheRemote();
    else
        OpenTheSavedActivity();
}

void Classroom::OpenTheSavedActivityFromTheRemote() {
    Teacher(ResponderKey::Enter);
    desktop_.AwaitWindow(u"Quovlet! Load Activity"_qs);
    Snap(u"load-activity"_qs);
    // The press waits while the list opens, and goes to it once it is on top.
    TeacherTo(ResponderKey::Enter, u"frmLoadTemplate"_qs);
    log_.Await(u"Screen state 6"_qs);
}

void Classroom::StartTheSavedRaceOfTwo() {
    using enum ResponderKey;
    OpenTheSampleCourse();
    OpenTheGameMenu({u"QylRace Challenge"_qs});
    DownTheMenu(u"QylRace Challenge"_qs, {u"Random Selection"_qs, u"Open"_qs});
    OpenTheSavedActivityFromTheRemote();
    log_.Await(u"Set-up page: Options"_qs);
    Teacher(Up);  // the class, after the sample class
    TeacherUntil(Right, u"Set-up page: More Options"_qs);
    TeacherUntil(Right, u"Set-up page: Team Remotes"_qs);
    Students({{1, Key1}, {2, Key2}});
    log_.Await(u"Play: 2 signed in"_qs);
    TeacherUntil(Right, u"Set-up page: Team Cars"_qs);
    StudentsUntil({{1, Key3}}, u"(token 3)"_qs);
    StudentsUntil({{2, Key8}}, u"Screen state 7"_qs);
    log_.Await(u"Racing State = 1"_qs);
}

void Classroom::StartTheSavedPollOfTwo() {
    using enum ResponderKey;
    OpenTheSampleCourse();
    OpenThePollingMenu();
    DownTheMenu(u"Polling Options"_qs, {u"Open a Saved Poll"_qs});
    OpenTheSavedActivityFromTheRemote();
    log_.Await(u"Set-up page: Options"_qs);
    Teacher(Up);  // the class, after the sample class
    TeacherUntil(Right, u"Set-up page: More Options"_qs);
    CheckInAtTheRollCall(2);
    log_.Await(u"Play: question 1"_qs);
    TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
    StudentsUntil({{1, Key1}}, u"Play: 1 answered"_qs);
}

int Classroom::Quit() {
    KeysUntilWindow(u"alt+x"_qs, u"Quovlet!"_qs);
    log_.Await(u"Message: Are you sure you want to quit?"_qs);
    desktop_.Press(u"alt+y"_qs);
    return desktop_.AwaitExit();
}

Classroom::Fate Classroom::AwaitFate(int keypad, ResponderKey key, int milliseconds) {
    const QString press = u"Wand = %1, Key = %2"_qs.arg(keypad).arg(static_cast<int>(key));
    const QString line =
        log_.FindAny({u"Recieved Input: "_qs + press + u' ', u"Dropped Input: "_qs + press + u" ("_qs}, milliseconds);
    if (line.isEmpty())
        return Fate::Unknown;
    return line.contains(u"Dropped Input"_qs) ? Fate::Dropped : Fate::Taken;
}

// Bytes that arrive while the program opens its port again, as it does after the version question, are lost; a press
// that no window took in some seconds is sent again, and so is one that the program dropped, as a window that has
// just opened drops what was meant for another. One that only waits for a window is taken late, not twice.
void Classroom::HoldTheTeachersRemote(int keypad) {
    WriteIniString(home_->ProgramFile(u"QUOVLET.INI"_qs), u"Wands"_qs, u"TeacherRemote"_qs, QString::number(keypad));
    teacherKeypad_ = keypad;
}

// A key that opens a window is told once that window has come, which on a loaded machine may be a while after the
// key was given: a key sent meanwhile would wait for the window beneath and be dropped as the new one opens. The lines
// that the key brought before it was told are still to be read.
void Classroom::AwaitOutcome(const QString& press) {
    const qsizetype given = log_.Mark();
    std::ignore = log_.FindAny({u"Acted Input: "_qs + press + u" ("_qs, u"Refused Input: "_qs + press + u" ("_qs,
                                u"Held Input: "_qs + press + u" ("_qs, u"Dropped Input: "_qs + press + u" ("_qs},
                               PressPatience{}.OutcomeMilliseconds);
    log_.ReadFrom(given);
}

void Classroom::LookBeforePressingAgain(ResponderKey key) {
    if (key != lastTeachersKey_ || !lastTeachersKeySeen_.isValid())
        return;
    if (const qint64 left = kLookingMilliseconds - lastTeachersKeySeen_.elapsed(); left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
}

void Classroom::Teacher(ResponderKey key) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        LookBeforePressingAgain(key);
        receiver_->Send({{teacherKeypad_, key}});
        if (AwaitFate(teacherKeypad_, key, 10'000) == Fate::Taken) {
            lastTeachersKey_ = key;
            lastTeachersKeySeen_.start();
            AwaitOutcome(u"Wand = %1, Key = %2"_qs.arg(teacherKeypad_).arg(static_cast<int>(key)));
            return;
        }
    }
    throw std::runtime_error(u"No window took the teacher's key %1"_qs.arg(static_cast<int>(key)).toStdString());
}

// An effect that came already, as when the game went on by itself, needs no key. Its line may be half written yet.
void Classroom::TeacherUntil(ResponderKey key, const QString& effect) {
    if (!log_.Find(effect, kLineMilliseconds).isEmpty())
        return;
    const QString press = u"Wand = %1, Key = %2"_qs.arg(teacherKeypad_).arg(static_cast<int>(key));
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Waiting for the key's fate passes the lines before it, where the effect of the key before may stand.
        const qsizetype mark = log_.Mark();
        Teacher(key);
        // The fate found is the line where the key was given to a window. The look at what it brought starts once
        // that is on show: a program slow to act on the key shows it late, and the same key pressed again soon after
        // is dropped as meant for what stood before.
        if (AwaitWhatTheKeyBrought(mark, log_.Mark() - 1, press, effect)) {
            lastTeachersKeySeen_.start();
            return;
        }
    }
    log_.Await(effect, 0);
}

bool Classroom::AwaitWhatTheKeyBrought(qsizetype mark, qsizetype pressedAt, const QString& press,
                                       const QString& effect) {
    QElapsedTimer sent;
    sent.start();
    for (;; QThread::msleep(kPollMilliseconds)) {
        const QStringList since = log_.WrittenSince(mark);
        switch (ReadPress(since, pressedAt - mark, press, effect, sent.elapsed())) {
            case AfterPress::Done:
                log_.ReadFrom(mark);
                log_.Await(effect, 0);
                return true;
            case AfterPress::PressAgainAfterNothing:
                std::fprintf(stderr,
                             "The program acted on the key %s and logged nothing of it while \"%s\" was awaited: "
                             "pressed again\n",
                             qPrintable(press.isEmpty() ? u"of the keyboard"_qs : press), qPrintable(effect));
                [[fallthrough]];
            case AfterPress::PressAgain: {
                // A key refused as a page still turns goes again once the teacher has looked a moment, as ever.
                log_.ReadFrom(mark);
                const qint64 looked = sent.elapsed();
                const int step = PressPatience{}.StepMilliseconds;
                return looked < step && !log_.Find(effect, static_cast<int>(step - looked)).isEmpty();
            }
            case AfterPress::Lost:
                throw std::runtime_error(
                    u"The hub gave the key \"%1\" to a window and never told its outcome; \"%2\" was awaited. The log "
                    u"since:\n%3"_qs
                        .arg(press.isEmpty() ? u"of the keyboard"_qs : press, effect, since.join(u'\n').right(4000))
                        .toStdString());
            case AfterPress::Wait: break;
        }
    }
}

// The key goes to whatever window is on top until the awaited one takes it. It goes again only once the program has
// said what became of it (dropped, or taken by another window, the awaited one not yet on top, which is then given a
// moment to come), or after some seconds without a word, as bytes can be lost while the program opens its port
// again. A key that is only slow to be taken, as on a loaded machine, is never sent twice.
void Classroom::TeacherTo(ResponderKey key, const QString& window) {
    const QString press = u"Wand = %1, Key = %2"_qs.arg(teacherKeypad_).arg(static_cast<int>(key));
    const QString taken = u"Recieved Input: "_qs + press + u" to "_qs + window;
    for (int attempt = 0; attempt < 20; ++attempt) {
        // What the log held before this key tells nothing of its fate.
        log_.Skip();
        LookBeforePressingAgain(key);
        receiver_->Send({{teacherKeypad_, key}});
        const QString line =
            log_.FindAny({u"Recieved Input: "_qs + press + u' ', u"Dropped Input: "_qs + press + u" ("_qs}, 10'000);
        if (line.contains(u"Recieved Input: "_qs)) {
            lastTeachersKey_ = key;
            lastTeachersKeySeen_.start();
        }
        if (line.endsWith(taken)) {
            AwaitOutcome(press);
            return;
        }
        if (!line.isEmpty())
            QThread::msleep(1'500);
    }
    throw std::runtime_error(
        u"The teacher's key %1 never reached %2"_qs.arg(static_cast<int>(key)).arg(window).toStdString());
}

void Classroom::StartWithTheOnScreenWand(const OnScreenWandStart& looks) {
    AskForTheWandsAtTheStart();
    StartQuovletAndTypeTheLogin();
    desktop_.AwaitWindow(u"Quovlet! Detect Wands"_qs);
    desktop_.Press(u"alt+m"_qs);  // Use Mouse and Keyboard
    desktop_.AwaitWindow(u"Virtual Wand"_qs);
    if (looks.AtTheListOfWands)
        looks.AtTheListOfWands();
    desktop_.Press(u"Return"_qs);  // the large wand, the first
    log_.Await(u"Screen state 3"_qs);
    desktop_.AwaitShown(u"Virtual Wand"_qs);
    if (looks.OnceTheWandShows)
        looks.OnceTheWandShows();
    desktop_.AwaitWindow(u"Quovlet!"_qs);
}

void Classroom::WandTo(ResponderKey key, const QString& window) {
    const auto keyAt = [](const QRect& wand, ResponderKey wanted) {
        for (const WandButton& button : LargeWandButtons()) {
            if (button.Key == wanted)
                return wand.topLeft() + QPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
        }
        throw std::runtime_error("no such key on the large wand");
    };
    for (int attempt = 0; attempt < 6; ++attempt) {
        log_.Skip();
        LookBeforePressingAgain(key);
        desktop_.Click(keyAt(desktop_.ShownWindowFrame(u"Virtual Wand"_qs), key));
        const QString line = log_.FindAny(
            {u"Recieved Input: Wand = %1, Key = %2 to %3"_qs.arg(teacherKeypad_).arg(static_cast<int>(key)).arg(window),
             u"Dropped Input: Wand = %1, Key = %2 "_qs.arg(teacherKeypad_).arg(static_cast<int>(key))},
            10'000);
        if (line.contains(u"Recieved"_qs)) {
            lastTeachersKey_ = key;
            lastTeachersKeySeen_.start();
            return;
        }
    }
    throw std::runtime_error(
        u"The wand's key %1 never reached %2"_qs.arg(static_cast<int>(key)).arg(window).toStdString());
}

void Classroom::KeyboardTo(const QString& keys, ResponderKey key, const QString& window) {
    log_.Skip();
    desktop_.Press(keys);
    const QString press = u"Recieved Input: Wand = 0, Key = %1 "_qs.arg(static_cast<int>(key));
    const QString line = log_.Find(press, 10'000);
    if (!line.endsWith(u"to "_qs + window))
        throw std::runtime_error(
            (u"The keyboard's %1 did not reach %2: \"%3\""_qs.arg(keys, window, line)).toStdString());
}

void Classroom::UnplugTheReceiver() {
    if (!QFile::remove(receiverLink_))
        throw std::runtime_error("the receiver's link could not be removed");
    receiver_.reset();
}

void Classroom::PlugTheReceiverIn() {
    auto plugged = std::make_unique<WandReceiver>();
    if (!QFile::link(plugged->Device(), receiverLink_))
        throw std::runtime_error("no link to the receiver");
    receiver_ = std::move(plugged);
}

// The keys go at once, as a class presses; those that the program dropped, as a window that opened drops what was
// queued for another, go again, each until a window has taken it.
void Classroom::Students(const std::vector<std::pair<int, ResponderKey>>& presses) {
    std::vector<std::pair<int, ResponderKey>> waiting = presses;
    for (int attempt = 0; attempt < 10 && !waiting.empty(); ++attempt) {
        receiver_->Send(waiting);
        std::vector<std::pair<int, ResponderKey>> dropped;
        for (const auto& [keypad, key] : waiting) {
            const Fate fate = AwaitFate(keypad, key, 60'000);
            if (fate == Fate::Unknown)
                throw std::runtime_error(
                    u"No window took the key of keypad %1, and the program did not say why"_qs.arg(keypad)
                        .toStdString());
            if (fate == Fate::Dropped)
                dropped.emplace_back(keypad, key);
        }
        waiting = std::move(dropped);
    }
    if (!waiting.empty())
        throw std::runtime_error(
            u"The program kept dropping the key of keypad %1"_qs.arg(waiting.front().first).toStdString());
}

void Classroom::PressOnce(const std::vector<std::pair<int, ResponderKey>>& presses) {
    receiver_->Send(presses);
    for (const auto& [keypad, key] : presses)
        if (AwaitFate(keypad, key, 60'000) == Fate::Unknown)
            throw std::runtime_error(
                u"The program did not say what became of the key of keypad %1"_qs.arg(keypad).toStdString());
}

void Classroom::StudentsUntil(const std::vector<std::pair<int, ResponderKey>>& presses, const QString& effect) {
    if (!log_.Find(effect, kLineMilliseconds).isEmpty())
        return;
    for (int attempt = 0; attempt < 20; ++attempt) {
        Students(presses);
        if (!log_.Find(effect, 1500).isEmpty())
            return;
    }
    log_.Await(effect, 0);
}

void Classroom::KeysUntil(const QString& keys, const QString& effect) {
    if (!log_.Find(effect, kLineMilliseconds).isEmpty())
        return;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0 && !log_.Find(effect, kLineMilliseconds).isEmpty())
            return;
        // The outcome of a key before, written after its effect, is not this key's.
        log_.Skip();
        const qsizetype mark = log_.Mark();
        LookBeforePressingAgain(keys);
        desktop_.Press(keys);
        lastKeys_ = keys;
        lastKeysSeen_.start();
        // As the teacher's key: the look starts again once the effect is on show.
        if (AwaitWhatTheKeyBrought(mark, mark, {}, effect)) {
            lastKeysSeen_.start();
            return;
        }
    }
    log_.Await(effect, 0);
}

void Classroom::LookBeforePressingAgain(const QString& keys) {
    // As the teacher's remote: the same key once more only after a look at what the one before brought, which the
    // program would otherwise drop as meant for the window before, or for the one it opened.
    if (keys == lastKeys_ && lastKeysSeen_.isValid())
        if (const qint64 left = kLookingMilliseconds - lastKeysSeen_.elapsed(); left > 0)
            QThread::msleep(static_cast<unsigned long>(left));
}

// The keys go again where nothing came of them in some seconds, or the program dropped or refused them; once a window
// has acted on them they bring their window, however slowly a loaded machine opens it, and go no more: a second press
// would reach the window that they opened.
void Classroom::KeysUntilWindow(const QString& keys, const QString& title) {
    static const QRegularExpression acted(uR"(^\S+ (?:Acted|Held) Input: (?!a |Wand = [1-9]))"_qs);
    for (int attempt = 0; attempt < 10; ++attempt) {
        LookBeforePressingAgain(keys);
        log_.Skip();
        const qsizetype mark = log_.Mark();
        desktop_.Press(keys);
        lastKeys_ = keys;
        lastKeysSeen_.start();
        QElapsedTimer sent;
        sent.start();
        for (;;) {
            if (desktop_.AwaitNewWindow(title, 250)) {
                // The look at the window that came starts as it has the keyboard.
                lastKeysSeen_.start();
                return;
            }
            const QStringList since = log_.WrittenSince(mark);
            const bool taken =
                std::ranges::any_of(since, [](const QString& line) { return acted.match(line).hasMatch(); });
            if (sent.elapsed() >= (taken ? 60'000 : 3'000))
                break;
        }
    }
    throw std::runtime_error(u"\"%1\" never opened \"%2\""_qs.arg(keys, title).toStdString());
}

void Classroom::Answer(const QString& question, const QString& keys) {
    log_.Await(u"Message: "_qs + question);
    if (!desktop_.AwaitNewWindow(u"Quovlet!"_qs, 60'000))
        throw std::runtime_error(u"The question \"%1\" never had the keyboard"_qs.arg(question).toStdString());
    // The teacher reads the question before he answers it: the program drops the key that opened a box, pressed again
    // within a moment of the box, as meant for what stood before it.
    QThread::msleep(static_cast<unsigned long>(kLookingMilliseconds));
    // A box takes keys only once it is on show, which on a loaded machine comes a while after it has the keyboard:
    // what it dropped before goes again.
    KeysUntil(keys, u"Message answered: "_qs);
}

void Classroom::AwaitNewWindowOnShow(const QString& title) {
    if (!desktop_.AwaitNewWindow(title, 60'000))
        throw std::runtime_error(u"\"%1\" never had the keyboard"_qs.arg(title).toStdString());
    // The window is new, and so is its id: the whole log is looked through, as the line may have come before.
    ProgramLog whole = log_;
    whole.ReadFrom(0);
    whole.Await(u"\"%1\" (window %2)"_qs.arg(title, desktop_.AwaitedWindowId()));
}

void Classroom::TypeTheName(const QString& name) {
    // What is typed goes once: a letter that reached the window before would be lost.
    AwaitNewWindowOnShow(u"Quovlet!"_qs);
    desktop_.Type(name);
    desktop_.Press(u"Return"_qs);
    AwaitNewWindowOnShow(u"Quovlet!"_qs);
}

void Classroom::KeepInTheDatabaseAs(const QString& name, const QString& picture) {
    AwaitNewWindowOnShow(u"Quovlet!"_qs);
    Snap(picture);
    desktop_.Press(u"alt+f"_qs);  // to the database only
    desktop_.Press(u"alt+n"_qs);
    TypeTheName(name);
    desktop_.Press(u"Return"_qs);
    Answer(u"Activity saved!"_qs, u"Return"_qs);
    log_.Await(u"Screen state 3"_qs);
}

void Classroom::RemoveTheCourseForReinstalling(const QString& folder) {
    QProcess hennsvik;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ZORVANE_HOME"_qs, desktop_.ProgramFolder());
    environment.insert(u"XDG_STATE_HOME"_qs, desktop_.HomePath(u"state"_qs));
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    hennsvik.setProcessEnvironment(environment);
    hennsvik.setProcessChannelMode(QProcess::ForwardedChannels);
    hennsvik.start(BuiltProgramPath(u"hennsvik"_qs), {u"Mode:UserContent"_qs, u"Operation:Backup"_qs,
                                                      u"BackupPath:"_qs + folder, u"AreaID:0"_qs, u"CourseID:0"_qs});
    if (!hennsvik.waitForFinished(60'000) || hennsvik.exitStatus() != QProcess::NormalExit || hennsvik.exitCode() != 0)
        throw std::runtime_error("Hennsvik did not delete the course");
}

GameState Classroom::AwaitKeptGame(const std::function<bool(const GameState&)>& done) {
    const AutosaveKeeper keeper(*home_);
    for (const QDeadlineTimer deadline(30'000);; QThread::msleep(kPollMilliseconds)) {
        if (std::optional<GameState> kept = keeper.Left(); kept && done(*kept))
            return std::move(*kept);
        if (deadline.hasExpired())
            throw std::runtime_error("the game kept for a resume never came to the state awaited");
    }
}

std::vector<PlayQuestion> Classroom::TheOnlySessionsQuestions(ActivityKind kind) const {
    const OpenCourse course(*home_, *home_->FindCourse(0, 0));
    const std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
    GameState stored(kind);
    if (sessions.size() != 1 || !ReadSession(course, sessions[0].Id, stored) || !stored.AsSequence()) {
        ADD_FAILURE() << sessions.size() << " sessions, or the session could not be read";
        return {};
    }
    return stored.AsSequence()->Versions.at(0).Entries;
}

GameState Classroom::AwaitKeptPoll(int questions, int lastStudent) const {
    for (const QDeadlineTimer deadline(30'000);; QThread::msleep(50)) {
        const OpenCourse course(*home_, *home_->FindCourse(0, 0));
        for (const SessionRow& row : course.TableOf<SessionRow>().Rows()) {
            GameState read(ActivityKind::Poll);
            if (ReadSession(course, row.Id, read) &&
                read.AsSequence()->Versions.at(0).Entries.size() == size_t(questions) &&
                read.AsSequence()->Versions[0].Entries.back().ResponseOf(lastStudent).Answer != 0)
                return read;
        }
        if (deadline.hasExpired())
            throw std::runtime_error("the poll's session was never kept");
    }
}

GameState Classroom::AwaitAtRest(const std::function<bool(const GameState&)>& at, bool answersLockShown) {
    const AutosaveKeeper keeper(*home_);
    std::optional<GameState> last;
    for (const QDeadlineTimer deadline(30'000);; QThread::msleep(kPollMilliseconds)) {
        if (std::optional<GameState> kept = keeper.Left(); kept && at(*kept)) {
            if (!kept->Options.Get(Opt::GameLock).IsSet() &&
                (answersLockShown || !kept->Options.Get(Opt::RemoteLock).IsSet()))
                return std::move(*kept);
            last = std::move(kept);
        }
        if (deadline.hasExpired()) {
            if (!last)
                throw std::runtime_error("the game kept for a resume never came to the state awaited");
            throw std::runtime_error(
                u"the game stands at rest with its clocks %1 and the class's answers %2"_qs
                    .arg(last->Options.Get(Opt::GameLock).IsSet() ? u"held"_qs : u"running"_qs,
                         last->Options.Get(Opt::RemoteLock).IsSet() ? u"locked"_qs : u"counting"_qs)
                    .toStdString());
        }
    }
}

// A page that fades or slides in is caught once it holds still, as a teacher sees it, within a bound: a screen whose
// cells flash never holds still.
int Classroom::CorrectPlaceOf(const PlayQuestion& question) const {
    const OpenCourse course(*home_, *home_->FindCourse(0, 0));
    return question.PlaceOfStored(course.Bank().Find(question.Id).value().CorrectIndex.value() + 1);
}

int Classroom::CorrectPlaceOnTheWall(int row) const {
    const std::optional<GameState> game = AutosaveKeeper(*home_).Left();
    if (!game)
        throw std::runtime_error("no game kept");
    return CorrectPlaceOf(game->AsBoard()->Columns[0].Slots[size_t(row - 1)].Question);
}

int Classroom::CorrectPlaceAtRest(int n, bool answersLockShown) {
    const GameState game =
        AwaitAtRest([n](const GameState& kept) { return kept.AsSequence()->Current == n; }, answersLockShown);
    return CorrectPlaceOf(*game.Current());
}

void Classroom::Snap(const QString& name) {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    const QString path = QDir(folder).filePath(name + pictureSuffix_ + u".png"_qs);
    // The picture is taken once two captures in a row agree. A change of the board's screen moves its panels for a
    // second, and a capture of a large screen takes half as long again on a busy machine: waiting less than three
    // seconds kept a frame from the middle of the board's opening slide, its columns past the edge.
    QImage before;
    for (const QDeadlineTimer deadline(3'000);; QThread::msleep(150)) {
        desktop_.Capture(path);
        QImage now(path);
        if (now == before || deadline.hasExpired())
            return;
        before = std::move(now);
    }
}

void SaveCellsWall(const Installation& home, ActivityKind kind, const QString& name) {
    GameState wall(kind);
    Category& column = wall.AsBoard()->Columns[0];
    column.Title = u"Cells"_qs;
    for (size_t row = 0; row < std::size(kCellQuestions); ++row)
        column.Slots[row].Question.Id = QuestionId(kCellQuestions[row]);
    const OpenCourse course(home, *home.FindCourse(0, 0));
    std::ignore = SaveActivityToDatabase(course, wall, kDefaultUserId, {.Name = name});
}

void SaveCellsSequence(const Installation& home, ActivityKind kind, const QString& name) {
    GameState sequence(kind);
    for (const int id : kCellQuestions)
        sequence.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
    const OpenCourse course(home, *home.FindCourse(0, 0));
    std::ignore = SaveActivityToDatabase(course, sequence, kDefaultUserId, {.Name = name});
}

void SaveSequenceOpeningWithNoChoices(const Installation& home, ActivityKind kind, const QString& name) {
    const OpenCourse course(home, *home.FindCourse(0, 0));
    ::Question written;
    written.Text = u"Explain why the sky is blue."_qs;
    written.Type = QuestionType::ExtendedResponse;
    GameState sequence(kind);
    sequence.AsSequence()->Version(1).Entries = {{.Id = course.Bank().Add(written, kUserMadeIdRange).Id},
                                                 {.Id = QuestionId(kCellQuestions[1])}};
    std::ignore = SaveActivityToDatabase(course, sequence, kDefaultUserId, {.Name = name});
}

PressLedger LedgerOf(const QString& log, const QString& from, const QString& to) {
    const QStringList lines = log.split(u'\n');
    qsizetype first = 0;
    while (first < lines.size() && !lines[first].contains(from))
        ++first;
    PressLedger ledger;
    std::map<QString, int> locks;
    for (qsizetype n = first; n < lines.size() && (n == first || !lines[n].contains(to)); ++n) {
        const QString& line = lines[n];
        ledger.Given += line.contains(u"Recieved Input: "_qs) ? 1 : 0;
        ledger.Refused += line.contains(u"Refused Input: "_qs) ? 1 : 0;
        if (line.contains(u"Dropped Input: "_qs))
            ledger.Dropped << line.trimmed();
        if (line.contains(u"Unreported Input: "_qs))
            ledger.Unreported << line.trimmed();
        if (const qsizetype at = line.indexOf(u"Responders locked by "_qs); at >= 0)
            ++locks[line.mid(at + 21).trimmed()];
        if (const qsizetype at = line.indexOf(u"Responders unlocked by "_qs); at >= 0)
            --locks[line.mid(at + 23).trimmed()];
    }
    for (const auto& [owner, count] : locks) {
        if (count != 0)
            ledger.LocksLeft << owner;
    }
    return ledger;
}

void ExpectEveryPressAccountedFor(const QString& log, const char* game, const QString& until) {
    const PressLedger ledger = LedgerOf(log, u"Screen state 6"_qs, until);
    EXPECT_GT(ledger.Given, 0);
    EXPECT_THAT(ledger.Unreported, testing::IsEmpty());
    EXPECT_THAT(ledger.Dropped, testing::IsEmpty());
    EXPECT_THAT(ledger.LocksLeft, testing::IsEmpty()) << "a lock of the responders was never handed back";
    EXPECT_EQ(LeftAtTheMainMenu(log).toStdString(), kNothingLocked);
    std::printf("%s from the teacher's wand: %d presses given, %d of them refused with a reason, %d dropped\n", game,
                ledger.Given, ledger.Refused, int(ledger.Dropped.size()));
}

QString LeftAtTheMainMenu(const QString& log) {
    const qsizetype at = log.lastIndexOf(u"Main menu: "_qs);
    return at < 0 ? QString() : log.mid(at + 11).section(u'\n', 0, 0).trimmed();
}

ResponderKey AnswerKey(int n) {
    static constexpr ResponderKey kKeys[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                             ResponderKey::Key4, ResponderKey::Key5, ResponderKey::Key6,
                                             ResponderKey::Key7, ResponderKey::Key8, ResponderKey::Key9};
    return kKeys[n - 1];
}

std::vector<std::pair<int, ResponderKey>> RoundTheTeams(int students, int teams) {
    std::vector<std::pair<int, ResponderKey>> joining;
    for (int keypad = 1; keypad <= students; ++keypad)
        joining.emplace_back(keypad, AnswerKey(keypad % teams + 1));
    return joining;
}

std::string ScreenName(const testing::TestParamInfo<QSize>& screen) {
    return std::to_string(screen.param.width()) + 'x' + std::to_string(screen.param.height());
}
