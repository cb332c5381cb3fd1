#include "game/timeline/ui/timeline_screen.h"

#include <gmock/gmock.h>

#include <QBackingStore>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/game_workspace.h"
#include "game/model/game.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/timeline/timeline_fixture.h"
#include "game/timeline/timeline_layout.h"
#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_stack.h"
#include "questions/generated/generated_questions.h"
#include "responders/key_codes.h"
#include "responders/program/ui/responder_program.h"
#include "responders/serial/responder_services.h"
#include "responders/ui/keyboard_presses.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/sample_games.h"
#include "support/windows.h"

namespace {

using Key = ResponderKey;

class TimelineScreenTest : public testing::Test {
protected:
    /// A screen on a test of `questions` for `students`, answered in part, at `size`.
    TimelineScreen& Show(int students, int questions, QSize size) {
        workspace_.CurrentGame = std::make_unique<Game>(MakeTest(students, questions, 2));
        TimelineScreen::Calls calls;
        calls.Next = [this](Screen next) { nexts_.push_back(next); };
        calls.SaveSession = [this](bool force) { saves_.push_back(force); };
        calls.ShowMenu = [this](const auto&) { return menuChoice_; };
        calls.MakeDistribution = makeDistribution_;
        auto questionsOf = std::make_unique<FakeQuestions>();
        questionsOf->FreeResponse = {104};
        screen_ = std::make_unique<TimelineScreen>(workspace_, std::move(questionsOf), std::move(calls));
        // Not shown, so that the window keeps its size on a small test screen; pictures are grabbed all the same.
        screen_->resize(size);
        screen_->Start();
        // Students spread over the test, some answering, one flagging.
        for (int keypad = 1; keypad <= students; ++keypad) {
            for (int step = 0; step < (keypad * 7) % questions; ++step) {
                std::ignore = screen_->TakePress({.Keypad = keypad, .Key = DigitKey(1 + keypad % 4).value()});
                std::ignore = screen_->TakePress({.Keypad = keypad, .Key = Key::Right});
            }
        }
        std::ignore = screen_->TakePress({.Keypad = 3, .Key = Key::Question});
        return *screen_;
    }

    GameFixture fixture_;
    GameWorkspace& workspace_ = fixture_.Workspace();
    std::unique_ptr<TimelineScreen> screen_;
    std::vector<Screen> nexts_;
    std::vector<bool> saves_;
    int menuChoice_ = 0;
    std::function<GradeDistributionWindow*(QWidget*)> makeDistribution_;
};

// Where the class has names, the students' results are headed by them; a student without one keeps the wand.
TEST_F(TimelineScreenTest, AClassWithNamesHeadsTheStudentsResultsByName) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    const CourseDatabase& course = *workspace_.Course();
    AddSampleClass(course, kDefaultUserId, 3);
    StudentRow ada = *course.TableOf<StudentRow>().Find(StudentId(1001));
    ada.FirstName = u"Ada"_qs;
    ada.LastName = u"Okafor"_qs;
    course.TableOf<StudentRow>().Update(ada);
    TimelineScreen& screen = Show(3, 5, QSize(1024, 768));
    EXPECT_EQ(screen.StudentHeading(1), u"A. Okafor"_qs);
    EXPECT_EQ(screen.StudentHeading(2), u"Wand 2"_qs) << "a numbered stand-in";
}

TEST_F(TimelineScreenTest, TheBoardAndTheResultsFitEachSize) {
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        TimelineScreen& screen = Show(30, 20, size);
        const QString name = u"timeline-%1"_qs.arg(size.width());
        Screenshot(screen, name + u"-board"_qs);
        // Every column lies within the window: the board never reaches past its right edge, nor its bottom. On a
        // full screen it grows, to be read from the back of the room.
        const double scale = screen.Scale();
        for (const ColumnPlace& column : screen.Layout().Columns) {
            EXPECT_LE((column.Rect.right() + 1) * scale, size.width());
            EXPECT_LE((column.Rect.bottom() + 1) * scale, size.height());
        }
        // Nor does it leave a band of the screen empty at its right.
        const auto reachesTheRight = [&screen, size] {
            int right = 0;
            for (const ColumnPlace& column : screen.Layout().Columns)
                right = std::max(right, column.Rect.right() + 1);
            return right * screen.Scale() >= size.width() - screen.Scale() - 1;
        };
        EXPECT_TRUE(reachesTheRight());
        EXPECT_EQ(scale > 1.3, size.width() == 1920) << scale;
        // A flash is painted by the driven clock and ends.
        fixture_.Scheduler().Advance(1000);
        EXPECT_FALSE(screen.Test().IsFlashing(3));

        // The end of the test, with the results shown: the question statistics, then the students'.
        menuChoice_ = 2;
        ExpectMessage(u"show the exam results"_qs, u"Yes"_qs);
        ASSERT_TRUE(screen.Test().Click().IsActed());
        ASSERT_EQ(screen.Test().Showing(), TimelineTest::View::QuestionStatistics);
        EXPECT_FALSE(Child(screen, u"vseBottomPanel"_qs).isHidden());
        Screenshot(screen, name + u"-questions"_qs);
        {
            // The questions' results fill the screen down to the teacher's keys, not only its upper part.
            int lowest = 0;
            for (const ColumnPlace& column : screen.Layout().Columns)
                if (column.Visible)
                    lowest = std::max(lowest, column.Rect.bottom() + 1);
            const int keys = Child(screen, u"vseBottomPanel"_qs).y();
            const int title = Child(screen, u"lblStatsTitle"_qs).height();
            EXPECT_GE(title + lowest * screen.Scale(), keys * 3 / 4) << "the lower part left empty";
            EXPECT_LE(title + lowest * screen.Scale(), keys);
        }
        // The teacher's keys are read from the back of the room too, each text whole inside its key.
        const auto expectKeysRead = [&screen, size] {
            for (int n = 0; n < 5; ++n) {
                const QPushButton& key = *screen.Button(n);
                if (key.isHidden())
                    continue;
                EXPECT_GE(QFontInfo(key.font()).pixelSize(), size.width() == 800 ? 12 : 24) << n;
                const QStringList lines = key.text().split(u'\n');
                for (const QString& line : lines)
                    EXPECT_LE(key.fontMetrics().horizontalAdvance(line) + 8, key.width()) << line.toStdString();
                EXPECT_LE(key.fontMetrics().height() * lines.size(), key.height()) << n;
            }
        };
        expectKeysRead();
        std::ignore = screen.TakePress({.Keypad = 0, .Key = Key::Right});
        Screenshot(screen, name + u"-students"_qs);
        EXPECT_EQ(screen.Layout().ScrollNeeded, size.width() == 800) << "thirty students fill more than a screen";
        expectKeysRead();
        for (const ColumnPlace& column : screen.Layout().Columns) {
            if (column.Visible) {
                // Between the title and the keys.
                EXPECT_LE(Child(screen, u"lblStatsTitle"_qs).height() + (column.Rect.bottom() + 1) * screen.Scale(),
                          Child(screen, u"vseBottomPanel"_qs).y());
            }
        }
        EXPECT_EQ(screen.Scale() > 1.3, size.width() == 1920) << "the results grow on a full screen too";
        EXPECT_TRUE(reachesTheRight());
        // The teacher's Down scrolls only while cells are still to come below the keys, and never into emptiness.
        for (int down = 0; down < 10 && screen.MoreResultsBelow(); ++down)
            ASSERT_TRUE(screen.TakePress({.Keypad = 0, .Key = Key::Down}).IsActed());
        EXPECT_EQ(screen.TakePress({.Keypad = 0, .Key = Key::Down}),
                  PressResult::Refused(u"the results show their last row already"_qs));
        EXPECT_TRUE(std::ranges::any_of(screen.Layout().Columns, [](const ColumnPlace& c) { return c.Visible; }));
        while (screen.Test().ScrolledRows() > 0)
            ASSERT_TRUE(screen.TakePress({.Keypad = 0, .Key = Key::Up}).IsActed());
        // The minute's save writes the results.
        saves_.clear();
        fixture_.Scheduler().Advance(60000);
        EXPECT_THAT(saves_, testing::Contains(true));
        // Enter closes the results and the screen.
        std::ignore = screen.TakePress({.Keypad = 0, .Key = Key::Enter});
        EXPECT_EQ(nexts_, std::vector<Screen>{Screen::MainMenu});
        nexts_.clear();
    }
}

// A number that does not read on its circle's fill, such as a flagged student's, is outlined, as large as the other
// numbers: no dark plate stands behind it, and the circle's fill shows round it, at every projector's size.
TEST_F(TimelineScreenTest, ANumberThatDoesNotReadOnItsFillIsOutlinedNotPlated) {
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        TimelineScreen& screen = Show(30, 20, size);
        fixture_.Scheduler().Advance(1000);  // The flag's flash is over.
        const QColor fill = screen.Test().ShownFillOf(3);
        ASSERT_LT(ContrastRatio(screen.Test().TextOf(3), fill), kReadableContrast)
            << "the flagged number needs its outline";
        const QRect circle = screen.CircleRect(3);
        ASSERT_FALSE(circle.isEmpty());
        const QImage shown = screen.grab().toImage();
        Screenshot(screen, u"timeline-outlined-%1"_qs.arg(size.width()));
        const int y = circle.center().y();
        const int inset = circle.width() / 8;
        EXPECT_EQ(shown.pixelColor(circle.left() + inset, y).rgb(), fill.rgb()) << "left of the number";
        EXPECT_EQ(shown.pixelColor(circle.right() - inset, y).rgb(), fill.rgb()) << "right of the number";
        // In the middle of the circle, where the number stands, its outline is dark and thin: the fill shows between
        // the letters, where a plate would have covered it.
        const QRect middle(circle.center() - QPoint(circle.width() / 5, circle.height() / 5),
                           QSize(2 * (circle.width() / 5), 2 * (circle.height() / 5)));
        int dark = 0;
        int filled = 0;
        for (int row = middle.top(); row <= middle.bottom(); ++row) {
            for (int column = middle.left(); column <= middle.right(); ++column) {
                const QColor pixel = shown.pixelColor(column, row);
                dark += pixel.lightness() < 60 ? 1 : 0;
                filled += pixel.rgb() == fill.rgb() ? 1 : 0;
            }
        }
        const int all = middle.width() * middle.height();
        EXPECT_GT(dark, 0) << "the number is outlined";
        EXPECT_LT(dark * 100, all * 45) << "no dark plate behind the number";
        EXPECT_GT(filled * 10, all) << "the fill shows between the letters";
        // Its letters stand as tall as an unplated number's: the rows of the circle's middle where they show.
        const auto inkRows = [&](int keypad, const QColor& ink) {
            const QRect at = screen.CircleRect(keypad);
            int rows = 0;
            for (int row = at.top() + at.height() / 8; row < at.bottom() - at.height() / 8; ++row) {
                bool inked = false;
                for (int column = at.center().x() - at.width() / 4; column <= at.center().x() + at.width() / 4;
                     ++column) {
                    const QColor pixel = shown.pixelColor(column, row);
                    inked = inked || (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                                          std::abs(pixel.blue() - ink.blue()) <
                                      60);
                }
                rows += inked ? 1 : 0;
            }
            return rows;
        };
        ASSERT_GE(ContrastRatio(screen.Test().TextOf(1), screen.Test().ShownFillOf(1)), kReadableContrast);
        const int plain = inkRows(1, screen.Test().TextOf(1));
        EXPECT_GT(plain, 0);
        EXPECT_GE(inkRows(3, screen.Test().TextOf(3)), plain * 9 / 10) << "as large as the other numbers";
    }
}

/// Changes of what the board shows, each after the last: a student moving on and back, a circle flashing and fading,
/// a flag, every question answered, the circles grown.
std::vector<std::pair<const char*, std::function<void()>>> BoardChanges(TimelineScreen& screen, DrivenScheduler& time) {
    return {
        {"as shown", [] {}},
        {"a student moved on",
         [&] {
             std::ignore = screen.TakePress({.Keypad = 5, .Key = Key::Key2});
             std::ignore = screen.TakePress({.Keypad = 5, .Key = Key::Right});
         }},
        {"a flash under way", [&] { time.Advance(100); }},
        {"a flash fading", [&] { time.Advance(350); }},
        {"a flash over", [&] { time.Advance(1000); }},
        {"a student moved back", [&] { std::ignore = screen.TakePress({.Keypad = 12, .Key = Key::Left}); }},
        {"a flag", [&] { std::ignore = screen.TakePress({.Keypad = 7, .Key = Key::Question}); }},
        // Every column's label turns once the whole class has answered its question.
        {"every question answered by all",
         [&] {
             for (int keypad = 1; keypad <= 30; ++keypad) {
                 for (int question = 1; question <= 20; ++question) {
                     std::ignore = screen.TakePress({.Keypad = keypad, .Key = Key::Key1});
                     std::ignore = screen.TakePress({.Keypad = keypad, .Key = Key::Right});
                 }
             }
             time.Advance(1000);
         }},
        {"larger circles", [&] { std::ignore = screen.TakePress({.Keypad = 0, .Key = Key::Up}); }},
    };
}

// The board is drawn once and drawn again only where what it shows changes: after each change, what is copied is
// what a drawing anew shows.
TEST_F(TimelineScreenTest, TheBoardCopiedToTheScreenIsTheBoardDrawnAnewAfterEveryChange) {
    TimelineScreen& screen = Show(30, 20, {1920, 1080});
    const auto drawnAnew = [&screen] {
        screen.resize(screen.width(), screen.height() - 1);
        (void)screen.grab();
        screen.resize(screen.width(), screen.height() + 1);
        return screen.grab().toImage();
    };
    for (const auto& [what, change] : BoardChanges(screen, fixture_.Scheduler())) {
        change();
        const QImage copied = screen.grab().toImage();
        EXPECT_EQ(copied, drawnAnew()) << what;
    }
}

// A change is shown on the window by painting only the part of it that changed: after each, and the next tick of the
// flashes, which is when a flag shows, the window holds what painting all of the board shows.
TEST_F(TimelineScreenTest, TheWindowShowsEachChangeOfTheBoardWhole) {
    if (!OnScreenOf({1920, 1080}))
        return;
    TimelineScreen& screen = Show(30, 20, {1920, 1080});
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const auto onWindow = [&screen] {
        QCoreApplication::processEvents();
        QPaintDevice* device = screen.backingStore()->paintDevice();
        return device->devType() == QInternal::Image
                   ? static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32)
                   : QImage();
    };
    for (const auto& [what, change] : BoardChanges(screen, fixture_.Scheduler())) {
        change();
        fixture_.Scheduler().Advance(10);
        const QImage shown = onWindow();
        ASSERT_FALSE(shown.isNull()) << "the window paints into no picture";
        EXPECT_EQ(shown, screen.grab().toImage().convertToFormat(QImage::Format_RGB32)) << what;
    }
}

// The results stay on the screen until the program moves on, their buttons with them; a click there then changes
// nothing, where it used to show a view that was never laid out, and painting it read past the students.
TEST_F(TimelineScreenTest, TheResultsButtonsDoNothingOnceTheScreenHasClosed) {
    TimelineScreen& screen = Show(3, 20, {800, 600});
    menuChoice_ = 2;
    ExpectMessage(u"show the exam results"_qs, u"Yes"_qs);
    ASSERT_TRUE(screen.Test().Click().IsActed());
    std::ignore = screen.TakePress({.Keypad = 0, .Key = Key::Enter});
    ASSERT_EQ(nexts_, std::vector<Screen>{Screen::MainMenu});
    Click(screen, u"imgWandButton3"_qs);
    EXPECT_EQ(screen.Test().Showing(), TimelineTest::View::QuestionStatistics);
    (void)screen.grab();
}

// At the keyboard the grade chart takes the teacher's key itself and closes; that key is the one that closes it, so
// the key after it acts on the results as any other, rather than being spent on a chart that is gone.
TEST_F(TimelineScreenTest, TheGradeChartClosedAtTheKeyboardGivesTheResultsBackAtOnce) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    QPointer<GradeDistributionWindow> chart;
    makeDistribution_ = [this, &chart](QWidget* parent) {
        chart = new GradeDistributionWindow(*workspace_.Course(), *workspace_.CurrentGame, 0, nullptr, parent);
        chart->setWindowFlag(Qt::Window);
        chart->setAttribute(Qt::WA_DeleteOnClose);
        return chart.data();
    };
    TimelineScreen& screen = Show(3, 5, {800, 600});
    // The keyboard reaches the chart by its one road, as in the program: the chart stands beside the test.
    const KeyboardPresses keyboard(fixture_.Hub());
    ShowWindow(screen);
    fixture_.Hub().SetTop(&screen);
    menuChoice_ = 2;  // End Test
    ExpectMessage(u"show the exam results"_qs, u"Yes"_qs);
    std::ignore = screen.TakePress({.Keypad = 0, .Key = Key::Enter});
    ASSERT_EQ(screen.Test().Showing(), TimelineTest::View::QuestionStatistics);
    menuChoice_ = 1;  // Show Grade Distribution
    std::ignore = screen.TakePress({.Keypad = 0, .Key = Key::Question});
    ASSERT_TRUE(chart);
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    QTest::keyClick(chart, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.isNull(); }));
    EXPECT_EQ(screen.Test().Showing(), TimelineTest::View::QuestionStatistics);
    std::ignore = screen.TakePress({.Keypad = 0, .Key = Key::Right});
    EXPECT_EQ(screen.Test().Showing(), TimelineTest::View::StudentStatistics);
    EXPECT_TRUE(nexts_.empty());
}

// The keyboard is keypad 0, which no student holds: the teacher's while his remote has number 0. With another number
// its keys, Esc too, are refused with why and change nothing, while his remote's keys and a click on the test are his.
TEST_F(TimelineScreenTest, TheKeyboardIsTheTeachersOnlyWhileHisRemoteIsZero) {
    ResponderHub& hub = workspace_.Responders;
    const auto keypadBack = qScopeGuard([&hub] { hub.SetTeacherKeypad(0); });
    constexpr int kEscape = 27;
    const AnswerPress keyboard{.Keypad = 0, .Key = Key::Question, .Source = PressSource::Keyboard};
    const AnswerPress escape{.Keypad = 0, .Key = Key::Unknown, .Source = PressSource::Keyboard, .VirtualKey = kEscape};
    const struct {
        const char* name;
        int teacherKeypad;
        std::optional<AnswerPress> press;  ///< None for a click on the test.
        bool acts;
    } cases[] = {
        {"his remote", 7, AnswerPress{.Keypad = 7, .Key = Key::Question}, true},
        {"the keyboard with his remote at 0", 0, keyboard, true},
        {"the keyboard with his remote at 7", 7, keyboard, false},
        {"Esc with his remote at 7", 7, escape, false},
        {"a click with his remote at 7", 7, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hub.SetTeacherKeypad(c.teacherKeypad);
        TimelineScreen& screen = Show(3, 5, {800, 600});
        menuChoice_ = 2;  // End Test
        if (c.acts)
            ExpectMessage(u"show the exam results"_qs, u"Yes"_qs);
        const PressResult result = c.press ? screen.TakePress(*c.press) : screen.Test().Click();
        if (c.acts) {
            EXPECT_TRUE(result.IsActed()) << result.Reason().toStdString();
            EXPECT_EQ(screen.Test().Showing(), TimelineTest::View::QuestionStatistics);
        } else {
            EXPECT_EQ(result,
                      PressResult::Refused(
                          u"the keyboard is keypad 0, and the teacher's remote is number 7: it answers for nobody"_qs));
            EXPECT_EQ(screen.Test().Showing(), TimelineTest::View::Board);
        }
    }
}

// The notice that the receiver is gone stands at the head of the board, where it covered the circles of the students
// on the questions there: while it stands each student must still see where he is and whether his last key was taken.
TEST_F(TimelineScreenTest, TheNoticeOfALostReceiverLeavesEveryStudentsCircleInSight) {
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        TimelineScreen& screen = Show(3, 5, size);
        ShowWindow(screen);
        WindowStack windows;
        ResponderProgram responders(
            fixture_.Installation().Home(), fixture_.Hub(),
            [&windows](QWidget& window) { windows.Run(window, WindowStack::Beneath::Disable); }, &screen);
        responders.Services().Ports.PresenceChanged(1, false);
        const BalloonTip* notice = nullptr;
        for (const BalloonTip* balloon : screen.findChildren<const BalloonTip*>())
            if (balloon->isVisible())
                notice = balloon;
        ASSERT_NE(notice, nullptr);
        const QRect told(notice->mapTo(&screen, QPoint()), notice->size());
        for (int keypad = 1; keypad <= 3; ++keypad) {
            const QRect circle = screen.CircleRect(keypad);
            ASSERT_FALSE(circle.isEmpty()) << keypad;
            EXPECT_FALSE(circle.intersects(told)) << "student " << keypad << "'s circle under the notice";
        }
        Screenshot(screen, u"timeline-receiver-gone-%1x%2"_qs.arg(size.width()).arg(size.height()));
        screen_.reset();
    }
}

// A test resumed from a session that an older build kept, whose second question names the question under which
// problems made for a game were kept only until the next one: what the class pressed there is left out of the results.
TEST_F(TimelineScreenTest, AQuestionWhoseProblemWasNotKeptHasNoShareAndCountsForNoStudent) {
    constexpr int kStudents = 4;
    GameState test = MakeTest(kStudents, 5);
    PlayQuestion& lost = test.AsSequence()->Version(1).Entries[1];
    lost.Id = kImpromptuQuestionId;
    lost.NotKept = true;
    workspace_.CurrentGame = std::make_unique<Game>(std::move(test));
    TimelineScreen::Calls calls;
    calls.Next = [this](Screen next) { nexts_.push_back(next); };
    calls.ShowMenu = [this](const auto&) { return menuChoice_; };
    const FakeQuestions questions;
    screen_ = std::make_unique<TimelineScreen>(workspace_, std::make_unique<FakeQuestions>(), std::move(calls));
    TimelineScreen& screen = *screen_;
    screen.resize(800, 600);
    screen.Start();
    // Every student answers each kept question right; on the lost one he presses what its question now calls wrong.
    const std::vector<PlayQuestion>& entries = workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries;
    for (int keypad = 1; keypad <= kStudents; ++keypad) {
        for (const PlayQuestion& entry : entries) {
            const int correct = questions.CorrectPlace(entry);
            std::ignore = screen.TakePress(
                {.Keypad = keypad, .Key = DigitKey(entry.NotKept ? correct % 4 + 1 : correct).value()});
            std::ignore = screen.TakePress({.Keypad = keypad, .Key = Key::Right});
        }
    }
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(screen.Test().StudentCounts(keypad), (ResultCounts{.Correct = 4})) << "keypad " << keypad;
    EXPECT_EQ(screen.Test().QuestionCounts(1), (ResultCounts{.Correct = kStudents}));
    EXPECT_EQ(screen.Test().QuestionCounts(2).Total(), 0);

    // Its cell in the question statistics is coloured as one without a share, at every size.
    menuChoice_ = 2;
    ExpectMessage(u"show the exam results"_qs, u"Yes"_qs);
    ASSERT_TRUE(screen.Test().Click().IsActed());
    ASSERT_EQ(screen.Test().Showing(), TimelineTest::View::QuestionStatistics);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        const QImage shown = screen.grab().toImage();
        const auto fillOf = [&](int question) {
            const QRect cell = screen.Layout().Columns.at(question - 1).Rect;
            const QPoint inside = (cell.topLeft() + QPoint(4, 4)) * screen.Scale();
            return shown.pixelColor(inside + QPoint(0, Child(screen, u"lblStatsTitle"_qs).height()));
        };
        EXPECT_EQ(fillOf(1), CellFill(100)) << size.width();
        EXPECT_EQ(fillOf(2), CellFill(-1)) << size.width();
        Screenshot(screen, u"timeline-not-kept-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
}

}  // namespace
