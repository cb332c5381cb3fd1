/*
 * Runs the timeline test's rules without a window: TimelineTest gets a Game, FakeQuestions for the
 * answer key and RecordingScreen in place of the real view, then keys are pressed and positions,
 * answers, colours, saves and modes are compared. Start builds that set and activates the test; a
 * later Start on a copy of the state plays the return from a late sign-in. The layout tests call
 * the layout functions directly with sizes worked out by hand. The last part replays a seeded
 * script in a child process that is killed and resumed, and compares what a KeptTimeline holds.
 */
#include "game/timeline/timeline_test.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

#include "database/accounts.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/storage/activity_text.h"
#include "game/storage/session_store.h"
#include "game/timeline/timeline_fixture.h"
#include "game/timeline/timeline_layout.h"
#include "platform/widgets/theme.h"
#include "responders/key_codes.h"
#include "support/debug_log_file.h"
#include "support/kill_at_random.h"
#include "support/sample_games.h"
#include "support/test_installation.h"

namespace {

using Key = ResponderKey;
using View = TimelineTest::View;

// Stands in for the real view: questions that would go to the teacher are answered from fields set
// beforehand, and calls are counted or listed for the test to compare. Assigning {} to it clears
// both the answers and the records.
class RecordingScreen final : public TimelineView {
public:
    void Redraw() override { ++Redraws; }
    // Keeps only the labels, one list per menu shown, and returns the prepared choice at once, so
    // a press that opens a menu has run its course when Press returns.
    int ShowMenu(const std::vector<std::pair<QString, ResponderKey>>& items) override {
        Menus.emplace_back();
        for (const auto& item : items)
            Menus.back().push_back(item.first);
        return MenuChoice;
    }
    EndChoice AskShowResults() override { return End; }
    bool ConfirmExit() override { return Exit; }
    // The mode is read at the moment of the call, so a test can tell a save made before the mode
    // changed from one made after. Played must be set by then, or this reads through a null
    // pointer.
    void SaveSession(bool force) override { Saves.push_back({force, Played->State().Options.Mode()}); }
    void ShowGradeDistribution() override { ++Distributions; }
    void CloseGradeDistribution() override { ++DistributionsClosed; }
    void Close(bool lateSignIn) override { Closes.push_back(lateSignIn); }

    struct Save {
        bool Force;
        GameMode Mode;
        friend bool operator==(const Save&, const Save&) = default;
    };
    // Not owned; Start and KilledTimeline::Open point it at the new game before the test is
    // activated, since activation already saves.
    Game* Played = nullptr;
    int Redraws = 0;
    std::vector<QStringList> Menus;
    // Counts the menu's items from 1, and 0 is no choice. What a number means depends on the view:
    // 2 is End Test on the board, while 3 is Cancel there and Show Student Statistics on the
    // results.
    int MenuChoice = 0;
    // Cancel by default, so a test that wants End Test to go through must say so first.
    EndChoice End = EndChoice::Cancel;
    bool Exit = false;
    std::vector<Save> Saves;
    int Distributions = 0;
    int DistributionsClosed = 0;
    // One entry per Close, holding whether it was for a late sign-in: true for that, false for
    // quitting.
    std::vector<bool> Closes;
};

class TimelineTestTest : public testing::Test {
protected:
    // Takes the state by value, so a caller's copy is untouched by the play that follows. The
    // screen's game and the teacher's keypad are set before the test is built and activated,
    // because activation saves through the screen. May be called again within one test to begin
    // afresh or to resume.
    void Start(GameState state, int teacher = 0) {
        game_ = std::make_unique<Game>(std::move(state));
        screen_.Played = game_.get();
        teacher_ = teacher;
        // The last two services are callbacks reading the fixture's fields when called, so a test
        // can change miniWands_ halfway and have the next key follow it.
        test_ = std::make_unique<TimelineTest>(TimelineTest::Services{.Played = *game_,
                                                                      .Questions = questions_,
                                                                      .Screen = screen_,
                                                                      .TeacherKeypad = [this] { return teacher_; },
                                                                      .MiniWands = [this] { return miniWands_; }});
        test_->Activate();
    }
    // Drops the outcomes, so a refused key passes unnoticed here; tests that care about a refusal
    // call Press themselves.
    void Keys(int keypad, std::initializer_list<Key> keys) {
        for (const Key key : keys)
            std::ignore = test_->Press(keypad, key);
    }
    // q is the place on the student's own version, not a question id: with two versions of three
    // questions, place 1 is id 101 for keypad 1 and id 103 for keypad 2.
    [[nodiscard]] int Answer(int keypad, int q) const { return test_->AnswerOf(keypad, q); }

    FakeQuestions questions_;
    RecordingScreen screen_;
    std::unique_ptr<Game> game_;
    // Declared after the game, the questions and the screen it is built on, so it is destroyed
    // before them.
    std::unique_ptr<TimelineTest> test_;
    int teacher_ = 0;
    bool miniWands_ = false;
};

// Keypad 2 does the pressing and keypads 1 and 3 must stay on question 1. LowerRight opens the
// typing of a question number, digits then build it and Enter goes there; without LowerRight a
// digit would be an answer.
TEST_F(TimelineTestTest, EachStudentMovesOnlyByHisOwnKeys) {
    struct Case {
        const char* Name;
        std::vector<Key> Keys;
        int Position;
        std::optional<QString> Typed;
    };
    // In the first case LowerRight, 2, 0, Enter goes to question 20, the last of 20, so the Right
    // after it has nowhere to go. In the case with two LowerRights the second drops the 9, and
    // Enter reads 3 alone.
    const std::vector<Case> cases{
        {"right on the last question stays", {Key::LowerRight, Key::Key2, Key::Key0, Key::Enter, Key::Right}, 20, {}},
        {"left on question 1 stays", {Key::Left}, 1, {}},
        {"right, right, left", {Key::Right, Key::Right, Key::Left}, 2, {}},
        {"typed 12", {Key::LowerRight, Key::Key1, Key::Key2, Key::Enter}, 12, {}},
        {"typed 10, with its 0", {Key::LowerRight, Key::Key1, Key::Key0, Key::Enter}, 10, {}},
        {"typed 99 is out of range and stays typed", {Key::LowerRight, Key::Key9, Key::Key9, Key::Enter}, 1, u"99"_qs},
        {"393 starts the number again", {Key::LowerRight, Key::Key9, Key::LowerRight, Key::Key3, Key::Enter}, 3, {}},
        {"enter with nothing typed", {Key::Enter}, 1, {}},
        {"a step forgets what was typed", {Key::LowerRight, Key::Key5, Key::Right}, 2, {}},
    };
    // A fresh test for each case, so a position or a half-typed number cannot carry over into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(MakeTest(3, 20));
        for (const Key key : c.Keys)
            std::ignore = test_->Press(2, key);
        EXPECT_EQ(test_->PositionOf(2), c.Position);
        EXPECT_EQ(test_->TypedOf(2), c.Typed);
        EXPECT_EQ(test_->PositionOf(1), 1);
        EXPECT_EQ(test_->PositionOf(3), 1);
    }
}

// Id 103 is question 3 on version 1, so that is the place where digits are refused as
// free-response.
TEST_F(TimelineTestTest, AnswersAreRecordedOnTheStudentsOwnQuestionAndFlashByWhatTheyDid) {
    questions_.FreeResponse = {103};
    Start(MakeTest(2, 5));
    std::ignore = test_->Press(1, Key::Key2);
    EXPECT_EQ(Answer(1, 1), 2);
    // The flash tells the student what became of his key: 2 for an answer recorded or changed, 3
    // for the same answer again, 4 for a key refused, 5 and 6 for a flag set and taken off.
    EXPECT_EQ(test_->ShownFillOf(1), timeline_colors::Flash(2));
    std::ignore = test_->Press(1, Key::Key2);
    EXPECT_EQ(test_->ShownFillOf(1), timeline_colors::Flash(3));
    std::ignore = test_->Press(1, Key::Key3);
    EXPECT_EQ(Answer(1, 1), 3);
    EXPECT_EQ(test_->ShownFillOf(1), timeline_colors::Flash(2));
    // More than the choices, or any digit on a free-response question, records nothing and flashes red.
    std::ignore = test_->Press(1, Key::Key5);
    EXPECT_EQ(Answer(1, 1), 3);
    EXPECT_EQ(test_->ShownFillOf(1), timeline_colors::Flash(4));
    // Two Rights from question 1 reach question 3, whose id is 103; the digit there must leave the
    // answer at 0.
    Keys(1, {Key::Right, Key::Right, Key::Key1});
    EXPECT_EQ(Answer(1, 3), 0);
    EXPECT_EQ(test_->ShownFillOf(1), timeline_colors::Flash(4));
    // The 0 key answers nothing.
    Keys(1, {Key::Left, Key::Key0});
    EXPECT_EQ(Answer(1, 2), 0);
    // Clear.
    Keys(1, {Key::Left, Key::Clear});
    EXPECT_EQ(Answer(1, 1), 0);
    EXPECT_EQ(test_->LastQuestionIndex(), 1);
    EXPECT_EQ(Answer(2, 1), 0);
    // The flash runs 50 ticks, fading over its last ones, and ends on the circle's own colour.
    for (int tick = 0; tick < 49; ++tick)
        EXPECT_TRUE(test_->FlashTick().IsActed());
    // After 49 of the 50 ticks the fade has already reached the circle's own fill, yet the flash
    // still counts as running; it is the 50th tick that ends it, and a tick after that is refused.
    EXPECT_TRUE(test_->IsFlashing(1));
    EXPECT_EQ(test_->ShownFillOf(1), test_->FillOf(1));
    EXPECT_TRUE(test_->FlashTick().IsActed());
    EXPECT_FALSE(test_->IsFlashing(1));
    EXPECT_EQ(test_->FlashTick(), PressResult::Refused(u"no circle is flashing"_qs));
}

// With 1, 2 and 4 of five questions answered, 3 and 5 are left to find. Up looks forward and wraps
// past the end, while Down looks back and stops at the first question. The flag search,
// UpperRight, wraps as Up does.
TEST_F(TimelineTestTest, UnansweredAndFlaggedSearches) {
    Start(MakeTest(1, 5));
    // Answer 1, 2 and 4; the student stands on 4.
    Keys(1, {Key::Key1, Key::Right, Key::Key1, Key::Right, Key::Right, Key::Key1});
    ASSERT_EQ(test_->PositionOf(1), 4);
    std::ignore = test_->Press(1, Key::Up);  // next unanswered: 5
    EXPECT_EQ(test_->PositionOf(1), 5);
    std::ignore = test_->Press(1, Key::Up);  // wraps to 3
    EXPECT_EQ(test_->PositionOf(1), 3);
    std::ignore = test_->Press(1, Key::Up);  // 3 is the only one left unanswered but 5: 5
    EXPECT_EQ(test_->PositionOf(1), 5);
    std::ignore = test_->Press(1, Key::Down);  // previous unanswered: 3
    EXPECT_EQ(test_->PositionOf(1), 3);
    std::ignore = test_->Press(1, Key::Down);  // none before 3
    EXPECT_EQ(test_->PositionOf(1), 3);

    // Flags: 3 flagged, then 5 from 1.
    std::ignore = test_->Press(1, Key::Question);
    EXPECT_TRUE(test_->IsFlagged(1, 3));
    EXPECT_EQ(test_->TextOf(1), timeline_colors::Flag());
    EXPECT_EQ(test_->ShownFillOf(1), timeline_colors::Flash(5));
    std::ignore = test_->Press(1, Key::UpperRight);  // only the current one is flagged: it stays
    EXPECT_EQ(test_->PositionOf(1), 3);
    // From question 3 two Rights reach 5, where UpperLeft sets a flag as Question does for a
    // student; three Lefts then stand him on 2, with 3 and 5 flagged ahead of him.
    Keys(1, {Key::Right, Key::Right, Key::UpperLeft, Key::Left, Key::Left, Key::Left});
    ASSERT_EQ(test_->PositionOf(1), 2);
    std::ignore = test_->Press(1, Key::UpperRight);
    EXPECT_EQ(test_->PositionOf(1), 3);
    std::ignore = test_->Press(1, Key::UpperRight);
    EXPECT_EQ(test_->PositionOf(1), 5);
    std::ignore = test_->Press(1, Key::UpperRight);  // wraps to the first flagged
    EXPECT_EQ(test_->PositionOf(1), 3);
    // A second Question on a flagged question takes the flag off, which leaves 5 as the sole
    // flagged one for the jump below.
    std::ignore = test_->Press(1, Key::Question);
    EXPECT_FALSE(test_->IsFlagged(1, 3));
    EXPECT_EQ(test_->ShownFillOf(1), timeline_colors::Flash(6));

    // Mini wands: Enter with nothing typed goes to the next flagged question.
    miniWands_ = true;
    // Without mini wands this same key is refused, as no question number was typed.
    std::ignore = test_->Press(1, Key::Enter);
    EXPECT_EQ(test_->PositionOf(1), 5);
}

// A circle's look depends on two things that must not be mixed up: whether the student has
// answered all his questions, and whether he has answered the one he stands on. The question's own
// state depends on the whole class.
TEST_F(TimelineTestTest, AStudentWhoAnsweredEverythingShowsFinishedAndAQuestionAllAnsweredIsGreen) {
    Start(MakeTest(2, 3));
    Keys(1, {Key::Key1, Key::Right, Key::Key2, Key::Right});
    EXPECT_EQ(test_->TextOf(1), QColor(Qt::black));
    EXPECT_EQ(test_->FillOf(1), timeline_colors::kWhite);
    std::ignore = test_->Press(1, Key::Key3);
    EXPECT_TRUE(test_->HasFinished(1));
    EXPECT_EQ(test_->FillOf(1), timeline_colors::kAnswered);
    EXPECT_EQ(test_->TextOf(1), timeline_colors::Finished());
    // Having finished belongs to the student, not to the place he stands on, so moving away keeps
    // the colour of his number.
    std::ignore = test_->Press(1, Key::Left);
    EXPECT_EQ(test_->TextOf(1), timeline_colors::Finished());
    // Student 1 has answered question 1 but student 2 has not, so it is unfinished until the next
    // press.
    EXPECT_FALSE(test_->IsQuestionFinished(1));
    std::ignore = test_->Press(2, Key::Key4);
    EXPECT_TRUE(test_->IsQuestionFinished(1));
    EXPECT_FALSE(test_->IsQuestionFinished(2));
}

TEST_F(TimelineTestTest, KeysFromAKeypadWithoutAStudentAndTheTeachersSizeKeys) {
    // The teacher is keypad 9 here, which shows that his number comes from the service and is not
    // fixed at 0.
    Start(MakeTest(2, 5), 9);
    // A copy of the whole state, so the comparison after keypad 7's keys catches a change anywhere
    // in it, not just in answers.
    const GameState before = game_->State();
    Keys(7, {Key::Key1, Key::Right});
    EXPECT_EQ(game_->State(), before);
    const int diameter = test_->CircleDiameter();
    Keys(9, {Key::Up, Key::Right});
    EXPECT_EQ(test_->CircleDiameter(), diameter + 2);
    EXPECT_EQ(test_->CircleGap(), 6);
    // Forty rounds are more than enough to reach both floors: a diameter of 8 and a gap of 0 hold
    // however often the keys are pressed again.
    for (int n = 0; n < 40; ++n)
        Keys(9, {Key::Down, Key::Left});
    EXPECT_EQ(test_->CircleDiameter(), 8);
    EXPECT_EQ(test_->CircleGap(), 0);
}

TEST_F(TimelineTestTest, ThirtyStudentsOnTwoVersionsAtTheirOwnPaceSurviveTheEndAKillAndAReview) {
    TestInstallation place;
    AddSampleClass(place.Course(), kDefaultUserId, 30);
    // Keypads alternate between the versions, so odd ones get ids 101 to 112 in order and even
    // ones 112 down to 101.
    Start(MakeTest(30, 12, 2));
    // A fixed seed, with plain remainders rather than a library distribution, gives the same
    // presses on each run and platform.
    std::mt19937 random(7);
    // What each student should have answered, by question id rather than by place, since one id
    // stands at different places on the two versions. Indexed by keypad, so element 0 is unused.
    std::array<std::map<QuestionId, int>, 31> chosen{};
    for (int round = 0; round < 400; ++round) {
        const int keypad = int(random() % 30) + 1;
        // Of six rolls three answer, two go right and one goes left, so students drift towards the
        // end but also come back and change answers. A move beyond either end is refused and
        // changes nothing.
        const int roll = int(random() % 6);
        const int at = test_->PositionOf(keypad);
        // Read from the position before the press, since this is the question the digit will land
        // on.
        const QuestionId id = game_->State().AsSequence()->Versions[test_->VersionOf(keypad) - 1].Entries[at - 1].Id;
        if (roll < 3) {
            const int digit = int(random() % 4) + 1;
            std::ignore = test_->Press(keypad, DigitKey(digit).value());
            // Overwrites an earlier digit, as the test itself does: the last answer counts.
            chosen[keypad][id] = digit;
        } else if (roll < 5) {
            std::ignore = test_->Press(keypad, Key::Right);
        } else {
            std::ignore = test_->Press(keypad, Key::Left);
        }
    }
    // Every student's answers are his own, on his own version's questions.
    for (int keypad = 1; keypad <= 30; ++keypad) {
        const QuestionGroup& group = game_->State().AsSequence()->Versions[test_->VersionOf(keypad) - 1];
        for (int q = 1; q <= 12; ++q)
            EXPECT_EQ(Answer(keypad, q),
                      chosen[keypad].contains(group.Entries[q - 1].Id) ? chosen[keypad][group.Entries[q - 1].Id] : 0)
                << keypad << " " << q;
    }
    // The scores follow: a student's correct count over his own version.
    for (int keypad = 1; keypad <= 30; ++keypad) {
        // Works the score out again from the fake's rule, id mod 4 plus 1: for id 103 the right
        // digit is 4. Questions left out are not in the map and so add nothing.
        int correct = 0;
        for (const auto& [id, digit] : chosen[keypad])
            correct += digit == id.Number() % 4 + 1 ? 1 : 0;
        EXPECT_EQ(test_->StudentCounts(keypad).Correct, correct);
    }

    // A kill: the autosave's activity text keeps positions, flags and answers.
    std::ignore = test_->Press(4, Key::Question);
    // Writes the state as text and reads it back, which stands for a kill and restart without
    // ending the process. The flag pressed just before makes sure there is a flag to keep.
    const GameState killed = ReadActivityText(WriteActivityText(game_->State())).Game.value();
    EXPECT_EQ(std::get<TimelinePlay>(killed.Play), std::get<TimelinePlay>(game_->State().Play));
    EXPECT_EQ(killed.AsSequence()->Versions, game_->State().AsSequence()->Versions);

    // The end: the results are recorded and come back from the session with each student's version.
    GameState ended = game_->State();
    // Set on a copy, so the running game stays in play and its answers can still be compared with
    // the session's.
    ended.Options.Set(Opt::GameMode, OptionValue::Integer(int(GameMode::Recording)));
    ASSERT_TRUE(SaveSession(place.Course(), ended, kDefaultUserId, QDateTime::currentDateTime(), {.Force = true}));
    // Starts with no questions or students, so what the checks below find must have come from the
    // session. It is read by the id that the saved copy carries.
    GameState reviewed(ActivityKind::Timeline);
    ASSERT_TRUE(ReadSession(place.Course(), ended.Session.Id, reviewed));
    for (int keypad = 1; keypad <= 30; ++keypad) {
        EXPECT_EQ(reviewed.Slots[keypad - 1].Version, test_->VersionOf(keypad));
        const QuestionGroup& group = reviewed.AsSequence()->Versions[test_->VersionOf(keypad) - 1];
        for (int q = 1; q <= 12; ++q)
            EXPECT_EQ(group.Entries[q - 1].ResponseOf(keypad).Answer, Answer(keypad, q));
    }
}

// A quick test of two versions created before its second key was typed: the second's students answer the first's
// key, and the session keeps them under their own version.
TEST_F(TimelineTestTest, AVersionWithoutQuestionsTakesTheFirstsAndItsStudentsAreStoredUnderIt) {
    TestInstallation place;
    AddSampleClass(place.Course(), kDefaultUserId, 3);
    // Built with both versions and then emptied, so keypad 2 is already seated on version 2, the
    // one without questions when the test starts.
    GameState made = MakeTest(3, 3, 2);
    made.Kind = ActivityKind::QuickTest;
    made.AsSequence()->Versions[1].Entries.clear();
    Start(made);
    // A reference into the running game, so answers pressed further down show through it. It must
    // not be used after another Start, which replaces that game.
    const std::vector<QuestionGroup>& versions = game_->State().AsSequence()->Versions;
    // An assertion rather than an expectation: the loop below indexes these entries and would read
    // past the end if they were missing.
    ASSERT_EQ(versions[1].Entries.size(), 3u);
    for (size_t q = 0; q < 3; ++q)
        EXPECT_EQ(versions[1].Entries[q].Id, versions[0].Entries[q].Id);
    // Keypad 2 is on version 2.
    for (const int keypad : {1, 2})
        Keys(keypad, {Key::Key3, Key::Right, Key::Key1, Key::Right, Key::Key4});
    EXPECT_EQ(test_->VersionOf(2), 2);
    EXPECT_EQ(versions[1].Entries[2].ResponseOf(2).Answer, 4);
    EXPECT_EQ(versions[0].Entries[2].ResponseOf(2).Answer, 0) << "nothing under a version he did not take";

    GameState ended = game_->State();
    ASSERT_TRUE(SaveSession(place.Course(), ended, kDefaultUserId, QDateTime::currentDateTime(), {.Force = true}));
    GameState reviewed(ActivityKind::Timeline);
    ASSERT_TRUE(ReadSession(place.Course(), ended.Session.Id, reviewed));
    EXPECT_EQ(reviewed.Slots[1].Version, 2);
    ASSERT_EQ(reviewed.AsSequence()->Versions.size(), 2u);
    for (const int keypad : {1, 2}) {
        // Keypads 1 and 2 sit on versions 1 and 2, so the keypad less one is the index of the
        // student's own version. Places 1 and 3 must hold 3 and 4, the first and last digits
        // pressed.
        const QuestionGroup& own = reviewed.AsSequence()->Versions[size_t(keypad - 1)];
        ASSERT_EQ(own.Entries.size(), 3u) << keypad;
        EXPECT_EQ(own.Entries[0].ResponseOf(keypad).Answer, 3) << keypad;
        EXPECT_EQ(own.Entries[2].ResponseOf(keypad).Answer, 4) << keypad;
    }
}

TEST_F(TimelineTestTest, SavesPassTheForceFlagSoNothingIsLostWhileTheTestRuns) {
    Start(MakeTest(2, 3));
    EXPECT_EQ(game_->State().Options.Mode(), GameMode::InPlay);
    // Activation itself has saved once, before a key was pressed.
    ASSERT_EQ(screen_.Saves.size(), 1u);
    test_->AutosaveTick();
    EXPECT_EQ(screen_.Saves.back(), (RecordingScreen::Save{true, GameMode::InPlay}));
    // A close without "End Test" writes the results before they are marked recorded.
    test_->Unload();
    EXPECT_EQ(screen_.Saves.back(), (RecordingScreen::Save{true, GameMode::InPlay}));
    EXPECT_EQ(game_->State().Options.Mode(), GameMode::Recording);
    // The results are already recorded, so a second close must not save again: the three saves are
    // those of activation, the autosave and the first Unload.
    test_->Unload();
    EXPECT_EQ(screen_.Saves.size(), 3u);
}

// Runs each item of the board's menu with each answer to the question that follows End Test.
// Leaving a case out of the menu, cancelling it or cancelling the question must leave the test in
// play with nothing closed.
TEST_F(TimelineTestTest, TeacherMenuOnTheBoard) {
    struct Case {
        const char* Name;
        int Choice;
        TimelineView::EndChoice End;
        View Shown;
        GameMode Mode;
        std::vector<bool> Closes;
    };
    using End = TimelineView::EndChoice;
    const std::vector<Case> cases{
        {"no choice", 0, End::Cancel, View::Board, GameMode::InPlay, {}},
        {"cancel", 3, End::Cancel, View::Board, GameMode::InPlay, {}},
        {"end, cancelled", 2, End::Cancel, View::Board, GameMode::InPlay, {}},
        {"end, show results", 2, End::ShowResults, View::QuestionStatistics, GameMode::Recording, {}},
        {"end, quit", 2, End::Quit, View::Board, GameMode::Recording, {false}},
        {"late sign-in", 1, End::Cancel, View::Board, GameMode::LateSignIn, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the case before recorded, or the count of one menu would fail from the
        // second case on. The case's answers have to be set after it.
        screen_ = {};
        screen_.MenuChoice = c.Choice;
        screen_.End = c.End;
        Start(MakeTest(2, 3));
        EXPECT_TRUE(test_->Click().IsActed());
        ASSERT_EQ(screen_.Menus.size(), 1u);
        EXPECT_EQ(screen_.Menus[0], (QStringList{u"Late Student Sign-in"_qs, u"End Test"_qs, u"Cancel"_qs}));
        EXPECT_EQ(test_->Showing(), c.Shown);
        EXPECT_EQ(game_->State().Options.Mode(), c.Mode);
        EXPECT_EQ(screen_.Closes, c.Closes);
        if (c.Mode == GameMode::Recording) {
            // End Test marks the results recorded first and saves afterwards, whereas Unload saves
            // while still in play and marks them then.
            EXPECT_EQ(screen_.Saves.back(), (RecordingScreen::Save{true, GameMode::Recording}));
        }
        if (c.Mode == GameMode::LateSignIn) {
            // A late sign-in saves without force and while still in play; the mode changes after
            // that save.
            EXPECT_EQ(screen_.Saves.back(), (RecordingScreen::Save{false, GameMode::InPlay}));
        }
    }
}

// The log says which item of the teacher's menu was chosen and what it did; Cancel, or no choice, leaves no line.
TEST_F(TimelineTestTest, TheTeachersMenuLogsWhatItsChoiceDid) {
    const DebugLogFile log;
    // Looks the line up anew on each call, so the same helper serves after each press.
    const auto logged = [&log] { return log.LastLineWith(u"Test menu:"_qs); };
    screen_.End = TimelineView::EndChoice::ShowResults;
    Start(MakeTest(2, 3));
    screen_.MenuChoice = 3;
    EXPECT_TRUE(test_->Press(0, Key::Question).IsActed());
    EXPECT_EQ(logged(), QString()) << "Cancel";
    screen_.MenuChoice = 2;
    EXPECT_TRUE(test_->Press(0, Key::Question).IsActed());
    EXPECT_TRUE(logged().endsWith(u"Test menu: End Test, acted"_qs)) << logged().toStdString();
    ASSERT_EQ(test_->Showing(), View::QuestionStatistics);
    // The same number as the Cancel above, but the results have a menu of their own, whose third
    // item is the student statistics.
    screen_.MenuChoice = 3;
    EXPECT_TRUE(test_->Press(0, Key::Question).IsActed());
    EXPECT_TRUE(logged().endsWith(u"Test menu: Show Student Statistics, acted"_qs)) << logged().toStdString();
    EXPECT_EQ(test_->Showing(), View::StudentStatistics);
}

// Every press comes back acted or refused with why, so that the log tells a key that changed nothing from one that did.
TEST_F(TimelineTestTest, EveryPressSaysWhatBecameOfIt) {
    // Id 102 is question 2 of the single version.
    questions_.FreeResponse = {102};
    Start(MakeTest(2, 3));
    // Turns a result into text, so that one comparison covers both the outcome and the exact
    // reason; changing the wording of a refusal breaks these lines.
    const auto outcome = [this](int keypad, Key key) {
        const PressResult result = test_->Press(keypad, key);
        return result.IsActed() ? std::string("acted") : result.Reason().toStdString();
    };
    EXPECT_EQ(outcome(1, Key::Key3), "acted");
    EXPECT_EQ(outcome(1, Key::Key5), "the question has no choice 5");
    EXPECT_EQ(Answer(1, 1), 3) << "the refused key leaves the answer";
    EXPECT_EQ(outcome(1, Key::Right), "acted");
    EXPECT_EQ(outcome(1, Key::Key2), "question 2 has no choices to answer with");
    EXPECT_EQ(outcome(7, Key::Key1), "no student of the test has keypad 7");
    EXPECT_EQ(outcome(0, Key::Key4), "a key the teacher does not use during the test");
    EXPECT_EQ(outcome(0, Key::Up), "acted");
    // Moves that would leave a student where he is say why.
    EXPECT_EQ(outcome(2, Key::Left), "student 2 is on the first question");
    EXPECT_EQ(outcome(2, Key::UpperRight), "student 2 has no other question flagged");
    EXPECT_EQ(outcome(2, Key::Down), "student 2 has no unanswered question before this one");
    EXPECT_EQ(outcome(2, Key::Key0), "0 is no answer");
    EXPECT_EQ(outcome(2, Key::Enter), "no question number was typed");
    EXPECT_EQ(outcome(2, Key::LowerRight), "acted");
    // After LowerRight the 9 is part of a question number, so it is taken here, where as an answer
    // it would be refused for want of such a choice.
    EXPECT_EQ(outcome(2, Key::Key9), "acted");
    EXPECT_EQ(outcome(2, Key::Enter), "the test has no question 9");
    EXPECT_EQ(test_->PositionOf(2), 1);
    // Two steps from question 1 reach question 3, the last, so that the next Right is refused and
    // Up has to wrap.
    Keys(2, {Key::Right, Key::Right});
    EXPECT_EQ(outcome(2, Key::Right), "student 2 is on the last question");
    EXPECT_EQ(outcome(2, Key::Up), "acted") << "to question 1, unanswered";
    EXPECT_EQ(test_->PositionOf(2), 1);
}

// Under a teacher's window or while the responders are lost, the flashes stand where they are; the students' keys
// are taken meanwhile, and once the last hold is given back the flashes go on from where they stood.
TEST_F(TimelineTestTest, HeldClocksStandTheFlashesButTakeTheStudentsKeys) {
    Start(MakeTest(2, 3));
    std::ignore = test_->Press(1, Key::Key2);
    ASSERT_TRUE(test_->IsFlashing(1));
    const QColor flashing = test_->ShownFillOf(1);
    test_->HoldClocks(ClockHold::TeacherWindow, true);
    test_->HoldClocks(ClockHold::RespondersLost, true);
    // Sixty ticks are more than the 50 a flash lasts, so it would be over had a single run of them
    // counted. With both holds set, the refusal names the lost responders.
    for (int tick = 0; tick < 60; ++tick)
        EXPECT_EQ(test_->FlashTick(),
                  PressResult::Refused(u"the clocks stand while the class's responders are lost"_qs));
    EXPECT_EQ(test_->ShownFillOf(1), flashing);
    EXPECT_TRUE(test_->Press(2, Key::Key3).IsActed()) << "shown is taken";
    EXPECT_EQ(Answer(2, 1), 3);
    test_->HoldClocks(ClockHold::RespondersLost, false);
    // One hold given back is not enough: the other still stops the flashes, and the reason changes
    // to it.
    EXPECT_EQ(test_->FlashTick(), PressResult::Refused(u"the clocks stand under a window of the teacher's"_qs));
    test_->HoldClocks(ClockHold::TeacherWindow, false);
    EXPECT_TRUE(test_->FlashTick().IsActed());
    EXPECT_TRUE(test_->IsFlashing(1));
}

// The teacher's close key, which his device offers as "Save and Quit", ends the test as the menu's End Test does.
TEST_F(TimelineTestTest, TheTeachersCloseKeyEndsTheTestAsEndTestDoes) {
    screen_.End = TimelineView::EndChoice::Quit;
    Start(MakeTest(2, 3));
    // The same key flags a question when a student presses it; from the teacher's keypad it ends
    // the test.
    EXPECT_TRUE(test_->Press(0, Key::UpperLeft).IsActed());
    EXPECT_TRUE(screen_.Menus.empty()) << "no menu between";
    EXPECT_EQ(game_->State().Options.Mode(), GameMode::Recording);
    EXPECT_EQ(screen_.Closes, std::vector<bool>{false});
}

TEST_F(TimelineTestTest, LateSignInKeepsProgressAndStartsNewStudentsAtOne) {
    GameState state = MakeTest(2, 6);
    Start(state);
    // Leaves student 1 on question 3, flagged, with 2 as his answer to question 1: a position, a
    // flag and an answer that must all come back.
    Keys(1, {Key::Key2, Key::Right, Key::Right, Key::UpperLeft});
    screen_.MenuChoice = 1;
    std::ignore = test_->Press(0, Key::Enter);
    // Copied before Start is called again, which replaces the game this is read from.
    GameState back = game_->State();
    // Slots count from 0, so this seats the newcomer at keypad 5.
    back.Slots[4] = {.Student = StudentId(1005), .Version = 1};
    back.Options.Set(Opt::GameMode, OptionValue::Integer(int(GameMode::LateSignIn)));
    Start(back);
    EXPECT_EQ(test_->PositionOf(1), 3);
    EXPECT_TRUE(test_->IsFlagged(1, 3));
    EXPECT_EQ(Answer(1, 1), 2);
    EXPECT_EQ(test_->PositionOf(5), 1);
}

// Keypad 1 handed at a late sign-in to a newcomer of the same version, after its student answered every question: the
// test comes back with him at question 1 and nothing answered, he answers every question his own way and finishes, and
// the question statistics count the one who left too.
TEST_F(TimelineTestTest, ANewcomerAtAKeypadHandedOverAnswersEveryQuestionAfresh) {
    Start(MakeTest(2, 3));
    Keys(1, {Key::Key1, Key::Right, Key::Key2, Key::Right, Key::Key3});
    ASSERT_TRUE(test_->HasFinished(1));
    GameState back = game_->State();
    // Keypad 1 goes to student 2001 on version 1, the version of the one who left, so a change of
    // version cannot be what clears his place and answers.
    SeatAtKeypad(back, 1, StudentId(2001), 1);
    back.Options.Set(Opt::GameMode, OptionValue::Integer(int(GameMode::LateSignIn)));
    Start(back);
    EXPECT_EQ(test_->PositionOf(1), 1);
    EXPECT_FALSE(test_->HasFinished(1));
    EXPECT_EQ(test_->FillOf(1), timeline_colors::kWhite);
    // Each key must act, so none may be refused because of what the former student did at this
    // keypad.
    for (const Key key : {Key::Key4, Key::Right, Key::Key2, Key::Right, Key::Key1})
        EXPECT_TRUE(test_->Press(1, key).IsActed());
    EXPECT_EQ(Answer(1, 1), 4);
    EXPECT_TRUE(test_->HasFinished(1));
    // Keypad 2's student pressed nothing and is counted as having omitted the question, so the
    // total is of students, not of answers.
    EXPECT_EQ(test_->QuestionCounts(1).Total(), 3) << "the newcomer, the one who left and keypad 2's student";
}

TEST_F(TimelineTestTest, ResultsViewsTakeOnlyTheTeachersKeys) {
    screen_.MenuChoice = 2;
    screen_.End = TimelineView::EndChoice::ShowResults;
    Start(MakeTest(3, 4), 0);
    EXPECT_TRUE(test_->Click().IsActed());
    ASSERT_EQ(test_->Showing(), View::QuestionStatistics);
    // Enter from the teacher would close the results; from a student it must do nothing.
    std::ignore = test_->Press(2, Key::Enter);
    EXPECT_TRUE(screen_.Closes.empty());
    std::ignore = test_->Press(0, Key::Right);
    EXPECT_EQ(test_->Showing(), View::StudentStatistics);
    std::ignore = test_->Press(0, Key::Up);
    EXPECT_EQ(test_->ScrolledRows(), 0);
    // Scrolling up at the top stays at 0, so two Downs give exactly 2. Going back to the question
    // statistics starts again from the top.
    Keys(0, {Key::Down, Key::Down});
    EXPECT_EQ(test_->ScrolledRows(), 2);
    std::ignore = test_->Press(0, Key::Left);
    EXPECT_EQ(test_->Showing(), View::QuestionStatistics);
    EXPECT_EQ(test_->ScrolledRows(), 0);
    // The grade distribution: then any key of anyone closes it and shows the question statistics.
    screen_.MenuChoice = 1;
    std::ignore = test_->Press(0, Key::Question);
    EXPECT_EQ(screen_.Menus.back().size(), 5);
    EXPECT_EQ(test_->Showing(), View::Distribution);
    EXPECT_EQ(screen_.Distributions, 1);
    std::ignore = test_->Press(3, Key::Key1);
    EXPECT_EQ(screen_.DistributionsClosed, 1);
    EXPECT_EQ(test_->Showing(), View::QuestionStatistics);
    EXPECT_TRUE(screen_.Closes.empty());
    // Exit asks first.
    screen_.MenuChoice = 4;
    // The choice is Exit both times; the difference is in what ConfirmExit answers, no first and
    // then yes.
    std::ignore = test_->Press(0, Key::Question);
    EXPECT_TRUE(screen_.Closes.empty());
    screen_.Exit = true;
    std::ignore = test_->Press(0, Key::Question);
    EXPECT_EQ(screen_.Closes, std::vector<bool>{false});
}

TEST_F(TimelineTestTest, QuestionResultsCountEachStudentOnHisOwnVersion) {
    Start(MakeTest(4, 3, 2));
    // Question 101 is first on version 1 and last on version 2; its correct place is 2.
    std::ignore = test_->Press(1, Key::Key2);
    Keys(2, {Key::Right, Key::Right, Key::Key2});
    Keys(3, {Key::Key1});
    // Keypads 1 and 2 press 2 on id 101, at place 1 and at place 3, and are right; keypad 3
    // presses 1 and is wrong; keypad 4 pressed nothing and is the one omitted. Counted by place
    // alone, keypad 2 would have been missed.
    EXPECT_EQ(test_->QuestionCounts(1), (ResultCounts{.Correct = 2, .Omitted = 1, .Incorrect = 1}));
    // Keypad 2 went past his first two questions without answering, which makes the two omitted.
    EXPECT_EQ(test_->StudentCounts(2), (ResultCounts{.Correct = 1, .Omitted = 2, .Incorrect = 0}));
    EXPECT_EQ(test_->SignedIn(), (std::vector<int>{1, 2, 3, 4}));
}

// A quick test's key points to the same few questions again and again: question 5 showed question 2's figures, both
// being "C", and a second version, a key of its own, was counted at the places of version 1's ids.
TEST_F(TimelineTestTest, QuestionResultsTellAQuestionAskedTwiceApartAndCountAQuickTestByPlace) {
    // Question 102's correct place is 3, 104's is 1 and 105's is 2.
    const auto build = [](ActivityKind kind, std::vector<std::vector<int>> versions) {
        // Builds versions from lists of ids, which MakeTest cannot do as it numbers them itself.
        // With one version both keypads share it; otherwise keypad 1 takes version 1 and keypad 2
        // takes version 2.
        GameState game(kind);
        for (size_t v = 0; v < versions.size(); ++v)
            for (const int id : versions[v])
                game.AsSequence()->Version(int(v) + 1).Entries.push_back({.Id = QuestionId(id)});
        for (int keypad = 1; keypad <= 2; ++keypad)
            game.Slots[keypad - 1] = {.Student = StudentId(1000 + keypad),
                                      .Version = int(versions.size() == 1 ? 1 : keypad)};
        return game;
    };
    // Id 102 stands at places 2 and 5. Both students are right at place 2, but at 5 keypad 1
    // presses 1 and keypad 2 presses 3, so figures kept by id would give both places the same
    // numbers.
    Start(build(ActivityKind::Timeline, {{100, 102, 101, 103, 102}}));
    for (const int keypad : {1, 2})
        Keys(keypad, {Key::Right, Key::Key3, Key::Right, Key::Right, Key::Right, keypad == 1 ? Key::Key1 : Key::Key3});
    EXPECT_EQ(test_->QuestionCounts(2), (ResultCounts{.Correct = 2}));
    EXPECT_EQ(test_->QuestionCounts(5), (ResultCounts{.Correct = 1, .Incorrect = 1}));

    // The two keys hold the same ids in opposite order. Keypad 1 is right on 104 and wrong on 105,
    // keypad 2 right on 105 and wrong on 104: by place that is two right, then two wrong, while by
    // id it would be one of each for both questions.
    Start(build(ActivityKind::QuickTest, {{104, 105}, {105, 104}}));
    Keys(1, {Key::Key1, Key::Right, Key::Key1});
    Keys(2, {Key::Key2, Key::Right, Key::Key2});
    EXPECT_EQ(test_->QuestionCounts(1), (ResultCounts{.Correct = 2})) << "each right on his own key's first question";
    EXPECT_EQ(test_->QuestionCounts(2), (ResultCounts{.Incorrect = 2}));
}

TEST(TimelineLayoutTest, CircleSizesColoursAndPercentages) {
    // The sizes on both sides of each step: up to 25 students give 60, 26 to 50 give 50, and 51
    // gives 40.
    EXPECT_EQ(DefaultCircleDiameter(25), 60);
    EXPECT_EQ(DefaultCircleDiameter(26), 50);
    EXPECT_EQ(DefaultCircleDiameter(50), 50);
    EXPECT_EQ(DefaultCircleDiameter(51), 40);
    // A half goes to the even neighbour: 37.5 becomes 38 and 12.5 becomes 12.
    EXPECT_EQ(PercentOf(3, 8), 38);
    EXPECT_EQ(PercentOf(1, 8), 12);
    EXPECT_EQ(PercentOf(4, 8), 50);
    // With nobody counted there is no share, and -1 says so instead of dividing by zero; CellFill
    // has a colour of its own for it.
    EXPECT_EQ(PercentOf(0, 0), -1);
    using timeline_colors::Blend;
    const QColor white(255, 255, 255);
    // The bands meet without a gap: 85 has the green blend, 84 and 66 the blue and 65 the red.
    EXPECT_EQ(CellFill(85), Blend({0, 255, 0}, white, 0.5));
    EXPECT_EQ(CellFill(84), Blend({0, 0, 255}, white, 0.7));
    EXPECT_EQ(CellFill(66), Blend({0, 0, 255}, white, 0.7));
    EXPECT_EQ(CellFill(65), Blend({255, 0, 0}, white, 0.5));
    EXPECT_EQ(CellFill(-1), QColor(200, 200, 255));
    EXPECT_EQ(ColumnFill(3, 1, false), Blend({0, 0, 255}, white, 0.8));
    EXPECT_EQ(ColumnFill(4, 2, false), Blend({255, 0, 0}, white, 0.5));
    // The last argument overrides the banding: the same column and row as the line above, yet
    // grey.
    EXPECT_EQ(ColumnFill(4, 2, true), QColor(130, 130, 130));
}

TEST(TimelineLayoutTest, ColumnsShareTheirRowsHeightAndABoardThatDoesNotFitNarrowsItsColumns) {
    LayoutRequest wide{.SurfaceWidth = 1000, .SurfaceHeight = 1000, .CircleDiameter = 60, .CircleGap = 4};
    wide.Students = {7, 0, 2, 1};
    const BoardLayout layout = LayOutColumns(wide);
    ASSERT_EQ(layout.Columns.size(), 4u);
    EXPECT_FALSE(layout.Compact);
    // 5 x 64 + 4 = 324 wide: three to a row; seven students make two rows of circles.
    EXPECT_EQ(layout.Columns[0].Rect, QRect(0, 0, 324, 2 * 64 + 4 + kLabelBand));
    // The question with no students is as high as its neighbour with seven, since a row takes the
    // height of its fullest column.
    EXPECT_EQ(layout.Columns[1].Rect, QRect(324, 0, 324, 2 * 64 + 4 + kLabelBand));
    // Rows count from 1. Three columns take 972 of the 1000 and a fourth would need 1296, so it
    // begins the second row.
    EXPECT_EQ(layout.Columns[3].Row, 2);
    EXPECT_EQ(layout.Columns[3].Rect.top(), 2 * 64 + 4 + kLabelBand);

    LayoutRequest tight = wide;
    // Two rows of circles and their gaps alone need 132, and the second row of columns 68 more,
    // before the labels; so the board cannot fit and turns compact.
    tight.SurfaceHeight = 200;
    const BoardLayout compact = LayOutColumns(tight);
    EXPECT_TRUE(compact.Compact);
    EXPECT_EQ(compact.CirclesPerRow(2, tight), 2);
    EXPECT_EQ(compact.CirclesPerRow(1, tight), 1);
    EXPECT_EQ(compact.Columns[2].Rect.width(), 2 * 64 + 4);
    // QRect counts its right edge inside the rectangle, so 999 is the last pixel of a surface 1000
    // wide.
    EXPECT_EQ(compact.Columns.back().Rect.right(), 999);
}

// Spread across, the columns of a full row share the surface's width, and those of a last row not full share it too,
// leaving no empty place; rows, heights and the narrow columns of a board that does not fit stay as they were.
TEST(TimelineLayoutTest, SpreadColumnsReachTheRightEdgeAndStandUnderEachOther) {
    LayoutRequest wide{.SurfaceWidth = 1000, .SurfaceHeight = 1000, .CircleDiameter = 60, .CircleGap = 4};
    wide.Students = {7, 0, 2, 1};
    // Laid out before SpreadAcross is set, to compare rows and heights with the spread board
    // below.
    const BoardLayout plain = LayOutColumns(wide);
    wide.SpreadAcross = true;
    const BoardLayout spread = LayOutColumns(wide);
    ASSERT_EQ(spread.Columns.size(), 4u);
    // A third of 1000 is 333, with one pixel left over; it goes to a later column, as the third
    // still ends at 999.
    EXPECT_EQ(spread.Columns[0].Rect, QRect(0, 0, 333, plain.Columns[0].Rect.height()));
    EXPECT_EQ(spread.Columns[2].Rect.right(), 999);
    EXPECT_EQ(spread.Columns[3].Rect.left(), 0);
    EXPECT_EQ(spread.Columns[3].Rect.right(), 999) << "the last row, of one column, leaves no empty place";
    for (size_t i = 0; i < spread.Columns.size(); ++i) {
        EXPECT_EQ(spread.Columns[i].Row, plain.Columns[i].Row);
        EXPECT_EQ(spread.Columns[i].Rect.top(), plain.Columns[i].Rect.top());
        EXPECT_EQ(spread.Columns[i].Rect.bottom(), plain.Columns[i].Rect.bottom());
    }

    wide.SurfaceHeight = 200;
    const BoardLayout compact = LayOutColumns(wide);
    EXPECT_TRUE(compact.Compact);
    EXPECT_EQ(compact.Columns[2].Rect.width(), 2 * 64 + 4) << "narrow columns keep their widths";

    // A column wider than the surface is left as it is.
    LayoutRequest narrow{.SurfaceWidth = 200, .SurfaceHeight = 1000, .CircleDiameter = 60, .SpreadAcross = true};
    narrow.Students = {1, 1};
    EXPECT_EQ(LayOutColumns(narrow).Columns[1].Rect.width(), 324);

    LayoutRequest cells{.SurfaceWidth = 400, .SurfaceHeight = 300, .Board = false, .SpreadAcross = true};
    cells.Cells.assign(3, QSize(174, 54));
    const BoardLayout results = LayOutColumns(cells);
    // Two cells fit in 400 and share it as 200 each, while the third, alone in its row, takes the
    // full width.
    EXPECT_EQ(results.Columns[1].Rect, QRect(200, 0, 200, 86));
    EXPECT_EQ(results.Columns[2].Rect, QRect(0, 86, 400, 86));
}

// Filled down to the foot of the surface, the rows are of one height, which holds while students move from column to
// column; a row whose students need more than its share keeps what it needs, and the others share the rest.
TEST(TimelineLayoutTest, RowsFilledDownKeepTheirHeightWhileStudentsMove) {
    LayoutRequest board{
        .SurfaceWidth = 1000, .SurfaceHeight = 900, .CircleDiameter = 60, .CircleGap = 4, .SpreadAcross = true};
    // Takes the board by reference, so a height changed between calls counts in the next.
    // FillRowsDown has to follow LayOutColumns, since it works on the rows that are already laid
    // out.
    const auto laidOut = [&](std::vector<int> students) {
        board.Students = std::move(students);
        BoardLayout layout = LayOutColumns(board);
        FillRowsDown(layout, board.SurfaceHeight);
        std::vector<QRect> rects;
        for (const ColumnPlace& place : layout.Columns)
            rects.push_back(place.Rect);
        return rects;
    };
    const std::vector<QRect> before = laidOut({7, 0, 2, 1, 0});
    // Five columns make a row of three and a row of two, and 900 shared between two rows is 450
    // each; the lower two are 500 wide.
    EXPECT_EQ(before[0], QRect(0, 0, 333, 450));
    EXPECT_EQ(before[3], QRect(0, 450, 500, 450));
    EXPECT_EQ(laidOut({1, 6, 2, 0, 1}), before) << "a student moved on";
    // Twenty students on one question need 4 rows of circles and the label: more than half the surface.
    const std::vector<QRect> crowded = laidOut({20, 0, 0, 0, 0});
    EXPECT_EQ(crowded[0].height(), std::max(450, 4 * 64 + 4 + kLabelBand));
    EXPECT_EQ(crowded[3].bottom(), 899);
    board.SurfaceHeight = 500;
    // Half of 500 is 250, but four rows of circles need 4 x 64 + 4 = 260 and the label besides, so
    // the first row keeps its need and the second gets what is left down to 499.
    const std::vector<QRect> tall = laidOut({20, 0, 0, 0, 0});
    EXPECT_EQ(tall[0].height(), 4 * 64 + 4 + kLabelBand) << "a row that needs more than its share keeps it";
    EXPECT_EQ(tall[3].top(), tall[0].bottom() + 1);
    EXPECT_EQ(tall[3].bottom(), 499);
}

TEST(TimelineLayoutTest, ResultsCellsBelowTheButtonsOrScrolledOffAreHidden) {
    LayoutRequest cells{.SurfaceWidth = 400, .SurfaceHeight = 300, .Board = false, .BottomLimit = 230};
    // Nine cells at two to a row make five rows, which is why scrolling by five further down
    // leaves nothing visible.
    cells.Cells.assign(9, QSize(174, 54));
    BoardLayout layout = LayOutColumns(cells);
    // Two cells of 182 to a row, 86 high: rows 1 and 2 fit above 230, row 3 does not.
    EXPECT_TRUE(layout.Columns[3].Visible);
    // The third row would run from 172 to 258, past the limit of 230, so it is hidden whole rather
    // than cut.
    EXPECT_FALSE(layout.Columns[4].Visible);
    EXPECT_TRUE(layout.ScrollNeeded);
    cells.ScrolledRows = 5;
    layout = LayOutColumns(cells);
    EXPECT_TRUE(std::ranges::none_of(layout.Columns, [](const ColumnPlace& c) { return c.Visible; }));
}

}  // namespace

namespace {

constexpr int kKilledStudents = 8;
constexpr int kKilledQuestions = 6;

/// A test of six questions on two versions for eight students, kept in an installation of its own.
struct KilledTimeline {
    KilledTimeline() { Open(MakeTest(kKilledStudents, kKilledQuestions, 2)); }
    // Replaces the game and the test on it, for a fresh start and a resumed one alike. The old
    // test goes first, before the game it was built on. It does not activate the new one: the
    // script's first step does that for a fresh run, and Resume for a resumed one.
    void Open(GameState state) {
        test.reset();
        game = std::make_unique<Game>(std::move(state));
        screen.Played = game.get();
        test = std::make_unique<TimelineTest>(TimelineTest::Services{.Played = *game,
                                                                     .Questions = questions,
                                                                     .Screen = screen,
                                                                     .TeacherKeypad = [] { return 0; },
                                                                     .MiniWands = [] { return false; }});
    }

    TestInstallation home;
    FakeQuestions questions;
    RecordingScreen screen;
    std::unique_ptr<Game> game;
    std::unique_ptr<TimelineTest> test;
};

/// What a resumed test must have kept: where each student stands, his flags, every answer, and whether it ended.
struct KeptTimeline {
    TimelinePlay Play;
    std::vector<int> Answers;
    GameMode Mode{};
    friend bool operator==(const KeptTimeline&, const KeptTimeline&) = default;
};

// Lists the answers by version, then question, then keypad, unanswered ones as 0, so two lists are
// equal only when each answer stands at the same place. Two versions of six questions for eight
// students give 96 numbers, with version 2 beginning at index 48.
KeptTimeline KeptTimelineOf(const GameState& game) {
    KeptTimeline kept{.Play = std::get<TimelinePlay>(game.Play), .Answers = {}, .Mode = game.Options.Mode()};
    for (const QuestionGroup& version : game.AsSequence()->Versions)
        for (const PlayQuestion& question : version.Entries)
            for (int keypad = 1; keypad <= kKilledStudents; ++keypad)
                kept.Answers.push_back(question.ResponseOf(keypad).Answer);
    return kept;
}

/// A student's answers stand only on the questions of his own version.
bool AnswersOnTheirOwnVersions(const GameState& game, KilledTimeline&) {
    const auto& versions = game.AsSequence()->Versions;
    for (std::size_t v = 0; v < versions.size(); ++v)
        for (const PlayQuestion& question : versions[v].Entries)
            for (int keypad = 1; keypad <= kKilledStudents; ++keypad)
                if (question.ResponseOf(keypad).Answer != 0 &&
                    game.Slots[static_cast<std::size_t>(keypad - 1)].Version != static_cast<int>(v) + 1)
                    return false;
    return true;
}

/// The class at its own pace: 150 keys of random students, answers, moves and flags; then the screen closes, which
/// records the results. A resumed test plays on with the script's own steps.
KillScript<KilledTimeline, KeptTimeline> TimelineKillScript() {
    std::vector<std::function<void(KilledTimeline&)>> steps;
    steps.emplace_back([](KilledTimeline& t) { t.test->Activate(); });
    // Seeded, and drawn while the script is built rather than while it is played. The child that
    // plays the script and the parent that checks it each build their own, and both must come to
    // the same keys.
    std::mt19937 random(11);
    for (int press = 0; press < 150; ++press) {
        const int keypad = static_cast<int>(random() % kKilledStudents) + 1;
        const int roll = static_cast<int>(random() % 8);
        // Of eight rolls four answer, two go right, one goes left and one sets or clears a flag. A
        // digit is drawn only for an answer, so a change to these shares shifts all the keys that
        // follow.
        const Key key = roll < 4   ? DigitKey(static_cast<int>(random() % 4) + 1).value()
                        : roll < 6 ? Key::Right
                        : roll < 7 ? Key::Left
                                   : Key::Question;
        // Keypad and key are captured by value, as the loop's variables are gone when the step is
        // played.
        steps.emplace_back([keypad, key](KilledTimeline& t) { std::ignore = t.test->Press(keypad, key); });
    }
    // The step that sets the mode to Recording, which Ended looks for below.
    steps.emplace_back([](KilledTimeline& t) { t.test->Unload(); });
    return {.Fresh = [] { return std::make_unique<KilledTimeline>(); },
            .Steps = std::move(steps),
            .GameOf = [](KilledTimeline& t) -> Game& { return *t.game; },
            .HomeOf = [](KilledTimeline& t) -> const Installation& { return t.home.Home(); },
            .Resume =
                [](KilledTimeline& t, GameState left) {
                    t.Open(std::move(left));
                    // Open only builds the test, so it has to be activated here before the
                    // script's remaining steps are pressed on it.
                    t.test->Activate();
                },
            .Finish = {},
            .KeptOf = KeptTimelineOf,
            .Whole = AnswersOnTheirOwnVersions,
            .Ended = [](const GameState& game) { return game.Options.Mode() == GameMode::Recording; }};
}

TEST(TimelineKill, PlaysAWholeTestUntilKilled) {
    // In an ordinary run this would play a script that waits for no one to kill it, so it is
    // skipped unless the process is the child.
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    PlayScriptUntilKilled(TimelineKillScript());
}

TEST(TimelineKill, ATestKilledAtAnyMomentResumesFromItsLastStepAndEndsAsOneThatWasNot) {
    // Without this the child could begin killing children of its own.
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    // The name must stay that of the test above, suite and test joined by a dot; renaming either
    // means changing it here too.
    KillScriptAtRandom(TimelineKillScript(), u"TimelineKill.PlaysAWholeTestUntilKilled"_qs, "timeline test", 16, 300);
}

}  // namespace
