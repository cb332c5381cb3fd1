#include "game/play/ui/status_bar.h"

#include <gmock/gmock.h>

#include <QLabel>
#include <QTest>

#include <set>

#include "game/model/game.h"
#include "game/play/random_student.h"
#include "platform/system/random_source.h"
#include "platform/widgets/theme.h"
#include "questions/display/panel/ui/question_panel.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/windows.h"

namespace {

/// Long enough for any flash to run out.
constexpr int kFlashMilliseconds = 40 * 15;

class Host final : public StatusBarHost {
public:
    QuestionPanel* HostQuestionPanel() override { return &panel; }
    QuestionPanel panel;
    void StoreRespondersStayLit(bool stayLit) override { stored.push_back(stayLit); }
    std::vector<bool> stored;
};

/// A poll of three questions on question 1, with students on the given keypads.
std::unique_ptr<Game> PollWith(const std::vector<int>& keypads, ActivityKind kind = ActivityKind::Poll) {
    auto game = std::make_unique<Game>(kind);
    {
        auto edit = game->Edit(GamePart::All);
        for (const int keypad : keypads)
            edit->Slots[keypad - 1].Student = StudentId(1000 + keypad);
        if (Sequence* sequence = edit->AsSequence()) {
            sequence->Version(1).Entries.resize(3);
            sequence->Current = 1;
        }
    }
    return game;
}

std::vector<int> KeypadsUpTo(int last) {
    std::vector<int> keypads;
    for (int k = 1; k <= last; ++k)
        keypads.push_back(k);
    return keypads;
}

struct Fixture {
    explicit Fixture(std::unique_ptr<Game> played, QRect rect = QRect(0, 0, 805, 243)) : game(std::move(played)) {
        bar.InitStatusBar(host, *game, rect);
        bar.SetCurrentBottom(StatusBar::Cells, true);
        bar.SetTimerEnabled(true);
        bar.DrawBoard();
    }
    // As a game does: it records the answer, and the bar shows what became of it.
    void Answer(int slot, int answer, int count, int time) {
        bar.ShowStudentAnswer(slot, answer, TakeStudentAnswer(*game, slot, answer, count, time));
    }
    QColor CellColour(int slot) const { return bar.Surface().pixelColor(bar.CellRect(slot).topLeft() + QPoint(4, 4)); }

    DrivenScheduler scheduler;
    Host host;
    std::unique_ptr<Game> game;
    StatusBar bar{scheduler};
};

// The answer share's green and red bar stands beside the cells, never over one, with a full class of any game.
TEST(StatusBar, TheAnswerShareCoversNoCell) {
    for (const ActivityKind kind : {ActivityKind::Poll, ActivityKind::Race, ActivityKind::Timeline}) {
        for (const int students : {24, 49}) {
            SCOPED_TRACE(static_cast<int>(kind));
            SCOPED_TRACE(students);
            Fixture f(PollWith(KeypadsUpTo(students), kind));
            const QRect share = f.bar.AnswerShareRect();
            for (int slot = 1; slot <= students; ++slot)
                EXPECT_FALSE(f.bar.CellRect(slot).intersects(share)) << "cell " << slot;
            EXPECT_TRUE(f.bar.Surface().rect().contains(share));
        }
    }
}

// On a strip a little narrower than the design's two rows of 25, the cells show a little smaller rather than cut the
// answer share at the right end.
TEST(StatusBar, ANarrowStripShowsTheAnswerShareWhole) {
    for (const int width : {760, 790, 800, 803}) {
        SCOPED_TRACE(width);
        Fixture f(PollWith(KeypadsUpTo(6), ActivityKind::GradedBoard));
        f.bar.SetCellsSize(QSize(width, 50), 1.0);
        EXPECT_LE(f.bar.ShownCells().right(), width - 1);
    }
}

TEST(StatusBar, EachKindOfPressGetsItsStatusAndIsCountedOnce) {
    struct Case {
        const char* name;
        std::vector<int> answers;  // in order, from keypad 3, with 4 answers offered
        int status;
        int recorded;
    };
    const std::vector<Case> cases = {
        {"new answer", {2}, StatusBar::Answered, 2},         {"same again", {2, 2}, StatusBar::Repeated, 2},
        {"changed", {2, 4}, StatusBar::Answered, 4},         {"cleared", {2, 0}, StatusBar::Cleared, 0},
        {"no answer number", {3, 9}, StatusBar::Invalid, 3}, {"below the range", {-1}, StatusBar::Invalid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(PollWith({1, 3, 5}));
        for (const int answer : c.answers)
            f.Answer(3, answer, 4, 12);
        EXPECT_EQ(f.bar.FlashStatus(3), c.status);
        EXPECT_EQ(f.game->Current()->ResponseOf(3).Answer, c.recorded);
        const auto& tally = f.bar.Tally();
        EXPECT_EQ(tally[0], c.recorded == 0 ? 3 : 2);
        if (c.recorded) {
            EXPECT_EQ(tally[c.recorded], 1);
        }
    }
}

TEST(StatusBar, AnEmptySlotHasNoCellAndItsPressesAreIgnored) {
    Fixture f(PollWith({1, 3}));
    f.Answer(2, 1, 4, 5);
    EXPECT_EQ(f.game->Current()->ResponseOf(2).Answer, 0);
    EXPECT_EQ(f.bar.FlashStatus(2), StatusBar::Idle);
    EXPECT_TRUE(f.bar.CellRect(2).isEmpty());
    EXPECT_EQ(f.bar.CellRect(3), QRect(64, 0, 32, 24));
    f.bar.SendStatusClick(QPoint(40, 10));
    EXPECT_EQ(f.bar.ClickedSlot(), 0);
    f.bar.SendStatusClick(QPoint(70, 10));
    EXPECT_EQ(f.bar.ClickedSlot(), 3);
}

// Each click on the bar is logged once, by the screen that shows it, with what became of it: it chooses a responder
// only where the screen reads the cell clicked, or while an answer is corrected.
TEST(StatusBar, EachClickIsLoggedOnceWithWhatBecameOfIt) {
    const DebugLogFile log;
    // The screen that shows the bar outlives it, as a parent does.
    QWidget screen;
    screen.setObjectName(u"frmGame"_qs);
    Fixture f(PollWith({1, 3}, ActivityKind::GradedBoard));
    f.bar.setParent(&screen);
    const struct {
        QPoint At;
        bool Correcting;
        const char* Logged;
    } clicks[] = {
        {{70, 10},
         false,
         "Refused Input: a click on StatusBar at responder 3 by frmGame, a click on a responder's cell "
         "does nothing in this game"},
        {{40, 10}, false, "Refused Input: a click on StatusBar by frmGame, the click is on no responder's cell"},
        {{70, 10}, true, "Acted Input: a click on StatusBar at responder 3 by frmGame"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.Logged);
        f.bar.SetCorrectingAnswer(click.Correcting);
        const qsizetype before = log.Text().count(u"Input: a click on"_qs);
        QTest::mouseClick(f.bar.findChild<QWidget*>(), Qt::LeftButton, {}, click.At);
        EXPECT_EQ(log.Text().count(u"Input: a click on"_qs), before + 1);
        EXPECT_EQ(log.LastLineWith(u"Input: a click on"_qs).section(u' ', 1).toStdString(), click.Logged);
    }
}

TEST(StatusBar, AFlashSettlesOnBlackUnlessRespondersStayLit) {
    Fixture f(PollWith({1, 2}));
    f.Answer(1, 1, 4, 5);
    f.scheduler.Advance(15);
    EXPECT_EQ(f.CellColour(1), QColor(Qt::white)) << "the first half of a flash shows the status colour";
    f.scheduler.Advance(kFlashMilliseconds);
    EXPECT_EQ(f.bar.FlashStatus(1), StatusBar::Settled);
    EXPECT_EQ(f.CellColour(1), QColor(Qt::black));

    f.bar.SetFlashStatusStay(true, true);
    EXPECT_EQ(f.host.stored, std::vector<bool>{true});
    f.Answer(2, 3, 4, 5);
    f.scheduler.Advance(15);
    EXPECT_EQ(f.CellColour(2), BlendColors(Qt::white, Qt::black, 0.3)) << "darkened while it flashes";
    f.scheduler.Advance(kFlashMilliseconds);
    EXPECT_EQ(f.CellColour(2), QColor(Qt::white)) << "then it keeps the full colour";

    f.bar.SetFlashStatusStay(false);
    EXPECT_EQ(f.host.stored.size(), 1U) << "only a recorded change is stored";
    f.bar.DrawCell(2);
    EXPECT_EQ(f.CellColour(2), QColor(Qt::black));
}

// A question looked back on without stay-lit lights the cell of each student who answered it, so that the class sees
// who did; before answering opens the cells wait, dimmed, and take no click.
TEST(StatusBar, AQuestionLookedBackOnMarksWhoAnsweredAndCellsWaitDimmedBeforeAnswering) {
    Fixture f(PollWith({1, 2}));
    f.Answer(1, 1, 4, 5);
    f.scheduler.Advance(kFlashMilliseconds);
    EXPECT_EQ(f.CellColour(1), QColor(Qt::black)) << "while the question runs, a flash is the only sign";
    f.bar.ShowAnswered(true);
    EXPECT_EQ(f.CellColour(1), QColor(Qt::white)) << "answered";
    EXPECT_EQ(f.CellColour(2), QColor(Qt::black)) << "no answer";
    Screenshot(f.bar, u"status-bar-review"_qs);
    f.bar.ShowAnswered(false);
    f.bar.DrawBoard();
    EXPECT_EQ(f.CellColour(1), QColor(Qt::black));

    const QRect cell = f.bar.CellRect(2);
    f.bar.ResetBottom(false);
    EXPECT_TRUE(f.bar.CellRect(2).isEmpty()) << "no click is taken";
    const QImage waiting = f.bar.Surface().copy(cell);
    const QColor fill = waiting.pixelColor(4, 4);
    EXPECT_GT(fill.lightness(), 20) << "the cell shows, though dim";
    EXPECT_LT(fill.lightness(), 80);
    bool numbered = false;
    for (int y = 0; y < waiting.height(); ++y)
        for (int x = 0; x < waiting.width(); ++x)
            numbered = numbered || ContrastRatio(waiting.pixelColor(x, y), fill) >= 3;
    EXPECT_TRUE(numbered) << "its number shows on it";
    Screenshot(f.bar, u"status-bar-waiting"_qs);
    // Who has not answered would show nothing on waiting cells: the key that asks for it is told why.
    EXPECT_EQ(f.bar.OmitStatusUnchangedBecause(), u"the class may not answer yet"_qs);
    f.bar.ResetBottom(true);
    EXPECT_EQ(f.bar.CellRect(2), cell);
    EXPECT_EQ(f.bar.OmitStatusUnchangedBecause(), QString());
}

// A cell shows what it stands for now, drawn as a fresh board would draw it, whatever it showed before: the looks that
// the bar keeps are told apart by fill and number.
TEST(StatusBar, ACellShowsWhatItStandsForNowWhateverItShowedBefore) {
    const std::vector<int> keypads = KeypadsUpTo(49);
    const auto cells = [](const Fixture& f) {
        std::vector<QImage> pictures;
        for (int slot = 1; slot <= 49; ++slot)
            pictures.push_back(f.bar.Surface().copy(f.bar.CellRect(slot)));
        return pictures;
    };
    const auto differing = [](const std::vector<QImage>& shown, const std::vector<QImage>& expected) {
        std::vector<int> apart;
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != expected[i])
                apart.push_back(static_cast<int>(i) + 1);
        return apart;
    };
    Fixture played(PollWith(keypads));
    for (const int keypad : keypads)
        played.Answer(keypad, keypad % 5 == 0 ? 0 : keypad % 4 + 1, 4, 5);
    played.bar.ShowOmitStatus();
    played.scheduler.Advance(kFlashMilliseconds);
    played.bar.ShowAnswered(true);

    Fixture recorded(PollWith(keypads));
    for (const int keypad : keypads)
        if (keypad % 5 != 0)
            (void)recorded.game->SetResponse(keypad, keypad % 4 + 1, 5);
    recorded.bar.ShowAnswered(true);
    const std::vector<QImage> reviewed = cells(recorded);
    EXPECT_THAT(differing(cells(played), reviewed), testing::IsEmpty())
        << "a question looked back on after its flashes";

    played.bar.ShowAnswered(false);
    played.bar.ResetColors();
    const Fixture fresh(PollWith(keypads));
    const std::vector<QImage> atRest = cells(fresh);
    EXPECT_THAT(differing(cells(played), atRest), testing::IsEmpty()) << "the next question's cells at rest";

    for (size_t i = 0; i < atRest.size(); ++i) {
        EXPECT_NE(atRest[i], atRest[(i + 1) % atRest.size()]) << "each cell has its own number, cell " << i + 1;
        EXPECT_EQ(atRest[i] != reviewed[i], (i + 1) % 5 != 0) << "cell " << i + 1 << " is lit as answered";
    }
}

// A page that another has replaced waits hidden to be deleted, and its game may go before it does.
TEST(StatusBar, AFlashPausesWhileItsPageIsPutAway) {
    Fixture f(PollWith({1, 2}));
    QWidget page;
    f.bar.setParent(&page);
    page.show();
    f.Answer(1, 1, 4, 5);
    f.scheduler.Advance(15);
    const int running = f.scheduler.PendingCount();
    page.hide();
    EXPECT_EQ(f.scheduler.PendingCount(), running - 1) << "nothing reads the game meanwhile";
    f.bar.SetTimerEnabled(true);
    EXPECT_EQ(f.scheduler.PendingCount(), running - 1) << "nor when the page asks for the flashes again";
    f.scheduler.Advance(kFlashMilliseconds);
    EXPECT_NE(f.bar.FlashStatus(1), StatusBar::Settled);

    page.show();
    f.scheduler.Advance(kFlashMilliseconds);
    EXPECT_EQ(f.bar.FlashStatus(1), StatusBar::Settled) << "shown again, the flash runs out";
    f.bar.setParent(nullptr);
}

TEST(StatusBar, ACellsNumberReadsOnItsFillThroughoutAFlash) {
    Fixture f(PollWith({1}));
    // The strongest contrast of any pixel of the cell with its fill: its number's.
    const auto numberContrast = [&f] {
        const QRect cell = f.bar.CellRect(1);
        const QColor fill = f.CellColour(1);
        double most = 1;
        for (int y = cell.top() + 2; y < cell.bottom() - 2; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
                most = std::max(most, ContrastRatio(f.bar.Surface().pixelColor(x, y), fill));
        return most;
    };
    f.Answer(1, 1, 4, 5);
    for (int tick = 0; tick < 40; ++tick) {
        f.scheduler.Advance(15);
        EXPECT_GE(numberContrast(), kReadableContrast) << "tick " << tick;
    }
    f.bar.TransBottomDown(false);
    f.scheduler.Advance(1100);
    f.bar.TransBottomDown(false);
    f.scheduler.Advance(1100);
    ASSERT_EQ(f.bar.GetCurrentBottom(), StatusBar::ByAnswer);
    f.bar.DrawCell(1);
    EXPECT_GE(numberContrast(), kReadableContrast) << "on the colour of its answer";
}

TEST(StatusBar, TheOmitBoxShowsTheAnsweredShareAfterTheLastCell) {
    Fixture f(PollWith(KeypadsUpTo(49)));
    const QPoint box(803 - 34 - 1, 50 - 24 - 1);
    const QImage& surface = f.bar.Surface();
    EXPECT_EQ(f.bar.AnswerShareRect().topLeft(), box);
    EXPECT_EQ(surface.pixelColor(box + QPoint(30, 12)), QColor(255, 0, 0));
    EXPECT_EQ(surface.pixelColor(box + QPoint(4, 12)), QColor(255, 0, 0)) << "beside slot 49";

    for (int keypad = 1; keypad <= 49; ++keypad)
        f.Answer(keypad, 1 + keypad % 5, 5, 3);
    EXPECT_EQ(f.bar.Tally(), (std::array<int, 6>{0, 9, 10, 10, 10, 10}));
    EXPECT_EQ(surface.pixelColor(box + QPoint(30, 12)), QColor(0, 255, 0));
}

TEST(StatusBar, ShowingWhoHasNotAnsweredMarksThemForAWhile) {
    Fixture f(PollWith({1, 2, 3}));
    f.Answer(2, 1, 4, 5);
    f.scheduler.Advance(kFlashMilliseconds);
    f.bar.ShowOmitStatus();
    EXPECT_EQ(f.bar.FlashStatus(1), StatusBar::Cleared);
    EXPECT_EQ(f.bar.FlashStatus(2), StatusBar::Settled);
    EXPECT_EQ(f.bar.FlashStatus(3), StatusBar::Cleared);
    Screenshot(f.bar, u"status-bar-omitted"_qs);
    const QImage shown = f.bar.Surface().copy(f.bar.AnswerShareRect());
    f.scheduler.Advance(150 * 15);
    EXPECT_NE(f.bar.Surface().copy(f.bar.AnswerShareRect()), shown) << "the number goes after its time";
}

TEST(StatusBar, ARandomPickTakesOnlySlotsInUse) {
    Fixture f(PollWith({4, 9, 30}));
    RandomSource random{7};
    std::set<int> picks;
    for (int i = 0; i < 40; ++i)
        picks.insert(PickRandomStudent(*f.game, random));
    EXPECT_EQ(picks, (std::set<int>{4, 9, 30}));
    f.bar.ShowPicked(9);
    EXPECT_EQ(f.bar.FlashStatus(9), StatusBar::Picked);
    f.scheduler.Advance(kFlashMilliseconds);
    EXPECT_EQ(f.bar.FlashStatus(9), StatusBar::Idle) << "a pick's flash ends in nothing";

    f.bar.SetCurrentBottom(StatusBar::Shares, false);
    f.bar.ShowPicked(30);
    f.scheduler.Advance(kFlashMilliseconds);
    EXPECT_EQ(f.bar.FlashStatus(30), StatusBar::Picked) << "without the cells there is no flash to end it";

    Fixture none(PollWith({}));
    EXPECT_EQ(PickRandomStudent(*none.game, random), 0);
}

TEST(StatusBar, PaletteDependsOnTheGame) {
    Fixture poll(PollWith({1}));
    Fixture timeline(PollWith({1}, ActivityKind::Timeline));
    EXPECT_EQ(poll.bar.GetFlashStatusColor(StatusBar::Answered), QColor(Qt::white));
    EXPECT_EQ(timeline.bar.GetFlashStatusColor(StatusBar::Answered), QColor(0, 255, 0));
    EXPECT_EQ(poll.bar.GetFlashStatusColor(StatusBar::Settled), QColor(Qt::black));
}

TEST(StatusBar, TugOfWarTeamsMeetInTheMiddle) {
    auto game = std::make_unique<Game>(ActivityKind::Tug);
    {
        auto edit = game->Edit(GamePart::All);
        for (int keypad = 1; keypad <= 34; ++keypad) {
            edit->Slots[keypad - 1].Student = StudentId(keypad);
            edit->TeamNumber(keypad <= 29 ? 1 : 2)->Keypads.push_back(keypad);
        }
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    }
    Fixture f(std::move(game), QRect(0, 0, 1280, 200));
    // In as few rows as fit beside the middle, clear of the answer share: two rows of 15 for a team of 29, the teams
    // 224 apart. The rows stand in the strip's middle at one keyboard too, with no empty band above them.
    const int middle = 1280 / 2;
    const int left = middle - 112 - 15 * 32;
    const int top = (200 - 2 * 24) / 2;
    EXPECT_EQ(f.bar.CellRect(1).topLeft(), QPoint(left, top));
    EXPECT_EQ(f.bar.CellRect(15).topLeft(), QPoint(left + 14 * 32, top));
    EXPECT_EQ(f.bar.CellRect(16).topLeft(), QPoint(left + 32, top + 24)) << "a partial last row moves to the middle";
    EXPECT_EQ(f.bar.CellRect(30).topLeft(), QPoint(middle + 112, top));
    // Team 2's first responder is numbered 1 again.
    const QImage one = f.bar.Surface().copy(f.bar.CellRect(1));
    EXPECT_EQ(f.bar.Surface().copy(f.bar.CellRect(30)), one);
}

// The game keeps the turns; the bar's arrows blink on the team whose turn it is.
TEST(StatusBar, TeamsAtOneKeyboardAnswerByTurnsUnderBlinkingArrows) {
    auto game = std::make_unique<Game>(ActivityKind::Tug);
    {
        auto edit = game->Edit(GamePart::All);
        for (int keypad = 1; keypad <= 5; ++keypad) {
            edit->Slots[keypad - 1].Student = StudentId(keypad);
            edit->TeamNumber(keypad <= 3 ? 1 : 2)->Keypads.push_back(keypad);
        }
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
        edit->Options.Set(Opt::ResponseOrder, OptionValue::Integer(2));  // a team completes, then the other
        if (Sequence* sequence = edit->AsSequence()) {
            sequence->Version(1).Entries.resize(1);
            sequence->Current = 1;
        }
    }
    Fixture f(std::move(game), QRect(0, 0, 1280, 200));
    ASSERT_TRUE(f.bar.TeamTurnMode());
    TeamTurns turns([&f](int slot) { return f.game->Current()->ResponseOf(slot).Answer > 0; });
    turns.Starting = 2;  // so that the left team starts this question
    turns.Reset(3, 2, false);
    QLabel left, right;
    f.bar.ShowTurns(&turns, &left, &right);
    ASSERT_EQ(turns.Remote, 1);
    const auto arrowOn = [](const QLabel& arrow) {
        return arrow.pixmap().toImage() == StatusBar::ArrowPicture(true).toImage();
    };
    f.scheduler.Advance(1000);
    EXPECT_TRUE(arrowOn(left));
    EXPECT_FALSE(arrowOn(right));

    std::vector<int> order;
    for (int press = 0; press < 7 && turns.Remote != 0; ++press) {
        const int remote = turns.Remote;
        // The second player first clears his key, which takes no turn.
        const int answer = remote == 2 && std::ranges::count(order, 2) == 0 ? 0 : 1;
        f.Answer(remote, answer, 4, 10);
        turns.Next(TeamTurns::Order::Switching, 3, 2);
        order.push_back(remote);
        if (remote == 4) {
            f.scheduler.Advance(1000);
            EXPECT_TRUE(arrowOn(right) && !arrowOn(left)) << "the right team's turn";
        }
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 3, 4, 5}));
    EXPECT_TRUE(turns.AllAnswered);
    f.scheduler.Advance(1000);
    EXPECT_FALSE(arrowOn(left) || arrowOn(right)) << "nobody's turn";
    Screenshot(f.bar, u"status-bar-team-turns"_qs);
}

TEST(StatusBar, TheShareOfEachAnswerShowsOnItsBar) {
    // 20 responders: 10 without an answer, 3 on answer 1, 2 on answer 2, 5 on answer 4.
    Fixture f(PollWith(KeypadsUpTo(20)));
    const std::vector<std::pair<int, int>> answers = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2},
                                                      {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 4}};
    for (const auto& [keypad, answer] : answers)
        f.Answer(keypad, answer, 5, 10);
    f.bar.TransBottomDown();
    f.scheduler.Advance(1100);
    EXPECT_EQ(f.bar.GetCurrentBottom(), StatusBar::Shares);
    struct Bar {
        int n;
        QString text;
    };
    const std::vector<Bar> bars = {
        {0, u"Omit\n10/20 = 50%"_qs},
        {1, u"Choice (1)\n3/20 = 15%"_qs},
        {2, u"(2)\n10%"_qs},
        {3, {}},
        {4, u"Choice (4)\n5/20 = 25%"_qs},
        {5, {}},
    };
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.n);
        EXPECT_EQ(f.bar.ShareText(bar.n), bar.text);
    }
    EXPECT_EQ(f.bar.ShareBar(3).width(), 0);
    EXPECT_EQ(f.bar.ShareBar(1).x(), f.bar.ShareBar(0).right() + 1) << "each bar starts where the last ended";
    // Each share reads on its bar's colour, as drawn.
    const QImage drawn = f.bar.grab().toImage();
    int checked = 0;
    for (QLabel* label : f.bar.findChildren<QLabel*>()) {
        for (int n = 0; n < 6; ++n) {
            if (label->isHidden() || f.bar.ShareText(n).isEmpty() || label->text() != f.bar.ShareText(n))
                continue;
            label->ensurePolished();
            const QPoint corner = label->parentWidget()->mapTo(&f.bar, f.bar.ShareBar(n).topLeft() + QPoint(2, 2));
            EXPECT_GE(ContrastRatio(label->palette().color(QPalette::WindowText), drawn.pixelColor(corner)),
                      kReadableContrast)
                << n;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4);
    Screenshot(f.bar, u"status-bar-shares"_qs);

    f.bar.TransBottomDown();
    f.scheduler.Advance(1100);
    EXPECT_EQ(f.bar.GetCurrentBottom(), StatusBar::ByAnswer);
    EXPECT_EQ(f.CellColour(6), QColor(255, 128, 0)) << "the cells take the colour of their answer's bar";
    Screenshot(f.bar, u"status-bar-by-answer"_qs);

    f.bar.TransBottomDown();
    EXPECT_EQ(f.bar.GetCurrentBottom(), StatusBar::ByAnswer) << "there is no further face";

    f.bar.ResetBottom();
    f.scheduler.Advance(1100);
    EXPECT_TRUE(f.bar.Sliding()) << "two slides back to the cells, one after the other";
    f.scheduler.Advance(1100);
    EXPECT_FALSE(f.bar.Sliding());
    EXPECT_EQ(f.bar.GetCurrentBottom(), StatusBar::Cells);
    EXPECT_EQ(f.CellColour(6), QColor(Qt::black));
}

// Each answer has one colour wherever the class sees it: its bar beside the question, its share and its students'
// cells coloured by answer.
TEST(StatusBar, EachAnswerHasOneColourOnTheQuestionTheSharesAndTheCells) {
    Fixture f(PollWith(KeypadsUpTo(5)));
    for (int answer = 1; answer <= 5; ++answer)
        f.Answer(answer, answer, 5, 10);
    f.bar.TransBottomDown();
    f.scheduler.Advance(1100);
    ASSERT_EQ(f.bar.GetCurrentBottom(), StatusBar::Shares);
    const QImage shares = f.bar.grab().toImage();
    std::array<QColor, 6> shared;
    for (int answer = 1; answer <= 5; ++answer) {
        const QRect bar = f.bar.ShareBar(answer);
        ASSERT_GT(bar.width(), 4) << answer;
        // The shares' face holds the check mark too.
        const QWidget& face = *f.bar.CheckMark().parentWidget();
        shared[answer] = shares.pixelColor(face.mapTo(&f.bar, bar.bottomLeft() + QPoint(2, -2)));
    }
    f.bar.TransBottomDown();
    f.scheduler.Advance(1100);
    ASSERT_EQ(f.bar.GetCurrentBottom(), StatusBar::ByAnswer);
    for (int answer = 1; answer <= 5; ++answer) {
        SCOPED_TRACE(answer);
        const auto* beside = f.host.panel.findChild<QWidget*>(u"answerBar%1"_qs.arg(answer));
        ASSERT_NE(beside, nullptr);
        EXPECT_EQ(beside->palette().color(QPalette::Window), shared[answer]) << "the bar beside the question";
        EXPECT_EQ(f.CellColour(answer), shared[answer]) << "the cell of a student who chose it";
    }
}

TEST(StatusBar, TheCorrectAnswerShowsAsACheckWhereItFitsElseAsAMessage) {
    Fixture f(PollWith(KeypadsUpTo(10)));
    for (int keypad = 1; keypad <= 10; ++keypad)
        f.Answer(keypad, keypad <= 9 ? 1 : 2, 4, 10);
    f.bar.ShowCorrectAnswerPopup(1, u"Correct Answer = 1)"_qs);
    EXPECT_FALSE(f.bar.CorrectAnswerPopup().isHidden()) << "on the cells the message shows";
    EXPECT_TRUE(f.bar.CheckMark().isHidden());
    f.bar.HideCorrectAnswerPopup();

    f.bar.TransBottomDown();
    f.scheduler.Advance(1100);
    f.bar.ShowCorrectAnswerPopup(1, u"Correct Answer = 1)"_qs);
    EXPECT_FALSE(f.bar.CheckMark().isHidden()) << "a wide bar takes the check";
    EXPECT_EQ(f.bar.CheckMark().x(), f.bar.ShareBar(1).x());
    EXPECT_TRUE(f.bar.CorrectAnswerPopup().isHidden());
    Screenshot(f.bar, u"status-bar-check"_qs);
    f.bar.HideCorrectAnswerPopup();

    f.bar.ShowCorrectAnswerPopup(2, u"Correct Answer = 2)"_qs);
    EXPECT_TRUE(f.bar.CheckMark().isHidden()) << "a narrow bar has no room";
    EXPECT_FALSE(f.bar.CorrectAnswerPopup().isHidden());
    EXPECT_EQ(f.bar.CorrectAnswerPopup().text(), u"Correct Answer = 2)"_qs);
    f.bar.HideCorrectAnswerPopup();

    f.bar.ShowCorrectAnswerPopup(10, {});
    EXPECT_TRUE(f.bar.CheckMark().isHidden() && f.bar.CorrectAnswerPopup().isHidden());

    f.bar.ShowCorrectAnswerMessage();
    EXPECT_FALSE(f.bar.CorrectAnswerMessage().isHidden());
    Screenshot(f.bar, u"status-bar-message"_qs);
    f.bar.HideCorrectAnswerMessage();
    EXPECT_TRUE(f.bar.CorrectAnswerMessage().isHidden());
}

// A face that slides in comes up beneath what stands over the cells: the correct answer, shown as the slide runs,
// stays in sight once it has ended, so that putting it away changes what the class sees.
TEST(StatusBar, TheCorrectAnswerStaysInSightAsTheCellsSlideIn) {
    // A strip with no room beneath the cells, where the message stands over them.
    Fixture f(PollWith(KeypadsUpTo(10)), QRect(0, 0, 805, 60));
    for (int keypad = 1; keypad <= 10; ++keypad)
        f.Answer(keypad, 1, 4, 10);
    f.bar.TransBottomDown();
    f.scheduler.Advance(1100);
    f.bar.TransBottomUp();
    f.bar.ShowCorrectAnswerPopup(1, u"Correct Answer = 1)"_qs);
    f.scheduler.Advance(1100);
    ASSERT_FALSE(f.bar.Sliding());
    Screenshot(f.bar, u"status-bar-answer-over-cells"_qs);
    const QImage shown = f.bar.grab().toImage();
    f.bar.HideCorrectAnswerPopup();
    EXPECT_NE(shown, f.bar.grab().toImage()) << "it stood beneath the cells";
}

TEST(StatusBar, GrownWithItsScreenWhatStandsOverTheCellsGrowsAndAClickStillFindsItsCell) {
    // A race's strip at 1920 by 1080: the cells show about 1.6 times their design size.
    Fixture race(PollWith(KeypadsUpTo(10), ActivityKind::Race), QRect(0, 0, 1280, 108));
    race.bar.SetCellsSize({1280, 108});
    race.bar.ShowCorrectAnswerMessage();
    EXPECT_GE(race.bar.CorrectAnswerMessage().font().pixelSize(), 30);
    EXPECT_GE(race.bar.CorrectAnswerMessage().width(), 481 * 3 / 2);
    race.bar.HideCorrectAnswerMessage();
    for (int keypad = 1; keypad <= 10; ++keypad)
        race.Answer(keypad, keypad <= 5 ? 1 : 2, 4, 10);
    race.bar.TransBottomDown(false);
    race.scheduler.Advance(1100);
    EXPECT_GE(race.bar.ShareBar(2).right(), 1270) << "the shares span the whole strip";
    EXPECT_GE(race.bar.ShareBar(2).height(), 49 * 3 / 2);
    race.bar.ShowCorrectAnswerPopup(0, u"No Correct Answer Given"_qs);
    EXPECT_GE(race.bar.CorrectAnswerPopup().font().pixelSize(), 30);
    Screenshot(race.bar, u"status-bar-grown-shares"_qs);

    // A tug of war's strip at 1920 by 1080 draws each cell 1.8 times as large.
    auto game = std::make_unique<Game>(ActivityKind::Tug);
    {
        auto edit = game->Edit(GamePart::All);
        for (int keypad = 1; keypad <= 6; ++keypad) {
            edit->Slots[keypad - 1].Student = StudentId(keypad);
            edit->TeamNumber(keypad <= 3 ? 1 : 2)->Keypads.push_back(keypad);
        }
    }
    Fixture tug(std::move(game), QRect(0, 0, 1900, 150));
    tug.bar.SetCellsSize({1900, 150}, 1.8);
    const QRect cell = tug.bar.CellRect(5);
    const QPoint shown = (QPointF(cell.center()) * 1.8).toPoint();
    QWidget* cells = tug.bar.childAt(shown);
    ASSERT_NE(cells, nullptr);
    QTest::mouseClick(cells, Qt::LeftButton, {}, cells->mapFrom(&tug.bar, shown));
    EXPECT_EQ(tug.bar.ClickedSlot(), 5);
    EXPECT_LE(cell.right() * 1.8, 1900) << "the right team stays on the strip";
    Screenshot(tug.bar, u"status-bar-grown-tug"_qs);
}

TEST(StatusBar, TheCellsGrowAsFarAsTheStripLetsThemAndAClickStillFindsItsCell) {
    // A strip of the design's width, a race's at 1920 by 1080 with a class and with a few, one that is wide but low,
    // and a race's beside the teacher's remote at 800 by 600, narrower than the design's rows: the cells in use fill as
    // much of each as their rows let them, never cut off, never under the answer share, never smaller than the
    // design's two rows of 25 would show.
    struct Case {
        QSize Strip;
        int Students;
        double LeastGrowth;
    };
    for (const Case& c : {Case{QSize(805, 243), 30, 1.5},
                          {QSize(1446, 108), 30, 2.1},
                          {QSize(1280, 108), 24, 2.1},
                          {QSize(1280, 108), 4, 2.1},
                          {QSize(1446, 60), 30, 1.2},
                          {QSize(648, 60), 30, 1.2},
                          {QSize(648, 60), 49, 648.0 / 803}}) {
        Fixture race(PollWith(KeypadsUpTo(c.Students), ActivityKind::Race), QRect(QPoint(), c.Strip));
        race.bar.SetCellsSize(c.Strip);
        const std::string at = std::to_string(c.Strip.width()) + "x" + std::to_string(c.Strip.height()) + " with " +
                               std::to_string(c.Students);
        const QRect shownCells = race.bar.ShownCells();
        EXPECT_TRUE(race.bar.rect().contains(shownCells)) << at;
        const double growth = double(shownCells.height()) / race.bar.Surface().height();
        EXPECT_GE(growth, c.LeastGrowth - 0.02) << at;
        for (int slot = 1; slot <= c.Students; ++slot) {
            EXPECT_TRUE(race.bar.Surface().rect().contains(race.bar.CellRect(slot))) << at << " cell " << slot;
            EXPECT_FALSE(race.bar.CellRect(slot).intersects(race.bar.AnswerShareRect())) << at << " cell " << slot;
        }
        // On a projector's strip, whose height sets how large the cells grow, the cells and the share stand across
        // it, not in its left part.
        if (c.Strip.height() == 108) {
            const double span = (race.bar.AnswerShareRect().right() - race.bar.CellRect(1).left()) * growth;
            EXPECT_GE(span, c.Strip.width() * 0.75) << at;
        }
        const QPoint shown = (QPointF(race.bar.CellRect(c.Students).center()) * growth).toPoint();
        QWidget* cells = race.bar.childAt(shown);
        ASSERT_NE(cells, nullptr) << at;
        QTest::mouseClick(cells, Qt::LeftButton, {}, cells->mapFrom(&race.bar, shown));
        EXPECT_EQ(race.bar.ClickedSlot(), c.Students) << at;
        Screenshot(race.bar,
                   u"status-bar-grown-%1x%2-%3"_qs.arg(c.Strip.width()).arg(c.Strip.height()).arg(c.Students));
    }
}

TEST(StatusBar, OnePlayerHasItsStatusAcrossTheWholeBar) {
    Fixture two(PollWith({1}, ActivityKind::Race));
    two.bar.InitStudentInfo(2);
    two.bar.SetStudentStatus(2, u"Question 4"_qs, Qt::yellow);
    EXPECT_FALSE(two.bar.StudentStatus(1).isHidden());
    EXPECT_EQ(two.bar.StudentStatus(2).text(), u"Question 4"_qs);
    Screenshot(two.bar, u"status-bar-two-players"_qs);

    Fixture one(PollWith({1}, ActivityKind::Race));
    one.bar.InitStudentInfo(1);
    EXPECT_TRUE(one.bar.StudentStatus(2).isHidden());
    EXPECT_EQ(one.bar.StudentStatus(1).geometry().left(), 0);
    EXPECT_EQ(one.bar.StudentStatus(1).width(), one.bar.width());
}

}  // namespace
