// Every game the class plays, ended each way a teacher ends it, leaves in the course's session tables exactly what the
// class answered: a row for each question asked in each version and none for a question not asked, and for each
// student of that version one result of that question, holding the answer he gave as the question stores it, timed
// right or wrong as it was. The games are played through the program's own screens, the class's and the teacher's
// presses given to the responders' hub as a receiver gives them, and the tables are read back row by row.

#include <gmock/gmock.h>
#include <signal.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/question_bank.h"
#include "database/rows/classroom_rows.h"
#include "game/board/board_play.h"
#include "game/board/board_stage.h"
#include "game/board/ui/board_screen.h"
#include "game/flow/screens.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/play/ui/question_viewer.h"
#include "game/polls/poll_flow.h"
#include "game/polls/ui/activity_bar.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/race/race_cycle.h"
#include "game/race/ui/race_screen.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_results.h"
#include "game/storage/user_questions.h"
#include "game/timeline/timeline_test.h"
#include "game/timeline/ui/timeline_screen.h"
#include "game/tug/tug_match.h"
#include "game/tug/ui/tug_screen.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/sample_games.h"
#include "support/teacher_script.h"
#include "support/windows.h"

namespace {

constexpr int kStudents = 4;
/// The sample course's questions that the games ask, each with four answers, and the order in which each shows them:
/// a place shown is not the answer stored.
constexpr int kQuestions[] = {101, 102, 103};
constexpr const char16_t* kAnswerOrders[] = {u"1234", u"4132", u"2413"};

/// How the game is left.
enum class WayOut {
    End,  ///< Played to its last question and its end.
    /// Ended by the teacher after the second question, the third never asked: no place of a game's session, but a
    /// place of a test's, on which every student of its version is counted unanswered.
    Midway,
    KeptAndResumed,  ///< Kept to go on with after the second question, resumed later and played to its end.
    /// The program killed after the second question, in a child process; resumed from what it left behind at the next
    /// start and played to its end.
    KilledAndResumed,
};

/// What a student does with a question: answers it right, answers it wrong, or lets it go by.
enum class Intent { Right, Wrong, None };

/// Every student answers differently, and each question is answered differently by the class.
Intent IntentOf(int keypad, int place) {
    static constexpr Intent kCycle[] = {Intent::Right, Intent::Wrong, Intent::Right, Intent::None};
    return kCycle[(keypad + place) % 4];
}

/// One answer given, as the class gave it.
struct Given {
    int Stored = 0;  ///< The answer as the question stores it, 0 for none.
    Intent What = Intent::None;
};

/// A question asked, by its number, and the order in which it showed its answers.
using Place = std::pair<int, std::string>;

/// A student's answer to one place of one version.
using AnswerKey = std::tuple<int /*version*/, int /*place*/, StudentId>;

struct Row {
    ActivityKind Kind;
    WayOut Way;
    const char* Name;
    /// After the first question the teacher asks one of his own about the screen, and says afterwards which of its
    /// answers is right.
    bool Impromptu = false;
    /// Played at one keyboard, two a side, each player typing his answer in his turn.
    bool Keyboard = false;
};

/// Set for the child process that a killed row starts, which plays the row's first part until it is killed.
constexpr auto kChildVariable = "ZORVANE_KILLED_TABLE_ROW";

/// The answer the teacher gives as right to his own question, once the class has answered it: B.
constexpr int kImpromptuCorrect = 2;

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.Name;
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
    return info.param.Name;
}

class StoredSessionsTest : public testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        const OpenCourse& course = fixture_.Installation().Course();
        AddSampleClass(course, kDefaultUserId, kStudents);
        workspace_.OpenCourseOf(course.Record());
        workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
        QObject::connect(&fixture_.Hub(), &ResponderHub::Accounted,
                         [this](const AnswerPress& press, const QString& window, PressOutcome, const QString& reason) {
                             const QString told = u"keypad %1's key %2 to %3: %4"_qs.arg(press.Keypad)
                                                      .arg(static_cast<int>(press.Key))
                                                      .arg(window, reason);
                             if (window.isEmpty())
                                 dropped_ << told;
                             lastTold_ = told;
                         });
    }

    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window) || qobject_cast<QuestionViewer*>(window))
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dropped_.isEmpty()) << dropped_.join(u'\n').toStdString();
    }

    /// The game of the kind over the questions, its class seated; a race or a tug of war on two teams of two.
    [[nodiscard]] GameState MakeGame(ActivityKind kind) {
        GameState game(kind);
        if (kind == ActivityKind::Timeline || kind == ActivityKind::QuickTest) {
            MakeTest(game);
        } else if (Board* board = game.AsBoard()) {
            // One column, its first places filled.
            board->Columns[0].Title = u"Cells"_qs;
            for (size_t n = 0; n < std::size(kQuestions); ++n)
                board->Columns[0].Slots[n].Question = {.Id = QuestionId(kQuestions[n]),
                                                       .AnswerOrder = QString::fromUtf16(kAnswerOrders[n])};
        } else {
            for (size_t n = 0; n < std::size(kQuestions); ++n)
                game.AsSequence()->Version(1).Entries.push_back(
                    {.Id = QuestionId(kQuestions[n]), .AnswerOrder = QString::fromUtf16(kAnswerOrders[n])});
        }
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
        // As the set-up leaves it once the class has checked in.
        game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        if (kind == ActivityKind::GradedBoard || kind == ActivityKind::TeamBoard) {
            game.Teams = {{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1, 2}},
                          {.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {3, 4}}};
            game.Options.Set(Opt::TokenSet, OptionValue::Integer(1));
        }
        if (kind == ActivityKind::Race || kind == ActivityKind::Tug) {
            game.Teams = {{.Score = 0, .Token = 3, .BuzzerKey = 0, .Keypads = {1, 2}},
                          {.Score = 0, .Token = 6, .BuzzerKey = 0, .Keypads = {3, 4}}};
            game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
            game.Options.Set(Opt::VictoryValue, OptionValue::Integer(int(std::size(kQuestions))));
        }
        if (kind == ActivityKind::Race)
            game.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
        if (kind == ActivityKind::Tug && keyboard_) {
            game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
            game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(1));  // back and forth
            for (ResponderSlot& slot : game.Slots)
                slot.Student = {};
            AssignTugOfWarResponders(game, 2, 2);
        }
        if (kind == ActivityKind::Tug) {
            game.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
            game.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(0));
            game.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
        }
        return game;
    }

    /// Ends the row where the game stopped doing what the class expects, with what the game did instead.
    static void Require(bool holds, const QString& otherwise) {
        if (!holds)
            throw std::runtime_error(otherwise.toStdString());
    }

    /// A test of two versions, the students taking them in turn: a timeline test whose second version asks the same
    /// questions the other way round, or a quick test whose versions have keys of their own, each scored by the
    /// course's stock question of its answer.
    void MakeTest(GameState& game) {
        Sequence& sequence = *game.AsSequence();
        const int count = int(std::size(kQuestions));
        for (int version = 1; version <= 2; ++version) {
            for (int n = 0; n < count; ++n) {
                PlayQuestion question;
                if (game.Kind == ActivityKind::QuickTest) {
                    static constexpr int kKeys[2][3] = {{2, 4, 1}, {3, 1, 5}};
                    question.Id = QuickTestQuestionId(fixture_.Installation().Course(), QuickTestKind::MultipleChoice,
                                                      kKeys[version - 1][n]);
                    question.AnswerOrder = u"12345"_qs;
                } else {
                    const int at = version == 1 ? n : count - 1 - n;
                    question = {.Id = QuestionId(kQuestions[at]), .AnswerOrder = QString::fromUtf16(kAnswerOrders[at])};
                }
                question.QuestionOrder = n;
                sequence.Version(version).Entries.push_back(question);
            }
        }
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            game.Slots[keypad - 1].Version = (keypad - 1) % 2 + 1;
    }

    /// Gives the press to the hub as a receiver does, and waits until it has reached a window.
    void Press(int keypad, ResponderKey key) {
        ResponderHub& hub = fixture_.Hub();
        hub.Deliver({.Keypad = keypad, .Key = key, .Time = hub.PressTime()});
        const QDeadlineTimer deadline(30'000);
        while (hub.Waiting() > 0 && !deadline.hasExpired()) {
            fixture_.Scheduler().Advance(10);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        Require(hub.Waiting() == 0, u"the press never reached a window"_qs);
    }
    /// The teacher's key again until `done`: a key that comes while the screen changes may do nothing.
    void TeacherUntil(ResponderKey key, const std::function<bool()>& done, const char* what) {
        for (int tries = 0; tries < 20 && !done(); ++tries) {
            Press(0, key);
            // The screen is given time to come to what the key led to, so that a key pressed again acts on that.
            for (int waited = 0; waited < 3000 && !done(); waited += 100)
                Run(100);
        }
        Require(done(),
                u"the teacher's key never led to %1; the last press: %2"_qs.arg(QString::fromUtf8(what), lastTold_));
    }
    /// Lets the game's time run on, as the class waits.
    void Run(int milliseconds) {
        for (int done = 0; done < milliseconds; done += 100) {
            fixture_.Scheduler().Advance(100);
            QCoreApplication::processEvents();
        }
    }
    /// Waits, the game's time running on, until `done`.
    void RunUntil(const std::function<bool()>& done, const char* what) {
        for (int waited = 0; waited < 60'000 && !done(); waited += 500)
            Run(500);
        Require(done(), u"never %1"_qs.arg(QString::fromUtf8(what)));
    }

    [[nodiscard]] Game& TheGame() { return *workspace_.CurrentGame; }

    /// The class answers the question on show, each student as he means to, and notes what each gave.
    void ClassAnswers(int place) {
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            Answers(keypad, place, *TheGame().Current());
    }

    /// The student answers the question at `place` of his version, shown to him, as he means to, and the answer is
    /// noted.
    void Answers(int keypad, int place, const PlayQuestion& question, std::optional<int> known = {}) {
        const int correct = known.value_or(CorrectPlace(fixture_.Installation().Course().Bank(), question));
        Require(correct >= 1 && correct <= 5, u"question %1 shows no right answer"_qs.arg(place));
        const QString order = question.AnswerOrder.isEmpty() ? u"12345"_qs : question.AnswerOrder;
        // At one keyboard each player answers in his turn.
        const Intent intent =
            keyboard_ && IntentOf(keypad, place) == Intent::None ? Intent::Wrong : IntentOf(keypad, place);
        const int version = std::max(TheGame().State().Slots[keypad - 1].Version, 1);
        Given& given = given_[{version, place, TheGame().State().Slots[keypad - 1].Student}];
        given.What = intent;
        if (intent == Intent::None)
            return;
        const int shown = intent == Intent::Right ? correct : correct % 4 + 1;
        given.Stored = order.mid(shown - 1, 1).toInt();
        if (!keyboard_)
            return Press(keypad, *DigitKey(shown));
        // The left side types on the keyboard's row of digits, the right side on its number pad.
        const bool left = keypad <= 2;
        Type(Qt::Key(Qt::Key_0 + shown), left ? Qt::KeyboardModifiers{} : Qt::KeypadModifier);
    }

    /// A key typed on the class's screen at one keyboard; on once it has reached the game.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // As the keyboard does: to the control with the focus, or to the window where none has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : tug_->window();
        QTest::keyClick(target, key, modifiers);
        const QDeadlineTimer deadline(30'000);
        while (fixture_.Hub().Waiting() > 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Require(fixture_.Hub().Waiting() == 0, u"the key never reached the game"_qs);
        Run(100);
    }

    /// Notes the question asked in version 1's `place`, which the class has not answered yet.
    void Asked(int place) {
        const PlayQuestion& question = *TheGame().Current();
        asked_[{1, place}] = {question.Id.Number(), question.AnswerOrder.toStdString()};
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            given_[{1, place, TheGame().State().Slots[keypad - 1].Student}] = {};
    }

    /// Plays the game as the row says, through its screen, to where the teacher has left it. A game kept to go on with
    /// is resumed from the saved activities, as Open a Saved Game does, and one killed from what it left behind, as the
    /// next start offers it; either is played to its end.
    void Play(const Row& row) {
        if (row.Keyboard)
            keyboard_.emplace(fixture_.Hub());
        ShowWindow(host_);
        const int total = int(std::size(kQuestions));
        if (row.Way == WayOut::KilledAndResumed && !IsChild()) {
            // The child played in a course of its own, made as this one is: the quick test's stock questions it made
            // there are made here the same way, under the same numbers.
            if (row.Kind == ActivityKind::QuickTest)
                (void)QuickTestQuestionId(fixture_.Installation().Course(), QuickTestKind::MultipleChoice, 1);
            if (!ResumeAfterTheKill())
                return;
            if (timeline_) {
                TestPlaces(3, total);
                return EndTest();
            }
            PlayPlaces(3, total);
            return Leave(WayOut::End);
        }
        workspace_.CurrentGame = std::make_unique<Game>(MakeGame(row.Kind));
        Start();
        if (row.Way == WayOut::KilledAndResumed)
            return PlayUntilKilled();
        if (timeline_ && row.Way == WayOut::Midway) {
            NoteTheTest();
            TestPlaces(1, 2);
            return EndTest();
        }
        if (timeline_)
            return PlayTest();
        if (kind_ == ActivityKind::TeamBoard)
            return PlayTeamBoard();
        if (keyboard_)
            return PlayAtOneKeyboard(row.Way);
        if (row.Impromptu) {
            PlayPlaces(1, 1);
            AskImpromptu(2);
            PlayPlaces(3, total + 1);
            return Leave(WayOut::End);
        }
        if (row.Way == WayOut::End) {
            PlayPlaces(1, total);
            return Leave(WayOut::End);
        }
        PlayPlaces(1, 2);
        Leave(row.Way);
        if (row.Way != WayOut::KeptAndResumed)
            return;
        const OpenCourse& course = fixture_.Installation().Course();
        Require(course.TableOf<SessionRow>().Rows().Count() == 0, u"a game kept to go on with is in the gradebook"_qs);
        std::optional<GameState> kept =
            LoadSavedActivity(course, ActivityTemplateId::FromText(workspace_.Activity.TemplateId));
        Require(kept.has_value(), u"Yes kept nothing to go on with"_qs);
        kept->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        workspace_.CurrentGame = std::make_unique<Game>(std::move(*kept));
        // As the activity selection marks a kept game opened to go on with.
        workspace_.Activity.Load = ActivityRecord::LoadType::Resumed;
        chosen_.clear();
        fromSavedActivities_ = true;
        Start();
        // A poll comes back to the question it was kept at, answered, and goes on from there.
        if (kind_ == ActivityKind::Poll) {
            const int kept = TheGame().CurrentIndex();
            TeacherUntil(
                ResponderKey::Right, [&] { return TheGame().CurrentIndex() == kept + 1; }, "the next question");
        }
        PlayPlaces(3, total);
        Leave(WayOut::End);
    }

    /// Whether this run is the child that a killed row starts.
    [[nodiscard]] static bool IsChild() { return qEnvironmentVariableIsSet(kChildVariable); }

    /// The child's part: the first two questions played, the game kept on disk for a resume as the program keeps it,
    /// then what was asked and answered told on its output, line by line, and play goes on until the kill.
    [[noreturn]] void PlayUntilKilled() {
        if (timeline_) {
            NoteTheTest();
            TestPlaces(1, 2);
        } else {
            PlayPlaces(1, 2);
            GoOn(2);
        }
        Require(workspace_.Autosave.SaveNow(), u"the game was not kept for a resume"_qs);
        for (const auto& [at, place] : asked_)
            std::printf("asked %d %d %d %s\n", at.first, at.second, place.first, place.second.c_str());
        for (const auto& [key, given] : given_)
            std::printf("given %d %d %d %d %d\n", std::get<0>(key), std::get<1>(key), std::get<2>(key).Number(),
                        given.Stored, static_cast<int>(given.What));
        std::printf("left %s\n", qPrintable(workspace_.Autosave.Path()));
        std::fflush(stdout);
        for (;;)
            Run(100);
    }

    /// The parent's part: the child started on this row and killed once it has played its part, and what it left
    /// behind resumed as the program offers it at its next start, with what the child asked and its class answered.
    /// False, with the failure, when it could not be.
    bool ResumeAfterTheKill() {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), u"1"_qs);
        child.setProcessEnvironment(environment);
        // A folder that stands, whatever tests before this one did with the one it was started in.
        child.setWorkingDirectory(QDir::tempPath());
        child.start(QCoreApplication::applicationFilePath(),
                    {u"--gtest_filter=*StoredSessionsTest.*/"_qs + QString::fromLatin1(GetParam().Name)});
        QByteArray told;
        const QDeadlineTimer deadline(240'000);
        while (!told.contains("left ") && !deadline.hasExpired() && child.state() != QProcess::NotRunning)
            if (child.waitForReadyRead(50))
                told += child.readAllStandardOutput();
        if (child.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished();
        told += child.readAllStandardOutput();
        QString left;
        for (const QByteArray& line : told.split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.value(0) == "asked" && words.size() >= 4)
                asked_[{words[1].toInt(), words[2].toInt()}] = {words[3].toInt(),
                                                                words.size() > 4 ? words[4].toStdString() : ""};
            else if (words.value(0) == "given" && words.size() == 6)
                given_[{words[1].toInt(), words[2].toInt(), StudentId(words[3].toInt())}] = {
                    .Stored = words[4].toInt(), .What = static_cast<Intent>(words[5].toInt())};
            else if (words.value(0) == "left")
                left = QString::fromUtf8(line.trimmed().mid(5));
        }
        EXPECT_FALSE(left.isEmpty()) << "the child never came to its kill:\n"
                                     << told.toStdString() << child.readAllStandardError().toStdString();
        if (left.isEmpty())
            return false;
        // What the child left behind, where this program's next start looks for it.
        QFile::remove(workspace_.Autosave.Path());
        Require(QFile::copy(left, workspace_.Autosave.Path()), u"the game left behind could not be taken"_qs);
        // The child's throw-away installation, which its kill left behind: its state folder and program folder.
        if (QDir root(QFileInfo(left).dir());
            root.cdUp() && root.cdUp() && root.exists(u"home"_qs) && root.exists(u"state"_qs))
            root.removeRecursively();
        Require(workspace_.ResumeLeftGame([](const QString&) { return std::optional<bool>(true); },
                                          [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }),
                u"the game left behind was not resumed"_qs);
        Start();
        return true;
    }

    void Start() {
        screens_.Play(workspace_, [this](Screen next) { chosen_.push_back(next); });
        // As the program keeps every game in play for a resume.
        workspace_.Autosave.Watch(TheGame());
        kind_ = TheGame().Kind();
        switch (kind_) {
            case ActivityKind::Race: race_ = host_.findChild<RaceScreen*>(); break;
            case ActivityKind::Tug: tug_ = host_.findChild<TugScreen*>(); break;
            case ActivityKind::Poll: bar_ = ShownTopLevel<ActivityBar>(); break;
            case ActivityKind::TeamBoard:
            case ActivityKind::GradedBoard: board_ = host_.findChild<BoardScreen*>(); break;
            case ActivityKind::Timeline:
            case ActivityKind::QuickTest: timeline_ = host_.findChild<TimelineScreen*>(); break;
            default: break;
        }
        Require(race_ || tug_ || bar_ || board_ || timeline_, u"the game's screen did not show"_qs);
    }

    /// A board's stage counts once the screen has come to it.
    [[nodiscard]] bool BoardAt(BoardStage stage) const {
        return board_->Play().Stage() == stage && !board_->IsChanging();
    }
    [[nodiscard]] bool TugAt(std::initializer_list<TugStep> steps) const {
        return std::ranges::find(steps, tug_->Match().Step()) != steps.end();
    }

    /// A test the class takes at its own pace: each student answers his version's questions in turn, as he means to,
    /// stepping on after each; the teacher ends it, looks at the results and leaves them.
    void PlayTest() {
        NoteTheTest();
        TestPlaces(1, int(std::size(kQuestions)));
        EndTest();
    }

    /// Every place of both versions is the test's, reached or not, and has a result of each student of that version.
    void NoteTheTest() {
        const GameState& game = TheGame().State();
        const Sequence& sequence = *game.AsSequence();
        for (int version = 1; version <= 2; ++version)
            for (int place = 1; place <= int(std::size(kQuestions)); ++place) {
                const PlayQuestion& question = sequence.Versions[size_t(version - 1)].Entries[size_t(place - 1)];
                asked_[{version, place}] = {question.Id.Number(), question.AnswerOrder.toStdString()};
                for (int keypad = 1; keypad <= kStudents; ++keypad)
                    if (game.Slots[keypad - 1].Version == version)
                        given_[{version, place, game.Slots[keypad - 1].Student}] = {};
            }
    }

    /// Each student answers his version's places from `from` to `to`, stepping on after each but the test's last.
    void TestPlaces(int from, int to) {
        TimelineTest& test = timeline_->Test();
        const Sequence& sequence = *TheGame().State().AsSequence();
        for (int place = from; place <= to; ++place) {
            for (int keypad = 1; keypad <= kStudents; ++keypad) {
                Require(test.PositionOf(keypad) == place,
                        u"student %1 is not at question %2"_qs.arg(keypad).arg(place));
                const int version = test.VersionOf(keypad);
                Answers(keypad, place, sequence.Versions[size_t(version - 1)].Entries[size_t(place - 1)]);
                if (place < int(std::size(kQuestions)))
                    Press(keypad, ResponderKey::Right);
            }
        }
    }

    void EndTest() {
        TimelineTest& test = timeline_->Test();
        ExpectMessage(u"show the exam results before quitting?"_qs, u"Yes"_qs);
        TeacherUntil(
            ResponderKey::UpperLeft, [&] { return test.Showing() != TimelineTest::View::Board; }, "the results");
        ExpectMessage(u"Are you sure you want to exit?"_qs, u"Yes"_qs);
        TeacherUntil(
            ResponderKey::Enter, [this] { return !chosen_.empty(); }, "back to the main menu");
    }

    /// A team board: at each question the first team's first player buzzes in and answers right, and the teacher
    /// judges it; at the end the game is not kept for review.
    void PlayTeamBoard() {
        const int count = int(std::size(kQuestions));
        for (int place = 1; place <= count; ++place) {
            OpenPlace(place);
            Press(1, ResponderKey::Enter);
            RunUntil([this] { return BoardAt(BoardStage::BuzzedIn); }, "the buzz");
            Press(1, *DigitKey(CorrectPlace(fixture_.Installation().Course().Bank(), *TheGame().Current())));
            RunUntil([this] { return BoardAt(BoardStage::Final); }, "the answer chosen");
            TeacherUntil(
                ResponderKey::Right, [this] { return BoardAt(BoardStage::Done) || BoardAt(BoardStage::Board); },
                "the verdict");
            TeacherUntil(
                ResponderKey::Enter, [this] { return BoardAt(BoardStage::Board); }, "the board");
        }
        RunUntil(
            [this] { return TheGame().State().Options.Mode() == GameMode::Recording && workspace_.Input.IsOpen(); },
            "the board's end");
        ExpectMessage(u"save this activity for review?"_qs, u"No"_qs);
        board_->CloseClicked();
        RunUntil([this] { return !chosen_.empty(); }, "back to the main menu");
    }

    /// A tug of war at one keyboard, two a side: the space bar moves it on, and each player types his answer in his
    /// turn, the sides by turns, until the winner's screen closes.
    void PlayAtOneKeyboard(WayOut way) {
        const TugMatch& match = tug_->Match();
        const int count = int(std::size(kQuestions));
        const int last = way == WayOut::End ? count : 2;
        for (int place = 1; place <= last; ++place) {
            for (int tries = 0; tries < 10 && match.Step() != TugStep::Answering; ++tries)
                Type(Qt::Key_Space);
            Require(match.Step() == TugStep::Answering, u"the space bar never opened question %1"_qs.arg(place));
            Asked(place);
            for (int turn = 0; turn < kStudents; ++turn) {
                const int keypad = match.Turns().Remote;
                Require(keypad >= 1 && keypad <= kStudents, u"no player has the turn"_qs);
                Answers(keypad, place, *TheGame().Current());
            }
            for (int tries = 0; tries < 10 && match.Step() != TugStep::Review; ++tries)
                Type(Qt::Key_Space);
            if (place == count)
                ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
            Type(Qt::Key_Right);  // the correct answer
            Type(Qt::Key_Right);
            RunUntil([this] { return TugAt({TugStep::Ready, TugStep::Winner}); }, "the next question or the winner");
        }
        if (way == WayOut::Midway) {
            // Quit, not kept: the match ends at the questions asked.
            ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
            ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
            Click(*tug_, u"btnClose"_qs);
        }
        // The winner's screen closes by itself.
        RunUntil([this] { return !chosen_.empty(); }, "back to the main menu");
    }

    /// From the answers to the poll's question before, the teacher's own question about the screen, which the class
    /// answers; once answering has closed the teacher says which answer was right, keeps the question among the poll's,
    /// at place `place`, and goes back to the prepared questions, at the next.
    void AskImpromptu(int place) {
        const PollFlow& flow = bar_->Flow();
        TeacherUntil(
            ResponderKey::Key2, [&] { return flow.State() == PollState::Review; }, "the review");
        TeacherUntil(
            ResponderKey::Slash, [&] { return flow.Mode() == BarMode::Impromptu; }, "the teacher's own question");
        TeacherUntil(
            ResponderKey::Key1, [&] { return flow.TakesStudentKeys(); }, "answering");
        const PlayQuestion& question = *TheGame().Current();
        Require(!question.IsBlank(), u"the screen was not kept as a question"_qs);
        asked_[{1, place}] = {question.Id.Number(), question.AnswerOrder.toStdString()};
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            Answers(keypad, place, question, kImpromptuCorrect);
        TeacherUntil(
            ResponderKey::Key2, [&] { return bar_->Impromptu() && bar_->Impromptu()->NeedsCorrectAnswer(); },
            "the question for the right answer");
        ExpectMessage(u"include this question in the polling statistics?"_qs, u"Yes"_qs);
        Press(0, *DigitKey(kImpromptuCorrect));
        TeacherUntil(
            ResponderKey::Point, [&] { return flow.Mode() == BarMode::Prepared; }, "the prepared questions");
        Require(TheGame().CurrentIndex() == place + 1, u"the poll did not go back to its next question"_qs);
    }

    /// The class answers the places from `from` to `to`, each opened by the teacher's keys, and the game goes on to
    /// the next after each but the last.
    void PlayPlaces(int from, int to) {
        for (int place = from; place <= to; ++place) {
            OpenPlace(place);
            Asked(place);
            ClassAnswers(place);
            if (place < to)
                GoOn(place);
        }
    }

    /// The teacher's keys, from where the game stands before place `place`, until the class may answer it.
    void OpenPlace(int place) {
        switch (kind_) {
            case ActivityKind::Race:
                return TeacherUntil(
                    ResponderKey::Enter, [this] { return race_->Cycle().State() == RaceCycle::Answering; },
                    "answering");
            case ActivityKind::Tug:
                return TeacherUntil(
                    ResponderKey::Right, [this] { return TugAt({TugStep::Answering}); }, "answering");
            case ActivityKind::Poll:
                return TeacherUntil(
                    ResponderKey::Key1, [this] { return bar_->Flow().TakesStudentKeys(); }, "answering");
            case ActivityKind::TeamBoard:
            case ActivityKind::GradedBoard: {
                // The board slides in, its first place highlighted, before it takes the teacher's keys.
                const BoardPlay& play = board_->Play();
                RunUntil([&] { return BoardAt(BoardStage::Board) && play.Row() >= 1; }, "the board");
                TeacherUntil(
                    ResponderKey::Down, [&] { return play.Row() == place; }, "the question's place");
                return TeacherUntil(
                    ResponderKey::Enter, [this] { return BoardAt(BoardStage::BuzzIn); }, "answering");
            }
            default: break;
        }
    }

    /// The teacher's keys, from the answers to place `place`, until the game stands before the next place.
    void GoOn(int place) {
        switch (kind_) {
            case ActivityKind::Race:
                TeacherUntil(
                    ResponderKey::Right, [&] { return TheGame().CurrentIndex() == place + 1; }, "the next question");
                return RunUntil([this] { return race_->Cycle().State() == RaceCycle::GetReady; }, "the next Get Ready");
            case ActivityKind::Tug:
                TeacherUntil(
                    ResponderKey::Right,
                    [this] {
                        return TugAt({TugStep::Ready, TugStep::Winner, TugStep::Arena});
                    },
                    "the pull");
                return RunUntil([this] { return TugAt({TugStep::Ready}); }, "the next question");
            case ActivityKind::Poll:
                TeacherUntil(
                    ResponderKey::Key2, [this] { return bar_->Flow().State() == PollState::Review; }, "the review");
                return TeacherUntil(
                    ResponderKey::Right, [&] { return TheGame().CurrentIndex() == place + 1; }, "the next question");
            case ActivityKind::GradedBoard:
                TeacherUntil(
                    ResponderKey::Right, [this] { return BoardAt(BoardStage::Judged); }, "the correct answer");
                // The results stand a moment, and the board comes back after them, or at the teacher's key.
                TeacherUntil(
                    ResponderKey::Right, [this] { return BoardAt(BoardStage::Done) || BoardAt(BoardStage::Board); },
                    "the results");
                return TeacherUntil(
                    ResponderKey::Enter, [this] { return BoardAt(BoardStage::Board); }, "the board");
            default: break;
        }
    }

    /// The teacher's answers to the close's questions when the game is kept to go on with: in the teacher's saved
    /// activities alone, under a name of its own.
    static void ExpectKeeping() {
        ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
            Click(dialog, u"chkFile"_qs);
            Click(dialog, u"btnSaveNext"_qs);
        });
        ExpectInput(u"Enter a name for this activity:"_qs, u"To go on with"_qs);
        ExpectInput(u"Enter a comment"_qs, u""_qs);
        ExpectMessage(u"Activity saved!"_qs);
    }
    /// The same when it is not kept, and what the class answered is recorded instead.
    static void ExpectRecording() {
        ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
        ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
        ExpectMessage(u"Activity saved!"_qs);
    }
    /// The teacher's answers to the questions of a game that has come to its end: its results recorded.
    void ExpectRecordingAtTheEnd() const {
        ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
        ExpectMessage(u"Activity saved!"_qs);
        // A game resumed from the saved activities is among them already.
        if (!fromSavedActivities_)
            ExpectMessage(u"save this activity for future use?"_qs, u"No"_qs);
    }
    static void ExpectMidway(WayOut way) {
        if (way == WayOut::KeptAndResumed) {
            ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
            ExpectKeeping();
        } else {
            ExpectRecording();
        }
    }

    /// From the answers to the last place played, the teacher ends the game the way given, back to the main menu.
    void Leave(WayOut way) {
        switch (kind_) {
            case ActivityKind::Race: {
                TeacherScript teacher;
                if (way == WayOut::End) {
                    teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
                    ExpectRecordingAtTheEnd();
                    TeacherUntil(
                        ResponderKey::Right, [this] { return !chosen_.empty(); }, "the race's end");
                    break;
                }
                GoOn(TheGame().CurrentIndex());
                ExpectMidway(way);
                Click(*race_, u"btnClose"_qs);
                break;
            }
            case ActivityKind::Tug: {
                if (way == WayOut::End) {
                    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
                    TeacherUntil(
                        ResponderKey::Right,
                        [this] {
                            return TugAt({TugStep::Winner, TugStep::Arena});
                        },
                        "the pull");
                    RunUntil([this] { return TugAt({TugStep::Winner}); }, "the winner");
                } else {
                    GoOn(TheGame().CurrentIndex());
                    if (way == WayOut::KeptAndResumed) {
                        ExpectMidway(way);
                    } else {
                        // Ended, the match records what was asked as its end does.
                        ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
                        ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
                    }
                    Click(*tug_, u"btnClose"_qs);
                    if (way == WayOut::KeptAndResumed) {
                        // Kept, the match goes on to its close after the arena, with no winner.
                        TeacherUntil(
                            ResponderKey::Right, [this] { return !chosen_.empty(); }, "the close");
                        break;
                    }
                    TeacherUntil(
                        ResponderKey::Right, [this] { return TugAt({TugStep::Winner}); }, "the winner");
                }
                TeacherScript teacher;
                teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
                TeacherUntil(
                    ResponderKey::Right, [this] { return !chosen_.empty(); }, "back to the main menu");
                break;
            }
            case ActivityKind::Poll: {
                TeacherUntil(
                    ResponderKey::Key2, [this] { return bar_->Flow().State() == PollState::Review; }, "the review");
                ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
                if (way == WayOut::End) {
                    TeacherScript teacher;
                    teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
                    TeacherUntil(
                        ResponderKey::Right, [this] { return TheGame().State().Options.Mode() == GameMode::Recording; },
                        "the poll's end");
                    ExpectRecordingAtTheEnd();
                } else {
                    ExpectMidway(way);
                }
                bar_->Close();
                break;
            }
            case ActivityKind::GradedBoard: {
                GoOn(TheGame().CurrentIndex());
                if (way == WayOut::End) {
                    // The winners' tokens play first.
                    RunUntil(
                        [this] {
                            return TheGame().State().Options.Mode() == GameMode::Recording && workspace_.Input.IsOpen();
                        },
                        "the board's end");
                    ExpectRecordingAtTheEnd();
                } else {
                    ExpectMessage(u"show the leader before quitting?"_qs, u"No"_qs);
                    ExpectMidway(way);
                }
                board_->CloseClicked();
                break;
            }
            default: break;
        }
        RunUntil([this] { return !chosen_.empty(); }, "back to the main menu");
        // The screen left goes before anything else is played, as the main menu's page takes its place.
        host_.ShowPage(new QWidget);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        race_ = nullptr;
        tug_ = nullptr;
        bar_ = nullptr;
        board_ = nullptr;
    }

    /// The course's session tables hold exactly what the class gave: one session, its questions as asked, and each
    /// student's answer to each with its verdict.
    void ExpectStoredAsGiven() {
        const OpenCourse& course = fixture_.Installation().Course();
        course.CloseTables();
        // The team board keeps no results: its answers are the teams', for their scores.
        if (TheGame().Kind() == ActivityKind::TeamBoard) {
            EXPECT_EQ(course.TableOf<SessionRow>().Rows().Count(), 0);
            EXPECT_EQ(course.TableOf<SessionQuestionRow>().Rows().Count(), 0);
            EXPECT_EQ(course.TableOf<SessionResultRow>().Rows().Count(), 0);
            return;
        }
        const std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
        ASSERT_EQ(sessions.size(), 1U) << "one session for the one game";
        const SessionId session = sessions[0].Id;
        EXPECT_EQ(sessions[0].Type, SessionTypeOf(TheGame().State().Kind));

        std::map<SessionQuestionId, std::pair<int, int>> placeOf;
        std::map<std::pair<int, int>, Place> stored;
        for (const SessionQuestionRow& row : course.TableOf<SessionQuestionRow>().Rows()) {
            if (row.Session != session)
                continue;
            EXPECT_TRUE(stored
                            .emplace(std::pair(row.Version, row.Order),
                                     Place{row.Question.Number(), row.AnswerOrder.trimmed().toStdString()})
                            .second)
                << "version " << row.Version << " holds place " << row.Order << " twice";
            placeOf[row.Id] = {row.Version, row.Order};
        }
        EXPECT_EQ(stored, asked_)
            << "the questions asked, each in its place with the order of its answers, and no other";

        const QuestionBank& bank = course.Bank();
        const ActivityKind kind = TheGame().Kind();
        std::map<AnswerKey, Given> read;
        for (const SessionResultRow& row : course.TableOf<SessionResultRow>().Rows()) {
            const auto place = placeOf.find(row.SessionQuestion);
            if (place == placeOf.end())
                continue;
            const auto [version, order] = place->second;
            const AnswerKey key{version, order, row.Student};
            EXPECT_FALSE(read.contains(key)) << "two results of student " << row.Student.Number() << " at " << order;
            Intent verdict = Intent::None;
            if (row.Answer != 0) {
                const std::optional<Question> question = bank.Find(QuestionId(stored.at(place->second).first));
                const bool right = question && question->CorrectPosition() == row.Answer;
                verdict = right ? Intent::Right : Intent::Wrong;
                // The board and the tests store no time with their answers.
                if (kind == ActivityKind::GradedBoard || kind == ActivityKind::Timeline ||
                    kind == ActivityKind::QuickTest)
                    EXPECT_EQ(row.Time, 0) << "student " << row.Student.Number() << " at " << order;
                else
                    EXPECT_EQ(row.Time > 0, right) << "student " << row.Student.Number() << " at " << order << ": time "
                                                   << row.Time << " for answer " << row.Answer;
            }
            read[key] = {.Stored = row.Answer, .What = verdict};
        }
        for (const auto& [key, given] : given_) {
            const auto [version, order, student] = key;
            const auto found = read.find(key);
            if (found == read.end()) {
                ADD_FAILURE() << "no result of student " << student.Number() << " at " << order << " of version "
                              << version;
                continue;
            }
            EXPECT_EQ(found->second.Stored, given.Stored) << "student " << student.Number() << " at " << order;
            EXPECT_EQ(found->second.What, given.What) << "student " << student.Number() << " at " << order;
        }
        EXPECT_EQ(read.size(), given_.size()) << "results of nobody's answers";

        // Each student's version, by his keypad, as the session keeps it for a review and the gradebook.
        if (kind == ActivityKind::Timeline || kind == ActivityKind::QuickTest) {
            for (int keypad = 1; keypad <= kStudents; ++keypad)
                EXPECT_EQ(course.Attributes()
                              .Get(QString::fromLatin1(SessionRow::TableName), session.Number(),
                                   u"VERSIONFORREMOTE%1"_qs.arg(keypad))
                              .trimmed(),
                          QString::number((keypad - 1) % 2 + 1))
                    << "keypad " << keypad;
        }
    }

    GameFixture fixture_;
    GameWorkspace& workspace_ = fixture_.Workspace();
    ScreenHost host_{workspace_.Colors};
    WindowStack windows_;
    const StackTopWindows onTop_{fixture_.Hub(), windows_, &host_};
    const Screens screens_ = QuovletScreens(host_, windows_);
    std::vector<Screen> chosen_;
    ActivityKind kind_ = ActivityKind::Poll;
    RaceScreen* race_ = nullptr;
    TugScreen* tug_ = nullptr;
    ActivityBar* bar_ = nullptr;
    BoardScreen* board_ = nullptr;
    TimelineScreen* timeline_ = nullptr;
    bool fromSavedActivities_ = false;
    std::optional<KeyboardPresses> keyboard_;
    std::map<std::pair<int, int>, Place> asked_;
    std::map<AnswerKey, Given> given_;
    QStringList dropped_;
    QString lastTold_;
};

TEST_P(StoredSessionsTest, TheSessionHoldsExactlyTheAnswersGiven) {
    Play(GetParam());
    if (HasFatalFailure())
        return;
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::MainMenu));
    ExpectStoredAsGiven();
    host_.close();
}

/// Every game the class plays, each ended every way it can be here.
const Row kRows[] = {
    {ActivityKind::Race, WayOut::End, "RaceToItsEnd"},
    {ActivityKind::Race, WayOut::Midway, "RaceEndedMidway"},
    {ActivityKind::Race, WayOut::KeptAndResumed, "RaceKeptAndResumed"},
    {ActivityKind::Tug, WayOut::End, "TugToItsEnd"},
    {ActivityKind::Tug, WayOut::Midway, "TugEndedMidway"},
    {ActivityKind::Tug, WayOut::KeptAndResumed, "TugKeptAndResumed"},
    {ActivityKind::Tug, WayOut::End, "TugAtOneKeyboardToItsEnd", false, true},
    {ActivityKind::Tug, WayOut::Midway, "TugAtOneKeyboardEndedMidway", false, true},
    {ActivityKind::Poll, WayOut::End, "PollToItsEnd"},
    {ActivityKind::Poll, WayOut::Midway, "PollEndedMidway"},
    {ActivityKind::Poll, WayOut::KeptAndResumed, "PollKeptAndResumed"},
    {ActivityKind::Poll, WayOut::End, "PollWithAnImpromptuQuestionToItsEnd", true},
    {ActivityKind::GradedBoard, WayOut::End, "GradedBoardToItsEnd"},
    {ActivityKind::GradedBoard, WayOut::Midway, "GradedBoardEndedMidway"},
    {ActivityKind::GradedBoard, WayOut::KeptAndResumed, "GradedBoardKeptAndResumed"},
    {ActivityKind::Race, WayOut::KilledAndResumed, "RaceKilledAndResumed"},
    {ActivityKind::Tug, WayOut::KilledAndResumed, "TugKilledAndResumed"},
    {ActivityKind::Poll, WayOut::KilledAndResumed, "PollKilledAndResumed"},
    {ActivityKind::GradedBoard, WayOut::KilledAndResumed, "GradedBoardKilledAndResumed"},
    {ActivityKind::TeamBoard, WayOut::End, "TeamBoardToItsEnd"},
    {ActivityKind::Timeline, WayOut::End, "TimelineOfTwoVersionsToItsEnd"},
    {ActivityKind::QuickTest, WayOut::End, "QuickTestOfTwoVersionsToItsEnd"},
    {ActivityKind::Timeline, WayOut::Midway, "TimelineOfTwoVersionsEndedMidway"},
    {ActivityKind::QuickTest, WayOut::Midway, "QuickTestOfTwoVersionsEndedMidway"},
    {ActivityKind::Timeline, WayOut::KilledAndResumed, "TimelineOfTwoVersionsKilledAndResumed"},
    {ActivityKind::QuickTest, WayOut::KilledAndResumed, "QuickTestOfTwoVersionsKilledAndResumed"},
};

INSTANTIATE_TEST_SUITE_P(Games, StoredSessionsTest, testing::ValuesIn(kRows), RowName);

}  // namespace
