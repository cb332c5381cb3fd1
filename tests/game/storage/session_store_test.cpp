#include "game/storage/session_store.h"

#include <gmock/gmock.h>

#include <QDir>

#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/play/student_answers.h"
#include "game/storage/activity_text.h"
#include "game/storage/classroom_queries.h"
#include "game/storage/session_results.h"
#include "platform/system/files.h"
#include "support/debug_log_file.h"
#include "support/sample_games.h"
#include "support/test_installation.h"

namespace {

using testing::ElementsAre;

const QDateTime kNow(QDate(2026, 3, 9), QTime(10, 45));

class SessionStoreTest : public testing::Test {
protected:
    SessionStoreTest() { AddSampleClass(Course(), kDefaultUserId); }

    const CourseDatabase& Course() const { return place_.Course(); }
    Table<SessionRow> Sessions() const { return Course().TableOf<SessionRow>(); }
    Table<SessionResultRow> Results() const { return Course().TableOf<SessionResultRow>(); }
    Table<SessionQuestionRow> Places() const { return Course().TableOf<SessionQuestionRow>(); }

    TestInstallation place_;
};

/// What the session tables keep of a sequence: question ids, answer orders and responses.
std::vector<std::vector<std::pair<QuestionId, QString>>> Questions(const GameState& game) {
    std::vector<std::vector<std::pair<QuestionId, QString>>> versions;
    for (const QuestionGroup& group : game.AsSequence()->Versions) {
        versions.emplace_back();
        for (const PlayQuestion& question : group.Entries)
            versions.back().emplace_back(question.Id, question.AnswerOrder);
    }
    return versions;
}

TEST_F(SessionStoreTest, FortyNineStudentsOnTwoVersionsComeBackAlike) {
    GameState game = SampleGame(ActivityKind::Timeline);
    for (QuestionGroup& group : game.AsSequence()->Versions) {
        for (PlayQuestion& question : group.Entries) {
            if (question.AnswerOrder.isEmpty())
                question.AnswerOrder = u"12345"_qs;
        }
    }
    WriteSession(Course(), game, kNow);
    ASSERT_FALSE(game.Session.Id.IsBlank());
    const SessionRow row = Course().TableOf<SessionRow>().Find(game.Session.Id).value();
    EXPECT_EQ(row.DateTime, u"202603091045");
    EXPECT_EQ(row.Type, 5);
    EXPECT_EQ(row.Area, 0);
    EXPECT_EQ(row.Course, 105);
    EXPECT_EQ(Results().Rows().Count(), 49 * 25);

    GameState read(ActivityKind::Timeline);
    ASSERT_TRUE(ReadSession(Course(), game.Session.Id, read));
    EXPECT_EQ(read.Session.Name, game.Session.Name);
    EXPECT_EQ(Questions(read), Questions(game));
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        EXPECT_EQ(read.Slots[keypad - 1].Student, game.Slots[keypad - 1].Student);
        EXPECT_EQ(read.Slots[keypad - 1].Version, game.Slots[keypad - 1].Version) << keypad;
    }
    for (size_t v = 0; v < 2; ++v) {
        for (size_t q = 0; q < 25; ++q)
            EXPECT_EQ(read.AsSequence()->Versions[v].Entries[q].Responses,
                      game.AsSequence()->Versions[v].Entries[q].Responses)
                << v << " " << q;
    }

    // Writing the same again adds nothing.
    WriteSession(Course(), read, kNow);
    EXPECT_EQ(Results().Rows().Count(), 49 * 25);
    EXPECT_EQ(Places().Rows().Count(), 50);
}

TEST_F(SessionStoreTest, ResultsKeepTheStoredAnswerAndTheFirstTime) {
    GameState game(ActivityKind::Poll);
    game.Slots[0].Student = StudentId(1001);
    PlayQuestion& question = game.AsSequence()->Version(1).Entries.emplace_back();
    question.Id = QuestionId(101);
    question.AnswerOrder = u"31245"_qs;
    question.Asked = true;
    question.SetResponse(1, 1, 40);
    WriteSession(Course(), game, kNow);
    const auto stored = [&] { return Results().Rows().Next().value(); };
    EXPECT_EQ(stored().Answer, 3) << "the choice shown first is stored answer 3";
    EXPECT_EQ(stored().Time, 40);

    question.Responses[0].Time = 90;
    WriteSession(Course(), game, kNow);
    EXPECT_EQ(stored().Time, 40) << "the same answer keeps its time";
    question.SetResponse(1, 2, -75);
    WriteSession(Course(), game, kNow);
    EXPECT_EQ(stored().Answer, 1);
    EXPECT_EQ(stored().Time, -75);

    // Another question in the same place takes its own answer order with it.
    question.Id = QuestionId(102);
    question.AnswerOrder = u"54321"_qs;
    WriteSession(Course(), game, kNow);
    const SessionQuestionRow place = Places().Rows().Next().value();
    EXPECT_EQ(place.Question, QuestionId(102));
    EXPECT_EQ(place.AnswerOrder, u"54321");

    // An order of zeros is written as the stored order.
    question.AnswerOrder = u"00000"_qs;
    WriteSession(Course(), game, kNow);
    EXPECT_EQ(question.AnswerOrder, u"12345");
}

TEST_F(SessionStoreTest, EveryStudentWithAnyResultIsPlacedWithHisVersion) {
    GameState game(ActivityKind::Timeline);
    Sequence& sequence = *game.AsSequence();
    for (int v = 1; v <= 2; ++v) {
        for (int q = 0; q < 2; ++q)
            sequence.Version(v).Entries.push_back({.Id = QuestionId(110 + 10 * v + q), .AnswerOrder = u"12345"_qs});
    }
    game.Slots[4] = {.Student = StudentId(1005), .Version = 2};
    sequence.Version(2).Entries[1].SetResponse(5, 4, 22);
    WriteSession(Course(), game, kNow);

    // Only version 2's second question has an answer; older sessions name the attribute the other way round.
    const SessionId session = game.Session.Id;
    Course().Attributes().Set(u"sessions"_qs, session.Number(), u"VERSIONFORREMOTE5"_qs, QString());
    Course().Attributes().Set(u"sessions"_qs, session.Number(), u"5VERSIONFORREMOTE"_qs, u"2"_qs);
    GameState read(ActivityKind::Timeline);
    ASSERT_TRUE(ReadSession(Course(), session, read));
    EXPECT_EQ(read.Slots[4].Student, StudentId(1005));
    EXPECT_EQ(read.Slots[4].Version, 2);
    EXPECT_EQ(read.AsSequence()->Versions.at(1).Entries.at(1).ResponseOf(5), (Response{4, 22}));
    EXPECT_FALSE(ReadSession(Course(), SessionId(9999), read));

    // A session of signed-on accounts puts them on keypads 1 and 2 when asked.
    SessionRow signedOn = Course().TableOf<SessionRow>().Find(session).value();
    signedOn.Type = 9;
    Course().TableOf<SessionRow>().Update(signedOn);
    GameState accounts(ActivityKind::Poll);
    ASSERT_TRUE(ReadSession(Course(), session, accounts, {.Fill = true, .First = UserId(1)}));
    EXPECT_EQ(accounts.Slots[0].Student, StudentId(1));
    EXPECT_TRUE(accounts.Slots[1].Student.IsBlank());
    EXPECT_TRUE(accounts.Slots[4].Student.IsBlank()) << "students are not placed";
}

TEST_F(SessionStoreTest, ABoardKeepsOnlyThePlacesPlayedThroughToTheirJudging) {
    GameState board = SampleGame(ActivityKind::GradedBoard, 2);
    for (Category& column : board.AsBoard()->Columns)
        for (BoardSlot& slot : column.Slots)
            slot.Status = 2;
    board.AsBoard()->Columns[4] = {};
    board.AsBoard()->Columns[0].Slots[3].Status = 0;   // never played
    board.AsBoard()->Columns[0].Slots[4].Status = -1;  // closed while open
    WriteSession(Course(), board, kNow);
    EXPECT_EQ(Places().Rows().Count(), 18);
    EXPECT_EQ(Results().Rows().Count(), 36);
    EXPECT_FALSE(Places().Find(SessionQuestionRow::BySessionVersionAndOrder, board.Session.Id, 1, 4));
    EXPECT_TRUE(Places().Find(SessionQuestionRow::BySessionVersionAndOrder, board.Session.Id, 1, 6));
    GameState read(ActivityKind::GradedBoard);
    ASSERT_TRUE(ReadSession(Course(), board.Session.Id, read));
    EXPECT_EQ(read.AsBoard()->Columns[3].Slots[4].Question.Id, board.AsBoard()->Columns[3].Slots[4].Question.Id);
    EXPECT_EQ(read.AsBoard()->Columns[3].Slots[4].Question.Responses,
              board.AsBoard()->Columns[3].Slots[4].Question.Responses);
    EXPECT_TRUE(read.AsBoard()->Columns[4].Slots[0].Question.IsBlank());
}

// A student who signed in after a board question closed was never asked it: the session keeps no result of his there,
// not an omitted one, and reads the question back as asked of the others alone.
TEST_F(SessionStoreTest, ABoardKeepsNoResultOfAStudentAtAQuestionClosedBeforeHeSignedIn) {
    GameState board = SampleGame(ActivityKind::GradedBoard, 3);
    for (Category& column : board.AsBoard()->Columns)
        for (BoardSlot& slot : column.Slots)
            slot.Status = 2;
    PlayQuestion& before = board.AsBoard()->Columns[0].Slots[1].Question;
    before.AskedStudents = {{1}, {2}};
    before.SetResponse(3, 0, 0);
    WriteSession(Course(), board, kNow);
    EXPECT_EQ(Results().Rows().Count(), 25 * 3 - 1);

    GameState read(ActivityKind::GradedBoard);
    ASSERT_TRUE(ReadSession(Course(), board.Session.Id, read));
    EXPECT_EQ(read.Slots[2].Student, StudentId(1003)) << "placed by his other results";
    for (int place = 0; place < 25; ++place) {
        const PlayQuestion& question = read.AsBoard()->Columns[place / 5].Slots[place % 5].Question;
        EXPECT_EQ(question.AskedStudents,
                  (place == 1 ? std::vector<AskedStudent>{{1, StudentId(1001)}, {2, StudentId(1002)}}
                              : std::vector<AskedStudent>{}))
            << place;
        EXPECT_EQ(question.Responses, board.AsBoard()->Columns[place / 5].Slots[place % 5].Question.Responses) << place;
    }
    // His score over the session leaves out the question that never asked him.
    const ResultCounts first = CountStudentResults(Course(), board, 1);
    ASSERT_GT(first.Total(), 1);
    EXPECT_EQ(CountStudentResults(Course(), board, 3).Total(), first.Total() - 1);
}

// A student signed out at a late sign-in keeps what he answered before he left: the session stores his answers, and
// the places' counts take them, while the places he never answered have no row of his.
TEST_F(SessionStoreTest, AStudentSignedOutAtALateSignInKeepsWhatHeAnswered) {
    GameState poll = SampleGame(ActivityKind::Poll, 3, 4);
    std::vector<PlayQuestion>& places = poll.AsSequence()->Version(1).Entries;
    for (PlayQuestion& place : places)
        place.AnswerOrder = u"12345"_qs;
    places[0].SetResponse(3, CorrectPlace(Course().Bank(), places[0]), 40);
    places[3].SetResponse(3, 0, 0);  // asked after he left
    GameState without = poll;
    without.Slots[2] = {};
    ResponderSlot& slot = poll.Slots[2];
    slot.SignedOut = std::exchange(slot.Student, StudentId());

    EXPECT_EQ(CountPlaceResults(Course(), poll, 1).Total(), CountPlaceResults(Course(), without, 1).Total() + 1);
    EXPECT_EQ(CountPlaceResults(Course(), poll, 4), CountPlaceResults(Course(), without, 4));
    WriteSession(Course(), poll, kNow);
    const auto answered =
        std::ranges::count_if(places, [](const PlayQuestion& place) { return place.ResponseOf(3).Answer > 0; });
    const auto his = std::ranges::count_if(
        Results().Rows().ToVector(), [](const SessionResultRow& result) { return result.Student == StudentId(1003); });
    EXPECT_EQ(his, answered);
    EXPECT_GE(his, 1);
}

// In a poll, a race or a tug of war, a late sign-in leaves the places asked before it as they were: a student signed
// out keeps his answers there and an omitted row at each he left unanswered, and one who came has no row before he
// came. The place open through the sign-in asks the newcomer, and the leaver only where he had answered it.
TEST_F(SessionStoreTest, ALateSignInLeavesTheRowsOfTheSequencesPlacesAskedBeforeIt) {
    constexpr int kLeaving = 3;
    constexpr int kComing = 4;
    for (const ActivityKind kind : {ActivityKind::Poll, ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameState game(kind);
        for (int keypad = 1; keypad <= 3; ++keypad)
            game.Slots[size_t(keypad - 1)].Student = StudentId(1000 + keypad);
        Sequence& sequence = *game.AsSequence();
        for (int q = 0; q < 5; ++q)
            sequence.Version(1).Entries.push_back({.Id = QuestionId(101 + q), .AnswerOrder = u"12345"_qs});
        std::vector<PlayQuestion>& places = sequence.Version(1).Entries;
        // Two places asked; he answers the first alone of them. The third is open as the sign-in comes.
        for (int place = 1; place <= 3; ++place) {
            places[size_t(place - 1)].Asked = true;
            for (int keypad = 1; keypad <= 2; ++keypad)
                places[size_t(place - 1)].SetResponse(keypad, 1, 20);
        }
        places[0].SetResponse(kLeaving, 2, 30);
        sequence.Current = 3;
        SeatAtKeypad(game, kLeaving, StudentId());
        SeatAtKeypad(game, kComing, StudentId(1000 + kComing));
        places[2].SetResponse(kComing, 3, 40);

        WriteSession(Course(), game, kNow);
        std::map<StudentId, std::vector<int>> rows;
        for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, game.Session.Id))
            for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
                rows[result.Student].push_back(result.Answer);
        for (auto& [student, answers] : rows)
            std::ranges::sort(answers);
        EXPECT_THAT(rows[StudentId(1003)], ElementsAre(0, 2)) << "his answer and an omitted row, no more";
        EXPECT_THAT(rows[StudentId(1004)], ElementsAre(3)) << "the place he came to alone";
        EXPECT_THAT(rows[StudentId(1001)], ElementsAre(1, 1, 1));
        const ResultCounts second = CountPlaceResults(Course(), game, 2);
        EXPECT_EQ(second.Omitted, 1);
        EXPECT_EQ(second.Total(), 3);

        // Read back, the places before he came did not ask him, and the one he left unanswered asked the leaver.
        GameState read(kind);
        ASSERT_TRUE(ReadSession(Course(), game.Session.Id, read));
        const std::vector<PlayQuestion>& readPlaces = read.AsSequence()->Versions.at(0).Entries;
        ASSERT_EQ(readPlaces.size(), 3u);
        for (const int place : {1, 2}) {
            EXPECT_FALSE(readPlaces[size_t(place - 1)].Asks(kComing)) << place;
            EXPECT_TRUE(readPlaces[size_t(place - 1)].Asks(kLeaving)) << place;
        }
        EXPECT_TRUE(readPlaces[2].Asks(kComing));
    }
}

// A test asks every place of his version of whoever takes it, at his own pace. Of a test given in two versions of
// four places: one who answered two places and left keeps those and an omission at the other two, under his own
// version though a student of the other version took his keypad after him; the newcomer's rows are under his; one who
// came to a keypad of his own at the same sign-in is asked every place; one checked in by mistake and out at once,
// who answered nothing, has no row. Read back, each takes the version his results are under.
TEST_F(SessionStoreTest, AStudentSignedOutOfATestKeepsARowAtEveryPlaceOfHisOwnVersion) {
    constexpr int kHandedOver = 3, kOwnKeypad = 5, kMistaken = 6;
    for (const ActivityKind kind : {ActivityKind::Timeline, ActivityKind::QuickTest}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameState game(kind);
        game.Play = TimelinePlay{};
        Sequence& sequence = *game.AsSequence();
        for (int v = 1; v <= 2; ++v)
            for (int q = 1; q <= 4; ++q)
                sequence.Version(v).Entries.push_back({.Id = QuestionId(100 * v + q), .AnswerOrder = u"12345"_qs});
        game.Slots[0] = {.Student = StudentId(1001), .Version = 1};
        game.Slots[1] = {.Student = StudentId(1002), .Version = 2};
        game.Slots[kHandedOver - 1] = {.Student = StudentId(1003), .Version = 1};
        for (const int q : {1, 2})
            sequence.Version(1).Entries[q - 1].SetResponse(kHandedOver, q, 20);
        sequence.Version(2).Entries[0].SetResponse(2, 4, 30);

        SeatAtKeypad(game, kMistaken, StudentId(1006), 1);
        SeatAtKeypad(game, kMistaken, StudentId());
        SeatAtKeypad(game, kHandedOver, StudentId());
        SeatAtKeypad(game, kHandedOver, StudentId(1004), 2);
        SeatAtKeypad(game, kOwnKeypad, StudentId(1005), 1);
        sequence.Version(2).Entries[0].SetResponse(kHandedOver, 3, 40);
        sequence.Version(1).Entries[3].SetResponse(kOwnKeypad, 5, 50);

        WriteSession(Course(), game, kNow);
        std::map<StudentId, std::vector<std::pair<int, int>>> rows;  // version and answer, place by place
        for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, game.Session.Id))
            for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
                rows[result.Student].emplace_back(place.Version * 10 + place.Order, result.Answer);
        for (auto& [student, answers] : rows)
            std::ranges::sort(answers);
        using P = std::pair<int, int>;
        EXPECT_THAT(rows[StudentId(1003)], ElementsAre(P{11, 1}, P{12, 2}, P{13, 0}, P{14, 0}));
        EXPECT_THAT(rows[StudentId(1004)], ElementsAre(P{21, 3}, P{22, 0}, P{23, 0}, P{24, 0}));
        EXPECT_THAT(rows[StudentId(1005)], ElementsAre(P{11, 0}, P{12, 0}, P{13, 0}, P{14, 5}));
        EXPECT_THAT(rows[StudentId(1002)], ElementsAre(P{21, 4}, P{22, 0}, P{23, 0}, P{24, 0}));
        EXPECT_FALSE(rows.contains(StudentId(1006)));

        GameState read(kind);
        ASSERT_TRUE(ReadSession(Course(), game.Session.Id, read));
        // The class list seats each at his own remote.
        EXPECT_EQ(read.Slots[2].Student, StudentId(1003));
        EXPECT_EQ(read.Slots[2].Version, 1);
        EXPECT_EQ(read.Slots[3].Student, StudentId(1004));
        EXPECT_EQ(read.Slots[3].Version, 2);
        EXPECT_EQ(read.AsSequence()->Versions.at(1).Entries.at(0).ResponseOf(4).Answer, 3);
    }
}

// Keypads of a test that change hands at a late sign-in: keypad 1 to a newcomer of the same version, then keypad 2,
// whose student answered version 2, to one of version 1. Each newcomer answers every place of his version, those the
// one before had answered too, and each leaver keeps his own answers and an omission at every other place of his
// version: stored so, kept so in the game's file, and read back from the session with the leaver beside the newcomer.
TEST_F(SessionStoreTest, ATestsKeypadHandedOverStartsAfreshAndTheLeaverKeepsHisAnswers) {
    for (const int keypad : {1, 2})
        Course().TableOf<StudentRow>().Append(
            {.Id = StudentId(2000 + keypad), .LastName = u"Late"_qs, .Responder = keypad});
    for (const ActivityKind kind : {ActivityKind::Timeline, ActivityKind::QuickTest}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameState state(kind);
        state.Play = TimelinePlay{};
        for (int v = 1; v <= 2; ++v)
            for (int q = 1; q <= 3; ++q)
                state.AsSequence()->Version(v).Entries.push_back(
                    {.Id = QuestionId(100 + q), .AnswerOrder = u"12345"_qs});
        state.Slots[0] = {.Student = StudentId(1001), .Version = 1};
        state.Slots[1] = {.Student = StudentId(1002), .Version = 2};
        state.Slots[2] = {.Student = StudentId(1003), .Version = 1};
        Game game(std::move(state));
        ASSERT_TRUE(TakeStudentAnswer(game, 1, {1, 1}, 2, 4, 10).Taken());
        ASSERT_TRUE(TakeStudentAnswer(game, 2, {2, 1}, 3, 4, 20).Taken());
        {
            GameEdit edit = game.Edit(GamePart::All);
            SeatAtKeypad(*edit, 1, StudentId(2001), 1);
            SeatAtKeypad(*edit, 2, StudentId(2002), 1);
        }
        EXPECT_EQ(TakeStudentAnswer(game, 1, {1, 1}, 4, 4, 30).Refusal, u"");
        EXPECT_EQ(TakeStudentAnswer(game, 2, {1, 2}, 1, 4, 40).Refusal, u"");

        GameState played = game.State();
        WriteSession(Course(), played, kNow);
        std::map<StudentId, std::vector<std::pair<int, int>>> rows;  // version and place, and the answer
        for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, played.Session.Id))
            for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
                rows[result.Student].emplace_back(place.Version * 10 + place.Order, result.Answer);
        for (auto& [student, answers] : rows)
            std::ranges::sort(answers);
        using P = std::pair<int, int>;
        EXPECT_THAT(rows[StudentId(1001)], ElementsAre(P{11, 2}, P{12, 0}, P{13, 0}));
        EXPECT_THAT(rows[StudentId(2001)], ElementsAre(P{11, 4}, P{12, 0}, P{13, 0}));
        EXPECT_THAT(rows[StudentId(1002)], ElementsAre(P{21, 3}, P{22, 0}, P{23, 0}));
        EXPECT_THAT(rows[StudentId(2002)], ElementsAre(P{11, 0}, P{12, 1}, P{13, 0}));
        EXPECT_THAT(rows[StudentId(1003)], ElementsAre(P{11, 0}, P{12, 0}, P{13, 0}));
        EXPECT_EQ(CountPlaceResults(Course(), played, 1).Total(), 5)
            << "every student, each at his own version's place";

        const std::optional<GameState> kept = ReadActivityText(WriteActivityText(played)).Game;
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->AsSequence()->Versions, played.AsSequence()->Versions);

        GameState read(kind);
        ASSERT_TRUE(ReadSession(Course(), played.Session.Id, read));
        // Both have keypad 1 in the class lists: one holds it, and the other's answers are those he left on it.
        const PlayQuestion& first = read.AsSequence()->Versions.at(0).Entries.at(0);
        std::map<StudentId, int> atKeypad1{{read.Slots[0].Student, first.ResponseOf(1).Answer}};
        for (const LeftAnswer& left : first.LeftAnswers)
            if (left.Keypad == 1)
                atKeypad1.emplace(left.Student, left.Given.Answer);
        EXPECT_EQ(atKeypad1, (std::map<StudentId, int>{{StudentId(1001), 2}, {StudentId(2001), 4}}));
        EXPECT_EQ(CountPlaceResults(Course(), read, 1).Total(), 5);
        EXPECT_FALSE(SessionHoldsAnotherSitting(Course(), played));
    }
}

/// The results that the session keeps of each student: place and answer, in order.
std::map<StudentId, std::vector<std::pair<int, int>>> StoredRows(const CourseDatabase& course, SessionId session) {
    std::map<StudentId, std::vector<std::pair<int, int>>> rows;
    for (const SessionQuestionRow& place :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session))
        for (const SessionResultRow& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, place.Id))
            rows[result.Student].emplace_back(place.Order, result.Answer);
    for (auto& [student, answers] : rows)
        std::ranges::sort(answers);
    return rows;
}

// A game kept by an older build can hold answers on a keypad that nobody holds: those of a student signed out before
// his answers were set aside (keypad 2), or of one the file no longer names (keypad 3). A newcomer there is shown none
// of them as his: a test starts afresh on every place for him, the one signed out keeps his own (an omission at each
// other place) and the unnamed ones stay nobody's, kept in the game's file and counted nowhere; the other games keep
// an answer left at the open question as it was, refuse the newcomer's key there, and ask him the next.
TEST_F(SessionStoreTest, AnswersAKeptGameLeftOnAKeypadNobodyHoldsAreNotTheNewcomers) {
    using P = std::pair<int, int>;
    for (const ActivityKind kind :
         {ActivityKind::Timeline, ActivityKind::QuickTest, ActivityKind::Poll, ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const bool test = kind == ActivityKind::Timeline || kind == ActivityKind::QuickTest;
        GameState state(kind);
        std::vector<PlayQuestion>& places = state.AsSequence()->Version(1).Entries;
        for (int q = 1; q <= 3; ++q)
            places.push_back({.Id = QuestionId(100 + q), .AnswerOrder = u"12345"_qs, .Asked = q <= 2});
        state.AsSequence()->Current = 2;
        state.Slots[0].Student = StudentId(1001);
        state.Slots[1].SignedOut = StudentId(1002);
        std::ignore = places[0].SetResponse(2, 2, 10);
        std::ignore = places[test ? 2 : 1].SetResponse(2, 1, 10);
        std::ignore = places[0].SetResponse(3, 4, 10);
        std::ignore = places[1].SetResponse(3, 3, 10);
        if (auto* play = std::get_if<TimelinePlay>(&state.Play))
            play->Students[2] = {.Position = 3, .Flags = {true, true, false}};
        Game game(std::move(state));
        {
            GameEdit edit = game.Edit(GamePart::All);
            SeatAtKeypad(*edit, 2, StudentId(2002));
            SeatAtKeypad(*edit, 3, StudentId(2003));
        }
        const GameState& seated = game.State();
        const std::vector<PlayQuestion>& now = seated.AsSequence()->Versions[0].Entries;
        if (test) {
            for (const PlayQuestion& place : now)
                for (const int keypad : {2, 3}) {
                    EXPECT_EQ(place.ResponseOf(keypad), Response{}) << place.Id.Number() << " on " << keypad;
                    EXPECT_EQ(AnswererAt(seated, place, keypad), seated.Slots[keypad - 1].Student);
                }
            EXPECT_EQ(std::get<TimelinePlay>(seated.Play).Students[2], TimelinePlay::Student{});
            EXPECT_TRUE(TakeStudentAnswer(game, 3, {1, 2}, 1, 4, 30).Taken()) << "the place is open to him";
        } else {
            EXPECT_TRUE(AnswererAt(seated, now[1], 3).IsBlank());
            EXPECT_EQ(AnswererAt(seated, now[1], 2), StudentId(1002));
            EXPECT_THAT(TakeStudentAnswer(game, 3, 1, 4, 30).Refusal.toStdString(),
                        testing::HasSubstr("the one its student before gave"));
            EXPECT_EQ(game.State().AsSequence()->Versions[0].Entries[1].ResponseOf(3).Answer, 3);
            {
                GameEdit edit = game.Edit(GamePart::All);
                edit->AsSequence()->Version(1).Entries[1].Status = PanelStatus::CorrectMarked();
                edit->AsSequence()->Version(1).Entries[2].Asked = true;
                edit->AsSequence()->Current = 3;
            }
            EXPECT_TRUE(TakeStudentAnswer(game, 3, 2, 4, 40).Taken()) << "the next question asks him";
        }

        GameState played = game.State();
        WriteSession(Course(), played, kNow);
        auto rows = StoredRows(Course(), played.Session.Id);
        if (test) {
            EXPECT_THAT(rows[StudentId(1002)], ElementsAre(P{1, 2}, P{2, 0}, P{3, 1}));
            EXPECT_THAT(rows[StudentId(2003)], ElementsAre(P{1, 0}, P{2, 1}, P{3, 0}));
            EXPECT_EQ(CountPlaceResults(Course(), played, 2).Total(), 4) << "1001, 1002, 2002 and 2003, and no other";
            const std::optional<GameState> kept = ReadActivityText(WriteActivityText(played)).Game;
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->AsSequence()->Versions, played.AsSequence()->Versions) << "the unnamed answers kept";
        } else {
            EXPECT_THAT(rows[StudentId(1002)], ElementsAre(P{1, 2}, P{2, 1}));
            EXPECT_THAT(rows[StudentId(2003)], ElementsAre(P{3, 2}));
        }
    }
}

// A student who chooses another version of a test at a late sign-in keeps what he answered of his own, stored under
// it, and starts the other afresh; choosing his own again gives him back what he left there.
TEST_F(SessionStoreTest, AStudentWhoChoosesAnotherVersionOfATestKeepsHisAnswersUnderTheOneHeAnswered) {
    using P = std::pair<int, int>;
    GameState state(ActivityKind::Timeline);
    for (int v = 1; v <= 2; ++v)
        for (int q = 1; q <= 2; ++q)
            state.AsSequence()->Version(v).Entries.push_back(
                {.Id = QuestionId(100 * v + q), .AnswerOrder = u"12345"_qs});
    state.Slots[0] = {.Student = StudentId(1001), .Version = 1};
    Game game(std::move(state));
    ASSERT_TRUE(TakeStudentAnswer(game, 1, {1, 1}, 3, 4, 10).Taken());
    // As the set-up seats him: then his keypad's version is the one he chose.
    const auto choose = [&game](int version) {
        GameEdit edit = game.Edit(GamePart::All);
        SeatAtKeypad(*edit, 1, StudentId(1001), version);
        edit->Slots[0].Version = version;
    };
    choose(2);
    ASSERT_TRUE(TakeStudentAnswer(game, 1, {2, 2}, 1, 4, 20).Taken());

    GameState played = game.State();
    WriteSession(Course(), played, kNow);
    std::vector<P> rows;  // version and place, and the answer
    for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, played.Session.Id))
        for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
            rows.emplace_back(place.Version * 10 + place.Order, result.Answer);
    std::ranges::sort(rows);
    EXPECT_THAT(rows, ElementsAre(P{11, 3}, P{12, 0}, P{21, 0}, P{22, 1}));
    EXPECT_EQ(CountPlaceResults(Course(), played, 1).Correct + CountPlaceResults(Course(), played, 1).Incorrect, 1);

    choose(1);
    EXPECT_EQ(game.State().AsSequence()->Versions[0].Entries[0].ResponseOf(1), (Response{3, 10}));
    EXPECT_EQ(game.State().AsSequence()->Versions[1].Entries[1].LeftBy(StudentId(1001))->Given, (Response{1, 20}));
}

// A student who chooses another version of a test midway is still one student at each place: his answer at his own
// version's place, else what he answered there before he chose it, else his omission; never two of them.
TEST_F(SessionStoreTest, AStudentWhoChoseAnotherVersionIsCountedOnceAtEveryPlace) {
    GameState state(ActivityKind::QuickTest);
    for (int v = 1; v <= 2; ++v)
        for (int q = 1; q <= 3; ++q)
            state.AsSequence()->Version(v).Entries.push_back(
                {.Id = QuestionId(100 * v + q), .AnswerOrder = u"12345"_qs});
    state.Slots[0] = {.Student = StudentId(1001), .Version = 1};
    state.Slots[1] = {.Student = StudentId(1002), .Version = 1};
    Game game(std::move(state));
    ASSERT_TRUE(TakeStudentAnswer(game, 1, {1, 1}, 2, 4, 10).Taken());
    ASSERT_TRUE(TakeStudentAnswer(game, 1, {1, 2}, 1, 4, 10).Taken());
    ASSERT_TRUE(TakeStudentAnswer(game, 2, {1, 1}, 1, 4, 10).Taken());
    {
        GameEdit edit = game.Edit(GamePart::All);
        SeatAtKeypad(*edit, 1, StudentId(1001), 2);
        edit->Slots[0].Version = 2;
    }
    ASSERT_TRUE(TakeStudentAnswer(game, 1, {2, 1}, 1, 4, 20).Taken());

    const PlaceScoring scoring{.CorrectPlace = [](const PlayQuestion&) { return 1; },
                               .KeyedByPlace = [](const PlayQuestion&) { return true; }};
    const GameState& played = game.State();
    EXPECT_EQ(CountPlaceResults(played, 1, scoring), (ResultCounts{.Correct = 2}))
        << "his answer under the version he holds, not the one he gave before as well";
    EXPECT_EQ(CountPlaceResults(played, 2, scoring), (ResultCounts{.Correct = 1, .Omitted = 1}))
        << "what he gave under his first version, where his own holds nothing";
    EXPECT_EQ(CountPlaceResults(played, 3, scoring), (ResultCounts{.Omitted = 2}));
}

// His score, as the grade chart reads it from the session, is that of the version he holds, not of the one he left.
TEST_F(SessionStoreTest, AStudentWhoChoseAnotherVersionIsScoredByTheVersionHeHolds) {
    const QuestionBank& bank = Course().Bank();
    const PlayQuestion asked{.Id = QuestionId(101), .AnswerOrder = bank.Get(QuestionId(101)).DefaultAnswerOrder()};
    const int correct = CorrectPlace(bank, asked);
    ASSERT_GE(correct, 1);
    GameState state(ActivityKind::Timeline);
    for (int v = 1; v <= 2; ++v)
        for (int q = 1; q <= 2; ++q)
            state.AsSequence()->Version(v).Entries.push_back(asked.Copy());
    state.Slots[0] = {.Student = StudentId(1001), .Version = 1};
    state.Options.Set(Opt::GameMode, OptionValue::Long(2));
    Game game(std::move(state));
    for (int q = 1; q <= 2; ++q)
        ASSERT_TRUE(TakeStudentAnswer(game, 1, {1, q}, correct % 4 + 1, 4, 10).Taken());
    {
        GameEdit edit = game.Edit(GamePart::All);
        SeatAtKeypad(*edit, 1, StudentId(1001), 2);
        edit->Slots[0].Version = 2;
    }
    for (int q = 1; q <= 2; ++q)
        ASSERT_TRUE(TakeStudentAnswer(game, 1, {2, q}, correct, 4, 20).Taken());
    GameState played = game.State();
    WriteSession(Course(), played, kNow);
    EXPECT_EQ(CountStudentResults(Course(), played, 1), (ResultCounts{.Correct = 2}));
}

// A test plays a version that it lacks, or one without questions, as its first: a student who checked in with one
// (a printed test's versions numbered 1 and 3 leave version 2 empty) has his answers stored under the first, and his
// keypad's version with them, not lost under the version he never saw.
TEST_F(SessionStoreTest, AStudentOfATestOnAVersionWithoutQuestionsIsKeptUnderTheFirstThatHeAnswered) {
    GameState state(ActivityKind::Timeline);
    for (const int v : {1, 3})
        for (int q = 1; q <= 2; ++q)
            state.AsSequence()->Version(v).Entries.push_back(
                {.Id = QuestionId(v == 1 ? 100 + q : 103 - q), .AnswerOrder = u"12345"_qs});
    state.Slots[0] = {.Student = StudentId(1001), .Version = 2};
    state.Slots[1] = {.Student = StudentId(1002), .Version = 3};
    Game game(std::move(state));
    ASSERT_TRUE(TakeStudentAnswer(game, 1, {1, 1}, 3, 4, 10).Taken());
    ASSERT_TRUE(TakeStudentAnswer(game, 2, {3, 2}, 1, 4, 20).Taken());
    GameState played = game.State();
    WriteSession(Course(), played, kNow);
    std::map<StudentId, std::vector<std::pair<int, int>>> rows;  // version and place, and the answer
    for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, played.Session.Id))
        for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
            rows[result.Student].emplace_back(place.Version * 10 + place.Order, result.Answer);
    for (auto& [student, answers] : rows)
        std::ranges::sort(answers);
    using P = std::pair<int, int>;
    EXPECT_THAT(rows[StudentId(1001)], ElementsAre(P{11, 3}, P{12, 0}));
    EXPECT_THAT(rows[StudentId(1002)], ElementsAre(P{31, 0}, P{32, 1}));
    EXPECT_EQ(StudentSessionVersion(Course(), played.Session.Id, StudentId(1001)), 1);
    EXPECT_EQ(CountPlaceResults(Course(), played, 1).Total(), 2);
}

// A test kept in its session and taken up again from it: the keypad that passed at a late sign-in from a student of
// version 1 to one of version 2 is held again by the one who holds it, whose version the session keeps for it, and the
// one who left keeps what he left; a student who chose another version keeps what he gave of his first beside his
// keypad, as he did in play. Each place counts what it counted before.
TEST_F(SessionStoreTest, ATestTakenUpFromItsSessionSeatsWhomTheKeypadsHeldAndKeepsWhatWasLeft) {
    Course().TableOf<StudentRow>().Append({.Id = StudentId(2002), .LastName = u"Late"_qs, .Responder = 2});
    GameState state(ActivityKind::Timeline);
    for (int v = 1; v <= 2; ++v)
        for (int q = 1; q <= 2; ++q)
            state.AsSequence()->Version(v).Entries.push_back(
                {.Id = QuestionId(100 * v + q), .AnswerOrder = u"12345"_qs});
    state.Slots[0] = {.Student = StudentId(1001), .Version = 1};
    state.Slots[1] = {.Student = StudentId(1002), .Version = 1};
    Game game(std::move(state));
    ASSERT_TRUE(TakeStudentAnswer(game, 1, {1, 1}, 2, 4, 10).Taken());
    ASSERT_TRUE(TakeStudentAnswer(game, 2, {1, 2}, 3, 4, 20).Taken());
    {
        GameEdit edit = game.Edit(GamePart::All);
        SeatAtKeypad(*edit, 1, StudentId(1001), 2);
        edit->Slots[0].Version = 2;
        SeatAtKeypad(*edit, 2, StudentId());
        SeatAtKeypad(*edit, 2, StudentId(2002), 2);
    }
    ASSERT_TRUE(TakeStudentAnswer(game, 1, {2, 2}, 1, 4, 30).Taken());
    ASSERT_TRUE(TakeStudentAnswer(game, 2, {2, 1}, 4, 4, 40).Taken());
    GameState played = game.State();
    WriteSession(Course(), played, kNow);
    EXPECT_FALSE(SessionHoldsAnotherSitting(Course(), played)) << "the game kept goes on in its own session";

    GameState read(ActivityKind::Timeline);
    ASSERT_TRUE(ReadSession(Course(), played.Session.Id, read));
    EXPECT_EQ(read.Slots[0].Student, StudentId(1001));
    EXPECT_EQ(read.Slots[0].Version, 2);
    EXPECT_EQ(read.Slots[1].Student, StudentId(2002)) << "the keypad's holder, not the one who left it";
    EXPECT_EQ(read.Slots[1].Version, 2);
    const std::vector<PlayQuestion>& first = read.AsSequence()->Versions.at(0).Entries;
    for (const PlayQuestion& place : first) {
        EXPECT_EQ(place.ResponseOf(1).Answer, 0) << "his first version's answers are beside his keypad";
        EXPECT_EQ(place.ResponseOf(2).Answer, 0) << "the leaver's answers are beside the keypad";
    }
    ASSERT_TRUE(first[0].LeftBy(StudentId(1001)) && first[1].LeftBy(StudentId(1002)));
    EXPECT_EQ(first[0].LeftBy(StudentId(1001))->Given.Answer, 2);
    EXPECT_EQ(first[1].LeftBy(StudentId(1002))->Given.Answer, 3);
    for (int place = 1; place <= 2; ++place)
        EXPECT_EQ(CountPlaceResults(Course(), read, place), CountPlaceResults(Course(), played, place))
            << "place " << place;
}

// A poll, a race and a tug of war ask a question of the class at once: a keypad handed to a newcomer while its
// student's answer stands on the open question keeps that answer as the leaver's there, stored as his, and the newcomer
// is told why his key is not taken there, has no result for it (not even an omitted one), and answers the next
// question.
TEST_F(SessionStoreTest, AKeypadHandedOverMidQuestionKeepsTheLeaversAnswerAndAsksTheNewcomerTheNext) {
    for (const ActivityKind kind : {ActivityKind::Poll, ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameState state(kind);
        for (int q = 1; q <= 3; ++q)
            state.AsSequence()->Version(1).Entries.push_back(
                {.Id = QuestionId(100 + q), .AnswerOrder = u"12345"_qs, .Asked = q <= 2});
        state.AsSequence()->Current = 2;
        for (int keypad = 1; keypad <= 2; ++keypad)
            state.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        Game game(std::move(state));
        ASSERT_TRUE(TakeStudentAnswer(game, 2, 3, 4, 20).Taken());
        {
            GameEdit edit = game.Edit(GamePart::All);
            SeatAtKeypad(*edit, 2, StudentId());
            SeatAtKeypad(*edit, 2, StudentId(2002));
        }
        EXPECT_THAT(TakeStudentAnswer(game, 2, 1, 4, 30).Refusal.toStdString(),
                    testing::HasSubstr("the one its student before gave"));
        EXPECT_TRUE(TakeStudentAnswer(game, 1, 4, 4, 30).Taken());
        {
            GameEdit edit = game.Edit(GamePart::All);
            edit->AsSequence()->Version(1).Entries[1].Status = PanelStatus::CorrectMarked();
            edit->AsSequence()->Version(1).Entries[2].Asked = true;
            edit->AsSequence()->Current = 3;
        }
        EXPECT_TRUE(TakeStudentAnswer(game, 2, 2, 4, 40).Taken()) << "the next question asks him";

        GameState played = game.State();
        WriteSession(Course(), played, kNow);
        std::map<StudentId, std::vector<std::pair<int, int>>> rows;  // place and answer
        for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, played.Session.Id))
            for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
                rows[result.Student].emplace_back(place.Order, result.Answer);
        for (auto& [student, answers] : rows)
            std::ranges::sort(answers);
        using P = std::pair<int, int>;
        EXPECT_THAT(rows[StudentId(1002)], testing::Contains(P{2, 3}));
        EXPECT_THAT(rows[StudentId(2002)], testing::Not(testing::Contains(testing::Key(2))));
        EXPECT_THAT(rows[StudentId(2002)], testing::Contains(P{3, 2}));
        EXPECT_THAT(rows[StudentId(1001)], testing::Contains(P{2, 4}));
    }
}

// A poll asks the whole class version 1's questions, whatever version each checked in with: the session keeps every
// student's answers there, and no place of a version the class was never shown. So too for a keypad that changes hands
// at a late sign-in to a student of another version.
TEST_F(SessionStoreTest, APollGivenInVersionsKeepsEveryAnswerUnderTheQuestionsItAsked) {
    GameState poll(ActivityKind::Poll);
    Sequence& sequence = *poll.AsSequence();
    for (int v = 1; v <= 2; ++v)
        for (int q = 1; q <= 3; ++q)
            sequence.Version(v).Entries.push_back(
                {.Id = QuestionId(100 * v + q), .AnswerOrder = u"12345"_qs, .Asked = v == 1});
    sequence.Current = 3;
    poll.Slots[0] = {.Student = StudentId(1001), .Version = 1};
    poll.Slots[1] = {.Student = StudentId(1002), .Version = 2};
    poll.Slots[2] = {.Student = StudentId(1003), .Version = 1};
    std::vector<PlayQuestion>& asked = sequence.Version(1).Entries;
    for (int q = 1; q <= 2; ++q)
        for (int keypad = 1; keypad <= 3; ++keypad)
            asked[size_t(q - 1)].SetResponse(keypad, q, 10 * keypad);
    SeatAtKeypad(poll, 3, StudentId());
    SeatAtKeypad(poll, 3, StudentId(1004), 2);
    asked[2].SetResponse(3, 4, 40);
    asked[2].Status = PanelStatus::CorrectMarked();

    WriteSession(Course(), poll, kNow);
    std::map<StudentId, std::vector<std::pair<int, int>>> rows;
    for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, poll.Session.Id)) {
        EXPECT_EQ(place.Version, 1) << "the class was asked version 1 alone";
        for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
            rows[result.Student].emplace_back(place.Order, result.Answer);
    }
    for (auto& [student, answers] : rows)
        std::ranges::sort(answers);
    using P = std::pair<int, int>;
    EXPECT_THAT(rows[StudentId(1002)], ElementsAre(P{1, 1}, P{2, 2}, P{3, 0}));
    EXPECT_THAT(rows[StudentId(1003)], ElementsAre(P{1, 1}, P{2, 2}));
    EXPECT_THAT(rows[StudentId(1004)], ElementsAre(P{3, 4}));
    EXPECT_EQ(CountStudentResults(Course(), poll, 2).Total(), 3);
    // The place's figures in play count each of them too: the leaver, and the student of version 2.
    EXPECT_EQ(CountPlaceResults(Course(), poll, 1).Total(), 3);
    EXPECT_EQ(CountPlaceResults(Course(), poll, 3).Total(), 3);
}

// A race, a tug of war and a poll ask the whole class version 1's questions, whatever version each student checked in
// with: played in two versions, with a student changing his version at a late sign-in mid-question and another between
// questions, every answer is stored once under the question it answered, counted once in its figures and in its
// student's, and a game kept and resumed between writes the same.
TEST_F(SessionStoreTest, AGamePlayedInVersionsAQuestionAtATimeKeepsEveryAnswerUnderTheQuestionItAnswered) {
    using P = std::pair<int, int>;
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::Tug, ActivityKind::Poll}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameState state(kind);
        // Version 2 asks the same questions in another order, as versions made for a test do.
        for (int q = 1; q <= 3; ++q) {
            state.AsSequence()->Version(1).Entries.push_back(
                {.Id = QuestionId(100 + q), .AnswerOrder = u"12345"_qs, .Asked = kind == ActivityKind::Poll});
            state.AsSequence()->Version(2).Entries.push_back({.Id = QuestionId(104 - q), .AnswerOrder = u"12345"_qs});
        }
        state.Slots[0] = {.Student = StudentId(1001), .Version = 1};
        state.Slots[1] = {.Student = StudentId(1002), .Version = 2};
        Game game(std::move(state));
        const auto ask = [&game](int place) {
            GameEdit edit = game.Edit(GamePart::All);
            edit->AsSequence()->Current = place;
        };
        const auto close = [&game](int place) {
            game.Edit(GamePart::All)->AsSequence()->Version(1).Entries[size_t(place - 1)].Status =
                PanelStatus::CorrectMarked();
        };
        // As the late sign-in's Roll Call seats him again with the version he pressed.
        const auto choose = [&game](int keypad, int version) {
            GameEdit edit = game.Edit(GamePart::All);
            SeatAtKeypad(*edit, keypad, edit->Slots[size_t(keypad - 1)].Student, version);
            edit->Slots[size_t(keypad - 1)].Version = version;
        };
        ask(1);
        ASSERT_TRUE(TakeStudentAnswer(game, 1, 1, 4, 10).Taken());
        ASSERT_TRUE(TakeStudentAnswer(game, 2, 2, 4, -11).Taken());
        close(1);
        ask(2);
        ASSERT_TRUE(TakeStudentAnswer(game, 2, 3, 4, -12).Taken());
        choose(2, 1);
        ASSERT_TRUE(TakeStudentAnswer(game, 1, 4, 4, -13).Taken());
        close(2);
        GameState kept = *ReadActivityText(WriteActivityText(game.State())).Game;
        Game resumed(std::move(kept));
        {
            GameEdit edit = resumed.Edit(GamePart::All);
            SeatAtKeypad(*edit, 1, StudentId(1001), 2);
            edit->Slots[0].Version = 2;
            edit->AsSequence()->Current = 3;
        }
        ASSERT_TRUE(TakeStudentAnswer(resumed, 1, 1, 4, 14).Taken());
        ASSERT_TRUE(TakeStudentAnswer(resumed, 2, 1, 4, 15).Taken());
        resumed.Edit(GamePart::All)->AsSequence()->Version(1).Entries[2].Status = PanelStatus::CorrectMarked();

        GameState played = resumed.State();
        WriteSession(Course(), played, kNow);
        std::map<StudentId, std::vector<P>> rows;  // version and place, and the answer
        for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, played.Session.Id)) {
            EXPECT_EQ(place.Version, 1) << "the class was asked version 1 alone";
            for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
                rows[result.Student].emplace_back(place.Version * 10 + place.Order, result.Answer);
        }
        for (auto& [student, answers] : rows)
            std::ranges::sort(answers);
        EXPECT_THAT(rows[StudentId(1001)], ElementsAre(P{11, 1}, P{12, 4}, P{13, 1}));
        EXPECT_THAT(rows[StudentId(1002)], ElementsAre(P{11, 2}, P{12, 3}, P{13, 1}));
        for (int place = 1; place <= 3; ++place) {
            const ResultCounts counts = CountPlaceResults(Course(), played, place);
            EXPECT_EQ(counts.Total(), 2) << "place " << place;
            EXPECT_EQ(counts.Omitted, 0) << "place " << place;
        }
        for (int keypad = 1; keypad <= 2; ++keypad) {
            const ResultCounts counts = CountStudentResults(Course(), played, keypad);
            EXPECT_EQ(counts.Total(), 3) << "keypad " << keypad;
            EXPECT_EQ(counts.Omitted, 0) << "keypad " << keypad;
        }
    }
}

// A tug of war asks the class version 1's questions, but a kept file may come back with an answer under another
// version only, as one taken up from an earlier lesson does: the session keeps it under the version and place it was
// given at, with no omission at version 1's, and every figure, in play and read back as Review Exam reads it, counts
// it there once. Version 1's places asked are all kept; another version's only where it holds an answer.
TEST_F(SessionStoreTest, ATugOfWarKeepsEachAnswerUnderTheVersionItWasGivenTo) {
    GameState tug(ActivityKind::Tug);
    Sequence& sequence = *tug.AsSequence();
    // Version 2 asks the same questions in another order.
    for (int q = 1; q <= 3; ++q) {
        sequence.Version(1).Entries.push_back({.Id = QuestionId(100 + q), .AnswerOrder = u"12345"_qs});
        sequence.Version(2).Entries.push_back({.Id = QuestionId(101 + q % 3), .AnswerOrder = u"12345"_qs});
    }
    tug.Teams.resize(2);
    for (int keypad = 1; keypad <= 4; ++keypad) {
        tug.Slots[keypad - 1] = {.Student = StudentId(1000 + keypad), .Version = keypad % 2 == 0 ? 2 : 1};
        tug.Teams[keypad <= 2 ? 0 : 1].Keypads.push_back(keypad);
    }
    const auto correct = [&](int version, int place) {
        return CorrectPlace(Course().Bank(), sequence.Version(version).Entries[size_t(place - 1)]);
    };
    const auto wrong = [&](int version, int place) { return correct(version, place) % 4 + 1; };
    for (int keypad = 1; keypad <= 4; ++keypad)
        sequence.Version(1).Entries[0].SetResponse(keypad, keypad <= 2 ? correct(1, 1) : wrong(1, 1), 10);
    sequence.Version(1).Entries[1].SetResponse(1, wrong(1, 2), 20);
    sequence.Version(1).Entries[1].SetResponse(3, correct(1, 2), 20);
    // Keypad 2 answered place 2 under version 2 alone; keypad 4 did not answer it.
    sequence.Version(2).Entries[1].SetResponse(2, correct(2, 2), 30);
    sequence.Current = 2;
    std::get<TugPlay>(tug.Play).Asked = 2;

    WriteSession(Course(), tug, kNow);
    using P = std::pair<int, int>;  // version and place
    std::set<P> stored;
    std::map<StudentId, std::vector<std::pair<P, int>>> rows;
    for (const SessionQuestionRow& place : Places().Rows(SessionQuestionRow::BySession, tug.Session.Id)) {
        stored.insert({place.Version, place.Order});
        for (const SessionResultRow& result : Results().Rows(SessionResultRow::BySessionQuestion, place.Id))
            rows[result.Student].push_back({{place.Version, place.Order}, result.Answer});
    }
    EXPECT_EQ(stored, (std::set<P>{{1, 1}, {1, 2}, {2, 2}}));
    for (auto& [student, answers] : rows)
        std::ranges::sort(answers);
    using R = std::pair<P, int>;
    EXPECT_THAT(rows[StudentId(1002)], ElementsAre(R{{1, 1}, correct(1, 1)}, R{{2, 2}, correct(2, 2)}))
        << "no omission at version 1's place 2";
    EXPECT_THAT(rows[StudentId(1004)], ElementsAre(R{{1, 1}, wrong(1, 1)}, R{{1, 2}, 0}));
    const int results = Results().Rows().Count();
    WriteSession(Course(), tug, kNow);
    EXPECT_EQ(Results().Rows().Count(), results) << "written again, nothing more";

    GameState read(ActivityKind::Poll);
    ASSERT_TRUE(ReadSession(Course(), tug.Session.Id, read));
    read.Session.Reviewing = true;
    ASSERT_EQ(read.AsSequence()->Version(2).Entries.size(), 2U);
    EXPECT_EQ(read.AsSequence()->Version(2).Entries[1].ResponseOf(2).Answer, correct(2, 2));
    EXPECT_EQ(read.AsSequence()->Version(1).Entries[1].ResponseOf(2).Answer, 0);
    // Right, omitted and wrong.
    const auto figures = [](const ResultCounts& counts) {
        return std::tuple(counts.Correct, counts.Omitted, counts.Incorrect);
    };
    for (const GameState* game : {&tug, &read}) {
        SCOPED_TRACE(game == &tug ? "in play" : "read back");
        EXPECT_EQ(figures(CountPlaceResults(Course(), *game, 2)), std::tuple(2, 1, 1));
        EXPECT_EQ(figures(CountStudentResults(Course(), *game, 2)), std::tuple(2, 0, 0));
        EXPECT_EQ(figures(CountStudentResults(Course(), *game, 4)), std::tuple(0, 1, 1));
    }
}

TEST_F(SessionStoreTest, ARaceOrATugOfWarEndedEarlyKeepsOnlyTheQuestionsPlayed) {
    struct Case {
        ActivityKind Kind;
        int Current;
        bool CurrentAnswered, CurrentShown;
        int Places;
    };
    for (const Case& c : {Case{ActivityKind::Tug, 2, true, false, 2}, Case{ActivityKind::Tug, 3, false, false, 2},
                          Case{ActivityKind::Race, 1, false, true, 1}, Case{ActivityKind::Race, 1, false, false, 0},
                          Case{ActivityKind::Race, 0, false, false, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.Kind) * 100 + c.Current);
        GameState game(c.Kind);
        for (int keypad = 1; keypad <= 4; ++keypad)
            game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        Sequence& sequence = *game.AsSequence();
        for (int q = 0; q < 10; ++q)
            sequence.Version(1).Entries.push_back({.Id = QuestionId(101 + q), .AnswerOrder = u"12345"_qs});
        sequence.Current = c.Current;
        for (int q = 1; q < c.Current; ++q)
            sequence.Version(1).Entries[size_t(q - 1)].SetResponse(1, 1, 30);
        if (c.Current > 0) {
            PlayQuestion& current = sequence.Version(1).Entries[size_t(c.Current - 1)];
            if (c.CurrentAnswered)
                current.SetResponse(2, 2, 40);
            if (c.CurrentShown)
                current.Status = PanelStatus::CorrectMarked();
        }
        const int places = Places().Rows().Count();
        const int results = Results().Rows().Count();
        WriteSession(Course(), game, kNow);
        EXPECT_EQ(Places().Rows().Count() - places, c.Places);
        // Every student of a question played has a row, one who did not answer too; a question not played has none.
        EXPECT_EQ(Results().Rows().Count() - results, 4 * c.Places);
    }
}

TEST_F(SessionStoreTest, EveryKindKeepsItsActivityWithTheSession) {
    for (const ActivityKind kind :
         {ActivityKind::TeamBoard, ActivityKind::GradedBoard, ActivityKind::Poll, ActivityKind::Timeline,
          ActivityKind::QuickTest, ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameState game = SampleGame(kind);
        WriteSession(Course(), game, kNow);
        StoreSessionActivity(Course(), game, kDefaultUserId);
        const std::optional<GameState> loaded = LoadSessionActivity(Course(), game.Session.Id);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(*loaded == game);
        StoreSessionActivity(Course(), *loaded, kDefaultUserId);
        EXPECT_TRUE(*LoadSessionActivity(Course(), game.Session.Id) == game) << "saved again";
        EXPECT_EQ(Course().TableOf<ActivityTemplateRow>().Rows().Count(),
                  Course().TableOf<SessionRow>().Rows().Count());
    }
}

TEST_F(SessionStoreTest, ASessionLookedBackOnShowsItsAnswersAsTheyWerePlayed) {
    GameState game = SampleGame(ActivityKind::Poll);
    game.Options.Set(Opt::AnswerPrefix, OptionValue::Integer(static_cast<int>(DisplayLabelStyle::Letter)));
    WriteSession(Course(), game, kNow);
    GameState reviewed(ActivityKind::Poll);
    ASSERT_TRUE(ReadSession(Course(), game.Session.Id, reviewed));
    ShowAsPlayed(Course(), reviewed);
    EXPECT_EQ(reviewed.Options.AnswerLabels(), DisplayLabelStyle::Number) << "no activity kept with the session";
    StoreSessionActivity(Course(), game, kDefaultUserId);
    ShowAsPlayed(Course(), reviewed);
    EXPECT_EQ(reviewed.Options.AnswerLabels(), DisplayLabelStyle::Letter);
}

TEST_F(SessionStoreTest, TheEndOfQuestionSaveFollowsTheGame) {
    using enum PressSource;
    const struct {
        ActivityKind Kind;
        PressSource Device;
        int Mode;
        bool Force;
        bool WritesResults;
        bool KeepsActivity;
    } cases[] = {
        {ActivityKind::Poll, Responder, 2, false, true, true},
        {ActivityKind::Poll, Responder, 1, false, false, false},
        {ActivityKind::Poll, Responder, 1, true, true, true},
        // Players at one keyboard who are students of the game's own are recorded as any class is.
        {ActivityKind::Poll, Keyboard, 2, true, true, true},
        {ActivityKind::Timeline, OnScreenRemote, 2, false, true, false},
        {ActivityKind::TeamBoard, Responder, 2, true, false, false},
        {ActivityKind::GradedBoard, Responder, 2, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind) * 100 + static_cast<int>(c.Device) * 10 + c.Mode);
        GameState game = SampleGame(c.Kind, 2, 2);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(c.Device));
        game.Options.Set(Opt::GameMode, OptionValue::Long(c.Mode));
        const int sessions = Course().TableOf<SessionRow>().Rows().Count();
        const int activities = Course().TableOf<ActivityTemplateRow>().Rows().Count();
        SaveSession(Course(), game, kDefaultUserId, kNow, {.Force = c.Force});
        EXPECT_EQ(Course().TableOf<SessionRow>().Rows().Count(), sessions + (c.WritesResults ? 1 : 0));
        EXPECT_EQ(Course().TableOf<ActivityTemplateRow>().Rows().Count(), activities + (c.KeepsActivity ? 1 : 0));
    }
    GameState nobodys = SampleGame(ActivityKind::Poll, 2, 2);
    nobodys.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(Keyboard));
    for (auto& slot : nobodys.Slots)
        slot.Student = {};
    EXPECT_FALSE(SaveSession(Course(), nobodys, kDefaultUserId, kNow, {.Force = true}))
        << "at one keyboard with no player a student, there is nothing to record";
    GameState reviewed = SampleGame(ActivityKind::Poll, 2, 2);
    reviewed.Session.Reviewing = true;
    EXPECT_FALSE(SaveSession(Course(), reviewed, kDefaultUserId, kNow, {.Force = true}));
    EXPECT_FALSE(SaveSession(Course(), reviewed, kDefaultUserId, kNow, {.SessionsOff = true, .Force = true}));
}

// The log says what a save kept: after each question of a race only the game is kept under its session, and the
// results wait for the game's end, which one who reads the log after a lesson must not take for results written.
// The session tables are checked before a game records into them: results whose table claims rows that it does not
// hold, with the sessions' index damaged too, cannot be mended, and that is said at once, as the first answer stored
// would meet it.
TEST_F(SessionStoreTest, TheSessionTablesAreCheckedBeforeAGameRecords) {
    EXPECT_EQ(CheckSessionTables(Course()), QString());
    const QString folder = Course().Folder();
    Course().CloseTables();
    const auto damage = [&](const QString& name, qsizetype at, char to) {
        QByteArray bytes = ReadFileBytes(QDir(folder).filePath(name));
        ASSERT_LT(at, bytes.size());
        bytes[at] = to;
        WriteFileBytes(QDir(folder).filePath(name), bytes);
    };
    damage(u"sesresults.dbf"_qs, 4, '\x28');
    damage(u"sessions.cdx"_qs, ReadFileBytes(QDir(folder).filePath(u"sessions.cdx"_qs)).size() - 20, '\x5a');

    EXPECT_THAT(
        CheckSessionTables(Course()).toStdString(),
        testing::AllOf(testing::HasSubstr("sesresults"), testing::HasSubstr("Could not determine record count")));
    GameState game = SampleGame(ActivityKind::Poll, 3, 2);
    EXPECT_THROW(WriteSession(Course(), game, kNow), DatabaseError) << "the check says what a save would meet";
}

TEST_F(SessionStoreTest, TheLogSaysWhetherASaveWroteTheResults) {
    const DebugLogFile log;
    const auto lastSaveLine = [&log] { return log.LastLineWith(u"FINISHED SAVING SESSION"_qs); };
    GameState race = SampleGame(ActivityKind::Race, 2, 2);
    race.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    race.Options.Set(Opt::GameMode, OptionValue::Long(1));
    ASSERT_TRUE(SaveSession(Course(), race, kDefaultUserId, kNow, {.Force = true}));
    EXPECT_THAT(lastSaveLine().toStdString(), testing::EndsWith("its results and the game kept under it"));
    // Saved again as it stood, it writes no second session, and says so.
    const int sessions = Sessions().Rows().Count();
    ASSERT_TRUE(SaveSession(Course(), race, kDefaultUserId, kNow, {.Force = true}));
    EXPECT_EQ(Sessions().Rows().Count(), sessions);
    EXPECT_THAT(lastSaveLine().toStdString(),
                testing::EndsWith("the game kept under it; the session held every result already"));
    ASSERT_TRUE(SaveSession(Course(), race, kDefaultUserId, kNow, {}));
    EXPECT_THAT(lastSaveLine().toStdString(),
                testing::EndsWith("the game kept under it; its results are written when the game ends"));
    GameState team = SampleGame(ActivityKind::TeamBoard, 2, 2);
    team.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    EXPECT_FALSE(SaveSession(Course(), team, kDefaultUserId, kNow, {}));
    EXPECT_THAT(lastSaveLine().toStdString(), testing::EndsWith("nothing to keep"));
}

/// A poll of three questions kept after the first, whose session was written then (as the statistics do midway):
/// whether the session holds another sitting than the kept game, as each has gone on since.
TEST_F(SessionStoreTest, AKeptGameKnowsTheSessionOfItsOwnSittingFromAnother) {
    const auto keptPoll = [] {
        GameState game(ActivityKind::Poll);
        for (int id : {101, 102, 103})
            game.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id), .AnswerOrder = u"12345"_qs});
        for (int keypad = 1; keypad <= 3; ++keypad) {
            game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
            game.AsSequence()->Version(1).Entries[0].SetResponse(keypad, keypad, 30);
        }
        game.AsSequence()->Version(1).Entries[0].Asked = true;
        return game;
    };
    const struct {
        const char* Case;
        std::function<void(GameState& session, GameState& kept)> Since;
        bool Another;
    } cases[] = {
        {"kept as written", [](GameState&, GameState&) {}, false},
        {"kept after more answers",
         [](GameState&, GameState& kept) {
             kept.AsSequence()->Version(1).Entries[1].Asked = true;
             kept.AsSequence()->Version(1).Entries[1].SetResponse(2, 1, 20);
         },
         false},
        {"an answer changed before keeping",
         [](GameState&, GameState& kept) { kept.AsSequence()->Version(1).Entries[0].SetResponse(1, 4, 50); }, false},
        {"the session went on from the kept game",
         [](GameState& session, GameState&) {
             session.AsSequence()->Version(1).Entries[1].Asked = true;
             session.AsSequence()->Version(1).Entries[1].SetResponse(3, 2, 40);
         },
         true},
        {"another class on the same keypads",
         [](GameState&, GameState& kept) { kept.Slots[1].Student = StudentId(1009); }, true},
        {"other questions in the same places",
         [](GameState&, GameState& kept) { kept.AsSequence()->Version(1).Entries[0].Id = QuestionId(121); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        GameState session = keptPoll();
        WriteSession(Course(), session, kNow);
        GameState kept = session;
        c.Since(session, kept);
        WriteSession(Course(), session, kNow);
        EXPECT_EQ(SessionHoldsAnotherSitting(Course(), kept), c.Another);
    }
    GameState fresh = keptPoll();
    EXPECT_FALSE(SessionHoldsAnotherSitting(Course(), fresh)) << "no session yet";
    fresh.Session.Id = SessionId(999);
    EXPECT_FALSE(SessionHoldsAnotherSitting(Course(), fresh)) << "none that this course holds";
}

}  // namespace
