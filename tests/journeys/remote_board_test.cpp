#include <gmock/gmock.h>

#include <QRegularExpression>

#include <map>
#include <tuple>

#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game_state.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"

// A whole graded question wall played from the teacher's wand alone, with one student's wand for each team, through
// the receiver: every press that reaches the board is logged as acted on or refused, no lock is left when it closes,
// and every answer reaches the course's sessions.

namespace {

using enum ResponderKey;

constexpr int kTeams = 3;
constexpr int kStudents = kTeams;  // one wand a team
constexpr int kQuestions = int(std::size(kCellQuestions));

int AnswerOf(int keypad, int question) {
    return (keypad + question) % 2 + 1;
}

/// The presses that the hub gave the board, and those the board logged as acted on or refused, by wand and key.
struct PressAccount {
    std::map<std::pair<int, int>, int> Given;
    std::map<std::pair<int, int>, int> Settled;
};

/// From the board's start to the main menu after it: the hub names the main window around the board as the target.
PressAccount AccountOf(const QString& log) {
    static const QRegularExpression given(u"Recieved Input: Wand = (\\d+), Key = (\\d+) to (frmGame|frmMain)"_qs);
    static const QRegularExpression settled(u"frmGame: the press of key (\\d+) on keypad (\\d+) (acted|is refused)"_qs);
    PressAccount account;
    const QStringList lines = log.split(u'\n');
    const qsizetype from = lines.indexOf(QRegularExpression(u".*frmGame activated.*"_qs));
    const qsizetype to = lines.indexOf(QRegularExpression(u".*Screen state 3.*"_qs), from);
    for (const QString& line : lines.mid(from, to < 0 ? -1 : to - from)) {
        if (const QRegularExpressionMatch match = given.match(line); match.hasMatch())
            ++account.Given[{match.captured(1).toInt(), match.captured(2).toInt()}];
        if (const QRegularExpressionMatch match = settled.match(line); match.hasMatch())
            ++account.Settled[{match.captured(2).toInt(), match.captured(1).toInt()}];
    }
    return account;
}

class RemoteBoard : public testing::Test {
protected:
    void SetUpTeams() {
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents);
        room_.Snap(u"remote-board"_qs);
    }

    void PlayAQuestion(int question) {
        room_.AnswerOnTheWall(
            question, kStudents, [question](int keypad) { return AnswerOf(keypad, question); }, u"remote-board"_qs);
        // Back at the board, the teacher's to choose: nothing holds the clocks or the class's answers.
        std::ignore = room_.AwaitAtRest([question](const GameState& game) {
            const Board& board = *game.AsBoard();
            return board.Stage == 0 && board.Columns[0].Slots[size_t(question - 1)].Status != 0;
        });
    }

    Classroom room_{kStudents};
};

TEST_F(RemoteBoard, AWholeGradedWallFromTheTeachersWandAccountsForEveryPress) {
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    QString closing;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall(/*fromTheRemote=*/true);
        SetUpTeams();
        for (int question = 1; question <= kQuestions; ++question)
            PlayAQuestion(question);
        (void)room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Ended; });
        room_.Snap(u"remote-board-end"_qs);
        // The teacher's close key, and A, Yes, to keeping the results the end recorded.
        room_.TeacherUntil(UpperLeft, u"Message: Would you like to save this session and record its results"_qs);
        room_.TeacherUntil(Key1, u"Message: Activity saved!"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        // The board tells what stands as it closes once the teacher has answered, and the close is certain.
        closing = room_.Log().All();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-board-failed"_qs);
        throw;
    }

    const QString log = room_.Log().All();
    const PressAccount account = AccountOf(log);
    ASSERT_FALSE(account.Given.empty());
    int given = 0;
    for (const auto& [press, count] : account.Given) {
        given += count;
        EXPECT_EQ(account.Settled.contains(press) ? account.Settled.at(press) : 0, count)
            << "wand " << press.first << ", key " << press.second << " given to the board, not all accounted for";
    }
    std::printf("remote board journey: %d presses reached the board, each acted on or refused\n", given);
    ExpectEveryPressAccountedFor(log, "graded wall");
    static const QRegularExpression rest(
        u"frmGame closing: input gate (\\w+), responders locked by (.+), (\\d+) presses waiting, clocks ([^\\r\\n]+)"_qs);
    const QRegularExpressionMatch atClose = rest.match(closing);
    ASSERT_TRUE(atClose.hasMatch()) << "no closing line";
    EXPECT_EQ(atClose.captured(1), u"open"_qs);
    EXPECT_EQ(atClose.captured(2), u"none"_qs);
    EXPECT_EQ(atClose.captured(3), u"0"_qs);
    // The close's own questions stand the clocks until the program is back in its loop; nothing else may.
    EXPECT_THAT(atClose.captured(4).toStdString(), testing::AnyOf("free", "held by the teacher's windows"));

    // Every student's answer to every question is in the course's session, as he pressed it.
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    const std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
    ASSERT_EQ(sessions.size(), 1U);
    GameState stored(ActivityKind::GradedBoard);
    ASSERT_TRUE(ReadSession(course, sessions[0].Id, stored));
    for (int question = 1; question <= kQuestions; ++question) {
        const PlayQuestion& asked = stored.AsBoard()->Columns[0].Slots[size_t(question - 1)].Question;
        EXPECT_EQ(asked.Id, QuestionId(kCellQuestions[question - 1]));
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(asked.ResponseOf(keypad).Answer, AnswerOf(keypad, question)) << keypad << " on " << question;
    }
}

}  // namespace
