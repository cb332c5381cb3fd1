#include "game/polls/ui/activity_bar.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QScreen>

#include "game/model/game.h"
#include "game/model/game_state.h"
#include "responders/responder_hub.h"
#include "support/driven_scheduler.h"
#include "support/windows.h"

namespace {

GameState ClassPoll(int questions, int students) {
    GameState state(ActivityKind::Poll);
    Sequence sequence;
    for (int i = 1; i <= questions; ++i) {
        PlayQuestion question;
        question.Id = QuestionId(i);
        sequence.Version(1).Entries.push_back(question);
    }
    state.Content = sequence;
    for (int k = 0; k < students; ++k)
        state.Slots[static_cast<size_t>(k)].Student = StudentId(k + 1);
    return state;
}

// A question's right answer is its number's place among 1 to 4.
ActivityBar::Calls CallsCounting(int& statistics, int& forced) {
    return {.SaveSession = [&forced](bool force) { forced += force ? 1 : 0; },
            .OpenStatistics = [&statistics] { ++statistics; },
            .CorrectAnswer = [](const PlayQuestion& q) { return (q.Id.Number() - 1) % 4 + 1; },
            .AnswerCount = [](const PlayQuestion&) { return 4; },
            .ConfirmClose = [] { return true; },
            .Closed = {}};
}

AnswerPress Press(int keypad, ResponderKey key) {
    return {.Port = 1, .Keypad = keypad, .Key = key, .Time = 0, .Source = PressSource::Responder};
}

TEST(ActivityBarTest, ATenQuestionPollWithAFullClassCountsEveryAnswerOnce) {
    Game game(ClassPoll(10, 49));
    DrivenScheduler scheduler;
    int statistics = 0, forced = 0;
    ActivityBar bar(game, scheduler, 0, CallsCounting(statistics, forced));
    bar.Begin(PollFlow::Opening::New);
    ResponderHub hub;
    hub.SetTop(&bar);
    const auto send = [&hub](const AnswerPress& press) {
        hub.Deliver(press);
        while (hub.Waiting() > 0)
            QCoreApplication::processEvents();
    };
    const QRect screen = bar.screen()->availableGeometry();
    EXPECT_EQ(bar.geometry().bottom(), screen.bottom()) << "docked at the bottom";
    EXPECT_EQ(bar.width(), screen.width());
    Screenshot(bar, u"activity-bar-ready"_qs);

    constexpr ResponderKey kDigits[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4};
    for (int q = 1; q <= 10; ++q) {
        send(Press(0, ResponderKey::Key1));
        ASSERT_EQ(bar.Caption(), u"Answer now!");
        if (q == 1)
            Screenshot(bar, u"activity-bar-answering"_qs);
        for (int keypad = 1; keypad <= 49; ++keypad) {
            send(Press(keypad, kDigits[(keypad + q) % 4]));
            send(Press(keypad, kDigits[(keypad + q) % 4]));
        }
        send(Press(0, ResponderKey::Key2));
        ASSERT_EQ(bar.Caption(), u"Review");
        EXPECT_EQ(bar.Cells().Tally()[0], 0) << "everyone has answered";
        if (q == 2) {
            send(Press(0, ResponderKey::Enter));
            EXPECT_EQ(bar.Cells().CorrectAnswerPopup().text(), u"Correct Answer = 2 ");
            EXPECT_EQ(bar.width(), screen.width()) << "a message does not widen the bar";
            Screenshot(bar, u"activity-bar-review"_qs);
        }
        send(Press(7, ResponderKey::Key1));
        const PlayQuestion& question = game.State().AsSequence()->Versions[0].Entries[static_cast<size_t>(q - 1)];
        for (int keypad = 1; keypad <= 49; ++keypad)
            ASSERT_EQ(question.ResponseOf(keypad).Answer, (keypad + q) % 4 + 1) << "question " << q;
        send(Press(0, ResponderKey::Key1));
    }
    EXPECT_EQ(statistics, 1);
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(game.Option(17).ToInt(), 2);
    EXPECT_EQ(bar.Flow().Mode(), BarMode::Results);
}

TEST(ActivityBarTest, TheKeyboardStandsForTheTeachersRemoteOnly) {
    Game game(ClassPoll(3, 5));
    DrivenScheduler scheduler;
    int statistics = 0, forced = 0;
    struct Case {
        const char* name;
        int teacherKeypad;
        int virtualKey;
        int shift;
        const char* caption;
    };
    const Case cases[] = {
        {"1 starts", 0, '1', 0, "Answer now!"},
        {"numeric pad 1 too", 0, 97, 0, "Answer now!"},
        {"with Shift nothing", 0, '1', 1, "Get Ready..."},
        {"with Ctrl nothing", 0, '1', 2, "Get Ready..."},
        {"a student's teacher remote leaves the keyboard out", 4, '1', 0, "Get Ready..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityBar bar(game, scheduler, c.teacherKeypad, CallsCounting(statistics, forced));
        bar.Begin(PollFlow::Opening::New);
        bar.HandleKeyboardKey(c.virtualKey, c.shift);
        EXPECT_EQ(bar.Caption(), QString::fromLatin1(c.caption));
    }
}

TEST(ActivityBarTest, AnAnswerTimeIsCountedByThePollTimer) {
    Game game(ClassPoll(2, 2));
    DrivenScheduler scheduler;
    int statistics = 0, forced = 0;
    ActivityBar bar(game, scheduler, 0, CallsCounting(statistics, forced));
    bar.Begin(PollFlow::Opening::New);
    bar.TakePress(Press(0, ResponderKey::Key1));
    scheduler.Advance(2500);
    bar.TakePress(Press(1, ResponderKey::Key1));
    scheduler.Advance(1000);
    bar.TakePress(Press(2, ResponderKey::Key3));
    const PlayQuestion& question = *game.Current();
    EXPECT_EQ(question.ResponseOf(1).Time, 2) << "2.5 s is 2, halves to even; right answers are positive";
    EXPECT_EQ(question.ResponseOf(2).Time, -4) << "3.5 s is 4, and negative for a wrong answer";
}

TEST(ActivityBarTest, TheQuestionMenuSwitchesStayingLitAndEndsThePoll) {
    Game game(ClassPoll(2, 2));
    DrivenScheduler scheduler;
    int statistics = 0, forced = 0, closed = 0;
    ActivityBar::Calls calls = CallsCounting(statistics, forced);
    std::vector<int> choices = {5, 5, 7};
    std::vector<QString> fifth;
    calls.ShowMenu = [&](const std::vector<QMenuItem>& items) {
        fifth.push_back(items[4].Caption);
        const int choice = choices.front();
        choices.erase(choices.begin());
        return choice;
    };
    calls.Closed = [&closed] { ++closed; };
    ActivityBar bar(game, scheduler, 0, std::move(calls));
    bar.Begin(PollFlow::Opening::New);
    for (int i = 0; i < 3; ++i)
        bar.TakePress(Press(0, ResponderKey::Question));
    EXPECT_THAT(fifth, testing::ElementsAre(u"Responders Stay Lit", u"Flash Responders", u"Responders Stay Lit"));
    EXPECT_EQ(closed, 1) << "End Poll closes the bar";
    EXPECT_FALSE(game.Option(29).IsSet()) << "the game runs on as it was before the menu";
}

}  // namespace
