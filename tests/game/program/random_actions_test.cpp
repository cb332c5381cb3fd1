#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/debug_log.h"
#include "common/ui/box_growth.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "database/rows/exam_rows.h"
#include "database/table_files.h"
#include "game/board/board_look.h"
#include "game/board/board_play.h"
#include "game/board/ui/board_screen.h"
#include "game/board/ui/board_wall.h"
#include "game/flow/game_workspace.h"
#include "game/flow/screens.h"
#include "game/flow/ui/login_page.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/ui/question_menu.h"
#include "game/look/ui/skinned_button.h"
#include "game/model/asked_students.h"
#include "game/model/board_columns.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/play/countdown_clock.h"
#include "game/play/ui/option_row_widget.h"
#include "game/play/ui/question_results_window.h"
#include "game/play/ui/question_viewer.h"
#include "game/polls/poll_flow.h"
#include "game/polls/ui/activity_bar.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/race/race_cycle.h"
#include "game/race/ui/race_screen.h"
#include "game/setup/set_up_state.h"
#include "game/sound/sound_handler.h"
#include "game/storage/activity_file.h"
#include "game/storage/question_answers.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "game/storage/user_questions.h"
#include "game/timeline/timeline_test.h"
#include "game/timeline/ui/timeline_screen.h"
#include "game/tug/tug_match.h"
#include "game/tug/ui/tug_screen.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/responder_presence.h"
#include "responders/serial/receiver_ports.h"
#include "responders/serial/responder_services.h"
#include "responders/server/activity_screens.h"
#include "responders/server/server_link.h"
#include "responders/server/stand_in_server.h"
#include "responders/server/teacher_pin.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/driven_scheduler.h"
#include "support/flashing_controls.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/press_log.h"
#include "support/random_user.h"
#include "support/routing_rules.h"
#include "support/sample_games.h"
#include "support/sound_tables.h"
#include "support/stand_in_volume_controls.h"
#include "support/stored_session.h"
#include "support/test_installation.h"
#include "support/wand_receiver.h"

// Quovlet's screens worked at random, with keys, clicks, the class's responders and the clock.
// The full run, under the sanitizers, on a screen large enough for the question chooser:
//   export ZORVANE_TEST_PLATFORM=offscreen:configfile=tests/support/projector_screen.json
//   ACTIONS=10000 SEED=1 build/sanitize/tests/game_program_tests --gtest_filter='*RandomActions*'
// It ends by printing how often each screen, game and window was shown, to see what a seed reached, and how the presses
// ended at each stage of play ("Moments of play"), to see how much of a run the class spent answering.

namespace {

constexpr int kActionsPerStart = 400;
constexpr int kActionsPerGame = 120;
/// The students of the class who sign in as a game is set up, by their remotes from 1, and those after them who come
/// late: they sign in only at a late sign-in.
constexpr int kClassAtTheSetUp = 10;
constexpr int kLateComers = 2;
/// Long past any wait of a loaded machine: a record or a request still not taken then never will be.
constexpr int kNeverRead = 60000;

/// Every press that a window was given ends acted on or refused with a reason, or had an effect that showed: one with
/// neither is a press lost without a word in the log. One said to act has an effect that shows.
void ExpectEveryPressAccountedFor(const RoutingTally& routing) {
    // Windows that do not yet say what became of each press. Empty: every window that the runs reach says it; a
    // window that is found not to goes here, with why, only until it does.
    static const std::set<QString> untold;
    for (const auto& [window, count] : routing.WithoutEffect)
        EXPECT_TRUE(untold.contains(window))
            << window.toStdString() << " was given " << count << " presses that had no effect and no reason";
    // A teacher's key that a window said it acted on, while nothing that the program shows changed, is one that did
    // nothing and should have said why.
    for (const auto& [windowAndKey, count] : routing.ActedUnchanged) {
        const auto at = routing.ActedUnchangedAt.find(windowAndKey);
        ADD_FAILURE() << windowAndKey.toStdString() << ": " << count
                      << " of the teacher's presses were said to act while nothing changed, taken at "
                      << (at == routing.ActedUnchangedAt.end() ? std::string("?")
                                                               : at->second.join(u", "_qs).toStdString())
                      << " by the program's log";
    }
}

/// Every press that the hub gave a window is in the log with its outcome, in a window that it names: the first faults,
/// each with the lines around it.
void ExpectEveryPressLogged(const PressLog& log) {
    const QStringList faults = log.Faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " presses the log tells wrongly, the first:\n"
                                  << faults.mid(0, 5).join(u"\n"_qs).toStdString();
}

/// Turns the event loop until `done` or `milliseconds` have passed, as the class waits for its presses to reach the
/// program: false when they never did. Unlike QTest::qWaitFor it deletes nothing that a window left to be deleted
/// later, which from a loop nested inside a handler would pull that window away from under the handler.
bool AwaitArrival(const std::function<bool()>& done, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

/// As AwaitArrival, but a step of the events that took the whole time, as the program's own wait for a server started
/// again beneath it, gives `done` that time anew from its end: what the program does once its wait is over, as its next
/// refresh of the devices, comes after it.
bool AwaitArrivalAfterThePrograms(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QElapsedTimer step;
        step.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (step.elapsed() >= milliseconds)
            deadline.setRemainingTime(milliseconds);
        QThread::msleep(1);
    }
    return true;
}

/// A wait of the run's own, begun by one of its actions, as for the replies to the devices' logins: it holds the user
/// only in the loop that the action runs in. A window that opens within it, even before the user has seen the wait,
/// as by a press queued before it, runs a deeper loop, which the user works as ever: nothing else would close it.
class OwnWait {
public:
    void Begin() { level_ = QThread::currentThread()->loopLevel(); }
    void End() { level_.reset(); }
    /// `what` while the wait holds the user in the loop that runs now; empty otherwise.
    [[nodiscard]] QString Holds(const QString& what) const {
        return level_ && QThread::currentThread()->loopLevel() <= *level_ ? what : QString();
    }

private:
    std::optional<int> level_;
};

/// The printed test that Tovrel hands over now and then, in two versions.
constexpr int kPaperExam = 20001;

void AddPaperExam(const OpenCourse& course) {
    course.Exams().Append(
        {.Id = ExamId(kPaperExam), .Owner = kDefaultUserId, .Name = u"Printed quiz"_qs, .Date = QDate(2030, 3, 1)});
    const int questions[] = {101, 102, 103, 104, 105, 106};
    for (int version = 0; version < 2; ++version) {
        for (int place = 0; place < static_cast<int>(std::size(questions)); ++place) {
            // The second version has the questions the other way round.
            const QuestionId question(questions[version == 0 ? place : std::size(questions) - 1 - place]);
            course.ExamQuestions().AppendWithNewId({.Exam = ExamId(kPaperExam),
                                                    .Question = question,
                                                    .Number = place + 1,
                                                    .AnswerOrder = course.Bank().Get(question).DefaultAnswerOrder(),
                                                    .Version = version});
        }
    }
    course.CloseTables();
}

/// The kinds that a start plays at once, the newer screens more often than the rest.
constexpr ActivityKind kStartedKinds[] = {
    ActivityKind::TeamBoard, ActivityKind::GradedBoard, ActivityKind::Poll, ActivityKind::QuickTest,
    ActivityKind::Race,      ActivityKind::Race,        ActivityKind::Tug,  ActivityKind::Tug,
    ActivityKind::Timeline,  ActivityKind::Timeline,
};

int Setting(const char* variable, int fallback) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
}

constexpr ResponderKey kPressedKeys[] = {
    ResponderKey::Key1,
    ResponderKey::Key2,
    ResponderKey::Key3,
    ResponderKey::Key4,
    ResponderKey::Key5,
    ResponderKey::Key0,
    ResponderKey::Enter,
    ResponderKey::Enter,
    ResponderKey::Up,
    ResponderKey::Down,
    ResponderKey::Left,
    ResponderKey::Right,
    ResponderKey::Clear,
    ResponderKey::True,
    ResponderKey::False,
    ResponderKey::Question,
    ResponderKey::A,
    ResponderKey::B,
    ResponderKey::C,
    ResponderKey::D,
    ResponderKey::E,
    ResponderKey::Minus,
    ResponderKey::ServerUpperLeft,
    ResponderKey::CategoryA,
    ResponderKey::PointValue1,
    ResponderKey::UpperLeft,
    ResponderKey::Unknown,
    ResponderKey::NoButton,
};

/// The keys of the large wand, which its receiver sends: the teacher's Enter twice as often.
constexpr ResponderKey kWandKeys[] = {
    ResponderKey::Key1,      ResponderKey::Key2,       ResponderKey::Key3,       ResponderKey::Key4,
    ResponderKey::Key5,      ResponderKey::Key0,       ResponderKey::Enter,      ResponderKey::Enter,
    ResponderKey::Up,        ResponderKey::Down,       ResponderKey::Left,       ResponderKey::Right,
    ResponderKey::Clear,     ResponderKey::Minus,      ResponderKey::Question,   ResponderKey::Point,
    ResponderKey::UpperLeft, ResponderKey::UpperRight, ResponderKey::LowerRight,
};

/// What a device types now and then whatever its screen offers, as a student pressing at random does: answers, the
/// teacher's choices, the device's named keys, a letter that nothing takes, and an empty Enter.
constexpr const char* kStrayOnDevices[] = {"a", "b", "c", "d",   "e",   "1",  "2",   "3", "4", "5",
                                           "t", "f", "",  "clr", "ent", "up", "dwn", "?", "x", "9"};

/// What the teacher's device puts after an entry of his menu that the game would not take now, which keeps its letter.
const QString kNotNow = u" (not now)"_qs;
/// The prompts of the first and second page of a menu too long for the device's five letters.
const QString kMoreChoices = u"Make your selection (Red: more):"_qs;
const QString kChoicesBefore = u"Make your selection (Green: back):"_qs;
const QString kSecondPageAlone = u"Make your selection (page 2):"_qs;

/// Whether a device's prompt is that of the teacher's menu, of one page or of several.
bool IsTeachersMenu(const QString& prompt) {
    return prompt == u"Make your selection:" || prompt == kMoreChoices || prompt == kChoicesBefore ||
           prompt == kSecondPageAlone;
}

/// A text that a device's screen offers to type: whether the screen says plainly that it acts now, so that its refusal
/// is a fault, or only that it may (a move past the last choice, a digit past the longest entry, a category that the
/// board may not have).
struct OfferedText {
    QString Typed;
    bool Sure = true;
};

/// The refusal that the device's screen `xml` tells above its prompt, as the program says why the device's last key
/// or text was not taken; empty when it tells none.
QString RefusalOn(const QString& xml) {
    static const QRegularExpression refusal(
        u"<prompt>((?:Your key was not taken: |Your text was not taken: |Enter alone does nothing here: )[^\n\r<]*)"_qs);
    return refusal.match(xml).captured(1);
}

/// Whether a key that the devices of a game offer and the game refuses, with these words, is a fault found in that
/// game and not mended yet. Each is counted apart, so that the runs go on finding others; the list empties as each is
/// mended.
bool OfferedYetRefused(ActivityKind kind, const QString& refusal) {
    // None is known now. Each one found is listed here, with a note, until it is mended.
    static const std::vector<std::pair<ActivityKind, const char*>> known;
    return std::ranges::any_of(
        known, [&](const auto& fault) { return fault.first == kind && refusal.contains(QLatin1String(fault.second)); });
}

/// Whether a game that came back, taken up after a kill or back from a late sign-in, and did not stand where it had,
/// did so by a fault found in that game and not mended yet, told by these words. Counted apart, as the keys offered
/// yet refused are.
bool CameBackYetUnmended(ActivityKind kind, const QString& found) {
    // None is known now. Each one found is listed here, with a note, until it is mended.
    static const std::vector<std::pair<ActivityKind, QRegularExpression>> known;
    return std::ranges::any_of(
        known, [&](const auto& fault) { return fault.first == kind && fault.second.match(found).hasMatch(); });
}

/// A device's screen as the device shows it: its prompt, without the line above it that tells why a key was not taken
/// and with its lines ended as XML reads them, the choices it lists, the kind of answer its question takes ("abcd",
/// "free"), and whether it is a message that takes no answer.
struct DeviceScreen {
    QString Prompt;
    QStringList Choices;
    QString Type;
    /// The place of the question shown in its row, 0 where it tells none, as a question of the board.
    int Number = 0;
    bool Message = false;
    bool operator==(const DeviceScreen&) const = default;
};

DeviceScreen ReadDeviceScreen(const QString& xml) {
    static const QRegularExpression refusal(
        u"^(Your key was not taken: |Your text was not taken: |Enter alone does nothing here: )[^\n]*\n\n"_qs);
    DeviceScreen screen;
    QXmlStreamReader reader(xml);
    bool inActions = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        if (name == u"actions")
            inActions = true;
        else if (inActions && name == u"message" && screen.Prompt.isEmpty())
            screen.Message = true;
        else if (inActions && name == u"question" && screen.Type.isEmpty()) {
            screen.Type = reader.attributes().value(u"type"_qs).toString();
            screen.Number = reader.attributes().value(u"number"_qs).toInt();
        } else if (inActions && name == u"prompt" && screen.Prompt.isEmpty())
            screen.Prompt = reader.readElementText().remove(u'\r').remove(refusal);
        else if (inActions && name == u"distractor")
            screen.Choices << reader.readElementText();
    }
    return screen;
}

/// What the device's screen `xml` offers to type, read from the document as the device shows it: a menu's letters, a
/// question's choices by letter and by number, each entry of a box listed with what to type for it, and the keys that
/// the prompt names ("Type c and then press Enter", "Press Enter alone", "(1 to 4)"). A message offers nothing.
std::vector<OfferedText> OfferedOn(const QString& xml) {
    std::vector<OfferedText> offered;
    const DeviceScreen screen = ReadDeviceScreen(xml);
    const QString& prompt = screen.Prompt;
    const QString& type = screen.Type;
    const auto choices = static_cast<int>(screen.Choices.size());
    // The statistics' menu keeps its entries whichever window of them shows, and the one on show says so; the token
    // page's menu keeps its own, whose entries say why when there is no other set or every team has its token.
    const bool fixedMenu =
        screen.Choices.contains(u"Grade Distribution"_qs) || screen.Choices.contains(u"Assign Random Tokens"_qs);
    if (screen.Message)
        return offered;
    const auto offer = [&](const QString& typed, bool sure) {
        if (std::ranges::none_of(offered, [&](const OfferedText& text) { return text.Typed == typed; }))
            offered.push_back({typed, sure});
    };
    const auto digits = [&](int from, int to, bool sure) {
        for (int digit = from; digit <= to; ++digit)
            offer(QString::number(digit % 10), sure);
    };
    // A menu is answered by its letters, but for those of the entries that it says are not for now; a question by the
    // letters of its choices or their numbers.
    if (type != u"free" && choices > 0) {
        for (int choice = 0; choice < choices; ++choice) {
            if (screen.Choices[choice].endsWith(kNotNow))
                continue;
            offer(QString(QChar(u'a' + choice)), !fixedMenu);
            if (!IsTeachersMenu(prompt))
                offer(QString::number(choice + 1), true);
        }
    }
    // A box over the game lists each entry with what to type for it, "a = Yes" or "clr = Close the help", the one that
    // Enter takes marked.
    static const QRegularExpression entry(u"^(?:> |   )(\\S+) = "_qs, QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : entry.globalMatch(prompt))
        offer(match.captured(1), true);
    if (prompt.contains(u"up or dwn"_qs)) {
        offer(u"up"_qs, false);
        offer(u"dwn"_qs, false);
        offer(u"ent"_qs, false);
    }
    // A box that asks for text takes what is typed, then its Enter or Clear.
    if (prompt.contains(u"Type the text and then press Enter; then "_qs)) {
        offer(u"Quiz 7"_qs, false);
        offer(u"ent"_qs, false);
        offer(u"clr"_qs, true);
    }
    // The keys that the prompt names: "Type c and then press Enter", "f for faster, s for slower".
    static const QRegularExpression named(u"(?:[Tt]ype |, )([a-z]) (?:and then press Enter|for )"_qs);
    for (const QRegularExpressionMatch& match : named.globalMatch(prompt))
        offer(match.captured(1), true);
    static const QRegularExpression pressDigit(u"[Pp]ress (\\d) (?:to join|and then press Enter)"_qs);
    for (const QRegularExpressionMatch& match : pressDigit.globalMatch(prompt))
        offer(match.captured(1), true);
    static const QRegularExpression range(u"\\(1 to (\\d)"_qs);
    if (const QRegularExpressionMatch match = range.match(prompt); match.hasMatch())
        digits(1, match.captured(1).toInt(), true);
    if (prompt.contains(u", 0 for 10)"_qs))
        offer(u"0"_qs, true);
    if (prompt.contains(u"Press Enter alone"_qs) || prompt.contains(u"Press Enter to buzz in"_qs) ||
        prompt.contains(u"Press Enter to log in"_qs))
        offer({}, true);
    // A long menu turns its pages with Red and Green.
    if (prompt == kMoreChoices)
        offer(u"f"_qs, true);
    if (prompt == kChoicesBefore)
        offer(u"t"_qs, true);
    if (prompt.contains(u"Press Green to go back"_qs)) {
        offer(u"t"_qs, false);
        offer(u"f"_qs, false);
    }
    if (prompt.contains(u"Type the digits"_qs) || prompt.contains(u"Type the new score"_qs))
        digits(0, 9, false);
    if (prompt.contains(u"a - after it"_qs))
        offer(u"-"_qs, false);
    if (prompt.startsWith(u"Press A-E"_qs)) {
        for (const QChar letter : u"abcde"_qs)
            offer(QString(letter), false);
        digits(1, 5, false);
    }
    if (prompt.contains(u"type its number"_qs) || prompt.contains(u"Which team would you like to join?"_qs) ||
        prompt.contains(u"Choose your token:"_qs) || prompt.startsWith(u"Type the number of a choice"_qs))
        digits(1, 9, false);
    if (prompt.startsWith(u"Select the correct answer"_qs)) {
        for (const QChar letter : u"abcde"_qs)
            offer(QString(letter), false);
    }
    return offered;
}

/// How long the devices' screens may take to follow a press: its keys are acted on first, then the screens go out.
constexpr int kScreensFollowMilliseconds = 3000;
/// How long a device's page waits at most for the presses made before it to be given; a window that keeps them longer,
/// as one in a loop of its own beneath the run's action, leaves the page as it stands.
constexpr int kPressesBeforeThePageMilliseconds = 500;
/// The set-up's pages that the runs count, by name, with their titles.
const std::map<QString, QString> kSetUpPageTitles{{u"vseOptions"_qs, u"Options"_qs},
                                                  {u"vseMoreOptions"_qs, u"More Options"_qs},
                                                  {u"vseRollCall"_qs, u"Roll Call"_qs},
                                                  {u"vseKeypads"_qs, u"Team Remotes"_qs},
                                                  {u"vseTokens"_qs, u"Team Tokens"_qs},
                                                  {u"vseCarColors"_qs, u"Team Cars"_qs},
                                                  {u"vseTugOfWarTeams"_qs, u"Choose your Team"_qs}};
/// Longer than any page of the set-up takes to slide in, and the steps in which the run's clock waits for one.
constexpr int kLongestSlide = 3000;
constexpr int kSlideTick = 15;

/// The letter with which the teacher's device opens the teacher's menu (its "Options", the timeline's "Test Options")
/// on the screen it shows, or empty when that screen offers none.
QString MenuLetter(const QString& screen) {
    static const QRegularExpression choice(u"<distractor>([^<]*)</distractor>"_qs);
    char16_t letter = u'a';
    for (const QRegularExpressionMatch& match : choice.globalMatch(screen)) {
        if (match.captured(1).trimmed().endsWith(u"Options"_qs))
            return QString(QChar(letter));
        ++letter;
    }
    return {};
}

/// A press that the run means to make: whose, and which key.
struct ChosenPress {
    int Keypad = 0;  ///< 0 for the teacher's, sent as his remote's number.
    ResponderKey Key = ResponderKey::Enter;
};

/// Where the class's presses come from in a run.
enum class PressesFrom {
    Hub,       ///< Given to the hub as they are decoded.
    Receiver,  ///< Sent by the wand receiver, on a pseudo-terminal that the program opens as its port.
    Server,    ///< Typed on the wireless server's devices, 49 students and the teacher's, through its stand-in.
};

/// The receiver or the server that the presses of a run come through, kept across the program's starts.
struct ClassDevices {
    PressesFrom From = PressesFrom::Hub;
    /// The number of the teacher's remote that the settings give at each start, when not 0, the keyboard's: the
    /// program's own, as the run's clicks may have changed it, otherwise.
    int TeacherRemote = 0;
    /// Null while the receiver is pulled out.
    std::unique_ptr<WandReceiver> Receiver;
    std::unique_ptr<StandInServer> Server;
    /// The name that the program's port opens, a link to the receiver's pseudo-terminal: gone while it is pulled out,
    /// and linked to a new one as it is plugged in again, as a cable pulled and put back.
    QString ReceiverLink;
    /// Whether the server has gone away, as a server that crashed, until it is started again.
    bool ServerAway = false;
    /// The class of 49 whose ID numbers the server's students type to log in: 7001 onwards.
    ClassId ServerClass;
    static constexpr int kTeacherPin = 4321;

    /// Lays the receiver or the server in the installation, as the program finds them at its start.
    ClassDevices(const Installation& home, const OpenCourse& course, PressesFrom from) : From(from) {
        const QString ini = home.ProgramFile(u"QUOVLET.INI"_qs);
        if (from == PressesFrom::Receiver) {
            ReceiverLink = QFileInfo(ini).dir().filePath(u"receiver_port"_qs);
            PutTheWayInBack();
            UseTheReceiver(home);
        } else if (from == PressesFrom::Server) {
            Server = std::make_unique<StandInServer>(QFileInfo(ini).dir().filePath(u"server_settings.xml"_qs));
            TeacherPin(home.SettingsFile(), home.Cipher()).Write(kTeacherPin);
            ServerClass = course.TableOf<ClassRow>()
                              .AppendWithNewId({.Teacher = kDefaultUserId, .Section = u"Period 5"_qs}, kClassIdRange)
                              .Id;
            for (int keypad = 1; keypad <= 49; ++keypad)
                course.TableOf<StudentRow>().Append({.Id = StudentId(1000 + keypad),
                                                     .Class = ServerClass,
                                                     .LastName = u"Lee"_qs,
                                                     .FirstName = QString::number(keypad),
                                                     .StudentNumber = QString::number(7000 + keypad),
                                                     .Responder = keypad});
            course.CloseTables();
        }
    }

    /// Before each start: the teacher has said once, and asked to be remembered, that the server's responders are
    /// the ones in use, and the receiver is on its port, which the random clicks of a start may have changed.
    void BeforeStart(const Installation& home) {
        if (TeacherRemote != 0)
            WriteIniString(home.ProgramFile(u"QUOVLET.INI"_qs), u"Wands"_qs, u"TeacherRemote"_qs,
                           QString::number(TeacherRemote));
        // A start finds the class's way in where a lesson begins: plugged in, running.
        PutTheWayInBack();
        if (Server)
            std::ignore = StoreDefaultButton({.Store = &home, .MessageType = 2}, 1);
        if (From == PressesFrom::Receiver)
            UseTheReceiver(home);
    }

    /// Whether the receiver is pulled out or the server has gone away.
    [[nodiscard]] bool WayInAway() const { return (From == PressesFrom::Receiver && !Receiver) || ServerAway; }

    /// Pulls the receiver out or stops the server in the middle of a lesson, as a cable pulled or a crash does: the
    /// class's presses cannot arrive until it is back.
    void TakeTheWayInAway() {
        if (From == PressesFrom::Receiver && Receiver) {
            if (!QFile::remove(ReceiverLink))
                throw std::runtime_error("the receiver's link could not be removed");
            // Its end closed, the program's port hangs up.
            Receiver.reset();
        } else if (Server && !ServerAway) {
            Server->Stop();
            ServerAway = true;
        }
    }

    /// Plugs the receiver in again, on a new pseudo-terminal behind the same name, or starts the server again.
    void PutTheWayInBack() {
        if (From == PressesFrom::Receiver && !Receiver) {
            auto plugged = std::make_unique<WandReceiver>();
            QFile::remove(ReceiverLink);
            if (!QFile::link(plugged->Device(), ReceiverLink))
                throw std::runtime_error("no link to the receiver");
            Receiver = std::move(plugged);
        } else if (Server && ServerAway) {
            // The port may be taken for a moment: the server is started again at the next try.
            ServerAway = !Server->Restart();
        }
    }

    void UseTheReceiver(const Installation& home) const {
        const QString ini = home.ProgramFile(u"QUOVLET.INI"_qs);
        WriteIniString(ini, u"Wands"_qs, u"Type"_qs, QString::number(static_cast<int>(ResponderKind::LargeWand)));
        WriteIniString(ini, u"Wands"_qs, u"ComPort"_qs, u"0"_qs);
        WriteIniString(ini, u"Ports"_qs, u"COM1"_qs, ReceiverLink);
    }
};

/// A kind of game in a teacher's words, for the run's counts and its failures.
const char* KindWords(ActivityKind kind) {
    static const char* const names[] = {"team board", "graded board", "poll", "timeline", "quick test", "race", "tug"};
    return names[static_cast<int>(kind)];
}

/// How often each screen was shown over the whole run, and each kind of game in play, to see what a seed reached.
struct Reached {
    std::map<Screen, int> Screens;
    std::map<ActivityKind, int> Games;
    /// Each window as it showed, by name, and the chooser's question editor; the starts with a printed test.
    std::map<QString, int> Windows;
    /// The items chosen in the games' menus, by a click or a press, by caption.
    std::map<QString, int> MenuItems;
    /// The set-up's pages that stood at rest after a step, by name.
    std::map<QString, int> SetUpPages;
    /// The walks of a set-up to its last page, where no random start had reached it.
    int SetUpWalks = 0;
    int PaperTests = 0;
    /// The sessions stored by the games whose places were checked against what their class was shown.
    int SessionsChecked = 0;
    /// The results that a poll stored as it recorded, checked against the answers its class gave, and of those the
    /// ones of a poll in two versions.
    int PollResultsChecked = 0;
    int PollsInTwoVersions = 0;
    /// The headers of a race's or a tug of war's end that were checked against the last question asked, and of a poll's
    /// end against the place it stands at.
    int HeadersChecked = 0;
    /// The questions' results of a race or a tug of war checked against the questions asked.
    int ResultsChecked = 0;
    /// The ends of a tug of war that the run saw the match enter, and of those the ones whose winner, or none, was
    /// checked against the questions asked (not an end looked back on, or of a game the run did not see from its
    /// start).
    int TugEnds = 0;
    int WinnersChecked = 0;
    /// The congratulations of a board's winners, each checked against the teams' scores.
    int BoardWinnersChecked = 0;
    /// Of those, the ends read from the pictures that the screen showed.
    int PicturesChecked = 0;
    /// The ends of a tug of war that had asked nothing, and the sessions stored by other games that had asked nothing,
    /// each checked to name no winner and to count nothing.
    int EndsOfNothing = 0;
    /// The ends that the teacher chose from a game's menu before its first question was asked, and before a later one,
    /// by kind of game.
    std::map<ActivityKind, int> EndsBeforeAsking;
    std::map<ActivityKind, int> EndsBeforeALaterQuestion;
    /// The texts that the devices typed as their pages offered them, and of those the Clears.
    int OfferedTyped = 0;
    int ClearsTyped = 0;
    /// Of those, the ones refused by a fault of the game that is known and not mended yet.
    int OfferedYetRefused = 0;
    /// Keys of the keyboard on a game's screen or the set-up while the teacher's remote had another number than 0,
    /// each refused as no one's.
    int DeskKeysRefused = 0;
    /// The steps after which a game's clocks were checked held under a window of the teacher's, and while the class's
    /// responders were lost, to see that a run reached both.
    int ClocksCheckedUnderAWindow = 0;
    int ClocksCheckedWhileLost = 0;
    /// The times that the run's clock moved on while a game's clocks were held, each checked to have moved nothing.
    int TimesPassedWhileHeld = 0;
    /// The volume controls that a teacher's menu opened, the run's steps while they stood, and the game's clocks
    /// checked then; the teacher's presses dropped for them as they went, and of those the keys that the toolkit held
    /// back meanwhile.
    int VolumeControlsOpened = 0;
    int StepsUnderTheVolumeControls = 0;
    int ClocksCheckedUnderTheVolumeControls = 0;
    int DroppedForTheVolumeControls = 0;
    int HeldBackDropped = 0;
    /// The changes of a race's scores that were checked to come from a question asked.
    int RaceScoresChecked = 0;
    /// The boards back from a late sign-in whose questions closed before it were checked, and of those the ones that
    /// the sign-in brought a student into, and signed one out of.
    int SignInsChecked = 0;
    int SignInsWithNewcomers = 0;
    int SignInsWithLeavers = 0;
    /// The polls, races and tugs of war back from a late sign-in whose places answered before it were checked.
    int SequenceSignInsChecked = 0;
    /// The stores of a tug of war's session read back as they were made, and the saves of any game that failed,
    /// which wrote nothing and are not taken for stores.
    int TugStoresChecked = 0;
    int StoresFailed = 0;
    /// The races and tugs of war that the run saw end by their time limit running out, and of the races those whose
    /// clock ran out before the question on show was asked.
    int RaceEndsByTheClock = 0;
    int RaceEndsByTheClockBeforeAsking = 0;
    int TugEndsByTheClock = 0;
    /// The games taken up from what a start left in play, as after a kill, and of those the ones checked to have come
    /// back where they stood and waited there.
    int ResumesTaken = 0;
    int ResumesChecked = 0;
    /// The files left by a kill not taken up, as the killed program took a question that they name out of the course.
    int KillsUndoneByTheirLeaving = 0;
    /// The games left for a late sign-in while their class answered, and of those the ones checked on their way back.
    int SignInsMidQuestion = 0;
    int SignInsMidQuestionChecked = 0;
    /// The games that came back elsewhere than they stood by a fault known and not mended yet (CameBackYetUnmended).
    int CameBackYetUnmended = 0;
    /// Where the games stood as the program was killed under them, with the window over them if any.
    std::map<QString, int> KilledAt;

    [[nodiscard]] std::string Text() const {
        static const char* const screenNames[] = {"end",       "?",      "library", "main menu",
                                                  "selection", "editor", "set-up",  "play"};
        std::string text;
        for (const auto& [screen, count] : Screens)
            text += std::string(screenNames[static_cast<int>(screen)]) + ' ' + std::to_string(count) + ", ";
        for (const auto& [kind, count] : Games)
            text += std::string(KindWords(kind)) + ' ' + std::to_string(count) + ", ";
        text += "printed tests " + std::to_string(PaperTests) + ", stored sessions checked " +
                std::to_string(SessionsChecked) + ", polls' results checked " + std::to_string(PollResultsChecked) +
                " (in two versions " + std::to_string(PollsInTwoVersions) + "), headers of ends checked " +
                std::to_string(HeadersChecked) + ", results listed checked " + std::to_string(ResultsChecked) +
                ", tug ends " + std::to_string(TugEnds) + ", tug winners checked " + std::to_string(WinnersChecked) +
                " (pictures " + std::to_string(PicturesChecked) + "), board winners checked " +
                std::to_string(BoardWinnersChecked) + ", ends of nothing checked " + std::to_string(EndsOfNothing) +
                ", offered keys typed on devices " + std::to_string(OfferedTyped) + " (clr " +
                std::to_string(ClearsTyped) + ", refused by known faults " + std::to_string(OfferedYetRefused) +
                "), keyboard keys refused as no one's " + std::to_string(DeskKeysRefused) +
                ", clocks checked under a teacher's window " + std::to_string(ClocksCheckedUnderAWindow) +
                " and while the responders were lost " + std::to_string(ClocksCheckedWhileLost) +
                ", time passed while they were held " + std::to_string(TimesPassedWhileHeld) +
                ", volume controls opened " + std::to_string(VolumeControlsOpened) + " (steps under them " +
                std::to_string(StepsUnderTheVolumeControls) + ", clocks checked " +
                std::to_string(ClocksCheckedUnderTheVolumeControls) + ", teacher's presses dropped for them " +
                std::to_string(DroppedForTheVolumeControls) + ", of those held back " +
                std::to_string(HeldBackDropped) + "), race scores checked " + std::to_string(RaceScoresChecked) +
                ", boards back from a late sign-in checked " + std::to_string(SignInsChecked) + " (a student came " +
                std::to_string(SignInsWithNewcomers) + ", one was signed out " + std::to_string(SignInsWithLeavers) +
                "), other games back from one checked " + std::to_string(SequenceSignInsChecked) +
                ", tug stores read back " + std::to_string(TugStoresChecked) + ", saves that failed " +
                std::to_string(StoresFailed) + ", races ended by their clock " + std::to_string(RaceEndsByTheClock) +
                " (before the question was asked " + std::to_string(RaceEndsByTheClockBeforeAsking) +
                "), tugs of war ended by their clock " + std::to_string(TugEndsByTheClock) +
                ", games resumed as after a kill " + std::to_string(ResumesTaken) + " (checked " +
                std::to_string(ResumesChecked) + ", not taken up as its leaving changed the course " +
                std::to_string(KillsUndoneByTheirLeaving) + "), left for a late sign-in while answering " +
                std::to_string(SignInsMidQuestion) + " (checked back " + std::to_string(SignInsMidQuestionChecked) +
                "), came back elsewhere by known faults " + std::to_string(CameBackYetUnmended) +
                "\nEnds chosen before a question was asked: ";
        for (const auto& [kind, count] : EndsBeforeAsking)
            text += std::string(KindWords(kind)) + ' ' + std::to_string(count) + ", ";
        text += "before a later one: ";
        for (const auto& [kind, count] : EndsBeforeALaterQuestion)
            text += std::string(KindWords(kind)) + ' ' + std::to_string(count) + ", ";
        text += "\nWindows: ";
        for (const auto& [name, count] : Windows)
            text += name.toStdString() + ' ' + std::to_string(count) + ", ";
        text += "\nMenu items chosen: ";
        for (const auto& [caption, count] : MenuItems)
            text += caption.toStdString() + ' ' + std::to_string(count) + ", ";
        text += "\nSet-up pages: ";
        for (const auto& [page, count] : SetUpPages)
            text += page.toStdString() + ' ' + std::to_string(count) + ", ";
        text += "walked to the last page " + std::to_string(SetUpWalks);
        text += "\nKilled at: ";
        for (const auto& [moment, count] : KilledAt)
            text += moment.toStdString() + ' ' + std::to_string(count) + ", ";
        return text;
    }
};

/// Where the game in play stands, as the class sees it: a label for the run's closing table, whether a question is
/// under way (read, open or being judged), and whether the class may answer or buzz.
struct PlayMoment {
    QString Label = u"no game"_qs;
    bool Question = false;
    bool Open = false;
    BoardPlay* Board = nullptr;  ///< The board's play, to wait for a change of its screen to end.
    /// Whether the game's logic holds its clocks still, for a game whose clocks a teacher's window or a lost receiver
    /// holds; none for the rest.
    std::optional<bool> ClocksHeld;
    /// Whether the board's, the race's, the tug of war's, the poll's or the test's logic takes the teacher's key now,
    /// as his device's menu must offer no other; unset for the other games.
    std::function<bool(ResponderKey)> TeacherTakes;
    /// Whether the game's guide passes the teacher's key that closes it on to the game, as the board's does: under it
    /// the menu offers what the game takes.
    bool GuidePassesKeysOn = false;
    /// How the teacher's device begins the race's or the tug of war's adjuster that takes his keys now; none while no
    /// adjuster is open.
    std::optional<QString> Adjuster;
    /// Whether the class may answer before answering opens, as once every answer of a tug of war's question shows.
    bool AnswersInvited = false;
    /// Whether the question stands open while the game takes none of its answers, as under a race's or a tug of war's
    /// adjuster.
    bool AnswersLocked = false;
    /// The race's or the tug of war's logic and its screen, null for the other games.
    const RaceCycle* Race = nullptr;
    const TugMatch* Tug = nullptr;
    const QWidget* Screen = nullptr;
};

/// Whether `parent` shows a child of that name.
bool ShownChild(const QWidget& parent, const QString& name) {
    const auto* child = parent.findChild<QWidget*>(name);
    return child && child->isVisibleTo(&parent);
}

/// The game's screen that a program of the desktop's stands in place of, as the volume controls do: hidden meanwhile,
/// it is still the game in play, whose clocks stand until it is back. Null while none stands.
QPointer<const QWidget>& ScreenStoodAside() {
    static QPointer<const QWidget> screen;
    return screen;
}

/// What a start knew of the game in play as the program was killed under it, for the start that takes the game up:
/// the places the class had been shown, and of a race or a tug of war the last place asked, where the run knew it.
struct KnownAtTheKill {
    std::set<int> Shown;
    std::optional<int> Asked;
    /// Whether the course held every question that the file left behind names, the teacher's own among them.
    bool Whole = true;
};
std::optional<KnownAtTheKill>& KnownOfTheKilledGame() {
    static std::optional<KnownAtTheKill> known;
    return known;
}

/// Whether `widget` shows, or would but for a program of the desktop's that stands in place of its screen.
bool ShowsInPlay(const QWidget& widget) {
    const QWidget* aside = ScreenStoodAside();
    return widget.isVisible() ||
           (aside && (&widget == aside || (aside->isAncestorOf(&widget) && widget.isVisibleTo(aside))));
}

PlayMoment MomentOfPlay() {
    PlayMoment poll;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            // A screen that has gone waits hidden to be deleted.
            if (!ShowsInPlay(*widget))
                continue;
            if (auto* board = dynamic_cast<BoardScreen*>(widget)) {
                const int stage = static_cast<int>(board->Play().Stage());
                return {
                    .Label = u"board stage %1"_qs.arg(stage),
                    .Question = stage >= 1 && stage <= 7,
                    .Open = stage == 3 || stage == 4,
                    .Board = &board->Play(),
                    .ClocksHeld = board->Play().AreClocksHeld(),
                    .TeacherTakes = [play = &board->Play()](ResponderKey key) { return play->TeacherMenuOffers(key); },
                    .GuidePassesKeysOn = true};
            }
            if (auto* race = dynamic_cast<RaceScreen*>(widget)) {
                static const char* const steps[] = {"none", "get ready", "get set", "answering", "closed", "shown"};
                const int step = race->Cycle().State();
                // Given more time after its answer step began, the race takes answers there still.
                // Under a window of the teacher's it stands open still, its answers locked until the window goes.
                const bool moreTime = step == RaceCycle::AnswerShown && race->Cycle().GivenMoreTime();
                // While it asks whether to give more time, its question stands open behind the box, locked: the
                // devices hear that it has ended only once it has.
                const bool asking = step == RaceCycle::AnswerShown && race->Cycle().AsksForMoreTime();
                return {.Label = u"race "_qs + QString::fromLatin1(steps[std::clamp(step, 0, 5)]) +
                                 (moreTime ? u" with more time"_qs
                                  : asking ? u" asking for more time"_qs
                                           : QString()),
                        .Question = (step >= RaceCycle::GetReady && step <= RaceCycle::Closed) || moreTime || asking,
                        .Open = step == RaceCycle::Answering || moreTime || asking,
                        .ClocksHeld = race->Cycle().ClocksHeld(),
                        .TeacherTakes =
                            [cycle = &race->Cycle()](ResponderKey key) { return cycle->TeacherMenuOffers(key); },
                        .Adjuster = !race->Cycle().AdjusterKey            ? std::nullopt
                                    : ShownChild(*race, u"TimeAdjust"_qs) ? std::optional(u"New time: "_qs)
                                                                          : std::optional(u"Reading speed: "_qs),
                        .AnswersLocked =
                            ((step == RaceCycle::Answering || moreTime) && !race->Cycle().TakesAnswers()) || asking,
                        .Race = &race->Cycle(),
                        .Screen = race};
            }
            if (auto* tug = dynamic_cast<TugScreen*>(widget)) {
                const TugStep step = tug->Match().Step();
                return {.Label = u"tug step %1"_qs.arg(static_cast<int>(step)),
                        .Question = step == TugStep::Ready || step == TugStep::Answering || step == TugStep::Paused ||
                                    step == TugStep::Review,
                        .Open = step == TugStep::Answering,
                        .ClocksHeld = tug->Match().ClocksHeld(),
                        .TeacherTakes =
                            [match = &tug->Match()](ResponderKey key) {
                                return match->IsOver() || match->TeacherKeyRefusal(key).isEmpty();
                            },
                        .Adjuster = tug->Match().FrontAdjuster() == TugAdjuster::Time ? std::optional(u"New time: "_qs)
                                    : tug->Match().FrontAdjuster() == TugAdjuster::Speed
                                        ? std::optional(u"Reading speed: "_qs)
                                        : std::nullopt,
                        .AnswersInvited =
                            !tug->Match().IsOver() && tug->Match().AnswersAllShown() && !tug->Match().ClocksHeld(),
                        .AnswersLocked = step == TugStep::Answering && !tug->Match().TakesAnswers(),
                        .Tug = &tug->Match(),
                        .Screen = tug};
            }
            if (auto* timeline = dynamic_cast<TimelineScreen*>(widget)) {
                const bool answering = timeline->Test().Showing() == TimelineTest::View::Board;
                // The test says which of the teacher's keys it takes now; closed, as for a late sign-in, it takes none
                // while its page waits for the next screen.
                return {.Label = answering ? u"timeline answering"_qs : u"timeline statistics"_qs,
                        .Question = answering,
                        .Open = answering,
                        .ClocksHeld = timeline->Test().ClocksHeld(),
                        .TeacherTakes = [timeline](ResponderKey key) {
                            return !timeline->IsClosed() && timeline->Test().TeacherKeyRefusal(key).isEmpty();
                        }};
            }
            if (auto* bar = dynamic_cast<ActivityBar*>(widget)) {
                static const char* const moments[] = {"get ready", "answer now", "awaiting its correct answer",
                                                      "review"};
                const PollFlow& flow = bar->Flow();
                poll = {.Label = u"poll "_qs + QString::fromLatin1(moments[static_cast<int>(flow.Moment())]),
                        .Question = flow.State() != PollState::Review,
                        .Open = flow.TakesStudentKeys(),
                        .ClocksHeld = flow.ClocksHeld(),
                        .TeacherTakes = [&flow](ResponderKey key) { return flow.TeacherMenuOffers(key); }};
            }
        }
    }
    return poll;
}

/// The counts of the clocks of the game on show, by name, as the class reads them: the board's clock of the question
/// and of the time to choose, the race's of its step and of the whole race, the tug of war's of the question and of
/// the match, and the poll's on its bar. Empty while no game shows.
std::map<QString, QString> ClocksOfPlay() {
    std::map<QString, QString> clocks;
    const auto count = [&clocks](const char* name, const CountdownClock& clock) {
        clocks[QString::fromLatin1(name)] = QString::number(clock.Value());
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            if (!ShowsInPlay(*widget))
                continue;
            if (auto* board = dynamic_cast<BoardScreen*>(widget)) {
                count("the question's", board->Play().QuestionClock());
                count("the time to choose", board->Play().WallClock());
            } else if (auto* race = dynamic_cast<RaceScreen*>(widget)) {
                count("the step's", race->Cycle().StepClock());
                count("the race's", race->Cycle().RaceClock());
            } else if (auto* tug = dynamic_cast<TugScreen*>(widget)) {
                count("the question's", tug->Match().QuestionClock());
                count("the match's", tug->Match().TimeLimit());
            } else if (auto* bar = dynamic_cast<ActivityBar*>(widget)) {
                if (const auto* shown = bar->findChild<const QLabel*>(u"pollTimer"_qs))
                    clocks[u"the poll's"_qs] = shown->text();
            } else if (auto* timeline = dynamic_cast<TimelineScreen*>(widget)) {
                // A test's clock is its circles' flashing, which fades out tick by tick.
                const TimelineTest& test = timeline->Test();
                QStringList flashing;
                for (const int keypad : test.SignedIn())
                    if (test.IsFlashing(keypad))
                        flashing << u"%1 %2"_qs.arg(keypad).arg(test.ShownFillOf(keypad).name());
                clocks[u"the circles' flashing"_qs] = flashing.join(u", "_qs);
            }
        }
    }
    return clocks;
}

/// Every answer that a game holds, by the version (0 on a board, kOwnQuestion for the teacher's own question on show),
/// the question's place (a board's column by column) and the keypad that gave it.
constexpr int kOwnQuestion = -1;
/// Whether the game holds a question of the teacher's own that stands, not yet over.
bool OwnQuestionStands(const GameState& state) {
    return state.Impromptu.Mode != 0 && !state.Impromptu.Finished && state.Impromptu.Current.has_value();
}
using HeldAnswers = std::map<std::tuple<int, int, int>, Response>;
HeldAnswers AnswersHeld(const GameState& state) {
    HeldAnswers held;
    const auto hold = [&held](int version, int place, const PlayQuestion& question) {
        for (int keypad = 1; keypad <= kResponderCount; ++keypad)
            if (const Response given = question.ResponseOf(keypad); given.Answer != 0)
                held[{version, place, keypad}] = given;
    };
    if (const Sequence* sequence = state.AsSequence()) {
        for (int version = 1; version <= static_cast<int>(sequence->Versions.size()); ++version) {
            const std::vector<PlayQuestion>& places = sequence->Versions[size_t(version - 1)].Entries;
            for (int place = 1; place <= static_cast<int>(places.size()); ++place)
                hold(version, place, places[size_t(place - 1)]);
        }
    } else {
        const std::vector<const PlayQuestion*> questions = state.AllQuestions();
        for (int place = 1; place <= static_cast<int>(questions.size()); ++place)
            hold(0, place, *questions[size_t(place - 1)]);
    }
    // The teacher's own question while it stands, which the game holds beside its places.
    if (OwnQuestionStands(state))
        hold(kOwnQuestion, 0, *state.Impromptu.Current);
    return held;
}

/// The answers of `before` that `after` no longer holds as they were, in words; empty when it holds them all. Only
/// those of the keypads that `counts` takes, at the places it takes, when given.
QString AnswersLost(const HeldAnswers& before, const HeldAnswers& after,
                    const std::function<bool(int place, int keypad)>& counts = {}) {
    QStringList lost;
    for (const auto& [where, given] : before) {
        const auto [version, place, keypad] = where;
        if (counts && !counts(place, keypad))
            continue;
        const auto now = after.find(where);
        if (now == after.end() || now->second != given)
            lost << u"keypad %1's %2 at %3 (now %4)"_qs.arg(keypad)
                        .arg(given.Answer)
                        .arg(version == kOwnQuestion ? u"the teacher's own question"_qs
                             : version > 0           ? u"question %1 of version %2"_qs.arg(place).arg(version)
                                                     : u"question %1"_qs.arg(place))
                        .arg(now == after.end() ? 0 : now->second.Answer);
    }
    return lost.join(u", "_qs);
}

/// How the presses that reached the program ended, by where the game stood as each was given (or dropped).
struct MomentTally {
    struct Counts {
        int Given = 0, Acted = 0, Refused = 0, Held = 0, Dropped = 0;
    };
    std::map<QString, Counts> ByMoment;
    int Presses = 0;
    int WhileOpen = 0;

    [[nodiscard]] std::string Text() const {
        std::string text = std::to_string(WhileOpen) + " of " + std::to_string(Presses) + " presses while open";
        for (const auto& [moment, counts] : ByMoment)
            text += "\n  " + moment.toStdString() + ": given " + std::to_string(counts.Given) + ", acted " +
                    std::to_string(counts.Acted) + ", refused " + std::to_string(counts.Refused) + ", held " +
                    std::to_string(counts.Held) + ", dropped " + std::to_string(counts.Dropped);
        return text;
    }
};

/// Counts each window as it shows, and the chooser's question editor, which shows within its window.
/// Checks too that each entry of a screen's menu comes on the key it first came on, whatever the options or the
/// moment leave out of it since.
class ShownWindows : public QObject {
public:
    ShownWindows(Reached& reached, RoutingTally& routing) : reached_(reached), routing_(routing) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() || widget->objectName() == u"vseQuestEditing")
                ++reached_.Windows[widget->objectName()];
            if (const auto* menu = dynamic_cast<const QuestionMenu*>(widget))
                CheckMenuKeys(*menu);
        }
        if (event->type() == QEvent::Hide) {
            if (const auto* menu = dynamic_cast<const QuestionMenu*>(watched); menu && menu->Chosen() > 0) {
                if (const auto* item = menu->findChild<const SkinnedButton*>(u"cmdItem%1"_qs.arg(menu->Chosen() - 1)))
                    ++reached_.MenuItems[item->Caption()];
            }
        }
        return false;
    }

private:
    /// The keys drawn beside the menu's entries, by caption, against those that the same screen's menu of that title
    /// drew before.
    void CheckMenuKeys(const QuestionMenu& menu) {
        Keys& seen = keysOf_[menu.parentWidget()];
        if (!seen.Screen) {
            seen.Screen = menu.parentWidget();
            seen.ByEntry.clear();
        }
        static const QRegularExpression itemName(u"^cmdItem(\\d+)$"_qs);
        for (const SkinnedButton* item : menu.findChildren<const SkinnedButton*>(itemName)) {
            const QLabel* key =
                menu.findChild<const QLabel*>(u"lblKey"_qs + itemName.match(item->objectName()).captured(1));
            if (!key)
                continue;
            const QString entry = u"%1 \"%2\""_qs.arg(menu.windowTitle(), item->Caption());
            const auto [kept, first] = seen.ByEntry.try_emplace(entry, key->text());
            if (!first && kept->second != key->text() && ++routing_.Broken[u"a menu's entry on another key"_qs] == 1)
                qInfo().noquote() << u"a menu's entry on another key: %1 on %2, before on %3"_qs.arg(entry, key->text(),
                                                                                                     kept->second);
        }
    }

    struct Keys {
        QPointer<const QWidget> Screen;  ///< Null once the screen has gone, when another may take its address.
        std::map<QString, QString> ByEntry;
    };

    Reached& reached_;
    RoutingTally& routing_;
    std::map<const QWidget*, Keys> keysOf_;
};

/// Quovlet as its program assembles it, from the login on, over a driven clock and silent sound.
class QuovletRun {
public:
    /// With `playing`, the teacher is signed on and that game is in play at once (or, with `chooser`, a new one of
    /// that kind in the choice of its questions; with `setUp`, a new one of that kind on its set-up), and presses
    /// come more often. With `devices`, the class's presses come through them. With `walkTo`, the title of one of the
    /// set-up's pages, the teacher and the class walk the set-up to that page, as its pages ask (`WalkTheSetUp`), and
    /// the run ends once it has stood.
    QuovletRun(const TestInstallation& installation, RandomUser& user, Reached& reached, RoutingTally& routing,
               MomentTally& moments, std::optional<ActivityKind> playing = {}, bool chooser = false,
               ClassDevices* devices = nullptr, bool setUp = false, const QString& walkTo = {})
        : installation_(installation),
          playing_(playing),
          chooser_(chooser),
          setUp_(setUp),
          class_(devices),
          reached_(reached),
          routing_(routing),
          moments_(moments),
          workspace_({.Home = installation.Home(), .Time = time_, .Sound = sound_, .Responders = hub_},
                     {.SpeechProblem = devices_.SpeechProblem()}) {
        // One run's game and the next one's would read as one in the program's log.
        WriteDebugLog(u"A new run of the program begins"_qs);
        // The games wait for their sounds, which end as they would without an audio device.
        devices_.EndAtOnce = true;
        hub_.SetTop(&host_);
        host_.EnableTransitions(time_);
        QObject::connect(&hub_, &ResponderHub::Accounted, &host_, [this] { ++accounted_; });
        QObject::connect(&hub_, &ResponderHub::Giving, &host_,
                         [this](const AnswerPress&, QObject*) { givenAt_ = MomentOfPlay(); });
        QObject::connect(&hub_, &ResponderHub::Accounted, &host_,
                         [this](const AnswerPress&, const QString& window, PressOutcome outcome, const QString&) {
                             const PlayMoment moment =
                                 givenAt_ ? *std::exchange(givenAt_, std::nullopt) : MomentOfPlay();
                             MomentTally::Counts& counts = moments_.ByMoment[moment.Label];
                             ++moments_.Presses;
                             moments_.WhileOpen += moment.Open ? 1 : 0;
                             if (window.isEmpty())
                                 ++counts.Dropped;
                             else
                                 ++counts.Given;
                             if (outcome == PressOutcome::Held)
                                 ++counts.Held;
                             else if (outcome == PressOutcome::Refused && !window.isEmpty())
                                 ++counts.Refused;
                             else if (outcome != PressOutcome::Refused)
                                 ++counts.Acted;
                         });
        // With the teacher's remote at another number than 0, a key of the keyboard on a window that reads it as
        // keypad 0's is no one's: refused, saying so, and the game stands as it was.
        QObject::connect(&hub_, &ResponderHub::Giving, &host_, [this](const AnswerPress& press, QObject* window) {
            deskKey_.reset();
            if (IsNoOnesDeskKey(press, window))
                deskKey_ = MomentOfPlay();
        });
        QObject::connect(
            &hub_, &ResponderHub::Accounted, &host_,
            [this](const AnswerPress& press, const QString& window, PressOutcome outcome, const QString& reason) {
                if (!deskKey_)
                    return;
                const PlayMoment before = *std::exchange(deskKey_, std::nullopt);
                CheckTheDeskKey(press, window, outcome, reason, before);
            });
        // An answer that the game takes between two of the run's looks, as a press still queued in the hub when a
        // step ended, is noted at once: a late sign-in chosen in the next step finds it so.
        QObject::connect(&hub_, &ResponderHub::Accounted, &host_,
                         [this](const AnswerPress& press, const QString&, PressOutcome outcome, const QString&) {
                             if (outcome != PressOutcome::Refused && outcome != PressOutcome::Held)
                                 NoteTheAnswersOfKeypad(press.Keypad);
                         });
        FollowTheVolumeControls();
        QObject::connect(&flow_, &ScreenFlow::Ended, &host_, [this] { host_.hide(); });
        QObject::connect(&flow_, &ScreenFlow::Entered, &host_, [this, &reached](Screen screen) {
            ++reached.Screens[screen];
            // A game has ended, however it was left, and not for a late sign-in: every session stored since the run
            // began is read back.
            const bool wasInPlay =
                std::exchange(inPlay_, screen == Screen::Play || (screen == Screen::SetUp && inPlay_));
            if (wasInPlay && !inPlay_)
                CheckTheStoredSessions();
            // A run of the set-up ends where the teacher leaves it for the menus: the next start sets a game up again.
            if (setUp_ && (screen == Screen::MainMenu || screen == Screen::Library))
                QTimer::singleShot(0, &host_, [this] { host_.hide(); });
            if (screen == Screen::Play && workspace_.CurrentGame)
                ++reached.Games[workspace_.CurrentGame->Kind()];
        });
        host_.ShowPage(new LoginPage(installation.Home(), {.SignedOn =
                                                               [this, &user](SignedOnUser teacher) {
                                                                   workspace_.SignOn(std::move(teacher));
                                                                   Begin(user.Random());
                                                               },
                                                           .Exit = [this] { host_.hide(); }}),
                       [this] { host_.hide(); });
        host_.resize(1024, 768);
        host_.show();
        // While the volume controls that a teacher's menu opened stand, every action is one of the class's or the
        // teacher's under them, until one closes them; once the actions are done, the teacher closes them. The
        // toolkit holds back what is typed or clicked on the program's windows meanwhile, the companions beside the
        // game too: only a window of the program's that comes up beneath the controls, a fault of its own, is worked
        // as ever, so that it is left.
        user.AddOwnAction(
            1, [this, &user](QWidget&) { WorkUnderTheVolumeControls(user.Random()); },
            [this](const QWidget& front) {
                return hub_.StandsAside() && (&front == &host_ || !WindowUnderTheVolumeControls());
            });
        user.SetLeaveOtherProgram([this] {
            if (hub_.StandsAside())
                volume_.Close();
        });
        // Now and then the program is killed in the middle of a game, and the next start takes the game up.
        if (playing && !chooser && !setUp)
            user.AddOwnAction(
                60, [this](QWidget&) { KillTheProgram(); },
                [this](const QWidget&) {
                    return !killed_ && workspace_.CurrentGame &&
                           workspace_.CurrentGame->State().Options.Mode() == GameMode::InPlay &&
                           MomentOfPlay().Label != u"no game" && !hub_.StandsAside();
                });
        // A game taken up after a kill, or back from a late sign-in left while its class answered, is looked at
        // before anything else is done to it: where it stands then is where it came back to.
        user.AddOwnAction(
            1, [this](QWidget&) { CheckTheResumedGame(); },
            [this](const QWidget&) { return resumed_ && BackInPlay(resumed_->Of); });
        // The game may come back between two steps, as its screen comes once the set-up's page has gone: it is looked
        // at before the next step, whatever that step would have been.
        user.AddOwnAction(
            1, [this](QWidget&) { CheckTheGameBackFromTheSignIn(); },
            [this](const QWidget&) {
                return leftAnswering_ && leftAnswering_->Left && BackInPlay(leftAnswering_->Of) &&
                       leftAnswering_->Of->State().Options.Mode() == GameMode::InPlay;
            });
        // Walking, every action on the set-up is the walk's; a box or another window in front is worked as ever.
        if (!walkTo.isEmpty())
            user.AddOwnAction(
                1, [this, &user, walkTo](QWidget&) { WalkTheSetUp(walkTo, user.Random()); },
                [this](const QWidget& front) { return &front == &host_ && SetUpShown(); });
        // A game in play comes to a late sign-in now and then, where the class signs in as the page asks, before the
        // teacher plays on.
        if (playing && !chooser && !setUp)
            user.AddOwnAction(
                2, [this, &user](QWidget&) { PressOnTheSetUp(user.Random()); },
                [this](const QWidget&) {
                    return SetUpShown() && workspace_.CurrentGame &&
                           workspace_.CurrentGame->State().Options.Mode() == GameMode::LateSignIn;
                });
        // A game's menu is answered as often as it is left: its items are no controls that the random user finds.
        // In play, half the actions play the question through while a game shows, whatever box stands over it.
        if (playing && !chooser)
            user.AddOwnAction(
                2, [this, &user](QWidget&) { PlayTheQuestion(user.Random()); },
                [](const QWidget&) { return MomentOfPlay().Label != u"no game"; });
        // With the teacher's remote at another number than 0, the teacher tries the keyboard on the game's screen now
        // and then, where it is no one's.
        if (playing)
            user.AddOwnAction(
                6, [this, &user](QWidget& front) { TypeOnTheGame(front, user.Random()); },
                [this](const QWidget&) {
                    return hub_.TeacherKeypad() != 0 && MomentOfPlay().Label != u"no game" && !windows_.Top();
                });
        user.AddOwnAction(
            2, [&user](QWidget& menu) { ChooseMenuItem(menu, user.Random()); },
            [](const QWidget& front) { return front.objectName() == u"frmQMenu"; });
        // A race or a tug of war is ended now and then while its question is only read, the first one too, and a
        // board at its wall before any question, so that the runs reach the ends that count a question not asked, or
        // nothing at all: there the teacher opens the menu more often, and on it chooses the end.
        const auto beforeItsQuestion = [this] {
            const PlayMoment moment = MomentOfPlay();
            const Game* game = workspace_.CurrentGame.get();
            return (game && game->CurrentIndex() == 1 &&
                    ((moment.Tug && !moment.Tug->IsOver() && moment.Tug->Step() == TugStep::Ready) ||
                     (moment.Race && !moment.Race->IsOver() && moment.Race->State() == RaceCycle::GetReady))) ||
                   BoardUnplayed(moment);
        };
        // So is one whose later question is only read, less often, so that most games still play on past it: its end
        // counts the questions asked before it, and its header names the last of them.
        const auto beforeALaterQuestion = [this] {
            const PlayMoment moment = MomentOfPlay();
            const Game* game = workspace_.CurrentGame.get();
            return game && game->CurrentIndex() > 1 &&
                   ((moment.Tug && !moment.Tug->IsOver() && moment.Tug->Step() == TugStep::Ready) ||
                    (moment.Race && !moment.Race->IsOver() && moment.Race->State() == RaceCycle::GetReady));
        };
        if (playing && !chooser) {
            user.AddOwnAction(
                6,
                [this, &user](QWidget&) {
                    Press(user.Random(), ChosenPress{0, ResponderKey::Question});
                },
                [this, beforeItsQuestion](const QWidget&) { return !windows_.Top() && beforeItsQuestion(); });
            user.AddOwnAction(
                12,
                [this, &user](QWidget&) {
                    Press(user.Random(), ChosenPress{0, ResponderKey::Question});
                },
                [this, beforeALaterQuestion](const QWidget&) { return !windows_.Top() && beforeALaterQuestion(); });
        }
        // A race whose time is nearly up is let run out now and then while its question is only read, as a class
        // reading slowly does: its end then counts the questions asked before it.
        if (playing && !chooser)
            user.AddOwnAction(
                3,
                [this](QWidget&) {
                    if (workspace_.CurrentGame)
                        LetTimePass(workspace_.CurrentGame->Options().SecondsLeft() * 1000 + 100);
                },
                [this](const QWidget&) { return !windows_.Top() && RaceTimeNearlyUpWhileRead(); });
        user.AddOwnAction(
            2,
            [this](QWidget& menu) {
                if (ChooseTheEnd(menu) && workspace_.CurrentGame)
                    ++reached_.EndsBeforeAsking[workspace_.CurrentGame->Kind()];
            },
            [beforeItsQuestion](const QWidget& front) {
                return front.objectName() == u"frmQMenu" && beforeItsQuestion();
            });
        user.AddOwnAction(
            3,
            [this](QWidget& menu) {
                if (ChooseTheEnd(menu) && workspace_.CurrentGame)
                    ++reached_.EndsBeforeALaterQuestion[workspace_.CurrentGame->Kind()];
            },
            [beforeALaterQuestion](const QWidget& front) {
                return front.objectName() == u"frmQMenu" && beforeALaterQuestion();
            });
        // A name for a saved activity now and then holds what its table cannot store, which the box refuses as typed.
        user.AddOwnAction(
            3,
            [](QWidget& box) {
                // Typed as an input method commits it, the way such letters reach a field.
                QInputMethodEvent typed;
                typed.setCommitString(u"Révision übung € αβγ"_qs);
                QApplication::sendEvent(box.findChild<QLineEdit*>(u"txtInput"_qs), &typed);
            },
            [](const QWidget& front) {
                const auto* field = front.findChild<QLineEdit*>(u"txtInput"_qs);
                return front.objectName() == u"frmInputBox" && field && field->accessibleName().startsWith(u"Enter a");
            });
        // On the set-up the class signs in and chooses as the page asks, and the teacher goes on or changes a row.
        // As often as any other press, so that a start gets as far as the pages where the class chooses.
        if (setUp)
            user.AddOwnAction(
                4, [this, &user](QWidget&) { PressOnTheSetUp(user.Random()); },
                [this](const QWidget&) { return SetUpShown(); });
        user.AddOwnAction(setUp || !playing ? 4 : 2, [this, &user](QWidget&) { Press(user.Random()); });
        // Now and then in a game the receiver is pulled out, or the server goes away, and later comes back: meanwhile
        // no clock of the game runs, as after every step the run checks.
        if (devices && devices->From != PressesFrom::Hub)
            user.AddOwnAction(
                40,
                [this](QWidget&) {
                    if (class_->WayInAway())
                        class_->PutTheWayInBack();
                    else
                        class_->TakeTheWayInAway();
                },
                [this](const QWidget&) { return class_->WayInAway() || MomentOfPlay().Label != u"no game"; });
        user.AddOwnAction(8, [this, &user](QWidget&) { LetTimePass(user.Random().Integer(1, 4000)); });
        user.AddOwnAction(12, [this](QWidget& front) { SignOn(front); });
        user.AddOwnAction(4, [this, &user](QWidget& front) { GoDeeper(front, user.Random()); });
        user.AddOwnAction(4, [this, &user](QWidget& front) { ChooseTile(front, user.Random()); });
        user.SetIdleWhile([this] {
            if (const QString heldBack = KeysHeldBackUnderTheVolumeControls(); !heldBack.isEmpty())
                return heldBack;
            if (const QString logins = loggingIn_.Holds(u"the replies to the devices' logins"_qs); !logins.isEmpty())
                return logins;
            const ServerLink& link = responders_.Link();
            if (!link.Waiting())
                return QString();
            return u"the wireless server (registered %1, its handler connected %2)"_qs.arg(
                link.IsRegistered() ? u"yes"_qs : u"no"_qs,
                class_ && class_->Server && class_->Server->HandlerConnected() ? u"yes"_qs : u"no"_qs);
        });
        // What the routing of presses must keep holds after every step.
        user.SetAfterEach([this](bool outermost) {
            ++actionsDone_;
            // Killed, the program does nothing more: what the run does to leave its windows is no step of a lesson.
            if (killed_)
                return;
            rules_.Check(outermost);
            CheckTheSetUpsRows();
            // Under a window of the stack the steps run in its loop: the clocks are looked at there too.
            CheckTheClocksHeld();
            CheckNothingOpensUnderTheVolumeControls();
            NoteWhatTheClassSees();
            NoteAnEndByTheClock();
            CheckTheEndsHeader();
            CheckTheTugsWinner();
            CheckTheBoardsWinners();
            CheckWhatALateSignInLeftOfTheBoard();
            CheckWhatALateSignInLeftOfTheSequence();
            FollowALateSignInMidQuestion();
            if (outermost)
                CheckTheDevicesAfterTheStep();
            // A game's lock is held at rest only by an adjuster that shows it, or for the class's responders while
            // they are lost, which stand its clocks until they are back. A walk of the teacher's windows that has just
            // ended keeps its hold until the program is back in its loop, and is looked at from there.
            const auto lockHeldAtRest = [this] {
                return workspace_.Locks.Holds() > 0 && !AdjusterShown() && !TheClasssRespondersLost();
            };
            if (outermost && lockHeldAtRest())
                OnceBackInTheLoop([this, lockHeldAtRest] {
                    if (!lockHeldAtRest())
                        return;
                    ++routing_.Broken[u"a game lock held at rest with no adjuster on show"_qs];
                    if (qEnvironmentVariableIsSet("TRACE_ROUTING")) {
                        qInfo() << "game lock held at rest, windows:" << ShownWindowNames();
                        WriteDebugLog(u"A game lock is held at rest"_qs);
                    }
                });
        });
        sessionsBefore_ = StoredSessions();
        if (playing) {
            workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs, .IsAdministrator = true});
            // The server's responders are taken at start-up, before the first screen; asked and remembered, this
            // runs no loop of its own.
            if (devices && devices->Server)
                responders_.StartUp();
            // From the random user's loop, as a screen may run a window's loop of its own from the start.
            QTimer::singleShot(0, &host_, [this, &user] { Begin(user.Random()); });
        }
    }

    /// The program's windows on show, for a trace.
    [[nodiscard]] static QStringList ShownWindowNames() {
        QStringList names;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                names << window->objectName();
        return names;
    }

    /// The set-up's page at rest, null while no set-up shows or a page moves: until its first step the page that
    /// leaves still stands in its place.
    [[nodiscard]] const QWidget* SetUpPage() const {
        const auto* setUp = host_.findChild<QWidget*>(u"frmGameOptions"_qs);
        if (!setUp || !setUp->isVisible())
            return nullptr;
        if (const auto* target = dynamic_cast<const PressTarget*>(setUp); target && !target->ReadyForPresses())
            return nullptr;
        for (const QWidget* page :
             setUp->findChildren<QWidget*>(QRegularExpression(u"^vse[A-Za-z]+$"_qs), Qt::FindChildrenRecursively))
            if (page->parentWidget() && page->parentWidget()->objectName() == u"vseGame"_qs && page->isVisible() &&
                page->pos().isNull())
                return page;
        return nullptr;
    }

    /// Whether the set-up's window shows, at rest or turning a page.
    [[nodiscard]] bool SetUpShown() const {
        const auto* setUp = host_.findChild<QWidget*>(u"frmGameOptions"_qs);
        return setUp && setUp->isVisible();
    }

    /// The set-up's page once it stands, the clock going on while one slides in; null while no set-up shows.
    const QWidget* AwaitTheSetUpPage() {
        for (int waited = 0; SetUpShown() && !SetUpPage() && waited < kLongestSlide; waited += kSlideTick)
            time_.Advance(kSlideTick);
        return SetUpPage();
    }

    /// A step of the walk to the page titled `title`: once that page has stood through a step, and so been counted,
    /// the run ends; until then each step is a press that the page on show asks for, made once the page stands, so
    /// that no Next is lost to a slide however slowly the machine turns the pages.
    void WalkTheSetUp(const QString& title, RandomSource& random) {
        const QWidget* page = AwaitTheSetUpPage();
        const auto standing = page ? kSetUpPageTitles.find(page->objectName()) : kSetUpPageTitles.end();
        if (standing != kSetUpPageTitles.end() && standing->second == title) {
            if (std::exchange(walkedTo_, true))
                host_.hide();
            return;
        }
        // The class plays on the road its presses come by, which an earlier start may have changed: on another, the
        // walk's presses would go unheard.
        const QString road = class_ && class_->Server ? u"optInputDevice20"_qs : u"optInputDevice1"_qs;
        if (auto* button = page ? page->findChild<QRadioButton*>(road) : nullptr;
            button && button->isVisible() && !button->isChecked())
            return button->click();
        PressOnTheSetUp(random);
    }

    /// A press that the set-up's page asks for: students of the class sign in, join a team or choose, by the digits
    /// and keys the page names; the teacher goes on, or picks a row and changes it. A page still sliding in is waited
    /// for first, as the class waits to see the page it presses on: the clock goes on until the page stands, where
    /// otherwise the run's other actions spent the slide, more or fewer of them as the machine was loaded.
    void PressOnTheSetUp(RandomSource& random) {
        const QWidget* page = AwaitTheSetUpPage();
        if (!page || !workspace_.CurrentGame)
            return;
        // Once the set-up has registered with the server, the class logs in on its devices, as it does in a lesson.
        // A class chosen in place of the one they logged in for logs its own students in.
        if (class_ && class_->Server && loggedInClass_ != workspace_.CurrentGame->Option(Opt::ClassId).Text() &&
            responders_.Link().IsRegistered() && class_->Server->HandlerConnected())
            return LogInTheServersDevices();
        const QString name = page->objectName();
        const std::vector<Team>& teams = workspace_.CurrentGame->State().Teams;
        // The last of the class come late: they sign in only at a late sign-in, where they are newcomers.
        const bool late = workspace_.CurrentGame->State().Options.Mode() == GameMode::LateSignIn;
        const int classHere = late ? kClassAtTheSetUp + kLateComers : kClassAtTheSetUp;
        const int student = random.Integer(1, classHere);
        static constexpr ResponderKey kDigits[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                                   ResponderKey::Key4, ResponderKey::Key5, ResponderKey::Key6,
                                                   ResponderKey::Key7, ResponderKey::Key8, ResponderKey::Key9};
        const auto goOn = [&] {
            Press(random, ChosenPress{0, random.Integer(0, 9) == 0 ? ResponderKey::Left : ResponderKey::Right});
        };
        if (name == u"vseRollCall") {
            // Now and then one who plays signs out at a late sign-in, as one who has left the room.
            if (late && random.Integer(0, 4) == 0 &&
                !workspace_.CurrentGame->State().Slots[size_t(student - 1)].Student.IsBlank())
                return Press(random, ChosenPress{student, ResponderKey::Clear});
            return random.Integer(0, 3) > 0 ? Press(random, ChosenPress{student, ResponderKey::Enter}) : goOn();
        }
        if (name == u"vseKeypads") {
            const auto joined = std::ranges::count_if(teams, [](const Team& team) { return !team.Keypads.empty(); });
            if (joined >= 2 && random.Integer(0, 2) == 0)
                return goOn();
            if (late && PressAtALateSignIn(random))
                return;
            // Until two teams have members, a few students join at once, as the class does when the page comes.
            for (int burst = joined >= 2 ? 1 : random.Integer(2, 5); burst > 0 && SetUpPage() == page; --burst) {
                const int joining = random.Integer(1, classHere);
                Press(random, ChosenPress{joining, kDigits[joining % 3]});
            }
            return;
        }
        if (name == u"vseTugOfWarTeams")
            return random.Integer(0, 3) > 0
                       ? Press(random, ChosenPress{student, student % 2 ? ResponderKey::Left : ResponderKey::Right})
                       : goOn();
        if (name == u"vseTokens" || name == u"vseCarColors") {
            // A student of a team still without its token or car presses a number, as a burst of the class does.
            std::vector<int> waiting;
            for (const Team& team : teams)
                if (team.Token <= 0 && !team.Keypads.empty())
                    waiting.push_back(team.Keypads.front());
            if (waiting.empty() || random.Integer(0, 5) == 0)
                return goOn();
            return Press(random, ChosenPress{waiting[random.Integer(0, static_cast<int>(waiting.size()) - 1)],
                                             kDigits[random.Integer(0, 8)]});
        }
        if (name == u"vseMoreOptions" && random.Integer(0, 1) == 0) {
            Press(random, ChosenPress{0, kDigits[random.Integer(0, 5)]});
            return Press(random, ChosenPress{0, random.Integer(0, 1) ? ResponderKey::Up : ResponderKey::Down});
        }
        goOn();
    }

    /// Takes two of the class's students out of the game in play, off their keypads and teams, as if they had not come.
    void LeaveTwoOfTheClassOut(RandomSource& random) {
        std::vector<int> seated;
        for (int keypad = 1; keypad <= kResponderCount; ++keypad)
            if (!workspace_.CurrentGame->State().Slots[size_t(keypad - 1)].Student.IsBlank() && StudentAt(keypad))
                seated.push_back(keypad);
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        for (int n = 0; n < 2 && seated.size() > 2; ++n) {
            const auto out = seated.begin() + random.Integer(0, int(seated.size()) - 1);
            edit->Slots[size_t(*out - 1)] = {};
            for (Team& team : edit->Teams)
                team.RemoveKeypad(*out);
            seated.erase(out);
        }
    }

    /// At a late sign-in's teams, a student of the class not in the game yet joins a team in play, as one who came
    /// late does, or now and then one who plays is signed out by Clear, as one who has left the room. False when the
    /// page has nobody for either.
    bool PressAtALateSignIn(RandomSource& random) {
        const GameState& state = workspace_.CurrentGame->State();
        std::vector<int> absent, playing, teamsInPlay;
        for (int keypad = 1; keypad <= kResponderCount; ++keypad)
            if (state.Slots[size_t(keypad - 1)].Student.IsBlank() && StudentAt(keypad))
                absent.push_back(keypad);
        for (int t = 1; t <= int(state.Teams.size()); ++t) {
            const std::vector<int>& keypads = state.Teams[size_t(t - 1)].Keypads;
            std::ranges::copy_if(keypads, std::back_inserter(playing),
                                 [this](int keypad) { return StudentAt(keypad); });
            if (!keypads.empty())
                teamsInPlay.push_back(t);
        }
        const auto any = [&random](const std::vector<int>& of) { return of[random.Integer(0, int(of.size()) - 1)]; };
        if (!playing.empty() && random.Integer(0, 3) == 0) {
            Press(random, ChosenPress{any(playing), ResponderKey::Clear});
            return true;
        }
        if (absent.empty() || teamsInPlay.empty() || random.Integer(0, 2) == 0)
            return false;
        static constexpr ResponderKey kTeamKeys[] = {
            ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4, ResponderKey::Key5,
            ResponderKey::Key6, ResponderKey::Key7, ResponderKey::Key8, ResponderKey::Key9, ResponderKey::Key0};
        Press(random, ChosenPress{any(absent), kTeamKeys[any(teamsInPlay) - 1]});
        return true;
    }

    /// On the set-up, every option row on show holds the game's own option: a row is a view of the game, whatever
    /// key, click or press changed either. Counts the page that stands at rest.
    void CheckTheSetUpsRows() {
        const auto* setUp = host_.findChild<QWidget*>(u"frmGameOptions"_qs);
        if (!setUp || !setUp->isVisible() || !workspace_.CurrentGame)
            return;
        for (const auto& [name, title] : kSetUpPageTitles)
            if (const auto* page = setUp->findChild<QWidget*>(name); page && page->isVisible() && page->pos().isNull())
                ++reached_.SetUpPages[title];
        const Game& game = *workspace_.CurrentGame;
        // The rows of the set-up's own pages; the options window over it holds its rows until OK.
        for (const OptionRowWidget* row : setUp->findChildren<OptionRowWidget*>()) {
            if (!row->isVisible() || row->window() != setUp->window() || row->Value() == game.Option(row->Option()))
                continue;
            ++routing_.Broken[u"a set-up row that shows other than the game's option"_qs];
            if (qEnvironmentVariableIsSet("TRACE_ROUTING"))
                qInfo() << "row" << OptionNumber(row->Option()) << "shows" << row->Value().Text()
                        << "while the game has" << game.Option(row->Option()).Text();
        }
    }

    /// The sessions that the course holds, by number.
    [[nodiscard]] std::set<int> StoredSessions() const {
        const OpenCourse& course = installation_.Course();
        course.CloseTables();
        std::set<int> sessions;
        if (course.TableOf<SessionRow>().Exists())
            for (const SessionRow& row : course.TableOf<SessionRow>().Rows())
                sessions.insert(row.Id.Number());
        return sessions;
    }

    /// Keeps the places of the game in play that the class has been shown: a board's slots by their place in its
    /// session (column by column), another game's by its order. Once the game names its session, under that too, as
    /// it stands each time the game stores it: a session stored by the very press that ends its game is known too.
    void NoteWhatTheClassSees() {
        Game* game = workspace_.CurrentGame.get();
        if (!game)
            return;
        const GameState& state = game->State();
        const bool firstSeen = !shownOfGame_.contains(game);
        if (firstSeen)
            FollowTheGame(*game);
        std::set<int>& shown = shownOfGame_[game];
        FollowInsertedPlaces(*game, shown);
        const PlayMoment moment = MomentOfPlay();
        constexpr int slotsPerColumn = static_cast<int>(std::tuple_size_v<decltype(Category::Slots)>);
        // A game played on from an earlier lesson was shown its places played then.
        if (const Board* board = state.AsBoard(); board && firstSeen) {
            for (int column = 0; column < static_cast<int>(board->Columns.size()); ++column)
                for (int row = 0; row < slotsPerColumn; ++row)
                    if (board->Columns[column].Slots[row].Status > 0)
                        shown.insert(column * slotsPerColumn + row + 1);
        }
        if (const Sequence* sequence = state.AsSequence()) {
            if (firstSeen && sequence->Current > 1)
                shown.insert(sequence->Current - 1);
            // A place that the class answered, or whose answer it was shown, was put to it: so is a question that the
            // teacher asks on the spot, in a window of its own. Of a race or a tug of war played on, the answers that
            // it came with past its current place were never asked in order; the place it comes back to, with its
            // answers or its answer shown, was asked in the lesson it comes back from. A poll, which the run follows
            // through each change, puts a place to the class only by showing it: its answers count for that only as
            // it came with them, so that answers taken at a place never shown are found.
            std::set<int>& before = answeredAtFirst_[game];
            const bool inOrder = game->Kind() == ActivityKind::Race || game->Kind() == ActivityKind::Tug;
            const bool answersTellWhatWasShown = firstSeen || game->Kind() != ActivityKind::Poll;
            for (const QuestionGroup& version : sequence->Versions) {
                for (int place = 1; place <= static_cast<int>(version.Entries.size()); ++place) {
                    if (!version.Entries[place - 1].Status.ShowsAnswers() &&
                        !(answersTellWhatWasShown && version.Entries[place - 1].WasAnswered()))
                        continue;
                    if (firstSeen && inOrder && place > sequence->Current)
                        before.insert(place);
                    else if (!before.contains(place))
                        shown.insert(place);
                }
            }
        }
        // A question of the teacher's own on show to the class, which takes a place of the game's once the teacher
        // keeps it.
        if (const PlayQuestion* onShow = game->Current();
            state.AsSequence() && moment.Question && onShow && onShow != state.Current() && !onShow->Id.IsBlank())
            impromptuShown_[game].insert(onShow->Id.Number());
        if (moment.Question) {
            if (const Board* board = state.AsBoard(); board && board->Column >= 1 && board->Row >= 1)
                shown.insert((board->Column - 1) * slotsPerColumn + board->Row);
            else if (const Sequence* sequence = state.AsSequence(); sequence && sequence->Current >= 1)
                shown.insert(sequence->Current);
        }
        FollowTheMatch(moment);
        FollowTheRace(moment);
        NoteWhatWasAsked(*game, moment, firstSeen);
        NoteTheVersionsCheckedIn(*game, moment);
        // A session looked back on keeps what its own sitting showed: the game read back from it shows none of its
        // places as played, and stores nothing under it, as it is checked against the session as it was first read
        // back. A game that goes on in the session writes it again.
        if (state.Session.Id.IsBlank())
            return;
        const int session = state.Session.Id.Number();
        if (!state.Session.Reviewing) {
            shownOfSession_[session] = shown;
            if (moment.Race || moment.Tug)
                if (const auto asked = askedOfGame_.find(game); asked != askedOfGame_.end())
                    askedOfSession_[session] = asked->second;
            lookedBackAsStored_.erase(session);
        } else if (firstSeen) {
            lookedBackAsStored_.try_emplace(session, ReadStoredSession(installation_.Course(), state.Session.Id));
        }
    }

    /// A question of the teacher's own that the teacher keeps in a game of questions in order is put in among its
    /// places, where the game stood: the places noted past it move on with their questions, and the place it takes
    /// was shown, as the question was.
    void FollowInsertedPlaces(const Game& game, std::set<int>& shown) {
        const Sequence* sequence = game.State().AsSequence();
        if (!sequence || sequence->Versions.empty())
            return;
        std::vector<int> ids;
        for (const PlayQuestion& entry : sequence->Versions[0].Entries)
            ids.push_back(entry.Id.Number());
        std::vector<int>& before = questionsAtPlaces_[&game];
        std::map<int, int> movedTo;
        if (!before.empty() && ids.size() > before.size()) {
            size_t now = 0;
            for (size_t place = 0; place < before.size(); ++place, ++now) {
                while (now < ids.size() && ids[now] != before[place])
                    ++now;
                if (now == ids.size()) {
                    movedTo.clear();
                    break;
                }
                movedTo[static_cast<int>(place) + 1] = static_cast<int>(now) + 1;
            }
        }
        if (movedTo.empty()) {
            before = std::move(ids);
            return;
        }
        std::set<int> kept;
        for (int place = 1; place <= static_cast<int>(ids.size()); ++place)
            if (impromptuShown_[&game].contains(ids[place - 1]))
                kept.insert(place);
        for (const auto& [from, to] : movedTo)
            kept.erase(to);
        before = std::move(ids);
        const auto move = [&movedTo](std::set<int>& places) {
            std::set<int> moved;
            for (const int place : places) {
                const auto to = movedTo.find(place);
                moved.insert(to == movedTo.end() ? place : to->second);
            }
            places = std::move(moved);
        };
        move(shown);
        move(answeredAtFirst_[&game]);
        shown.insert(kept.begin(), kept.end());
        // A tug of war keeps its teacher's own question only once its answering has closed: the place it takes was
        // asked, as the one asked before it, which moves on past it.
        if (const auto asked = askedOfGame_.find(&game);
            game.Kind() == ActivityKind::Tug && asked != askedOfGame_.end()) {
            if (const auto to = movedTo.find(asked->second); to != movedTo.end())
                asked->second = to->second;
            if (!kept.empty() && *kept.rbegin() > asked->second) {
                if (qEnvironmentVariableIsSet("TRACE_ROUTING"))
                    WriteDebugLog(u"The run counts the tug of war's own question kept at place %1 as asked, past %2"_qs
                                      .arg(*kept.rbegin())
                                      .arg(asked->second));
                asked->second = *kept.rbegin();
            }
        }
    }

    /// A tug of war's question whose answering opens and ends between two looks of the run, as when the time is moved
    /// on by seconds at once and the game's time limit runs out meanwhile, was asked all the same: the run looks again
    /// at every step the match enters, as it enters it.
    void FollowTheMatch(const PlayMoment& moment) {
        if (!moment.Tug || !followedMatches_.insert(moment.Tug).second)
            return;
        const TugMatch* match = moment.Tug;
        QObject::connect(match, &TugMatch::StepChanged, &host_, [this, match](TugStep step) {
            if (step == TugStep::Winner)
                ++reached_.TugEnds;
            if (MomentOfPlay().Tug == match)
                NoteWhatTheClassSees();
        });
        QObject::connect(match, &QObject::destroyed, &host_, [this, match] { followedMatches_.erase(match); });
    }

    /// So is a race's, whose steps run on its own clocks: its answering may open and its time run out between two
    /// looks.
    void FollowTheRace(const PlayMoment& moment) {
        if (!moment.Race || !followedRaces_.insert(moment.Race).second)
            return;
        const RaceCycle* race = moment.Race;
        QObject::connect(race, &RaceCycle::StepChanged, &host_, [this, race] {
            if (MomentOfPlay().Race == race)
                NoteWhatTheClassSees();
        });
        QObject::connect(race, &QObject::destroyed, &host_, [this, race] { followedRaces_.erase(race); });
    }

    /// Follows a game that the run sees for the first time: each store of its session is noted as it is made, and
    /// what was noted of it goes with it, as another game may come at its address.
    void FollowTheGame(Game& game) {
        scoresOf_[&game] = TeamScores(game);
        // The moment a board leaves for a late sign-in is read as it leaves, its screen still standing: presses held
        // for that screen may have run it on within the run's last step.
        QObject::connect(&game, &Game::OptionChanged, &host_, [this, followed = &game](int number) {
            if (number == static_cast<int>(Opt::GameMode) && followed->State().Options.Mode() == GameMode::LateSignIn)
                NoteTheMomentLeftForTheSignIn(*followed);
        });
        QObject::connect(&game, &Game::Changed, &host_, [this, followed = &game](GamePart part) {
            if ((static_cast<int>(part) & static_cast<int>(GamePart::Teams)) != 0)
                CheckTheRaceScoredWhatWasAsked(*followed);
            // A poll's question may be shown and answered between two looks of the run, as its clock moves it on:
            // the run looks at each change of its play.
            if (followed->Kind() == ActivityKind::Poll && workspace_.CurrentGame.get() == followed &&
                (static_cast<int>(part) & (static_cast<int>(GamePart::Content) | static_cast<int>(GamePart::Play))) !=
                    0)
                NoteWhatTheClassSees();
            // A test's session is final once the test is recorded, at its End Test or as it closes without one (which
            // stores its results first and is recorded after): from then on the session names what the test gave.
            if ((followed->Kind() == ActivityKind::Timeline || followed->Kind() == ActivityKind::QuickTest) &&
                workspace_.CurrentGame.get() == followed && !followed->State().Session.Id.IsBlank() &&
                followed->State().Options.Mode() == GameMode::Recording) {
                // Ended from its menu before the run had looked at it, the test gave what its screen shows still.
                NoteTheVersionsCheckedIn(*followed, MomentOfPlay());
                givenOfSession_[followed->State().Session.Id.Number()] = TestGiven(*followed);
            }
            if (workspace_.CurrentGame.get() != followed ||
                (static_cast<int>(part) & static_cast<int>(GamePart::Session)) == 0 ||
                followed->State().Session.Id.IsBlank())
                return;
            // A save that fails signals its change as the error leaves it, having written nothing: the program tells
            // the teacher so and keeps the answers in the game for a later save. The run notes nothing of it, and
            // reads nothing of the course while the error is on its way.
            if (std::uncaught_exceptions() > 0) {
                ++reached_.StoresFailed;
                return;
            }
            NoteWhatTheClassSees();
            CheckTheStoredPoll(*followed);
            CheckTheTugsStore(*followed);
            // Stored at its end, and not kept to go on with: from here on the end shows the last question asked.
            if (AtTheEnd(MomentOfPlay()))
                endStored_.insert(followed);
            CheckTheEndsHeader();
        });
        QObject::connect(&game, &QObject::destroyed, &host_, [this, followed = &game] {
            scoresOf_.erase(followed);
            shownOfGame_.erase(followed);
            answeredAtFirst_.erase(followed);
            questionsAtPlaces_.erase(followed);
            impromptuShown_.erase(followed);
            askedOfGame_.erase(followed);
            placeSeen_.erase(followed);
            screenOf_.erase(followed);
            lookedBack_.erase(followed);
            endStored_.erase(followed);
            pollEndedAt_.erase(followed);
            checkedInAs_.erase(followed);
            impromptuSeen_.erase(followed);
            winnerChecked_.erase(followed);
            pictureChecked_.erase(followed);
        });
    }

    [[nodiscard]] static std::vector<int> TeamScores(const Game& game) {
        std::vector<int> scores;
        for (const Team& team : game.State().Teams)
            scores.push_back(team.Score);
        return scores;
    }

    /// A race moves its cars, and its teams' scores, only on a question that the class was asked: one that it was only
    /// read, or never came to, as when the clock runs out in the next question's Get Ready, scores nothing. A question
    /// of the teacher's own is no place of the game's, which the run's count of those asked leaves out.
    void CheckTheRaceScoredWhatWasAsked(const Game& game) {
        std::vector<int> scores = TeamScores(game);
        const std::vector<int> before = std::exchange(scoresOf_[&game], scores);
        const PlayMoment moment = MomentOfPlay();
        if (!moment.Race || workspace_.CurrentGame.get() != &game || moment.Race->Reviewing() ||
            lookedBack_.contains(&game) || scores == before || scores.size() != before.size() ||
            game.Current() != game.State().Current())
            return;
        NoteWhatTheClassSees();
        const auto asked = askedOfGame_.find(&game);
        const int place = game.CurrentIndex();
        if (asked == askedOfGame_.end())
            return;
        ++reached_.RaceScoresChecked;
        if (asked->second >= place)
            return;
        QStringList change;
        for (std::size_t team = 0; team < scores.size(); ++team)
            change << u"%1 to %2"_qs.arg(before[team]).arg(scores[team]);
        Report(u"a race scored a question not asked"_qs, u"at question %1 (%2), the last asked %3: %4"_qs.arg(place)
                                                             .arg(moment.Label)
                                                             .arg(asked->second)
                                                             .arg(change.join(u", "_qs)));
    }

    /// Whether the race or the tug of war on show is at its end, not looked back on: what its end shows then is about
    /// the game as it was played.
    [[nodiscard]] static bool AtTheEnd(const PlayMoment& moment) {
        if (moment.Race)
            return moment.Race->IsOver() && !moment.Race->Reviewing();
        if (!moment.Tug || !moment.Tug->IsGameOver())
            return false;
        const TugStep step = moment.Tug->Step();
        return step == TugStep::Arena || step == TugStep::Standings || step == TugStep::Winner;
    }

    /// Of a race or a tug of war, the last place whose question the class was asked as the run saw it: those before
    /// the place in play, and that one once answering opened there, also past answering, or once it holds answers
    /// that did not come with the game from its earlier lesson. A question read, its answers shown, was not asked.
    void NoteWhatWasAsked(const Game& game, const PlayMoment& moment, bool firstSeen) {
        const Sequence* sequence = game.State().AsSequence();
        if (!sequence || (!moment.Race && !moment.Tug))
            return;
        // A question looked back on, from the statistics, is shown again at its own place: from then on the header
        // names that one.
        const int seen = std::exchange(placeSeen_[&game], game.CurrentIndex());
        if ((moment.Race && moment.Race->Reviewing()) ||
            (moment.Tug && moment.Tug->Step() == TugStep::Ready && game.CurrentIndex() < seen))
            lookedBack_.insert(&game);
        // A race ends where it stands: a question whose answering opened a moment before its clock ran out was asked,
        // though no press came between, so its end is looked at once more before it is stored.
        if (endStored_.contains(&game) || (AtTheEnd(moment) && !moment.Race))
            return;
        if ((moment.Race && moment.Race->Reviewing()) || (moment.Tug && moment.Tug->IsOver()))
            return;
        // A question asked on the spot is no place of the game's.
        const int place = game.CurrentIndex();
        const PlayQuestion* question = game.Current();
        if (place < 1 || sequence->Versions.empty() || place > static_cast<int>(sequence->Versions[0].Entries.size()) ||
            !question)
            return;
        int& asked = askedOfGame_[&game];
        asked = std::max(asked, place - 1);
        const bool answered = std::ranges::any_of(sequence->Versions, [place](const QuestionGroup& version) {
            return place <= static_cast<int>(version.Entries.size()) &&
                   (version.Entries[place - 1].WasAnswered() ||
                    version.Entries[place - 1].Status == PanelStatus::CorrectMarked());
        });
        const int raceStep = moment.Race ? moment.Race->State() : 0;
        const TugStep tugStep = moment.Tug ? moment.Tug->Step() : TugStep::Ready;
        const bool pastAnswering =
            !question->NotKept && (moment.Race ? raceStep >= RaceCycle::Answering
                                               : tugStep == TugStep::Answering || tugStep == TugStep::Paused ||
                                                     tugStep == TugStep::Review || tugStep == TugStep::Percent);
        // A game comes back to play with a screen of its own, after a late sign-in too: the answers at the place it
        // comes back to were given there.
        const bool cameBack = std::exchange(screenOf_[&game], moment.Screen) != moment.Screen;
        const bool cameWith = !firstSeen && !cameBack && answeredAtFirst_[&game].contains(place);
        if (moment.Open || pastAnswering || (answered && !cameWith))
            asked = std::max(asked, place);
    }

    /// At a race's or a tug of war's end, once it is stored as ended, the header names the last question that the
    /// class was asked, through the arena, the top players and the winner. A tug of war's match says itself when it is
    /// over and not kept to go on with: its end is looked at from then, stored or not, as one that asked nothing stores
    /// no session, and one ended in play stores it only at its winner.
    void CheckTheEndsHeader() {
        const Game* game = workspace_.CurrentGame.get();
        CheckThePollsEndHeader(game);
        CheckTheResultsListed(game);
        const PlayMoment moment = MomentOfPlay();
        const bool tugEnded = moment.Tug && !moment.Tug->IsKept();
        if (!game || !(endStored_.contains(game) || tugEnded) || !AtTheEnd(moment) || !moment.Screen)
            return;
        const auto* header = moment.Screen->findChild<const QLabel*>(u"lblQuestCount"_qs);
        if (!header || !header->isVisibleTo(moment.Screen))
            return;
        static const QRegularExpression count(u"^Question (\\d+) of \\d+$"_qs);
        const QRegularExpressionMatch match = count.match(header->text());
        // A game that came to its end before the run saw it in play, as one resumed past its last question, asked
        // what the run cannot tell.
        const auto seen = askedOfGame_.find(game);
        if (!match.hasMatch() || lookedBack_.contains(game) || seen == askedOfGame_.end())
            return;
        const int asked = seen->second;
        ++reached_.HeadersChecked;
        if (match.captured(1).toInt() == asked)
            return;
        Report(u"the end of a %1 shows a question other than the last one asked"_qs.arg(
                   QString::fromLatin1(KindWords(game->Kind()))),
               u"\"%1\" at %2, the last asked %3"_qs.arg(header->text(), moment.Label).arg(asked));
    }

    /// The questions' results of a race or a tug of war, opened while it goes on or at its end, list the questions
    /// that the class was asked and no later one, whose text it never read: a place that came with answers from an
    /// earlier lesson is not among them until it is asked.
    void CheckTheResultsListed(const Game* game) {
        const PlayMoment moment = MomentOfPlay();
        if (!game || (!moment.Race && !moment.Tug) || lookedBack_.contains(game))
            return;
        const QWidget* results = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QuestionResultsWindow*>(window) && window->isVisible())
                results = window;
        if (!results)
            return;
        ++reached_.ResultsChecked;
        const int listed = LastPlaceListed(*results);
        const auto seen = askedOfGame_.find(game);
        const int asked = seen == askedOfGame_.end() ? 0 : seen->second;
        if (listed <= asked)
            return;
        Report(u"the questions' results of a %1 list a question not asked"_qs.arg(
                   QString::fromLatin1(KindWords(game->Kind()))),
               u"%1 listed at %2, the last asked %3"_qs.arg(listed).arg(moment.Label).arg(asked));
    }

    /// The last place that a results window lists, as the class reads it: the count of its line beneath the rows
    /// where they go on past the window, else the highest number on a row on show.
    static int LastPlaceListed(const QWidget& results) {
        static const QRegularExpression count(u"of (\\d+)"_qs);
        if (const auto* more = results.findChild<const QLabel*>(u"lblMoreResults"_qs);
            more && more->isVisibleTo(&results)) {
            const QRegularExpressionMatch match = count.match(more->text());
            if (match.hasMatch())
                return match.captured(1).toInt();
        }
        static const QRegularExpression number(u"^\\s*(\\d+)$"_qs);
        int last = 0;
        for (const QWidget* row : results.findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto labels = row->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly);
            if (labels.isEmpty() || !row->isVisibleTo(&results))
                continue;
            // A row's first label is its question's number.
            if (const QRegularExpressionMatch match = number.match(labels.front()->text()); match.hasMatch())
                last = std::max(last, match.captured(1).toInt());
        }
        return last;
    }

    /// A poll jumps between its questions, so its end shows no "last question asked": once it is over, a question on
    /// show names the current place, which the class was shown, unless the teacher looked back on another from the
    /// results or reviews a session stored before.
    void CheckThePollsEndHeader(const Game* game) {
        if (!game || game->Kind() != ActivityKind::Poll || game->State().Options.Mode() != GameMode::Recording)
            return;
        if (const auto [ended, first] = pollEndedAt_.try_emplace(game, game->CurrentIndex());
            !first && ended->second != game->CurrentIndex())
            lookedBack_.insert(game);
        const QuestionViewer* viewer = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<QuestionViewer*>(window); shown && shown->isVisible())
                viewer = shown;
            // A session opened for review was over before the run saw it asked: all of it is looked back on.
            if (auto* bar = qobject_cast<ActivityBar*>(window); bar && bar->isVisible() && bar->Flow().Reviewing())
                lookedBack_.insert(game);
        }
        static const QRegularExpression count(u"^Question (\\d+) of (\\d+)$"_qs);
        const QRegularExpressionMatch match =
            viewer ? count.match(viewer->Caption().text()) : QRegularExpressionMatch();
        if (!match.hasMatch())
            return;
        ++reached_.HeadersChecked;
        const int place = match.captured(1).toInt();
        const int places = static_cast<int>(game->State().AsSequence()->Versions[0].Entries.size());
        if (place == game->CurrentIndex() && match.captured(2).toInt() == places &&
            (lookedBack_.contains(game) || shownOfGame_[game].contains(place)))
            return;
        QStringList shown;
        for (const int shownPlace : shownOfGame_[game])
            shown << QString::number(shownPlace);
        Report(u"the end of a poll shows a question other than the one it stands at, or one never shown"_qs,
               u"\"%1\" at place %2 of %3, shown %4"_qs.arg(viewer->Caption().text())
                   .arg(game->CurrentIndex())
                   .arg(places)
                   .arg(shown.join(u", "_qs)));
    }

    /// Of a test at the students' own pace, the versions that each student was seen to hold in the test, by his
    /// number: the one he checked in with, and another if he checked in again under it in a late sign-in.
    void NoteTheVersionsCheckedIn(const Game& game, const PlayMoment& moment) {
        if ((game.Kind() != ActivityKind::Timeline && game.Kind() != ActivityKind::QuickTest) ||
            !moment.Label.startsWith(u"timeline"_qs))
            return;
        std::map<int, std::set<int>>& versions = checkedInAs_[&game];
        for (const ResponderSlot& slot : game.State().Slots)
            if (!slot.Student.IsBlank())
                versions[slot.Student.Number()].insert(slot.Version);
    }

    /// What a test at the students' own pace gave its class, as it records its session at its end: the question at
    /// each place of each version that a student held, the version of each keypad's student then, and the versions
    /// that each student held, by his number.
    struct GivenTest {
        ActivityKind Kind = ActivityKind::Timeline;
        std::map<std::pair<int, int>, int> Places;
        std::map<int, int> VersionOfKeypad;
        std::map<int, std::set<int>> VersionsOfStudent;
    };

    [[nodiscard]] GivenTest TestGiven(const Game& game) {
        GivenTest given{.Kind = game.Kind(), .VersionsOfStudent = checkedInAs_[&game]};
        for (int keypad = 1; keypad <= kResponderCount; ++keypad)
            if (const ResponderSlot& slot = game.State().Slots[keypad - 1]; !slot.Student.IsBlank())
                given.VersionOfKeypad[keypad] = slot.Version;
        std::set<int> versions;
        for (const auto& [student, held] : given.VersionsOfStudent)
            versions.insert(held.begin(), held.end());
        const Sequence* sequence = game.State().AsSequence();
        for (const int version : versions) {
            if (!sequence || version < 1 || version > static_cast<int>(sequence->Versions.size()))
                continue;
            const std::vector<PlayQuestion>& entries = sequence->Versions[version - 1].Entries;
            for (int place = 1; place <= static_cast<int>(entries.size()); ++place)
                given.Places[{version, place}] = entries[place - 1].Id.Number();
        }
        return given;
    }

    /// The stored session of a test at the students' own pace, whose every question went to the class at once, names
    /// exactly the questions of the versions given, each student under the version he checked in with, and nothing
    /// else.
    void CheckTheStoredTest(int number, const StoredSession& stored) {
        const auto given = givenOfSession_.find(number);
        if (given == givenOfSession_.end())
            return;
        QStringList wrong;
        for (const auto& [place, question] : stored.Places) {
            const auto asked = given->second.Places.find(place);
            if (asked == given->second.Places.end())
                wrong << u"place %1 of version %2, given to nobody, holds question %3"_qs.arg(place.second)
                             .arg(place.first)
                             .arg(question);
            else if (asked->second != question)
                wrong << u"place %1 of version %2 holds question %3, not %4"_qs.arg(place.second)
                             .arg(place.first)
                             .arg(question)
                             .arg(asked->second);
        }
        for (const auto& [place, question] : given->second.Places)
            if (!stored.Places.contains(place))
                wrong << u"place %1 of version %2 is missing"_qs.arg(place.second).arg(place.first);
        for (const auto& [keypad, version] : given->second.VersionOfKeypad) {
            const auto kept = stored.VersionOfKeypad.find(keypad);
            if (kept == stored.VersionOfKeypad.end() || kept->second != version)
                wrong << u"keypad %1, whose student holds version %2, is kept under %3"_qs.arg(keypad).arg(version).arg(
                    kept == stored.VersionOfKeypad.end() ? u"none"_qs : QString::number(kept->second));
        }
        for (const auto& [place, students] : stored.ResultsAt)
            for (const int student : students)
                if (const auto versions = given->second.VersionsOfStudent.find(student);
                    versions == given->second.VersionsOfStudent.end() || !versions->second.contains(place.first))
                    wrong << u"student %1 has a result at place %2 of version %3"_qs.arg(student)
                                 .arg(place.second)
                                 .arg(place.first);
        if (!wrong.isEmpty())
            Report(u"the stored session of a %1 names other than what its versions gave"_qs.arg(
                       QString::fromLatin1(KindWords(given->second.Kind))),
                   u"session %1: "_qs.arg(number) + wrong.join(u"; "_qs));
    }

    /// A poll asks the whole class its first version's questions, whatever version each student checked in with. As it
    /// records, its session names the first version's places alone, keeps every keypad under that version, and holds
    /// a result for each answer that a student gave at a place asked.
    void CheckTheStoredPoll(const Game& game) {
        const GameState& state = game.State();
        const Sequence* sequence = state.AsSequence();
        // The results are written as the poll records; before, a store keeps the game alone. A poll at one keyboard
        // whose players are nobody has none to write.
        const bool nobodysPlayers =
            state.Options.Device() == PressSource::Keyboard &&
            std::ranges::none_of(state.Slots, [](const ResponderSlot& slot) { return !slot.Student.IsBlank(); });
        if (game.Kind() != ActivityKind::Poll || state.Session.Id.IsBlank() || state.Session.Reviewing ||
            state.Options.Mode() != GameMode::Recording || nobodysPlayers || !sequence || sequence->Versions.empty())
            return;
        const StoredSession stored = ReadStoredSession(installation_.Course(), state.Session.Id);
        ++reached_.PollResultsChecked;
        reached_.PollsInTwoVersions += sequence->Versions.size() > 1 ? 1 : 0;
        QStringList wrong;
        for (const auto& [place, question] : stored.Places)
            if (place.first != 1)
                wrong << u"place %1 of version %2 is named"_qs.arg(place.second).arg(place.first);
        for (const auto& [keypad, version] : stored.VersionOfKeypad)
            if (version != 1)
                wrong << u"keypad %1 is kept under version %2"_qs.arg(keypad).arg(version);
        const std::vector<PlayQuestion>& first = sequence->Versions.front().Entries;
        for (int place = 1; place <= static_cast<int>(first.size()); ++place) {
            const PlayQuestion& question = first[place - 1];
            if (!question.Asked || question.IsBlank())
                continue;
            const auto results = stored.ResultsAt.find({1, place});
            for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
                const StudentId student = AnswererAt(state, question, keypad);
                if (question.ResponseOf(keypad).Answer <= 0 || student.IsBlank() ||
                    (results != stored.ResultsAt.end() && results->second.contains(student.Number())))
                    continue;
                wrong << u"student %1's answer at place %2 on keypad %3, of version %4, is missing"_qs
                             .arg(student.Number())
                             .arg(place)
                             .arg(keypad)
                             .arg(state.Slots[keypad - 1].Version);
            }
        }
        if (!wrong.isEmpty())
            Report(u"the stored session of a poll keeps other than what its class answered"_qs,
                   u"session %1: "_qs.arg(state.Session.Id.Number()) + wrong.join(u"; "_qs));
    }

    /// Counts a broken rule once for each fault found, however often a session is read back, and tells the first of
    /// each rule, or every one with TRACE_ROUTING.
    void Report(const QString& broken, const QString& detail) {
        // Killed, the program does nothing more that a lesson would see.
        if (killed_ || !reported_.insert(broken + u'\n' + detail).second)
            return;
        if (++routing_.Broken[broken] == 1 || qEnvironmentVariableIsSet("TRACE_ROUTING"))
            qInfo().noquote() << broken << u": "_qs + detail;
        if (qEnvironmentVariableIsSet("TRACE_ROUTING"))
            WriteDebugLog(u"Broken: "_qs + broken + u": "_qs + detail);
    }

    /// Each session that the run stored, for a game whose places the class is shown one by one, names no place that
    /// the class was not shown: a game ended, saved or closed at any step counts only the questions asked. A test at
    /// the students' own pace names what each version gave. Read back at every end of a game, and as the run ends.
    void CheckTheStoredSessions() {
        NoteWhatTheClassSees();
        const OpenCourse& course = installation_.Course();
        const std::set<int> sessions = StoredSessions();
        for (const auto& [number, before] : lookedBackAsStored_) {
            if (!sessions.contains(number))
                continue;
            const StoredSession now = ReadStoredSession(course, SessionId(number));
            if (now.Places != before.Places || now.ResultsAt != before.ResultsAt ||
                now.VersionOfKeypad != before.VersionOfKeypad)
                Report(u"a session looked back on was written"_qs, u"session %1"_qs.arg(number));
        }
        for (const int number : sessions) {
            if (sessionsBefore_.contains(number))
                continue;
            const SessionId session(number);
            const std::optional<SessionRow> row = course.TableOf<SessionRow>().Find(SessionRow::ById, session);
            const ActivityKind kind = row ? KindOfSessionType(row->Type) : ActivityKind::Poll;
            const auto shown = shownOfSession_.find(number);
            if (shown == shownOfSession_.end()) {
                Report(u"a session was stored that the run never saw its game store"_qs, QString::number(number));
                continue;
            }
            const StoredSession stored = ReadStoredSession(course, session);
            if (givenOfSession_.contains(number)) {
                reached_.SessionsChecked += checked_.insert(number).second ? 1 : 0;
                CheckTheStoredTest(number, stored);
                continue;
            }
            if (kind == ActivityKind::Timeline || kind == ActivityKind::QuickTest)
                continue;
            reached_.SessionsChecked += checked_.insert(number).second ? 1 : 0;
            CheckTheSessionCountsWhatWasAsked(number, kind, shown->second, stored);
            // A poll keeps the places it passed by, but the results only of those shown.
            for (const auto& [place, students] : stored.ResultsAt) {
                if (kind != ActivityKind::Poll || students.empty() || shown->second.contains(place.second))
                    continue;
                QStringList places;
                for (const int shownPlace : shown->second)
                    places << QString::number(shownPlace);
                Report(u"the stored session of a poll holds results at a question not shown to the class"_qs,
                       u"session %1, place %2, %3 results, shown %4"_qs.arg(number)
                           .arg(place.second)
                           .arg(students.size())
                           .arg(places.join(u", "_qs)));
            }
            for (const auto& [place, question] : stored.Places) {
                const auto [version, order] = place;
                // A board keeps the slots played; the games in order, and a poll that may jump about, every place
                // up to the last one shown.
                const bool asked = kind == ActivityKind::GradedBoard || kind == ActivityKind::TeamBoard
                                       ? shown->second.contains(order)
                                       : !shown->second.empty() && order <= *shown->second.rbegin();
                if (asked)
                    continue;
                QStringList places;
                for (const int shownPlace : shown->second)
                    places << QString::number(shownPlace);
                Report(u"the stored session of a %1 names a question not shown to the class"_qs.arg(
                           QString::fromLatin1(KindWords(kind))),
                       u"session %1, place %2 of version %3, shown %4"_qs.arg(number).arg(order).arg(version).arg(
                           places.join(u", "_qs)));
            }
        }
    }

    /// A late sign-in changes no figure of the board's questions closed before it: they asked those in the game then,
    /// nobody who came in it, and still those signed out of it, and each percent that colours its place is what it was.
    void CheckWhatALateSignInLeftOfTheBoard() {
        const Game* game = workspace_.CurrentGame.get();
        const Board* board = game ? game->State().AsBoard() : nullptr;
        if (!board) {
            percentsShown_.clear();
            beforeSignIn_.reset();
            return;
        }
        const GameState& state = game->State();
        const GameMode mode = state.Options.Mode();
        const auto closedSlots = [&](const auto& each) {
            for (int c = 1; c <= 5; ++c)
                for (int r = 1; r <= 5; ++r)
                    if (const BoardSlot& slot = board->Columns[size_t(c - 1)].Slots[size_t(r - 1)]; slot.Status != 0)
                        each(c, r, slot);
        };
        if (mode == GameMode::LateSignIn) {
            if (beforeSignIn_)
                return;
            BoardBeforeSignIn before{.Percents = percentsShown_};
            for (const int keypad : KeypadsInTheGame(state))
                before.InTheGame.insert(keypad);
            closedSlots([&](int c, int r, const BoardSlot& slot) {
                for (int keypad = 1; keypad <= kResponderCount; ++keypad)
                    if (QuestionAsked(state, slot.Question, keypad))
                        before.Asked[{c, r}].insert(keypad);
            });
            beforeSignIn_ = std::move(before);
            return;
        }
        const PlayMoment moment = MomentOfPlay();
        if (mode != GameMode::InPlay || !moment.Board) {
            if (mode != GameMode::InPlay)
                beforeSignIn_.reset();
            return;
        }
        if (beforeSignIn_) {
            const std::vector<int> now = KeypadsInTheGame(state);
            const std::set<int> inTheGame(now.begin(), now.end());
            ++reached_.SignInsChecked;
            if (std::ranges::any_of(inTheGame, [&](int keypad) { return !beforeSignIn_->InTheGame.contains(keypad); }))
                ++reached_.SignInsWithNewcomers;
            if (std::ranges::any_of(beforeSignIn_->InTheGame, [&](int keypad) { return !inTheGame.contains(keypad); }))
                ++reached_.SignInsWithLeavers;
            for (const auto& [place, asked] : beforeSignIn_->Asked) {
                const PlayQuestion& question =
                    board->Columns[size_t(place.first - 1)].Slots[size_t(place.second - 1)].Question;
                for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
                    if (QuestionAsked(state, question, keypad) == asked.contains(keypad))
                        continue;
                    Report(asked.contains(keypad) ? u"a board question forgot whom it asked across a late sign-in"_qs
                           : beforeSignIn_->InTheGame.contains(keypad)
                               ? u"a board question closed before a late sign-in asked a student it had not"_qs
                               : u"a board question closed before a late sign-in asked a student who came in it"_qs,
                           u"column %1, row %2, keypad %3"_qs.arg(place.first).arg(place.second).arg(keypad));
                }
            }
            for (const auto& [place, percent] : beforeSignIn_->Percents) {
                const std::optional<int> now = moment.Board->QuestionPercent(place.first, place.second);
                if (now != percent)
                    Report(u"a late sign-in changed the percent of a board question closed before it"_qs,
                           u"column %1, row %2, %3 then %4"_qs.arg(place.first)
                               .arg(place.second)
                               .arg(percent.value_or(-1))
                               .arg(now.value_or(-1)));
            }
            beforeSignIn_.reset();
        }
        percentsShown_.clear();
        closedSlots([&](int c, int r, const BoardSlot&) {
            percentsShown_[{c, r}] = moment.Board->QuestionPercent(c, r);
        });
    }

    /// A late sign-in changes nobody asked at the places of a poll, race or tug of war asked before it: they asked
    /// those in the game then, nobody who came in it, and still those signed out of it, answered or not. The place on
    /// show may take the newcomers' answers; a test asks each place of whoever takes it, at his own pace (see
    /// CheckWhatALateSignInLeftOfTheTest).
    /// Of a test: each student signed out of it takes every answer he gave with him, an omission at each other place of
    /// his version once he had answered any; the keypad starts afresh for whoever takes it, who is asked every place
    /// of his version and holds no answer there but those he left on it himself before; those who stayed keep theirs.
    void CheckWhatALateSignInLeftOfTheTest(const GameState& before, const GameState& after) {
        const auto places = [](const GameState& game, int version) -> const std::vector<PlayQuestion>& {
            const std::vector<QuestionGroup>& versions = game.AsSequence()->Versions;
            const bool has = version >= 1 && version <= int(versions.size()) && !versions[version - 1].Entries.empty();
            return versions[has ? version - 1 : 0].Entries;
        };
        const auto leftOn = [](const PlayQuestion& question, StudentId student, int keypad) -> const LeftAnswer* {
            const auto left = std::ranges::find_if(question.LeftAnswers, [&](const LeftAnswer& answer) {
                return answer.Student == student && answer.Keypad == keypad;
            });
            return left == question.LeftAnswers.end() ? nullptr : &*left;
        };
        if (before.AsSequence()->Versions.empty() ||
            after.AsSequence()->Versions.size() != before.AsSequence()->Versions.size())
            return;
        for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
            const ResponderSlot& was = before.Slots[keypad - 1];
            const ResponderSlot& is = after.Slots[keypad - 1];
            const QString where = u"keypad %1, student %2"_qs.arg(keypad);
            if (!was.Student.IsBlank() && was.Student != is.Student) {
                const std::vector<PlayQuestion>& gave = places(before, was.Version);
                const std::vector<PlayQuestion>& kept = places(after, was.Version);
                const bool answered = std::ranges::any_of(
                    gave, [&](const PlayQuestion& question) { return question.ResponseOf(keypad).Answer > 0; });
                for (size_t p = 0; answered && p < gave.size() && p < kept.size(); ++p) {
                    const LeftAnswer* left = leftOn(kept[p], was.Student, keypad);
                    if (!gave[p].IsBlank() && (!left || left->Given != gave[p].ResponseOf(keypad)))
                        Report(u"a student who left a test at a late sign-in did not keep what he gave"_qs,
                               where.arg(was.Student.Number()) +
                                   u", place %1 of version %2"_qs.arg(p + 1).arg(was.Version));
                }
            }
            if (!is.Student.IsBlank() && is.Student != was.Student) {
                const std::vector<PlayQuestion>& had = places(before, is.Version);
                const std::vector<PlayQuestion>& now = places(after, is.Version);
                for (size_t p = 0; p < had.size() && p < now.size(); ++p) {
                    if (now[p].IsBlank())
                        continue;
                    const LeftAnswer* his = leftOn(had[p], is.Student, keypad);
                    if (AnswererAt(after, now[p], keypad) != is.Student)
                        Report(
                            u"a newcomer to a test is not asked a place of his version"_qs,
                            where.arg(is.Student.Number()) + u", place %1 of version %2"_qs.arg(p + 1).arg(is.Version));
                    else if (const Response holds = now[p].ResponseOf(keypad);
                             holds.Answer != 0 && (!his || his->Given != holds))
                        Report(
                            u"a keypad of a test handed to a newcomer holds an answer he never gave"_qs,
                            where.arg(is.Student.Number()) + u", place %1 of version %2"_qs.arg(p + 1).arg(is.Version));
                }
            }
            if (!was.Student.IsBlank() && was.Student == is.Student) {
                // One who chose another version sets his own aside, as one who leaves does, and takes back what he
                // left of the one he chose: each answer he gave stays his, on the keypad or kept beside it.
                const std::vector<PlayQuestion>& gaveOnHis = places(before, was.Version);
                const std::vector<PlayQuestion>& takenThen = places(before, is.Version);
                const bool changed = &gaveOnHis != &takenThen;
                const std::vector<QuestionGroup>& then = before.AsSequence()->Versions;
                const std::vector<QuestionGroup>& now = after.AsSequence()->Versions;
                for (size_t v = 0; v < then.size(); ++v) {
                    for (size_t p = 0; p < then[v].Entries.size() && p < now[v].Entries.size(); ++p) {
                        const PlayQuestion& had = then[v].Entries[p];
                        const PlayQuestion& has = now[v].Entries[p];
                        Response expected = had.ResponseOf(keypad);
                        std::optional<Response> keptAside;
                        if (changed && &then[v].Entries == &gaveOnHis) {
                            keptAside = expected;
                            expected = {};
                        } else if (changed && &then[v].Entries == &takenThen) {
                            const LeftAnswer* his = leftOn(had, is.Student, keypad);
                            expected = his ? his->Given : expected;
                        }
                        const LeftAnswer* aside = keptAside ? leftOn(has, is.Student, keypad) : nullptr;
                        const bool lost =
                            has.ResponseOf(keypad) != expected ||
                            (keptAside && keptAside->Answer > 0 && (!aside || aside->Given != *keptAside));
                        if (lost)
                            Report(
                                u"a student who stayed in a test at a late sign-in lost an answer"_qs,
                                where.arg(is.Student.Number()) + u", place %1 of version %2"_qs.arg(p + 1).arg(v + 1));
                    }
                }
            }
        }
    }

    void CheckWhatALateSignInLeftOfTheSequence() {
        const Game* game = workspace_.CurrentGame.get();
        const Sequence* sequence = game ? game->State().AsSequence() : nullptr;
        if (!sequence) {
            sequenceBeforeSignIn_.reset();
            return;
        }
        if (game->Kind() == ActivityKind::Timeline || game->Kind() == ActivityKind::QuickTest) {
            const GameMode mode = game->State().Options.Mode();
            if (sequenceBeforeSignIn_ && sequenceBeforeSignIn_->Of != game)
                sequenceBeforeSignIn_.reset();
            if (mode == GameMode::LateSignIn && !sequenceBeforeSignIn_)
                sequenceBeforeSignIn_ = SequenceBeforeSignIn{game, {}, game->State()};
            if (mode != GameMode::InPlay || !sequenceBeforeSignIn_)
                return;
            CheckWhatALateSignInLeftOfTheTest(*sequenceBeforeSignIn_->Test, game->State());
            ++reached_.SequenceSignInsChecked;
            sequenceBeforeSignIn_.reset();
            return;
        }
        const GameState& state = game->State();
        const auto askedAtAnsweredPlaces = [&] {
            std::map<std::pair<int, int>, std::set<int>> asked;
            // A poll asks the whole class its first version, whatever version a student checked in with.
            const int versions = game->Kind() == ActivityKind::Poll ? 1 : int(sequence->Versions.size());
            for (int v = 1; v <= versions; ++v) {
                const std::vector<PlayQuestion>& places = sequence->Versions[size_t(v - 1)].Entries;
                for (int p = 1; p <= int(places.size()); ++p) {
                    const PlayQuestion& place = places[size_t(p - 1)];
                    // A race and a tug of war ask in order; a poll marks the places it asked in its first version.
                    // Those after may hold the answers of an earlier lesson, which this one never asked.
                    const bool askedHere = game->Kind() == ActivityKind::Poll
                                               ? p != sequence->Current &&
                                                     p <= int(sequence->Versions[0].Entries.size()) &&
                                                     sequence->Versions[0].Entries[size_t(p - 1)].Asked
                                               : p < sequence->Current;
                    if (!askedHere)
                        continue;
                    std::set<int>& students = asked[{v, p}];
                    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
                        if (const StudentId student = AnswererAt(state, place, keypad); !student.IsBlank())
                            students.insert(student.Number());
                }
            }
            return asked;
        };
        const GameMode mode = state.Options.Mode();
        // A game opened in place of the one that left, as a kept one resumed from the main menu, is another game.
        if (sequenceBeforeSignIn_ && sequenceBeforeSignIn_->Of != game)
            sequenceBeforeSignIn_.reset();
        if (mode == GameMode::LateSignIn) {
            if (!sequenceBeforeSignIn_)
                sequenceBeforeSignIn_ = SequenceBeforeSignIn{game, askedAtAnsweredPlaces()};
            return;
        }
        if (mode != GameMode::InPlay || !sequenceBeforeSignIn_)
            return;
        const std::map<std::pair<int, int>, std::set<int>> now = askedAtAnsweredPlaces();
        for (const auto& [place, before] : sequenceBeforeSignIn_->Asked) {
            const auto after = now.find(place);
            if (after == now.end() || after->second == before)
                continue;
            const auto missing = std::ranges::find_if(before, [&](int n) { return !after->second.contains(n); });
            const auto added = std::ranges::find_if(after->second, [&](int n) { return !before.contains(n); });
            Report(missing != before.end() ? u"a place asked before a late sign-in forgot whom it asked"_qs
                                           : u"a place asked before a late sign-in asked a student who came in it"_qs,
                   u"version %1, place %2, student %3"_qs.arg(place.first)
                       .arg(place.second)
                       .arg(missing != before.end() ? *missing : *added));
        }
        ++reached_.SequenceSignInsChecked;
        sequenceBeforeSignIn_.reset();
    }

    /// Whether `game` is the one in play, its screen on show with no window of the teacher's over it.
    [[nodiscard]] bool BackInPlay(const Game* game) const {
        return game && workspace_.CurrentGame.get() == game && !windows_.Top() && !hub_.StandsAside() &&
               MomentOfPlay().Label != u"no game";
    }

    /// Whether the game's screen, back in play, still settles: a step of `tries` is taken, the run's clock moving a
    /// little so that a page that slides in comes to rest. The first step only lets the loop pass; after twenty the
    /// screen is taken as it stands.
    bool Settling(int& tries) {
        if (++tries > 20 || (tries > 1 && PlaySettled()))
            return false;
        time_.Advance(tries == 1 ? 0 : 50);
        return true;
    }

    /// Whether every window of the program that takes presses can take them now, nothing of a press still playing out.
    [[nodiscard]] static bool PlaySettled() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            widgets.prepend(window);
            for (const QWidget* widget : widgets)
                if (const auto* target = dynamic_cast<const PressTarget*>(widget);
                    target && widget->isVisible() &&
                    (!target->ReadyForPresses() || target->ChangePending() || target->Closing()))
                    return false;
        }
        return true;
    }

    /// Whether the game at `moment` plays out what a step began, moving on as its clock goes: the board's score as
    /// it is judged, the race's cars, the tug of war's pull.
    [[nodiscard]] static bool PlaysOut(const PlayMoment& moment) {
        return AChangePlaysOut() || (moment.Board && moment.Board->Stage() == BoardStage::Scoring) ||
               (moment.Race && moment.Race->CarsDriving()) || (moment.Tug && moment.Tug->Step() == TugStep::Arena);
    }

    /// The program is killed under the game in play, as by a power cut: what the autosave holds at this moment is
    /// what the next start finds, whatever the run does to the game as it ends this start.
    void KillTheProgram() {
        const QString file = workspace_.Autosave.Path();
        if (!QFile::exists(file))
            return;
        (void)DeleteFile(KilledFile());
        if (!QFile::copy(file, KilledFile()))
            throw std::runtime_error("the file left behind by a kill could not be kept");
        const QWidget* over = windows_.Top();
        ++reached_.KilledAt[MomentOfPlay().Label + (over ? u" under "_qs + over->objectName() : QString())];
        WriteDebugLog(u"The run kills the program at %1"_qs.arg(MomentOfPlay().Label));
        CheckTheStoredSessions();
        const Game* game = workspace_.CurrentGame.get();
        KnownAtTheKill known{.Shown = shownOfGame_[game]};
        if (const auto asked = askedOfGame_.find(game); asked != askedOfGame_.end())
            known.Asked = asked->second;
        if (const std::optional<GameState> left = workspace_.Autosave.Left())
            known.Whole = CourseHoldsWhatItNames(*left);
        KnownOfTheKilledGame() = std::move(known);
        killed_ = true;
        host_.hide();
    }
    [[nodiscard]] QString KilledFile() const { return workspace_.Autosave.Path() + u".killed"_qs; }

    /// A start after a kill takes up the game that it left, as the teacher does at the next start: the file left
    /// behind is offered and taken, and the game must come back where the file kept it, with every answer, and wait
    /// there for the teacher (CheckTheResumedGame).
    bool ResumeWhatTheLastStartLeft() {
        if (!QFile::exists(KilledFile())) {
            // A kill in an earlier test of the same process left nothing for this one.
            KnownOfTheKilledGame().reset();
            return false;
        }
        MoveFileReplacing(KilledFile(), workspace_.Autosave.Path());
        const std::optional<GameState> left = workspace_.Autosave.Left();
        if (!left) {
            Report(u"a game left in play by a kill could not be read back"_qs, workspace_.Autosave.Path());
            return false;
        }
        // The killed program still answers the boxes by which the run leaves its windows, as a killed one never would,
        // and one of them may take a question that the file names out of the course (a captured question of the
        // teacher's that he did not include after all). Such a file is no crash's: it is not taken up.
        if (const std::optional<KnownAtTheKill>& known = KnownOfTheKilledGame();
            known && known->Whole && !CourseHoldsWhatItNames(*left)) {
            WriteDebugLog(
                u"The run does not take up the game left by the kill: the killed program changed the course "
                "it names"_qs);
            KnownOfTheKilledGame().reset();
            (void)DeleteFile(workspace_.Autosave.Path());
            ++reached_.KillsUndoneByTheirLeaving;
            return false;
        }
        const Game kept{GameState(*left)};
        const QString kind = QString::fromLatin1(KindWords(left->Kind));
        const bool resumed =
            workspace_.ResumeLeftGame([](const QString&) { return std::optional(true); },
                                      [this, &kind](const QString& problem) {
                                          Report(u"a %1 left in play could not be resumed"_qs.arg(kind), problem);
                                      });
        if (!resumed)
            return false;
        const int place = kept.CurrentIndex();
        // A race whose question was scored, or a tug of war whose rope that question pulled, goes on past it.
        bool movesOn = false;
        if (const auto* race = std::get_if<RacePlay>(&left->Play))
            movesOn = std::ranges::any_of(race->Ranks, [place](const std::vector<int>& ranks) {
                return place >= 1 && place <= static_cast<int>(ranks.size()) && ranks[size_t(place - 1)] != 0;
            });
        else if (const auto* tug = std::get_if<TugPlay>(&left->Play))
            movesOn = place >= 1 && tug->Pulled == place;
        // What the class had been shown and asked before the kill it was shown and asked in this lesson: the game
        // taken up goes on from there, as the run goes on following it.
        if (const std::optional<KnownAtTheKill> known = std::exchange(KnownOfTheKilledGame(), std::nullopt)) {
            shownOfGame_.erase(workspace_.CurrentGame.get());
            NoteWhatTheClassSees();
            shownOfGame_[workspace_.CurrentGame.get()].insert(known->Shown.begin(), known->Shown.end());
            if (known->Asked) {
                int& asked = askedOfGame_[workspace_.CurrentGame.get()];
                asked = std::max(asked, AskedAsTheFileTells(*left, place, *known->Asked));
            }
        }
        ++reached_.ResumesTaken;
        resumed_ = Resumed{.Of = workspace_.CurrentGame.get(),
                           .Kind = kind,
                           .Place = place,
                           .MovesOn = movesOn,
                           .OwnQuestion = OwnQuestionStands(*left),
                           .Answers = AnswersHeld(*left),
                           .ActionsAt = actionsDone_};
        WriteDebugLog(
            u"The run takes up the %1 that the last start left in play, at question %2"_qs.arg(kind).arg(place));
        flow_.Start(Screen::Play);
        LogInTheServersDevices();
        return true;
    }

    /// Of the places that the run saw asked before a kill, those that the game taken up from `left` at `place` can
    /// know of. A tug of war whose file keeps no word of a question whose answering opened and took nothing (no
    /// answer, review, pull or last question asked) comes back to that question's Get Ready to ask it afresh, as one
    /// not asked yet.
    int AskedAsTheFileTells(const GameState& left, int place, int known) {
        const auto* tug = std::get_if<TugPlay>(&left.Play);
        const Sequence* sequence = left.AsSequence();
        if (!tug || !sequence || place < 1)
            return known;
        const bool told =
            tug->Pulled == place || tug->Closed == place || tug->Asked == place || sequence->PlayedAt(place);
        if (known == place && !told)
            return place - 1;
        // A place kept as pulled comes back as asked, though the class was never asked it: a fault of the tug's.
        if (known < place && tug->Pulled == place) {
            const QString found =
                u"pulled at question %1, which the class was never asked, the last asked %2"_qs.arg(place).arg(known);
            if (!CameBackYetUnmended(ActivityKind::Tug, found)) {
                Report(u"a tug of war taken up counts a question its class was never asked"_qs, found);
                return known;
            }
            // The run follows the match's count from here, so that what the fault leads to is not counted again.
            ++reached_.CameBackYetUnmended;
            return place;
        }
        return known;
    }

    /// Whether the course holds every question that `left` names, the teacher's own question on show among them.
    [[nodiscard]] bool CourseHoldsWhatItNames(const GameState& left) {
        OpenCourse* course = workspace_.Course();
        if (!course)
            return true;
        if (!MissingFromCourse(left, course->Bank()).isEmpty())
            return false;
        const std::optional<PlayQuestion>& own = left.Impromptu.Current;
        return !own || own->IsBlank() || own->NotKept || course->Bank().Contains(own->Id);
    }

    /// The game taken up after a kill stands at the question the file kept, or past it where that question had been
    /// scored, and holds every answer the file held. Then the time passes with nothing pressed, a second at a step: the
    /// game waits for the teacher, nothing of it moving, no clock of it running.
    void CheckTheResumedGame() {
        Resumed& resumed = *resumed_;
        const Game& game = *workspace_.CurrentGame;
        const PlayMoment moment = MomentOfPlay();
        const auto standing = [&] {
            return Standing{.Moment = moment.Label, .Place = game.CurrentIndex(), .Clocks = ClocksOfPlay()};
        };
        if (!resumed.Before) {
            // Something else came first, which may have moved it on as it should: what it came back to is not known.
            if (actionsDone_ != resumed.ActionsAt) {
                resumed_.reset();
                return;
            }
            // The screen comes back over a pass or two of the loop, and slides in on the run's clock.
            if (Settling(resumed.Settling)) {
                resumed.ActionsAt = actionsDone_ + 1;
                return;
            }
            ++reached_.ResumesChecked;
            const int place = game.CurrentIndex();
            // A board's question that had taken nothing is left on the board, to be played again.
            const bool board = game.State().AsBoard() != nullptr;
            // Killed while its teacher's own question stood, the game comes back to that question.
            const bool ownQuestion = game.Current() != game.State().Current();
            const QString ownFound = u"%1 the teacher's own question, at question %2, killed at %3, now %4"_qs
                                         .arg(ownQuestion ? u"at"_qs : u"without"_qs)
                                         .arg(place)
                                         .arg(resumed.Place)
                                         .arg(moment.Label);
            if (resumed.OwnQuestion != ownQuestion && CameBackYetUnmended(game.Kind(), ownFound))
                ++reached_.CameBackYetUnmended;
            else if (resumed.OwnQuestion != ownQuestion)
                Report(u"a resumed %1 came back elsewhere than the teacher's own question stood"_qs.arg(resumed.Kind),
                       ownFound);
            // A file that names no question yet holds a game that had begun nothing: it begins afresh at its first,
            // as a new game does, its clocks running as they would.
            else if (!board && !ownQuestion && place != resumed.Place && resumed.Place != 0 &&
                     !(resumed.MovesOn && place == resumed.Place + 1))
                Report(u"a resumed %1 came back at another question than the one it was killed at"_qs.arg(resumed.Kind),
                       u"question %1, killed at %2, now %3"_qs.arg(place).arg(resumed.Place).arg(moment.Label));
            // A race or a tug of war moved on to a place takes back the answers it came with from an earlier lesson:
            // nobody in this one gave them.
            const bool inOrder = game.Kind() == ActivityKind::Race || game.Kind() == ActivityKind::Tug;
            const int killedAt = resumed.Place;
            const auto given = [inOrder, killedAt](int at, int) { return !inOrder || at <= killedAt; };
            if (const QString lost = AnswersLost(resumed.Answers, AnswersHeld(game.State()), given); !lost.isEmpty())
                Report(u"a resumed %1 lost answers that the file left behind held"_qs.arg(resumed.Kind),
                       u"%1, at question %2, now %3"_qs.arg(lost).arg(place).arg(moment.Label));
            resumed.Before = standing();
            resumed.Presses = accounted_;
            // What the last step before the kill began plays out, as the rope's pull moves on to the next question.
            resumed.WaitsLeft = PlaysOut(moment) || (resumed.Place == 0 && !board) ? 0 : 10;
        } else if (PlaysOut(moment)) {
            resumed.WaitsLeft = 0;
        } else {
            const Standing now = standing();
            QStringList moved;
            if (now.Moment != resumed.Before->Moment || now.Place != resumed.Before->Place)
                moved << u"from %1 at question %2 to %3 at question %4"_qs.arg(resumed.Before->Moment)
                             .arg(resumed.Before->Place)
                             .arg(now.Moment)
                             .arg(now.Place);
            // The clocks are read from the first second on: a question's clock is set as its screen has come back
            // whole, as the tug of war's once its answers show.
            for (const auto& [clock, count] : resumed.Before->Clocks)
                if (const auto after = now.Clocks.find(clock);
                    resumed.ClocksRead && after != now.Clocks.end() && after->second != count)
                    moved << u"%1 clock from %2 to %3"_qs.arg(clock, count, after->second);
            resumed.Before->Clocks = now.Clocks;
            resumed.ClocksRead = true;
            // A press that came meanwhile, as a device's answer still on its way, may move it as it should.
            if (accounted_ == resumed.Presses && !moved.isEmpty()) {
                const QString found = u"%1, at %2 at question %3, %4 s after it came back"_qs.arg(moved.join(u", "_qs))
                                          .arg(resumed.Before->Moment)
                                          .arg(resumed.Before->Place)
                                          .arg(10 - resumed.WaitsLeft);
                if (CameBackYetUnmended(game.Kind(), found))
                    ++reached_.CameBackYetUnmended;
                else
                    Report(u"a resumed %1 moved on before the teacher went on"_qs.arg(resumed.Kind), found);
                resumed.WaitsLeft = 0;
            }
            if (accounted_ != resumed.Presses)
                resumed.WaitsLeft = 0;
        }
        if (resumed.WaitsLeft-- <= 0) {
            resumed_.reset();
            return;
        }
        NoteWhatTheClassSees();
        time_.Advance(1000);
    }

    /// While the class answers a poll, a race, a tug of war or a board, the run keeps where the game stands, so that a
    /// late sign-in chosen then finds it as it left: back in play, it is answering that question again, its clocks
    /// where they stood, and the answers of those who stayed are kept (CheckTheGameBackFromTheSignIn).
    void FollowALateSignInMidQuestion() {
        const Game* game = workspace_.CurrentGame.get();
        if (leftAnswering_ && leftAnswering_->Of != game)
            leftAnswering_.reset();
        if (!game)
            return;
        const GameMode mode = game->State().Options.Mode();
        if (mode == GameMode::LateSignIn) {
            if (leftAnswering_ && !leftAnswering_->Left) {
                leftAnswering_->Left = true;
                ++reached_.SignInsMidQuestion;
                for (const int keypad : leftAnswering_->TakenSinceLook)
                    WriteDebugLog(
                        u"The run left for the sign-in with keypad %1's answer as the game took it after "
                        "the run's last look"_qs.arg(keypad));
            }
            return;
        }
        if (mode != GameMode::InPlay) {
            leftAnswering_.reset();
            return;
        }
        if (leftAnswering_ && leftAnswering_->Left) {
            if (!leftAnswering_->BackAt)
                leftAnswering_->BackAt = actionsDone_;
            return;
        }
        const PlayMoment moment = MomentOfPlay();
        // Under a window of the teacher's that locks the answers, as the race's menu does, the question stands open
        // as it stood before the window came.
        if (moment.Open && moment.AnswersLocked)
            return;
        // A test goes at each student's own pace, and a question of the teacher's own goes with its screen.
        const bool ownPace = game->Kind() == ActivityKind::Timeline || game->Kind() == ActivityKind::QuickTest;
        if (!moment.Open || ownPace || game->Current() != game->State().Current()) {
            leftAnswering_.reset();
            return;
        }
        LeftAnswering left{.Of = game,
                           .Stood = {.Moment = moment.Label, .Place = game->CurrentIndex(), .Clocks = ClocksOfPlay()},
                           .Answers = AnswersHeld(game->State())};
        for (int keypad = 1; keypad <= kResponderCount; ++keypad)
            left.Students[size_t(keypad - 1)] = game->State().Slots[size_t(keypad - 1)].Student;
        leftAnswering_ = std::move(left);
    }

    /// Where a board stands as it leaves for a late sign-in, in place of where the run last saw it: still answering
    /// that question, it is checked on its way back from there; moved on past answering, it was not left while its
    /// class answered.
    void NoteTheMomentLeftForTheSignIn(const Game& game) {
        if (!leftAnswering_ || leftAnswering_->Left || leftAnswering_->Of != &game || !game.State().AsBoard())
            return;
        const PlayMoment moment = MomentOfPlay();
        if (moment.Label == u"no game"_qs)
            return;
        if (!moment.Open || game.Current() != game.State().Current()) {
            leftAnswering_.reset();
            return;
        }
        leftAnswering_->Stood = {.Moment = moment.Label, .Place = game.CurrentIndex(), .Clocks = ClocksOfPlay()};
    }

    /// What `keypad` holds now, in place of what the run had noted of it, while the game followed for a late sign-in
    /// is still in play: the class's own change to its answers, which the sign-in must keep as it stands.
    void NoteTheAnswersOfKeypad(int keypad) {
        const Game* game = workspace_.CurrentGame.get();
        if (!leftAnswering_ || leftAnswering_->Left || game != leftAnswering_->Of ||
            game->State().Options.Mode() != GameMode::InPlay)
            return;
        HeldAnswers& noted = leftAnswering_->Answers;
        const HeldAnswers before = noted;
        std::erase_if(noted, [keypad](const auto& entry) { return std::get<2>(entry.first) == keypad; });
        for (const auto& [where, given] : AnswersHeld(game->State()))
            if (std::get<2>(where) == keypad)
                noted[where] = given;
        if (noted != before)
            leftAnswering_->TakenSinceLook.insert(keypad);
    }

    void CheckTheGameBackFromTheSignIn() {
        if (!leftAnswering_->BackAt)
            leftAnswering_->BackAt = actionsDone_;
        // Something else came first, which may have moved it on as it should.
        if (actionsDone_ != *leftAnswering_->BackAt) {
            leftAnswering_.reset();
            return;
        }
        // Its clocks are read as it comes back, before the run's clock moves on for its screen to settle.
        if (leftAnswering_->Settling == 0)
            leftAnswering_->ClocksBack = ClocksOfPlay();
        if (Settling(leftAnswering_->Settling)) {
            leftAnswering_->BackAt = actionsDone_ + 1;
            return;
        }
        const LeftAnswering left = *std::exchange(leftAnswering_, std::nullopt);
        ++reached_.SignInsMidQuestionChecked;
        const Game& game = *workspace_.CurrentGame;
        const QString kind = QString::fromLatin1(KindWords(game.Kind()));
        const Standing now{.Moment = MomentOfPlay().Label, .Place = game.CurrentIndex(), .Clocks = left.ClocksBack};
        QStringList moved;
        if (now.Moment != left.Stood.Moment || now.Place != left.Stood.Place)
            moved << u"left at %1 at question %2, back at %3 at question %4"_qs.arg(left.Stood.Moment)
                         .arg(left.Stood.Place)
                         .arg(now.Moment)
                         .arg(now.Place);
        const BoardPlay* board = MomentOfPlay().Board;
        for (const auto& [clock, count] : left.Stood.Clocks) {
            // A board's time to choose runs between its questions, and a question's end gives the next turn its own.
            if (game.State().AsBoard() && clock == u"the time to choose")
                continue;
            // A board's question that no clock times, in manual play or opened before timed play came back, shows no
            // count: what its stopped clock holds is no moment of the question.
            if (board && !board->QuestionTimed() && clock == u"the question's")
                continue;
            if (const auto after = now.Clocks.find(clock); after != now.Clocks.end() && after->second != count)
                moved << u"%1 clock left at %2, back at %3"_qs.arg(clock, count, after->second);
        }
        const QString found = u"at %1: %2"_qs.arg(left.Stood.Moment, moved.join(u", "_qs));
        if (!moved.isEmpty() && CameBackYetUnmended(game.Kind(), found))
            ++reached_.CameBackYetUnmended;
        else if (!moved.isEmpty())
            Report(u"a %1 left for a late sign-in while its class answered came back elsewhere"_qs.arg(kind), found);
        std::set<int> stayed;
        for (int keypad = 1; keypad <= kResponderCount; ++keypad)
            if (const StudentId student = left.Students[size_t(keypad - 1)];
                !student.IsBlank() && game.State().Slots[size_t(keypad - 1)].Student == student)
                stayed.insert(keypad);
        const auto given = [&stayed](int, int keypad) { return stayed.contains(keypad); };
        if (const QString lost = AnswersLost(left.Answers, AnswersHeld(game.State()), given); !lost.isEmpty())
            Report(u"a %1 left for a late sign-in while its class answered lost answers"_qs.arg(kind),
                   u"%1, back at %2"_qs.arg(lost, now.Moment));
    }

    /// A game records only what it asked. Of a race or a tug of war a question is asked once its answering opens, not
    /// when it is read or its answers shown, and its session names no place past the last one asked. A game ended
    /// before it asked anything records nothing of it: a tug of war stores no session at all, the other games none
    /// that names a question or holds a result; of a board or a poll a question is asked once the class is shown it.
    void CheckTheSessionCountsWhatWasAsked(int number, ActivityKind kind, const std::set<int>& shown,
                                           const StoredSession& stored) {
        const bool inOrder = kind == ActivityKind::Race || kind == ActivityKind::Tug;
        const auto asked = askedOfSession_.find(number);
        if (inOrder && asked != askedOfSession_.end() && asked->second > 0) {
            QStringList past;
            for (const auto& [place, question] : stored.Places)
                if (place.second > asked->second)
                    past << u"%1 of version %2"_qs.arg(place.second).arg(place.first);
            if (!past.isEmpty())
                Report(u"the stored session of a %1 names a question past the last one asked"_qs.arg(
                           QString::fromLatin1(KindWords(kind))),
                       u"session %1, places %2, the last asked %3"_qs.arg(number)
                           .arg(past.join(u", "_qs))
                           .arg(asked->second));
        }
        const bool askedNothing = inOrder ? asked != askedOfSession_.end() && asked->second == 0 : shown.empty();
        if (!askedNothing)
            return;
        reached_.EndsOfNothing += checkedAsNothing_.insert(number).second ? 1 : 0;
        const QString kindWords = QString::fromLatin1(KindWords(kind));
        if (kind == ActivityKind::Tug) {
            Report(u"a tug of war that asked nothing stored a session"_qs,
                   u"session %1, %2 places"_qs.arg(number).arg(stored.Places.size()));
            return;
        }
        if (stored.Places.empty() && stored.ResultsAt.empty())
            return;
        QStringList places;
        for (const auto& [place, question] : stored.Places)
            places << u"%1 of version %2"_qs.arg(place.second).arg(place.first);
        Report(u"the stored session of a %1 that asked nothing counts a question"_qs.arg(kindWords),
               u"session %1, places %2, results at %3 places"_qs.arg(number)
                   .arg(places.join(u", "_qs))
                   .arg(stored.ResultsAt.size()));
    }

    /// A tug of war that records its session keeps there every question that it has asked, as it stores it: read
    /// back at each store that wrote, so that a place left out is told with the moment that left it out. A store in
    /// play before the game records keeps the game alone, its results being written as the game ends.
    void CheckTheTugsStore(const Game& game) {
        const GameState& state = game.State();
        const auto asked = askedOfGame_.find(&game);
        if (game.Kind() != ActivityKind::Tug || state.Session.Reviewing ||
            state.Options.Mode() != GameMode::Recording || asked == askedOfGame_.end() || asked->second < 1)
            return;
        ++reached_.TugStoresChecked;
        const StoredSession stored = ReadStoredSession(installation_.Course(), state.Session.Id);
        QStringList missing;
        for (int place = 1; place <= asked->second; ++place)
            if (!stored.Places.contains({1, place}))
                missing << QString::number(place);
        if (missing.isEmpty())
            return;
        Report(u"the stored session of a tug of war leaves out a question asked"_qs,
               u"session %1, places %2 missing, %3 asked, stored at %4 with the game at question %5, its last asked "
               "%6"_qs.arg(state.Session.Id.Number())
                   .arg(missing.join(u", "_qs))
                   .arg(asked->second)
                   .arg(MomentOfPlay().Label)
                   .arg(game.CurrentIndex())
                   .arg(state.LastAsked()));
    }

    [[nodiscard]] static int PlayedSlots(const Board& board) {
        int played = 0;
        for (const Category& column : board.Columns)
            played += static_cast<int>(
                std::ranges::count_if(column.Slots, [](const BoardSlot& slot) { return slot.Status != 0; }));
        return played;
    }

    /// A board that congratulates its winners names the teams tied for the most points, as its end leaves them, and
    /// none where every team stands at nothing: a board ended before its teams scored has nobody to congratulate.
    void CheckTheBoardsWinners() {
        const Game* game = workspace_.CurrentGame.get();
        if (!game || !game->State().AsBoard())
            return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (BoardScreen* screen : window->findChildren<BoardScreen*>()) {
                if (!screen->isVisible())
                    continue;
                static const QRegularExpression congratulated(u"^Congratulations, (.*)!  You are"_qs);
                const QString line = screen->Wall().TurnLine().text();
                const QRegularExpressionMatch named = congratulated.match(line);
                if (!named.hasMatch() || line == checkedCongratulation_)
                    continue;
                checkedCongratulation_ = line;
                ++reached_.BoardWinnersChecked;
                // As the end leaves them: a graded question still open as the board closes counts for its leader.
                const std::vector<int> scores = screen->Play().ScoresAtEnd();
                static const QRegularExpression between(u", | and "_qs);
                const auto names = static_cast<int>(named.captured(1).split(between).size());
                const int tied = RankTeams(scores).TiedForFirst;
                QStringList standing;
                for (const int score : scores)
                    standing << QString::number(score);
                standing.last() +=
                    u" (%1, %2 slots played)"_qs
                        .arg(game->State().Options.Mode() == GameMode::Recording ? u"looked back on"_qs : u"in play"_qs)
                        .arg(PlayedSlots(*game->State().AsBoard()));
                if (std::ranges::all_of(scores, [](int score) { return score == 0; })) {
                    Report(u"a board whose teams all stand at nothing congratulates a winner"_qs,
                           line + u", scores "_qs + standing.join(u", "_qs));
                } else if (names != tied)
                    Report(u"a board congratulates other than the teams tied for the most points"_qs,
                           u"%1, scores %2, %3 tied for first"_qs.arg(line, standing.join(u", "_qs)).arg(tied));
            }
        }
    }

    /// Once a tug of war shows its winner, the end follows the questions that the class was asked as the run saw them:
    /// a game that asked nothing names no winner; another is won by the rope's mud baths, then by the questions won of
    /// those asked and no later one. The match is checked as it decides, and the screen as its pictures show it: the
    /// winner's picture names the side the match names, and the score board the questions won of those asked. What its
    /// session stores is checked with the other sessions.
    void CheckTheTugsWinner() {
        const Game* game = workspace_.CurrentGame.get();
        const PlayMoment moment = MomentOfPlay();
        if (!game || !moment.Tug)
            return;
        // A question of the teacher's own is no place of the game's, which the run's count of those asked leaves out.
        if (game->Current() != game->State().Current())
            impromptuSeen_.insert(game);
        const TugMatch& match = *moment.Tug;
        // A game that came to its end before the run saw it in play asked what the run cannot tell.
        const auto seen = askedOfGame_.find(game);
        if (match.Step() != TugStep::Winner || !match.IsOver() || lookedBack_.contains(game) ||
            impromptuSeen_.contains(game) || seen == askedOfGame_.end())
            return;
        const int asked = seen->second;
        const GameState& state = game->State();
        const int left = state.Teams.size() > 0 ? state.Teams[0].Score : 0;
        const int right = state.Teams.size() > 1 ? state.Teams[1].Score : 0;
        const auto [leftWon, rightWon] = match.QuestionsWon(asked);
        // 1 the left side, 2 the right, 0 a draw; -1 nobody, as nothing was asked.
        int expected = asked == 0 ? -1 : left > right ? 1 : right > left ? 2 : 0;
        if (expected == 0)
            expected = leftWon > rightWon ? 1 : rightWon > leftWon ? 2 : 0;
        const QString at = u"asked %1, the match counts %2 asked, mud baths %3-%4, questions won %5-%6"_qs.arg(asked)
                               .arg(match.QuestionsAsked())
                               .arg(left)
                               .arg(right)
                               .arg(leftWon)
                               .arg(rightWon);
        if (!winnerChecked_.contains(game)) {
            winnerChecked_.insert(game);
            ++reached_.WinnersChecked;
            if (asked == 0) {
                ++reached_.EndsOfNothing;
                if (match.QuestionsAsked() != 0)
                    Report(u"a tug of war that asked nothing names a winner"_qs, at);
            } else {
                if (match.QuestionsAsked() != asked)
                    Report(u"a tug of war ends counting other questions than those asked"_qs, at);
                if (match.DecideWinner() != expected)
                    Report(u"a tug of war names a winner that the questions asked do not give"_qs,
                           at + u", named %1, not %2"_qs.arg(match.DecideWinner()).arg(expected));
            }
        }
        if (!moment.Screen || pictureChecked_.contains(game))
            return;
        if (CheckTheTugsPictures(*game, *moment.Screen, match, expected, {leftWon, rightWon}, at))
            return;
        // The pictures take what the match told them on the event loop's next pass, which the run's clock makes only
        // as it moves on: that pass comes before the teacher's next key could, so it is made now, and the end is read
        // from the pictures it drew. A screen that still shows its score board but no end on the winner's picture
        // showed the class no end; one whose pictures have all gone is closing.
        time_.RunDue();
        const PlayMoment drawn = MomentOfPlay();
        if (workspace_.CurrentGame.get() != game || drawn.Tug != &match || !drawn.Screen ||
            match.Step() != TugStep::Winner ||
            CheckTheTugsPictures(*game, *drawn.Screen, match, expected, {leftWon, rightWon}, at))
            return;
        const auto words = [&drawn](const char* name) {
            const auto* picture = drawn.Screen->findChild<const QWidget*>(QString::fromLatin1(name));
            return picture && picture->isVisibleTo(drawn.Screen) ? picture->accessibleDescription() : QString();
        };
        // The end's statistics, which open once its picture has been shown, stand over an empty game area: that
        // pass showed the end and went on to them.
        if (windows_.Top())
            return;
        if (const QString board = words("flashGameStatus"); !board.isEmpty())
            Report(u"a tug of war's end shows no winner on its picture once it is drawn"_qs,
                   at + u", the picture \"%1\", the score board \"%2\""_qs.arg(words("flash"), board));
    }

    /// What the tug of war's screen shows at its end, read from its pictures' words once they have been drawn: the
    /// side that the winner's picture names, or a draw, or nobody, and the questions won on the score board. False, and
    /// nothing checked, while they show no end yet.
    bool CheckTheTugsPictures(const Game& game, const QWidget& screen, const TugMatch& match, int expected,
                              std::pair<int, int> won, const QString& at) {
        const auto words = [&screen](const QString& name) {
            const auto* picture = screen.findChild<const QWidget*>(name);
            return picture && picture->isVisibleTo(&screen) ? picture->accessibleDescription() : QString();
        };
        const QString end = words(u"flash"_qs);
        static const QRegularExpression boardWords(u"^(.+) (\\d+), (.+) (\\d+), the rope at \\S+$"_qs);
        const QRegularExpressionMatch board = boardWords.match(words(u"flashGameStatus"_qs));
        // The pictures are drawn a moment after the match tells them what to show.
        if (!board.hasMatch() ||
            !(end.startsWith(u"Winner: "_qs) || end.startsWith(u"Draw: "_qs) || end.startsWith(u"No Winner: "_qs)))
            return false;
        pictureChecked_.insert(&game);
        ++reached_.PicturesChecked;
        const QString leftName = board.captured(1);
        const QString rightName = board.captured(3);
        const int named = end.startsWith(u"No Winner: "_qs)   ? -1
                          : end.startsWith(u"Draw: "_qs)      ? 0
                          : end == u"Winner: "_qs + leftName  ? 1
                          : end == u"Winner: "_qs + rightName ? 2
                                                              : -2;
        const int decided = expected == -1 ? -1 : match.DecideWinner();
        const QString shown = u"%1, the picture \"%2\", the score board \"%3\""_qs.arg(at, end, board.captured(0));
        if (named != decided)
            Report(u"a tug of war's end shows another winner than its match names"_qs,
                   shown + u", the match names %1"_qs.arg(decided));
        else if (named != expected)
            Report(u"a tug of war's end shows a winner that the questions asked do not give"_qs,
                   shown + u", not %1"_qs.arg(expected));
        if (board.captured(2).toInt() != won.first || board.captured(4).toInt() != won.second)
            Report(u"a tug of war's score board at its end shows other questions won than those asked give"_qs, shown);
        return true;
    }

    /// The statistics window standing beside the poll's bar, or null.
    [[nodiscard]] static const QWidget* PollStatisticsShown() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* bar = qobject_cast<ActivityBar*>(window); bar && bar->isVisible() && bar->StatisticsWindow())
                return bar->StatisticsWindow();
        return nullptr;
    }

    /// Whether the teacher walks the poll's statistics, which hold its clock from their menu to Done, also in the
    /// moment between a window closed and the menu coming back.
    [[nodiscard]] static bool InThePollsStatistics() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* bar = qobject_cast<ActivityBar*>(window); bar && bar->isVisible() && bar->StatisticsHeld())
                return true;
        return false;
    }

    [[nodiscard]] bool AdjusterShown() const {
        for (const QString& name : {u"TimeAdjust"_qs, u"SpeedAdjust"_qs})
            for (const QWidget* panel : host_.findChildren<QWidget*>(name))
                if (panel->isVisible())
                    return true;
        return false;
    }

    // What the run left to be deleted goes while its clock and hub are still there, as in the program.
    ~QuovletRun() {
        if (!killed_)
            CheckTheStoredSessions();
        // The program ends with its windows; the docked bar would otherwise outlive the clock that it runs on.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &host_ && window->testAttribute(Qt::WA_DeleteOnClose))
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QuovletRun(const QuovletRun&) = delete;
    QuovletRun& operator=(const QuovletRun&) = delete;

    ScreenHost& Window() { return host_; }

private:
    void Begin(RandomSource& random) {
        if (playing_) {
            workspace_.OpenCourseOf(installation_.Course().Record());
            if (chooser_) {
                workspace_.CurrentGame = std::make_unique<Game>(GameState(*playing_));
                flow_.Start(Screen::Editor);
                return;
            }
            if (setUp_) {
                // A new game of the course's questions, before the class has signed in to it.
                GameState fresh = SampleGame(*playing_, 0);
                if (*playing_ == ActivityKind::Poll && random.Integer(0, 1) == 0)
                    GiveThePollASecondVersion(fresh);
                fresh.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Preparing)));
                // The server's students log in by the ID numbers of the class that the set-up begins with.
                if (class_ && class_->Server)
                    fresh.Options.Set(Opt::ClassId, OptionValue::String(class_->ServerClass.Key()));
                workspace_.CurrentGame = std::make_unique<Game>(std::move(fresh));
                flow_.Start(Screen::SetUp);
                return;
            }
            if (ResumeWhatTheLastStartLeft())
                return;
            GameState sample = SampleGame(*playing_, random.Integer(8, 49));
            // A race, a tug of war or a poll begins now and then at its first question, before the class has
            // answered any, so that the runs reach the ends of a game that asked little or nothing, and a poll's
            // answers are all taken in the run.
            if ((*playing_ == ActivityKind::Race || *playing_ == ActivityKind::Tug ||
                 *playing_ == ActivityKind::Poll) &&
                random.Integer(0, 2) == 0)
                StartAfresh(sample);
            if (*playing_ == ActivityKind::Poll && random.Integer(0, 1) == 0)
                GiveThePollASecondVersion(sample);
            // So does a board now and then at its wall, no question played: ended there, it asked nothing.
            const bool boardAfresh = IsBoard(*playing_) && random.Integer(0, 3) == 0;
            if (boardAfresh)
                StartTheBoardAfresh(sample);
            // Played in the course that is open, as a game is, so that one left behind by a kill finds it.
            const CourseRecord& course = installation_.Course().Record();
            sample.Options.Set(Opt::AreaAndCourse, OptionValue::Long(course.AreaId * 1000 + course.CourseId));
            workspace_.CurrentGame = std::make_unique<Game>(std::move(sample));
            // Each way a race or a tug of war can be won, so that the teacher's menu offers the time limit's
            // adjuster as well as its other items.
            if (*playing_ == ActivityKind::Race || *playing_ == ActivityKind::Tug) {
                workspace_.CurrentGame->SetOption(Opt::VictoryCondition, OptionValue::Integer(random.Integer(0, 2)));
                GiveAShortTimeLimitNowAndThen(random);
            }
            // The sample board is one being recorded, whose every slot opens on its results: mostly it is played, so
            // that its questions are opened, buzzed, answered and judged.
            if (workspace_.CurrentGame->State().AsBoard() && (boardAfresh || random.Integer(0, 3) > 0))
                workspace_.CurrentGame->SetOption(Opt::GameMode,
                                                  OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
            // The server's students log in by the ID numbers of the game's class.
            if (class_ && class_->Server)
                workspace_.CurrentGame->SetOption(Opt::ClassId, OptionValue::String(class_->ServerClass.Key()));
            // A board names the class that its set-up would have begun with, which signs in at its late sign-ins;
            // now and then two of them have not come yet, for a late sign-in to bring in.
            else if (IsBoard(*playing_)) {
                const OpenCourse& course = *workspace_.Course();
                const std::vector<Roster> classes = TeacherRosters(course, workspace_.User()->Id, course.Name());
                if (!classes.empty())
                    workspace_.CurrentGame->SetOption(Opt::ClassId, OptionValue::String(classes.front().Class.Key()));
                if (random.Integer(0, 1) == 0)
                    LeaveTwoOfTheClassOut(random);
            }
            flow_.Start(Screen::Play);
            LogInTheServersDevices();
            return;
        }
        if (random.Integer(0, 4) > 0)
            workspace_.OpenCourseOf(installation_.Course().Record());
        // As from an activity file, or a game left behind: straight to the set-up or into play; as the main menu's
        // choice of an activity; as a new activity, at the choice of its questions; as one of the course's saved
        // activities, the sample course's among them, chosen in the library; or as Tovrel starts it with a printed
        // test, which goes straight to its set-up.
        const int start = random.Integer(0, 10);
        if (workspace_.Course() && start == 10) {
            const std::vector<ActivityTemplateRow> saved = ListSavedActivities(*workspace_.Course(), kDefaultUserId);
            std::optional<GameState> game;
            if (!saved.empty())
                game = LoadSavedActivity(*workspace_.Course(),
                                         saved[random.Integer(0, static_cast<int>(saved.size()) - 1)].Id);
            if (game)
                workspace_.CurrentGame = std::make_unique<Game>(std::move(*game));
            flow_.Start(game ? Screen::SetUp : Screen::Selection);
        } else if (workspace_.Course() && start == 9) {
            ++reached_.PaperTests;
            StartRequest& request = workspace_.Switches.Start;
            request.Mode = StartMode::HardCopy;
            request.ExamId = QString::number(random.Integer(0, 3) > 0 ? kPaperExam : kPaperExam + 1);
            GameState test(ActivityKind::Timeline);
            if (ReadExamIntoGame(*workspace_.Course(), ExamId::FromText(request.ExamId), test)) {
                workspace_.CurrentGame = std::make_unique<Game>(std::move(test));
                flow_.Start(Screen::SetUp);
            } else {
                MessageBox(&host_, InvalidExamMessage({}), Icon::Critical);
                flow_.Start(Screen::Selection);
            }
        } else if (workspace_.Course() && start < 4) {
            const ActivityKind kind = kStartedKinds[random.Integer(0, static_cast<int>(std::size(kStartedKinds)) - 1)];
            GameState sample = SampleGame(kind, random.Integer(1, 49));
            if (kind == ActivityKind::Poll && random.Integer(0, 1) == 0)
                GiveThePollASecondVersion(sample);
            workspace_.CurrentGame = std::make_unique<Game>(std::move(sample));
            flow_.Start(start == 0 ? Screen::SetUp : Screen::Play);
        } else if (workspace_.Course() && start < 6) {
            flow_.Start(Screen::Selection);
        } else if (workspace_.Course() && start == 8) {
            // As the selection's "Create a New Game" and its like: a fresh game whose questions the teacher chooses.
            const ActivityKind kind = kStartedKinds[random.Integer(0, static_cast<int>(std::size(kStartedKinds)) - 1)];
            workspace_.CurrentGame = std::make_unique<Game>(GameState(kind));
            workspace_.CurrentGame->WritesQuestions = random.Integer(0, 3) == 0;
            flow_.Start(Screen::Editor);
        } else if (workspace_.ResumeLeftGame(
                       [this](const QString& question) {
                           return MessageBox(&host_, question, Buttons::YesNo, Icon::Question, u"Quovlet!"_qs) ==
                                  Reply::Yes;
                       },
                       [this](const QString& problem) { MessageBox(&host_, problem, Icon::Exclamation); })) {
            flow_.Start(Screen::Play);
        } else {
            flow_.Start(Screen::MainMenu);
        }
        // As the program does: the responder step follows over the first screen.
        QTimer::singleShot(0, &host_, [this] { responders_.StartUp(); });
    }

    /// The program never took what the class's devices sent, after a wait long past any of a loaded machine: the run
    /// fails, saying what was waited for and where, and presses nothing more through them until the next start, each
    /// of whose presses would only wait as long again.
    void GiveUpOnTheDevices(const QString& rule, const QString& waitedFor) {
        devicesGivenUp_ = true;
        if (killed_)
            return;
        ++routing_.Broken[rule];
        const QWidget* top = windows_.Top();
        const QObject* given = hub_.Top();
        const QString said =
            u"%1: waited %2 s for %3 at %4%5; the hub holds %6 presses for %7"_qs.arg(rule)
                .arg(kNeverRead / 1000)
                .arg(waitedFor, MomentOfPlay().Label, top ? u" under "_qs + top->objectName() : QString())
                .arg(hub_.Waiting())
                .arg(given ? given->objectName() : u"no window"_qs);
        std::cerr << said.toStdString() << '\n';
        WriteDebugLog(said);
    }

    /// Waits for the program's replies to the devices' requests `sent`, as the class waits with the clock going on:
    /// a key that reaches a page while it moves waits for the page, and the reply for the key. False when a request
    /// was never answered.
    bool AwaitReplies(const std::vector<QString>& sent) {
        const StandInServer& server = *class_->Server;
        // By a timer, so that the clock goes on in a loop that the keys' window runs of its own, as its pages slide.
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, &host_, [this] { time_.Advance(10); });
        clock.start(5);
        // A server that goes away meanwhile, as the run makes it now and then, takes the requests with it.
        return AwaitArrival([&] { return server.Answered(sent) || class_->ServerAway; }, kNeverRead);
    }

    /// Whether the device at `address` is logged in.
    [[nodiscard]] bool LoggedIn(const QString& address) {
        return std::ranges::any_of(responders_.Link().Responders().All(), [&](const ServerResponder* device) {
            return device->Assigned && device->DeviceAddress == address;
        });
    }

    /// The student of the game's class who answers on `keypad`; null for none.
    [[nodiscard]] const StudentRow* StudentAt(int keypad) {
        const OpenCourse* course = workspace_.Course();
        if (!course || !workspace_.CurrentGame)
            return nullptr;
        const ClassId playing = ClassId::FromText(workspace_.CurrentGame->Option(Opt::ClassId).Text());
        if (playing != studentsOf_) {
            studentsOf_ = playing;
            students_.clear();
            for (const StudentRow& row : course->TableOf<StudentRow>().Rows(StudentRow::ByClass, playing))
                students_.push_back(row);
        }
        const auto found = std::ranges::find(students_, keypad, &StudentRow::Responder);
        return found == students_.end() ? nullptr : &*found;
    }

    /// Once the game has registered with the server, the teacher and the whole class log in on their devices, each
    /// student by his ID number: the run's class of 49 at first, and the class the set-up chooses in its place.
    void LogInTheServersDevices() {
        if (!class_ || !class_->Server || !class_->Server->HandlerConnected() || !responders_.Link().IsRegistered() ||
            devicesGivenUp_)
            return;
        // Only the devices that are not logged in: on one that is, what is typed is keys.
        const auto loggedIn = [this](const QString& address) { return LoggedIn(address); };
        std::vector<StandInServer::DeviceRequest> logins;
        if (!loggedIn(u"teacher"_qs))
            logins.push_back({u"teacher"_qs, QString::number(ClassDevices::kTeacherPin), {}});
        loggedInClass_ = workspace_.CurrentGame ? workspace_.CurrentGame->Option(Opt::ClassId).Text() : QString();
        for (int keypad = 1; keypad <= 49; ++keypad)
            if (const StudentRow* student = StudentAt(keypad); student && !loggedIn(u"device%1"_qs.arg(keypad)))
                logins.push_back({u"device%1"_qs.arg(keypad), student->StudentNumber.trimmed(), {}});
        if (logins.empty())
            return;
        StandInServer& server = *class_->Server;
        // The random user waits meanwhile, as the class does for the teacher to begin.
        loggingIn_.Begin();
        const std::size_t before = server.Screens().size();
        const std::vector<QString> sent = server.Send(logins);
        if (!AwaitReplies(sent)) {
            std::set<QString> answered;
            for (std::size_t screen = before; screen < server.Screens().size(); ++screen)
                answered.insert(server.Screens()[screen].DeviceAddress);
            QStringList unanswered;
            for (const StandInServer::DeviceRequest& login : logins)
                if (!answered.contains(login.DeviceAddress))
                    unanswered << login.DeviceAddress;
            GiveUpOnTheDevices(u"a device had no screen back from the program"_qs,
                               u"the logins of %1"_qs.arg(unanswered.join(u", "_qs)));
        }
        loggingIn_.End();
    }

    /// Whether the responders that the class answers on in the game in play are lost: with the server in use its
    /// devices, whatever the game's options say it plays with.
    [[nodiscard]] bool TheClasssRespondersLost() const {
        return workspace_.CurrentGame &&
               responders_.Presence().Lost(responders_.ServerInUse() ? PressSource::ServerResponder
                                                                     : workspace_.CurrentGame->Options().Device());
    }

    /// What holds the clocks of the game at `moment`, in words: a window of the teacher's over its screen (the
    /// adjusters on a game's screen, the race's and tug's panels and the board's scores typed in, and the poll's
    /// statistics beside its bar are his windows as much, off the window stack), or the class's responders lost.
    /// Empty while nothing does.
    struct ClockHolder {
        QString Window;
        bool Lost = false;
    };
    [[nodiscard]] ClockHolder WhatHoldsTheClocks(const PlayMoment& moment) const {
        const QWidget* statistics = PollStatisticsShown();
        const QWidget* over = windows_.Top() != nullptr ? windows_.Top() : statistics;
        const bool adjusting = AdjusterShown() || (moment.Board && moment.Board->IsAdjusting());
        return {.Window = hub_.StandsAside() ? u"the volume controls"_qs
                          : over             ? over->objectName()
                          : adjusting        ? u"an adjuster"_qs
                                             : QString(),
                .Lost = TheClasssRespondersLost()};
    }

    /// Where the game stands while its clocks are held, to see that the time passing meanwhile moves none of it.
    struct StandingGame {
        const Game* Of = nullptr;
        QString Moment;
        int Place = 0;
        std::map<QString, QString> Clocks;
        QString HeldBy;
        /// Whether the game's screen still plays out what a press began, as the board shows the score that an answer
        /// judged changed before it turns to the next team's buzz, or the race's cars run their lap before the next
        /// question: that moves on as the time passes, and is the press's.
        bool Changing = false;
    };
    [[nodiscard]] std::optional<StandingGame> StandingWhileHeld() const {
        const PlayMoment moment = MomentOfPlay();
        const Game* game = workspace_.CurrentGame.get();
        if (!game || !moment.ClocksHeld || !*moment.ClocksHeld)
            return std::nullopt;
        const ClockHolder holder = WhatHoldsTheClocks(moment);
        if (holder.Window.isEmpty() && !holder.Lost)
            return std::nullopt;
        return StandingGame{.Of = game,
                            .Moment = u"%1%2%3"_qs.arg(moment.Label, moment.Open ? u", open"_qs : QString(),
                                                       moment.Question ? u", a question"_qs : QString()),
                            .Place = game->CurrentIndex(),
                            .Clocks = ClocksOfPlay(),
                            .HeldBy = holder.Window.isEmpty() ? u"the class's responders lost"_qs : holder.Window,
                            .Changing = AChangePlaysOut() ||
                                        (moment.Board && moment.Board->Stage() == BoardStage::Scoring) ||
                                        (moment.Race && moment.Race->CarsDriving())};
    }

    /// Whether a window of the program still plays out on its clock what a press began (PressTarget::ChangePending).
    [[nodiscard]] static bool AChangePlaysOut() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            widgets.prepend(window);
            for (const QWidget* widget : widgets)
                if (const auto* target = dynamic_cast<const PressTarget*>(widget);
                    target && widget->isVisible() && target->ChangePending())
                    return true;
        }
        return false;
    }

    /// The run's clock moves on, as time passes in a lesson. Under a window of the teacher's, or while the class's
    /// responders are lost, the time that passes decides nothing: the game stays at its moment and its question, and
    /// every clock of it at its count. Seen from the game as the class sees it, not from what its logic says of its
    /// holds, and only where nothing but the time came between: no press, and no window's loop run meanwhile.
    void LetTimePass(int milliseconds) {
        // What is due at once comes of what went before, as the board settles buzzes that came together by when they
        // were pressed: it is not the time passing.
        // A game is looked at before its clock moves it: one whose time runs out in its first step would else end
        // before the run had seen what it asked.
        NoteWhatTheClassSees();
        const int actionsBefore = actionsDone_;
        time_.RunDue();
        if (actionsDone_ != actionsBefore) {
            time_.Advance(milliseconds);
            return;
        }
        const std::optional<StandingGame> before = StandingWhileHeld();
        const int actions = actionsDone_;
        const int presses = accounted_;
        time_.Advance(milliseconds);
        if (!before || before->Changing || actionsDone_ != actions || accounted_ != presses)
            return;
        const std::optional<StandingGame> after = StandingWhileHeld();
        if (!after || after->Of != before->Of || after->HeldBy != before->HeldBy)
            return;
        ++reached_.TimesPassedWhileHeld;
        const QString kind = QString::fromLatin1(KindWords(before->Of->Kind()));
        if (after->Moment != before->Moment || after->Place != before->Place)
            Report(u"a %1 moved on by its clock alone while its clocks were held"_qs.arg(kind),
                   u"from %1 at question %2 to %3 at question %4, under %5, %6 ms"_qs.arg(before->Moment)
                       .arg(before->Place)
                       .arg(after->Moment)
                       .arg(after->Place)
                       .arg(before->HeldBy)
                       .arg(milliseconds));
        for (const auto& [clock, count] : before->Clocks)
            if (const auto now = after->Clocks.find(clock); now != after->Clocks.end() && now->second != count)
                Report(u"%1 clock of a %2 ran while its clocks were held"_qs.arg(clock, kind),
                       u"%1 to %2 at %3, under %4, %5 ms"_qs.arg(count, now->second, before->Moment, before->HeldBy)
                           .arg(milliseconds));
    }

    /// No game's clock runs while a window of the teacher's stands over its screen or while the responders that the
    /// class answers on are lost (WhatHoldsTheClocks), and none stands still once neither is so.
    void CheckTheClocksHeld(bool backInTheLoop = false) {
        const PlayMoment moment = MomentOfPlay();
        if (!moment.ClocksHeld || !workspace_.CurrentGame)
            return;
        const ClockHolder holder = WhatHoldsTheClocks(moment);
        const bool overIt = !holder.Window.isEmpty();
        const bool lost = holder.Lost;
        reached_.ClocksCheckedUnderAWindow += overIt ? 1 : 0;
        reached_.ClocksCheckedWhileLost += lost ? 1 : 0;
        reached_.ClocksCheckedUnderTheVolumeControls += hub_.StandsAside() ? 1 : 0;
        QString broken;
        if (overIt && !*moment.ClocksHeld)
            broken = u"the clocks of the %1 ran under %2"_qs.arg(moment.Label, holder.Window);
        else if (lost && !*moment.ClocksHeld)
            broken = u"the clocks of the %1 ran while the class's responders were lost"_qs.arg(moment.Label);
        else if (!overIt && !lost && *moment.ClocksHeld && !InThePollsStatistics()) {
            // The windows of one walk of the teacher's hold the clocks until the program is back in its loop: they are
            // looked at again from there.
            if (!backInTheLoop)
                return OnceBackInTheLoop([this] { CheckTheClocksHeld(true); });
            broken = u"the clocks of the %1 stood with no window of the teacher's over it"_qs.arg(moment.Label);
        }
        if (broken.isEmpty())
            return;
        // By the kind of moment, not the stage's number, so that the failure's list stays short.
        ++routing_.Broken[broken];
        if (qEnvironmentVariableIsSet("TRACE_ROUTING"))
            WriteDebugLog(u"Broken: "_qs + broken);
    }

    /// Runs `check` once the program is back in its loop, after what the step has left it to do there, unless a window
    /// of the stack has opened by then.
    void OnceBackInTheLoop(std::function<void()> check) {
        QMetaObject::invokeMethod(
            &host_,
            [this, check = std::move(check)] {
                if (windows_.Top() == nullptr && !killed_)
                    check();
            },
            Qt::QueuedConnection);
    }

    /// While a game shows, the class and the teacher play its questions through by presses, as in a lesson: the
    /// teacher's advance keys open a question and move it on, the students buzz and answer while it is open, the
    /// teacher judges it, opens the menu over it now and then, and at times the change on screen is let to end before
    /// the next press, so that presses are not all held behind it.
    void PlayTheQuestion(RandomSource& random) {
        const PlayMoment moment = MomentOfPlay();
        const int roll = random.Integer(0, 19);
        if (roll < 3)
            return LetTheChangeEnd(moment);
        if (roll == 3)
            return Press(random, ChosenPress{0, ResponderKey::Question});
        if (moment.Open && roll >= 8) {
            static constexpr ResponderKey answers[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                                       ResponderKey::Key4, ResponderKey::Key5};
            // On a team's board a student buzzes in with Enter, and answers once the team has the turn.
            const bool buzz = moment.Board && moment.Board->Stage() == BoardStage::BuzzIn && random.Integer(0, 1) == 0;
            // Once a team has buzzed in, mostly the student who buzzed answers, as the rest of the class waits.
            int keypad = ClassKeypad(random);
            if (const auto* team = workspace_.CurrentGame
                                       ? std::get_if<TeamBoardPlay>(&workspace_.CurrentGame->State().Play)
                                       : nullptr;
                team && moment.Board && team->BuzzedKeypad > 0 && moment.Board->Stage() == BoardStage::BuzzedIn &&
                random.Integer(0, 3) > 0)
                keypad = team->BuzzedKeypad;
            return Press(random, ChosenPress{keypad, buzz ? ResponderKey::Enter : answers[random.Integer(0, 4)]});
        }
        // Before anything is open, and now and then meanwhile, the teacher leads on: over a question with the advance
        // and the judging keys, and elsewhere with the advance and the arrows, which pick a board's next question.
        static constexpr ResponderKey overQuestion[] = {ResponderKey::Enter, ResponderKey::Enter, ResponderKey::Right,
                                                        ResponderKey::Key1,  ResponderKey::Key2,  ResponderKey::Left};
        static constexpr ResponderKey elsewhere[] = {ResponderKey::Enter, ResponderKey::Enter, ResponderKey::Right,
                                                     ResponderKey::Down,  ResponderKey::Up,    ResponderKey::Left};
        const std::optional<ResponderKey> steer =
            moment.Board && !moment.Question && random.Integer(0, 2) > 0 ? TowardAnOpenSlot() : std::nullopt;
        Press(random,
              ChosenPress{0, steer ? *steer : (moment.Question ? overQuestion : elsewhere)[random.Integer(0, 5)]});
        // Half the time the teacher looks at what the press brought before pressing again.
        if (random.Integer(0, 1) == 0)
            LetTheChangeEnd(MomentOfPlay());
    }

    /// A keypad that a student of the game holds, as most presses of a class come from; now and then any keypad.
    [[nodiscard]] int ClassKeypad(RandomSource& random) const {
        std::vector<int> held;
        if (workspace_.CurrentGame)
            for (int keypad = 1; keypad <= kResponderCount; ++keypad)
                if (workspace_.CurrentGame->State().Slots[keypad - 1].Student != StudentId())
                    held.push_back(keypad);
        if (held.empty() || random.Integer(0, 5) == 0)
            return random.Integer(1, 49);
        return held[random.Integer(0, static_cast<int>(held.size()) - 1)];
    }

    /// The teacher's key that moves the board's highlight on toward the first question not yet played, as a teacher
    /// picks one, or Enter once it is there; nothing when every question has been played.
    [[nodiscard]] std::optional<ResponderKey> TowardAnOpenSlot() const {
        const Board* board = workspace_.CurrentGame ? workspace_.CurrentGame->State().AsBoard() : nullptr;
        if (!board || board->Column < 1 || board->Row < 1)
            return std::nullopt;
        const int columns = std::max(board->CategoryCount(), 1);
        // The arrows go round: the nearest open question, counting the presses either way.
        const auto presses = [](int from, int to, int count) {
            const int forward = (to - from + count) % count;
            return std::pair{std::min(forward, count - forward), forward <= count - forward};
        };
        std::optional<ResponderKey> best;
        int fewest = 100;
        for (int column = 1; column <= columns; ++column) {
            for (int row = 1; row <= 5; ++row) {
                if (!IsOpenPlace(board->Columns[column - 1].Slots[row - 1]))
                    continue;
                const auto [across, right] = presses(board->Column, column, columns);
                const auto [down, onward] = presses(board->Row, row, 5);
                if (across + down >= fewest)
                    continue;
                fewest = across + down;
                best = across > 0 ? (right ? ResponderKey::Right : ResponderKey::Left)
                       : down > 0 ? (onward ? ResponderKey::Down : ResponderKey::Up)
                                  : ResponderKey::Enter;
            }
        }
        return best;
    }

    /// Runs the clock on until the board takes keys again with none held back, or a few seconds have passed; other
    /// games get a moment. The time passes as any does: under a hold of the game's clocks it moves nothing.
    void LetTheChangeEnd(const PlayMoment& moment) {
        const QPointer<BoardPlay> board = moment.Board;
        for (int step = 0; step < (board ? 80 : 6); ++step) {
            QCoreApplication::processEvents();
            if (board && board->TakesKeys() && board->HeldPresses() == 0 && hub_.Waiting() == 0)
                return;
            LetTimePass(50);
        }
    }

    /// A student's press, or more often the teacher's, from where the run's presses come; with `chosen`, that press.
    void Press(RandomSource& random, std::optional<ChosenPress> chosen = {}) {
        if (devicesGivenUp_)
            return;
        const int keypad = chosen ? chosen->Keypad : random.Integer(0, 2) == 0 ? random.Integer(1, 49) : 0;
        // The teacher opens a game's menu often enough for the run to reach every item and the windows they open.
        const bool menu = chosen ? chosen->Key == ResponderKey::Question : keypad == 0 && random.Integer(0, 5) == 0;
        // The teacher's press comes from his remote, whichever number the settings give it.
        const int sentKeypad = keypad == 0 ? hub_.TeacherKeypad() : keypad;
        if (class_ && class_->From == PressesFrom::Receiver) {
            // The teacher may have chosen another port in the receiver's settings, which then leave this one shut; a
            // receiver pulled out sends nothing.
            if (!class_->Receiver || !responders_.Services().Ports.IsOpen(1))
                return;
            const ResponderKey key = menu ? ResponderKey::Question
                                     : chosen
                                         ? chosen->Key
                                         : kWandKeys[random.Integer(0, static_cast<int>(std::size(kWandKeys)) - 1)];
            const int before = accounted_ + static_cast<int>(hub_.Waiting());
            WandReceiver& receiver = *class_->Receiver;
            receiver.Send({{sentKeypad, key}});
            // The program decodes a record as it reads it from the port, and queues its press. Once the record is
            // read, one more turn of the loop and the press is queued or accounted for, or else kept by a reader that
            // is locked, as the wand tester's detection locks it, for later.
            bool read = false;
            const auto arrived = [&] { return accounted_ + static_cast<int>(hub_.Waiting()) > before; };
            const bool done = AwaitArrival(
                [&] {
                    if (arrived() || !responders_.Services().Ports.IsOpen(1))
                        return true;
                    return receiver.Unread() == 0 && std::exchange(read, true);
                },
                kNeverRead);
            if (!done)
                GiveUpOnTheDevices(u"a record that the receiver sent was never read from the port"_qs,
                                   u"keypad %1's key %2"_qs.arg(sentKeypad).arg(static_cast<int>(key)));
            else if (arrived())
                ++routing_.ThroughDevices;
            return;
        }
        if (class_ && class_->Server) {
            StandInServer& server = *class_->Server;
            // The server forwards the devices' requests only to a program registered for an activity: none is before a
            // game begins, after it ends, or once the teacher has turned the server's responders off.
            const ServerLink& link = responders_.Link();
            if (!server.HandlerConnected() || !link.IsRegistered() || !link.Active())
                return;
            const QString device = keypad == 0 ? u"teacher"_qs : u"device%1"_qs.arg(keypad);
            // A device that is not logged in, as one that the program has not seen or one of a game before, mostly
            // logs in.
            QString typed;
            // What the device's page offers now, its last screen brought up to the game as it stands.
            const QString page = chosen ? QString() : ScreenNow(device);
            std::optional<OfferedText> offered;
            // Over the set-up's pages the teacher's device goes back with the green key and on with the red one.
            const bool setUpPages = link.State() <= ActivityState::Waiting;
            if (chosen && keypad == 0 && setUpPages &&
                (chosen->Key == ResponderKey::Left || chosen->Key == ResponderKey::Right)) {
                typed = chosen->Key == ResponderKey::Left ? u"t"_qs : u"f"_qs;
            } else if (chosen) {
                typed = KeyDigit(chosen->Key) > 0 ? QString::number(KeyDigit(chosen->Key)) : QString();
            } else if (const std::vector<OfferedText> offers = OfferedOn(page);
                       !offers.empty() && random.Integer(0, 5) > 0) {
                // Mostly what the page offers, as a class does; now and then anything, as a student pressing at
                // random does.
                offered = offers[random.Integer(0, static_cast<int>(offers.size()) - 1)];
                typed = offered->Typed;
            } else {
                typed = QString::fromLatin1(
                    kStrayOnDevices[random.Integer(0, static_cast<int>(std::size(kStrayOnDevices)) - 1)]);
            }
            if (!chosen && !LoggedIn(device) && random.Integer(0, 4) > 0)
                typed = keypad == 0                    ? QString::number(ClassDevices::kTeacherPin)
                        : StudentAt(keypad) != nullptr ? StudentAt(keypad)->StudentNumber.trimmed()
                                                       : QString::number(7000 + keypad);
            // The teacher opens the menu from the device as often as from the receiver's remote, by the letter that
            // the device's screen gives it.
            if (const QString letter = menu ? MenuLetter(server.LastScreen(device)) : QString(); !letter.isEmpty()) {
                typed = letter;
                offered.reset();
            }
            if (offered && typed != offered->Typed)
                offered.reset();
            // Bringing the page up to the game runs the program's events, in which the game may have ended and let
            // go of the server: a request sent then would reach a program that reads no more.
            if (!server.HandlerConnected() || !link.IsRegistered() || !link.Active())
                return;
            const PlayMoment typedAt = MomentOfPlay();
            const int actionsBefore = actionsDone_;
            const std::vector<QString> sent = server.Send({{device, typed, {}}});
            if (AwaitReplies(sent)) {
                if (class_->ServerAway)
                    return;
                ++routing_.ThroughDevices;
                // A key that opens a window waits for its reply in the window's loop, where the run's other actions
                // go on: the reply then tells of their keys too, and judges this one no more.
                if (offered && actionsDone_ == actionsBefore)
                    CheckWhatTheOfferCameTo(device, page, *offered, server.ReplyTo(sent.front()), typedAt);
            } else {
                GiveUpOnTheDevices(u"a device had no screen back from the program"_qs,
                                   u"%1 typed \"%2\""_qs.arg(device, typed));
            }
            CheckTheDevicesScreens();
            devicesCheckedAt_ = actionsDone_ + 1;
            return;
        }
        const ResponderKey key = menu ? ResponderKey::Question
                                 : chosen
                                     ? chosen->Key
                                     : kPressedKeys[random.Integer(0, static_cast<int>(std::size(kPressedKeys)) - 1)];
        hub_.Deliver({.Keypad = sentKeypad, .Key = key, .Time = hub_.PressTime()});
    }

    /// The device's screen as the game stands now: what changed by the clock since its last screen is sent first, as
    /// the program does now and then by itself, and waited for.
    QString ScreenNow(const QString& device) {
        StandInServer& server = *class_->Server;
        ActivityScreens& screens = responders_.Screens();
        // A press made before, as a key that the teacher typed at the keyboard a moment ago, may still wait in the
        // hub's queue: the page is read once it has been given, as a device shows the screen that presses made before
        // it led to. Without that, a page built beneath an Enter still to come offered Show Unanswered, which the
        // Enter then showed, and the key typed from the page was refused for it.
        AwaitArrival([this] { return hub_.Waiting() == 0; }, kPressesBeforeThePageMilliseconds);
        screens.Refresh();
        AwaitArrival(
            [&] {
                const QString built = screens.LastBuilt(device);
                return built.isEmpty() || ReadDeviceScreen(server.LastScreen(device)) == ReadDeviceScreen(built);
            },
            kScreensFollowMilliseconds);
        return server.LastScreen(device);
    }

    /// One of the teacher's keys typed at the keyboard on the window in front, a game's screen, as it comes up.
    void TypeOnTheGame(QWidget& front, RandomSource& random) {
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Right, {}},
                                                                         {Qt::Key_Return, {}},
                                                                         {Qt::Key_Space, {}},
                                                                         {Qt::Key_Down, {}},
                                                                         {Qt::Key_Question, Qt::ShiftModifier},
                                                                         {Qt::Key_1, {}}};
        const auto& [key, modifiers] = keys[random.Integer(0, static_cast<int>(std::size(keys)) - 1)];
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && front.isAncestorOf(focus) ? focus : &front, key, modifiers);
        AwaitArrival([this] { return hub_.Waiting() == 0; }, 2000);
    }

    /// The game's screen on show: a board's, a race's, a tug of war's or a test's; null for none.
    [[nodiscard]] QWidget* GameScreenOnShow() const {
        for (QWidget* widget : host_.findChildren<QWidget*>())
            if (widget->isVisible() && (dynamic_cast<BoardScreen*>(widget) || dynamic_cast<RaceScreen*>(widget) ||
                                        dynamic_cast<TugScreen*>(widget) || dynamic_cast<TimelineScreen*>(widget)))
                return widget;
        return nullptr;
    }

    /// Follows the volume controls from their coming, in place of the window whose menu opened them, until the keys
    /// that the toolkit held back while they stood have been given: each of the teacher's presses made meanwhile, or
    /// still waiting as they came, is dropped for them as they go and acts on nothing that shows again; the class's
    /// presses are kept. The presses being given as they came, as the one that opened the menu, end as ever.
    void FollowTheVolumeControls() {
        QObject::connect(&hub_, &ResponderHub::Giving, &host_,
                         [this](const AnswerPress& press, QObject*) { inHand_.push_back(press); });
        QObject::connect(
            &hub_, &ResponderHub::Accounted, &host_,
            [this](const AnswerPress& press, const QString& window, PressOutcome outcome, const QString& reason) {
                const auto given = std::ranges::find(inHand_ | std::views::reverse, press);
                const bool wasGiven = given != inHand_.rend();
                if (wasGiven)
                    inHand_.erase(std::next(given).base());
                FollowAPressUnderTheVolumeControls(press, wasGiven, window, outcome, reason);
            });
        QObject::connect(&hub_, &ResponderHub::StandingAsideChanged, &host_, [this] {
            if (hub_.StandsAside()) {
                ++reached_.VolumeControlsOpened;
                QWidget* screen = GameScreenOnShow();
                ScreenStoodAside() = screen;
                auto* setUp = host_.findChild<QWidget*>(u"frmGameOptions"_qs);
                underVolume_ = UnderTheVolumeControls{.InHand = inHand_,
                                                      .TopAsTheyCame = windows_.Top(),
                                                      .TypedAt = screen                        ? screen
                                                                 : setUp && setUp->isVisible() ? setUp
                                                                                               : nullptr};
                return;
            }
            ScreenStoodAside() = nullptr;
            if (!underVolume_)
                return;
            // The toolkit gives what it held back once the program's loop takes input again, after the window is back,
            // to the window that the key was typed at.
            underVolume_->Ended.start();
            QPointer<QWidget> target = underVolume_->TypedAt ? underVolume_->TypedAt.data() : &host_;
            for (const auto& [key, modifiers] : underVolume_->HeldBack)
                QMetaObject::invokeMethod(
                    &host_,
                    [target, key, modifiers] {
                        if (target)
                            QTest::keyClick(target, key, modifiers);
                    },
                    Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                &host_,
                [this] {
                    if (underVolume_)
                        underVolume_->HeldBackGiven = true;
                },
                Qt::QueuedConnection);
        });
    }

    /// What became of a press, told as it left the hub, while the volume controls are followed
    /// (FollowTheVolumeControls): `given` to a window, or dropped.
    void FollowAPressUnderTheVolumeControls(const AnswerPress& press, bool given, const QString& window,
                                            PressOutcome outcome, const QString& reason) {
        if (!underVolume_)
            return;
        const bool forThem = outcome == PressOutcome::Refused && reason.contains(u"the volume controls"_qs);
        const bool teachers =
            !press.ForPageBeneath && (press.Keypad == hub_.TeacherKeypad() || press.Source == PressSource::Keyboard ||
                                      press.Source == PressSource::Mouse);
        const QString what = u"keypad %1's %2 from source %3, %4 by %5: %6"_qs.arg(press.Keypad)
                                 .arg(ResponderKeyName(press.Key))
                                 .arg(static_cast<int>(press.Source))
                                 .arg(outcome == PressOutcome::Refused ? u"refused"_qs
                                      : outcome == PressOutcome::Held  ? u"held"_qs
                                                                       : u"acted on"_qs,
                                      window.isEmpty() ? u"no window"_qs : window, reason);
        if (!teachers) {
            if (forThem)
                Report(u"a student's press was dropped for the volume controls"_qs, what);
            return;
        }
        if (forThem) {
            ++reached_.DroppedForTheVolumeControls;
            if (underVolume_->Ended.isValid() && press.Source == PressSource::Keyboard)
                ++reached_.HeldBackDropped;
            return;
        }
        // Dropped for another reason, as for a window that opened meanwhile, it acts on nothing either.
        if (!given)
            return;
        // A press made under the controls may be the same as the one that opened them, to its time.
        std::vector<AnswerPress>& inHand = underVolume_->InHand;
        if (const auto opener = std::ranges::find(inHand, press); opener != inHand.end()) {
            inHand.erase(opener);
            return;
        }
        Report(
            u"a teacher's press made while the volume controls stood, or waiting as they came, was not dropped "
            u"for them"_qs,
            what);
    }

    /// Whether a window of the program's has come on top of those that stood as the volume controls came, while they
    /// still stand.
    [[nodiscard]] bool WindowUnderTheVolumeControls() const {
        return hub_.StandsAside() && underVolume_ && windows_.Top() && windows_.Top() != underVolume_->TopAsTheyCame;
    }

    /// Nothing of the game is decided while the volume controls stand in place of its screen: no window of the
    /// program's comes up beneath them, as the teacher cannot see it.
    void CheckNothingOpensUnderTheVolumeControls() {
        if (!WindowUnderTheVolumeControls() || underVolume_->WindowReported)
            return;
        underVolume_->WindowReported = true;
        Report(u"a window of the program's came up while the volume controls stood"_qs,
               u"%1 at %2"_qs.arg(windows_.Top()->objectName(), MomentOfPlay().Label));
    }

    /// A step while the volume controls stand in place of a window: the class answers, the teacher presses on his
    /// remote or types at the keyboard, where the toolkit holds the key back until the program takes input again,
    /// time passes, or the teacher closes the controls.
    void WorkUnderTheVolumeControls(RandomSource& random) {
        ++reached_.StepsUnderTheVolumeControls;
        static constexpr ResponderKey kAnswers[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                                    ResponderKey::Key4, ResponderKey::Enter};
        static constexpr ResponderKey kTeachers[] = {ResponderKey::Right, ResponderKey::Enter,    ResponderKey::Left,
                                                     ResponderKey::Down,  ResponderKey::Question, ResponderKey::Key1,
                                                     ResponderKey::Clear};
        static constexpr std::pair<Qt::Key, Qt::KeyboardModifier> kTyped[] = {{Qt::Key_Right, Qt::NoModifier},
                                                                              {Qt::Key_Return, Qt::NoModifier},
                                                                              {Qt::Key_Space, Qt::NoModifier},
                                                                              {Qt::Key_Question, Qt::ShiftModifier},
                                                                              {Qt::Key_1, Qt::NoModifier}};
        const int roll = random.Integer(0, 7);
        if (roll == 0)
            return volume_.Close();
        if (roll <= 2)
            return Press(random, ChosenPress{ClassKeypad(random), kAnswers[random.Integer(0, 4)]});
        if (roll <= 4)
            return Press(random, ChosenPress{0, kTeachers[random.Integer(0, 6)]});
        if (roll == 5 && underVolume_)
            return underVolume_->HeldBack.push_back(kTyped[random.Integer(0, 4)]);
        LetTimePass(random.Integer(1, 4000));
    }

    /// While the keys that the toolkit held back under the volume controls are still to be given, once the controls
    /// have gone, what the run waits for: no press of its own comes between those keys and what they find. Empty
    /// otherwise. A press that waits on past a moment is left to the hub's other rules.
    QString KeysHeldBackUnderTheVolumeControls() {
        if (!underVolume_ || !underVolume_->Ended.isValid())
            return {};
        if (!underVolume_->HeldBackGiven || (hub_.Waiting() > 0 && underVolume_->Ended.elapsed() < 2000))
            return u"the keys held back under the volume controls"_qs;
        underVolume_.reset();
        return {};
    }

    /// Whether `press`, given to `window`, is a key of the keyboard that stands for no one: one that a remote has, on
    /// a window that reads the keyboard as keypad 0's, while the teacher's remote has another number than 0. A game at
    /// one keyboard, and a team's buzz or answer on the board, are the players' own.
    [[nodiscard]] bool IsNoOnesDeskKey(const AnswerPress& press, QObject* window) const {
        // A key that a remote has too, as a screen that asks for every key of the keyboard gets it by its virtual key.
        const bool remotes = press.Key != ResponderKey::Unknown ||
                             TranslateKeyboardKey(press.VirtualKey, {.Digits = true, .Arrows = true}).has_value();
        if (press.Source != PressSource::Keyboard || press.ForPageBeneath || !remotes || hub_.TeacherKeypad() == 0)
            return false;
        const auto* target = dynamic_cast<const PressTarget*>(window);
        while (target && target->PassesPressesTo())
            target = dynamic_cast<const PressTarget*>(target->PassesPressesTo());
        if (!target || target->ReadsDeskPressesAs() != DeskPresses::KeypadZero)
            return false;
        if (const Game* game = workspace_.CurrentGame.get(); game && game->Options().Device() == PressSource::Keyboard)
            return false;
        const PlayMoment moment = MomentOfPlay();
        return !(moment.Board && moment.Board->IsTeamGame() &&
                 (moment.Board->Stage() == BoardStage::BuzzIn || moment.Board->Stage() == BoardStage::BuzzedIn));
    }

    /// A key of the keyboard that is no one's (IsNoOnesDeskKey) is refused for that, or held to be, and changes
    /// nothing of the game.
    void CheckTheDeskKey(const AnswerPress& press, const QString& window, PressOutcome outcome, const QString& reason,
                         const PlayMoment& before) {
        if (outcome == PressOutcome::Held)
            return;
        const QString what = u"%1 on %2 at %3"_qs.arg(ResponderKeyName(press.Key), window, before.Label);
        if (outcome != PressOutcome::Refused)
            return Report(u"a key of the keyboard acted while the teacher's remote has another number"_qs, what);
        if (reason != DeskPressRefusal(hub_.TeacherKeypad())) {
            // Refused before it was read as anyone's, as on a game that is closing.
            if (qEnvironmentVariableIsSet("TRACE_ROUTING"))
                qInfo().noquote() << "a key of the keyboard refused otherwise:" << what << reason;
            return;
        }
        ++reached_.DeskKeysRefused;
        const PlayMoment after = MomentOfPlay();
        if (after.Label != before.Label || after.Open != before.Open || after.Question != before.Question)
            Report(u"a key of the keyboard refused as no one's changed the game"_qs,
                   what + u", after which it stood at "_qs + after.Label);
    }

    /// A text that the device's page offered is taken: one that the page says plainly acts now is not refused. The
    /// help's pages and a box's typed entry are left by "clr" as they offer.
    void CheckWhatTheOfferCameTo(const QString& device, const QString& page, const OfferedText& offered,
                                 const QString& reply, const PlayMoment& typedAt) {
        ++reached_.OfferedTyped;
        if (offered.Typed == u"clr")
            ++reached_.ClearsTyped;
        const QString refusal = RefusalOn(reply);
        if (!offered.Sure || refusal.isEmpty())
            return;
        // A key refused changes nothing: a page that the reply shows changed came from the clock, which moved the game
        // on as the key went, and the key was typed on a page gone by.
        const DeviceScreen shown = ReadDeviceScreen(page);
        if (ReadDeviceScreen(reply) != shown)
            return;
        const QWidget* top = windows_.Top();
        if (const Game* game = workspace_.CurrentGame.get(); game && OfferedYetRefused(game->Kind(), refusal)) {
            ++reached_.OfferedYetRefused;
            if (qEnvironmentVariableIsSet("TRACE_ROUTING"))
                qInfo().noquote() << "a known fault: an offered key refused:" << device << offered.Typed << refusal;
            return;
        }
        Report(u"a key that a device's page offered was refused"_qs,
               u"%1 typed \"%2\" at %3%4 on \"%5\" (%6): %7"_qs.arg(
                   device, offered.Typed, typedAt.Label, top ? u" under "_qs + top->objectName() : QString(),
                   shown.Prompt.left(160), shown.Choices.join(u", "_qs), refusal));
    }

    /// After every press of a device: the server's state follows the game's stage, and each logged-in device's last
    /// screen is the one that state gives it. The screens of a change follow by a moment, as the keys that made it are
    /// acted on first.
    void CheckTheDevicesScreens() {
        // A press of a device's whose reply the run waited for as the program was killed has no game left to show.
        if (killed_)
            return;
        StandInServer& server = *class_->Server;
        const ServerLink& link = responders_.Link();
        if (const ServerResponder* teacher = responders_.Link().Responders().Teacher(); teacher && teacher->Assigned)
            CheckTheTeachersLetters(ReadDeviceScreen(server.LastScreen(teacher->DeviceAddress)));
        QString fault;
        const auto settled = [&] {
            fault.clear();
            if (!server.HandlerConnected() || !link.IsRegistered() || !link.Active() || link.Lost() || link.Waiting())
                return true;
            // A window answered by the run's press has gone while the loop that waits for it returns only once the
            // run's step ends: the game tells the devices what comes after the window only then, as a tug of war
            // its review after the box that asks whether the teacher's own question counts.
            if (windows_.TopClosing())
                return true;
            fault = ScreenOutOfStep();
            return fault.isEmpty();
        };
        // The program may be killed while the run waits, in a step of its own.
        if (AwaitArrivalAfterThePrograms(settled, kScreensFollowMilliseconds) || killed_)
            return;
        // The first of each kind is told whole, so that a failed run says where the devices fell out of step.
        if (++routing_.Broken[fault.left(fault.indexOf(u':'))] == 1 || qEnvironmentVariableIsSet("TRACE_ROUTING")) {
            qInfo().noquote() << fault;
            WriteDebugLog(fault);
        }
    }

    /// After a step that no device made, as a key at the keyboard, a click or the time passing: once the devices have
    /// been sent what the step changed, as the program sends it by itself within a moment, their screens are those of
    /// the game as it stands. A device's own press is checked as its reply comes (Press).
    void CheckTheDevicesAfterTheStep() {
        if (!class_ || !class_->Server || class_->ServerAway || devicesGivenUp_ || devicesCheckedAt_ == actionsDone_)
            return;
        const ServerLink& link = responders_.Link();
        if (!class_->Server->HandlerConnected() || !link.IsRegistered() || !link.Active())
            return;
        AwaitArrival([this] { return hub_.Waiting() == 0; }, kPressesBeforeThePageMilliseconds);
        responders_.Screens().Refresh();
        CheckTheDevicesScreens();
    }

    /// Through one game each place of the teacher's menu on his device, its page and letter, names one entry,
    /// whatever the moment or the options leave out of it: an entry not for now keeps its place. One entry may say
    /// what it does now, as the first, the question's next step, does. The statistics' and the token page's menus are
    /// those of other windows, each with letters of its own.
    void CheckTheTeachersLetters(const DeviceScreen& shown) {
        const Game* game = workspace_.CurrentGame.get();
        if (!game || shown.Type != u"abcde" || !IsTeachersMenu(shown.Prompt))
            return;
        const bool poll = game->Kind() == ActivityKind::Poll;
        const QString menu = shown.Choices.contains(u"Grade Distribution"_qs)
                                 ? u"statistics %1"_qs.arg(game->Option(Opt::GameMode).ToInt())
                             : shown.Choices.contains(u"Assign Random Tokens"_qs) ? u"tokens"_qs
                                                                                  : u"game"_qs;
        if (game != lettersOf_ || game->Kind() != lettersKind_) {
            lettersOf_ = game;
            lettersKind_ = game->Kind();
            letters_.clear();
        }
        static const QSet<QString> steps{u"Show Answer Choices"_qs,
                                         u"Allow Student Responses"_qs,
                                         u"Continue"_qs,
                                         u"End Question"_qs,
                                         u"No Guess"_qs,
                                         u"Check Answer"_qs,
                                         u"Show Correct Answer"_qs};
        const QString page = shown.Prompt == kChoicesBefore || shown.Prompt == kSecondPageAlone ? u"2"_qs : QString();
        for (qsizetype i = 0; i < shown.Choices.size(); ++i) {
            QString entry = QString(shown.Choices[i]).remove(kNotNow);
            if (!poll && menu == u"game" && steps.contains(entry))
                entry = u"the question's next step"_qs;
            else if (entry == u"Show Next Statistics")
                entry = u"Show Statistics"_qs;
            else if (entry == u"Test Options")
                entry = u"Options"_qs;
            const QString place = u"%1 %2%3"_qs.arg(menu, page, QChar(static_cast<char16_t>(u'a' + i)));
            const auto [kept, first] = letters_.try_emplace(place, entry);
            if (!first && kept->second != entry &&
                ++routing_.Broken[u"a letter of the teacher's device on another entry"_qs] == 1)
                qInfo().noquote() << u"a letter of the teacher's device on another entry: %1 is %2, before %3"_qs.arg(
                    place, entry, kept->second);
        }
    }

    /// What stands out of step between the game, the server's state and the devices' screens, in words, the rule
    /// first; empty when all agree. Reads what the devices were sent, and asks the program nothing that it would
    /// remember.
    [[nodiscard]] QString ScreenOutOfStep() {
        ServerLink& link = responders_.Link();
        const StandInServer& server = *class_->Server;
        const PlayMoment moment = MomentOfPlay();
        const ActivityState state = link.State();
        if (const QString wrong = GameOver() ? QString() : StateOutOfStep(moment, state); !wrong.isEmpty())
            return wrong;
        for (const ServerResponder* device : link.Responders().All()) {
            const QString address = device->DeviceAddress;
            if (!device->Assigned || address.isEmpty() || !link.HasAsked(address) || link.Answering(address))
                continue;
            // A device whose key went on past its reply waits for that key, offered nothing, as the run's own
            // action may hold it, run from the loop of a window that the key before it opened.
            if (responders_.Screens().KeysOverdue(device->RemoteNumber))
                continue;
            const DeviceScreen shown = ReadDeviceScreen(server.LastScreen(address));
            // A game that has ended says so to every device that asked; no game shows then.
            if (shown.Prompt.startsWith(u"The activity has ended."_qs) && moment.Label == u"no game")
                continue;
            if (const QString wrong = device->TeacherRemote ? WrongTeachersScreen(shown, state, moment)
                                                            : WrongStudentsScreen(*device, shown, state, moment, link);
                !wrong.isEmpty())
                return u"a device's last screen is not the one for the game's present stage: %1 at %2, state %3, %4"_qs
                    .arg(address, moment.Label)
                    .arg(static_cast<int>(state))
                    .arg(wrong);
        }
        return {};
    }

    /// Whether the board in play is used up and shows its results.
    [[nodiscard]] bool BoardOver() const {
        const Board* board = workspace_.CurrentGame ? workspace_.CurrentGame->State().AsBoard() : nullptr;
        return board && board->Ended;
    }

    /// Whether the game in play has come to its end: the board used up, any other game being recorded, except a poll
    /// whose bar asks a question of the teacher's own after its end, which the class answers.
    [[nodiscard]] bool GameOver() const {
        const Game* game = workspace_.CurrentGame.get();
        if (!game)
            return false;
        if (game->State().AsBoard())
            return BoardOver();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* bar = dynamic_cast<ActivityBar*>(window);
                bar && bar->isVisible() && bar->Flow().Mode() == BarMode::Impromptu)
                return false;
        // A tug of war that asked nothing records no session at its end, and is over all the same.
        if (const PlayMoment moment = MomentOfPlay(); moment.Tug && moment.Tug->IsOver())
            return true;
        return game->State().Options.Mode() == GameMode::Recording;
    }

    /// Whether the server's state is the one for the game's stage while nothing stands over the game: a question
    /// open, one about to open or ended, and the board between questions.
    [[nodiscard]] static QString StateOutOfStep(const PlayMoment& moment, ActivityState state) {
        if (moment.Label == u"no game" || state == ActivityState::Modal || state == ActivityState::Statistics ||
            state == ActivityState::ImpromptuAnswer || state == ActivityState::TokenChoice)
            return {};
        const auto wrong = [&](const char* expected) {
            return u"the server's state is not the one for the game's present stage: %1 in state %2, not %3"_qs
                .arg(moment.Label)
                .arg(static_cast<int>(state))
                .arg(QString::fromLatin1(expected));
        };
        if (moment.Open && state != ActivityState::QuestionOpen)
            return wrong("the question open");
        // The board's question stays open for its devices while the answer given waits to be judged and scored.
        const bool judging = moment.Board && (moment.Board->Stage() == BoardStage::Final ||
                                              moment.Board->Stage() == BoardStage::Scoring);
        if (moment.Question && !moment.Open && state != ActivityState::QuestionAhead &&
            state != ActivityState::QuestionEnded && !(judging && state == ActivityState::QuestionOpen))
            return wrong("a question about to open or ended");
        if (moment.Board && moment.Board->Stage() == BoardStage::Board && state != ActivityState::QuestionWall)
            return wrong("the board between questions");
        return {};
    }

    /// Why the teacher's device should show other than `shown` in `state`, or empty.
    [[nodiscard]] QString WrongTeachersScreen(const DeviceScreen& shown, ActivityState state,
                                              const PlayMoment& moment) const {
        const auto saying = [&](const QString& text) {
            return shown.Prompt == text ? QString()
                                        : u"the teacher's device shows \"%1\", not \"%2\""_qs.arg(shown.Prompt, text);
        };
        const int s = static_cast<int>(state);
        // A box or menu over the game, answered from the device: the prompt may say how below. A box that asks for
        // text shows its own prompt and says how to fill it and answer it.
        if (state == ActivityState::Modal) {
            const bool asksForText = shown.Prompt.contains(u"\nType the text and then press Enter; then "_qs);
            return shown.Prompt.startsWith(u"Make your selection\n"_qs) || asksForText
                       ? QString()
                       : saying(u"Make your selection"_qs);
        }
        // The set-up's welcome leaves out a way on that the page shown refuses, as back from its first page. Below
        // the ways on, More Options says how to choose a row and step it.
        if (s <= 2) {
            const QStringList lines = shown.Prompt.split(u'\n');
            const QStringList ways{u"Press Green to go back"_qs, u"Press Red to go forward"_qs,
                                   u"Type a row's number to choose it."_qs};
            const auto rowsWays = [](const QString& line) {
                return line.startsWith(u"Row "_qs) && line.contains(u": type "_qs);
            };
            const bool welcome = lines.first() == u"Welcome to the Quovlet!"_qs &&
                                 std::ranges::all_of(lines.mid(1), [&](const QString& line) {
                                     return ways.contains(line) || rowsWays(line);
                                 });
            return welcome ? QString()
                           : saying(u"Welcome to the Quovlet!\nPress Green to go back\nPress Red to go forward"_qs);
        }
        const bool adjusting = shown.Prompt.startsWith(u"Type the number of the team whose score"_qs) ||
                               shown.Prompt.startsWith(u"Team "_qs);
        // A board used up may have its scores adjusted from the device.
        if (BoardOver() && state != ActivityState::Statistics && adjusting)
            return {};
        if (state == ActivityState::QuestionWall) {
            // Or the scores' adjustment, which the board runs over its wall, and which its prompt may offer below.
            static const QString wall =
                u"Press A-E and then press Enter to select the category, then press 1-5 and then press Enter to "
                u"select the point value and start the question"_qs;
            if (adjusting || shown.Prompt == wall || shown.Prompt.startsWith(wall + u'\n'))
                return {};
            return saying(wall);
        }
        if (state == ActivityState::ImpromptuAnswer) {
            if (shown.Prompt == u"Select the correct answer to the question."_qs)
                return {};
            return saying(u"Press Yes or No to determine if the student should get points for the answer given"_qs);
        }
        if (s > 10)
            return saying(u"Welcome to the Quovlet!"_qs);
        // An adjuster open over the race or the tug of war takes his keys: his device shows it, not the menu. Under a
        // window of his over the game, as the statistics, the window takes them; so at the game's end too.
        if (moment.Adjuster && windows_.Top() == nullptr) {
            if (shown.Prompt.startsWith(*moment.Adjuster))
                return {};
            return u"the teacher's device shows \"%1\", not the adjuster \"%2...\""_qs.arg(shown.Prompt,
                                                                                           *moment.Adjuster);
        }
        // A menu of the state's choices: its first choice follows the question, shown or not, on to its answer. An
        // entry that the game would not take now keeps its place, said not to be for now; a game that takes nothing
        // asks the teacher to wait. A menu longer than the device's letters shows one page of five at a time, turned
        // by Red and Green, and never a page of nothing while another offers something.
        const std::vector<QStringList> menu = TakenByTheGame(TeachersMenu(state), state, moment);
        const auto notNow = [](const QStringList& entry) { return entry.front().endsWith(kNotNow); };
        // The wait says the game's reason where it gives one for all it refuses, as "the cars are running".
        if (std::ranges::all_of(menu, notNow))
            return shown.Prompt.startsWith(u"Please wait: "_qs) && shown.Prompt.endsWith(u'.') &&
                           shown.Choices.isEmpty()
                       ? QString()
                       : saying(u"Please wait: the game takes no choice just now."_qs);
        constexpr std::size_t pageSize = 5;
        const std::size_t pages = (menu.size() + pageSize - 1) / pageSize;
        const std::size_t page = shown.Prompt == kChoicesBefore || shown.Prompt == kSecondPageAlone ? 1 : 0;
        const auto pageAt = [&](std::size_t at) {
            return std::pair{menu.begin() + static_cast<std::ptrdiff_t>(std::min(menu.size(), at * pageSize)),
                             menu.begin() + static_cast<std::ptrdiff_t>(std::min(menu.size(), (at + 1) * pageSize))};
        };
        const auto [first, last] = pageAt(page);
        // The prompt points to the other page only while it offers something.
        const auto offers = [&](std::size_t at) {
            const auto [from, to] = pageAt(at);
            return at < pages && !std::all_of(from, to, notNow);
        };
        const bool later = offers(page + 1);
        const bool earlier = page > 0 && offers(page - 1);
        const QString prompt = later      ? kMoreChoices
                               : earlier  ? kChoicesBefore
                               : page > 0 ? kSecondPageAlone
                                          : u"Make your selection:"_qs;
        bool matches = shown.Prompt == prompt && shown.Choices.size() == std::distance(first, last);
        for (auto entry = first; matches && entry != last; ++entry)
            matches = entry->contains(shown.Choices[static_cast<qsizetype>(entry - first)]);
        if (matches && std::all_of(first, last, notNow))
            return u"the teacher's device shows a page of his menu that offers nothing: \"%1\""_qs.arg(
                shown.Choices.join(u", "_qs));
        if (matches)
            return {};
        QStringList expected;
        for (auto entry = first; entry != last; ++entry)
            expected << entry->join(u" or "_qs);
        const QWidget* top = windows_.Top();
        return u"the teacher's menu is \"%1\" under \"%2\", not \"%3\" under \"%4\"%5"_qs.arg(
            shown.Choices.join(u", "_qs), shown.Prompt, expected.join(u", "_qs), prompt,
            top ? u" under "_qs + top->objectName() : QString());
    }

    /// `menu` with each entry whose key the board, the race or the tug of war does not take now said not to be for now,
    /// while no window of the teacher's stands over it but a guide that passes his keys on; the whole menu for the
    /// other games. Where the game shows no answer by Enter the advance stands first.
    [[nodiscard]] std::vector<QStringList> TakenByTheGame(std::vector<QStringList> menu, ActivityState state,
                                                          const PlayMoment& moment) const {
        const QWidget* top = windows_.Top();
        const bool keysToTheGame = top == nullptr || (moment.GuidePassesKeysOn && top->objectName() == u"frmWandGuide");
        if (!moment.TeacherTakes || !keysToTheGame || state == ActivityState::Statistics)
            return menu;
        static const std::map<QString, ResponderKey> keys{{u"Continue"_qs, ResponderKey::Right},
                                                          {u"Show Answer Choices"_qs, ResponderKey::Right},
                                                          {u"Allow Student Responses"_qs, ResponderKey::Right},
                                                          {u"End Question"_qs, ResponderKey::Right},
                                                          {u"No Guess"_qs, ResponderKey::Right},
                                                          {u"Check Answer"_qs, ResponderKey::Right},
                                                          {u"Show Statistics"_qs, ResponderKey::Down},
                                                          {u"Show Next Statistics"_qs, ResponderKey::Down},
                                                          {u"Show Unanswered"_qs, ResponderKey::Minus},
                                                          {u"Options"_qs, ResponderKey::Question},
                                                          {u"Test Options"_qs, ResponderKey::Question},
                                                          {u"Help"_qs, ResponderKey::LowerRight},
                                                          {u"Show Correct Answer"_qs, ResponderKey::Enter},
                                                          {u"Adjust Scores"_qs, ResponderKey::Key1}};
        // The poll's menu has keys of its own: its digits go on and end answering, and its arrows step the slides.
        static const std::map<QString, ResponderKey> pollKeys{
            {u"Continue"_qs, ResponderKey::Key1},         {u"End Question"_qs, ResponderKey::Key2},
            {u"Next Slide"_qs, ResponderKey::Right},      {u"Previous Slide"_qs, ResponderKey::Left},
            {u"Show Unanswered"_qs, ResponderKey::Minus}, {u"Show Correct"_qs, ResponderKey::Enter},
            {u"Show Statistics"_qs, ResponderKey::Down},  {u"Options"_qs, ResponderKey::Question}};
        const bool poll = workspace_.CurrentGame && workspace_.CurrentGame->Kind() == ActivityKind::Poll;
        // The race is left by the remote's upper right key, the other games by its upper left.
        const bool race = workspace_.CurrentGame && workspace_.CurrentGame->Kind() == ActivityKind::Race;
        const ResponderKey quit = race ? ResponderKey::UpperRight : ResponderKey::UpperLeft;
        std::vector<QStringList> taken;
        for (const QStringList& entry : menu) {
            const bool anyTaken = std::ranges::any_of(entry, [&](const QString& caption) {
                if (caption == u"Save and Quit")
                    return moment.TeacherTakes(quit);
                const std::map<QString, ResponderKey>& keysOfGame = poll ? pollKeys : keys;
                const auto key = keysOfGame.find(caption);
                return key == keysOfGame.end() || moment.TeacherTakes(key->second);
            });
            if (anyTaken) {
                taken.push_back(entry);
                continue;
            }
            QStringList notNow;
            for (const QString& caption : entry)
                notNow << caption + kNotNow;
            taken.push_back(notNow);
        }
        return taken;
    }

    /// The entries of the teacher's menu in `state` for the game in play, each with the captions it may have, every
    /// page of it: an entry that the moment does without keeps its place, said not to be for now.
    [[nodiscard]] std::vector<QStringList> TeachersMenu(ActivityState state) const {
        const ActivityKind kind = workspace_.CurrentGame ? workspace_.CurrentGame->Kind() : ActivityKind::TeamBoard;
        const std::vector<QStringList> statistics{
            {u"Go back"_qs}, {u"Grade Distribution"_qs}, {u"Question Statistics"_qs}, {u"Student Statistics"_qs}};
        const auto now = [](bool of, QStringList captions) {
            if (!of) {
                for (QString& caption : captions)
                    caption += kNotNow;
            }
            return captions;
        };
        const bool over = GameOver() && state != ActivityState::Statistics;
        const bool ahead = !over && state == ActivityState::QuestionAhead;
        const bool open = !over && state == ActivityState::QuestionOpen;
        const bool ended = !over && state == ActivityState::QuestionEnded;
        if (state == ActivityState::Statistics)
            return statistics;
        if (kind == ActivityKind::Poll) {
            // A slide show is stepped by the poll's arrows over a question of the teacher's own.
            bool slides = false;
            bool ownQuestion = false;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                slides = slides || (window->objectName() == u"frmPowerPoint" && window->isVisible());
                if (auto* bar = qobject_cast<ActivityBar*>(window); bar && bar->isVisible())
                    ownQuestion = bar->Flow().Mode() == BarMode::Impromptu;
            }
            slides = slides && ownQuestion && !over;
            // Continue goes on from a question that is not open, End Question closes one that is.
            return {now(!over && !open, {u"Continue"_qs}), now(open, {u"End Question"_qs}),
                    now(open, {u"Show Unanswered"_qs}),    now(ended, {u"Show Correct"_qs}),
                    now(ended, {u"Show Statistics"_qs}),   {u"Options"_qs},
                    now(slides, {u"Next Slide"_qs}),       now(slides, {u"Previous Slide"_qs})};
        }
        if (!over && !ahead && !open && !ended)
            return {{u"Go Back"_qs}, {u"Play Game"_qs}, {u"Assign Random Tokens"_qs}, {u"Change Token Set"_qs}};
        const bool board = kind == ActivityKind::TeamBoard || kind == ActivityKind::GradedBoard;
        QStringList step{u"Continue"_qs};
        if (ahead)
            step = {u"Continue"_qs, u"Show Answer Choices"_qs, u"Allow Student Responses"_qs};
        else if (open)
            step = {u"End Question"_qs, u"No Guess"_qs, u"Check Answer"_qs};
        else if (ended)
            step = {u"Show Correct Answer"_qs, u"Continue"_qs};
        // The quick test is a timeline test that the teacher made on the spot; while it runs its first entry waits.
        if (kind == ActivityKind::Timeline || kind == ActivityKind::QuickTest)
            return {now(!over && !open, open ? QStringList{u"Continue"_qs} : step),
                    {open ? u"Test Options"_qs : u"Options"_qs},
                    now(ahead || open, {u"Save and Quit"_qs}),
                    now(open, {u"Help"_qs}),
                    now(ended, {u"Show Next Statistics"_qs})};
        // The board may be left at any stage, the others before a question opens; a used-up board with teams may
        // still have its scores corrected.
        // A tug of war's winner and a question of a finished tug or race looked at again go on by the advance.
        const PlayMoment moment = MomentOfPlay();
        const bool advancesOver =
            (moment.Tug && moment.Tug->IsOver() && moment.Tug->TeacherKeyRefusal(ResponderKey::Right).isEmpty()) ||
            (moment.Race && moment.Race->Reviewing());
        // A tug of war is left from its end by its close key too.
        const bool tugOver = over && moment.Tug && moment.Tug->IsOver();
        std::vector<QStringList> menu{now(!over || advancesOver, step),
                                      now(open || ended, {ended ? u"Show Next Statistics"_qs : u"Show Statistics"_qs}),
                                      now(open, {u"Show Unanswered"_qs}),
                                      {u"Options"_qs},
                                      now(board || ahead || tugOver, {u"Save and Quit"_qs})};
        if (kind == ActivityKind::TeamBoard)
            menu.push_back(now(over, {u"Adjust Scores"_qs}));
        return menu;
    }

    /// Why a student's device should show other than `shown` in `state` at `moment`, or empty.
    [[nodiscard]] QString WrongStudentsScreen(const ServerResponder& device, const DeviceScreen& shown,
                                              ActivityState state, const PlayMoment& moment, const ServerLink& link) {
        const auto saying = [&](const QString& text) {
            const QString expected = QString(text).remove(u'\r');
            return shown.Prompt == expected
                       ? QString()
                       : u"a student's device shows \"%1\", not \"%2\""_qs.arg(shown.Prompt, expected);
        };
        // Where the class cannot answer, the device offers no key to answer with.
        const auto sayingAlone = [&](const QString& text) {
            if (const QString wrong = saying(text); !wrong.isEmpty())
                return wrong;
            return shown.Choices.isEmpty()
                       ? QString()
                       : u"a student's device offers %1 choices while answering is closed"_qs.arg(shown.Choices.size());
        };
        const StudentRow* student = StudentAt(device.RemoteNumber);
        const QString name = student && student->Id.Key() == device.StudentId
                                 ? student->FirstName.trimmed() + u' ' + student->LastName.trimmed()
                                 : QString();
        const Game* game = workspace_.CurrentGame.get();
        if (GameOver() && state != ActivityState::Modal)
            return sayingAlone(u"The game is over. Thank you for taking part!"_qs);
        // Under the teacher's window the class answers the question open beneath as before, each student of a test at
        // his own pace his own, or is told that it is locked; the teams buzz on the board as before, and a device
        // whose team's buzz the board keeps for the window's end says so.
        const bool underWindow = (state == ActivityState::Modal || state == ActivityState::Statistics) && !GameOver();
        // What the devices were told of the game beneath, as a poll waiting for its impromptu question's answer.
        const auto* devices = dynamic_cast<const ActivityScreens*>(link.Screens());
        const ActivityState beneath = devices ? devices->Stage() : ActivityState::QuestionOpen;
        if (underWindow && (moment.Open || moment.AnswersInvited) &&
            (beneath == ActivityState::QuestionOpen ||
             (beneath == ActivityState::QuestionAhead && moment.AnswersInvited)))
            return moment.AnswersLocked ? sayingAlone(u"Your teacher has locked the answers for now. Please wait."_qs)
                                        : WrongAnswerScreen(device, shown, moment);
        // A board whose answer given waits to be judged keeps its question open for the devices, or not, as without
        // the window: either screen is the one for it.
        if (underWindow && moment.Board &&
            (moment.Board->Stage() == BoardStage::Final || moment.Board->Stage() == BoardStage::Scoring) &&
            !sayingAlone(state == ActivityState::Modal ? u". . ."_qs : u"Get ready . . ."_qs).isEmpty())
            return WrongAnswerScreen(device, shown, moment);
        switch (state) {
            case ActivityState::Modal: return sayingAlone(u". . ."_qs);
            case ActivityState::RollCall: {
                const bool seated = game && device.RemoteNumber >= 1 && device.RemoteNumber <= kResponderCount &&
                                    !game->State().Slots[device.RemoteNumber - 1].Student.IsBlank();
                return saying(seated ? u"You are now logged in!"_qs : u"Press Enter to log in"_qs);
            }
            case ActivityState::Prompt:
            case ActivityState::TokenChoice:
                // A student who has joined a team is told which, in place of being asked.
                if (state == ActivityState::Prompt && game && game->State().TeamOfKeypad(device.RemoteNumber) > 0 &&
                    shown.Prompt.contains(u"You have joined "_qs))
                    return {};
                return saying(QString(link.PromptMessage()).replace(u"[student]"_qs, name));
            case ActivityState::Waiting:
                return saying(u"Welcome to the Quovlet, "_qs + name +
                              u"\nPlease wait for your teacher to instruct you to press Enter"_qs);
            case ActivityState::QuestionAhead:
                // Where an answer would count, as at a tug of war's Get Set, the device asks for it.
                return moment.AnswersInvited ? WrongAnswerScreen(device, shown, moment) : sayingAlone(u"Get Ready!"_qs);
            case ActivityState::QuestionEnded: return sayingAlone(u"Get Ready!"_qs);
            case ActivityState::QuestionOpen:
                // Where the game takes no answer, as under an adjuster, the device asks for none.
                return moment.AnswersLocked
                           ? sayingAlone(u"Your teacher has locked the answers for now. Please wait."_qs)
                           : WrongAnswerScreen(device, shown, moment);
            default: return saying(u"Get ready . . ."_qs);
        }
    }

    /// Why a student's device shows other than what an open question asks of him: on a team's board to buzz, to answer
    /// for his team or to wait for the team that does; in a test at his own pace his own question; elsewhere to answer,
    /// with the question's choices when it has them.
    [[nodiscard]] QString WrongAnswerScreen(const ServerResponder& device, const DeviceScreen& shown,
                                            const PlayMoment& moment) {
        const Game* game = workspace_.CurrentGame.get();
        const auto wrong = [&](const char* asked) {
            return u"a student's device shows \"%1\" with %2 choices, while the question asks %3"_qs.arg(shown.Prompt)
                .arg(shown.Choices.size())
                .arg(QString::fromLatin1(asked));
        };
        if (moment.Board && game && game->Kind() == ActivityKind::TeamBoard) {
            static const QRegularExpression boardPrompt(
                u"^(Buzz in! |You buzzed in! |Team \\d+ buzzed in\\.|It is Team \\d+'s turn|Your team |"
                u"Your team's buzz is in\\.|Your answer is in\\.|Your remote is on no team)"_qs);
            const BoardStage stage = moment.Board->Stage();
            if ((stage == BoardStage::BuzzIn || stage == BoardStage::BuzzedIn) &&
                !boardPrompt.match(shown.Prompt).hasMatch())
                return wrong("to buzz in, answer for the team or wait for it");
            return {};
        }
        if (game && (game->Kind() == ActivityKind::Timeline || game->Kind() == ActivityKind::QuickTest)) {
            // A device whose remote holds no student of the test, or whose student is on none of its questions, is
            // told that nothing of the test is his to answer. His own question is the one at his place in the version
            // he checked in with (the first where the test lacks that one), offered with its choices, or moved on
            // from by Enter where it is answered in words.
            const auto* play = std::get_if<TimelinePlay>(&game->State().Play);
            const Sequence* sequence = game->State().AsSequence();
            const int remote = device.RemoteNumber;
            const PlayQuestion* own = nullptr;
            int position = 0;
            if (play && sequence && !sequence->Versions.empty() && remote >= 1 && remote <= kResponderCount &&
                !game->State().Slots[remote - 1].Student.IsBlank()) {
                const int held = game->State().Slots[remote - 1].Version;
                const int version = held >= 1 && held <= static_cast<int>(sequence->Versions.size()) &&
                                            !sequence->Versions[held - 1].Entries.empty()
                                        ? held
                                        : 1;
                const std::vector<PlayQuestion>& entries = sequence->Versions[version - 1].Entries;
                position = play->Students[remote - 1].Position;
                if (position >= 1 && position <= static_cast<int>(entries.size()))
                    own = &entries[position - 1];
            }
            if (!own)
                return shown.Message && shown.Prompt.startsWith(u"There is no question of this test for you"_qs)
                           ? QString()
                           : wrong("nothing of a device whose student has no question of the test");
            const OpenCourse* course = workspace_.Course();
            const std::optional<Question> question = course ? course->Bank().Find(own->Id) : std::nullopt;
            const bool inWords = question && question->IsFreeResponse();
            if (shown.Prompt != (inWords ? u"Free response question. Press Enter to move on to the next question."_qs
                                         : u"Type in your answer and press Enter to continue:"_qs))
                return wrong(inWords ? "the student's own question, answered in words"
                                     : "an answer to the student's own question");
            const qsizetype choices =
                !question || inWords ? 0
                                     : ShownAnswerCount(course->Bank(), *own, game->State().Options.MaxAnswerChoices());
            if (question && (shown.Number != position || shown.Choices.size() != choices))
                return u"a student's device shows question %1 with %2 choices, while his own is question %3 with %4"_qs
                    .arg(shown.Number)
                    .arg(shown.Choices.size())
                    .arg(position)
                    .arg(choices);
            return {};
        }
        // A device whose remote holds no student of the game is told so and offered no answer, which would not count.
        if (game && (device.RemoteNumber < 1 || device.RemoteNumber > kResponderCount ||
                     game->State().Slots[device.RemoteNumber - 1].Student.IsBlank())) {
            if (shown.Message && shown.Prompt.startsWith(u"You have no seat in this game"_qs) &&
                shown.Choices.isEmpty())
                return {};
            return wrong("nothing of a device whose remote holds no student of the game");
        }
        if (shown.Prompt != u"Type in your response and then press enter"_qs &&
            shown.Prompt != u"Answer submitted! To change your answer, type in your response and then press enter"_qs)
            return wrong("an answer");
        const PlayQuestion* current = game ? game->Current() : nullptr;
        const OpenCourse* course = workspace_.Course();
        const std::optional<Question> question =
            current && !current->IsBlank() && course ? course->Bank().Find(current->Id) : std::nullopt;
        // The device offers the choices that the screen shows, each of them and no other; a question answered in
        // words, none, but for one of a single answer, which the class takes as its one choice.
        const int most = game->Option(Opt::MaxAnswerChoices).ToInt();
        const qsizetype choices = !question || (question->IsFreeResponse() && question->AnswerCount() != 1)
                                      ? 0
                                      : ShownAnswerCount(course->Bank(), *current, most > 0 ? most : 5);
        if (question && shown.Choices.size() != choices)
            return wrong(choices > 0 ? "an answer among its choices" : "an answer in words");
        return {};
    }

    /// Clicks a button of the main window that leads on rather than back, so that the run gets past the menus.
    void GoDeeper(QWidget& front, RandomSource& random) const {
        if (&front != &host_)
            return;
        static const QRegularExpression back(u"exit|back|close|mainmenu|cancel|quit"_qs,
                                             QRegularExpression::CaseInsensitiveOption);
        QList<QPushButton*> onward = host_.findChildren<QPushButton*>();
        onward.removeIf([](QPushButton* button) {
            return !button->isVisible() || !button->isEnabled() || back.match(button->objectName()).hasMatch();
        });
        if (!onward.isEmpty())
            onward[random.Integer(0, static_cast<int>(onward.size()) - 1)]->click();
    }

    /// Walks the activity selection's tiles to one that starts something, marking each and opening it as a double
    /// click does: tiles take no focus, and so no click of the random user's own, who would seldom get past the first.
    void ChooseTile(QWidget& front, RandomSource& random) const {
        static const QRegularExpression tileName(u"^picOpt\\d$"_qs);
        for (int page = 0; page < 4 && &front == &host_; ++page) {
            const QPointer<QWidget> selection = host_.findChild<QWidget*>(u"frmActivitySelection"_qs);
            if (!selection || !selection->isVisible())
                return;
            QList<QWidget*> tiles = selection->findChildren<QWidget*>(tileName);
            tiles.removeIf([](const QWidget* tile) { return !tile->isVisible(); });
            if (tiles.isEmpty())
                return;
            QWidget* tile = tiles[random.Integer(0, static_cast<int>(tiles.size()) - 1)];
            QTest::mouseClick(tile, Qt::LeftButton);
            if (!selection || !tile->isVisible())
                return;
            QTest::mouseDClick(tile, Qt::LeftButton);
        }
    }

    /// Clicks an item of a game's menu, as the teacher's mouse does: its items take no focus, and so no click of the
    /// random user's own, who would otherwise only ever take the highlighted one.
    static void ChooseMenuItem(QWidget& menu, RandomSource& random) {
        static const QRegularExpression itemName(u"^cmdItem\\d+$"_qs);
        QList<SkinnedButton*> items = menu.findChildren<SkinnedButton*>(itemName);
        items.removeIf([](const QWidget* item) { return !item->isVisible(); });
        if (items.isEmpty())
            return;
        QTest::mouseClick(items[random.Integer(0, static_cast<int>(items.size()) - 1)], Qt::LeftButton);
    }

    /// A poll as a file may bring it, with a second version that holds its questions the other way round, as a test's
    /// scrambled version would, and every other student of the class checked in under it. A poll asks the whole class
    /// its first version's questions, and keeps every answer there: the second holds none.
    static void GiveThePollASecondVersion(GameState& poll) {
        Sequence& sequence = *poll.AsSequence();
        std::vector<PlayQuestion> reversed;
        for (const PlayQuestion& question : sequence.Versions.front().Entries | std::views::reverse)
            reversed.push_back(PlayQuestion{.Id = question.Id,
                                            .Course = question.Course,
                                            .AnswerOrder = question.AnswerOrder,
                                            .QuestionOrder = question.QuestionOrder});
        sequence.Versions.resize(1);
        sequence.Versions.push_back({});
        sequence.Versions.back().Entries = std::move(reversed);
        for (int keypad = 2; keypad <= kResponderCount; keypad += 2)
            poll.Slots[keypad - 1].Version = 2;
    }

    /// The sample game of a race, a tug of war or a poll as it stands before its first question: no answer given or
    /// shown, no point scored, the rope in the middle, its teams and their players as they were.
    static void StartAfresh(GameState& game) {
        Sequence& sequence = *game.AsSequence();
        for (QuestionGroup& version : sequence.Versions)
            for (PlayQuestion& question : version.Entries)
                question = PlayQuestion{.Id = question.Id,
                                        .Course = question.Course,
                                        .AnswerOrder = question.AnswerOrder,
                                        .QuestionOrder = question.QuestionOrder};
        sequence.Current = 0;
        for (Team& team : game.Teams)
            team.Score = 0;
        if (auto* tug = std::get_if<TugPlay>(&game.Play))
            *tug = {.LeftPlayers = tug->LeftPlayers, .RightPlayers = tug->RightPlayers};
        else if (auto* race = std::get_if<RacePlay>(&game.Play))
            *race = {};
        game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    }

    /// Whether the race on show runs its time limit, with a few seconds left, while its question is only read.
    [[nodiscard]] bool RaceTimeNearlyUpWhileRead() const {
        const PlayMoment moment = MomentOfPlay();
        if (!moment.Race || moment.Race->IsOver() || moment.Race->EndsBy() != Victory::TimeLimit ||
            (moment.Race->State() != RaceCycle::GetReady && moment.Race->State() != RaceCycle::GetSet) ||
            moment.ClocksHeld.value_or(true) || !workspace_.CurrentGame)
            return false;
        const int left = workspace_.CurrentGame->Options().SecondsLeft();
        if (left <= 0 || left > 20)
            return false;
        // A timed race reads its question for a few seconds only: its clock of the step runs out first where it has
        // less left, and the question is asked.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            widgets.prepend(window);
            for (QWidget* widget : widgets)
                if (auto* race = dynamic_cast<RaceScreen*>(widget); race && race->isVisible()) {
                    const CountdownClock& step = race->Cycle().StepClock();
                    const int stepSeconds =
                        step.Unit() == CountdownClock::TickUnit::Seconds ? step.Value() : step.Value() / 10;
                    return step.Paused() || stepSeconds > left;
                }
        }
        return false;
    }

    /// Counts a race or a tug of war on show that has ended by its time limit running out, once, to see that the runs
    /// reach those ends, whose counts the checks of the ends then read.
    void NoteAnEndByTheClock() {
        const PlayMoment moment = MomentOfPlay();
        const auto firstSeen = [this](const QObject* game) {
            if (!endedByTheClock_.insert(game).second)
                return false;
            QObject::connect(game, &QObject::destroyed, &host_, [this, game] { endedByTheClock_.erase(game); });
            return true;
        };
        if (moment.Race && moment.Race->IsOver() && !moment.Race->Reviewing() &&
            moment.Race->EndsBy() == Victory::TimeLimit && workspace_.CurrentGame &&
            workspace_.CurrentGame->Options().SecondsLeft() <= 0 && firstSeen(moment.Race)) {
            ++reached_.RaceEndsByTheClock;
            const int step = moment.Race->State();
            reached_.RaceEndsByTheClockBeforeAsking += step == RaceCycle::GetReady || step == RaceCycle::GetSet ? 1 : 0;
            WriteDebugLog(u"The run saw the race end by its clock at question %1, %2"_qs
                              .arg(workspace_.CurrentGame->CurrentIndex())
                              .arg(moment.Label));
        }
        if (moment.Tug && moment.Tug->IsOver() && moment.Tug->Victory() == TugVictory::TimeLimit &&
            ClocksOfPlay()[u"the match's"_qs] == u"0" && firstSeen(moment.Tug)) {
            ++reached_.TugEndsByTheClock;
            WriteDebugLog(u"The run saw the tug of war end by its clock at question %1, %2"_qs
                              .arg(workspace_.CurrentGame->CurrentIndex())
                              .arg(moment.Label));
        }
    }

    /// A race or a tug of war won by its time limit mostly has one of a minute, and a race less than that left, so that
    /// the runs see it run out: in a question, in the next one's Get Ready, or as a teacher's window goes. The sample's
    /// limit would outlast every run; it stands now and then, so that a time limit is also played that never ends.
    void GiveAShortTimeLimitNowAndThen(RandomSource& random) {
        Game& game = *workspace_.CurrentGame;
        const bool race = game.Kind() == ActivityKind::Race;
        const int byTime = race ? static_cast<int>(Victory::TimeLimit) : static_cast<int>(TugVictory::TimeLimit);
        if (game.Option(Opt::VictoryCondition).ToInt() != byTime || random.Integer(0, 3) == 0)
            return;
        game.SetOption(Opt::VictoryValue, OptionValue::Integer(1));
        if (race)
            game.SetOption(Opt::SecondsLeft, OptionValue::Integer(random.Integer(5, 60)));
        // Untimed, the race reads each question until the teacher goes on, while its time limit runs.
        if (race && random.Integer(0, 1) == 0)
            game.SetOption(Opt::TimedMode, OptionValue::Boolean(false));
        WriteDebugLog(u"The run gives the %1 a short time limit: %2 s left"_qs.arg(
            QString::fromLatin1(KindWords(game.Kind())),
            race ? QString::number(game.Options().SecondsLeft()) : u"60"_qs));
    }

    /// The sample board as it stands before its first question: every slot unplayed, its answers and results gone, no
    /// point scored, nobody's turn yet.
    static void StartTheBoardAfresh(GameState& game) {
        Board& board = *game.AsBoard();
        for (Category& column : board.Columns)
            for (BoardSlot& slot : column.Slots)
                slot = BoardSlot{.Question = PlayQuestion{.Id = slot.Question.Id,
                                                          .Course = slot.Question.Course,
                                                          .AnswerOrder = slot.Question.AnswerOrder,
                                                          .QuestionOrder = slot.Question.QuestionOrder},
                                 .Bonus = slot.Bonus};
        board.Column = 0;
        board.Row = 0;
        board.Stage = 0;
        board.Turn = 0;
        for (Team& team : game.Teams)
            team.Score = 0;
        if (auto* play = std::get_if<TeamBoardPlay>(&game.Play))
            *play = {};
    }

    /// Whether the board on show stands at its wall with none of its questions played.
    [[nodiscard]] bool BoardUnplayed(const PlayMoment& moment) const {
        const Game* game = workspace_.CurrentGame.get();
        const Board* board = game ? game->State().AsBoard() : nullptr;
        if (!board || !moment.Board || moment.Board->Stage() != BoardStage::Board)
            return false;
        return std::ranges::none_of(board->Columns, [](const Category& column) {
            return std::ranges::any_of(column.Slots, [](const BoardSlot& slot) { return slot.Status != 0; });
        });
    }

    /// Clicks the item of a game's menu that ends the game, where it has one: false where it has none.
    static bool ChooseTheEnd(QWidget& menu) {
        static const QRegularExpression itemName(u"^cmdItem\\d+$"_qs);
        static const QRegularExpression ending(u"^(End Game|End Race|Close)$"_qs);
        for (SkinnedButton* item : menu.findChildren<SkinnedButton*>(itemName)) {
            if (item->isVisible() && item->isEnabled() && ending.match(item->Caption()).hasMatch()) {
                QTest::mouseClick(item, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

    /// Types the right name and password when the login is in front.
    void SignOn(QWidget& front) const {
        auto* name = front.findChild<QLineEdit*>(u"txtUserName"_qs);
        auto* password = front.findChild<QLineEdit*>(u"txtPassword"_qs);
        auto* ok = front.findChild<QPushButton*>(u"cmdOK"_qs);
        if (!name || !password || !ok || !password->isVisible())
            return;
        name->setText(u"VIOLIN"_qs);
        password->setText(installation_.Home().DefaultAccountPassword());
        ok->click();
    }

    /// The program's screens; a run of the set-up ends where the game it has set up would begin, as the games in
    /// play have runs of their own.
    Screens ScreensOfTheRun() {
        Screens screens = QuovletScreens(host_, windows_, &responders_);
        if (setUp_)
            screens.Play = [this](GameWorkspace&, NextScreen) {
                QTimer::singleShot(0, &host_, [this] { host_.hide(); });
            };
        return screens;
    }

    const TestInstallation& installation_;
    std::optional<ActivityKind> playing_;
    bool chooser_ = false;
    bool setUp_ = false;
    bool walkedTo_ = false;  ///< The page walked to has stood through a step.
    /// The class whose students last logged in on the server's devices.
    QString loggedInClass_;
    std::vector<StudentRow> students_;  ///< Of the class `studentsOf_`, as last read.
    ClassId studentsOf_;
    ClassDevices* class_;
    /// The entry that each place of the teacher's device menu named first in the game in play.
    std::map<QString, QString> letters_;
    const Game* lettersOf_ = nullptr;
    ActivityKind lettersKind_ = ActivityKind::TeamBoard;
    int accounted_ = 0;  ///< Presses that have left the hub's queue.
    OwnWait loggingIn_;
    /// The program never took what the devices sent, this start: none of them presses again.
    bool devicesGivenUp_ = false;
    /// The step after which the devices' screens were checked as a device's press was answered.
    int devicesCheckedAt_ = -1;
    int actionsDone_ = 0;  ///< Of the random user, nested ones included.
    Reached& reached_;
    RoutingTally& routing_;
    MomentTally& moments_;
    std::optional<PlayMoment> givenAt_;
    /// Where the game stood as the hub gave a key of the keyboard that is no one's (IsNoOnesDeskKey).
    std::optional<PlayMoment> deskKey_;
    /// The sessions that the course held as the run began, and the places that the class was shown, by game and by
    /// the session that its game stored.
    std::set<int> sessionsBefore_;
    std::map<const Game*, std::set<int>> shownOfGame_;
    /// Of a race or a tug of war, the places that held answers as the run first saw it.
    std::map<const Game*, std::set<int>> answeredAtFirst_;
    std::map<int, std::set<int>>
        shownOfSession_;  ///< Where the game stood as the hub gave the press that it is giving.
    /// The sessions that a game looked back on, as they stood stored when it first read them back.
    std::map<int, StoredSession> lookedBackAsStored_;
    /// Of a race or a tug of war, the last place asked as the run saw it, and those stored as ended.
    std::map<const Game*, int> askedOfGame_;
    /// The teams' scores of each game as the run last saw them change.
    std::map<const Game*, std::vector<int>> scoresOf_;
    std::set<const Game*> endStored_;
    /// Of a race or a tug of war, by session, the last place asked as the run last saw the game under it.
    std::map<int, int> askedOfSession_;
    /// The tugs of war that asked a question of the teacher's own, and those whose winner was checked.
    std::set<const Game*> impromptuSeen_;
    std::set<const Game*> winnerChecked_;
    /// Of a game of questions in order, the questions of the teacher's own that its class was shown, by their ids.
    std::map<const Game*, std::set<int>> impromptuShown_;
    /// Of a game of questions in order, the question at each place of its first version, as the run last saw them.
    std::map<const Game*, std::vector<int>> questionsAtPlaces_;
    /// The tugs of war whose steps the run looks at as they are entered.
    std::set<const TugMatch*> followedMatches_;
    /// And the races.
    std::set<const RaceCycle*> followedRaces_;
    /// The races and tugs of war counted as ended by their clock, while they last.
    std::set<const QObject*> endedByTheClock_;
    /// The tugs of war whose end was read from the pictures on their screen.
    std::set<const Game*> pictureChecked_;
    /// Of a race or a tug of war, the place last seen in play, and those whose questions were looked back on.
    std::map<const Game*, int> placeSeen_;
    std::map<const Game*, const QWidget*> screenOf_;  ///< The screen that last showed it.
    std::set<const Game*> lookedBack_;
    /// Of a poll that is over, the place it stood at as it was first seen so.
    std::map<const Game*, int> pollEndedAt_;
    /// Of a test at the students' own pace, the versions that each student held, by his number, and what the test
    /// gave as it recorded each session.
    std::map<const Game*, std::map<int, std::set<int>>> checkedInAs_;
    std::map<int, GivenTest> givenOfSession_;
    /// The last congratulations of a board's winners that were checked, so that each is checked once as it shows.
    QString checkedCongratulation_;
    std::set<QString> reported_;      ///< The faults found, each counted once.
    std::set<int> checked_;           ///< The sessions read back at least once.
    std::set<int> checkedAsNothing_;  ///< Of those, the ones stored by games that had asked nothing.
    bool inPlay_ = false;             ///< Whether a game is in play, or in a late sign-in from play.
    /// A board as it stood as a late sign-in began: who was in the game, whom each question closed then asked, and the
    /// percents of those questions as the board showed them last.
    struct BoardBeforeSignIn {
        std::set<int> InTheGame;
        std::map<std::pair<int, int>, std::set<int>> Asked;
        std::map<std::pair<int, int>, std::optional<int>> Percents;
    };
    std::optional<BoardBeforeSignIn> beforeSignIn_;
    /// A poll, race or tug of war as a late sign-in began: the game, and the students that each place answered before
    /// it asked, by version and place.
    struct SequenceBeforeSignIn {
        const Game* Of = nullptr;
        std::map<std::pair<int, int>, std::set<int>> Asked;
        std::optional<GameState> Test{};  ///< A test as it stood as the sign-in began.
    };
    std::optional<SequenceBeforeSignIn> sequenceBeforeSignIn_;
    std::map<std::pair<int, int>, std::optional<int>> percentsShown_;  ///< Of the board in play, its closed questions.
    /// Where a game stood as the run saw it: its moment, its question's place and its clocks as the class reads them.
    struct Standing {
        QString Moment;
        int Place = 0;
        std::map<QString, QString> Clocks;
    };
    /// A game taken up after a kill, as the file left behind kept it, while the run looks at where it came back.
    struct Resumed {
        const Game* Of = nullptr;
        QString Kind;
        int Place = 0;
        bool MovesOn = false;      ///< Its question was scored, or pulled the rope: it may come back at the next one.
        bool OwnQuestion = false;  ///< It was killed while the teacher's own question stood.
        HeldAnswers Answers;
        int ActionsAt = 0;  ///< The run's actions done as it was taken up.
        /// Where it stood as the run first looked, the presses taken then, and the seconds still to wait.
        std::optional<Standing> Before;
        int Presses = 0;
        int WaitsLeft = 0;
        int Settling = 0;  ///< The steps taken for its screen to come to rest.
        bool ClocksRead = false;
    };
    std::optional<Resumed> resumed_;
    bool killed_ = false;  ///< The program was killed: the run only leaves its windows.
    /// A game as it stood last while its class answered, before a late sign-in if one is chosen then.
    struct LeftAnswering {
        const Game* Of = nullptr;
        Standing Stood;
        HeldAnswers Answers;
        std::array<StudentId, kResponderCount> Students{};
        bool Left = false;            ///< The sign-in has begun.
        std::optional<int> BackAt{};  ///< The run's actions done as it was back in play.
        int Settling = 0;
        std::map<QString, QString> ClocksBack;  ///< Its clocks as it came back.
        /// The keypads whose answers the game took after the run's last look at it.
        std::set<int> TakenSinceLook;
    };
    std::optional<LeftAnswering> leftAnswering_;
    ShownWindows shown_{reached_, routing_};
    /// The desktop's volume controls, which the teacher's menus open.
    const StandInVolumeControls volume_;
    /// The presses that the hub is giving, each until it has been told what became of it.
    std::vector<AnswerPress> inHand_;
    /// The volume controls as the run follows them (FollowTheVolumeControls): from their coming until the keys held
    /// back meanwhile have been given.
    struct UnderTheVolumeControls {
        std::vector<AnswerPress> InHand;  ///< Being given as they came.
        /// The window on top of the stack as they came, as a guide that the set-up's menu was opened from.
        QPointer<const QWidget> TopAsTheyCame;
        /// The game's screen or the set-up that they stood in place of, where the keys are typed meanwhile.
        QPointer<QWidget> TypedAt;
        /// The keys typed at the keyboard while they stood, which the toolkit holds back.
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifier>> HeldBack;
        QElapsedTimer Ended;  ///< Since they went; invalid while they stand.
        bool HeldBackGiven = false;
        bool WindowReported = false;  ///< A window of the program's that came up beneath them has been reported.
    };
    std::optional<UnderTheVolumeControls> underVolume_;
    DrivenScheduler time_;
    SilentDevices devices_;
    SoundHandler sound_{devices_, {.Program = installation_.Home().ProgramFolder()}};
    // A press is stamped by the run's own clock, which moves only with the run, as the windows' moments are: stamped
    // by the machine's, a press given just after a page turned was dropped as pressed before the page showed or not as
    // the machine was loaded, and a loaded run lost presses that a set-up needs to reach its last page.
    ResponderHub hub_{[this] { return static_cast<quint32>(time_.Milliseconds()); }};
    GameWorkspace workspace_;
    ScreenHost host_{workspace_.Colors};
    WindowStack windows_;
    const StackTopWindows windowsOnTop_{hub_, windows_};
    ResponderProgram responders_{installation_.Home(), hub_,
                                 [this](QWidget& window) { windows_.Run(window, WindowStack::Beneath::Disable); },
                                 &host_};
    const BoxesOnStack boxesOnStack_{responders_, hub_, windows_};
    ScreenFlow flow_{workspace_, ScreensOfTheRun()};
    RoutingRules rules_{hub_, windows_, routing_};
};

/// A companion of the main window, as the activity bar is: closing it asks first, and the question is cancelled.
class AskingCompanion : public QWidget {
public:
    explicit AskingCompanion(QWidget& main) : QWidget(&main, Qt::Tool) { setObjectName(u"frmCompanion"_qs); }
    int Asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++Asked;
        event->ignore();
    }
};

// A run that has done its actions ends once the main window is in front. With a companion of it active, the user
// turns back to the main window, as a teacher does, rather than close the companion again and again.
TEST(QuovletRandomActions, ARunEndsThoughACompanionOfTheMainWindowIsActive) {
    QWidget main;
    main.setObjectName(u"frmMain"_qs);
    main.resize(400, 300);
    main.show();
    AskingCompanion companion(main);
    companion.resize(200, 100);
    companion.show();
    companion.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&companion));
    RandomUser user(1, QDir::tempPath());
    int steps = 0;
    user.SetAfterEach([&](bool) {
        // Past this the run would go on for ever: the companion goes, so that the test ends to say so.
        if (++steps == 200)
            companion.hide();
    });
    user.Use(main, 0);
    EXPECT_LT(steps, 200) << "the run went on leaving the companion, asked " << companion.Asked << " times";
    EXPECT_TRUE(companion.isVisible());
}

/// A box as the program stacks one over its windows: not modal, in a loop of its own, answered by its buttons or left
/// by Esc, which cancels. Answers the caption of the button clicked, empty for Esc.
QString AskOnTheStack(QWidget& over, const QString& question, const QStringList& buttons) {
    QDialog box(&over);
    box.setObjectName(u"frmMsgBox"_qs);
    box.setWindowTitle(question);
    QString answer;
    QEventLoop loop;
    for (int b = 0; b < static_cast<int>(buttons.size()); ++b) {
        auto* button = new QPushButton(buttons[b], &box);
        button->move(10 + 90 * b, 10);
        QObject::connect(button, &QPushButton::clicked, &box, [&, caption = buttons[b]] {
            answer = caption;
            box.accept();
        });
    }
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec();
    return answer;
}

/// A companion that keeps itself active, as a game's bar may on a screen without a window manager, and asks twice
/// before it closes, as the poll's bar does: whether to leave, then whether to keep the game.
class TwiceAskingCompanion : public QWidget {
public:
    explicit TwiceAskingCompanion(QWidget& main) : QWidget(&main, Qt::Tool) { setObjectName(u"frmCompanion"_qs); }
    int Asked = 0;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
            QApplication::setActiveWindow(this);
        QWidget::changeEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // Its own boxes stand over it: a close meanwhile is refused.
        if (asking_) {
            event->ignore();
            return;
        }
        asking_ = true;
        ++Asked;
        bool leave = AskOnTheStack(*this, u"Are you sure you want to leave?"_qs, {u"Yes"_qs, u"No"_qs}) == u"Yes";
        if (leave) {
            const QString keep = AskOnTheStack(*this, u"Keep the game?"_qs, {u"Yes"_qs, u"No"_qs, u"Cancel"_qs});
            leave = !keep.isEmpty() && keep != u"Cancel";
        }
        asking_ = false;
        if (!leave)
            event->ignore();
    }

private:
    bool asking_ = false;
};

// A poll's bar that asks twice before it closes, left active beneath its boxes, was left only after thousands of tries
// once a run's actions were done: its boxes were mostly left by Esc, which cancels the leaving that asked them, and
// the bar, active, was taken for the window in front of its own box.
TEST(QuovletRandomActions, ACompanionThatAsksTwiceBeforeItClosesIsLeftSoon) {
    QWidget main;
    main.setObjectName(u"frmMain"_qs);
    main.resize(400, 300);
    main.show();
    TwiceAskingCompanion companion(main);
    companion.resize(200, 100);
    companion.show();
    companion.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&companion));
    RandomUser user(1, QDir::tempPath());
    int steps = 0;
    user.SetAfterEach([&](bool) {
        if (++steps == 2000)
            companion.hide();
    });
    user.Use(main, 0);
    EXPECT_LT(steps, 2000) << "the companion still stood, asked " << companion.Asked << " times";
    EXPECT_FALSE(companion.isVisible());
}

// What would hang a run ends it, failed, with what it waited for: a wait of the program's in a loop of its own, which
// the user waits out, that never ends; or a window that cannot be left once the actions are done.
TEST(QuovletRandomActions, WhatWouldHangARunFailsItSayingWhatItWaitedFor) {
    SuspendModalScript();
    QWidget main;
    main.setObjectName(u"frmMain"_qs);
    main.resize(400, 300);
    main.show();
    {
        RandomUser user(1, QDir::tempPath());
        user.SetIdleWhile([] { return u"a server that never answers"_qs; }, 100);
        int used = 0;
        EXPECT_NONFATAL_FAILURE(used = user.Use(main, 3), "s for a server that never answers");
        EXPECT_EQ(used, 3) << "the user acted again";
    }
    {
        // A box that opens within a wait, as the run waits for the devices' logins, is answered: the wait turns the
        // loop beneath the box's own and would never end.
        RandomUser user(1, QDir::tempPath());
        bool waiting = false;
        bool answered = false;
        user.SetIdleWhile([&] { return waiting ? u"the devices' logins"_qs : QString(); }, 2000);
        user.AddOwnAction(
            1,
            [&](QWidget&) {
                waiting = true;
                QDialog box(&main);
                box.setObjectName(u"frmMsgBox"_qs);
                QTimer::singleShot(0, &box, [&] {
                    box.exec();
                    answered = true;
                });
                EXPECT_TRUE(AwaitArrival([&] { return answered; }, 10000));
                waiting = false;
            },
            [&](const QWidget& front) { return &front == &main && !answered; });
        user.Use(main, 3);
        EXPECT_TRUE(answered);
    }
    {
        // So is one that opens before the user has seen the wait, as a press queued before the logins were sent opens
        // it in the wait's first turn of the loop.
        RandomUser user(1, QDir::tempPath());
        OwnWait logins;
        bool answered = false;
        user.SetIdleWhile([&] { return logins.Holds(u"the devices' logins"_qs); }, 2000);
        user.AddOwnAction(
            1,
            [&](QWidget&) {
                logins.Begin();
                QDialog box(&main);
                box.setObjectName(u"frmMsgBox"_qs);
                box.exec();
                answered = true;
                logins.End();
            },
            [&](const QWidget& front) { return &front == &main && !answered; });
        user.Use(main, 3);
        EXPECT_TRUE(answered);
    }
    // A window that takes no key and refuses to close.
    class Stubborn : public QWidget {
    protected:
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    } stubborn;
    stubborn.setObjectName(u"frmStubborn"_qs);
    stubborn.show();
    RandomUser user(1, QDir::tempPath());
    EXPECT_NONFATAL_FAILURE(user.Use(main, 0), "frmStubborn stood in front after 10000 tries to leave it");
    EXPECT_FALSE(stubborn.isVisible());
}

TEST(QuovletRandomActions, NeitherCrashTheProgramNorHarmItsTables) {
    const TestInstallation installation(TestInstallation::WithSampleActivities{});
    AddPaperExam(installation.Course());
    const QString sandbox = CreateFolderPath(installation.ScratchPath(u"files"_qs));
    QImage(u":/courses/general-science/pictures/12-wave.svg"_qs).save(sandbox + u"/wave.png"_qs);
    qputenv("HOME", sandbox.toLocal8Bit());
    QDir::setCurrent(sandbox);

    // As the program has them: read from across the room on a projector's screen.
    SetBoxesGrowWithScreen(true);
    const auto growthGone = qScopeGuard([] { SetBoxesGrowWithScreen(false); });
    SuspendModalScript();
    SetCommandFailureReporter([](const std::exception& error) {
        if (!dynamic_cast<const Failure*>(&error))
            ADD_FAILURE() << "Not a message for a teacher: " << error.what();
    });
    const int seed = Setting("SEED", 1);
    // Printed first, so that a crash or a hang shows which run to repeat.
    std::cerr << "Random actions over Quovlet with SEED=" << seed << '\n';
    // With DEBUG_LOG, the program's log of every press, kept in that folder to read what a failed seed did.
    std::optional<PressLog> log;
    if (qEnvironmentVariableIsSet("DEBUG_LOG"))
        log.emplace(qEnvironmentVariable("DEBUG_LOG"));
    SCOPED_TRACE(testing::Message() << "SEED=" << seed);
    RandomUser user(seed, sandbox);
    Reached reached;
    RoutingTally routing;
    MomentTally moments;
    const FlashingControls flashing;
    for (int left = Setting("ACTIONS", 1000); left > 0;) {
        // The default account is the one that signs on, whatever the last start did to it.
        for (const QString& file : TableFiles(installation.Home().BrandFolder(), u"users"_qs))
            DeleteFile(file);
        user.ClearOwnActions();
        QuovletRun quovlet(installation, user, reached, routing, moments);
        left -= user.Use(quovlet.Window(), std::min(left, kActionsPerStart));
    }
    std::cerr << "Shown: " << reached.Text() << '\n';
    std::cerr << "Routing: " << routing.Counts() << '\n';
    std::cerr << "Moments of play: " << moments.Text() << '\n';
    EXPECT_TRUE(routing.Broken.empty()) << "The routing of presses broke its rules:\n" << routing.BrokenText();
    ExpectEveryPressAccountedFor(routing);
    EXPECT_THAT(flashing.Names(), testing::IsEmpty()) << "shown as windows of their own";
    ExpectSoundTables(installation.Home().BrandFolder());
}

std::string KindName(const testing::TestParamInfo<ActivityKind>& kind) {
    static const char* const names[] = {"TeamBoard", "GradedBoard", "Poll", "Timeline", "QuickTest", "Race", "Tug"};
    return names[static_cast<int>(kind.param)];
}

/// The games in play, each worked by the teacher's and the students' presses, with the clock and now and then a click,
/// from its first question: every teacher menu and side window that a press opens is reached this way.
class QuovletRandomPresses : public testing::TestWithParam<ActivityKind> {};

void RunRandomPresses(ActivityKind kind, bool chooser, PressesFrom from = PressesFrom::Hub) {
    const TestInstallation installation(TestInstallation::WithSampleActivities{});
    ClassDevices devices(installation.Home(), installation.Course(), from);
    const QString sandbox = CreateFolderPath(installation.ScratchPath(u"files"_qs));
    qputenv("HOME", sandbox.toLocal8Bit());
    QDir::setCurrent(sandbox);
    SetBoxesGrowWithScreen(true);
    const auto growthGone = qScopeGuard([] { SetBoxesGrowWithScreen(false); });
    SuspendModalScript();
    SetCommandFailureReporter([](const std::exception& error) {
        if (!dynamic_cast<const Failure*>(&error))
            ADD_FAILURE() << "Not a message for a teacher: " << error.what();
    });
    const int seed = Setting("SEED", 1);
    // Now and then the teacher's remote has another number than 0, and the keyboard on a game's screen is no one's.
    devices.TeacherRemote = seed % 4 == 3 ? 7 : 0;
    std::cerr << "Random presses in play with SEED=" << seed << ", the teacher's remote " << devices.TeacherRemote
              << '\n';
    // The program's own log of every press, to read what became of one: in DEBUG_LOG's folder, where it is kept.
    const PressLog log(qEnvironmentVariable("DEBUG_LOG"));
    SCOPED_TRACE(testing::Message() << "SEED=" << seed);
    RandomUser user(seed, sandbox);
    Reached reached;
    RoutingTally routing;
    MomentTally moments;
    for (int left = Setting("ACTIONS", 600); left > 0;) {
        user.ClearOwnActions();
        devices.BeforeStart(installation.Home());
        // A game ends or is left soon enough at random: each start plays one for a while.
        QuovletRun quovlet(installation, user, reached, routing, moments, kind, chooser, &devices);
        left -= user.Use(quovlet.Window(), std::min(left, kActionsPerGame));
    }
    std::cerr << "Shown: " << reached.Text() << '\n';
    std::cerr << "Routing: " << routing.Counts() << '\n';
    std::cerr << "Moments of play: " << moments.Text() << '\n';
    EXPECT_TRUE(routing.Broken.empty()) << "The routing of presses broke its rules:\n" << routing.BrokenText();
    ExpectEveryPressAccountedFor(routing);
    ExpectEveryPressLogged(log);
    if (from != PressesFrom::Hub) {
        EXPECT_GT(routing.ThroughDevices, 0) << "no press came through the class's devices";
    }
}

/// The set-ups of a race, a board and a poll, each worked from the start by presses from `from`, with
/// keys, clicks and the clock: after every step each option row on show holds the game's own option, and the run
/// reaches the pages where the class signs in and chooses.
void RunRandomSetUps(PressesFrom from) {
    const TestInstallation installation(TestInstallation::WithSampleActivities{});
    ClassDevices devices(installation.Home(), installation.Course(), from);
    const QString sandbox = CreateFolderPath(installation.ScratchPath(u"files"_qs));
    qputenv("HOME", sandbox.toLocal8Bit());
    QDir::setCurrent(sandbox);
    SetBoxesGrowWithScreen(true);
    const auto growthGone = qScopeGuard([] { SetBoxesGrowWithScreen(false); });
    SuspendModalScript();
    const int seed = Setting("SEED", 1);
    std::cerr << "Random presses on the set-up with SEED=" << seed << '\n';
    const PressLog log(qEnvironmentVariable("DEBUG_LOG"));
    SCOPED_TRACE(testing::Message() << "SEED=" << seed);
    RandomUser user(seed, sandbox);
    Reached reached;
    RoutingTally routing;
    MomentTally moments;
    // Each kind with the last page of its set-up, where its class chooses.
    const std::pair<ActivityKind, QString> kinds[] = {{ActivityKind::Race, u"Team Cars"_qs},
                                                      {ActivityKind::TeamBoard, u"Team Tokens"_qs},
                                                      {ActivityKind::Poll, u"Roll Call"_qs}};
    for (const auto& [kind, lastPage] : kinds) {
        const int before = reached.SetUpPages[lastPage];
        // Each press of a device waits for the screen it leads to: those runs have fewer.
        const int actions = Setting("ACTIONS", from == PressesFrom::Server ? 600 : 1500);
        for (int left = actions; left > 0;) {
            user.ClearOwnActions();
            devices.BeforeStart(installation.Home());
            QuovletRun quovlet(installation, user, reached, routing, moments, kind, false, &devices, true);
            // A set-up takes a while to walk: a start has time to reach its last page.
            left -= std::max(1, user.Use(quovlet.Window(), std::min(left, 3 * kActionsPerGame)));
        }
        // A start is often left for the menus long before the class has its turn, and on a loaded machine the pages
        // slide slowly, so that the Nexts pressed while one slides are refused, as they should be. Where no start
        // reached the last page, the teacher and the class walk the set-up to it, each press waiting for its page to
        // stand, with every check after each step as ever. A walk is left only by a window over it that the user
        // closed at random: a few are tried before the page counts as never reached.
        for (int walks = 0; walks < 3 && reached.SetUpPages[lastPage] == before; ++walks) {
            ++reached.SetUpWalks;
            user.ClearOwnActions();
            devices.BeforeStart(installation.Home());
            QuovletRun quovlet(installation, user, reached, routing, moments, kind, false, &devices, true, lastPage);
            user.Use(quovlet.Window(), 3 * kActionsPerGame);
        }
    }
    std::cerr << "Shown: " << reached.Text() << '\n';
    std::cerr << "Routing: " << routing.Counts() << '\n';
    std::cerr << "Moments of play: " << moments.Text() << '\n';
    EXPECT_TRUE(routing.Broken.empty()) << "The routing of presses broke its rules:\n" << routing.BrokenText();
    ExpectEveryPressAccountedFor(routing);
    ExpectEveryPressLogged(log);
    for (const QString& page : {u"More Options"_qs, u"Roll Call"_qs, u"Team Cars"_qs, u"Team Tokens"_qs})
        EXPECT_GT(reached.SetUpPages[page], 0) << page.toStdString() << " was never reached";
}

class QuovletRandomSetUps : public testing::TestWithParam<PressesFrom> {};

TEST_P(QuovletRandomSetUps, EveryRowShowsTheGamesOptionAfterEveryPress) {
    RunRandomSetUps(GetParam());
}

std::string RoadName(const testing::TestParamInfo<PressesFrom>& from) {
    static const char* const names[] = {"Hub", "Receiver", "Server"};
    return names[static_cast<int>(from.param)];
}

INSTANTIATE_TEST_SUITE_P(Roads, QuovletRandomSetUps,
                         testing::Values(PressesFrom::Hub, PressesFrom::Receiver, PressesFrom::Server), RoadName);

TEST_P(QuovletRandomPresses, EveryPressInPlayKeepsTheRulesOfTheRouting) {
    RunRandomPresses(GetParam(), false);
}

// The same, with the class's presses sent by the wand receiver on the program's serial port.
TEST_P(QuovletRandomPresses, EveryPressThroughTheReceiverKeepsTheRulesOfTheRouting) {
    RunRandomPresses(GetParam(), false, PressesFrom::Receiver);
}

// The same, with a class of 49 and the teacher on the wireless server's devices, who log in as they go.
TEST_P(QuovletRandomPresses, EveryPressOfTheServersDevicesKeepsTheRulesOfTheRouting) {
    RunRandomPresses(GetParam(), false, PressesFrom::Server);
}

// The question chooser of a new game of each kind, worked by presses, keys and clicks.
TEST_P(QuovletRandomPresses, EveryPressInTheChooserKeepsTheRulesOfTheRouting) {
    RunRandomPresses(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Games, QuovletRandomPresses,
                         testing::Values(ActivityKind::TeamBoard, ActivityKind::GradedBoard, ActivityKind::Poll,
                                         ActivityKind::Timeline, ActivityKind::QuickTest, ActivityKind::Race,
                                         ActivityKind::Tug),
                         KindName);

}  // namespace
