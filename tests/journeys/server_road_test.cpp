#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>

#include <stdexcept>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/board/board_stage.h"
#include "game/flow/autosave.h"
#include "game/flow/start_up.h"
#include "game/model/game_state.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "game/storage/user_questions.h"
#include "journeys/classroom.h"
#include "journeys/served_class.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"
#include "responders/server/xml_element.h"

// A lesson on the wireless server's road alone: the teacher's device and a device for each of 25 students, through our
// stand-in server, and the server killed and started again in the middle of a question. From the set-up's first page on
// nothing is pressed at the computer: the teacher works the set-up and the game from his device, the students log in
// and answer on theirs. Every press is acted on or refused with its reason, the teacher is told that the server went
// and that it is back, and the course keeps each student's last answer as he typed it.

namespace {

constexpr QSize kProjector{1024, 768};
constexpr int kStudents = 25;

/// What student `n` answers to question `q`, as a letter of the choices: two choices, so that each is typed.
QString AnswerOf(int n, int q) {
    return (n + q) % 2 == 0 ? u"a"_qs : u"b"_qs;
}
int AnswerNumber(int n, int q) {
    return AnswerOf(n, q) == u"a" ? 1 : 2;
}

/// What team `team` of `teams` (student n joins team (n - 1) % teams + 1) earns on row `row` of a graded wall whose
/// correct answer is `correct`: the average of its members' points, the row's value for a right answer and, at the
/// built-in penalty, as much off for any other.
int GradedTeamPoints(int team, int teams, int row, int correct) {
    int points = 0;
    int members = 0;
    for (int n = team; n <= kStudents; n += teams) {
        ++members;
        points += (AnswerNumber(n, row) == correct ? 100 : -100) * row;
    }
    return members == 0 ? 0 : RoundHalfToEven(static_cast<double>(points) / members);
}

class ServerRoad : public testing::Test {
protected:
    /// The class has `classSize` students, of whom the first `signingIn` sign in as the game is set up.
    explicit ServerRoad(int classSize = kStudents, int signingIn = kStudents)
        : signingIn_(signingIn), room_(0, kProjector) {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        served_ = std::make_unique<ServedClass>(room_.Home(), course, classSize);
        course.CloseTables();
    }

    /// The first `questions` questions on cells as a game of `kind`, kept among the saved activities for the served
    /// class.
    void SaveTheSequence(ActivityKind kind, int questions, const QString& name,
                         const std::function<void(GameOptions&)>& options = {}) {
        GameState game(kind);
        if (options)
            options(game.Options);
        for (int q = 0; q < questions; ++q)
            game.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(kCellQuestions[q])});
        game.Options.Set(Opt::ClassId, OptionValue::String(served_->ClassKey()));
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::ignore = SaveActivityToDatabase(course, game, kDefaultUserId, {.Name = name});
    }

    /// Opens the tug of war saved last from the activity menu, signs the class in, the odd students on the left and the
    /// even on the right, draws the teams' tokens at random and starts the game.
    void OpenTheSavedTugOfWar() {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Down"_qs, u"Activity menu: Select a Game at QylRace Challenge"_qs},
                              {u"Down"_qs, u"Activity menu: Select a Game at Tug of War"_qs},
                              {u"Return"_qs, u"Activity menu: Tug of War at Create"_qs},
                              {u"Down"_qs, u"Activity menu: Tug of War at Random Selection"_qs},
                              {u"Down"_qs, u"Activity menu: Tug of War at Open"_qs}});
        SignTheClassIn(u"Choose your Team"_qs);
        Students(Range(1, signingIn_), [](int n) { return n % 2 == 1 ? u"1"_qs : u"2"_qs; });
        room_.Snap(u"server-road-tug-sides"_qs);
        Teacher(u"f"_qs, u"Set-up page: Tug of War Team Tokens"_qs);
        Teacher(u"2"_qs, u"(token "_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
    }

    /// Opens the race saved last from the activity menu, signs the class in on `teams` teams (student n on team
    /// (n - 1) % teams + 1), has each team's first member pick its car and starts the race.
    void OpenTheSavedRace(int teams) {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Down"_qs, u"Activity menu: Select a Game at QylRace Challenge"_qs},
                              {u"Return"_qs, u"Activity menu: QylRace Challenge at Create"_qs},
                              {u"Down"_qs, u"Activity menu: QylRace Challenge at Random Selection"_qs},
                              {u"Down"_qs, u"Activity menu: QylRace Challenge at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, signingIn_), [teams](int n) { return QString::number((n - 1) % teams + 1); });
        room_.Snap(u"server-road-race-teams"_qs);
        Teacher(u"f"_qs, u"Set-up page: Team Cars"_qs);
        ExpectScreens(Range(1, signingIn_), {u"Choose your token:"_qs}, u"the cars"_qs);
        for (int team = 1; team <= teams; ++team) {
            Students({team}, [team](int) { return QString::number(team + 2); });
            room_.Log().Await(u"(token %1)"_qs.arg(team + 2));
        }
        room_.Snap(u"server-road-race-cars"_qs);
        room_.Log().Await(u"Screen state 7"_qs);
    }

    /// Opens the poll saved last from the activity menu, signs the class in at its roll call and starts the poll.
    void OpenTheSavedPollForTheClass() {
        OpenTheSavedActivity({{u"Down"_qs, u"Activity menu: Select an Activity at Polling"_qs},
                              {u"Return"_qs, u"Activity menu: Polling at Use Stored Questions"_qs},
                              {u"Return"_qs, u"Activity menu: Polling Options at Create Poll"_qs},
                              {u"Down"_qs, u"Activity menu: Polling Options at Open a Saved Poll"_qs}});
        SignTheClassIn(u"Roll Call"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
    }

    /// The teacher's defaults, which a game's set-up begins from, have its pace kept by the clock, and the options of
    /// `more` as they give them.
    void TimedByDefault(const std::vector<std::pair<Opt, OptionValue>>& more = {}) {
        const QString settings = GameSettingsFile(room_.Home());
        IniFile ini = IniFile::Load(settings);
        ini.SetString(u"DefaultOptions"_qs, u"Opt%1"_qs.arg(OptionNumber(Opt::TimedMode)),
                      OptionValue::Boolean(true).Stored());
        for (const auto& [option, value] : more)
            ini.SetString(u"DefaultOptions"_qs, u"Opt%1"_qs.arg(OptionNumber(option)), value.Stored());
        ini.Save(settings);
    }

    /// A wall of one column, the questions on cells, for the served class.
    void SaveTheWall(ActivityKind kind, const QString& name) {
        GameState wall(kind);
        Category& column = wall.AsBoard()->Columns[0];
        column.Title = u"Cells"_qs;
        for (size_t row = 0; row < std::size(kCellQuestions); ++row)
            column.Slots[row].Question.Id = QuestionId(kCellQuestions[row]);
        wall.Options.Set(Opt::ClassId, OptionValue::String(served_->ClassKey()));
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::ignore = SaveActivityToDatabase(course, wall, kDefaultUserId, {.Name = name});
    }

    /// The session of the game of `kind` just played holds the answer of each of students 1 to `students` to each of
    /// its first `questions` as `answerOf` gives it, from the student and the question (both from 1).
    void ExpectEveryAnswer(ActivityKind kind, int questions, int students,
                           const std::function<int(int n, int q)>& answerOf) {
        const GameState stored = StoredSession(kind);
        for (int q = 1; q <= questions; ++q) {
            const PlayQuestion& asked = stored.AsSequence()->Versions.at(0).Entries.at(size_t(q - 1));
            for (int n = 1; n <= students; ++n)
                EXPECT_EQ(asked.ResponseOf(n).Answer, answerOf(n, q)) << n << " on " << q;
        }
    }

    /// Every press of the devices from the server's sign-in to the main menu, at least `given` of them, acted on or
    /// refused with its reason, none dropped, every lock of the responders handed back and nothing left locked;
    /// the presses, for the game's own checks.
    PressLedger ExpectEveryDevicePressAccountedFor(int given) {
        const PressLedger ledger =
            LedgerOf(room_.Log().All(), u"Set-up page: Renaissance Responders"_qs, u"Main menu: "_qs);
        EXPECT_GE(ledger.Given, given);
        EXPECT_EQ(ledger.Dropped, QStringList());
        EXPECT_EQ(ledger.Unreported, QStringList());
        EXPECT_EQ(ledger.LocksLeft, QStringList()) << "a lock of the responders was never handed back";
        EXPECT_EQ(LeftAtTheMainMenu(room_.Log().All()).toStdString(), kNothingLocked);
        return ledger;
    }

    /// The session of the game of `kind` just played, read back from the course.
    GameState StoredSession(ActivityKind kind) {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
        std::erase_if(sessions, [kind](const SessionRow& row) { return row.Type != SessionTypeOf(kind); });
        GameState stored(kind);
        if (sessions.size() != 1 || !ReadSession(course, sessions[0].Id, stored))
            ADD_FAILURE() << sessions.size() << " sessions, or the session could not be read";
        return stored;
    }

    /// From the program's start, at the keyboard, to the saved activity's set-up: the devices follow from there.
    void OpenTheSavedActivity(const std::vector<std::pair<QString, QString>>& menu) {
        room_.StartQuovletAndTypeTheLogin();
        room_.Log().Await(u"Screen state 3"_qs);
        room_.KeysUntil(u"Return"_qs, u"Screen state 2"_qs);
        room_.KeysUntil(u"Return"_qs, u"Activity menu: Select an Activity at Games"_qs);
        for (const auto& [keys, effect] : menu)
            room_.KeysUntil(keys, effect);
        room_.KeysUntilWindow(u"Return"_qs, u"Quovlet! Load Activity"_qs);
        room_.Desktop().Press(u"alt+s"_qs);
        room_.Log().Await(u"Screen state 6"_qs);
    }

    /// The teacher types on his device and presses Enter, again while the log does not hold `effect`: a key that
    /// comes while a window opens is dropped, as a wand's is.
    void Teacher(const QString& typed, const QString& effect) {
        if (!room_.Log().Find(effect, 50).isEmpty())
            return;
        for (int attempt = 0; attempt < 10; ++attempt) {
            served_->Type({{ServedClass::TeachersDevice(), typed, {}}});
            if (!room_.Log().Find(effect, 8000).isEmpty())
                return;
        }
        room_.Log().Await(effect, 0);
    }

    /// The teacher types a letter of his device's menu, again until the press that it stands for reaches `window`.
    void TeacherPress(const QString& typed, ResponderKey key, const QString& window) {
        Teacher(typed, u"Recieved Input: Wand = 0, Key = %1 to %2"_qs.arg(static_cast<int>(key)).arg(window));
    }

    /// What the teacher's device shows now: it asks again with an empty Enter, which presses nothing on a menu.
    std::string TeachersScreenNow() {
        served_->Type({{ServedClass::TeachersDevice(), {}, {}}});
        return served_->Screen(ServedClass::TeachersDevice()).toStdString();
    }

    /// A picture of what the device's last screen shows, its prompt and the choices listed, as its page reads.
    void SnapDevice(const QString& device, const QString& name) {
        const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        const std::optional<XmlElement> screen = XmlElement::Parse(served_->Screen(device));
        QStringList lines;
        const std::function<void(const XmlElement&)> read = [&](const XmlElement& element) {
            if (element.Name == u"title"_qs || element.Name == u"prompt"_qs || element.Name == u"distractor"_qs)
                lines << element.Text;
            for (const XmlElement& child : element.Children)
                read(child);
        };
        if (screen)
            read(*screen);
        QLabel page(lines.join(u'\n'));
        page.setWordWrap(true);
        page.setMargin(12);
        page.setFixedWidth(320);
        page.setStyleSheet(u"background: white; color: black; font-size: 14px;"_qs);
        page.adjustSize();
        page.grab().save(QDir(folder).filePath(name + u".png"_qs));
    }

    /// Every student of `students` types his text at once.
    void Students(const std::vector<int>& students, const std::function<QString(int)>& typed) {
        std::vector<StandInServer::DeviceRequest> requests;
        for (const int n : students)
            requests.push_back({ServedClass::Device(n), typed(n), {}});
        served_->Type(requests);
    }

    /// Each device of `devices` (0 the teacher's) comes to show a screen that holds every text of `texts`, as the
    /// game stands at `stage`.
    void ExpectScreens(const std::vector<int>& devices, const QStringList& texts, const QString& stage,
                       int milliseconds = 10'000) {
        std::vector<QString> addresses;
        for (const int n : devices)
            addresses.push_back(n == 0 ? ServedClass::TeachersDevice() : ServedClass::Device(n));
        for (const auto& [device, screen] : served_->AwaitScreens(addresses, texts, milliseconds))
            ADD_FAILURE() << device.toStdString() << " at " << stage.toStdString() << " shows " << screen.toStdString();
    }

    /// The reply to what the teacher typed last holds every text of `texts`: it answers that text, not the screen
    /// before it, nor one that a window on the way showed.
    void ExpectTeachersReply(const QStringList& texts, const QString& stage) {
        const QString reply = served_->Reply(ServedClass::TeachersDevice());
        for (const QString& text : texts)
            EXPECT_TRUE(reply.contains(text)) << "the reply at " << stage.toStdString() << " lacks "
                                              << text.toStdString() << ": " << reply.toStdString();
    }

    [[nodiscard]] static std::vector<int> Range(int from, int to) {
        std::vector<int> students;
        for (int n = from; n <= to; ++n)
            students.push_back(n);
        return students;
    }

    /// The saved graded wall "Cells review" opened from the teacher's device, the class signed in and seated in
    /// `teams` teams by their devices, the tokens dealt at random, and the wall on show.
    void OpenTheGradedWallInTeams(int teams) {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Return"_qs, u"Activity menu: Question Wall at Classic"_qs},
                              {u"Down"_qs, u"Activity menu: Question Wall at Graded"_qs},
                              {u"Return"_qs, u"Activity menu: Graded Question Wall at Create"_qs},
                              {u"Down"_qs, u"Activity menu: Graded Question Wall at Quick Start"_qs},
                              {u"Down"_qs, u"Activity menu: Graded Question Wall at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, kStudents), [teams](int n) { return QString::number((n - 1) % teams + 1); });
        Teacher(u"f"_qs, u"Set-up page: Team Tokens"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Key2, u"frmGameOptions"_qs);  // tokens at random
        Teacher(u"b"_qs, u"Screen state 7"_qs);                           // Play Game
        room_.Log().Await(u"frmGame activated"_qs);
    }

    /// On the server's sign-in page: the teacher logs in by his PIN, then goes on through the options to the roll
    /// call, where the class logs in by its ID numbers; then play begins.
    void SignTheClassIn(const QString& lastPage) {
        room_.Log().Await(u"Set-up page: Renaissance Responders"_qs);
        for (const QDeadlineTimer deadline(30'000); !served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the set-up never registered with the server");
        }
        room_.Snap(u"server-road-sign-in"_qs);
        served_->Type({{ServedClass::TeachersDevice(), QString::number(ServedClass::kTeacherPin), {}}});
        EXPECT_THAT(served_->Screen(ServedClass::TeachersDevice()).toStdString(), testing::HasSubstr("Teacher"));
        // Before the class's turn the students are asked to wait; a device that has not logged in acts on nothing.
        Students({1}, [](int) { return QString(); });
        EXPECT_THAT(served_->Screen(ServedClass::Device(1)).toStdString(), testing::HasSubstr("ID number"));
        // Forward, one page a press: a press sent while a page slides in waits for it, and would go on past the roll
        // call if more were sent.
        for (QString page; !page.endsWith(lastPage);) {
            served_->Type({{ServedClass::TeachersDevice(), u"f"_qs, {}}});
            // An empty session name is filled in first, and the page stays for the teacher to see it.
            const QString line = room_.Log().FindAny({u"Set-up page: "_qs, u"Session name filled in: "_qs}, 30'000);
            if (line.isEmpty())
                throw std::runtime_error(u"the set-up did not go on from %1"_qs.arg(page).toStdString());
            if (!line.contains(u"Set-up page: "_qs))
                continue;
            page = line.section(u"Set-up page: "_qs, 1);
            room_.Snap(u"server-road-%1"_qs.arg(page.toLower().replace(u' ', u'-')));
        }
        Students(Range(1, signingIn_), [](int n) { return ServedClass::IdNumber(n); });
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(signingIn_));
        room_.Snap(u"server-road-roll-call"_qs);
        // Checked in on his own remote number, and asked what the page asks of him.
        const QString asked = lastPage == u"Roll Call" ? u"You are now logged in!"_qs
                              : lastPage == u"Choose your Team"
                                  ? u"Press 1 to join the left team and 2 to join the right team."_qs
                                  : u"Which team would you like to join?"_qs;
        for (int n = 1; n <= signingIn_; ++n)
            ExpectScreens({n}, {u"WAND #%1 "_qs.arg(n), asked}, lastPage);
    }

    /// The server crashes and is started again: the teacher is told of both, at the head of the class's screen.
    void KillTheServerAndStartItAgain(const QString& picture) {
        served_->Stop();
        room_.Log().Await(u"Told the teacher: The wireless server went away"_qs);
        room_.Snap(picture + u"-server-gone"_qs);
        served_->Restart();
        room_.Log().Await(u"Told the teacher: The wireless server is back"_qs);
        for (const QDeadlineTimer deadline(30'000); !served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the program never registered again");
        }
        room_.Snap(picture + u"-server-back"_qs);
    }

    /// How many of the class sign in as the game is set up: students 1 onwards.
    int signingIn_ = kStudents;
    Classroom room_;
    std::unique_ptr<ServedClass> served_;
};

TEST_F(ServerRoad, APollOfThreeOutlivesTheServerGoingInTheMiddleOfAQuestion) {
    constexpr int kQuestions = 3;
    SaveTheSequence(ActivityKind::Poll, kQuestions, u"Cells poll"_qs);
    GameState kept(ActivityKind::Poll);
    try {
        // The way to the set-up, before the program has anything to show on the devices.
        OpenTheSavedPollForTheClass();
        const QString bar = u"frmActivityBar"_qs;
        for (int q = 1; q <= kQuestions; ++q) {
            if (q > 1)
                Teacher(u"a"_qs, u"Play: question %1"_qs.arg(q));  // Continue
            std::ignore = room_.AwaitAtRest([q](const GameState& game) { return game.AsSequence()->Current == q; });
            TeacherPress(u"a"_qs, ResponderKey::Key1, bar);  // Continue opens answering
            EXPECT_THAT(TeachersScreenNow(), testing::HasSubstr("Show Unanswered")) << "question " << q << " is open";
            // Half the class answers, and in the second question the server goes and comes back before the rest do.
            Students(Range(1, 12), [q](int n) { return AnswerOf(n, q); });
            room_.Log().Await(u"Play: 12 answered"_qs);
            if (q == 2)
                KillTheServerAndStartItAgain(u"server-road-poll"_qs);
            // In the first the rest answer under the Wand Guide, opened from the question menu: the teacher's device
            // shows the guide, which passes no key of his on, and offers only to close it.
            if (q == 1) {
                TeacherPress(u"?"_qs, ResponderKey::Question, bar);
                ExpectScreens({0}, {u"6 = Wand Guide"_qs}, u"the question menu"_qs);
                TeacherPress(u"6"_qs, ResponderKey::Key6, u"frmQMenu"_qs);
                room_.Desktop().AwaitShown(u"Wand Guide"_qs);
                ExpectScreens({0}, {u"The Wand Guide is open on the screen"_qs, u"clr = Close the Wand Guide"_qs},
                              u"the guide"_qs);
            }
            Students(Range(13, kStudents), [q](int n) { return AnswerOf(n, q); });
            room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
            if (q == 1) {
                room_.Snap(u"server-road-poll-under-the-guide"_qs);
                TeacherPress(u"clr"_qs, ResponderKey::Clear, u"frmWandGuide"_qs);
                ExpectScreens({0}, {u"Show Unanswered"_qs}, u"the guide closed"_qs);
            }
            // Each device shows the question's number and its choices, and that its answer is in.
            ExpectScreens(Range(1, kStudents),
                          {u"number=\"%1\" total_questions=\"%2\""_qs.arg(q).arg(kQuestions), u"Choice "_qs,
                           u"Answer submitted!"_qs},
                          u"question %1 answered"_qs.arg(q));
            room_.Snap(u"server-road-poll-answered-%1"_qs.arg(q));
            // While the class answers Continue would do nothing: it keeps its letter, not for now, and End Question
            // is b as at every moment.
            EXPECT_THAT(TeachersScreenNow(), testing::HasSubstr("<distractor>Continue (not now)</distractor>"));
            TeacherPress(u"b"_qs, ResponderKey::Key2, bar);  // End Question
            ExpectTeachersReply({u"Show Correct"_qs}, u"question %1 ended"_qs.arg(q));
            EXPECT_THAT(TeachersScreenNow(),
                        testing::AllOf(testing::HasSubstr("Show Correct"),
                                       testing::HasSubstr("<distractor>End Question (not now)</distractor>")))
                << "question " << q << " is closed";
            ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"question %1 closed"_qs.arg(q));
        }
        TeacherPress(u"a"_qs, ResponderKey::Key1, bar);  // past the last question: the results
        kept = room_.AwaitKeptPoll(kQuestions, kStudents);
        // The statistics menu stands over the results: the teacher's device lists it and answers it, the class waits.
        const QStringList statisticsMenu{u"Make your selection"_qs, u"Game Statistics"_qs, u"1 = Grade Distribution"_qs,
                                         u"2 = Question Results"_qs, u"4 = Done"_qs};
        ExpectScreens({0}, statisticsMenu, u"the results"_qs);
        ExpectScreens(Range(1, kStudents), {u". . ."_qs}, u"the results"_qs);
        // The grade chart from the menu: the teacher's device is given the statistics menu at once, with its way back
        // as the other games' give it, which closes the chart and brings the menu back.
        TeacherPress(u"1"_qs, ResponderKey::Key1, u"frmQMenu"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Grade Distribution"_qs, 30'000))
            throw std::runtime_error("the grade chart did not open");
        ExpectScreens({0},
                      {u"<distractor>Grade Distribution</distractor>"_qs, u"Student Statistics"_qs,
                       u"<distractor>Go back</distractor>"_qs},
                      u"the grade chart"_qs);
        ExpectScreens(Range(1, kStudents), {u"The game is over."_qs}, u"the grade chart"_qs);
        room_.Snap(u"server-road-poll-grade-distribution"_qs);
        Teacher(u"a"_qs, u"Poll statistics menu"_qs);  // Go back
        ExpectScreens({0}, statisticsMenu, u"the menu again"_qs);
        room_.Snap(u"server-road-poll-end"_qs);
    } catch (...) {
        room_.Snap(u"server-road-poll-failed"_qs);
        throw;
    }
    for (int q = 1; q <= kQuestions; ++q) {
        const PlayQuestion& asked = kept.AsSequence()->Versions.at(0).Entries.at(size_t(q - 1));
        for (int n = 1; n <= kStudents; ++n)
            EXPECT_EQ(asked.ResponseOf(n).Answer, AnswerNumber(n, q)) << n << " on " << q;
    }
    // Every press of the devices from the set-up to the results: acted on, or refused with its reason.
    const PressLedger ledger =
        LedgerOf(room_.Log().All(), u"Set-up page: Renaissance Responders"_qs, u"Poll statistics menu"_qs);
    EXPECT_GE(ledger.Given, kStudents * kQuestions) << "the class's answers and the teacher's keys";
    EXPECT_EQ(ledger.Dropped, QStringList());
    EXPECT_EQ(ledger.Unreported, QStringList());
}

// The program is killed while half the class has answered a poll's open question on the server's devices. Resumed, the
// poll comes back to that question and waits there for the teacher: nothing moves on by itself, the answers given
// are kept, and once he opens it again from his device the students who had not answered log in again and answer it.
TEST_F(ServerRoad, APollKilledMidQuestionComesBackToItAndTheRestOfTheClassAnswersIt) {
    // Timed, so that a clock that started by itself would take the question on: the poll opens each question's
    // answering by itself, for its time to answer.
    SaveTheSequence(ActivityKind::Poll, 2, u"Cells poll"_qs,
                    [](GameOptions& options) { options.Set(Opt::TimedMode, OptionValue::Boolean(true)); });
    const QString bar = u"frmActivityBar"_qs;
    const auto answered = [](const GameState& poll, int n) {
        return poll.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer;
    };
    std::optional<GameState> kept;
    try {
        OpenTheSavedPollForTheClass();
        room_.Log().Await(u"Play: question 1"_qs);
        room_.Log().Await(u"The devices are shown state 4"_qs);  // answering open
        Students(Range(1, 12), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 12 answered"_qs);
        std::ignore = room_.AwaitKeptGame([&](const GameState& poll) { return answered(poll, 12) != 0; });

        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Answer(u"The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs, u"Return"_qs);
        room_.Log().Await(u"Resumed the game left behind"_qs);
        for (const QDeadlineTimer deadline(30'000); !served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the resumed poll never registered with the server");
        }
        EXPECT_EQ(room_.Log().FindAny({u"Play: question 2"_qs, u"The devices are shown state 4"_qs}, 5000), QString())
            << "the resumed poll went on by itself";
        room_.Snap(u"server-road-poll-resumed"_qs);

        served_->Type({{ServedClass::TeachersDevice(), QString::number(ServedClass::kTeacherPin), {}}});
        TeacherPress(u"a"_qs, ResponderKey::Key1, bar);  // the question asked again
        Students(Range(13, kStudents), [](int n) { return ServedClass::IdNumber(n); });
        ExpectScreens(Range(13, kStudents), {u"number=\"1\""_qs, u"Choice "_qs, u"Type in your response"_qs},
                      u"the rest of the class logged in again"_qs, 30'000);
        SnapDevice(ServedClass::Device(kStudents), u"server-road-poll-resumed-device"_qs);
        Students(Range(13, kStudents), [](int n) { return AnswerOf(n, 1); });
        kept = room_.AwaitKeptGame([&](const GameState& poll) { return answered(poll, kStudents) != 0; });
        EXPECT_EQ(room_.Log().Find(u"Play: question 2"_qs, 500), QString()) << "the question closed under the class";
    } catch (...) {
        room_.Snap(u"server-road-poll-resumed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(answered(*kept, n), AnswerNumber(n, 1)) << n;
}

// A poll's open question worked from the teacher's device while the class answers on theirs: the unanswered shown, then
// the bar's menu and the statistics it opens. The students' devices keep the question's choices under each, what
// they answer there is the poll's, and the teacher's device lists the window on top; the question ends when he ends it.
TEST_F(ServerRoad, APollsDevicesKeepTheQuestionUnderTheTeachersWindows) {
    SaveTheSequence(ActivityKind::Poll, 2, u"Cells poll"_qs);
    const auto answerOf = [](int n) { return AnswerOf(n, 1); };
    const QString bar = u"frmActivityBar"_qs;
    GameState kept(ActivityKind::Poll);
    try {
        OpenTheSavedPollForTheClass();
        std::ignore = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
        TeacherPress(u"a"_qs, ResponderKey::Key1, bar);  // Continue opens answering
        Students(Range(1, 8), answerOf);
        room_.Log().Await(u"Play: 8 answered"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Minus, bar);  // Show Unanswered
        Students({9}, answerOf);
        room_.Log().Await(u"Play: 9 answered"_qs);

        // The bar's menu, on the second page of the device's.
        Teacher(u"f"_qs, u"the teacher's device turns to page 2 of its menu"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Question, bar);  // Options
        ExpectScreens({0}, {u"4 = Question Statistics"_qs, u"6 = Wand Guide"_qs, u"? = Close"_qs}, u"the menu"_qs);
        ExpectScreens(Range(10, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"under the menu"_qs);
        Students(Range(10, 14), answerOf);
        room_.Log().Await(u"Play: 14 answered"_qs);
        room_.Snap(u"server-road-poll-under-the-menu"_qs);

        // The statistics from it.
        TeacherPress(u"4"_qs, ResponderKey::Key4, u"frmQMenu"_qs);
        room_.Log().Await(u"The poll's statistics stand beside it"_qs);
        ExpectScreens({0}, {u"Game Statistics"_qs, u"&gt; 1 = Grade Distribution"_qs, u"4 = Done"_qs},
                      u"the statistics"_qs);
        ExpectScreens(Range(15, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"under the statistics"_qs);
        Students(Range(15, 20), answerOf);
        room_.Log().Await(u"Play: 20 answered"_qs);
        ExpectScreens(Range(15, 20), {u"Answer submitted!"_qs}, u"answered under the statistics"_qs);
        room_.Snap(u"server-road-poll-under-the-statistics"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-poll-device-statistics"_qs);
        TeacherPress(u"up"_qs, ResponderKey::Up, u"frmQMenu"_qs);  // round to "Done"
        ExpectScreens({0}, {u"&gt; 4 = Done"_qs}, u"the statistics at Done"_qs);
        Teacher(u"ent"_qs, u"The poll's statistics have gone"_qs);

        // Back, the rest answers, and the teacher ends the question from the first page.
        Students(Range(21, kStudents), answerOf);
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"t"_qs, u"the teacher's device turns to page 1 of its menu"_qs);
        TeacherPress(u"b"_qs, ResponderKey::Key2, bar);  // End Question
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"the question closed"_qs);
        kept = room_.AwaitKeptGame([](const GameState& poll) {
            return poll.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kStudents).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-poll-windows-failed"_qs);
        throw;
    }
    const PlayQuestion& asked = kept.AsSequence()->Versions.at(0).Entries.at(0);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(asked.ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

// A question of the teacher's own about the screen, asked in the middle of a poll: half the class answers on its
// devices, the teacher ends the question, and while he gives its correct answer from his device the class's devices
// wait and the poll takes none of the rest's answers, each device told why. The question is kept with the answers of
// those who gave them in time, judged against the answer the teacher gave.
TEST_F(ServerRoad, AnImpromptuQuestionOfAPollClosesToTheClassWhileTheTeacherGivesItsCorrectAnswer) {
    SaveTheSequence(ActivityKind::Poll, 2, u"Cells and the screen"_qs);
    constexpr int kInTime = 12;
    const QString late = u"the question has closed while the teacher gives its correct answer"_qs;
    GameState kept(ActivityKind::Poll);
    try {
        OpenTheSavedPollForTheClass();
        const QString bar = u"frmActivityBar"_qs;
        std::ignore = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
        // At the computer the teacher turns to a question about the screen: the bar's "/".
        room_.Desktop().Activate(u"Quovlet! Answer Bar"_qs);
        room_.KeysUntil(u"slash"_qs, u"Acted Input: Wand = 0, Key = 362"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Key1, bar);  // answering opens on what the screen shows
        Students(Range(1, kInTime), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kInTime));
        ExpectScreens(Range(1, kInTime), {u"Answer submitted!"_qs, u"Choice 5"_qs}, u"the screen question open"_qs);
        // The teacher ends the question at the computer, his device still showing the menu of the open question: its
        // letters must not stand for that menu's entries once it asks him for the correct answer.
        room_.Desktop().Activate(u"Quovlet! Answer Bar"_qs);
        room_.KeysUntil(u"2"_qs, u"The devices are shown state 9"_qs);
        ExpectScreens({0}, {u"Select the correct answer to the question."_qs}, u"the wait"_qs);
        ExpectScreens(Range(1, kStudents), {u"Get ready . . ."_qs}, u"the wait"_qs);
        // Each late answer is refused, and its device told why: on a loaded machine that may come after the reply
        // to what it typed, and then by the screen that follows.
        const qsizetype typed = room_.Log().Mark();
        Students(Range(kInTime + 1, kStudents), [](int n) { return AnswerOf(n, 1); });
        for (int n = kInTime + 1; n <= kStudents; ++n) {
            room_.Log().ReadFrom(typed);
            room_.Log().Await(u"Device %1 is shown why its key was not taken: %2"_qs.arg(ServedClass::Device(n), late));
        }
        ExpectScreens(Range(kInTime + 1, kStudents), {u"Your key was not taken: "_qs + late, u"Get ready . . ."_qs},
                      u"a late answer"_qs);
        room_.Snap(u"server-road-poll-impromptu-wait"_qs);
        Teacher(u"b"_qs, u"Message: Would you like to include this question in the polling statistics?"_qs);
        ExpectScreens({0}, {u"include this question"_qs, u"a = Yes"_qs}, u"the question kept"_qs);
        Teacher(u"a"_qs, u"Message answered: 1"_qs);
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"the screen question in review"_qs);
        room_.Snap(u"server-road-poll-impromptu-review"_qs);
        kept = room_.AwaitKeptGame(
            [](const GameState& game) { return game.AsSequence()->Versions[0].Entries.size() == 3; });
    } catch (...) {
        room_.Snap(u"server-road-poll-impromptu-failed"_qs);
        throw;
    }
    const auto& entries = kept.AsSequence()->Versions.at(0).Entries;
    const auto asked = std::ranges::find_if(entries, [](const PlayQuestion& q) {
        return q.Id != QuestionId(kCellQuestions[0]) && q.Id != QuestionId(kCellQuestions[1]);
    });
    ASSERT_NE(asked, entries.end()) << "the screen question is kept among the poll's";
    for (int n = 1; n <= kStudents; ++n) {
        const Response given = asked->ResponseOf(n);
        if (n > kInTime) {
            EXPECT_EQ(given.Answer, 0) << n << " answered after the question closed";
            continue;
        }
        EXPECT_EQ(given.Answer, AnswerNumber(n, 1)) << n;
        EXPECT_EQ(given.Time > 0, given.Answer == 2) << n << ": B was right";
    }
}

TEST_F(ServerRoad, ARaceOfFiveOutlivesTheServerGoingInTheMiddleOfAQuestion) {
    constexpr int kQuestions = 5;
    constexpr int kTeams = 4;  // eight players a team at most
    SaveTheSequence(ActivityKind::Race, kQuestions, u"Cells race"_qs);
    // Who answers right: the students of the first two teams, and the rest wrong.
    const auto answer = [](int n, int correct) { return (n - 1) % kTeams < 2 ? correct : correct == 1 ? 2 : 1; };
    std::vector<int> correctPlaces;
    try {
        OpenTheSavedRace(kTeams);
        for (int q = 1; q <= kQuestions; ++q) {
            const int correct = room_.CorrectPlaceAtRest(q, /*answersLockShown=*/true);
            correctPlaces.push_back(correct);
            const QString stage = u"question %1"_qs.arg(q);
            room_.Log().Await(u"Racing State = 1"_qs);
            ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, stage + u" ahead"_qs);
            ExpectScreens({0}, {u"Options"_qs, u"Save and Quit"_qs}, stage + u" ahead"_qs);
            Teacher(u"a"_qs, u"Racing State = 3"_qs);
            ExpectTeachersReply({u"End Question"_qs}, stage + u" opened"_qs);
            // Open: each device shows the question's number and its choices, and asks for an answer.
            ExpectScreens(Range(1, kStudents),
                          {u"number=\"%1\" total_questions=\"%2\""_qs.arg(q).arg(kQuestions), u"Choice "_qs,
                           u"Type in your response"_qs},
                          stage + u" open"_qs);
            ExpectScreens({0}, {u"End Question"_qs, u"Show Unanswered"_qs}, stage + u" open"_qs);
            const int choices = int(served_->Screen(ServedClass::Device(1)).count(u"<distractor>"_qs));
            if (q == 1 && choices < 5) {
                // A choice the question does not have is refused, and the device says why.
                Students({13}, [](int) { return u"e"_qs; });
                ExpectScreens({13}, {u"Your key was not taken: "_qs}, stage + u", a choice it lacks"_qs);
            }
            Students(Range(1, 12), [&](int n) { return QString::number(answer(n, correct)); });
            room_.Log().Await(u"Play: 12 answered"_qs);
            ExpectScreens(Range(1, 12), {u"Answer submitted!"_qs}, stage + u" answered"_qs);
            if (q == 3)
                KillTheServerAndStartItAgain(u"server-road-race"_qs);
            Students(Range(13, kStudents), [&](int n) { return QString::number(answer(n, correct)); });
            room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
            ExpectScreens(Range(1, kStudents), {u"Answer submitted!"_qs}, stage + u" answered"_qs);
            room_.Snap(u"server-road-race-answered-%1"_qs.arg(q));
            Teacher(u"a"_qs, u"Racing State = 5"_qs);
            ExpectTeachersReply({u"Show Next Statistics"_qs}, stage + u" ended"_qs);
            ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, stage + u" ended"_qs);
            ExpectScreens({0}, {u"Show Next Statistics"_qs}, stage + u" ended"_qs);
            Teacher(u"a"_qs,
                    q < kQuestions ? u"Play: question %1"_qs.arg(q + 1) : u"FINISHED SAVING SESSION: its results"_qs);
        }
        // The statistics menu opens over the finish, and the teacher answers it from his device: round from its first
        // item to its last, "Done", then Yes to keeping the results the end recorded. The device marks the item that
        // its Enter takes, as the menu moves.
        ExpectScreens({0}, {u"Game Statistics"_qs, u"&gt; Grade Distribution"_qs, u"   Done"_qs, u"Type up or dwn"_qs},
                      u"the statistics menu"_qs, 60'000);
        ExpectScreens(Range(1, kStudents), {u". . ."_qs}, u"the statistics menu"_qs);
        TeacherPress(u"up"_qs, ResponderKey::Up, u"frmQMenu"_qs);
        ExpectScreens({0}, {u"   Grade Distribution"_qs, u"&gt; Done"_qs}, u"the statistics menu at Done"_qs);
        Teacher(u"ent"_qs, u"Message: Would you like to save this session and record its results"_qs);
        Teacher(u"a"_qs, u"Message: Activity saved!"_qs);
        ExpectTeachersReply({u"Activity saved!"_qs}, u"the race kept"_qs);
        Teacher(u"ent"_qs, u"Screen state 3"_qs);
        ExpectTeachersReply({u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens(Range(1, kStudents), {u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens({0}, {u"The activity has ended"_qs}, u"the main menu"_qs);
        room_.Snap(u"server-road-race-finish"_qs);
    } catch (...) {
        room_.Snap(u"server-road-race-failed"_qs);
        throw;
    }
    ExpectEveryAnswer(ActivityKind::Race, kQuestions, kStudents,
                      [&](int n, int q) { return answer(n, correctPlaces.at(q - 1)); });
    EXPECT_GE(ExpectEveryDevicePressAccountedFor(kStudents * kQuestions).Refused, 1)
        << "the choice that the question lacks";
}

// The teacher's menu and the statistics it opens stand over a race's open question, worked from his device: the race
// locks the class out under them, so each student's device says so and takes no answer, with why; the teacher's device
// lists the window on top. Once he is back the devices ask for the answer again with the question's choices, and the
// answers given before and after the windows are the race's.
TEST_F(ServerRoad, ARacesDevicesTakeNoAnswerUnderTheTeachersWindowsAndAskAgainAfter) {
    constexpr int kTeams = 2;
    SaveTheSequence(ActivityKind::Race, 2, u"Cells race"_qs);
    const auto first = [](int) { return u"1"_qs; };
    try {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Down"_qs, u"Activity menu: Select a Game at QylRace Challenge"_qs},
                              {u"Return"_qs, u"Activity menu: QylRace Challenge at Create"_qs},
                              {u"Down"_qs, u"Activity menu: QylRace Challenge at Random Selection"_qs},
                              {u"Down"_qs, u"Activity menu: QylRace Challenge at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, kStudents), [](int n) { return QString::number((n - 1) % kTeams + 1); });
        Teacher(u"f"_qs, u"Set-up page: Team Cars"_qs);
        for (int team = 1; team <= kTeams; ++team) {
            Students({team}, [team](int) { return QString::number(team + 2); });
            room_.Log().Await(u"(token %1)"_qs.arg(team + 2));
        }
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"open"_qs);
        Students(Range(1, 5), first);
        room_.Log().Await(u"Play: 5 answered"_qs);

        // The menu: the class is locked out, and the teacher's device lists the race's own menu, its keys in place.
        TeacherPress(u"d"_qs, ResponderKey::Question, u"frmRacingGame"_qs);  // Options
        ExpectScreens({0}, {u"6 = View Statistics"_qs, u"7 = Wand Guide"_qs, u"? = Close"_qs}, u"the menu"_qs);
        ExpectScreens(Range(6, kStudents), {u"Your teacher has locked the answers for now."_qs}, u"under the menu"_qs);
        Students({6}, first);
        ExpectScreens({6}, {u"Your key was not taken"_qs, u"locked the answers"_qs}, u"an answer under the menu"_qs);
        room_.Snap(u"server-road-race-under-the-menu"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-race-device-menu"_qs);
        SnapDevice(ServedClass::Device(6), u"server-road-race-device-locked"_qs);

        // The statistics from it: the class stays locked out, the teacher's device lists the statistics' menu.
        TeacherPress(u"6"_qs, ResponderKey::Key6, u"frmQMenu"_qs);
        ExpectScreens({0}, {u"Game Statistics"_qs, u"&gt; Grade Distribution"_qs, u"Done"_qs}, u"the statistics"_qs);
        ExpectScreens(Range(6, kStudents), {u"Your teacher has locked the answers for now."_qs},
                      u"under the statistics"_qs);
        room_.Snap(u"server-road-race-under-the-statistics"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Racing State = 5"_qs, 1000).isEmpty()) << "the question ended under them";
        TeacherPress(u"up"_qs, ResponderKey::Up, u"frmQMenu"_qs);  // round to "Done"
        ExpectScreens({0}, {u"&gt; Done"_qs}, u"the statistics at Done"_qs);
        Teacher(u"ent"_qs, u"Gave back the clocks of frmRacingGame: a window of the teacher's"_qs);

        // Back: the devices ask again, and the rest of the class answers.
        ExpectScreens({0}, {u"End Question"_qs, u"Show Unanswered"_qs}, u"the race back"_qs);
        ExpectScreens(Range(6, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"the race back"_qs);
        Students(Range(6, kStudents), first);
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        ExpectScreens(Range(1, kStudents), {u"Answer submitted!"_qs}, u"answered"_qs);
        Teacher(u"a"_qs, u"Racing State = 5"_qs);
    } catch (...) {
        room_.Snap(u"server-road-race-windows-failed"_qs);
        throw;
    }
    const GameState kept = room_.AwaitKeptGame([](const GameState& race) { return race.Current() != nullptr; });
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(kept.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, 1) << n;
}

// A race question given more time on the server's devices: they ask again those who have not answered, and the
// teacher's "Show Statistics" from his device closes the question before the shares show, so that nobody answers
// having seen them; from the shares he shows the correct answer, asked again whether to give more time.
TEST_F(ServerRoad, ARacesQuestionGivenMoreTimeAsksTheDevicesAgainAndClosesBeforeItsShares) {
    constexpr int kTeams = 2;
    SaveTheSequence(ActivityKind::Race, 2, u"Cells race"_qs);
    const auto first = [](int) { return u"1"_qs; };
    try {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Down"_qs, u"Activity menu: Select a Game at QylRace Challenge"_qs},
                              {u"Return"_qs, u"Activity menu: QylRace Challenge at Create"_qs},
                              {u"Down"_qs, u"Activity menu: QylRace Challenge at Random Selection"_qs},
                              {u"Down"_qs, u"Activity menu: QylRace Challenge at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, kStudents), [](int n) { return QString::number((n - 1) % kTeams + 1); });
        Teacher(u"f"_qs, u"Set-up page: Team Cars"_qs);
        for (int team = 1; team <= kTeams; ++team) {
            Students({team}, [team](int) { return QString::number(team + 2); });
            room_.Log().Await(u"(token %1)"_qs.arg(team + 2));
        }
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        Students(Range(1, 5), first);
        room_.Log().Await(u"Play: 5 answered"_qs);
        Teacher(u"a"_qs, u"Message: Fewer than 3/4 of your students have answered"_qs);  // End Question
        Teacher(u"a"_qs, u"Message answered: 1"_qs);                                     // Yes
        ExpectScreens(Range(6, kStudents), {u"Choice "_qs}, u"more time"_qs);
        ExpectScreens({0}, {u"End Question"_qs, u"Show Statistics"_qs}, u"more time"_qs);
        Students(Range(6, 10), first);
        room_.Log().Await(u"Play: 10 answered"_qs);
        Teacher(u"b"_qs, u"Racing State = 4"_qs);  // Show Statistics
        ExpectScreens(Range(11, kStudents), {u"Get Ready!"_qs}, u"the shares"_qs);
        ExpectScreens({0}, {u"Show Correct Answer"_qs}, u"the shares"_qs);
        room_.Snap(u"server-road-race-more-time-shares"_qs);
        Teacher(u"a"_qs, u"Message: Fewer than 3/4 of your students have answered"_qs);  // Show Correct Answer
        Teacher(u"b"_qs, u"Message answered: 2"_qs);                                     // No
        room_.Snap(u"server-road-race-more-time-answer"_qs);
    } catch (...) {
        room_.Snap(u"server-road-race-more-time-failed"_qs);
        throw;
    }
    const GameState kept = room_.AwaitKeptGame([](const GameState& race) { return race.Current() != nullptr; });
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(kept.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, n <= 10 ? 1 : 0) << n;
}

// A race's question of one answer to choose from (the sample's question 106, a short answer with its model answer): the
// devices offer that one choice, refuse another letter with why, and the race takes the one they offer from each
// student; the next question, of four choices, is offered with its four.
TEST_F(ServerRoad, ARacesQuestionOfOneAnswerIsOneChoiceOnTheDevicesAndTakenFromThem) {
    {
        GameState race(ActivityKind::Race);
        for (const int id : {106, kCellQuestions[0]})
            race.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        race.Options.Set(Opt::ClassId, OptionValue::String(served_->ClassKey()));
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        ASSERT_EQ(course.Bank().Find(QuestionId(106))->AnswerCount(), 1);
        std::ignore = SaveActivityToDatabase(course, race, kDefaultUserId, {.Name = u"A race of one answer"_qs});
    }
    try {
        OpenTheSavedRace(2);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice 1)"_qs, u"type=\"a\""_qs}, u"the question of one answer"_qs);
        EXPECT_THAT(served_->Screen(ServedClass::Device(1)).toStdString(),
                    testing::Not(testing::HasSubstr("Choice 2)")))
            << "a choice the question does not have";
        SnapDevice(ServedClass::Device(1), u"server-road-race-one-answer-device"_qs);
        Students({1}, [](int) { return u"b"_qs; });
        ExpectScreens({1}, {u"Your key was not taken: the question has only one answer choice."_qs},
                      u"another letter"_qs);
        EXPECT_EQ(room_.Log().Find(u"Play: 1 answered"_qs, 500), QString()) << "the letter not offered was taken";
        Students(Range(1, kStudents), [](int) { return u"a"_qs; });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        ExpectScreens(Range(1, kStudents), {u"Answer submitted!"_qs}, u"answered"_qs);
        room_.Snap(u"server-road-race-one-answer"_qs);
        Teacher(u"a"_qs, u"Racing State = 5"_qs);
        const GameState kept = room_.AwaitKeptGame([](const GameState& game) {
            return game.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kStudents).Answer != 0;
        });
        for (int n = 1; n <= kStudents; ++n)
            EXPECT_EQ(kept.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, 1) << n;

        Teacher(u"a"_qs, u"Racing State = 1"_qs);  // on to the next question once the cars have run
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice 4)"_qs, u"type=\"abcd\""_qs}, u"the question of four"_qs);
    } catch (...) {
        room_.Snap(u"server-road-race-one-answer-failed"_qs);
        throw;
    }
}

// The Wand Guide opened from the teacher's device over a race's open question: the race's guide passes no key on, so
// his device shows the guide and offers only to close it, not the race's steps that would only close it; the class's
// devices say that the answers are locked, as under any window of his. Closed, the device offers the race's steps
// again, and the question is still open.
TEST_F(ServerRoad, TheWandGuideOverARaceIsWhatTheTeachersDeviceShows) {
    SaveTheSequence(ActivityKind::Race, 2, u"Cells race with its guide"_qs);
    try {
        OpenTheSavedRace(4);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        ExpectScreens({0}, {u"End Question"_qs}, u"the question open"_qs);
        TeacherPress(u"d"_qs, ResponderKey::Question, u"frmRacingGame"_qs);
        ExpectScreens({0}, {u"7 = Wand Guide"_qs}, u"the teacher's menu"_qs);
        TeacherPress(u"7"_qs, ResponderKey::Key7, u"frmQMenu"_qs);
        room_.Desktop().AwaitShown(u"Wand Guide"_qs);
        ExpectScreens({0}, {u"The Wand Guide is open on the screen"_qs, u"clr = Close the Wand Guide"_qs},
                      u"the guide"_qs);
        EXPECT_THAT(served_->Screen(ServedClass::TeachersDevice()).toStdString(),
                    testing::Not(testing::HasSubstr("End Question")));
        ExpectScreens(Range(1, kStudents), {u"Your teacher has locked the answers for now."_qs}, u"the guide"_qs);
        room_.Snap(u"server-road-race-guide"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-race-guide-teachers-device"_qs);
        TeacherPress(u"clr"_qs, ResponderKey::Clear, u"frmWandGuide"_qs);
        ExpectScreens({0}, {u"End Question"_qs, u"Show Unanswered"_qs}, u"the guide closed"_qs);
        ExpectScreens(Range(1, kStudents), {u"Type in your response"_qs}, u"the guide closed"_qs);
        EXPECT_EQ(room_.Log().Find(u"Racing State = 5"_qs, 500), QString()) << "the guide's key ended the question";
    } catch (...) {
        room_.Snap(u"server-road-race-guide-failed"_qs);
        throw;
    }
}

// Five teams of five: each question of the wall is opened from the teacher's device, a team buzzes in from its own and
// answers, right or wrong, and the wall is played to its end.
TEST_F(ServerRoad, ATeamBoardIsPlayedToItsEndFromTheDevices) {
    constexpr int kTeams = 5;
    constexpr int kRows = int(std::size(kCellQuestions));
    SaveTheWall(ActivityKind::TeamBoard, u"Cells quiz"_qs);
    const auto teamOf = [](int n) { return (n - 1) % kTeams + 1; };
    const QString letters = u"abcde"_qs;
    std::optional<GameState> played;
    try {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Return"_qs, u"Activity menu: Question Wall at Classic"_qs},
                              {u"Return"_qs, u"Activity menu: Classic Question Wall at Create"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Quick Start"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, kStudents), [&](int n) { return QString::number(teamOf(n)); });
        room_.Snap(u"server-road-board-teams"_qs);
        Teacher(u"f"_qs, u"Set-up page: Team Tokens"_qs);
        ExpectScreens({0}, {u"Assign Random Tokens"_qs, u"Play Game"_qs}, u"the tokens"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choose your token:"_qs}, u"the tokens"_qs);
        // The first team's student picks a token: taken in its turn, and refused with the reason once it is another
        // team's turn.
        for (int attempt = 0; attempt < 2; ++attempt) {
            Students({1}, [attempt](int) { return QString::number(attempt + 2); });
            if (served_->Screen(ServedClass::Device(1)).contains(u"Your key was not taken: it is team"_qs))
                break;
        }
        ExpectScreens({1}, {u"Your key was not taken: it is team"_qs}, u"another team's turn"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Key2, u"frmGameOptions"_qs);  // the rest at random
        room_.Snap(u"server-road-board-tokens"_qs);
        Teacher(u"b"_qs, u"Screen state 7"_qs);  // Play Game
        room_.Log().Await(u"frmGame activated"_qs);
        for (int row = 1; row <= kRows; ++row) {
            const QString stage = u"row %1"_qs.arg(row);
            ExpectScreens({0},
                          {u"Press A-E and then press Enter to select the category"_qs,
                           u"Type q and then press Enter to save and quit"_qs},
                          stage + u" the wall"_qs);
            ExpectScreens(Range(1, kStudents), {u"Get ready . . ."_qs}, stage + u" the wall"_qs);
            if (row == 3) {
                // Between questions the teacher begins to correct a score from his device, and thinks better of it.
                TeacherPress(u"s"_qs, ResponderKey::Key1, u"frmGame"_qs);
                ExpectScreens({0}, {u"Type c and then press Enter to stop adjusting scores."_qs},
                              stage + u" adjusting the scores"_qs);
                SnapDevice(ServedClass::TeachersDevice(), u"server-road-board-device-adjusting"_qs);
                TeacherPress(u"2"_qs, ResponderKey::Key2, u"frmGame"_qs);
                ExpectScreens({0}, {u"Team 2's score: "_qs, u"Press Enter alone to keep the score shown"_qs},
                              stage + u" adjusting team 2's score"_qs);
                room_.Snap(u"server-road-board-adjusting"_qs);
                SnapDevice(ServedClass::TeachersDevice(), u"server-road-board-device-adjusting-team-2"_qs);
                TeacherPress(u"c"_qs, ResponderKey::Clear, u"frmGame"_qs);
                ExpectScreens({0}, {u"Press A-E and then press Enter to select the category"_qs},
                              stage + u" the adjustment left"_qs);
            }
            if (row == 4) {
                // The category and the point value typed in one go: each character is the wall's key.
                Teacher(u"a4"_qs, u"Play: board column 1, row 4, stage 1"_qs);
                EXPECT_TRUE(room_.Log().Find(u"frmGame: adjusting the scores"_qs, 200).isEmpty());
            } else {
                TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
                Teacher(QString::number(row), u"Play: board column 1, row %1, stage 1"_qs.arg(row));
            }
            const int correct = room_.CorrectPlaceOnTheWall(row);
            ExpectScreens({0}, {u"Show Answer Choices"_qs, u"Save and Quit"_qs}, stage + u" get ready"_qs);
            ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, stage + u" get ready"_qs);
            Teacher(u"a"_qs, u", stage 2"_qs);
            ExpectScreens({0}, {u"Allow Student Responses"_qs}, stage + u" get set"_qs);
            Teacher(u"a"_qs, u", stage 3"_qs);
            room_.Snap(u"server-road-board-buzz-%1"_qs.arg(row));
            ExpectScreens({0}, {u"End Question"_qs}, stage + u" buzz in"_qs);
            ExpectScreens(Range(1, kStudents), {u"Buzz in! Press Enter to buzz in"_qs}, stage + u" buzz in"_qs);
            // While the teams buzz the board takes neither statistics nor the count of the unanswered: they keep
            // their letters, not for now.
            if (row == 1) {
                EXPECT_THAT(TeachersScreenNow(),
                            testing::HasSubstr("<distractor>Show Statistics (not now)</distractor><distractor>Show "
                                               "Unanswered (not now)</distractor><distractor>Options</distractor>"))
                    << stage.toStdString() << " buzz in";
            }
            const int buzzer = row;
            if (row == 2) {
                // The teacher's menu opens over the open question, from his device. The class may still buzz: the
                // board keeps the row's team's buzz until the menu has gone, and its devices say so.
                // Options is d at every stage of the question, though the statistics are not for now.
                TeacherPress(u"d"_qs, ResponderKey::Question, u"frmGame"_qs);  // Options
                ExpectScreens({0}, {u"1 = Late Student Sign-in"_qs, u"4 = Wand Guide"_qs, u"? = Cancel"_qs},
                              stage + u" the teacher's menu"_qs);
                ExpectScreens(Range(1, kStudents), {u"Buzz in! Press Enter to buzz in"_qs},
                              stage + u" the teacher's menu"_qs);
                Students({buzzer}, [](int) { return QString(); });
                ExpectScreens({buzzer, buzzer + kTeams},
                              {u"Your team's buzz is in. It counts once your teacher's window has closed."_qs},
                              stage + u" a buzz under the teacher's menu"_qs);
                ExpectScreens({buzzer + 1}, {u"Buzz in! Press Enter to buzz in"_qs},
                              stage + u" a buzz under the teacher's menu"_qs);
                room_.Snap(u"server-road-board-teachers-menu"_qs);
                SnapDevice(ServedClass::Device(buzzer), u"server-road-board-device-buzzed-under-the-menu"_qs);
                SnapDevice(ServedClass::Device(buzzer + 1), u"server-road-board-device-under-the-menu"_qs);
                EXPECT_THAT(room_.Log().Find(u", stage 4"_qs, 500).toStdString(), testing::IsEmpty())
                    << "nothing is decided under the menu";
                TeacherPress(u"?"_qs, ResponderKey::Question, u"frmQMenu"_qs);  // Cancel
            } else {
                // The row's team buzzes in with an empty Enter, and its student is asked for the answer.
                Students({buzzer}, [](int) { return QString(); });
            }
            room_.Log().Await(u", stage 4"_qs);
            ExpectScreens({buzzer}, {u"You buzzed in!"_qs, u"Choice "_qs}, stage + u" buzzed in"_qs);
            ExpectScreens({0}, {u"<distractor>No Guess</distractor>"_qs}, stage + u" buzzed in"_qs);
            ExpectScreens({buzzer + kTeams}, {u"Team %1 buzzed in."_qs.arg(teamOf(buzzer))}, stage + u" buzzed in"_qs);
            const bool right = row % 2 == 1;
            Students({buzzer}, [&](int) { return letters.mid(right ? correct - 1 : correct % 2, 1); });
            room_.Log().Await(u", stage 5"_qs);
            // The teacher's advance now checks the answer, and his device says so as the class's screen does.
            ExpectScreens({0}, {u"<distractor>Check Answer</distractor>"_qs, u"Save and Quit"_qs},
                          stage + u" answered"_qs);
            room_.Snap(u"server-road-board-answered-%1"_qs.arg(row));
            Teacher(u"a"_qs, right ? u", stage 8"_qs : u", stage 3"_qs);
            if (!right) {
                // The other teams may buzz in now; the team that answered wrong has had its turn.
                ExpectScreens({buzzer, buzzer + kTeams}, {u"Your team has had its turn at this question."_qs},
                              stage + u" buzzing again"_qs);
                ExpectScreens({buzzer % kTeams + 1}, {u"Buzz in! Press Enter to buzz in"_qs},
                              stage + u" buzzing again"_qs);
                Teacher(u"a"_qs, u", stage 8"_qs);
            }
            ExpectScreens({0}, {u"Continue"_qs}, stage + u" done"_qs);
            // Once the question is over Down would go back to the board: no statistics are offered for it.
            if (row == 1) {
                EXPECT_THAT(TeachersScreenNow(), testing::HasSubstr("<distractor>Show Next Statistics (not now)"))
                    << stage.toStdString() << " done";
                room_.Snap(u"server-road-board-done-%1"_qs.arg(row));
            }
            Teacher(u"a"_qs, u", stage 0"_qs);
        }
        // The wall is used up: the class is told that the game is over, and the teacher may still correct a score.
        ExpectScreens(Range(1, kStudents), {u"The game is over."_qs}, u"the end"_qs);
        // Options and Save and Quit keep their letters; the scores' adjustment is on the menu's second page.
        ExpectScreens({0}, {u"Make your selection (Red: more):"_qs, u"<distractor>Save and Quit</distractor>"_qs},
                      u"the end"_qs);
        room_.Snap(u"server-road-board-end"_qs);
        Teacher(u"f"_qs, u"the teacher's device turns to page 2 of its menu"_qs);
        ExpectScreens({0}, {u"<distractor>Adjust Scores</distractor>"_qs}, u"the end's second page"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Key1, u"frmGame"_qs);
        ExpectScreens({0}, {u"Type the number of the team whose score you wish to adjust (1 to 5)"_qs},
                      u"adjusting the scores"_qs);
        TeacherPress(u"2"_qs, ResponderKey::Key2, u"frmGame"_qs);
        ExpectScreens({0}, {u"Team 2's score: "_qs}, u"adjusting team 2's score"_qs);
        room_.Snap(u"server-road-board-adjusting"_qs);
        // What he types is one entry: a text that is no score is refused whole, none of its digits taken.
        served_->Type({{ServedClass::TeachersDevice(), u"12.5"_qs, {}}});
        ExpectTeachersReply({u"Your text was not taken: a score is a whole number"_qs}, u"a score with a point"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-board-device-score-refused"_qs);
        TeacherPress(u"150"_qs, ResponderKey::Key0, u"frmGame"_qs);
        ExpectTeachersReply({u"Team 2's score: 150"_qs}, u"the score typed"_qs);
        ExpectScreens({0}, {u"Team 2's score: 150"_qs}, u"adjusting team 2's score"_qs);
        served_->Type({{ServedClass::TeachersDevice(), {}, {}}});  // Enter keeps it
        ExpectScreens({0}, {u"Adjust Scores"_qs}, u"the score kept"_qs);
        // Begun again and left with c, the adjustment keeps every score as it was.
        TeacherPress(u"a"_qs, ResponderKey::Key1, u"frmGame"_qs);
        ExpectScreens({0}, {u"Type c and then press Enter to stop adjusting scores."_qs}, u"adjusting again"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Clear, u"frmGame"_qs);
        ExpectScreens({0}, {u"Adjust Scores"_qs}, u"the adjustment left"_qs);
        ExpectScreens(Range(1, kStudents), {u"The game is over."_qs}, u"the end"_qs);
        played = AutosaveKeeper(room_.Home()).Left();
        // The teacher leaves the board from his device.
        Teacher(u"t"_qs, u"the teacher's device turns to page 1 of its menu"_qs);
        TeacherPress(u"e"_qs, ResponderKey::UpperLeft, u"frmGame"_qs);  // Save and Quit
        room_.Log().Await(u"Message: Would you like to save this activity for review?"_qs);
        ExpectScreens({0}, {u"Would you like to save this activity for review?"_qs, u"a = Yes"_qs, u"b = No"_qs},
                      u"the question whether to keep the wall"_qs);
        Teacher(u"2"_qs, u"Screen state 3"_qs);  // No
        ExpectScreens(Range(1, kStudents), {u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens({0}, {u"The activity has ended"_qs}, u"the main menu"_qs);
    } catch (...) {
        room_.Snap(u"server-road-board-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    // Right answers score, wrong ones cost, and team 2's score is the one the teacher typed.
    for (int team = 1; team <= kTeams; ++team) {
        const int row = team;  // the team of student n is n's, for n up to five
        const int points = 100 * row;
        const int wanted = team == 2 ? 150 : row % 2 == 1 ? points : -points;
        EXPECT_EQ(played->Teams.at(size_t(played->TeamOfKeypad(row) - 1)).Score, wanted) << "team " << team;
    }
    EXPECT_GE(ExpectEveryDevicePressAccountedFor(5 * kRows).Refused, 1) << "the token chosen out of turn";
}

// The program is killed while a team that buzzed in from its device has the question. Started again and resumed, the
// board waits at that moment: the teacher's device, once he has logged in again, offers the steps of a team's answer,
// the device of the student who buzzed asks him for it once he has logged in again, the other teams' say who has it,
// and his answer is judged and scores as it would have before.
TEST_F(ServerRoad, ABoardKilledWithATeamBuzzedInComesBackToThatTeamsAnswerOnTheDevices) {
    constexpr int kTeams = 5;
    SaveTheWall(ActivityKind::TeamBoard, u"Cells quiz"_qs);
    const auto teamOf = [](int n) { return (n - 1) % kTeams + 1; };
    const QString stage = u"Play: board column 1, row 1, stage "_qs;
    std::optional<GameState> played;
    try {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Return"_qs, u"Activity menu: Question Wall at Classic"_qs},
                              {u"Return"_qs, u"Activity menu: Classic Question Wall at Create"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Quick Start"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, kStudents), [&](int n) { return QString::number(teamOf(n)); });
        Teacher(u"f"_qs, u"Set-up page: Team Tokens"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Key2, u"frmGameOptions"_qs);  // tokens at random
        Teacher(u"b"_qs, u"Screen state 7"_qs);                           // Play Game
        room_.Log().Await(u"frmGame activated"_qs);
        TeacherPress(u"a"_qs, ResponderKey::CategoryA, u"frmGame"_qs);
        Teacher(u"1"_qs, stage + u"1"_qs);
        Teacher(u"a"_qs, stage + u"2"_qs);
        Teacher(u"a"_qs, stage + u"3"_qs);
        Students({1}, [](int) { return QString(); });  // student 1 buzzes for team 1
        room_.Log().Await(stage + u"4"_qs);
        const int correct = room_.CorrectPlaceOnTheWall(1);
        std::ignore = room_.AwaitKeptGame(
            [](const GameState& game) { return game.AsBoard()->Stage == static_cast<int>(BoardStage::BuzzedIn); });

        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Answer(u"The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs, u"Return"_qs);
        room_.Log().Await(u"frmGame activated"_qs);
        room_.Log().Await(stage + u"4"_qs);
        for (const QDeadlineTimer deadline(30'000); !served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the resumed game never registered with the server");
        }
        room_.Snap(u"server-road-board-resumed-buzzed"_qs);

        // Nothing has moved on while nobody was logged in.
        EXPECT_EQ(room_.Log().Find(stage, 2000), QString()) << "the resumed board went on by itself";
        served_->Type({{ServedClass::TeachersDevice(), QString::number(ServedClass::kTeacherPin), {}}});
        ExpectTeachersReply({u"<distractor>No Guess</distractor>"_qs}, u"the teacher logged in again"_qs);
        Students({1, 2, 6}, [](int n) { return ServedClass::IdNumber(n); });
        ExpectScreens({1}, {u"You buzzed in!"_qs, u"Choice "_qs}, u"the student who buzzed logged in again"_qs);
        ExpectScreens({2}, {u"Team %1 buzzed in."_qs.arg(teamOf(1))}, u"another team logged in again"_qs);
        ExpectScreens({6}, {u"Team %1 buzzed in."_qs.arg(teamOf(1))}, u"his team mate logged in again"_qs);
        SnapDevice(ServedClass::Device(1), u"server-road-board-resumed-device-buzzed"_qs);

        Students({1}, [&](int) { return u"abcde"_qs.mid(correct - 1, 1); });
        room_.Log().Await(stage + u"5"_qs);
        Teacher(u"a"_qs, stage + u"8"_qs);  // Check Answer
        played = room_.AwaitKeptGame([](const GameState& game) { return game.TeamOfKeypad(1) > 0; });
        played = room_.AwaitKeptGame(
            [&](const GameState& game) { return game.Teams.at(size_t(game.TeamOfKeypad(1) - 1)).Score != 0; });
        Teacher(u"a"_qs, stage + u"0"_qs);                              // Continue
        TeacherPress(u"q"_qs, ResponderKey::UpperLeft, u"frmGame"_qs);  // Save and Quit
        room_.Log().Await(u"Message: Would you like to show the leader before quitting?"_qs);
        Teacher(u"b"_qs, u"Message: Would you like to save the game to resume at a later time?"_qs);
        Teacher(u"b"_qs, u"Screen state 3"_qs);
    } catch (...) {
        room_.Snap(u"server-road-board-resumed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    EXPECT_EQ(played->Teams.at(size_t(played->TeamOfKeypad(1) - 1)).Score, 100) << "the right answer of the team";
    for (int team = 1; team <= kTeams; ++team) {
        if (team != played->TeamOfKeypad(1)) {
            EXPECT_EQ(played->Teams.at(size_t(team - 1)).Score, 0) << "team " << team;
        }
    }
}

// Odd students pull on the left, even on the right: the left answers every question right, the right wrong; then the
// standings, the winner, and the statistics, each from the teacher's device.
TEST_F(ServerRoad, ATugOfWarOfThreeIsPlayedToItsWinnerFromTheDevices) {
    constexpr int kQuestions = 3;
    SaveTheSequence(ActivityKind::Tug, kQuestions, u"Cells tug of war"_qs);
    const auto answer = [](int n, int correct) { return n % 2 == 1 ? correct : correct == 1 ? 2 : 1; };
    std::vector<int> correctPlaces;
    try {
        OpenTheSavedTugOfWar();
        for (int q = 1; q <= kQuestions; ++q) {
            const int correct = room_.CorrectPlaceAtRest(q);
            correctPlaces.push_back(correct);
            const QString stage = u"question %1"_qs.arg(q);
            if (q == 1)
                room_.Log().Await(u"Tug of war step = 0"_qs);
            else
                Teacher(u"a"_qs, u"Tug of war step = 0"_qs);  // Continue, from the arena
            ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, stage + u" ahead"_qs);
            ExpectScreens({0}, {u"Show Answer Choices"_qs, u"Options"_qs, u"Save and Quit"_qs}, stage + u" ahead"_qs);
            // The first advance reveals the choices, and the teacher's device says that the next lets the class
            // answer.
            TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
            ExpectScreens({0}, {u"Allow Student Responses"_qs}, stage + u" its choices shown"_qs);
            Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
            ExpectScreens(Range(1, kStudents),
                          {u"number=\"%1\" total_questions=\"%2\""_qs.arg(q).arg(kQuestions), u"Choice "_qs,
                           u"Type in your response"_qs},
                          stage + u" open"_qs);
            ExpectScreens({0}, {u"End Question"_qs}, stage + u" open"_qs);
            Students(Range(1, kStudents), [&](int n) { return QString::number(answer(n, correct)); });
            room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
            ExpectScreens(Range(1, kStudents), {u"Answer submitted!"_qs}, stage + u" answered"_qs);
            // Once everyone has answered there is nobody to show as unanswered: the tug of war would refuse it.
            EXPECT_THAT(TeachersScreenNow(), testing::AllOf(testing::HasSubstr("<distractor>End Question</distractor>"),
                                                            testing::HasSubstr("Show Unanswered (not now)")))
                << stage.toStdString();
            room_.Snap(u"server-road-tug-answered-%1"_qs.arg(q));
            Teacher(u"a"_qs, u"Tug of war step = 6"_qs);
            ExpectTeachersReply({u"Show Correct Answer"_qs}, stage + u" ended"_qs);
            ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, stage + u" ended"_qs);
            // The answer is shown first, then the rope is pulled.
            ExpectScreens({0}, {u"Show Correct Answer"_qs}, stage + u" ended"_qs);
            TeacherPress(u"a"_qs, ResponderKey::Enter, u"frmTugOfWar"_qs);
            ExpectScreens({0}, {u"<distractor>Continue</distractor>"_qs}, stage + u" its answer shown"_qs);
            Teacher(u"a"_qs, u"Tug of war step = 3"_qs);
            room_.Log().Await(u"Tug of war step = 4"_qs);
            ExpectScreens({0}, {u"<distractor>Continue</distractor>"_qs}, stage + u" the arena"_qs);
            room_.Snap(u"server-road-tug-arena-%1"_qs.arg(q));
        }
        Teacher(u"a"_qs, u"Message: Would you like to show the top players?"_qs);
        ExpectScreens({0}, {u"Would you like to show the top players?"_qs, u"a = Yes"_qs, u"b = No"_qs},
                      u"the question of the top players"_qs);
        Teacher(u"1"_qs, u"Tug of war step = 5"_qs);  // Yes
        room_.Snap(u"server-road-tug-standings"_qs);
        ExpectScreens({0}, {u"<distractor>Continue</distractor>"_qs}, u"the standings"_qs);
        Teacher(u"a"_qs, u"FINISHED SAVING SESSION: its"_qs);
        room_.Snap(u"server-road-tug-winner"_qs);
        ExpectScreens({0}, {u"Game Statistics"_qs, u"&gt; Grade Distribution"_qs, u"Done"_qs},
                      u"the statistics menu"_qs, 60'000);
        TeacherPress(u"up"_qs, ResponderKey::Up, u"frmQMenu"_qs);
        Teacher(u"ent"_qs, u"Screen state 3"_qs);
        ExpectTeachersReply({u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens(Range(1, kStudents), {u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens({0}, {u"The activity has ended"_qs}, u"the main menu"_qs);
    } catch (...) {
        room_.Snap(u"server-road-tug-failed"_qs);
        throw;
    }
    ExpectEveryAnswer(ActivityKind::Tug, kQuestions, kStudents,
                      [&](int n, int q) { return answer(n, correctPlaces.at(q - 1)); });
    std::ignore = ExpectEveryDevicePressAccountedFor(kStudents * kQuestions);
}

// A timed tug of war whose teacher opens the reading-speed adjuster from his device while the class answers: the
// adjuster locks the class out, so the students' devices say so and take no answer until it closes; each letter the
// teacher types is a step of the speed.
// The teacher's menu opened over a tug of war's open question: the class goes on answering on its devices, which keep
// the question's choices, and what a student answers under the menu is his answer once it has closed. So under the
// Wand Guide, which the teacher's device shows.
TEST_F(ServerRoad, ATugOfWarsDevicesAskForTheAnswerUnderTheTeachersMenu) {
    SaveTheSequence(ActivityKind::Tug, 1, u"Cells tug of war under the menu"_qs);
    try {
        OpenTheSavedTugOfWar();
        room_.Log().Await(u"Tug of war step = 0"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
        ExpectScreens(Range(1, kStudents), {u"Type in your response"_qs, u"Choice "_qs}, u"answering"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmTugOfWar"_qs);
        ExpectScreens({0}, {u"Make your selection"_qs}, u"the teacher's menu"_qs);
        ExpectScreens(Range(1, kStudents), {u"Type in your response"_qs, u"Choice "_qs},
                      u"under the teacher's menu"_qs);
        Students({1}, [](int) { return u"1"_qs; });
        ExpectScreens({1}, {u"Answer submitted!"_qs, u"Choice "_qs}, u"answered under the teacher's menu"_qs);
        room_.Snap(u"server-road-tug-under-the-menu"_qs);
        SnapDevice(ServedClass::Device(1), u"server-road-tug-device-under-the-menu"_qs);
        SnapDevice(ServedClass::Device(2), u"server-road-tug-device-asked-under-the-menu"_qs);

        // Clear closes the menu; the answer given under it stands, and the class answers on.
        TeacherPress(u"clr"_qs, ResponderKey::Clear, u"frmQMenu"_qs);
        ExpectScreens({1}, {u"Answer submitted!"_qs}, u"the menu closed"_qs);
        ExpectScreens({2}, {u"Type in your response"_qs}, u"the menu closed"_qs);

        // So under the Wand Guide from the menu, which passes no key of his on: his device shows the guide and offers
        // only to close it, and the class answers on beneath it.
        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmTugOfWar"_qs);
        ExpectScreens({0}, {u"6 = Wand Guide"_qs}, u"the teacher's menu again"_qs);
        TeacherPress(u"6"_qs, ResponderKey::Key6, u"frmQMenu"_qs);
        room_.Desktop().AwaitShown(u"Wand Guide"_qs);
        ExpectScreens({0}, {u"The Wand Guide is open on the screen"_qs, u"clr = Close the Wand Guide"_qs},
                      u"the guide"_qs);
        Students({2}, [](int) { return u"2"_qs; });
        ExpectScreens({2}, {u"Answer submitted!"_qs}, u"answered under the guide"_qs);
        ExpectScreens({3}, {u"Type in your response"_qs, u"Choice "_qs}, u"under the guide"_qs);
        room_.Snap(u"server-road-tug-under-the-guide"_qs);
        TeacherPress(u"clr"_qs, ResponderKey::Clear, u"frmWandGuide"_qs);
        ExpectScreens({0}, {u"Options"_qs, u"Show Unanswered"_qs}, u"the guide closed"_qs);
        EXPECT_EQ(room_.Log().Find(u"Tug of war step = 3"_qs, 500), QString()) << "the guide's key ended the answering";
    } catch (...) {
        room_.Snap(u"server-road-tug-under-the-menu-failed"_qs);
        throw;
    }
}

// The tug of war's statistics and its save question, opened from the teacher's device over an open question: the class
// answers on beneath each, its devices keeping the question's choices, and nothing ends the question beneath them;
// Cancel on the save question leaves the question open with every answer given.
TEST_F(ServerRoad, ATugOfWarsDevicesAskForTheAnswerUnderItsStatisticsAndItsSaveQuestion) {
    SaveTheSequence(ActivityKind::Tug, 2, u"Cells tug of war"_qs);
    std::optional<GameState> kept;
    try {
        OpenTheSavedTugOfWar();
        room_.Log().Await(u"Tug of war step = 0"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
        Students(Range(1, 5), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 5 answered"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmTugOfWar"_qs);
        ExpectScreens({0}, {u"5 = Show Statistics"_qs}, u"the teacher's menu"_qs);
        TeacherPress(u"5"_qs, ResponderKey::Key5, u"frmQMenu"_qs);
        ExpectScreens({0}, {u"Game Statistics"_qs}, u"the statistics"_qs);
        ExpectScreens(Range(6, kStudents), {u"Type in your response"_qs, u"Choice "_qs}, u"under the statistics"_qs);
        Students(Range(6, 12), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 12 answered"_qs);
        ExpectScreens(Range(6, 12), {u"Answer submitted!"_qs}, u"answered under the statistics"_qs);
        room_.Snap(u"server-road-tug-under-the-statistics"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-tug-device-statistics"_qs);
        TeacherPress(u"up"_qs, ResponderKey::Up, u"frmQMenu"_qs);  // round to "Done"
        ExpectScreens({0}, {u"&gt; Done"_qs}, u"the statistics at Done"_qs);
        Teacher(u"ent"_qs, u"Gave back the clocks of frmTugOfWar: a window of the teacher's"_qs);
        ExpectScreens({0}, {u"<distractor>End Question</distractor>"_qs}, u"the statistics closed"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmTugOfWar"_qs);
        ExpectScreens({0}, {u"9 = End Game"_qs}, u"the teacher's menu again"_qs);
        TeacherPress(u"9"_qs, ResponderKey::Key9, u"frmQMenu"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        ExpectScreens({0}, {u"a = Yes"_qs, u"b = No"_qs, u"c = Cancel"_qs}, u"the save question"_qs);
        ExpectScreens(Range(13, kStudents), {u"Type in your response"_qs, u"Choice "_qs},
                      u"under the save question"_qs);
        Students(Range(13, 20), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 20 answered"_qs);
        ExpectScreens(Range(13, 20), {u"Answer submitted!"_qs}, u"answered under the save question"_qs);
        room_.Snap(u"server-road-tug-under-the-save-question"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Key3, u"frmMsgBox"_qs);  // Cancel
        ExpectScreens({0}, {u"<distractor>End Question</distractor>"_qs}, u"the save question cancelled"_qs);
        EXPECT_EQ(room_.Log().FindAny({u"Tug of war step = 6"_qs, u"Tug of war step = 3"_qs}, 500), QString())
            << "the question ended beneath the teacher's windows";
        Students(Range(21, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, u"Tug of war step = 6"_qs);
        kept = room_.AwaitKeptGame([](const GameState& tug) {
            return tug.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kStudents).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-tug-statistics-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

TEST_F(ServerRoad, ATugOfWarsDevicesTakeNoAnswerWhileTheTeacherAdjustsItsSpeed) {
    SaveTheSequence(ActivityKind::Tug, 1, u"Timed cells tug of war"_qs,
                    [](GameOptions& options) { options.Set(Opt::TimedMode, OptionValue::Boolean(true)); });
    try {
        OpenTheSavedTugOfWar();
        // The teacher goes on by hand, ahead of the timed steps.
        room_.Log().Await(u"Tug of war step = 0"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
        ExpectScreens(Range(1, kStudents), {u"Type in your response"_qs}, u"answering"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmTugOfWar"_qs);
        ExpectScreens({0}, {u"2 = Adjust Reading Speed"_qs}, u"the teacher's menu"_qs);
        TeacherPress(u"2"_qs, ResponderKey::Key2, u"frmQMenu"_qs);
        ExpectScreens({0}, {u"Reading speed: "_qs}, u"the speed adjuster"_qs);
        ExpectScreens(Range(1, kStudents), {u"Your teacher has locked the answers for now."_qs},
                      u"under the adjuster"_qs);
        room_.Snap(u"server-road-tug-speed-adjuster"_qs);
        Students({1}, [](int) { return u"1"_qs; });
        ExpectScreens({1}, {u"Your key was not taken"_qs, u"locked the answers"_qs},
                      u"an answer under the adjuster"_qs);
        // Two letters, two steps faster; Enter takes the speed, and the class answers again.
        const auto speedShown = [this] {
            static const QRegularExpression speed(u"Reading speed: 1 sec / (\\d+) chars"_qs);
            return speed.match(served_->Screen(ServedClass::TeachersDevice())).captured(1).toInt();
        };
        const int before = speedShown();
        ASSERT_GT(before, 0);
        Teacher(u"ff"_qs,
                u"Recieved Input: Wand = 0, Key = %1 to frmTugOfWar"_qs.arg(static_cast<int>(ResponderKey::Up)));
        ExpectScreens({0}, {u"Reading speed: 1 sec / %1 chars"_qs.arg(before + 2)}, u"two steps faster"_qs);
        TeacherPress({}, ResponderKey::Enter, u"frmTugOfWar"_qs);
        ExpectScreens(Range(1, kStudents), {u"Type in your response"_qs}, u"the adjuster closed"_qs);
        Students({1}, [](int) { return u"1"_qs; });
        ExpectScreens({1}, {u"Answer submitted!"_qs}, u"answered once the adjuster closed"_qs);
    } catch (...) {
        room_.Snap(u"server-road-tug-speed-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// Five teams of five on a graded wall: two of its questions opened and answered by the whole class from their devices,
// then the teacher ends the game from his device's menu, which lists the wall's own, and keeps its results.
TEST_F(ServerRoad, AGradedBoardIsEndedFromTheTeachersDeviceMidway) {
    constexpr int kTeams = 5;
    constexpr int kRowsPlayed = 2;
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    std::vector<int> expected(kTeams, 0);
    try {
        OpenTheGradedWallInTeams(kTeams);
        for (int row = 1; row <= kRowsPlayed; ++row) {
            const QString stage = u"row %1"_qs.arg(row);
            ExpectScreens({0}, {u"Press A-E and then press Enter to select the category"_qs}, stage + u" the wall"_qs);
            ExpectScreens(Range(1, kStudents), {u"Get ready . . ."_qs}, stage + u" the wall"_qs);
            TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
            Teacher(QString::number(row), u"Play: board column 1, row %1, stage 1"_qs.arg(row));
            ExpectScreens({0}, {u"Show Answer Choices"_qs, u"Save and Quit"_qs}, stage + u" get ready"_qs);
            ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, stage + u" get ready"_qs);
            Teacher(u"a"_qs, u", stage 2"_qs);
            ExpectScreens({0}, {u"Allow Student Responses"_qs}, stage + u" get set"_qs);
            Teacher(u"a"_qs, u", stage 3"_qs);
            // The whole class answers, each on his own device, which shows the question's choices.
            ExpectScreens({0}, {u"<distractor>End Question</distractor>"_qs, u"Save and Quit"_qs},
                          stage + u" answering"_qs);
            ExpectScreens(Range(1, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, stage + u" answering"_qs);
            Students(Range(1, kStudents), [row](int n) { return AnswerOf(n, row); });
            room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
            ExpectScreens(Range(1, kStudents), {u"Answer submitted!"_qs}, stage + u" answered"_qs);
            room_.Snap(u"server-road-graded-answered-%1"_qs.arg(row));
            Teacher(u"a"_qs, u", stage 7"_qs);  // End Question
            ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, stage + u" ended"_qs);
            ExpectScreens({0}, {u"<distractor>Continue</distractor>"_qs}, stage + u" ended"_qs);
            Teacher(u"a"_qs, u"FINISHED SAVING SESSION"_qs);
            room_.Snap(u"server-road-graded-results-%1"_qs.arg(row));
            Teacher(u"a"_qs, u", stage 0"_qs);
            // Back on the wall, each team's score holds its members' average for every row played, from what they
            // typed: a row that nobody answered right takes its whole value off every team.
            const GameState kept = room_.AwaitKeptGame([row](const GameState& game) {
                const Board* board = game.AsBoard();
                return board && board->Stage == 0 && board->Columns[0].Slots.at(size_t(row - 1)).Status != 0;
            });
            const int correct = room_.CorrectPlaceOf(kept.AsBoard()->Columns[0].Slots.at(size_t(row - 1)).Question);
            std::vector<int> scores;
            for (const Team& team : kept.Teams)
                scores.push_back(team.Score);
            for (int team = 1; team <= kTeams; ++team)
                expected[size_t(team - 1)] += GradedTeamPoints(team, kTeams, row, correct);
            EXPECT_EQ(scores, expected) << "after row " << row << ", whose correct answer is " << correct;
        }
        // The teacher's menu over the wall, listed on his device with the keys its items show; End Game from it.
        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmGame"_qs);
        ExpectScreens({0}, {u"1 = Late Student Sign-in"_qs, u"6 = End Game"_qs, u"? = Cancel"_qs}, u"the menu"_qs);
        ExpectScreens(Range(1, kStudents), {u". . ."_qs}, u"the menu"_qs);
        room_.Snap(u"server-road-graded-teachers-menu"_qs);
        TeacherPress(u"6"_qs, ResponderKey::Key6, u"frmQMenu"_qs);
        // Each question on the way out is listed with its answers; no leader shown, and nothing kept to resume.
        room_.Log().Await(u"Message: Would you like to show the leader before quitting?"_qs);
        ExpectScreens({0}, {u"show the leader before quitting?"_qs, u"a = Yes"_qs, u"b = No"_qs}, u"the leader"_qs);
        Teacher(u"b"_qs, u"Message: Would you like to save the game to resume at a later time?"_qs);
        ExpectScreens({0}, {u"to resume at a later time?"_qs, u"a = Yes"_qs, u"b = No"_qs}, u"the resume"_qs);
        // Yes brings the save's pages, which the device lists too, and whose keys are read as theirs: a digit ticks a
        // place and leaves Enter on Next. The name it asks for next is typed on the device too; the teacher thinks
        // better of it and puts the save away from his device, which asks again, and then ends the game.
        TeacherPress(u"a"_qs, ResponderKey::Key1, u"frmMsgBox"_qs);
        ExpectScreens({0},
                      {u"Save Activity"_qs, u"1 = Save to file (ticked)"_qs, u"2 = Save to database (ticked)"_qs,
                       u"&gt; ent = Next"_qs},
                      u"the save"_qs);
        room_.Snap(u"server-road-graded-save"_qs);
        TeacherPress(u"1"_qs, ResponderKey::Key1, u"frmSaveActivity"_qs);
        ExpectScreens({0}, {u"1 = Save to file (not ticked)"_qs, u"&gt; ent = Next"_qs}, u"the save to the course"_qs);
        TeacherPress(u"ent"_qs, ResponderKey::Enter, u"frmSaveActivity"_qs);
        ExpectScreens(
            {0}, {u"Enter a name for this activity:"_qs, u"(nothing typed yet)"_qs, u"ent = OK"_qs, u"clr = Cancel"_qs},
            u"the name"_qs);
        Teacher(u"Cells review, row 3"_qs, u"Typed text of 19 characters from wand 0 filled the box"_qs);
        ExpectScreens({0}, {u"Typed: Cells review, row 3"_qs}, u"the name typed"_qs);
        room_.Snap(u"server-road-graded-name"_qs);
        Teacher(u"clr"_qs, u"Message: Would you like to save the game to resume at a later time?"_qs);
        // Not kept to resume, the game asks before recording what the class answered: Yes.
        Teacher(u"b"_qs, u"Message: Would you like to save this session and record its results"_qs);
        ExpectScreens({0}, {u"record its results"_qs, u"a = Yes"_qs, u"b = No"_qs}, u"the recording"_qs);
        Teacher(u"a"_qs, u"Message: Activity saved!"_qs);
        Teacher(u"ent"_qs, u"Screen state 3"_qs);
        ExpectTeachersReply({u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens(Range(1, kStudents), {u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens({0}, {u"The activity has ended"_qs}, u"the main menu"_qs);
    } catch (...) {
        room_.Snap(u"server-road-graded-failed"_qs);
        throw;
    }
    const GameState stored = StoredSession(ActivityKind::GradedBoard);
    for (int row = 1; row <= kRowsPlayed; ++row) {
        const PlayQuestion& asked = stored.AsBoard()->Columns[0].Slots.at(size_t(row - 1)).Question;
        for (int n = 1; n <= kStudents; ++n)
            EXPECT_EQ(asked.ResponseOf(n).Answer, AnswerNumber(n, row)) << n << " on " << row;
    }
    const PressLedger ledger =
        LedgerOf(room_.Log().All(), u"Set-up page: Renaissance Responders"_qs, u"Main menu: "_qs);
    EXPECT_GE(ledger.Given, kStudents * kRowsPlayed);
    EXPECT_EQ(ledger.Dropped, QStringList());
    EXPECT_EQ(ledger.Unreported, QStringList());
    EXPECT_EQ(ledger.LocksLeft, QStringList()) << "a lock of the responders was never handed back";
    EXPECT_EQ(LeftAtTheMainMenu(room_.Log().All()).toStdString(), kNothingLocked);
}

// A graded wall's open question worked from the teacher's device while the class answers on theirs: the End Question
// box, his menu and the guide it opens stand over the question in turn. The students' devices keep the question's
// choices under each of them, what they answer there is kept, and nothing is decided under the teacher's windows; the
// question ends when he ends it, with every answer in the session.
TEST_F(ServerRoad, AGradedWallsDevicesKeepTheQuestionUnderEachOfTheTeachersWindows) {
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    const auto answerOf = [](int n) { return AnswerOf(n, 1); };
    try {
        OpenTheGradedWallInTeams(5);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, u"Play: board column 1, row 1, stage 1"_qs);
        Teacher(u"a"_qs, u", stage 2"_qs);
        Teacher(u"a"_qs, u", stage 3"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"answering"_qs);

        // End Question with nobody answered yet: the box asks, and the class answers on beneath it.
        Teacher(u"a"_qs, u"Message: No students have answered yet."_qs);
        ExpectScreens({0}, {u"No students have answered yet."_qs, u"a = Yes"_qs, u"b = No"_qs}, u"the box"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"under the box"_qs);
        Students({1}, answerOf);
        ExpectScreens({1}, {u"Answer submitted!"_qs}, u"answered under the box"_qs);
        // The box says what is true when the teacher answers it, on his device as on the screen.
        ExpectScreens({0}, {u"1 student has answered. Are you sure you want to end the question?"_qs, u"a = Yes"_qs},
                      u"the box after an answer"_qs);
        room_.Snap(u"server-road-graded-under-the-box"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-graded-device-box"_qs);
        SnapDevice(ServedClass::Device(2), u"server-road-graded-device-under-the-box"_qs);
        TeacherPress(u"b"_qs, ResponderKey::Key2, u"frmMsgBox"_qs);  // No: the question stays open
        ExpectScreens({0}, {u"<distractor>End Question</distractor>"_qs}, u"the box answered"_qs);

        // The teacher's menu, and the guide from it.
        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmGame"_qs);
        ExpectScreens({0}, {u"5 = Wand Guide"_qs}, u"the menu"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice "_qs}, u"under the menu"_qs);
        Students(Range(2, 10), answerOf);
        room_.Log().Await(u"Play: 10 answered"_qs);
        room_.Snap(u"server-road-graded-under-the-menu"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-graded-device-menu"_qs);
        TeacherPress(u"5"_qs, ResponderKey::Key5, u"frmQMenu"_qs);
        room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
        ExpectScreens(Range(11, kStudents), {u"Choice "_qs}, u"under the guide"_qs);
        Students(Range(11, kStudents), answerOf);
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"server-road-graded-under-the-guide"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-graded-device-guide"_qs);
        EXPECT_TRUE(room_.Log().Find(u", stage 7"_qs, 1500).isEmpty()) << "the question ended under the guide";
        TeacherPress(u"ent"_qs, ResponderKey::Enter, u"frmWandGuide"_qs);
        room_.Snap(u"server-road-graded-guide-closed"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-graded-device-guide-closed"_qs);
        Teacher(u"a"_qs, u", stage 7"_qs);  // End Question, asked nothing now
        Teacher(u"a"_qs, u"FINISHED SAVING SESSION"_qs);
        Teacher(u"a"_qs, u", stage 0"_qs);
    } catch (...) {
        room_.Snap(u"server-road-graded-windows-failed"_qs);
        throw;
    }
}

// The teacher ends a graded board after a row and keeps it to resume from his device alone: the save's pages, the
// name and the comment, each typed on the device, and the box that tells him it is saved. The activity kept holds
// what the class answered.
TEST_F(ServerRoad, AGradedBoardIsKeptToResumeFromTheTeachersDeviceAlone) {
    constexpr int kTeams = 5;
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    try {
        OpenTheGradedWallInTeams(kTeams);
        ExpectScreens({0}, {u"Press A-E and then press Enter to select the category"_qs}, u"the wall"_qs);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, u"Play: board column 1, row 1, stage 1"_qs);
        Teacher(u"a"_qs, u", stage 2"_qs);
        Teacher(u"a"_qs, u", stage 3"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"answering"_qs);
        Students(Range(1, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, u", stage 7"_qs);  // End Question
        Teacher(u"a"_qs, u"FINISHED SAVING SESSION"_qs);
        Teacher(u"a"_qs, u", stage 0"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmGame"_qs);
        ExpectScreens({0}, {u"6 = End Game"_qs}, u"the menu"_qs);
        TeacherPress(u"6"_qs, ResponderKey::Key6, u"frmQMenu"_qs);  // End Game
        room_.Log().Await(u"Message: Would you like to show the leader before quitting?"_qs);
        Teacher(u"b"_qs, u"Message: Would you like to save the game to resume at a later time?"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Key1, u"frmMsgBox"_qs);  // Yes
        ExpectScreens({0}, {u"Save Activity"_qs, u"2 = Save to database (ticked)"_qs}, u"the save"_qs);
        TeacherPress(u"1"_qs, ResponderKey::Key1, u"frmSaveActivity"_qs);  // to the course only
        ExpectScreens({0}, {u"1 = Save to file (not ticked)"_qs, u"&gt; ent = Next"_qs}, u"the save to the course"_qs);
        TeacherPress(u"ent"_qs, ResponderKey::Enter, u"frmSaveActivity"_qs);
        ExpectScreens({0}, {u"Enter a name for this activity:"_qs, u"ent = OK"_qs, u"clr = Cancel"_qs}, u"the name"_qs);
        Teacher(u"Cells review, row 2 next"_qs, u"Typed text of 24 characters from wand 0 filled the box"_qs);
        ExpectScreens({0}, {u"Typed: Cells review, row 2 next"_qs}, u"the name typed"_qs);
        room_.Snap(u"server-road-resume-name"_qs);
        Teacher(u"ent"_qs, u"Recieved Input: Wand = 0, Key = 382 to frmInputBox"_qs);
        ExpectTeachersReply({u"Enter a comment to describe this activity:"_qs}, u"the name entered"_qs);
        ExpectScreens({0}, {u"Enter a comment to describe this activity:"_qs, u"(nothing typed yet)"_qs},
                      u"the comment"_qs);
        Teacher(u"After the first row"_qs, u"Typed text of 19 characters from wand 0 filled the box"_qs);
        ExpectScreens({0}, {u"Typed: After the first row"_qs}, u"the comment typed"_qs);
        Teacher(u"ent"_qs, u"Message: Activity saved!"_qs);
        ExpectScreens({0}, {u"Activity saved!"_qs}, u"the save told"_qs);
        Teacher(u"ent"_qs, u"Screen state 3"_qs);
        ExpectTeachersReply({u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens({0}, {u"The activity has ended"_qs}, u"the main menu"_qs);
    } catch (...) {
        room_.Snap(u"server-road-resume-failed"_qs);
        throw;
    }
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::optional<GameState> kept;
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId)) {
        if (row.Name == u"Cells review, row 2 next") {
            EXPECT_EQ(row.Comment, u"After the first row"_qs);
            kept = LoadSavedActivity(course, row.Id);
        }
    }
    ASSERT_TRUE(kept && kept->AsBoard()) << "the activity kept to resume is not among the saved ones";
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots.at(0).Question;
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(asked.ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

}  // namespace

namespace {

// A test at each student's own pace: every student answers each question on his device and steps on by its forward
// key, his device showing the question he is on; the teacher, from his device alone, saves and quits.
TEST_F(ServerRoad, ATimelineTestIsTakenOnTheDevicesAndEndedFromTheTeachersDevice) {
    constexpr int kQuestions = 3;
    SaveTheSequence(ActivityKind::Timeline, kQuestions, u"Cells test"_qs);
    try {
        OpenTheSavedActivity({{u"Down"_qs, u"Activity menu: Select an Activity at Polling"_qs},
                              {u"Down"_qs, u"Activity menu: Select an Activity at Hard Copy Testing"_qs},
                              {u"Return"_qs, u"Activity menu: Hard Copy Testing at Create Exam"_qs},
                              {u"Down"_qs, u"Activity menu: Hard Copy Testing at Open"_qs}});
        SignTheClassIn(u"Roll Call"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: "_qs);
        ExpectScreens({0}, {u"Test Options"_qs, u"Help"_qs, u"Save and Quit"_qs}, u"the test"_qs);
        for (int q = 1; q <= kQuestions; ++q) {
            const QString stage = u"question %1"_qs.arg(q);
            ExpectScreens(Range(1, kStudents),
                          {u"number=\"%1\" total_questions=\"%2\""_qs.arg(q).arg(kQuestions), u"Choice "_qs,
                           u"Type in your answer and press Enter to continue:"_qs, u"last_question=\"3\""_qs},
                          stage);
            // The answer, and on to the next question by the device's forward key; the last stays.
            std::vector<StandInServer::DeviceRequest> typed;
            for (const int n : Range(1, kStudents))
                typed.push_back({ServedClass::Device(n), AnswerOf(n, q),
                                 q < kQuestions ? u"back=\"false\" forward=\"true\""_qs : QString()});
            served_->Type(typed);
            if (q < kQuestions)
                room_.Log().Await(u"Play: student %1 on question %2"_qs.arg(kStudents).arg(q + 1));
        }
        room_.Snap(u"server-road-timeline-answered"_qs);
        TeacherPress(u"c"_qs, ResponderKey::UpperLeft, u"frmTimelineTest"_qs);  // Save and Quit
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        ExpectScreens({0},
                      {u"show the exam results before quitting?"_qs, u"a = Yes"_qs, u"b = No"_qs, u"c = Cancel"_qs},
                      u"the results asked for"_qs);
        Teacher(u"b"_qs, u"Screen state 3"_qs);  // No: the results are kept, and the test ends
        // The test is over on every device, which no longer offers to step through it.
        ExpectScreens(Range(1, kStudents), {u"The activity has ended"_qs}, u"the main menu"_qs);
        for (const int n : {0, 1})
            EXPECT_THAT(served_->Screen(n == 0 ? ServedClass::TeachersDevice() : ServedClass::Device(n)).toStdString(),
                        testing::Not(testing::HasSubstr("<navigation")));
        ExpectScreens(Range(1, kStudents), {u"The activity has ended"_qs}, u"the main menu"_qs);
        ExpectScreens({0}, {u"The activity has ended"_qs}, u"the main menu"_qs);
    } catch (...) {
        room_.Snap(u"server-road-timeline-failed"_qs);
        throw;
    }
    const GameState stored = StoredSession(ActivityKind::Timeline);
    for (int q = 1; q <= kQuestions; ++q) {
        const PlayQuestion& asked = stored.AsSequence()->Versions.at(0).Entries.at(size_t(q - 1));
        for (int n = 1; n <= kStudents; ++n)
            EXPECT_EQ(asked.ResponseOf(n).Answer, AnswerNumber(n, q)) << n << " on " << q;
    }
    const PressLedger ledger =
        LedgerOf(room_.Log().All(), u"Set-up page: Renaissance Responders"_qs, u"Main menu: "_qs);
    EXPECT_GE(ledger.Given, kStudents * kQuestions);
    EXPECT_EQ(ledger.Dropped, QStringList());
    EXPECT_EQ(ledger.Unreported, QStringList());
    EXPECT_EQ(ledger.LocksLeft, QStringList()) << "a lock of the responders was never handed back";
}

// The teacher opens his windows in the middle of a timeline test from his device: the test's menu and its guide.
// Beneath each every student's device keeps the question he is on, with its choices, and his answer counts; the
// teacher's device shows the window, and once it has gone his menu again, each entry with the letter it had.
TEST_F(ServerRoad, ATimelineTestsDevicesKeepEachStudentsQuestionUnderTheTeachersWindows) {
    constexpr int kQuestions = 2;
    SaveTheSequence(ActivityKind::Timeline, kQuestions, u"Cells test"_qs);
    const auto answerOf = [](int n) { return AnswerOf(n, 1); };
    const QStringList menu{
        u"<distractor>Continue (not now)</distractor><distractor>Test Options</distractor>"
        u"<distractor>Save and Quit</distractor><distractor>Help</distractor>"_qs};
    // A student's answer takes him on to his next question.
    const auto onQuestion = [](int q) {
        return QStringList{u"number=\"%1\" total_questions=\"2\""_qs.arg(q), u"Choice "_qs,
                           u"Type in your answer and press Enter to continue:"_qs};
    };
    const QStringList firstQuestion = onQuestion(1);
    try {
        OpenTheSavedActivity({{u"Down"_qs, u"Activity menu: Select an Activity at Polling"_qs},
                              {u"Down"_qs, u"Activity menu: Select an Activity at Hard Copy Testing"_qs},
                              {u"Return"_qs, u"Activity menu: Hard Copy Testing at Create Exam"_qs},
                              {u"Down"_qs, u"Activity menu: Hard Copy Testing at Open"_qs}});
        SignTheClassIn(u"Roll Call"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: "_qs);
        ExpectScreens({0}, menu, u"the test"_qs);
        ExpectScreens(Range(1, kStudents), firstQuestion, u"the test"_qs);

        TeacherPress(u"b"_qs, ResponderKey::Question, u"frmTimelineTest"_qs);
        ExpectScreens({0}, {u"Late Student Sign-in"_qs, u"End Test"_qs, u"Cancel"_qs}, u"the test's menu"_qs);
        ExpectScreens(Range(1, kStudents), firstQuestion, u"under the test's menu"_qs);
        Students(Range(1, 12), answerOf);
        ExpectScreens(Range(1, 12), onQuestion(2), u"answered under the test's menu"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-timeline-device-menu"_qs);
        SnapDevice(ServedClass::Device(3), u"server-road-timeline-device-under-the-menu"_qs);
        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmQMenu"_qs);
        ExpectScreens({0}, menu, u"the test's menu closed"_qs);

        TeacherPress(u"d"_qs, ResponderKey::LowerRight, u"frmTimelineTest"_qs);
        room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
        ExpectScreens(Range(1, 12), onQuestion(2), u"under the guide"_qs);
        ExpectScreens(Range(13, kStudents), firstQuestion, u"under the guide"_qs);
        Students(Range(13, kStudents), answerOf);
        room_.Snap(u"server-road-timeline-under-the-guide"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-timeline-device-guide"_qs);
        SnapDevice(ServedClass::Device(14), u"server-road-timeline-device-under-the-guide"_qs);
        TeacherPress(u"clr"_qs, ResponderKey::Clear, u"frmWandGuide"_qs);
        ExpectScreens({0}, menu, u"the guide closed"_qs);
        ExpectScreens(Range(1, kStudents), onQuestion(2), u"the guide closed"_qs);

        TeacherPress(u"c"_qs, ResponderKey::UpperLeft, u"frmTimelineTest"_qs);  // Save and Quit
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        Teacher(u"b"_qs, u"Screen state 3"_qs);
    } catch (...) {
        room_.Snap(u"server-road-timeline-windows-failed"_qs);
        throw;
    }
    const GameState stored = StoredSession(ActivityKind::Timeline);
    const PlayQuestion& asked = stored.AsSequence()->Versions.at(0).Entries.at(0);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(asked.ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

}  // namespace

namespace {

// Questions of one answer and of true or false: the devices offer the choices the question has.

// A tug of war of a question of one answer to choose from (an extended response with its model answer) and a true or
// false one: the devices offer the one choice and then the two, refuse a letter they do not offer with why, and the
// tug of war takes from each student what his device offered.
TEST_F(ServerRoad, ATugOfWarsQuestionsOfOneAnswerAndOfTrueOrFalseAreOfferedAsTheyAreTaken) {
    {
        GameState tug(ActivityKind::Tug);
        for (const int id : {130, 105})
            tug.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        tug.Options.Set(Opt::ClassId, OptionValue::String(served_->ClassKey()));
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        ASSERT_EQ(course.Bank().Find(QuestionId(130))->AnswerCount(), 1);
        std::ignore =
            SaveActivityToDatabase(course, tug, kDefaultUserId, {.Name = u"One answer, then true or false"_qs});
    }
    try {
        OpenTheSavedTugOfWar();
        for (const auto& [q, offered, notOffered] :
             {std::tuple{1, u"type=\"a\""_qs, u"b"_qs}, std::tuple{2, u"type=\"ab\""_qs, u"c"_qs}}) {
            const QString stage = u"question %1"_qs.arg(q);
            room_.Log().Await(u"Tug of war step = 0"_qs);  // the next question follows the pull by itself
            TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
            Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
            ExpectScreens(Range(1, kStudents), {u"Choice 1)"_qs, offered, u"Type in your response"_qs}, stage);
            SnapDevice(ServedClass::Device(1), u"server-road-tug-question-%1-device"_qs.arg(q));
            Students({1}, [&](int) { return notOffered; });
            ExpectScreens({1}, {u"Your key was not taken: "_qs}, stage + u", a letter not offered"_qs);
            EXPECT_EQ(room_.Log().Find(u"Play: 1 answered"_qs, 500), QString()) << "the letter not offered was taken";
            Students(Range(1, kStudents), [&](int n) { return q == 1 || n % 2 == 1 ? u"a"_qs : u"b"_qs; });
            room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
            ExpectScreens(Range(1, kStudents), {u"Answer submitted!"_qs}, stage + u" answered"_qs);
            room_.Snap(u"server-road-tug-question-%1-answered"_qs.arg(q));
            Teacher(u"a"_qs, u"Tug of war step = 6"_qs);
            Teacher(u"a"_qs, u"Tug of war step = 3"_qs);  // the correct answer shown, then the rope pulled
            room_.Log().Await(u"Tug of war step = 4"_qs);
        }
    } catch (...) {
        room_.Snap(u"server-road-tug-kinds-failed"_qs);
        throw;
    }
    const GameState kept = room_.AwaitKeptGame([](const GameState& tug) {
        return tug.AsSequence()->Versions.at(0).Entries.at(1).ResponseOf(kStudents).Answer != 0;
    });
    for (int n = 1; n <= kStudents; ++n) {
        EXPECT_EQ(kept.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, 1) << n;
        EXPECT_EQ(kept.AsSequence()->Versions.at(0).Entries.at(1).ResponseOf(n).Answer, n % 2 == 1 ? 1 : 2) << n;
    }
}

// A graded wall's true or false question: the devices offer its two choices, refuse a third letter with why, and the
// wall takes what each student typed of the two.
TEST_F(ServerRoad, AGradedWallsTrueOrFalseQuestionIsTwoChoicesOnTheDevices) {
    {
        GameState wall(ActivityKind::GradedBoard);
        Category& column = wall.AsBoard()->Columns[0];
        column.Title = u"Cells"_qs;
        column.Slots[0].Question.Id = QuestionId(105);
        column.Slots[1].Question.Id = QuestionId(kCellQuestions[0]);
        wall.Options.Set(Opt::ClassId, OptionValue::String(served_->ClassKey()));
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::ignore = SaveActivityToDatabase(course, wall, kDefaultUserId, {.Name = u"Cells review"_qs});
    }
    std::optional<GameState> kept;
    try {
        OpenTheGradedWallInTeams(5);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, u"Play: board column 1, row 1, stage 1"_qs);
        Teacher(u"a"_qs, u", stage 2"_qs);
        Teacher(u"a"_qs, u", stage 3"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice 2)"_qs, u"type=\"ab\""_qs, u"Type in your response"_qs},
                      u"the true or false question"_qs);
        EXPECT_THAT(served_->Screen(ServedClass::Device(1)).toStdString(),
                    testing::Not(testing::HasSubstr("Choice 3)")));
        SnapDevice(ServedClass::Device(1), u"server-road-graded-true-or-false-device"_qs);
        Students({1}, [](int) { return u"c"_qs; });
        ExpectScreens({1}, {u"Your key was not taken: "_qs}, u"a third letter"_qs);
        EXPECT_EQ(room_.Log().Find(u"Play: 1 answered"_qs, 500), QString()) << "the letter not offered was taken";
        Students(Range(1, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        ExpectScreens(Range(1, kStudents), {u"Answer submitted!"_qs}, u"answered"_qs);
        Teacher(u"a"_qs, u", stage 7"_qs);  // End Question
        kept = room_.AwaitKeptGame([](const GameState& wall) {
            return wall.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(kStudents).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-graded-true-or-false-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(kept->AsBoard()->Columns[0].Slots[0].Question.ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

// The server going away mid-question: the clocks stand, and every device is given its screen again once it is back.

// The server goes away in the middle of a timed race question, for longer than the question's time to answer: the time
// stands while the class cannot answer, the question stays open, and once the server is back every device is given its
// screen again (the question for those yet to answer, its answer taken for the others) and the rest of the class
// answers. Then the rest of the time runs out by itself.
TEST_F(ServerRoad, ATimedRaceQuestionWaitsForTheServerThatWentAwayAndEveryDeviceIsAskedAgain) {
    constexpr int kLonger = 15'000;
    SaveTheSequence(ActivityKind::Race, 2, u"Cells race, timed"_qs);
    TimedByDefault();
    std::optional<GameState> kept;
    try {
        OpenTheSavedRace(4);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"open"_qs);
        Students(Range(1, 5), [](int) { return u"a"_qs; });
        room_.Log().Await(u"Play: 5 answered"_qs);

        served_->Stop();
        room_.Log().Await(u"Told the teacher: The wireless server went away"_qs);
        room_.Log().Await(u"Held the clocks of frmRacingGame: the class's responders lost"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Racing State = 5"_qs, kLonger).isEmpty()) << "the time ran on without the class";
        room_.Snap(u"server-road-timed-race-server-gone"_qs);
        served_->Restart();
        room_.Log().Await(u"Told the teacher: The wireless server is back"_qs);
        room_.Log().Await(u"Gave back the clocks of frmRacingGame: the class's responders lost"_qs);
        ExpectScreens(Range(1, 5), {u"Answer submitted!"_qs, u"Choice "_qs}, u"the server back"_qs);
        ExpectScreens(Range(6, kStudents), {u"Type in your response"_qs, u"Choice "_qs}, u"the server back"_qs);
        ExpectScreens({0}, {u"End Question"_qs}, u"the server back"_qs);
        room_.Snap(u"server-road-timed-race-server-back"_qs);
        Students(Range(6, kStudents), [](int) { return u"b"_qs; });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        room_.Log().Await(u"Racing State = 5"_qs, 60'000);  // the time runs out
        kept = room_.AwaitKeptGame([](const GameState& race) {
            return race.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kStudents).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-timed-race-server-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, n <= 5 ? 1 : 2) << n;
}

// A timed tug of war's question is open when the server goes away for longer than its time to answer: the time stands
// while the class cannot answer, and once the server is back every device is given its screen again and the rest of
// the class answers. Then the program is killed with every answer in: resumed, the tug of war comes back to that
// question with its answers, and waits for the teacher.
TEST_F(ServerRoad, ATimedTugOfWarOutlivesTheServerGoingAndTheProgramKilledMidQuestion) {
    SaveTheSequence(ActivityKind::Tug, 2, u"Cells tug of war"_qs);
    TimedByDefault();
    const auto answered = [](const GameState& tug, int n) {
        return tug.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer;
    };
    std::optional<GameState> kept;
    try {
        OpenTheSavedTugOfWar();
        room_.Log().Await(u"Tug of war step = 0"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"open"_qs);
        Students(Range(1, 6), [](int) { return u"1"_qs; });
        room_.Log().Await(u"Play: 6 answered"_qs);

        served_->Stop();
        room_.Log().Await(u"Held the clocks of frmTugOfWar: the class's responders lost"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Tug of war step = 6"_qs, 25'000).isEmpty())
            << "the time ran on without the class";
        room_.Snap(u"server-road-timed-tug-server-gone"_qs);
        served_->Restart();
        room_.Log().Await(u"Gave back the clocks of frmTugOfWar: the class's responders lost"_qs);
        ExpectScreens(Range(1, 6), {u"Answer submitted!"_qs, u"Choice "_qs}, u"the server back"_qs);
        ExpectScreens(Range(7, kStudents), {u"Type in your response"_qs, u"Choice "_qs}, u"the server back"_qs);
        Students(Range(7, kStudents), [](int) { return u"2"_qs; });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        std::ignore = room_.AwaitKeptGame([&](const GameState& tug) { return answered(tug, kStudents) != 0; });

        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Answer(u"The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs, u"Return"_qs);
        room_.Log().Await(u"Resumed the game left behind"_qs);
        for (const QDeadlineTimer deadline(30'000); !served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the resumed tug of war never registered with the server");
        }
        room_.Snap(u"server-road-timed-tug-resumed"_qs);
        // It stands at the question's Get Ready, its answers kept, and no clock of the timed game takes it on.
        room_.Log().Await(u"Tug of war step = 0"_qs);
        EXPECT_EQ(room_.Log().FindAny({u"Tug of war step = "_qs, u"Play: question 2"_qs}, 5000), QString())
            << "the resumed tug of war went on by itself";
        served_->Type({{ServedClass::TeachersDevice(), QString::number(ServedClass::kTeacherPin), {}}});
        ExpectTeachersReply({u"Options"_qs, u"Save and Quit"_qs}, u"the teacher logged in again"_qs);
        Students(Range(1, kStudents), [](int n) { return ServedClass::IdNumber(n); });
        // The devices say what the game does: it stands at the question's Get Ready until the teacher goes on.
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"the class logged in again"_qs);
        kept = room_.AwaitKeptGame([](const GameState&) { return true; });
    } catch (...) {
        room_.Snap(u"server-road-timed-tug-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(answered(*kept, n), n <= 6 ? 1 : 2) << n;
}

// A timed team board's "Buzz in!" is open when the server goes away for longer than its time to buzz: the time stands
// while the class cannot buzz, and once the server is back every device is asked to buzz again, a team buzzes and
// answers, and the board goes on as before.
TEST_F(ServerRoad, ATimedTeamBoardsBuzzInWaitsForTheServerThatWentAway) {
    constexpr int kTeams = 5;
    SaveTheWall(ActivityKind::TeamBoard, u"Cells quiz"_qs);
    TimedByDefault({{Opt::BuzzInSeconds, OptionValue::Integer(5)}});
    const QString stage = u"Play: board column 1, row 1, stage "_qs;
    try {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Return"_qs, u"Activity menu: Question Wall at Classic"_qs},
                              {u"Return"_qs, u"Activity menu: Classic Question Wall at Create"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Quick Start"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, kStudents), [](int n) { return QString::number((n - 1) % kTeams + 1); });
        Teacher(u"f"_qs, u"Set-up page: Team Tokens"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Key2, u"frmGameOptions"_qs);  // tokens at random
        Teacher(u"b"_qs, u"Screen state 7"_qs);                           // Play Game
        room_.Log().Await(u"frmGame activated"_qs);
        TeacherPress(u"a"_qs, ResponderKey::CategoryA, u"frmGame"_qs);
        Teacher(u"1"_qs, stage + u"1"_qs);
        room_.Log().Await(stage + u"3"_qs, 60'000);  // the timed board shows the choices and opens the buzz by itself
        ExpectScreens(Range(1, kStudents), {u"Buzz in! Press Enter to buzz in"_qs}, u"buzz in"_qs);

        served_->Stop();
        room_.Log().Await(u"Held the clocks of frmGame: the class's responders lost"_qs);
        EXPECT_TRUE(room_.Log().Find(stage, 12'000).isEmpty()) << "the time to buzz ran on without the class";
        room_.Snap(u"server-road-timed-board-server-gone"_qs);
        served_->Restart();
        room_.Log().Await(u"Gave back the clocks of frmGame: the class's responders lost"_qs);
        ExpectScreens(Range(1, kStudents), {u"Buzz in! Press Enter to buzz in"_qs}, u"the server back"_qs);
        room_.Snap(u"server-road-timed-board-server-back"_qs);
        Students({2}, [](int) { return QString(); });
        room_.Log().Await(stage + u"4"_qs);
        ExpectScreens({2}, {u"You buzzed in!"_qs, u"Choice "_qs}, u"buzzed in"_qs);
        ExpectScreens({3, 7}, {u"Team 2 buzzed in."_qs}, u"buzzed in"_qs);
    } catch (...) {
        room_.Snap(u"server-road-timed-board-server-failed"_qs);
        throw;
    }
}

// The server goes away while a class takes a test at its own pace, each student on his own question: once it is back
// every device is given again the question its student is on, and the class goes on through the test with every
// answer kept.
TEST_F(ServerRoad, ATimelineTestOutlivesTheServerGoingWithEachStudentOnHisOwnQuestion) {
    constexpr int kQuestions = 3;
    SaveTheSequence(ActivityKind::Timeline, kQuestions, u"Cells test"_qs);
    std::optional<GameState> kept;
    try {
        OpenTheSavedActivity({{u"Down"_qs, u"Activity menu: Select an Activity at Polling"_qs},
                              {u"Down"_qs, u"Activity menu: Select an Activity at Hard Copy Testing"_qs},
                              {u"Return"_qs, u"Activity menu: Hard Copy Testing at Create Exam"_qs},
                              {u"Down"_qs, u"Activity menu: Hard Copy Testing at Open"_qs}});
        SignTheClassIn(u"Roll Call"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: "_qs);
        // The first half answers the first question and is taken on to the second; the rest have not begun.
        Students(Range(1, 12), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: student 12 on question 2"_qs);

        KillTheServerAndStartItAgain(u"server-road-timeline"_qs);
        ExpectScreens(Range(1, 12), {u"number=\"2\""_qs, u"Type in your answer"_qs, u"Choice "_qs},
                      u"the server back"_qs);
        ExpectScreens(Range(13, kStudents), {u"number=\"1\""_qs, u"Type in your answer"_qs, u"Choice "_qs},
                      u"the server back"_qs);
        ExpectScreens({0}, {u"Test Options"_qs, u"Save and Quit"_qs}, u"the server back"_qs);
        Students(Range(1, 12), [](int n) { return AnswerOf(n, 2); });
        Students(Range(13, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: student %1 on question 2"_qs.arg(kStudents));
        kept = room_.AwaitKeptGame([](const GameState& test) {
            return test.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kStudents).Answer != 0 &&
                   test.AsSequence()->Versions.at(0).Entries.at(1).ResponseOf(12).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-timeline-server-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    const std::vector<PlayQuestion>& entries = kept->AsSequence()->Versions.at(0).Entries;
    for (int n = 1; n <= kStudents; ++n) {
        EXPECT_EQ(entries.at(0).ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
        EXPECT_EQ(entries.at(1).ResponseOf(n).Answer, n <= 12 ? AnswerNumber(n, 2) : 0) << n;
    }
}

// The server goes away while the teacher's box over a graded wall's open question asks him whether to end it: back,
// his device is given the box again with its choices, the class's devices the question, and what each then answers is
// the box's and the wall's.
TEST_F(ServerRoad, AfterTheServerWentAwayUnderATeachersBoxHisDeviceIsGivenTheBoxAgain) {
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    try {
        OpenTheGradedWallInTeams(5);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, u"Play: board column 1, row 1, stage 1"_qs);
        Teacher(u"a"_qs, u", stage 2"_qs);
        Teacher(u"a"_qs, u", stage 3"_qs);
        Teacher(u"a"_qs, u"Message: No students have answered yet."_qs);
        ExpectScreens({0}, {u"No students have answered yet."_qs, u"a = Yes"_qs, u"b = No"_qs}, u"the box"_qs);

        KillTheServerAndStartItAgain(u"server-road-graded-box"_qs);
        ExpectScreens({0}, {u"No students have answered yet."_qs, u"a = Yes"_qs, u"b = No"_qs}, u"the server back"_qs);
        ExpectScreens(Range(1, kStudents), {u"Choice "_qs, u"Type in your response"_qs}, u"the server back"_qs);
        Students({1}, [](int n) { return AnswerOf(n, 1); });
        ExpectScreens({0}, {u"1 student has answered. Are you sure you want to end the question?"_qs},
                      u"an answer under the box"_qs);
        TeacherPress(u"b"_qs, ResponderKey::Key2, u"frmMsgBox"_qs);  // No: the question stays open
        ExpectScreens({0}, {u"<distractor>End Question</distractor>"_qs}, u"the box answered"_qs);
        EXPECT_TRUE(room_.Log().Find(u", stage 7"_qs, 500).isEmpty()) << "the question ended with the box";
        Students(Range(2, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
    } catch (...) {
        room_.Snap(u"server-road-graded-box-failed"_qs);
        throw;
    }
}

// The program killed mid-question with the devices on: the game comes back to that question and waits.

// The program is killed while half the class has answered a race's open question on its devices. Resumed, the race
// comes back to that question and waits there for the teacher; the answers given are kept, and once the class has
// logged in again every device is asked for what the question takes of it.
TEST_F(ServerRoad, ARaceKilledMidQuestionComesBackToItAndTheRestOfTheClassAnswersIt) {
    SaveTheSequence(ActivityKind::Race, 2, u"Cells race"_qs);
    const auto answered = [](const GameState& race, int n) {
        return race.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer;
    };
    std::optional<GameState> kept;
    try {
        OpenTheSavedRace(4);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        Students(Range(1, 12), [](int) { return u"a"_qs; });
        room_.Log().Await(u"Play: 12 answered"_qs);
        std::ignore = room_.AwaitKeptGame([&](const GameState& race) { return answered(race, 12) != 0; });

        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Answer(u"The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs, u"Return"_qs);
        room_.Log().Await(u"Resumed the game left behind"_qs);
        for (const QDeadlineTimer deadline(30'000); !served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the resumed race never registered with the server");
        }
        room_.Snap(u"server-road-race-resumed"_qs);
        EXPECT_EQ(room_.Log().Find(u"Play: question 2"_qs, 3000), QString()) << "the resumed race went on by itself";

        // It stands at the question's Get Ready, as a race asks a question afresh once it is back, with its
        // answers; the teacher and the class log in again, and he opens it.
        served_->Type({{ServedClass::TeachersDevice(), QString::number(ServedClass::kTeacherPin), {}}});
        ExpectTeachersReply({u"<distractor>Show Answer Choices</distractor>"_qs}, u"the teacher logged in again"_qs);
        Students(Range(1, kStudents), [](int n) { return ServedClass::IdNumber(n); });
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"the class logged in again"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        ExpectScreens(Range(1, 12), {u"Answer submitted!"_qs, u"Choice "_qs}, u"the class logged in again"_qs);
        ExpectScreens(Range(13, kStudents), {u"Type in your response"_qs, u"Choice "_qs},
                      u"the class logged in again"_qs);
        Students(Range(13, kStudents), [](int) { return u"b"_qs; });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        kept = room_.AwaitKeptGame([&](const GameState& race) { return answered(race, kStudents) != 0; });
    } catch (...) {
        room_.Snap(u"server-road-race-resumed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(answered(*kept, n), n <= 12 ? 1 : 2) << n;
}

// The program is killed while half the class has answered a graded wall's open question on its devices. Resumed, the
// wall comes back to that question with the answers given, waits there, and once the class has logged in again every
// device is asked for its answer or shown that it is in; the question ends when the teacher ends it.
TEST_F(ServerRoad, AGradedWallKilledMidQuestionComesBackToItOnTheDevices) {
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    const QString stage = u"Play: board column 1, row 1, stage "_qs;
    const auto answered = [](const GameState& wall, int n) {
        return wall.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(n).Answer;
    };
    std::optional<GameState> kept;
    try {
        OpenTheGradedWallInTeams(5);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, stage + u"1"_qs);
        Teacher(u"a"_qs, stage + u"2"_qs);
        Teacher(u"a"_qs, stage + u"3"_qs);
        Students(Range(1, 12), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 12 answered"_qs);
        std::ignore = room_.AwaitKeptGame([&](const GameState& wall) { return answered(wall, 12) != 0; });

        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Answer(u"The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs, u"Return"_qs);
        room_.Log().Await(u"frmGame activated"_qs);
        room_.Log().Await(stage + u"3"_qs);
        for (const QDeadlineTimer deadline(30'000); !served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the resumed wall never registered with the server");
        }
        room_.Snap(u"server-road-graded-resumed"_qs);
        EXPECT_EQ(room_.Log().Find(stage, 3000), QString()) << "the resumed wall went on by itself";
        served_->Type({{ServedClass::TeachersDevice(), QString::number(ServedClass::kTeacherPin), {}}});
        ExpectTeachersReply({u"<distractor>End Question</distractor>"_qs}, u"the teacher logged in again"_qs);
        Students(Range(1, kStudents), [](int n) { return ServedClass::IdNumber(n); });
        ExpectScreens(Range(1, 12), {u"Answer submitted!"_qs, u"Choice "_qs}, u"the class logged in again"_qs);
        ExpectScreens(Range(13, kStudents), {u"Type in your response"_qs, u"Choice "_qs},
                      u"the class logged in again"_qs);
        Students(Range(13, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, stage + u"7"_qs);  // End Question
        kept = room_.AwaitKeptGame([&](const GameState& wall) { return wall.AsBoard()->Stage >= 7; });
    } catch (...) {
        room_.Snap(u"server-road-graded-resumed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(answered(*kept, n), AnswerNumber(n, 1)) << n;
}

// A late sign-in mid-question from each game that has one, the late student on his own device.

constexpr int kLate = kStudents + 1;

/// A class with one student more, who comes late.
class ServerRoadLate : public ServerRoad {
protected:
    ServerRoadLate() : ServerRoad(kLate) {}

    /// From the wall's first question, opened to where the class takes it and taken by nobody yet, the teacher signs
    /// the late student in from his device's menu (`options` opens it), and the late student joins team 2.
    void SignInLateAtTheFirstQuestion(const QString& options) {
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, u"Play: board column 1, row 1, stage 1"_qs);
        Teacher(u"a"_qs, u", stage 2"_qs);
        Teacher(u"a"_qs, u", stage 3"_qs);
        TeacherPress(options, ResponderKey::Question, u"frmGame"_qs);
        ExpectScreens({0}, {u"1 = Late Student Sign-in"_qs}, u"the menu"_qs);
        TeacherPress(u"1"_qs, ResponderKey::Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Team Remotes"_qs);
        served_->Type({{ServedClass::Device(kLate), ServedClass::IdNumber(kLate), {}}});
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kLate));
        Students({kLate}, [](int) { return u"2"_qs; });
        ExpectScreens({kLate}, {u"You have joined team 2. Please wait for your teacher"_qs}, u"his team joined"_qs);
        Teacher(u"f"_qs, u"frmGame activated"_qs);
    }
};

// A late sign-in from a team wall's question while the class may buzz in and no team has yet: back on the wall the
// question stands open to buzzing, and the late student's team buzzes in with his Enter.
TEST_F(ServerRoadLate, ATeamWallsQuestionThatNoTeamHadBuzzedStandsOpenAfterALateSignIn) {
    SaveTheWall(ActivityKind::TeamBoard, u"Cells quiz"_qs);
    try {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Return"_qs, u"Activity menu: Question Wall at Classic"_qs},
                              {u"Return"_qs, u"Activity menu: Classic Question Wall at Create"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Quick Start"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, kStudents), [](int n) { return QString::number((n - 1) % 5 + 1); });
        Teacher(u"f"_qs, u"Set-up page: Team Tokens"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Key2, u"frmGameOptions"_qs);  // tokens at random
        Teacher(u"b"_qs, u"Screen state 7"_qs);                           // Play Game
        room_.Log().Await(u"frmGame activated"_qs);
        SignInLateAtTheFirstQuestion(u"d"_qs);  // Options
        room_.Snap(u"server-road-team-wall-late-back"_qs);
        ExpectScreens(Range(1, kLate), {u"Buzz in! Press Enter to buzz in"_qs}, u"back on the wall"_qs);
        ExpectScreens({0}, {u"End Question"_qs}, u"back on the wall"_qs);
        Students({kLate}, [](int) { return QString(); });
        room_.Log().Await(u", stage 4"_qs);
        ExpectScreens({kLate}, {u"You buzzed in!"_qs, u"Choice "_qs}, u"his team buzzed in"_qs);
    } catch (...) {
        room_.Snap(u"server-road-team-wall-late-failed"_qs);
        throw;
    }
}

// A late sign-in from a graded wall's question while answering is open and nobody has answered yet: back on the wall
// answering is open still, and the late student's answer is kept beside the class's.
TEST_F(ServerRoadLate, AGradedWallsQuestionThatNobodyHadAnsweredStandsOpenAfterALateSignIn) {
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> kept;
    try {
        OpenTheGradedWallInTeams(5);
        SignInLateAtTheFirstQuestion(u"?"_qs);
        room_.Snap(u"server-road-graded-late-nobody-back"_qs);
        ExpectScreens(Range(1, kLate), {u"Type in your response"_qs, u"Choice "_qs}, u"back on the wall"_qs);
        Students(Range(1, kLate), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kLate));
        Teacher(u"a"_qs, u", stage 7"_qs);  // End Question
        kept = room_.AwaitKeptGame([](const GameState& wall) {
            return wall.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(kLate).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-graded-late-nobody-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->TeamOfKeypad(kLate), 2);
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots[0].Question;
    for (int n = 1; n <= kLate; ++n)
        EXPECT_EQ(asked.ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

// In the middle of a race's question the teacher signs a late student in from his device: back in the race, the
// question is read again with the answers given before the sign-in, and once the teacher opens it every device is asked
// for what the question takes of it; the late student's answer counts beside the rest of the class's.
TEST_F(ServerRoadLate, ALateStudentSignedInMidRaceQuestionAnswersItBesideTheClass) {
    SaveTheSequence(ActivityKind::Race, 2, u"Cells race"_qs);
    std::optional<GameState> kept;
    try {
        OpenTheSavedRace(4);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        Students(Range(1, 10), [](int) { return u"a"_qs; });
        room_.Log().Await(u"Play: 10 answered"_qs);
        TeacherPress(u"d"_qs, ResponderKey::Question, u"frmRacingGame"_qs);  // Options
        ExpectScreens({0}, {u"4 = Late Student Signin"_qs}, u"the menu"_qs);
        TeacherPress(u"4"_qs, ResponderKey::Key4, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: "_qs);
        room_.Snap(u"server-road-race-late-sign-in"_qs);
        // The late student logs in on his device and joins a team, which he keeps: his device offers no other.
        served_->Type({{ServedClass::Device(kLate), ServedClass::IdNumber(kLate), {}}});
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kLate));
        ExpectScreens({kLate}, {u"Which team would you like to join?"_qs}, u"the late sign-in"_qs);
        Students({kLate}, [](int) { return u"2"_qs; });
        ExpectScreens({kLate}, {u"You have joined team 2. Please wait for your teacher"_qs}, u"his team joined"_qs);
        EXPECT_THAT(served_->Screen(ServedClass::Device(kLate)).toStdString(),
                    testing::Not(testing::HasSubstr("To join another team")));
        Students({kLate}, [](int) { return u"3"_qs; });
        ExpectScreens({kLate}, {u"Your key was not taken: a late sign-in keeps the players on their teams."_qs},
                      u"another team"_qs);
        // Back in the race, the question is open again as the sign-in left it, waiting for the teacher.
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"back from the late sign-in, question 1 is open again"_qs);
        room_.Snap(u"server-road-race-late-back"_qs);
        ExpectScreens(Range(1, 10), {u"Answer submitted!"_qs, u"Choice "_qs}, u"back in the race"_qs);
        ExpectScreens(Range(11, kLate), {u"Type in your response"_qs, u"Choice "_qs}, u"back in the race"_qs);
        ExpectScreens({0}, {u"End Question"_qs}, u"back in the race"_qs);
        Students(Range(11, kLate), [](int) { return u"b"_qs; });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kLate));
        Teacher(u"a"_qs, u"Racing State = 5"_qs);
        kept = room_.AwaitKeptGame([](const GameState& race) {
            return race.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kLate).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-race-late-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->TeamOfKeypad(kLate), 2);
    for (int n = 1; n <= kLate; ++n)
        EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, n <= 10 ? 1 : 2) << n;
}

// The teacher signs a late student in from his device's menu while a graded wall's question is open: back on the wall,
// the question is open still with the answers given before, every device is asked for its answer or shown that it is
// in, and the late student's answer counts beside the rest of the class's.
TEST_F(ServerRoadLate, ALateStudentSignedInMidQuestionOfAGradedWallAnswersIt) {
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> kept;
    try {
        OpenTheGradedWallInTeams(5);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, u"Play: board column 1, row 1, stage 1"_qs);
        Teacher(u"a"_qs, u", stage 2"_qs);
        Teacher(u"a"_qs, u", stage 3"_qs);
        Students(Range(1, 10), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 10 answered"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmGame"_qs);
        ExpectScreens({0}, {u"1 = Late Student Sign-in"_qs}, u"the menu"_qs);
        TeacherPress(u"1"_qs, ResponderKey::Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Team Remotes"_qs);
        served_->Type({{ServedClass::Device(kLate), ServedClass::IdNumber(kLate), {}}});
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kLate));
        Students({kLate}, [](int) { return u"3"_qs; });
        ExpectScreens({kLate}, {u"You have joined team 3. Please wait for your teacher"_qs}, u"his team joined"_qs);
        room_.Snap(u"server-road-graded-late-sign-in"_qs);
        Teacher(u"f"_qs, u"frmGame activated"_qs);
        room_.Log().Await(u"Play: board column 1, row 1, stage 3"_qs);
        room_.Snap(u"server-road-graded-late-back"_qs);
        ExpectScreens(Range(1, 10), {u"Answer submitted!"_qs, u"Choice "_qs}, u"back on the wall"_qs);
        ExpectScreens(Range(11, kLate), {u"Type in your response"_qs, u"Choice "_qs}, u"back on the wall"_qs);
        ExpectScreens({0}, {u"End Question"_qs}, u"back on the wall"_qs);
        Students(Range(11, kLate), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kLate));
        Teacher(u"a"_qs, u", stage 7"_qs);  // End Question
        kept = room_.AwaitKeptGame([](const GameState& wall) {
            return wall.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(kLate).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-graded-late-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->TeamOfKeypad(kLate), 3);
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots[0].Question;
    for (int n = 1; n <= kLate; ++n)
        EXPECT_EQ(asked.ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

// The teacher signs a late student in from his device's menu while a tug of war's question is open: the late student
// takes a side on his device, and back in the tug of war the question stands with the answers given before; the late
// student answers it beside the rest of the class.
TEST_F(ServerRoadLate, ALateStudentSignedInMidTugOfWarQuestionTakesASideAndAnswersIt) {
    SaveTheSequence(ActivityKind::Tug, 2, u"Cells tug of war"_qs);
    const auto answered = [](const GameState& tug, int n) {
        return tug.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer;
    };
    std::optional<GameState> kept;
    try {
        OpenTheSavedTugOfWar();
        room_.Log().Await(u"Tug of war step = 0"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
        Students(Range(1, 10), [](int) { return u"1"_qs; });
        room_.Log().Await(u"Play: 10 answered"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmTugOfWar"_qs);
        ExpectScreens({0}, {u"4 = Late Student Signin"_qs}, u"the menu"_qs);
        TeacherPress(u"4"_qs, ResponderKey::Key4, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Choose your Team"_qs);
        served_->Type({{ServedClass::Device(kLate), ServedClass::IdNumber(kLate), {}}});
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kLate));
        ExpectScreens({kLate}, {u"Press 1 to join the left team and 2 to join the right team."_qs},
                      u"the late sign-in"_qs);
        Students({kLate}, [](int) { return u"2"_qs; });
        ExpectScreens({kLate}, {u"You have joined the right team."_qs}, u"his side taken"_qs);
        // The late sign-in keeps the sides: the teacher's device offers no way back to them, only the way on.
        ExpectScreens({0}, {u"Welcome to the Quovlet!\r\nPress Red to go forward"_qs}, u"the late sign-in"_qs);
        room_.Snap(u"server-road-tug-late-sign-in"_qs);
        // Back in the tug of war, the question is still open with its answers, and the late student answers it.
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"Tug of war: back at question 1 with its answering open"_qs);
        room_.Snap(u"server-road-tug-late-back"_qs);
        ExpectScreens(Range(1, 10), {u"Answer submitted!"_qs, u"Choice "_qs}, u"still answering"_qs);
        ExpectScreens(Range(11, kLate), {u"Type in your response"_qs, u"Choice "_qs}, u"still answering"_qs);
        Students(Range(11, kLate), [](int) { return u"2"_qs; });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kLate));
        kept = room_.AwaitKeptGame([&](const GameState& tug) { return answered(tug, kLate) != 0; });
    } catch (...) {
        room_.Snap(u"server-road-tug-late-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->TeamOfKeypad(kLate), 2);
    for (int n = 1; n <= kLate; ++n)
        EXPECT_EQ(answered(*kept, n), n <= 10 ? 1 : 2) << n;
}

// The teacher signs a late student in from the poll's question menu on his device while a question is open: back in
// the poll, the question keeps the answers given before, and the late student answers it beside the rest.
TEST_F(ServerRoadLate, ALateStudentSignedInMidPollQuestionAnswersIt) {
    SaveTheSequence(ActivityKind::Poll, 2, u"Cells poll"_qs);
    const QString bar = u"frmActivityBar"_qs;
    const auto answered = [](const GameState& poll, int n) {
        return poll.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer;
    };
    std::optional<GameState> kept;
    try {
        OpenTheSavedPollForTheClass();
        std::ignore = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
        TeacherPress(u"a"_qs, ResponderKey::Key1, bar);  // Continue opens answering
        Students(Range(1, 10), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 10 answered"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, bar);
        ExpectScreens({0}, {u"2 = Late Student Sign-in"_qs}, u"the question menu"_qs);
        TeacherPress(u"2"_qs, ResponderKey::Key2, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Roll Call"_qs);
        served_->Type({{ServedClass::Device(kLate), ServedClass::IdNumber(kLate), {}}});
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kLate));
        ExpectScreens({kLate}, {u"You are now logged in!"_qs}, u"the late sign-in"_qs);
        room_.Snap(u"server-road-poll-late-sign-in"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        // Back in the poll, the question is still open with its answers.
        room_.Log().Await(u"Poll: back at question 1 with its answering open"_qs);
        room_.Snap(u"server-road-poll-late-back"_qs);
        ExpectScreens(Range(1, 10), {u"Answer submitted!"_qs, u"Choice "_qs}, u"still answering"_qs);
        ExpectScreens(Range(11, kLate), {u"Type in your response"_qs, u"Choice "_qs}, u"still answering"_qs);
        Students(Range(11, kLate), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kLate));
        kept = room_.AwaitKeptGame([&](const GameState& poll) { return answered(poll, kLate) != 0; });
    } catch (...) {
        room_.Snap(u"server-road-poll-late-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kLate; ++n)
        EXPECT_EQ(answered(*kept, n), AnswerNumber(n, 1)) << n;
}

// The teacher signs a late student in from the test's options on his device while the class is on its first
// question: back in the test, each student is where he was with his answers, and the late one begins at the first
// question on his own device and answers it.
TEST_F(ServerRoadLate, ALateStudentSignedInMidTimelineTestBeginsItOnHisDevice) {
    SaveTheSequence(ActivityKind::Timeline, 2, u"Cells test"_qs);
    std::optional<GameState> kept;
    try {
        OpenTheSavedActivity({{u"Down"_qs, u"Activity menu: Select an Activity at Polling"_qs},
                              {u"Down"_qs, u"Activity menu: Select an Activity at Hard Copy Testing"_qs},
                              {u"Return"_qs, u"Activity menu: Hard Copy Testing at Create Exam"_qs},
                              {u"Down"_qs, u"Activity menu: Hard Copy Testing at Open"_qs}});
        SignTheClassIn(u"Roll Call"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: "_qs);
        Students(Range(1, 10), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: student 10 on question 2"_qs);  // each answer takes its student on

        TeacherPress(u"b"_qs, ResponderKey::Question, u"frmTimelineTest"_qs);  // Test Options
        ExpectScreens({0}, {u"1 = Late Student Sign-in"_qs}, u"the test's options"_qs);
        TeacherPress(u"1"_qs, ResponderKey::Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Roll Call"_qs);
        served_->Type({{ServedClass::Device(kLate), ServedClass::IdNumber(kLate), {}}});
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kLate));
        ExpectScreens({kLate}, {u"You are now logged in!"_qs}, u"the late sign-in"_qs);
        room_.Snap(u"server-road-timeline-late-sign-in"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Snap(u"server-road-timeline-late-back"_qs);
        ExpectScreens(Range(1, 10), {u"number=\"2\""_qs, u"Type in your answer"_qs, u"Choice "_qs}, u"back"_qs);
        ExpectScreens(Range(11, kLate), {u"number=\"1\""_qs, u"Type in your answer"_qs, u"Choice "_qs}, u"back"_qs);
        Students(Range(11, kLate), [](int n) { return AnswerOf(n, 1); });
        kept = room_.AwaitKeptGame([](const GameState& test) {
            return test.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kLate).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-timeline-late-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kLate; ++n)
        EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

}  // namespace

namespace {

// A quick test on the devices: each question is asked with the choices of the row of the key that it stands for, five
// for multiple choice and two for true or false; a short answer asks for none and Enter alone moves on from it. A
// letter beyond the choices is refused with why and moves nobody on, and the session keeps each answer as typed.
TEST_F(ServerRoad, AQuickTestIsAskedOnTheDevicesWithTheChoicesOfItsKey) {
    {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        GameState test(ActivityKind::QuickTest);
        for (const QuestionId id : {QuickTestQuestionId(course, QuickTestKind::MultipleChoice, 3),
                                    QuickTestQuestionId(course, QuickTestKind::TrueFalse, 1),
                                    QuickTestQuestionId(course, QuickTestKind::ShortAnswer, 0),
                                    QuickTestQuestionId(course, QuickTestKind::MultipleChoice, 5)})
            test.AsSequence()->Version(1).Entries.push_back({.Id = id});
        test.Options.Set(Opt::ClassId, OptionValue::String(served_->ClassKey()));
        std::ignore = SaveActivityToDatabase(course, test, kDefaultUserId, {.Name = u"Quick check"_qs});
    }
    // What student n types at each question that has choices: every letter of the five, and of the two.
    const auto typed = [](int n, int q) { return u"abcde"_qs.mid(q == 2 ? n % 2 : (n + q) % 5, 1); };
    const auto at = [](int q) { return u"number=\"%1\" total_questions=\"4\""_qs.arg(q); };
    try {
        OpenTheSavedActivity({{u"Down"_qs, u"Activity menu: Select an Activity at Polling"_qs},
                              {u"Down"_qs, u"Activity menu: Select an Activity at Hard Copy Testing"_qs},
                              {u"Return"_qs, u"Activity menu: Hard Copy Testing at Create Exam"_qs},
                              {u"Down"_qs, u"Activity menu: Hard Copy Testing at Open"_qs}});
        SignTheClassIn(u"Roll Call"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: "_qs);
        ExpectScreens(Range(1, kStudents), {at(1), u"type=\"abcde\""_qs, u"Choice 5)"_qs}, u"multiple choice"_qs);
        Students(Range(1, kStudents), [&](int n) { return typed(n, 1); });
        ExpectScreens(Range(1, kStudents), {at(2), u"type=\"ab\""_qs}, u"true or false"_qs);
        EXPECT_THAT(served_->Screen(ServedClass::Device(1)).toStdString(),
                    testing::Not(testing::HasSubstr("Choice 3)")));
        SnapDevice(ServedClass::Device(1), u"server-road-quick-test-true-or-false"_qs);
        Students({1}, [](int) { return u"c"_qs; });
        ExpectScreens({1}, {u"Your key was not taken: the question has only 2 answer choices."_qs, at(2)},
                      u"a third letter"_qs);
        Students(Range(1, kStudents), [&](int n) { return typed(n, 2); });
        ExpectScreens(Range(1, kStudents), {at(3), u"type=\"free\""_qs, u"Press Enter to move on"_qs},
                      u"short answer"_qs);
        Students({2}, [](int) { return u"a"_qs; });
        ExpectScreens({2}, {u"Your key was not taken: question 3 has no choices to answer with."_qs, at(3)},
                      u"a letter for a short answer"_qs);
        room_.Snap(u"server-road-quick-test-short-answer"_qs);
        Students(Range(1, kStudents), [](int) { return QString(); });
        ExpectScreens(Range(1, kStudents), {at(4), u"type=\"abcde\""_qs}, u"multiple choice again"_qs);
        Students(Range(1, kStudents), [&](int n) { return typed(n, 4); });
        std::ignore = room_.AwaitKeptGame([](const GameState& test) {
            return test.AsSequence()->Versions.at(0).Entries.at(3).ResponseOf(kStudents).Answer != 0;
        });
        room_.Snap(u"server-road-quick-test-answered"_qs);
        TeacherPress(u"c"_qs, ResponderKey::UpperLeft, u"frmTimelineTest"_qs);  // Save and Quit
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        Teacher(u"b"_qs, u"Screen state 3"_qs);  // No: the results are kept
        ExpectScreens(Range(1, kStudents), {u"The activity has ended"_qs}, u"the main menu"_qs);
    } catch (...) {
        room_.Snap(u"server-road-quick-test-failed"_qs);
        throw;
    }
    const GameState stored = StoredSession(ActivityKind::QuickTest);
    for (int q = 1; q <= 4; ++q) {
        const PlayQuestion& asked = stored.AsSequence()->Versions.at(0).Entries.at(size_t(q - 1));
        for (int n = 1; n <= kStudents; ++n)
            EXPECT_EQ(asked.ResponseOf(n).Answer, q == 3 ? 0 : u"abcde"_qs.indexOf(typed(n, q)) + 1)
                << n << " on " << q;
    }
    std::ignore = ExpectEveryDevicePressAccountedFor(3 * kStudents);
}

}  // namespace

namespace {

// A team buzzes in on the team wall's question that has no answers to choose from: the teacher judges its answer from
// his device, which names the letters of Yes and No, and the team scores by his Yes. The class waits meanwhile, and a
// key typed is told why it does nothing.
TEST_F(ServerRoad, ATeamsAnswerThatTheTeacherJudgesIsYesOrNoOnHisDevice) {
    {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        GameState wall(ActivityKind::TeamBoard);
        Category& column = wall.AsBoard()->Columns[0];
        column.Title = u"Cells"_qs;
        column.Slots[0].Question.Id = QuickTestQuestionId(course, QuickTestKind::ShortAnswer, 0);
        column.Slots[1].Question.Id = QuestionId(kCellQuestions[0]);
        wall.Options.Set(Opt::ClassId, OptionValue::String(served_->ClassKey()));
        std::ignore = SaveActivityToDatabase(course, wall, kDefaultUserId, {.Name = u"Cells quiz"_qs});
    }
    std::optional<GameState> kept;
    try {
        OpenTheSavedActivity({{u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs},
                              {u"Return"_qs, u"Activity menu: Question Wall at Classic"_qs},
                              {u"Return"_qs, u"Activity menu: Classic Question Wall at Create"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Quick Start"_qs},
                              {u"Down"_qs, u"Activity menu: Classic Question Wall at Open"_qs}});
        SignTheClassIn(u"Team Remotes"_qs);
        Students(Range(1, kStudents), [](int n) { return QString::number((n - 1) % 5 + 1); });
        Teacher(u"f"_qs, u"Set-up page: Team Tokens"_qs);
        TeacherPress(u"c"_qs, ResponderKey::Key2, u"frmGameOptions"_qs);  // tokens at random
        Teacher(u"b"_qs, u"Screen state 7"_qs);                           // Play Game
        room_.Log().Await(u"frmGame activated"_qs);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, u"Play: board column 1, row 1, stage 1"_qs);
        Teacher(u"a"_qs, u", stage 2"_qs);
        Teacher(u"a"_qs, u", stage 3"_qs);
        Students({1}, [](int) { return QString(); });  // student 1 buzzes for team 1
        room_.Log().Await(u", stage 4"_qs);
        ExpectScreens({0},
                      {u"Press Yes or No to determine if the student should get points"_qs,
                       u"<distractor>Yes</distractor><distractor>No</distractor>"_qs},
                      u"the answer to judge"_qs);
        // The class waits meanwhile, and a key typed is told why it does nothing.
        ExpectScreens({1, 6}, {u"Get ready . . ."_qs}, u"the answer to judge"_qs);
        Students({6}, [](int) { return u"b"_qs; });
        ExpectScreens({6}, {u"Your key was not taken: Team 1 has the question, and the teacher judges its answer."_qs},
                      u"a key while the teacher judges"_qs);
        SnapDevice(ServedClass::TeachersDevice(), u"server-road-board-device-judging"_qs);
        room_.Snap(u"server-road-board-judging"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Key1, u"frmGame"_qs);  // Yes
        room_.Log().Await(u", stage 7"_qs);
        kept = room_.AwaitKeptGame(
            [](const GameState& wall) { return wall.TeamOfKeypad(1) > 0 && wall.Teams.at(0).Score != 0; });
    } catch (...) {
        room_.Snap(u"server-road-board-judging-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Teams.at(size_t(kept->TeamOfKeypad(1) - 1)).Score, 100) << "the teacher's Yes";
}

}  // namespace

namespace {

// Games killed at their edges on the server's devices and resumed: each comes back to where it stood, waits there for
// the teacher, and the class's devices, once logged in again, offer what that moment takes.

class ServerRoadKept : public ServerRoad {
protected:
    /// The program is killed and started again, the game left behind resumed and registered with the server again;
    /// then the teacher logs in by his PIN and the class by its ID numbers.
    void KillResumeAndLogInAgain(const QString& picture) {
        room_.Desktop().KillTheProgram();
        // The server lets the dead program's registration go first, so that the one waited for below is the new one.
        for (const QDeadlineTimer deadline(30'000); served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the server kept the killed program's registration");
        }
        room_.StartQuovletAndTypeTheLogin();
        room_.Answer(u"The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs, u"Return"_qs);
        room_.Log().Await(u"Resumed the game left behind"_qs);
        for (const QDeadlineTimer deadline(30'000); !served_->HandlerConnected(); QThread::msleep(20)) {
            if (deadline.hasExpired())
                throw std::runtime_error("the resumed game never registered with the server");
        }
        room_.Snap(picture);
        served_->Type({{ServedClass::TeachersDevice(), QString::number(ServedClass::kTeacherPin), {}}});
        Students(Range(1, kStudents), [](int n) { return ServedClass::IdNumber(n); });
    }

    /// The entries that the teacher's device offers now, each as it reads.
    std::string TeachersMenuNow() {
        const std::string screen = TeachersScreenNow();
        const size_t from = screen.find("<distractors>");
        return from == std::string::npos ? screen : screen.substr(from, screen.find("</distractors>") - from);
    }
};

// The program is killed while half the class has gone on to a timeline test's second question and the rest are still
// on its first. Resumed, each device is given the question its student was on, and every answer given before and
// after the kill is in the session the test records.
TEST_F(ServerRoadKept, ATimelineTestKilledMidwayBringsEachStudentBackToHisQuestion) {
    constexpr int kQuestions = 3;
    SaveTheSequence(ActivityKind::Timeline, kQuestions, u"Cells test"_qs);
    const auto onQuestion = [](int q) {
        return QStringList{u"number=\"%1\" total_questions=\"3\""_qs.arg(q), u"Choice "_qs,
                           u"Type in your answer and press Enter to continue:"_qs};
    };
    const auto forward = u"back=\"false\" forward=\"true\""_qs;
    try {
        OpenTheSavedActivity({{u"Down"_qs, u"Activity menu: Select an Activity at Polling"_qs},
                              {u"Down"_qs, u"Activity menu: Select an Activity at Hard Copy Testing"_qs},
                              {u"Return"_qs, u"Activity menu: Hard Copy Testing at Create Exam"_qs},
                              {u"Down"_qs, u"Activity menu: Hard Copy Testing at Open"_qs}});
        SignTheClassIn(u"Roll Call"_qs);
        Teacher(u"f"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: "_qs);
        ExpectScreens(Range(1, kStudents), onQuestion(1), u"the test"_qs);
        std::vector<StandInServer::DeviceRequest> typed;
        for (const int n : Range(1, 12))
            typed.push_back({ServedClass::Device(n), AnswerOf(n, 1), forward});
        served_->Type(typed);
        ExpectScreens(Range(1, 12), onQuestion(2), u"answered"_qs);
        std::ignore = room_.AwaitKeptGame([](const GameState& test) {
            return test.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(12).Answer != 0;
        });

        KillResumeAndLogInAgain(u"server-road-timeline-resumed"_qs);
        ExpectScreens(Range(1, 12), onQuestion(2), u"resumed"_qs);
        ExpectScreens(Range(13, kStudents), onQuestion(1), u"resumed"_qs);
        typed.clear();
        for (const int n : Range(1, kStudents))
            typed.push_back({ServedClass::Device(n), AnswerOf(n, n <= 12 ? 2 : 1), {}});
        served_->Type(typed);
        room_.Snap(u"server-road-timeline-resumed-answered"_qs);
        TeacherPress(u"c"_qs, ResponderKey::UpperLeft, u"frmTimelineTest"_qs);  // Save and Quit
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        Teacher(u"b"_qs, u"Screen state 3"_qs);
    } catch (...) {
        room_.Snap(u"server-road-timeline-resumed-failed"_qs);
        throw;
    }
    const GameState stored = StoredSession(ActivityKind::Timeline);
    for (int n = 1; n <= kStudents; ++n) {
        EXPECT_EQ(stored.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
        EXPECT_EQ(stored.AsSequence()->Versions.at(0).Entries.at(1).ResponseOf(n).Answer,
                  n <= 12 ? AnswerNumber(n, 2) : 0)
            << n;
    }
}

// A race killed once its question had closed and its correct answer was shown: resumed, it stands at that review, the
// class's devices waiting and the teacher's offering what they offered before, and his next key goes on to the next
// question, which the devices then ask.
TEST_F(ServerRoadKept, ARaceKilledAtItsReviewComesBackToItAndGoesOnFromThere) {
    SaveTheSequence(ActivityKind::Race, 2, u"Cells race"_qs);
    try {
        OpenTheSavedRace(2);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        Students(Range(1, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, u"Racing State = 5"_qs);
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"the review"_qs);
        const std::string review = TeachersMenuNow();
        std::ignore = room_.AwaitKeptGame([](const GameState& race) {
            return race.Current() && race.Current()->Status == PanelStatus::CorrectMarked();
        });

        KillResumeAndLogInAgain(u"server-road-race-review-resumed"_qs);
        EXPECT_EQ(room_.Log().FindAny({u"Play: question 2"_qs, u"Racing State = 3"_qs}, 3000), QString())
            << "the resumed race went on by itself";
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"the review resumed"_qs);
        EXPECT_EQ(TeachersMenuNow(), review);
        Teacher(u"a"_qs, u"Play: question 2"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        ExpectScreens(Range(1, kStudents), {u"number=\"2\""_qs, u"Choice "_qs, u"Type in your response"_qs},
                      u"the next question"_qs);
    } catch (...) {
        room_.Snap(u"server-road-race-review-resumed-failed"_qs);
        throw;
    }
    const GameState kept = room_.AwaitKeptGame([](const GameState&) { return true; });
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(kept.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

// A graded wall killed while the teacher's menu, opened from his device, stood over its open question with answers
// given beneath it: resumed, the question is open again without the menu, the answers given under it are kept, and
// the rest of the class answers it.
TEST_F(ServerRoadKept, AGradedWallKilledUnderTheTeachersMenuComesBackToItsOpenQuestion) {
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    const QString stage = u"Play: board column 1, row 1, stage "_qs;
    const auto answered = [](const GameState& wall, int n) {
        return wall.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(n).Answer;
    };
    std::optional<GameState> kept;
    try {
        OpenTheGradedWallInTeams(5);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, stage + u"1"_qs);
        Teacher(u"a"_qs, stage + u"2"_qs);
        Teacher(u"a"_qs, stage + u"3"_qs);
        Students(Range(1, 8), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 8 answered"_qs);
        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmGame"_qs);
        ExpectScreens({0}, {u"5 = Wand Guide"_qs}, u"the menu"_qs);
        Students(Range(9, 12), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 12 answered"_qs);
        std::ignore = room_.AwaitKeptGame([&](const GameState& wall) { return answered(wall, 12) != 0; });

        KillResumeAndLogInAgain(u"server-road-graded-menu-resumed"_qs);
        // The wall asks its question again as it comes back, to where the class answers it.
        room_.Log().Await(u"frmGame activated"_qs);
        room_.Log().Await(stage + u"3"_qs);
        EXPECT_EQ(room_.Log().Find(stage, 3000), QString()) << "the resumed wall went on by itself";
        ExpectScreens({0}, {u"<distractor>End Question</distractor>"_qs}, u"resumed"_qs);
        ExpectScreens(Range(1, 12), {u"Answer submitted!"_qs, u"Choice "_qs}, u"resumed"_qs);
        ExpectScreens(Range(13, kStudents), {u"Type in your response"_qs, u"Choice "_qs}, u"resumed"_qs);
        Students(Range(13, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, stage + u"7"_qs);
        kept = room_.AwaitKeptGame([](const GameState& wall) { return wall.AsBoard()->Stage >= 7; });
    } catch (...) {
        room_.Snap(u"server-road-graded-menu-resumed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(answered(*kept, n), AnswerNumber(n, 1)) << n;
}

// A race killed in the middle of its last question, half the class answered: resumed, the rest answer it, and the
// race ends from the teacher's device with one session that holds every answer to both questions, still the saved
// race it was opened from.
TEST_F(ServerRoadKept, ARaceKilledInItsLastQuestionEndsWithOneSessionOfEveryAnswer) {
    SaveTheSequence(ActivityKind::Race, 2, u"Cells race"_qs);
    const auto answerOf = [](int n, int q) { return AnswerOf(n, q); };
    try {
        OpenTheSavedRace(2);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        Students(Range(1, kStudents), [&](int n) { return answerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, u"Racing State = 5"_qs);
        Teacher(u"a"_qs, u"Play: question 2"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        Students(Range(1, 12), [&](int n) { return answerOf(n, 2); });
        room_.Log().Await(u"Play: 12 answered"_qs);
        std::ignore = room_.AwaitKeptGame([](const GameState& race) {
            return race.AsSequence()->Versions.at(0).Entries.at(1).ResponseOf(12).Answer != 0;
        });

        KillResumeAndLogInAgain(u"server-road-race-last-resumed"_qs);
        EXPECT_EQ(room_.Log().FindAny({u"Racing State = 3"_qs, u"FINISHED SAVING SESSION"_qs}, 3000), QString())
            << "the resumed race went on by itself";
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"resumed"_qs);
        Teacher(u"a"_qs, u"Racing State = 3"_qs);
        ExpectScreens(Range(1, 12), {u"Answer submitted!"_qs, u"number=\"2\""_qs}, u"asked again"_qs);
        ExpectScreens(Range(13, kStudents), {u"Type in your response"_qs, u"number=\"2\""_qs}, u"asked again"_qs);
        Students(Range(13, kStudents), [&](int n) { return answerOf(n, 2); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, u"Racing State = 5"_qs);
        Teacher(u"a"_qs, u"FINISHED SAVING SESSION: its results"_qs);
        ExpectScreens({0}, {u"Game Statistics"_qs, u"&gt; Grade Distribution"_qs}, u"the statistics menu"_qs, 60'000);
        room_.Snap(u"server-road-race-last-finish"_qs);
        TeacherPress(u"up"_qs, ResponderKey::Up, u"frmQMenu"_qs);
        Teacher(u"ent"_qs, u"Message: Would you like to save this session and record its results"_qs);
        Teacher(u"a"_qs, u"Message: Activity saved!"_qs);
        // Still the saved race it was opened from: it is not offered to be kept among the saved activities again.
        const qsizetype saved = room_.Log().Mark();
        Teacher(u"ent"_qs, u"Screen state 3"_qs);
        EXPECT_FALSE(room_.Log().WrittenSince(saved).join(u'\n').contains(u"save this activity for future use"_qs));
    } catch (...) {
        room_.Snap(u"server-road-race-last-resumed-failed"_qs);
        throw;
    }
    ExpectEveryAnswer(ActivityKind::Race, 2, kStudents, [](int n, int q) { return AnswerNumber(n, q); });
}

// A poll killed at its second question's Get Ready, the first asked and closed: resumed, it waits there with answering
// closed, the teacher's device offering what it offered before, and his Continue opens the question to the class.
TEST_F(ServerRoadKept, APollKilledAtItsNextGetReadyWaitsThereForTheTeacher) {
    SaveTheSequence(ActivityKind::Poll, 2, u"Cells poll"_qs);
    const QString bar = u"frmActivityBar"_qs;
    try {
        OpenTheSavedPollForTheClass();
        std::ignore = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
        TeacherPress(u"a"_qs, ResponderKey::Key1, bar);  // Continue opens answering
        Students(Range(1, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        TeacherPress(u"b"_qs, ResponderKey::Key2, bar);  // End Question
        ExpectTeachersReply({u"Show Correct"_qs}, u"question 1 ended"_qs);
        Teacher(u"a"_qs, u"Play: question 2"_qs);
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"question 2 ahead"_qs);
        const std::string ready = TeachersMenuNow();
        std::ignore = room_.AwaitKeptGame([](const GameState& poll) { return poll.AsSequence()->Current == 2; });

        KillResumeAndLogInAgain(u"server-road-poll-ready-resumed"_qs);
        EXPECT_EQ(room_.Log().Find(u"The devices are shown state 4"_qs, 3000), QString())
            << "the resumed poll opened its question by itself";
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"resumed"_qs);
        EXPECT_EQ(TeachersMenuNow(), ready);
        TeacherPress(u"a"_qs, ResponderKey::Key1, bar);
        ExpectScreens(Range(1, kStudents), {u"number=\"2\""_qs, u"Choice "_qs, u"Type in your response"_qs},
                      u"question 2 open"_qs);
    } catch (...) {
        room_.Snap(u"server-road-poll-ready-resumed-failed"_qs);
        throw;
    }
}

// A graded wall killed once its question was ended, its correct answer on show: resumed, it asks that question of
// nobody again and comes back to the wall, where each team has scored the row once; ended from the teacher's device,
// the session it records holds every answer to the row.
TEST_F(ServerRoadKept, AGradedWallKilledAtItsReviewScoresTheRowOnceAndRecordsIt) {
    constexpr int kTeams = 5;
    SaveTheWall(ActivityKind::GradedBoard, u"Cells review"_qs);
    const QString stage = u"Play: board column 1, row 1, stage "_qs;
    std::optional<GameState> kept;
    try {
        OpenTheGradedWallInTeams(kTeams);
        TeacherPress(u"a"_qs, static_cast<ResponderKey>(1000), u"frmGame"_qs);
        Teacher(u"1"_qs, stage + u"1"_qs);
        Teacher(u"a"_qs, stage + u"2"_qs);
        Teacher(u"a"_qs, stage + u"3"_qs);
        Students(Range(1, kStudents), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, stage + u"7"_qs);  // End Question
        std::ignore = room_.AwaitKeptGame([](const GameState& wall) { return wall.AsBoard()->Stage >= 7; });

        KillResumeAndLogInAgain(u"server-road-graded-review-resumed"_qs);
        room_.Log().Await(u"frmGame activated"_qs);
        kept = room_.AwaitKeptGame([](const GameState& wall) {
            return wall.AsBoard()->Stage == 0 && wall.AsBoard()->Columns[0].Slots[0].Status != 0;
        });
        EXPECT_EQ(room_.Log().Find(stage + u"3"_qs, 2000), QString()) << "the question was asked again";
        ExpectScreens(Range(1, kStudents), {u"Get ready . . ."_qs}, u"back on the wall"_qs);
        ExpectScreens({0}, {u"Press A-E and then press Enter to select the category"_qs}, u"back on the wall"_qs);

        TeacherPress(u"?"_qs, ResponderKey::Question, u"frmGame"_qs);
        TeacherPress(u"6"_qs, ResponderKey::Key6, u"frmQMenu"_qs);  // End Game
        room_.Log().Await(u"Message: Would you like to show the leader before quitting?"_qs);
        Teacher(u"b"_qs, u"Message: Would you like to save the game to resume at a later time?"_qs);
        Teacher(u"b"_qs, u"Message: Would you like to save this session and record its results"_qs);
        Teacher(u"a"_qs, u"Message: Activity saved!"_qs);
        Teacher(u"ent"_qs, u"Screen state 3"_qs);
    } catch (...) {
        room_.Snap(u"server-road-graded-review-resumed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    const int correct = room_.CorrectPlaceOf(kept->AsBoard()->Columns[0].Slots[0].Question);
    for (int team = 1; team <= kTeams; ++team)
        EXPECT_EQ(kept->Teams.at(size_t(team - 1)).Score, GradedTeamPoints(team, kTeams, 1, correct)) << team;
    const GameState stored = StoredSession(ActivityKind::GradedBoard);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(stored.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

// A tug of war killed at its second question's Get Ready, once the first had pulled the rope: resumed, it waits at that
// Get Ready, the teacher's device offering what it offered before, and the question opens on his keys.
TEST_F(ServerRoadKept, ATugOfWarKilledAtItsNextGetReadyWaitsThereForTheTeacher) {
    SaveTheSequence(ActivityKind::Tug, 3, u"Cells tug of war"_qs);
    try {
        OpenTheSavedTugOfWar();
        room_.Log().Await(u"Tug of war step = 0"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
        Students(Range(1, kStudents), [](int n) { return n % 2 == 1 ? u"1"_qs : u"2"_qs; });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kStudents));
        Teacher(u"a"_qs, u"Tug of war step = 6"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Enter, u"frmTugOfWar"_qs);
        ExpectScreens({0}, {u"<distractor>Continue</distractor>"_qs}, u"its answer shown"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 3"_qs);
        room_.Log().Await(u"Tug of war step = 4"_qs);
        Teacher(u"a"_qs, u"Play: question 2"_qs);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"the next Get Ready"_qs);
        const std::string ready = TeachersMenuNow();
        std::ignore = room_.AwaitKeptGame([](const GameState& tug) { return tug.AsSequence()->Current == 2; });

        KillResumeAndLogInAgain(u"server-road-tug-ready-resumed"_qs);
        EXPECT_EQ(room_.Log().FindAny({u"Tug of war step = 2"_qs, u"Play: question 3"_qs}, 3000), QString())
            << "the resumed tug of war went on by itself";
        ExpectScreens(Range(1, kStudents), {u"Get Ready!"_qs}, u"resumed"_qs);
        EXPECT_EQ(TeachersMenuNow(), ready);
        TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
        ExpectScreens(Range(1, kStudents), {u"number=\"2\""_qs, u"Choice "_qs, u"Type in your response"_qs},
                      u"question 2 open"_qs);
    } catch (...) {
        room_.Snap(u"server-road-tug-ready-resumed-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// A full class of 49 on the server's devices, every keypad in use.

constexpr int kFullClass = 49;

class ServerRoadFull : public ServerRoad {
protected:
    ServerRoadFull() : ServerRoad(kFullClass, kFullClass) {}
};

// Forty-nine students sign in on their devices, take their sides and answer a tug of war's question at once: every
// device is asked and told that its answer is in, and the match keeps each one.
TEST_F(ServerRoadFull, ATugOfWarOfFortyNineTakesEveryAnswerOnItsDevices) {
    SaveTheSequence(ActivityKind::Tug, 2, u"Cells tug of war"_qs);
    std::optional<GameState> kept;
    try {
        OpenTheSavedTugOfWar();
        room_.Log().Await(u"Tug of war step = 0"_qs);
        TeacherPress(u"a"_qs, ResponderKey::Right, u"frmTugOfWar"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 2"_qs);
        ExpectScreens(Range(1, kFullClass), {u"Choice "_qs, u"Type in your response"_qs}, u"open"_qs, 30'000);
        Students(Range(1, kFullClass), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: %1 answered"_qs.arg(kFullClass));
        ExpectScreens(Range(1, kFullClass), {u"Answer submitted!"_qs}, u"answered"_qs, 30'000);
        room_.Snap(u"server-road-tug-full-class"_qs);
        Teacher(u"a"_qs, u"Tug of war step = 6"_qs);
        ExpectScreens(Range(1, kFullClass), {u"Get Ready!"_qs}, u"ended"_qs, 30'000);
        kept = room_.AwaitKeptGame([](const GameState& tug) {
            return tug.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kFullClass).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-tug-full-class-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kFullClass; ++n)
        EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

}  // namespace

namespace {

// A timed poll's open question when the server goes away for longer than its time to answer: the time stands until the
// server is back, and the rest of the class answers then.
TEST_F(ServerRoad, ATimedPollsQuestionWaitsForTheServerThatWentAway) {
    SaveTheSequence(ActivityKind::Poll, 2, u"Cells poll"_qs,
                    [](GameOptions& options) { options.Set(Opt::TimedMode, OptionValue::Boolean(true)); });
    std::optional<GameState> kept;
    try {
        OpenTheSavedPollForTheClass();
        room_.Log().Await(u"Play: question 1"_qs);
        room_.Log().Await(u"The devices are shown state 4"_qs);  // answering open
        Students(Range(1, 5), [](int n) { return AnswerOf(n, 1); });
        room_.Log().Await(u"Play: 5 answered"_qs);

        served_->Stop();
        room_.Log().Await(u"Held the clocks of frmActivityBar: the class's responders lost"_qs);
        // Longer than its time to answer: the question would close, and the timed poll go on by itself.
        EXPECT_EQ(room_.Log().Find(u"Play: question 2"_qs, 25'000), QString()) << "the time ran on without the class";
        room_.Snap(u"server-road-timed-poll-server-gone"_qs);
        served_->Restart();
        room_.Log().Await(u"Gave back the clocks of frmActivityBar: the class's responders lost"_qs);
        ExpectScreens(Range(1, 5), {u"Answer submitted!"_qs, u"Choice "_qs}, u"the server back"_qs);
        ExpectScreens(Range(6, kStudents), {u"Type in your response"_qs, u"Choice "_qs}, u"the server back"_qs);
        Students(Range(6, kStudents), [](int n) { return AnswerOf(n, 1); });
        kept = room_.AwaitKeptGame([](const GameState& poll) {
            return poll.AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(kStudents).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"server-road-timed-poll-server-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    for (int n = 1; n <= kStudents; ++n)
        EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(n).Answer, AnswerNumber(n, 1)) << n;
}

}  // namespace
