#include "game/play/device_activity.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <QTest>

#include "database/rows/classroom_rows.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/model/game_state.h"
#include "responders/server/server_link.h"
#include "responders/server/stand_in_server.h"
#include "support/press_recorder.h"
#include "support/stand_in_server_link.h"
#include "support/test_installation.h"

namespace {

using testing::HasSubstr;
using Keys = std::vector<std::pair<int, ResponderKey>>;

/// The program's end of a stand-in server, with the screen on top keeping what the devices press.
struct Devices : StandInServerLink {
    ResponderHub hub;
    // The recorder and the screens both take the hub, so it has to be declared, and so built,
    // before them.
    PressRecorder screen{hub};
    ActivityScreens screens{link, hub, [] { return u"4321"_qs; }, [] { return 0; }};

    /// Sends, and waits until every device has its screen back.
    void Send(const std::vector<StandInServer::DeviceRequest>& requests) {
        const std::vector<QString> ids = server.Send(requests);
        // The answers arrive through the event loop, which this wait keeps running, for at most
        // five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Answered(ids); }, 5000));
        EXPECT_TRUE(HandedOnOrHeld(hub));
    }
    bool LoggedIn(const QString& device) { return link.Responders().ByDevice(device).Assigned; }
    // Empties the recorder as it reads, so each call returns only the presses since the one
    // before, as pairs of remote number and key.
    Keys Taken() {
        Keys taken;
        for (const AnswerPress& press : std::exchange(screen.Taken, {}))
            taken.emplace_back(press.Keypad, press.Key);
        return taken;
    }
};

// The last name and the student number are stored with trailing blanks, which the tests expect to
// be gone from the names and ID numbers the devices work with.
void AddStudent(const CourseDatabase& course, int id, int classId, const QString& number, int remote) {
    course.TableOf<StudentRow>().Append({.Id = StudentId(id),
                                         .Class = ClassId(classId),
                                         .LastName = u"Ames%1 "_qs.arg(id),
                                         .FirstName = u"Kim"_qs,
                                         .StudentNumber = number + u"  "_qs,
                                         .Responder = remote});
}

}  // namespace

TEST(DeviceActivity, TheClassLogsInByTheIdNumbersOfItsRowsAndAnswersOnTheirRemoteNumbers) {
    TestInstallation home;
    const CourseDatabase& course = home.Course();
    AddStudent(course, 700, 41, u"912"_qs, 12);
    AddStudent(course, 701, 41, u"40000"_qs, 3);  // above what a 16-bit number holds
    AddStudent(course, 702, 42, u"913"_qs, 5);
    GameState state(ActivityKind::Race);
    // The sequence's current position counts from 1, so 1 is the entry just added.
    state.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(101)});
    state.AsSequence()->Current = 1;
    state.Options.Set(Opt::ClassId, OptionValue::String(ClassId(41).Key()));
    // The set-up seats the class's students on their remotes.
    state.Slots[12 - 1].Student = StudentId(700);
    // Slots are indexed from 0 and remotes numbered from 1, hence the subtraction.
    state.Slots[3 - 1].Student = StudentId(701);
    Game game(std::move(state));

    const ServerActivity activity = DeviceActivity(course, game);
    EXPECT_EQ(activity.Activity, ServerActivity::Kind::Race);
    EXPECT_EQ(activity.ClassId, 41);
    ASSERT_EQ(activity.Students.size(), 2U) << "only the game's class";
    EXPECT_EQ(activity.Students[0].IdNumber, u"912");
    EXPECT_EQ(activity.Students[0].RemoteNumber, 12);
    EXPECT_EQ(activity.Students[0].Name, u"Kim Ames700");

    Devices d;
    // The set-up binds the game, and registers, so that the class can log in before play.
    d.screens.Bind(
        DeviceGameKey(game), [&] { return DeviceActivity(course, game); }, true);
    EXPECT_TRUE(d.link.IsRegistered());
    // 700 is the key of a student's row, 913 the number of a student in class 42, and 40000 a
    // number in the game's own class. Only the last may log in.
    d.Send({{u"internal"_qs, u"700"_qs, {}}, {u"other class"_qs, u"913"_qs, {}}, {u"big"_qs, u"40000"_qs, {}}});
    EXPECT_FALSE(d.LoggedIn(u"internal"_qs)) << "the program's own number of a student is no ID number";
    EXPECT_FALSE(d.LoggedIn(u"other class"_qs));
    EXPECT_TRUE(d.LoggedIn(u"big"_qs));
    d.Send({{u"kim"_qs, u"912"_qs, {}}});
    EXPECT_THAT(d.server.LastScreen(u"kim"_qs).toStdString(), HasSubstr("--== WAND #12 ==--"));
    EXPECT_THAT(d.server.LastScreen(u"kim"_qs).toStdString(), HasSubstr("Welcome to the Quovlet, Kim Ames700"));

    // The game's screen binds the same game: the devices stay logged in, and their keys come as their remote numbers.
    d.screens.Bind(DeviceGameKey(game), [&] { return DeviceActivity(course, game); });
    // Binding again under the same key must not register a second time, or the devices would lose
    // their log-ins.
    EXPECT_EQ(d.server.Registrations(), 1);
    d.link.SetState(ActivityState::QuestionOpen);
    // The letters come through as numbered keys, b as 2 and d as 4, each under the remote number
    // of the student logged in on that device.
    d.Send({{u"kim"_qs, u"b"_qs, {}}, {u"big"_qs, u"d"_qs, {}}});
    EXPECT_EQ(d.Taken(), (Keys{{12, ResponderKey::Key2}, {3, ResponderKey::Key4}}));
    // Only remote 12's answer is put into the game. The other press was recorded but never stored,
    // so on the next refresh that device is still asked for a response.
    game.SetResponse(12, 2, 30);
    d.Send({{u"kim"_qs, {}, {}}, {u"big"_qs, {}, {}}});
    EXPECT_THAT(d.server.LastScreen(u"kim"_qs).toStdString(), HasSubstr("Answer submitted!"));
    EXPECT_THAT(d.server.LastScreen(u"big"_qs).toStdString(), HasSubstr("Type in your response"));

    Game next(ActivityKind::Race);
    d.screens.Bind(DeviceGameKey(next), [&] { return DeviceActivity(course, next); });
    EXPECT_FALSE(d.LoggedIn(u"kim"_qs)) << "another game makes every device log in again";
}

TEST(DeviceActivity, AGameMadeWhereAnEarlierOneStoodIsAnotherGameToTheDevices) {
    std::optional<Game> held(std::in_place, ActivityKind::Race);
    const QString first = DeviceGameKey(*held);
    // Asking twice about one game gives the same key, without which each new binding would look
    // like another game.
    EXPECT_EQ(DeviceGameKey(*held), first);
    held.reset();
    held.emplace(ActivityKind::Race);  // in the same storage
    // The second game has the same kind and the same address as the first, so a key made from
    // these alone would not tell them apart.
    EXPECT_NE(DeviceGameKey(*held), first);
}

TEST(DeviceActivity, EachStudentOfATestAtHisOwnPaceSeesTheQuestionHeIsOn) {
    TestInstallation home;
    const CourseDatabase& course = home.Course();
    GameState state(ActivityKind::Timeline);
    Sequence& sequence = *state.AsSequence();
    // Version 2 holds the same three questions in reverse, so a position alone does not say which
    // question a student is on.
    for (const int id : {101, 104, 106})  // four choices, five, free response
        sequence.Version(1).Entries.push_back({.Id = QuestionId(id)});
    for (const int id : {106, 104, 101})
        sequence.Version(2).Entries.push_back({.Id = QuestionId(id)});
    auto& students = std::get<TimelinePlay>(state.Play).Students;
    // Keypad 3's version is missing from the activity, so he works on the first.
    const std::vector<std::tuple<int, int, int>> places{{1, 1, 2}, {2, 2, 1}, {3, 7, 1}};
    for (const auto& [keypad, version, position] : places) {
        // Keypads 1 to 3 get students 701 to 703, with ID numbers 501 to 503.
        state.Slots[keypad - 1] = {.Student = StudentId(700 + keypad), .Version = version};
        students[keypad - 1].Position = position;
        AddStudent(course, 700 + keypad, 41, QString::number(500 + keypad), keypad);
    }
    state.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(3));
    state.Options.Set(Opt::AnswerPrefix, OptionValue::Integer(2));
    state.Options.Set(Opt::ClassId, OptionValue::String(ClassId(41).Key()));
    // Entry 1 is question 104, where keypad 1 stands at position 2, so this answer makes
    // HasAnswered true for that keypad.
    sequence.Version(1).Entries[1].SetResponse(1, 3, 20);
    Game game(std::move(state));

    const ServerActivity activity = DeviceActivity(course, game);
    ASSERT_TRUE(activity.StudentQuestion);
    // Keypad 1 is on version 1 at position 2, which is question 104; its number is sent filled up
    // to seven digits. Of its five choices the option above leaves three.
    const auto first = activity.StudentQuestion(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->QuestionId, u"0000104");
    EXPECT_EQ(first->Number, 2);
    EXPECT_EQ(first->Total, 3);
    EXPECT_EQ(first->ChoiceLabels, (QStringList{u"A) "_qs, u"B) "_qs, u"C) "_qs})) << "held to the game's most choices";
    // Keypad 2 is on version 2 at position 1, question 106. It is free response, so it has no
    // choice labels.
    const auto second = activity.StudentQuestion(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->QuestionId, u"0000106");
    EXPECT_TRUE(second->FreeResponse);
    EXPECT_TRUE(second->ChoiceLabels.isEmpty());
    // Version 7 does not exist, so position 1 is looked up in version 1 and gives question 101.
    ASSERT_TRUE(activity.StudentQuestion(3));
    EXPECT_EQ(activity.StudentQuestion(3)->QuestionId, u"0000101");
    EXPECT_FALSE(activity.StudentQuestion(4)) << "no student";
    EXPECT_FALSE(activity.StudentQuestion(50));
    EXPECT_TRUE(activity.HasAnswered(1));
    EXPECT_FALSE(activity.HasAnswered(2));

    Devices d;
    // The activity is built afresh from the game at each call. The function holds the game by
    // reference, so the game has to outlive the binding.
    d.screens.Bind(DeviceGameKey(game), [&] { return DeviceActivity(course, game); });
    d.screens.OnBeginGame(true);
    // The first round logs the devices in with their ID numbers, and the second sends an empty
    // entry to bring up the question.
    d.Send({{u"one"_qs, u"501"_qs, {}}, {u"two"_qs, u"502"_qs, {}}});
    d.Send({{u"one"_qs, {}, {}}, {u"two"_qs, {}, {}}});
    const std::string one = d.server.LastScreen(u"one"_qs).toStdString();
    EXPECT_THAT(one, HasSubstr("<respond id=\"0000104\">"));
    EXPECT_THAT(one, HasSubstr("type=\"abc\" number=\"2\" total_questions=\"3\""));
    EXPECT_THAT(one, HasSubstr("<distractor>Choice B) </distractor>"));
    EXPECT_THAT(d.server.LastScreen(u"two"_qs).toStdString(), HasSubstr("<respond id=\"0000106\">"));
    // On a free-response question an empty Enter moves the student on; elsewhere it is no key.
    EXPECT_EQ(d.Taken(), (Keys{{2, ResponderKey::Right}}));
}

TEST(DeviceActivity, OnceEveryChoiceShowsTheTeachersNextAdvanceIsToLetTheClassAnswer) {
    TestInstallation home;
    GameState state(ActivityKind::Tug);
    state.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(101)});
    state.AsSequence()->Current = 1;
    Game game(std::move(state));
    // Sets how many choices are shown and builds the activity again, since a status taken earlier
    // would not follow the change.
    const auto statusWith = [&](int shown) {
        game.Edit(GamePart::Content)->AsSequence()->Versions[0].Entries[0].AnswersShown = shown;
        return DeviceActivity(home.Course(), game).QuestionStatus;
    };
    const int choices = int(DeviceQuestion(home.Course(), game, *game.Current(), 1).ChoiceLabels.size());
    // With a single choice, one less than all would be none, and the middle check below would only
    // repeat the first.
    ASSERT_GT(choices, 1);
    EXPECT_EQ(statusWith(0), PanelStatus::QuestionAlone());
    EXPECT_EQ(statusWith(choices - 1), PanelStatus::QuestionAlone()) << "one by one, a choice is still to come";
    EXPECT_EQ(statusWith(choices), PanelStatus::AllAnswers());
}

// A question of one answer showed the race's and the tug of war's devices a typed answer with no choice, while the
// game took 1 alone and refused the rest: the device now offers that one choice, and refuses the others itself.
TEST(DeviceActivity, AQuestionOfOneAnswerIsOneChoiceOnTheDevicesOfAGamePlayedTogether) {
    TestInstallation home;
    for (const auto& [kind, id] : {std::pair{ActivityKind::Race, 106}, std::pair{ActivityKind::Tug, 130},
                                   std::pair{ActivityKind::Poll, 106}, std::pair{ActivityKind::GradedBoard, 106}}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The case rests on the bank's question having exactly one answer, so that is made certain
        // first.
        ASSERT_EQ(home.Course().Bank().Find(QuestionId(id))->AnswerCount(), 1);
        GameState state(kind);
        // Kinds with a sequence reach the question as entry 1 of version 1; the graded board
        // reaches it as column 1, row 1.
        if (Sequence* sequence = state.AsSequence()) {
            sequence->Version(1).Entries.push_back({.Id = QuestionId(id)});
            sequence->Current = 1;
        } else {
            state.AsBoard()->Columns[0].Slots[0].Question.Id = QuestionId(id);
            state.AsBoard()->Column = 1;
            state.AsBoard()->Row = 1;
        }
        Game game(std::move(state));
        ASSERT_TRUE(game.Current());
        const std::optional<ActivityDocument::Question> shown = DeviceActivity(home.Course(), game).CurrentQuestion();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->FreeResponse);
        EXPECT_EQ(shown->ChoiceLabels.size(), 1);
    }

    // The same question is now played through a device, from log-in to the key that is taken.
    Devices d;
    GameState state(ActivityKind::Race);
    state.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(106)});
    state.AsSequence()->Current = 1;
    state.Options.Set(Opt::ClassId, OptionValue::String(ClassId(41).Key()));
    AddStudent(home.Course(), 700, 41, u"912"_qs, 12);
    state.Slots[12 - 1].Student = StudentId(700);
    Game game(std::move(state));
    d.screens.Bind(DeviceGameKey(game), [&] { return DeviceActivity(home.Course(), game); });
    d.screens.OnBeginGame(false);
    // The game and then its question begin before the device logs in, so that its next refresh
    // shows an open question.
    d.screens.OnBeginQuestion();
    d.Send({{u"pupil"_qs, u"912"_qs, {}}});
    d.Send({{u"pupil"_qs, {}, {}}});
    EXPECT_THAT(d.server.LastScreen(u"pupil"_qs).toStdString(), HasSubstr("type=\"a\""));
    // The refusal is given on the device itself. The list of taken keys further down holds the a
    // alone, which shows that this b never reached the game's screen.
    d.Send({{u"pupil"_qs, u"b"_qs, {}}});
    EXPECT_THAT(d.server.LastScreen(u"pupil"_qs).toStdString(),
                HasSubstr("Your key was not taken: the question has only one answer choice."));
    d.Send({{u"pupil"_qs, u"a"_qs, {}}});
    EXPECT_EQ(d.Taken(), (Keys{{12, ResponderKey::Key1}}));
}

// A student of a test signed out at a late sign-in who logs in again on his device comes back on the version he left,
// with his answers there; he was put on the first, among questions he was never given. Anyone else starts on the first.
TEST(DeviceActivity, AStudentOfATestLoggingInAgainTakesUpTheVersionHeLeft) {
    TestInstallation home;
    const CourseDatabase& course = home.Course();
    AddStudent(course, 701, 41, u"501"_qs, 1);
    // Both runs log in student 701. What differs is who sat at keypad 1 before: 701 himself, or
    // 702.
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "the one who left" : "another student");
        GameState state(ActivityKind::Timeline);
        Sequence& sequence = *state.AsSequence();
        for (const int id : {101, 104})
            sequence.Version(1).Entries.push_back({.Id = QuestionId(id)});
        for (const int id : {104, 101})
            sequence.Version(2).Entries.push_back({.Id = QuestionId(id)});
        state.Options.Set(Opt::ClassId, OptionValue::String(ClassId(41).Key()));
        state.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        const StudentId leaver = same ? StudentId(701) : StudentId(702);
        // The order matters: the leaver is seated on version 2, answers its first question with 3,
        // and is then signed out by seating a blank student. The answer has to be there before he
        // leaves for it to be set aside as his.
        SeatAtKeypad(state, 1, leaver, 2);
        state.AsSequence()->Version(2).Entries[0].SetResponse(1, 3, 20);
        SeatAtKeypad(state, 1, StudentId());
        Game game(std::move(state));

        // Keypad 1 is matched to the student whose row carries remote number 1, which is 701.
        ASSERT_TRUE(SeatLoggedInStudent(game, course, 1));
        const ResponderSlot& slot = game.State().Slots[0];
        EXPECT_EQ(slot.Student, StudentId(701));
        // The returning student goes back to version 2 and his 3 is there again. Student 702's
        // version and answer are not passed on, so 701 starts on version 1 with no response at
        // that question.
        EXPECT_EQ(slot.Version, same ? 2 : 1);
        EXPECT_EQ(game.State().AsSequence()->Versions[1].Entries[0].ResponseOf(1).Answer, same ? 3 : 0)
            << "his answer is his again; another's stays set aside";
    }
}

// A student who logs in on his device in the middle of a board was not asked its questions closed before he came: they
// go on counting those they asked, and the question still open asks him.
TEST(DeviceActivity, AStudentSeatedMidBoardIsNotCountedAtTheQuestionsClosedBeforeHeCame) {
    TestInstallation home;
    const CourseDatabase& course = home.Course();
    AddStudent(course, 700, 41, u"912"_qs, 12);
    GameState state(ActivityKind::GradedBoard);
    state.Options.Set(Opt::ClassId, OptionValue::String(ClassId(41).Key()));
    state.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    // Three students hold keypads 1 to 3 from the start; the one logging in later has remote 12.
    for (int keypad = 1; keypad <= 3; ++keypad)
        state.Slots[keypad - 1].Student = StudentId(800 + keypad);
    // This reference points into the state, so it is used only before the state is moved into the
    // game. The places are read again through the game afterwards.
    std::array<BoardSlot, 5>& places = state.AsBoard()->Columns[0].Slots;
    for (int row = 0; row < 3; ++row)
        places[row].Question.Id = QuestionId(101 + row);
    // Both 2 and -1 count as closed. The third place keeps its starting status and is still open.
    places[0].Status = 2;
    places[1].Status = -1;
    Game game(std::move(state));

    ASSERT_TRUE(SeatLoggedInStudent(game, course, 12));
    const std::array<BoardSlot, 5>& now = game.State().AsBoard()->Columns[0].Slots;
    for (int row = 0; row < 3; ++row) {
        // Keypad 12 counts as asked only at the open third question, while keypad 2, seated from
        // the start, counts at all three.
        EXPECT_EQ(QuestionAsked(game.State(), now[row].Question, 12), row == 2) << row;
        EXPECT_TRUE(QuestionAsked(game.State(), now[row].Question, 2)) << row;
    }
}
