#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include "game/flow/game_workspace.h"
#include "game/flow/ui/screen_host.h"
#include "game/library/library_board.h"
#include "game/library/ui/library_page.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/debug_log_file.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

TEST(LibraryBoard, TheMarkerPassesOverHiddenTilesAndNeverRestsOnOne) {
    struct Case {
        std::vector<bool> Shown;
        int From;
        int Step;
        int Marked;
    };
    const bool o = true, _ = false;
    const Case cases[] = {
        {{o, o, o, _, _}, 2, 1, 0},   // down from the last shown, the rest hidden: back to the first
        {{o, o, o, o, o}, 4, 1, 0},   // down from the last tile
        {{o, _, o, _, o}, 0, -1, 4},  // up from the first: the last shown
        {{_, _, o, _, _}, 2, 1, 2},   // alone
        {{_, o, _, _, _}, 1, 1, 1},   // nothing ahead: the first shown, not tile 0
        {{_, _, _, _, _}, 0, 1, -1},  // nothing shown: nothing marked
    };
    for (const Case& c : cases) {
        LibraryBoard board(c.Shown);
        board.Mark(c.From, c.Step);
        board.Move(c.Step);
        EXPECT_EQ(board.Marked(), c.Marked) << c.From << " " << c.Step;
        EXPECT_TRUE(c.Marked < 0 || board.IsShown(board.Marked()));
    }
}

class LibraryPageTest : public testing::Test {
protected:
    LibraryPageTest() { workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true}); }

    /// The hub's clock, which stamps every press, the keyboard's too, moves only when the test moves it.
    GameFixture fixture_{{}, GameFixture::PressClock::Driven};
    GameWorkspace& workspace_ = fixture_.Workspace();
    WindowStack windows_;
    std::vector<Screen> chosen_;
};

TEST_F(LibraryPageTest, OneAreaOpensOnItsCoursesAndTheRemoteChoosesOne) {
    workspace_.CloseCourse();
    LibraryPage page(workspace_, windows_, [this](Screen next) { chosen_.push_back(next); });
    page.resize(1024, 768);
    ShowWindow(page);
    ASSERT_TRUE(page.ShowsCourses()) << "exactly one area: straight to its courses";
    EXPECT_EQ(page.windowTitle(), u"Select a Course"_qs);
    const int first = page.Board().Marked();
    EXPECT_TRUE(page.Board().IsShown(first));
    Screenshot(page, u"quovlet-library-courses-1024x768"_qs);

    std::ignore = page.TakePress({.Keypad = 9, .Key = ResponderKey::Enter});
    EXPECT_TRUE(chosen_.empty()) << "a student's keypad does nothing";
    page.Choose(7);
    EXPECT_TRUE(chosen_.empty()) << "an empty slot cannot be chosen";

    std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
    EXPECT_FALSE(page.ShowsCourses());
    for (QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        page.resize(size);
        QCoreApplication::processEvents();
        // Every name shown stands on the board, the way to more subjects after the areas too.
        int shown = 0;
        for (const QWidget* tile : page.findChildren<QWidget*>(QRegularExpression(u"^imArea"_qs)))
            if (tile->isVisible()) {
                ++shown;
                EXPECT_TRUE(page.rect().contains(tile->geometry())) << tile->accessibleName().toStdString();
            }
        EXPECT_GE(shown, 2) << "an area and the way to more";
        Screenshot(page, u"quovlet-library-areas-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
    std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    ASSERT_TRUE(page.ShowsCourses());
    // The board of a few courses is not left bare: its decoration stands in the lower right corner.
    for (QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
        page.resize(size);
        QCoreApplication::processEvents();
        const QImage board = page.grab().toImage();
        const QRect corner(size.width() * 55 / 100, size.height() * 55 / 100, size.width() / 3, size.height() / 3);
        int drawn = 0;
        for (int y = corner.top(); y <= corner.bottom(); y += 4)
            for (int x = corner.left(); x <= corner.right(); x += 4)
                drawn += board.pixelColor(x, y) != QColor(0x1f, 0x4d, 0x36);
        EXPECT_GT(drawn, corner.width() * corner.height() / 16 / 10) << size.width();
        // Nor are its few names left small at its top: they take a good part of the board's height.
        int names = 0;
        int namesHeight = 0;
        for (const QWidget* tile : page.findChildren<QWidget*>())
            if (tile->isVisible() && !tile->accessibleName().isEmpty()) {
                ++names;
                namesHeight += tile->height();
                EXPECT_LE(tile->geometry().bottom(), size.height() * 2 / 3) << "above the decoration";
                // A name is written whole: one cut short tells itself in the tooltip.
                const_cast<QWidget*>(tile)->grab();
                EXPECT_TRUE(tile->toolTip().isEmpty())
                    << tile->accessibleName().toStdString() << " cut short at " << size.width();
            }
        EXPECT_LE(names, 4);
        EXPECT_GE(namesHeight, size.height() * 7 / 20) << size.width();
        // A column of names stands in the middle of the board, not on its left side alone.
        QRect column;
        for (const QWidget* tile : page.findChildren<QWidget*>(QRegularExpression(u"^imCourse"_qs)))
            if (tile->isVisible())
                column |= tile->geometry();
        EXPECT_NEAR(column.center().x(), size.width() / 2, size.width() / 20) << size.width();
        Screenshot(page, u"quovlet-library-courses-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
    std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Up});
    std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
    std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::MainMenu));
    ASSERT_TRUE(workspace_.Course());
    EXPECT_EQ(workspace_.Course()->Record().CourseId, first);
}

// A course installed while the program runs, as by Hennsvik beside it, is on the shelf the next time it shows.
TEST_F(LibraryPageTest, ACourseAddedWhileTheProgramRunsIsOnTheShelf) {
    workspace_.CloseCourse();
    const CourseRecord installed = workspace_.Home.Areas().at(0).Courses.at(0);
    const QString added = QDir(installed.Folder).absoluteFilePath(u"../Astronomy"_qs);
    CopyFolder(installed.Folder, added);
    WriteIniString(added + u"/course.ini"_qs, u"General"_qs, u"CourseID"_qs, u"7"_qs);
    WriteIniString(added + u"/course.ini"_qs, u"General"_qs, u"Name"_qs, u"Astronomy"_qs);
    LibraryPage page(workspace_, windows_, [this](Screen next) { chosen_.push_back(next); });
    page.resize(1024, 768);
    ShowWindow(page);
    ASSERT_TRUE(page.ShowsCourses());
    EXPECT_TRUE(page.Board().IsShown(7));
    page.Choose(7);
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::MainMenu));
    ASSERT_TRUE(workspace_.Course());
    EXPECT_EQ(workspace_.Course()->Name().trimmed(), u"Astronomy"_qs);
}

TEST_F(LibraryPageTest, ACourseWhoseTablesWereDeletedSaysSoAndStaysClosed) {
    workspace_.CloseCourse();
    LibraryPage page(workspace_, windows_, [this](Screen next) { chosen_.push_back(next); });
    ShowWindow(page);
    ASSERT_TRUE(page.ShowsCourses());
    const int course = page.Board().Marked();
    // As a backup before the program is installed again leaves the course's folder.
    const QString folder = workspace_.Home.FindCourse(0, course)->Folder;
    QDir tables(folder, {}, QDir::NoSort, QDir::Files);
    tables.setNameFilters({u"*.dbf"_qs, u"*.cdx"_qs, u"*.fpt"_qs});
    for (const QString& name : tables.entryList())
        ASSERT_TRUE(tables.remove(name)) << name.toStdString();

    ExpectMessage(u"has no questions: its tables were deleted"_qs);
    std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    EXPECT_TRUE(chosen_.empty()) << "the teacher stays in the library";
    EXPECT_FALSE(workspace_.Course());
    tables.refresh();
    EXPECT_TRUE(tables.entryList().isEmpty()) << "nothing is made anew that a backup could take for the course";
}

// The keyboard is the teacher's, whatever number his remote has.
TEST_F(LibraryPageTest, TheKeyboardsArrowsAndEnterChooseACourseInTheProgramsWindow) {
    KeyboardPresses keyboard(fixture_.Hub());  // as in the program, so that no key is taken twice
    for (const int teacher : {0, 7}) {
        SCOPED_TRACE(teacher);
        workspace_.CloseCourse();
        chosen_.clear();
        fixture_.Hub().SetTeacherKeypad(teacher);
        ScreenHost host(workspace_.Colors);
        auto* page = new LibraryPage(workspace_, windows_, [this](Screen next) { chosen_.push_back(next); });
        host.ShowPage(page);
        fixture_.Hub().SetTop(&host);
        ShowWindow(host);
        ASSERT_TRUE(page->ShowsCourses());
        const int first = page->Board().Marked();
        ASSERT_EQ(QApplication::focusWidget(), page) << "the board holds the focus for the keyboard";
        // Each key waits for what the one before it brought to be on show, and for the teacher to read it: a key
        // pressed before that is taken as meant for the page before, and dropped.
        ResponderHub& hub = fixture_.Hub();
        const auto settled = [this, &hub](auto done, quint32 reading = 1000) {
            const bool on = QTest::qWaitFor([&hub, done] { return done() && hub.Waiting() == 0 && hub.AtRest(); });
            fixture_.AdvancePressClock(reading);
            return on;
        };
        QTest::keyClick(page, Qt::Key_Down);
        EXPECT_TRUE(settled([page, first] { return page->Board().Marked() != first; }));
        QTest::keyClick(page, Qt::Key_Up);
        EXPECT_TRUE(settled([page, first] { return page->Board().Marked() == first; }));
        // Esc is Clear: back to the areas, and Enter on the only area back to its courses.
        QTest::keyClick(page, Qt::Key_Escape);
        EXPECT_TRUE(settled([page] { return !page->ShowsCourses(); }));
        QTest::keyClick(page, Qt::Key_Return);
        // Enter again as quick as a double press was the areas' board's: it chooses no course.
        EXPECT_TRUE(settled([page] { return page->ShowsCourses(); }, 80));
        int accounted = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&hub, &ResponderHub::Accounted, page, [&accounted] { ++accounted; });
        QTest::keyClick(page, Qt::Key_Return);
        EXPECT_TRUE(settled([&accounted] { return accounted == 1; }));
        QObject::disconnect(counting);
        EXPECT_TRUE(chosen_.empty());
        EXPECT_TRUE(page->ShowsCourses());
        QTest::keyClick(page, Qt::Key_Return);
        EXPECT_TRUE(settled([this] { return !chosen_.empty(); }));
        EXPECT_THAT(chosen_, testing::ElementsAre(Screen::MainMenu));
        ASSERT_TRUE(workspace_.Course());
        EXPECT_EQ(workspace_.Course()->Record().CourseId, first);
        fixture_.Hub().SetTop(nullptr);
    }
}

// The log tells how the teacher chose his course with the mouse, as it tells his keys.
TEST_F(LibraryPageTest, AClickOnANameIsLoggedByItsTile) {
    const DebugLogFile log;
    workspace_.CloseCourse();
    ScreenHost host(workspace_.Colors);
    auto* page = new LibraryPage(workspace_, windows_, [this](Screen next) { chosen_.push_back(next); });
    host.ShowPage(page);
    ShowWindow(host);
    ASSERT_TRUE(page->ShowsCourses());
    const int second = [page] {
        LibraryBoard board = page->Board();
        board.Move(1);
        return board.Marked();
    }();
    QTest::mouseClick(&Child<QWidget>(host, u"imCourse%1"_qs.arg(second)), Qt::LeftButton);
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::MainMenu));
    ASSERT_TRUE(workspace_.Course());
    EXPECT_EQ(workspace_.Course()->Record().CourseId, second);
    EXPECT_THAT(log.LastLineWith(u" Input: "_qs).toStdString(),
                testing::EndsWith(u"Acted Input: a click on imCourse%1 by frmLibrary"_qs.arg(second).toStdString()));
}

// A double click on an area: its first click shows the area's courses, and its second, which the toolkit gives the
// course now written where the area stood, chooses none. A double click that comes alone, as a touch board may give
// it, chooses.
TEST_F(LibraryPageTest, ADoubleClickOnAnAreaShowsItsCoursesAndOpensNone) {
    const DebugLogFile log;
    workspace_.CloseCourse();
    ScreenHost host(workspace_.Colors);
    auto* page = new LibraryPage(workspace_, windows_, [this](Screen next) { chosen_.push_back(next); });
    host.ShowPage(page);
    ShowWindow(host);
    page->BackToAreas();
    const auto secondClick = [&host](const QString& tile) {
        QWidget& name = Child<QWidget>(host, tile);
        const QPointF at = QRectF(name.rect()).center();
        QMouseEvent event(QEvent::MouseButtonDblClick, at, name.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&name, &event);
    };
    QTest::mouseClick(&Child<QWidget>(host, u"imArea0"_qs), Qt::LeftButton);
    ASSERT_TRUE(page->ShowsCourses());
    const QString course = u"imCourse%1"_qs.arg(page->Board().Marked());
    secondClick(course);
    EXPECT_TRUE(chosen_.empty());
    EXPECT_FALSE(workspace_.Course());
    EXPECT_EQ(log.LastLineWith(u" Input: "_qs).section(u' ', 1),
              u"Refused Input: a double-click on %1 by frmLibrary, it is the second click of a double click, whose "
              u"first one chose already"_qs.arg(course));
    fixture_.AdvancePressClock(1000);
    secondClick(course);
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(workspace_.Course());
}

TEST_F(LibraryPageTest, AsAChooserTheLibraryOpensTheCourseAndLeavesTheScreensAlone) {
    workspace_.CloseCourse();
    ExpectModal(u"frmLibraryChooser"_qs, [](QWidget& window) {
        Screenshot(window, u"quovlet-library-chooser"_qs);
        std::ignore = dynamic_cast<PressTarget&>(window).TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    });
    EXPECT_TRUE(ChooseCourseModally(workspace_, windows_, nullptr));
    EXPECT_TRUE(workspace_.Course());

    ExpectModal(u"frmLibraryChooser"_qs, [](QWidget& window) { static_cast<QDialog&>(window).reject(); });
    EXPECT_FALSE(ChooseCourseModally(workspace_, windows_, nullptr));
}

// The chooser stands on the window stack above the program's window, where the keyboard's keys are asked of it, not
// of the board inside it.
TEST_F(LibraryPageTest, TheKeyboardsArrowsAndEnterChooseACourseInTheChooserOnTheWindowStack) {
    workspace_.CloseCourse();
    ResponderHub& hub = fixture_.Hub();
    KeyboardPresses keyboard(hub);
    WindowStack windows;
    const StackTopWindows onTop(hub, windows);
    int marked = -1;
    ExpectModal(u"frmLibraryChooser"_qs, [&marked](QWidget& window) {
        auto* page = window.findChild<LibraryPage*>();
        ASSERT_TRUE(page && page->ShowsCourses());
        const int first = page->Board().Marked();
        QTest::keyClick(page, Qt::Key_Down);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->Board().Marked() != first; }, 2000));
        marked = page->Board().Marked();
        QTest::keyClick(page, Qt::Key_Return);
    });
    ASSERT_TRUE(ChooseCourseModally(workspace_, windows, nullptr));
    EXPECT_EQ(workspace_.Course()->Record().CourseId, marked);
}

TEST_F(LibraryPageTest, AnActivityOfAnotherCourseAsksTheTeacherForItsCourse) {
    const auto activityOf = [](int course) {
        GameState game(ActivityKind::Poll);
        game.AsSequence()->Versions.assign(1, QuestionGroup{{PlayQuestion{.Id = QuestionId(5), .Course = course}}});
        return game;
    };
    int asked = 0;
    const auto choose = [&asked](bool enter) {
        return [&asked, enter](QWidget& window) {
            ++asked;
            if (enter)
                std::ignore = dynamic_cast<PressTarget&>(window).TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
            else
                static_cast<QDialog&>(window).reject();
        };
    };
    workspace_.CloseCourse();
    ExpectModal(u"frmLibraryChooser"_qs, choose(true));
    EXPECT_TRUE(OpenCourseOfActivity(workspace_, activityOf(0), windows_, nullptr));
    ASSERT_TRUE(workspace_.Course()) << "with no course open, the chosen one opens";
    EXPECT_EQ(asked, 1);

    const CourseRecord own = workspace_.Course()->Record();
    const int ownCode = own.AreaId * 100 + own.CourseId;
    for (const int course : {0, ownCode})
        EXPECT_TRUE(OpenCourseOfActivity(workspace_, activityOf(course), windows_, nullptr));
    EXPECT_EQ(asked, 1) << "the open course's own activity asks nothing";
    ExpectModal(u"frmLibraryChooser"_qs, choose(false));
    EXPECT_FALSE(OpenCourseOfActivity(workspace_, activityOf(ownCode + 1), windows_, nullptr));
    EXPECT_EQ(asked, 2);
}

}  // namespace

// Beside the teacher's on-screen remote a name that has room on its side of the board is written whole at every size
// of the window, where its width measured to the pixel falls just short of the room.
TEST_F(LibraryPageTest, ANameWithRoomBesideTheRemoteIsWrittenWholeAtEverySize) {
    workspace_.CloseCourse();
    LibraryPage page(workspace_, windows_, [this](Screen next) { chosen_.push_back(next); });
    constexpr int kRemoteWidth = 170;
    page.KeepToRoom([](const QRect& area) { return std::pair(area.left(), area.width() - kRemoteWidth); });
    page.resize(1280, 1024);
    ShowWindow(page);
    ASSERT_TRUE(page.ShowsCourses());
    int cut = 0;
    for (const QSize& from : {QSize(1280, 980), QSize(1024, 720), QSize(800, 560)})
        for (int h = from.height(); h < from.height() + 120; ++h) {
            page.resize(from.width(), h);
            QCoreApplication::processEvents();
            for (QWidget* tile : page.findChildren<QWidget*>(QRegularExpression(u"^imCourse"_qs)))
                if (tile->isVisible()) {
                    tile->grab();
                    if (!tile->toolTip().isEmpty() && ++cut <= 3)
                        ADD_FAILURE() << tile->accessibleName().toStdString() << " cut short at " << from.width() << "x"
                                      << h;
                }
        }
    EXPECT_EQ(cut, 0);
}
