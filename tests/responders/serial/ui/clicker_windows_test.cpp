#include <gmock/gmock.h>

#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "database/rows/classroom_rows.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/clicker_assignments.h"
#include "responders/serial/clicker_packet.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/responder_services.h"
#include "responders/serial/ui/clicker_setup_windows.h"
#include "responders/serial/ui/remote_assignment_window.h"
#include "support/modal_script.h"
#include "support/scripted_serial_lines.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

constexpr UserId kTeacher{77};  // no class of the sample course is his
constexpr ClassId kClass{31};

/// A teacher's class of three, and receivers that a test plays.
struct Lesson {
    TestInstallation installed;
    QString ini = installed.ScratchPath(u"quovlet.ini"_qs);
    std::unique_ptr<ResponderSettings> settings;
    ScriptedSerialLines lines;
    ResponderHub hub;
    std::unique_ptr<ResponderServices> services;
    std::shared_ptr<ClickerReader> reader;

    Lesson() {
        const CourseDatabase& course = installed.Course();
        course.TableOf<ClassRow>().Append({.Id = kClass, .Teacher = kTeacher, .Section = u"Period 2"_qs});
        course.TableOf<ClassRow>().Append({.Id = ClassId(32), .Teacher = kTeacher, .Section = u"Period 1"_qs});
        const std::array names{u"Ames"_qs, u"Bell"_qs, u"Cole"_qs};
        for (int i = 0; i < 3; ++i) {
            course.TableOf<StudentRow>().Append({.Id = StudentId(500 + i),
                                                 .Class = kClass,
                                                 .LastName = names[i],
                                                 .FirstName = u"Kim"_qs,
                                                 .Responder = i + 1});
        }
        settings = std::make_unique<ResponderSettings>(ini);
        services = std::make_unique<ResponderServices>(*settings, hub, lines);
        reader = std::make_shared<ClickerReader>(hub, 900);
    }
};

}  // namespace

TEST(RemoteAssignmentWindow, AssignsInOrderFromTheRemotesAndStoresPlainNumbers) {
    Lesson lesson;
    lesson.services->Input.AddReader(lesson.reader);
    lesson.lines.Plug(2);
    lesson.services->Ports.Choose(2);
    int settingsOpened = 0;
    RemoteAssignmentWindow window(*lesson.services, lesson.installed.Course(), kTeacher, lesson.reader, kClass,
                                  [&] { ++settingsOpened; });
    ShowWindow(window);
    EXPECT_FALSE(Child(window, u"cboClasses"_qs).isVisible());
    EXPECT_EQ(Child<QLabel>(window, u"lblName1"_qs).text(), u"#2: Bell, Kim");

    // The teacher's remote: A/1 starts, then each student's press fills the next row, through the receiver.
    lesson.lines[2].Arrive(ClickerPacket::Encode(900, 1));
    EXPECT_TRUE(window.Assigning());
    for (const quint32 id : {111u, 222u, 333u})
        lesson.lines[2].Arrive(ClickerPacket::Encode(id, 4));
    EXPECT_FALSE(window.Assigning());
    EXPECT_EQ(Child<QLineEdit>(window, u"txtRemote2"_qs).text(), u"333");
    lesson.lines[2].Arrive(ClickerPacket::Encode(900, 3));
    EXPECT_EQ(settingsOpened, 1);
    Screenshot(window, u"frmMapRemotes"_qs);

    TypeInto(window, u"txtRemote0"_qs, u"00123"_qs);
    TypeInto(window, u"txtRemote1"_qs, u"0"_qs);
    lesson.lines[2].Arrive(ClickerPacket::Encode(900, 0));  // >>: Next
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    EXPECT_TRUE(window.WentOn());
    const ClickerMap map = ClickerMapOf(lesson.installed.Course(), kClass);
    EXPECT_EQ(map[1], u"123");
    EXPECT_EQ(map[2], QString());
    EXPECT_EQ(map[3], u"333");
}

// A student who presses twice would otherwise hold two rows, and every student after him the remote of the one before.
TEST(RemoteAssignmentWindow, AssigningInOrderTakesAPressRepeatedOnTheRemoteJustAssignedOnce) {
    Lesson lesson;
    lesson.services->Input.AddReader(lesson.reader);
    lesson.lines.Plug(2);
    lesson.services->Ports.Choose(2);
    RemoteAssignmentWindow window(*lesson.services, lesson.installed.Course(), kTeacher, lesson.reader, kClass, {});
    ShowWindow(window);
    lesson.lines[2].Arrive(ClickerPacket::Encode(900, 1));
    for (const quint32 id : {111u, 111u, 222u, 222u, 222u, 333u})
        lesson.lines[2].Arrive(ClickerPacket::Encode(id, 4));
    EXPECT_EQ(Child<QLineEdit>(window, u"txtRemote0"_qs).text(), u"111");
    EXPECT_EQ(Child<QLineEdit>(window, u"txtRemote1"_qs).text(), u"222");
    EXPECT_EQ(Child<QLineEdit>(window, u"txtRemote2"_qs).text(), u"333");

    // Once the teacher has gone back a row, the same remote gives it again and goes on.
    lesson.lines[2].Arrive(ClickerPacket::Encode(900, 1));
    lesson.lines[2].Arrive(ClickerPacket::Encode(111, 4));
    lesson.lines[2].Arrive(ClickerPacket::Encode(900, 8));
    ASSERT_EQ(window.CurrentRow(), 0);
    lesson.lines[2].Arrive(ClickerPacket::Encode(111, 4));
    EXPECT_EQ(window.CurrentRow(), 1);
}

/// Whether the class's rows stand in columns that the view holds whole from top to bottom, each as full as that height
/// allows, the students in order down each column and then the next; `perColumn` is how many a column holds.
testing::AssertionResult FillsWholeColumns(const QWidget& window, int students, int& perColumn) {
    const auto& view = Child<QScrollArea>(window, u"scrollStudents"_qs);
    const QWidget& panel = *view.widget();
    const auto boxAt = [&](int row) {
        const auto& box = Child<QLineEdit>(window, u"txtRemote%1"_qs.arg(row));
        return QRect(box.mapTo(&panel, QPoint(0, 0)), box.size());
    };
    if (view.verticalScrollBar()->maximum() > 0)
        return testing::AssertionFailure() << "the view scrolls down by " << view.verticalScrollBar()->maximum();
    perColumn = 1;
    while (perColumn < students && boxAt(perColumn).top() > boxAt(perColumn - 1).top())
        ++perColumn;
    for (int row = 0; row < students; ++row) {
        const QRect box = boxAt(row);
        if (box.bottom() >= view.viewport()->height())
            return testing::AssertionFailure() << "row " << row << " ends below the view";
        const QRect above = row % perColumn == 0 ? QRect() : boxAt(row - 1);
        const bool follows = row % perColumn == 0
                                 ? row == 0 || (box.top() == boxAt(0).top() && box.left() > boxAt(row - 1).right())
                                 : box.top() > above.bottom() && box.left() == above.left();
        if (!follows)
            return testing::AssertionFailure() << "row " << row << " does not follow row " << row - 1;
    }
    // One more row would not have stood whole in the first column.
    if (perColumn < students) {
        const int pitch = boxAt(1).top() - boxAt(0).top();
        if (boxAt(perColumn - 1).bottom() + pitch < view.viewport()->height())
            return testing::AssertionFailure() << "a column of " << perColumn << " leaves room for another row";
    }
    return testing::AssertionSuccess();
}

// With a full class the rows fill more than a small projector shows: the row that waits for its remote must be in view,
// its number whole, on the least screen and on a large one, where the window reads from across the room. The columns
// take as many rows as the view holds whole, so that on a large screen the whole class is seen at once.
struct Projector {
    QSize Screen;
    int Text;
    bool WholeClassInView;
};

class FullClassOnScreen : public testing::TestWithParam<Projector> {};

TEST_P(FullClassOnScreen, TheRowAssignedNextIsInViewAndReadsFromAcrossTheRoom) {
    const QSize screen = GetParam().Screen;
    if (!OnScreenOf(screen))
        return;
    Lesson lesson;
    constexpr ClassId kFull{33};
    constexpr int kStudents = 49;
    const CourseDatabase& course = lesson.installed.Course();
    course.TableOf<ClassRow>().Append({.Id = kFull, .Teacher = kTeacher, .Section = u"Period 4"_qs});
    for (int i = 0; i < kStudents; ++i) {
        course.TableOf<StudentRow>().Append({.Id = StudentId(600 + i),
                                             .Class = kFull,
                                             .LastName = u"Student%1"_qs.arg(i + 1),
                                             .FirstName = u"Pat"_qs,
                                             .Responder = i + 1});
    }
    lesson.services->Input.AddReader(lesson.reader);
    lesson.lines.Plug(2);
    lesson.services->Ports.Choose(2);
    const QString size = u"%1x%2"_qs.arg(screen.width()).arg(screen.height());
    RemoteAssignmentWindow window(*lesson.services, course, kTeacher, lesson.reader, kFull, {});
    ShowWindow(window);
    int perColumn = 0;
    // The rows are placed once the view has taken its size.
    (void)QTest::qWaitFor([&] { return bool(FillsWholeColumns(window, kStudents, perColumn)); });
    EXPECT_TRUE(ReadsWholeOnItsScreen(window, GetParam().Text));
    EXPECT_TRUE(FillsWholeColumns(window, kStudents, perColumn));
    const auto& view = Child<QScrollArea>(window, u"scrollStudents"_qs);
    if (GetParam().WholeClassInView) {
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0) << "the class does not stand whole in the view";
    }
    const auto inView = [&](int row) {
        const auto& box = Child<QLineEdit>(window, u"txtRemote%1"_qs.arg(row));
        return view.viewport()->rect().contains(QRect(box.mapTo(view.viewport(), QPoint(0, 0)), box.size()));
    };
    lesson.lines[2].Arrive(ClickerPacket::Encode(900, 1));
    for (int row = 0; row < kStudents; ++row) {
        ASSERT_EQ(window.CurrentRow(), row);
        EXPECT_TRUE(inView(row)) << "row " << row << " out of view";
        if (row == 40)
            Screenshot(window, u"frmMapRemotes-49-"_qs + size);
        lesson.lines[2].Arrive(ClickerPacket::Encode(quint32(4000000000u + row), 4));
    }
    for (int row = 0; row < kStudents; ++row) {
        const auto& box = Child<QLineEdit>(window, u"txtRemote%1"_qs.arg(row));
        EXPECT_EQ(box.text(), QString::number(4000000000u + row));
        EXPECT_LE(box.fontMetrics().horizontalAdvance(box.text()) + 8, box.width())
            << "the remote's number is cut in row " << row;
    }

    // Made smaller and then larger again, the window takes as many rows in a column as it then holds, and the row
    // being filled stays in view.
    lesson.lines[2].Arrive(ClickerPacket::Encode(900, 1));
    for (int row = 0; row < 30; ++row)
        lesson.lines[2].Arrive(ClickerPacket::Encode(quint32(row + 1), 4));
    window.setWindowState(Qt::WindowNoState);
    const QSize full = window.size();
    for (const QSize resized : {QSize(full.width(), full.height() * 2 / 3), full}) {
        window.resize(resized);
        int now = 0;
        // The view takes its new size, the rows their new places and then the row being filled is brought into view,
        // each a turn of the event loop after the one before.
        (void)QTest::qWaitFor([&] {
            return FillsWholeColumns(window, kStudents, now) && (resized == full) == (now == perColumn) && inView(30);
        });
        EXPECT_TRUE(FillsWholeColumns(window, kStudents, now)) << "at " << resized.width() << "x" << resized.height();
        if (resized == full) {
            EXPECT_EQ(now, perColumn);
        } else {
            EXPECT_LT(now, perColumn);
            Screenshot(window, u"frmMapRemotes-49-smaller-"_qs + size);
        }
        EXPECT_TRUE(inView(30)) << "the row being filled is out of view at " << resized.width() << "x"
                                << resized.height();
    }
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Projectors, FullClassOnScreen,
                         testing::Values(Projector{{800, 600}, 12, false}, Projector{{1024, 768}, 15, false},
                                         Projector{{1920, 1080}, 20, true}),
                         [](const testing::TestParamInfo<Projector>& info) {
                             return std::to_string(info.param.Screen.width()) + "x" +
                                    std::to_string(info.param.Screen.height());
                         });

TEST(RemoteAssignmentWindow, OffersTheTeachersClassesAndResetAllAsks) {
    Lesson lesson;
    RemoteAssignmentWindow window(*lesson.services, lesson.installed.Course(), kTeacher, lesson.reader, {}, {});
    ShowWindow(window);
    const auto& classes = Child<QComboBox>(window, u"cboClasses"_qs);
    ASSERT_EQ(classes.count(), 2);
    EXPECT_EQ(classes.itemText(0), u"Period 1");
    Child<QComboBox>(window, u"cboClasses"_qs).setCurrentIndex(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<QLineEdit*>(u"txtRemote2"_qs) != nullptr; }));
    TypeInto(window, u"txtRemote2"_qs, u"77"_qs);
    ExpectMessage(u"erase all Wand assignments"_qs, u"No"_qs);
    window.ResetAll();
    EXPECT_EQ(Child<QLineEdit>(window, u"txtRemote2"_qs).text(), u"77");
    ExpectMessage(u"erase all Wand assignments"_qs, u"Yes"_qs);
    window.ResetAll();
    EXPECT_EQ(Child<QLineEdit>(window, u"txtRemote2"_qs).text(), QString());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.WentOn());
}

// On a class's large screen both windows read from across the room as the screens behind them do.
class ClickerSetupOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(ClickerSetupOnScreen, FindsTheReceiversAndTheSettingsWindowRestoresThem) {
    const QSize screen = GetParam();
    if (!OnScreenOf(screen))
        return;
    const int least = screen.width() > 800 ? 20 : 12;
    const QString size = u"-%1x%2"_qs.arg(screen.width()).arg(screen.height());
    Lesson lesson;
    lesson.lines.Plug(1);
    lesson.lines.Plug(3);
    WindowStack stack;
    const RunWindow run = [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); };

    // Nothing stored: the settings window gives way to the set-up.
    ExpectModal(u"frmWandCustomResume"_qs, [](QWidget&) {});
    ExpectModal(u"frmWandCustomSetup"_qs, [&](QWidget& setup) {
        Child<QComboBox>(setup, u"cboOpt0"_qs).setCurrentIndex(1);
        emit Child<QComboBox>(setup, u"cboOpt0"_qs).textActivated(u"38400"_qs);
        lesson.lines[3].Arrive(ClickerPacket::Encode(4242, 1));
        lesson.lines[1].Arrive("noise");
        auto& active = Child<QListWidget>(setup, u"lstActiveRec"_qs);
        EXPECT_EQ(active.count(), 1);
        EXPECT_EQ(active.item(0)->text(), u"COM 3, Options: 38400,n,8,1");
        EXPECT_EQ(Child<QLineEdit>(setup, u"txtTeacher"_qs).text(), u"4242");
        EXPECT_TRUE(ReadsWholeOnItsScreen(setup, least));
        Screenshot(setup, u"frmWandCustomSetup"_qs + size);
        Click(setup, u"btnDone"_qs);
    });
    RunClickerSetup(*lesson.services, run);
    ASSERT_NE(lesson.services->Input.FirstReader(), nullptr);
    EXPECT_EQ(lesson.settings->Kind(), ResponderKind::Clicker);
    EXPECT_EQ(IniFile::Load(lesson.ini).GetString(u"ComSettings"_qs, u"3"_qs), u"38400,n,8,1");
    EXPECT_EQ(IniFile::Load(lesson.ini).GetString(u"ComSettings"_qs, u"TeacherRemote"_qs), u"4242");

    // The next time the stored receiver is listed and a test press shows.
    ResponderSettings again(lesson.ini);
    ResponderServices restarted(again, lesson.hub, lesson.lines);
    ExpectModal(u"frmWandCustomResume"_qs, [&](QWidget& resume) {
        EXPECT_EQ(Child<QListWidget>(resume, u"lstLastTime"_qs).item(0)->text(), u"COM 3, Options: 38400,n,8,1");
        EXPECT_EQ(Child<QLineEdit>(resume, u"txtTeacher"_qs).text(), u"4242");
        restarted.Ports.Choose(3);
        lesson.lines[3].Arrive(ClickerPacket::Encode(17, 2));
        EXPECT_EQ(Child<QLabel>(resume, u"lblCurrentPress"_qs).text(),
                  u"Input Detected!\n\nVIZE Remote #: 17\r\nCode: 2");
        EXPECT_TRUE(ReadsWholeOnItsScreen(resume, least));
        Screenshot(resume, u"frmWandCustomResume"_qs + size);
        Click(resume, u"btnOK"_qs);
    });
    RunClickerSetup(restarted, run);
    ASSERT_NE(restarted.Input.FirstReader(), nullptr);
    EXPECT_TRUE(lesson.hub.InputSeen());
}

INSTANTIATE_TEST_SUITE_P(Projectors, ClickerSetupOnScreen, testing::Values(QSize(800, 600), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
