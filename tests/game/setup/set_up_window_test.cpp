#include "game/setup/ui/set_up_window.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "game/model/game.h"
#include "game/play/car_choice_scene.h"
#include "game/play/token_art.h"
#include "game/play/token_sets.h"
#include "game/play/ui/option_row_widget.h"
#include "game/setup/set_up_state.h"
#include "platform/animation/scene_player.h"
#include "platform/system/ini_file.h"
#include "platform/system/random_source.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_stack.h"
#include "responders/button_maps.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"
#include "responders/server/ui/server_responder_picture.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/remote_pictures.h"
#include "responders/ui/wand_guide_window.h"
#include "responders/ui/wand_picture.h"
#include "support/cut_texts.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/shown_texts.h"
#include "support/teacher_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

using Page = SetUpPage;

Roster ClassOf(int students) {
    Roster roster{ClassId(3), u"Period 3 Biology"_qs, {}};
    for (int remote = 1; remote <= students; ++remote)
        roster.Students.push_back({remote, StudentId(500 + remote), u"Pupil"_qs, u"Lastname-Longer%1"_qs.arg(remote)});
    return roster;
}

/// The option rows whose lists stand otherwise than the first list of their column: under the caption where that one
/// stands beside its own, or the other way round.
std::vector<std::string> ListsStandingApart(const QWidget& window) {
    std::map<int, std::vector<const OptionRowWidget*>> columns;
    for (const OptionRowWidget* row : window.findChildren<OptionRowWidget*>())
        if (row->isVisible() && row->Kind() == OptionRowKind::List)
            columns[row->mapTo(&window, QPoint(0, 0)).x()].push_back(row);
    std::vector<std::string> apart;
    for (const auto& [left, rows] : columns)
        for (const OptionRowWidget* row : rows)
            if (row->ControlUnderCaption() != rows.front()->ControlUnderCaption())
                apart.push_back(row->objectName().toStdString());
    return apart;
}

/// Where the label's first line of text begins, down from the top of `window`, as its alignment places it.
double TextTop(const QLabel& label, const QWidget& window) {
    const QRect inside = label.contentsRect();
    const QRect text =
        QFontMetrics(label.font()).boundingRect(QRect(0, 0, inside.width(), 10000), Qt::TextWordWrap, label.text());
    double top = inside.top();
    if (label.alignment() & Qt::AlignVCenter)
        top += (inside.height() - text.height()) / 2.0;
    else if (label.alignment() & Qt::AlignBottom)
        top += inside.height() - text.height();
    return label.mapTo(&window, QPoint(0, 0)).y() + top;
}

struct WindowFixture {
    DrivenScheduler time;
    Game game;
    RandomSource random{3};
    SetUpState state;
    std::optional<bool> ended;
    /// The keyboard reaches the window as in the program: by the hub, as the window on top. Its presses are stamped
    /// by the driven clock, so that a test says when each was pressed.
    ResponderHub hub{[this] { return static_cast<quint32>(time.Milliseconds()); }};
    KeyboardPresses keyboard{hub};
    SetUpWindow window;

    explicit WindowFixture(ActivityKind kind, int students = 49, int teacherKeypad = 0)
        : game(kind), state(game, random, teacherKeypad), window(state, time, [this](bool play) { ended = play; }) {
        state.SetClasses({ClassOf(students)});
        state.DefaultSessionName = [](const Roster& roster) { return u"Race "_qs + roster.Name; };
        hub.SetTop(&window);
        window.resize(800, 600);
        ShowWindow(window);
        window.Start();
        Settle();
    }
    /// Lets a slide run to its end.
    void Settle() { time.Advance(1100); }
    /// Types `key` on `on`, by default where the focus is, and waits until the hub has given what it made.
    void Type(int key, Qt::KeyboardModifiers modifiers = {}, QWidget* on = nullptr) {
        QWidget* focus = QApplication::focusWidget();
        if (!on)
            on = focus && window.isAncestorOf(focus) ? focus : &window;
        QTest::keyClick(on, static_cast<Qt::Key>(key), modifiers);
        EXPECT_TRUE(QTest::qWaitFor([this] { return hub.Waiting() == 0 && hub.AtRest(); }, 2000));
    }
    void Key(int key) {
        Type(key);
        Settle();
    }
    /// Alt with `key`: a mnemonic presses its button down and clicks it a moment later, by a timer of the toolkit's
    /// own; this waits for the click, and for what it gave the hub.
    void Mnemonic(Qt::Key key) {
        QTest::keyClick(&window, key, Qt::AltModifier);
        const auto buttons = window.findChildren<QAbstractButton*>();
        EXPECT_TRUE(QTest::qWaitFor([&buttons] {
            return std::ranges::none_of(buttons, [](const QAbstractButton* button) { return button->isDown(); });
        }));
        EXPECT_TRUE(QTest::qWaitFor([this] { return hub.Waiting() == 0 && hub.AtRest(); }, 2000));
    }
    void Remote(int keypad, ResponderKey key) {
        LastSaid() = window.TakePress({.Port = 1, .Keypad = keypad, .Key = key});
        time.RunDue();
    }
    void Shoot(const QString& name) {
        for (const QSize size :
             {QSize(800, 600), QSize(1024, 768), QSize(1280, 800), QSize(1280, 1024), QSize(1920, 1080)}) {
            window.resize(size);
            // The rows are fitted to the room once the page has taken its new size.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            Screenshot(window, u"setup-%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
            EXPECT_THAT(CutTexts(window), testing::IsEmpty())
                << name.toStdString() << " at " << size.width() << "x" << size.height();
            EXPECT_THAT(OverlappingControls(window), testing::IsEmpty())
                << name.toStdString() << " at " << size.width() << "x" << size.height();
            // The lists of a column of rows stand alike, all beside their captions or all under them.
            EXPECT_THAT(ListsStandingApart(window), testing::IsEmpty())
                << name.toStdString() << " at " << size.width() << "x" << size.height();
            // The page's buttons keep clear of the window's edges, where a projector's picture ends.
            for (QPushButton* button :
                 window.findChildren<QPushButton*>(QRegularExpression(u"^btn.*(Next|Back)$"_qs))) {
                if (!button->isVisibleTo(&window) || !button->isVisible())
                    continue;
                const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
                EXPECT_GE(window.height() - place.bottom() - 1, 10)
                    << button->objectName().toStdString() << " at " << size.width() << "x" << size.height();
                EXPECT_GE(window.width() - place.right() - 1, 10) << button->objectName().toStdString();
            }
            // What the teacher types or chooses is read from the back of the room as the captions beside it are.
            // The option rows keep a smaller text, in which the longest page's descriptions fit at 800 by 600.
            for (QWidget* box : window.findChildren<QWidget*>()) {
                if (box->isVisible() &&
                    (qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box) ||
                     qobject_cast<QAbstractSpinBox*>(box)) &&
                    !qobject_cast<QAbstractSpinBox*>(box->parent()) && !qobject_cast<OptionRowWidget*>(box->parent())) {
                    EXPECT_GE(QFontInfo(box->font()).pixelSize(), 16 * std::min(size.height(), 800) / 600)
                        << box->objectName().toStdString() << " at " << size.width() << "x" << size.height();
                }
            }
        }
        window.resize(800, 600);
        // Beside the on-screen remote, standing at the screen's lower left as the set-up shows it, every text stays
        // whole and in sight: a clicker, and the server's responder, the widest, drawn as the screen's height lets it.
        QWidget remote(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        remote.setAttribute(Qt::WA_ShowWithoutActivating);
        remote.setObjectName(u"frmVirtualWand"_qs);
        remote.setStyleSheet(u"background: #8b2a1e;"_qs);
        window.MakeRoomFor(&remote);
        for (const bool server : {false, true}) {
            for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
                const QSize wand = server ? ServerResponderPicture::SizeFor(size)
                                          : QSize(RemotePictures::kClickerWidth, RemotePictures::kClickerHeight);
                window.resize(size);
                remote.setFixedSize(wand);
                remote.move(window.mapToGlobal(QPoint(0, size.height() - remote.height())));
                remote.show();
                for (int i = 0; i < 4; ++i)
                    QCoreApplication::processEvents();
                const QString at = u"%1x%2-%3"_qs.arg(size.width()).arg(size.height()).arg(wand.width());
                ScreenshotWithWindowOver(window, remote, u"setup-%1-beside-remote-%2"_qs.arg(name, at));
                EXPECT_THAT(CutTexts(window, &remote), testing::IsEmpty())
                    << name.toStdString() << " beside the remote at " << at.toStdString();
                EXPECT_THAT(OverlappingControls(window), testing::IsEmpty())
                    << name.toStdString() << " beside the remote at " << at.toStdString();
                EXPECT_THAT(ListsStandingApart(window), testing::IsEmpty())
                    << name.toStdString() << " beside the remote at " << at.toStdString();
                // A button's caption keeps its margin from the button's edges.
                for (const QPushButton* button : window.findChildren<QPushButton*>()) {
                    if (button->isVisible() && !button->text().isEmpty()) {
                        EXPECT_GE(button->width(), button->sizeHint().width())
                            << button->objectName().toStdString() << " at " << at.toStdString();
                    }
                }
                // The boxes the teacher types into stand clear of it too, each as wide as its value needs.
                for (QWidget* box : window.findChildren<QWidget*>()) {
                    if (!box->isVisible() ||
                        (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QAbstractSpinBox*>(box)) ||
                        qobject_cast<QAbstractSpinBox*>(box->parent()) || qobject_cast<QComboBox*>(box->parent()))
                        continue;
                    EXPECT_FALSE(QRect(box->mapToGlobal(QPoint()), box->size()).intersects(remote.frameGeometry()))
                        << box->objectName().toStdString() << " under the remote at " << at.toStdString();
                    if (qobject_cast<QAbstractSpinBox*>(box)) {
                        EXPECT_GE(box->width(), box->minimumSizeHint().width())
                            << box->objectName().toStdString() << " at " << at.toStdString();
                    }
                }
            }
        }
        window.MakeRoomFor(nullptr);
        remote.hide();
        window.resize(800, 600);
        QCoreApplication::processEvents();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

/// A set-up over the wireless server's responders, given before the window comes: with `students`, a class of them.
struct ServerSetUp {
    DrivenScheduler time;
    Game game;
    RandomSource random{3};
    SetUpState state;

    ServerSetUp(ActivityKind kind, SetUpState::ServerCalls calls, int students) : game(kind), state(game, random, 0) {
        state.UseServerResponders(std::move(calls));
        if (students > 0)
            state.SetClasses({ClassOf(students)});
    }
};

/// Its window, on its first page.
struct ServerWindowFixture : ServerSetUp {
    SetUpWindow window;

    explicit ServerWindowFixture(ActivityKind kind, SetUpState::ServerCalls calls = {}, int students = 0)
        : ServerSetUp(kind, std::move(calls), students), window(state, time, [](bool) {}) {
        window.resize(800, 600);
        ShowWindow(window);
        window.Start();
        time.Advance(1100);
    }
};

// A class that signed in on the server's devices came to Team Remotes, before anyone could choose a team, under "On no
// team, so left out of the game:" and every student's name: they are only on no team yet, and nobody is left out until
// the teacher goes on without them.
TEST(SetUpWindow, StudentsSignedInOnTheirDevicesAreOnNoTeamYetAndNotLeftOut) {
    std::vector<int> signedIn{1, 2};
    ServerWindowFixture f(ActivityKind::Race,
                          {.TeacherSignedIn = [] { return true; }, .SignedInRemotes = [&signedIn] { return signedIn; }},
                          4);
    for (int i = 0; i < 6 && f.state.Page() != Page::TeamRemotes; ++i) {
        f.state.Next();
        f.time.Advance(1100);
    }
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    QCoreApplication::processEvents();
    const auto& left = Child<QLabel>(f.window, u"lblKeyPadsNoTeam"_qs);
    ASSERT_TRUE(left.isVisible());
    EXPECT_TRUE(left.text().startsWith(u"On no team yet: "_qs)) << left.text().toStdString();
    EXPECT_FALSE(left.text().contains(u"left out"_qs)) << left.text().toStdString();
}

// On a projector the More Options page's hint and its ranges' bars grow with the page, as its rows' text does.
TEST(SetUpWindow, MoreOptionsHintAndRangeBarsGrowWithThePage) {
    WindowFixture f(ActivityKind::Race);
    Click(f.window, u"btnOptionsNext"_qs);
    Click(f.window, u"btnOptionsNext"_qs);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    const auto measure = [&f](QSize size) {
        f.window.resize(size);
        QCoreApplication::processEvents();
        const auto& hint = Child<QLabel>(f.window, u"lblMoreOptionsHint"_qs);
        int bar = 0;
        for (const QWidget* range : f.window.findChildren<QWidget*>(u"range"_qs))
            if (range->isVisible())
                bar = std::max(bar, range->height());
        return std::pair{QFontInfo(hint.font()).pixelSize(), bar};
    };
    const auto [smallHint, smallBar] = measure({800, 600});
    const auto [largeHint, largeBar] = measure({1920, 1080});
    EXPECT_GE(smallHint, 16) << "read across the room on the smallest screen too";
    EXPECT_GE(largeHint, smallHint * 3 / 2);
    EXPECT_GE(smallBar, 20);
    EXPECT_GE(largeBar, smallBar * 3 / 2);
    EXPECT_TRUE(EveryTextReads(f.window));
    Screenshot(f.window, u"setup-more-options-grown-1920x1080"_qs);
}

TEST(SetUpWindow, ARaceIsSetUpByMouseKeyboardAndRemotesWithShotsOfEveryPage) {
    WindowFixture f(ActivityKind::Race);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblTitle"_qs).text(), u"Options"_qs);
    EXPECT_FALSE(Child(f.window, u"vseMediaOptions"_qs).isVisible());  // a race offers no media
    f.Shoot(u"options"_qs);
    Click(f.window, u"btnOptionsNext"_qs);  // by mouse: the session name is filled in first
    EXPECT_EQ(f.state.SessionName(), u"Race Period 3 Biology"_qs);
    Click(f.window, u"btnOptionsNext"_qs);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    f.Shoot(u"more-options"_qs);
    f.Key(Qt::Key_Left);  // by keyboard, back and forth
    EXPECT_EQ(f.state.Page(), Page::Options);
    f.Key(Qt::Key_Right);
    f.Remote(0, ResponderKey::Right);  // and by the teacher's remote
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    for (int remote = 1; remote <= 6; ++remote)
        f.Remote(remote, remote <= 3 ? ResponderKey::Key1 : ResponderKey::Key2);
    f.Shoot(u"team-remotes"_qs);
    f.Remote(0, ResponderKey::Right);
    ASSERT_EQ(f.state.Page(), Page::Cars);
    f.time.RunDue();
    f.Shoot(u"cars"_qs);
    {
        // The cars take the page's width, without black bars beside them, and the line above says only how to
        // choose: the scene names the team.
        f.window.resize(1920, 1080);
        QCoreApplication::processEvents();
        QWidget& view = Child(f.window, u"flashRaceTokens"_qs);
        EXPECT_GE(view.width(), 1920 * 4 / 5);
        const QImage drawn = view.grab().toImage();
        EXPECT_NE(drawn.pixelColor(1, drawn.height() / 2), QColor(Qt::black));
        f.window.resize(800, 600);
        QCoreApplication::processEvents();
        EXPECT_FALSE(Child<QLabel>(f.window, u"lblCarsInstructions"_qs).text().contains(u"Team"_qs));
    }
    // Team 1 moves right and selects; team 2 picks car 7 by number; a student of team 1 can no longer choose.
    f.Remote(1, ResponderKey::Right);
    f.Remote(2, ResponderKey::Enter);
    f.time.RunDue();
    EXPECT_EQ(f.state.TokenTeam(), 2);
    f.Remote(1, ResponderKey::Key7);
    f.time.RunDue();
    EXPECT_EQ(f.state.TokenTeam(), 2);
    f.Remote(5, ResponderKey::Key7);
    f.time.Advance(100);
    EXPECT_EQ(f.ended, true);
    EXPECT_EQ(f.game.State().Teams.at(0).Token, 2);
    EXPECT_EQ(f.game.State().Teams.at(1).Token, 7);
    EXPECT_EQ(f.game.Option(Opt::GameMode), 1);
}

// The teacher's 1 on Team Cars ends the turn of the team choosing on the grid: the page then said "Every team has its
// car." while none had one. It says how the teams still choose, and does so until each has its car.
TEST(SetUpWindow, TeamCarsSaysEveryTeamHasItsCarOnlyOnceEachHasOne) {
    WindowFixture f(ActivityKind::Race);
    Click(f.window, u"btnOptionsNext"_qs);
    Click(f.window, u"btnOptionsNext"_qs);
    f.Settle();
    f.Remote(0, ResponderKey::Right);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    f.Remote(1, ResponderKey::Key1);
    f.Remote(2, ResponderKey::Key2);
    f.Remote(0, ResponderKey::Right);
    ASSERT_EQ(f.state.Page(), Page::Cars);
    f.time.RunDue();
    const auto prompt = [&f] { return Child<QLabel>(f.window, u"lblCarsInstructions"_qs).text(); };
    // The teacher who reads of the arrows learns that his Left and Right turn the page.
    EXPECT_THAT(prompt().toStdString(), testing::EndsWith("(the teacher's Left and Right are Back and Next)."));
    f.Remote(0, ResponderKey::Right);
    EXPECT_EQ(LastSaid()->Reason(), u"All teams must choose a car before playing."_qs);
    f.Shoot(u"cars-team-1-chooses"_qs);

    f.Remote(0, ResponderKey::Key1);
    EXPECT_EQ(f.state.TokenTeam(), 0);
    EXPECT_EQ(prompt(), u"Each team without a car chooses one by its number."_qs);
    // The grid says so too, with no team's cursor on it, where it went on telling team 1 to choose.
    f.time.RunDue();
    const auto& grid = *dynamic_cast<const CarChoiceScene*>(f.window.Cars().CurrentScene());
    EXPECT_EQ(grid.ChoosingTeam(), 0);
    EXPECT_EQ(grid.Title(), u"Each team, choose your car by its number"_qs);
    f.Shoot(u"cars-no-turn"_qs);
    f.Remote(1, ResponderKey::Key3);
    f.time.RunDue();
    EXPECT_EQ(f.game.State().Teams.at(0).Token, 3);
    EXPECT_NE(prompt(), u"Every team has its car."_qs) << "team 2 has none yet";
}

// Two rows side by side begin their descriptions on one line, however long either is.
TEST(SetUpWindow, DescriptionsOfRowsSideBySideStartInLine) {
    WindowFixture f(ActivityKind::Race);
    Click(f.window, u"btnOptionsNext"_qs);
    Click(f.window, u"btnOptionsNext"_qs);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    f.window.resize(1024, 749);  // a screen of 1024 by 768 under the window's title
    QCoreApplication::processEvents();
    // Where a description's first line of text is drawn, in the window.
    const auto textTop = [&](QLabel& label) {
        const QImage drawn = label.grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).lightness() > 200)
                    return label.mapTo(&f.window, QPoint(0, y)).y();
        return -1;
    };
    std::map<int, std::vector<int>> byRow;  // the rows' tops, and the tops of their descriptions' text
    for (QWidget* row : f.window.findChildren<QWidget*>(QRegularExpression(u"^optionRow\\d+$"_qs))) {
        auto* description = row->findChild<QLabel*>(u"description"_qs);
        if (row->isVisible() && description && description->isVisible())
            byRow[row->mapTo(&f.window, QPoint()).y()].push_back(textTop(*description));
    }
    int pairs = 0;
    for (const auto& [top, texts] : byRow) {
        if (texts.size() < 2)
            continue;
        ++pairs;
        EXPECT_EQ(texts.front(), texts.back()) << "rows at " << top;
    }
    EXPECT_GE(pairs, 1);
}

TEST(SetUpWindow, APageThatSlidesInWhileTheWindowChangesTakesItsNewSize) {
    WindowFixture f(ActivityKind::GradedBoard);
    f.state.SetSessionName(u"Review"_qs);
    f.window.resize(1280, 800);
    QCoreApplication::processEvents();
    f.Type(Qt::Key_Right);
    f.time.Advance(100);
    ASSERT_TRUE(f.state.IsMoving());
    f.window.resize(1024, 749);  // a screen of 1024 by 768 under the window's title  // as when the window's title bar
                                 // takes its place while the page slides in
    QCoreApplication::processEvents();
    f.Settle();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    const QWidget& next = Child(f.window, u"btnMoreOptionsNext"_qs);
    const QRect place(next.mapTo(&f.window, QPoint(0, 0)), next.size());
    EXPECT_GE(f.window.height() - place.bottom() - 1, 10) << "the page's foot stays inside the window";
    EXPECT_GE(f.window.width() - place.right() - 1, 10);
}

// The Options page's groups share the room a tall screen has below them, with or without the media, so that the
// form is not left with its lower part empty; and nothing on it is squeezed below the height its text needs.
TEST(SetUpWindow, TheOptionsPageUsesItsScreen) {
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::GradedBoard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        WindowFixture f(kind);
        f.state.SetSessionName(u"Review"_qs);
        ASSERT_EQ(f.state.Page(), Page::Options);
        EXPECT_EQ(Child(f.window, u"vseMediaOptions"_qs).isVisible(), kind == ActivityKind::GradedBoard);
        for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
            f.window.resize(size);
            QCoreApplication::processEvents();
            const QWidget& last = Child(f.window, u"chkDisableMouse"_qs);
            const QWidget& next = Child(f.window, u"btnOptionsNext"_qs);
            const int below = next.mapTo(&f.window, QPoint()).y() - last.mapTo(&f.window, QPoint(0, last.height())).y();
            EXPECT_LT(below, size.height() / 8) << size.width() << "x" << size.height();
            const QWidget& page = *f.window.PageWidget(Page::Options);
            for (const QWidget* shown : page.findChildren<QWidget*>()) {
                if (!shown->isVisible() || shown->objectName().isEmpty() ||
                    shown->objectName().startsWith(u"spcOptions"))
                    continue;
                EXPECT_GE(shown->height(), shown->minimumSizeHint().height())
                    << shown->objectName().toStdString() << " at " << size.width();
                EXPECT_TRUE(QRect(QPoint(), page.size()).contains(QRect(shown->mapTo(&page, QPoint()), shown->size())))
                    << shown->objectName().toStdString() << " at " << size.width();
            }
        }
        f.Shoot(u"options-spread-%1"_qs.arg(static_cast<int>(kind)));
    }
}

TEST(SetUpWindow, TheRollCallBoardShowsFortyNineAndTheBoardPages) {
    WindowFixture f(ActivityKind::GradedBoard);
    f.game.SetOption(Opt::TeamSelection, OptionValue::Integer(1));
    f.state.SetSessionName(u"Review"_qs);
    f.Shoot(u"options-board"_qs);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::RollCall);
    for (int remote = 1; remote <= 49; ++remote)
        f.Remote(remote, ResponderKey::Enter);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblRollCallCount"_qs).text(), u"49"_qs);
    f.Shoot(u"roll-call"_qs);
    {
        // Sixteen remotes a column: the last column holds the 49th alone, at its top.
        QWidget& board = Child(f.window, u"picPresent"_qs);
        const QImage shown = board.grab().toImage();
        const auto brightIn = [&shown](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(shown.pixel(x, y)) > 200)
                        return true;
            return false;
        };
        const int w = shown.width(), h = shown.height();
        EXPECT_TRUE(brightIn(QRect(w * 3 / 4, 0, w / 4, h / 16))) << "remote 49";
        EXPECT_FALSE(brightIn(QRect(w * 3 / 4, h / 16 + 2, w / 4, h - h / 16 - 4))) << "nothing under remote 49";
        EXPECT_TRUE(brightIn(QRect(0, h * 15 / 16, w / 4, h / 16 - 1))) << "remote 16 ends the first column";
    }
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    f.state.SetTeamCount(7);
    Click(f.window, u"btnKeyPadsRandomTeams"_qs);
    f.Shoot(u"team-remotes-random"_qs);
    {
        // On a projector the page grows: the members' lists, which fit their text to their place, in step with the
        // rest, and the page still fills the window, its buttons inside it.
        const auto grown = [&f](QSize size) {
            f.window.resize(size);
            QCoreApplication::processEvents();
            const QWidget& next = Child(f.window, u"btnKeypadsNext"_qs);
            EXPECT_TRUE(f.window.rect().contains(QRect(next.mapTo(&f.window, QPoint(0, 0)), next.size())));
            // Each list is fitted to the width it is shown at, so none is cut at its top and bottom.
            for (int team = 1; team <= 7; ++team) {
                const auto& list = Child<QLabel>(f.window, u"lblKeypadsSelected%1"_qs.arg(team));
                const QRect needed = QFontMetrics(list.font())
                                         .boundingRect(QRect(0, 0, list.width(), 10000), Qt::TextWordWrap, list.text());
                EXPECT_LE(needed.height(), list.height()) << "team " << team << " at " << size.width();
                // A line ends only where a member does, never between a student's initial and surname nor at the
                // hyphen of a surname: each line fits whole, and all but the last end with a comma.
                const QStringList lines = list.text().split(u'\n');
                for (int n = 0; n < lines.size(); ++n) {
                    EXPECT_LE(QFontMetrics(list.font()).horizontalAdvance(lines.at(n)), list.contentsRect().width())
                        << "team " << team << " at " << size.width() << ": " << lines.at(n).toStdString();
                    if (n + 1 < lines.size()) {
                        EXPECT_TRUE(lines.at(n).endsWith(u','))
                            << "team " << team << " at " << size.width() << ": " << lines.at(n).toStdString();
                    }
                }
                // Its first line stands level with its team's name.
                const auto& name = Child<QLabel>(f.window, u"lblKeypads%1"_qs.arg(team));
                EXPECT_NEAR(TextTop(list, f.window), TextTop(name, f.window), 4.0 * size.height() / 600)
                    << "team " << team << " at " << size.width();
            }
            return std::pair{Child<QLabel>(f.window, u"lblKeypadsSelected1"_qs).font().pointSizeF(),
                             Child<QLabel>(f.window, u"lblKeypadsInstructions"_qs).font().pointSizeF()};
        };
        const auto [members, hint] = grown({800, 600});
        (void)grown({1024, 768});
        const auto [grownMembers, grownHint] = grown({1920, 1080});
        EXPECT_GE(grownMembers / members, 1.5);
        EXPECT_DOUBLE_EQ(grownHint, hint * 1.8);
        EXPECT_EQ(grown({800, 600}), std::pair(members, hint));
    }
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    f.Remote(0, ResponderKey::Key2);  // random fill
    f.Shoot(u"tokens"_qs);
    // Each token that is still free stands on the colour its team will play in, its number readable there.
    for (int token = 1; token <= 10; ++token) {
        auto& button = Child<QPushButton>(f.window, u"imgToken%1"_qs.arg(token));
        if (!button.isEnabled())
            continue;
        SCOPED_TRACE(token);
        button.ensurePolished();
        EXPECT_EQ(button.palette().color(QPalette::Button), TokenColor(token));
        EXPECT_GE(ContrastRatio(button.palette().color(QPalette::ButtonText), button.palette().color(QPalette::Button)),
                  kReadableContrast);
    }
    f.state.SetInput(PressSource::Keyboard);
    WindowFixture buzz(ActivityKind::TeamBoard, 10);
    buzz.state.SetInput(PressSource::Keyboard);
    buzz.Key(Qt::Key_Right);
    buzz.Key(Qt::Key_Right);
    ASSERT_EQ(buzz.state.Page(), Page::Tokens);
    Click(buzz.window, u"btnTokensNext"_qs);  // no token yet: it stays
    EXPECT_EQ(Child<QLabel>(buzz.window, u"lblMessage"_qs).text(), u"Please select one or more tokens."_qs);
    buzz.Remote(0, ResponderKey::Key2);
    Click(buzz.window, u"btnTokensNext"_qs);
    buzz.Settle();
    ASSERT_EQ(buzz.state.Page(), Page::Buzzers);
    EXPECT_EQ(buzz.state.BuzzerKey(10), '0') << "teacher mode numbers the buzzers";
    EXPECT_FALSE(Child(buzz.window, u"optStudent1"_qs).isEnabled()) << "student mode has keys for five teams";
    buzz.Shoot(u"buzzers"_qs);
}

TEST(SetUpWindow, AClickedTokenGoesToTheNextTeamAndAnswersTheMissingTokenNote) {
    WindowFixture f(ActivityKind::TeamBoard, 10);
    f.state.SetInput(PressSource::Keyboard);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    const QLabel& note = Child<QLabel>(f.window, u"lblMessage"_qs);
    Click(f.window, u"btnTokensNext"_qs);
    ASSERT_TRUE(note.isVisible());

    // With no team choosing, each click serves the first team still without a token.
    Click(f.window, u"imgToken7"_qs);
    EXPECT_FALSE(Child(f.window, u"imgToken7"_qs).isEnabled()) << "a held token is not offered again";
    Click(f.window, u"imgToken2"_qs);
    EXPECT_FALSE(note.isVisible());
    const auto token = [&f](int team) {
        const std::vector<Team>& teams = f.game.State().Teams;
        return team <= int(teams.size()) ? teams.at(team - 1).Token : 0;
    };
    ASSERT_GE(f.state.TeamCount(), 3);
    EXPECT_EQ(token(1), 7);
    EXPECT_EQ(token(2), 2);
    EXPECT_EQ(token(3), 0);

    Click(f.window, u"btnTokenClear"_qs);
    Click(f.window, u"btnTokensNext"_qs);
    ASSERT_TRUE(note.isVisible());
    Click(f.window, u"btnTokensRandomFill"_qs);
    EXPECT_FALSE(note.isVisible()) << "the note must not outlive the tokens it asked for";
    Click(f.window, u"btnTokensNext"_qs);
    f.Settle();
    EXPECT_EQ(f.state.Page(), Page::Buzzers);
}

// Narrowed beside the on-screen remote, each token still shows its picture and digit clear of its button's edges.
TEST(SetUpWindow, TheTokensKeepAMarginInsideTheirButtonsBesideTheOnScreenRemote) {
    WindowFixture f(ActivityKind::TeamBoard, 10);
    f.state.SetInput(PressSource::Keyboard);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    // A window of the on-screen wand's size at the window's left.
    QWidget remote(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    remote.setObjectName(u"frmVirtualWand"_qs);
    remote.setFixedSize(150, 343);
    remote.setStyleSheet(u"background: #8b2a1e;"_qs);
    f.window.MakeRoomFor(&remote);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        f.window.resize(size);
        remote.move(f.window.mapToGlobal(QPoint(0, size.height() - remote.height())));
        remote.show();
        QCoreApplication::processEvents();
        for (int token = 1; token <= 10; ++token) {
            const auto& button = Child<QPushButton>(f.window, u"imgToken%1"_qs.arg(token));
            ASSERT_TRUE(button.isVisible());
            EXPECT_FALSE(QRect(button.mapToGlobal(QPoint()), button.size()).intersects(remote.frameGeometry()));
            // Icon, the gap Qt leaves after it, and the digit.
            const int shown = button.iconSize().width() + 4 + button.fontMetrics().horizontalAdvance(button.text());
            EXPECT_GE((button.width() - shown) / 2, 6)
                << "token " << token << " at " << size.width() << "x" << size.height() << ": " << button.width();
        }
        // The teams' places stand whole on the page, each name inside its frame.
        const QWidget& page = Child(f.window, u"vseTokens"_qs);
        const QRect onPage(page.mapToGlobal(QPoint()), page.size());
        for (int team = 1; team <= 10; ++team) {
            const auto& square = Child<QLabel>(f.window, u"shpTokenBack%1"_qs.arg(team));
            const QRect place(square.mapToGlobal(QPoint()), square.size());
            EXPECT_TRUE(onPage.contains(place)) << "team " << team << " at " << size.width();
            EXPECT_FALSE(place.intersects(remote.frameGeometry()));
            EXPECT_GE(square.width() - square.fontMetrics().horizontalAdvance(square.text()), 12)
                << "team " << team << " at " << size.width();
            EXPECT_GE(square.height(), square.minimumSizeHint().height()) << "team " << team;
        }
        for (int token = 1; token <= 10; ++token) {
            const auto& button = Child<QPushButton>(f.window, u"imgToken%1"_qs.arg(token));
            EXPECT_GE(button.height(), button.minimumSizeHint().height()) << "token " << token << " whole";
        }
        ScreenshotWithWindowOver(f.window, remote,
                                 u"setup-tokens-beside-remote-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
}

// A team's square shows the token it picked; its name stays under it, so that the students still find their team.
TEST(SetUpWindow, EveryTeamKeepsItsNameOnceItHasAToken) {
    WindowFixture f(ActivityKind::TeamBoard, 4);
    f.state.SetInput(PressSource::Keyboard);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    Click(f.window, u"btnTokensRandomFill"_qs);
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        f.window.resize(size);
        QCoreApplication::processEvents();
        for (int team = 1; team <= 4; ++team) {
            SCOPED_TRACE(team);
            const auto& square = Child<QLabel>(f.window, u"shpTokenBack%1"_qs.arg(team));
            const auto& caption = Child<QLabel>(f.window, u"lblTokenTeam%1"_qs.arg(team));
            EXPECT_FALSE(square.pixmap().isNull()) << "the token it picked";
            ASSERT_TRUE(caption.isVisible());
            EXPECT_EQ(caption.text(), u"Team %1"_qs.arg(team));
            const QRect place(square.mapTo(&f.window, QPoint()), square.size());
            const QRect name(caption.mapTo(&f.window, QPoint()), caption.size());
            EXPECT_GE(name.top(), place.bottom()) << "under its square";
            EXPECT_NEAR(name.center().x(), place.center().x(), 2);
            EXPECT_GE(caption.width(), caption.fontMetrics().horizontalAdvance(caption.text())) << "whole";
        }
        for (int team = 1; team <= 10; ++team)
            EXPECT_EQ(Child<QLabel>(f.window, u"lblTokenTeam%1"_qs.arg(team)).isVisible(),
                      Child<QLabel>(f.window, u"shpTokenBack%1"_qs.arg(team)).isVisible())
                << "only the teams that play: " << team;
        EXPECT_TRUE(EveryTextReads(f.window));
        Screenshot(f.window, u"setup-tokens-named-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
}

// On a screen wider than the design's shape the page grows by its height, and the tokens and the teams' squares would
// grow flat with the page below them empty: they grow taller by the width's share beyond. At the design's shape they
// stay as they are.
// The tokens grow taller on a wide screen, and the teams' squares, with their tokens' pictures, take the height that
// the page leaves below them at every shape, as tall as a card stands.
TEST(SetUpWindow, TheTokensGrowTallerOnAWideScreen) {
    WindowFixture f(ActivityKind::TeamBoard, 10);
    f.state.SetInput(PressSource::Keyboard);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    Click(f.window, u"btnTokensRandomFill"_qs);
    for (const int teams : {10, 4}) {
        f.state.SetTeamCount(teams);
        for (const auto& [size, growth] : {std::pair{QSize(800, 600), 1.0}, std::pair{QSize(1024, 768), 1.0},
                                           std::pair{QSize(1280, 1024), 1.0}, std::pair{QSize(1920, 1080), 4.0 / 3}}) {
            f.window.resize(size);
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            const double grown = PageScaleFor(size) * growth;
            const auto& token = Child<QPushButton>(f.window, u"imgToken1"_qs);
            const auto& square = Child<QLabel>(f.window, u"shpTokenBack1"_qs);
            const std::string at = std::to_string(teams) + " teams at " + std::to_string(size.width()) + "x" +
                                   std::to_string(size.height());
            EXPECT_NEAR(token.height(), 60 * grown, 2) << at;
            EXPECT_NEAR(token.iconSize().height(), 36 * grown, 1) << at;
            EXPECT_GE(square.height(), 56 * grown - 2) << at;
            const double picture = square.pixmap().height() / square.pixmap().devicePixelRatio();
            EXPECT_GE(picture, int(40 * grown) - 1) << at;
            EXPECT_GE(picture, std::min(square.height(), square.width()) * 0.6)
                << at << ": the picture fills its square";
            EXPECT_LE(picture, std::min(square.height(), square.width()) - 4) << at;
            // The teams still stand clear above the page's buttons, and leave no more than some air there, unless
            // their squares stand as tall as they may.
            const QWidget& picker = Child(f.window, u"btnTokenRandomPicker"_qs);
            const QWidget& prompt = Child(f.window, u"lblTokenInstruct"_qs);
            const int empty =
                picker.mapTo(&f.window, QPoint()).y() - prompt.mapTo(&f.window, QPoint(0, prompt.height())).y();
            EXPECT_GE(empty, 0) << at;
            if (square.height() < square.width() * 1.6 - 3) {
                EXPECT_LE(empty, 24 * PageScaleFor(size)) << at;
            }
            Screenshot(f.window, u"setup-tokens-filled-%1-%2x%3"_qs.arg(teams).arg(size.width()).arg(size.height()));
        }
    }
}

TEST(SetUpWindow, StudentModeSpreadsTheBuzzersAndABoxTakesTheKeyPressedInIt) {
    struct Case {
        int teams;
        std::string keys;
    };
    for (const Case& c : {Case{1, " "}, Case{2, "QP"}, Case{3, "QBP"}, Case{4, "QCMP"}, Case{5, "QCBMP"}}) {
        Game game(ActivityKind::TeamBoard);
        RandomSource random(1);
        SetUpState state(game, random, 0);
        state.SetTeamCount(c.teams);
        ASSERT_TRUE(state.SetBuzzerMode(SetUpState::BuzzerMode::Student).IsActed());
        std::string keys;
        for (int t = 1; t <= c.teams; ++t)
            keys += char(state.BuzzerKey(t));
        EXPECT_EQ(keys, c.keys);
        ASSERT_TRUE(state.SetBuzzerMode(SetUpState::BuzzerMode::Teacher).IsActed());
        EXPECT_EQ(state.BuzzerKey(c.teams), '0' + c.teams);
    }

    const DebugLogFile log;
    WindowFixture f(ActivityKind::TeamBoard, 10);
    f.state.SetInput(PressSource::Keyboard);
    f.state.SetTeamCount(4);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    f.Remote(0, ResponderKey::Key2);
    Click(f.window, u"btnTokensNext"_qs);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::Buzzers);
    // In Teacher Mode the keys are numbers that cannot be changed, and read as well as the rest of the page.
    for (const QString& name : {u"txtTeamBuzzer1"_qs, u"txtTeamBuzzer4"_qs}) {
        const auto& box = Child<QLineEdit>(f.window, name);
        EXPECT_FALSE(box.isEnabled());
        const QPalette& palette = box.palette();
        EXPECT_GE(ContrastRatio(palette.color(QPalette::Disabled, QPalette::Text),
                                palette.color(QPalette::Disabled, QPalette::Base)),
                  kReadableContrast)
            << name.toStdString();
    }
    Click(f.window, u"optStudent1"_qs);
    auto& second = Child<QLineEdit>(f.window, u"txtTeamBuzzer2"_qs);
    EXPECT_EQ(second.text(), u"C"_qs);
    // Each key typed into a box is logged with what became of it, and the box keeps it from the page's road: an
    // arrow is no buzzer, and does not turn the page either.
    int given = 0;
    QObject::connect(&f.hub, &ResponderHub::Accounted, &f.window, [&given] { ++given; });
    second.setFocus();
    // Once: the keyboard's reader, which gives the box its keys, leaves them to the box to log.
    const auto typed = [&](Qt::Key key) {
        const size_t before = log.LinesWith({u"txtTeamBuzzer2"_qs}).size();
        f.Type(key);
        EXPECT_EQ(log.LinesWith({u"txtTeamBuzzer2"_qs}).size(), before + 1) << QTest::toString(key);
        return log.LastLineWith(u"typed into txtTeamBuzzer2"_qs).toStdString();
    };
    EXPECT_THAT(typed(Qt::Key_K), testing::AllOf(testing::HasSubstr(" Acted Input"), testing::HasSubstr("(K)")));
    EXPECT_EQ(f.state.BuzzerKey(2), 'K');
    EXPECT_EQ(second.text(), u"K"_qs);
    EXPECT_THAT(typed(Qt::Key_7), testing::AllOf(testing::HasSubstr(" Refused Input"),
                                                 testing::EndsWith("a buzzer is a letter, Space, a function key or "
                                                                   "another named key")));
    EXPECT_EQ(f.state.BuzzerKey(2), 'K');
    EXPECT_THAT(typed(Qt::Key_Down), testing::EndsWith("the arrows and Delete are the teacher's keys on the board"));
    EXPECT_THAT(typed(Qt::Key_Space), testing::HasSubstr(" Acted Input"));
    EXPECT_EQ(f.state.BuzzerKey(2), ' ');
    // Shift, Ctrl or Alt alone, as on the way to Shift+Tab, is no key of its own: nothing is refused, nor logged.
    for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
        const size_t before = log.LinesWith({u"txtTeamBuzzer2"_qs}).size();
        f.Type(modifier);
        EXPECT_EQ(log.LinesWith({u"txtTeamBuzzer2"_qs}).size(), before) << log.Text().toStdString();
    }
    EXPECT_EQ(f.state.BuzzerKey(2), ' ');
    EXPECT_EQ(given, 0) << "a key typed into a box came down the page's road as well";
    EXPECT_EQ(f.state.Page(), Page::Buzzers);
    QTest::keyClick(&second, Qt::Key_K);
    EXPECT_FALSE(Child(f.window, u"txtTeamBuzzer5"_qs).isVisible()) << "four teams, four boxes";
    EXPECT_TRUE(Child<QLabel>(f.window, u"lblTeamBuzzer1"_qs).text().endsWith(u" Buzzer:"_qs));
    f.Shoot(u"buzzers-student"_qs);
    // The four teams' rows spread down the page too.
    f.window.resize(1024, 749);  // a screen of 1024 by 768 under the window's title
    QCoreApplication::processEvents();
    const QWidget& last = Child(f.window, u"txtTeamBuzzer4"_qs);
    const QWidget& back = Child(f.window, u"btnBuzzersBack"_qs);
    EXPECT_LT(back.mapTo(&f.window, QPoint()).y() - last.mapTo(&f.window, QPoint(0, last.height())).y(), 768 / 6);
    f.window.resize(800, 600);
    QCoreApplication::processEvents();
    // Two teams on one key could not both buzz in: Next stays, says why, and puts the cursor in the later team's box.
    // The key is logged once, as the box refused it, though the cursor moved with the refusal.
    auto& third = Child<QLineEdit>(f.window, u"txtTeamBuzzer3"_qs);
    QTest::keyClick(&third, Qt::Key_K);
    ASSERT_EQ(f.state.BuzzerKey(3), 'K');
    second.setFocus();
    const qsizetype outcomes = log.Text().count(u" Input: "_qs);
    f.Type(Qt::Key_Right);
    EXPECT_EQ(log.Text().count(u" Input: "_qs), outcomes + 1) << log.Text().toStdString();
    EXPECT_THAT(log.LastLineWith(u" Input: "_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("Refused Input: "), testing::HasSubstr("(Right)"),
                               testing::HasSubstr("typed into txtTeamBuzzer2"), testing::EndsWith("with the cursor.")));
    EXPECT_FALSE(f.ended.has_value());
    EXPECT_EQ(f.state.Page(), Page::Buzzers);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblMessage"_qs).text(),
              u"Two teams buzz in with K: press another key in the box with the cursor."_qs);
    EXPECT_EQ(QApplication::focusWidget(), &third);
    QTest::keyClick(&third, Qt::Key_M);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblMessage"_qs).text(), QString()) << "the note goes with the shared key";
    QTest::keyClick(&second, Qt::Key_Return);
    EXPECT_EQ(f.ended, true);
    EXPECT_EQ(f.game.State().Teams.at(1).BuzzerKey, 'K') << "the keys go into the game";
}

}  // namespace

namespace {

TEST(SetUpWindow, WhatTheOptionsWindowSetsIsNotUndoneByTheRows) {
    WindowFixture f(ActivityKind::GradedBoard);
    OptionValue seenByWindow;
    f.window.SetAdvancedOptions([&](Game& game, QWidget*) {
        seenByWindow = game.Option(Opt::AnswersOneByOne);
        game.SetOption(Opt::AnswerSeconds, OptionValue::Integer(30));
        game.SetOption(Opt::AnswersOneByOne, OptionValue::Integer(0));
    });
    f.state.SetSessionName(u"Review"_qs);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    auto& display = Child<OptionRowWidget>(f.window, u"optionRow23"_qs);
    display.Step(1);
    const OptionValue chosen = display.Value();
    Click(f.window, u"btnAdvancedOptions"_qs);
    EXPECT_EQ(seenByWindow, chosen);  // the row went in before the window opened
    f.Key(Qt::Key_Right);
    EXPECT_EQ(f.game.Option(Opt::AnswerSeconds), 30);
    EXPECT_EQ(f.game.Option(Opt::AnswersOneByOne), 0);
}

TEST(SetUpWindow, ATugOfWarsSidesAndTeamsAreChosenByRemoteAndMouse) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Tug, 12);
    f.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs, u"Green Giants"_qs, u"Gold Lions"_qs});
    // The two media boxes a tug of war offers share the panel's first row, in order.
    const QRect host = Child(f.window, u"chkVoice"_qs).geometry();
    const QRect reading = Child(f.window, u"chkTTS"_qs).geometry();
    EXPECT_EQ(host.top(), reading.top());
    EXPECT_LT(host.left(), reading.left());
    f.Shoot(u"options-tug"_qs);
    Click(f.window, u"chkVoice"_qs);
    EXPECT_THAT(log.LastLineWith(u"a click on chkVoice"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr(" Acted Input"), testing::HasSubstr("(2)")));
    // Its Alt key is logged as that key, not as the remote's key that its click stands for.
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    const bool voice = f.state.Media().Voice;
    QTest::keyClick(&f.window, Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.Media().Voice != voice; }));
    EXPECT_THAT(log.LastLineWith(u"chkVoice"_qs).toStdString(),
                testing::EndsWith("Acted Input: Alt+H on chkVoice by frmGameOptions"));
    for (int i = 0; i < 3; ++i) {
        f.Remote(0, ResponderKey::Right);
        f.Settle();
    }
    ASSERT_EQ(f.state.Page(), Page::TugSides);
    // Each click is logged as the key that does the same, with what it did.
    Click(f.window, u"btnTugOfWarClear"_qs);
    EXPECT_THAT(log.LastLineWith(u"btnTugOfWarClear"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr(" Refused Input"), testing::HasSubstr("(3)"),
                               testing::EndsWith("nobody is on a side")));
    for (int remote = 1; remote <= 12; ++remote)
        f.Remote(remote, remote % 3 == 0 ? ResponderKey::Right : ResponderKey::Left);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblTugOfWarTeamHeader1"_qs).text(), u"Left Team (8)"_qs);
    Click(f.window, u"btnTugOfWarBalance"_qs);
    EXPECT_THAT(log.LastLineWith(u"btnTugOfWarBalance"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr(" Acted Input"), testing::HasSubstr("(1)")));
    Click(f.window, u"btnTugOfWarBalance"_qs);
    EXPECT_THAT(log.LastLineWith(u"btnTugOfWarBalance"_qs).toStdString(),
                testing::EndsWith("the sides are even already"));
    EXPECT_EQ(Child<QLabel>(f.window, u"lblTugOfWarTeamHeader2"_qs).text(), u"Right Team (6)"_qs);
    f.Shoot(u"tug-sides"_qs);
    // Beside the on-screen remote on a screen of 800 by 600, as a late sign-in opened from it shows the page, the
    // students still read what to press.
    f.window.resize(600, 600);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    EXPECT_THAT(CutTexts(f.window), testing::IsEmpty()) << "beside the on-screen remote";

    Click(f.window, u"btnTugOfWarTeamsNext"_qs);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::TugTeams);
    const int side = f.state.TokenTeam();
    ASSERT_GT(side, 0);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblTugOfWarTokensInstruct"_qs).text(),
              u"Wand #%1, choose your Captain!"_qs.arg(f.state.CaptainRemote()));
    EXPECT_FALSE(Child(f.window, u"btnTugOfWarTokenRespNums"_qs).isVisible()) << "counts are for one keyboard";
    // The teams' names are read from the back of the room, as the buttons' captions are.
    EXPECT_GE(QFontInfo(Child(f.window, u"flashTeamIcon2"_qs).font()).pixelSize(),
              QFontInfo(Child(f.window, u"btnTugOfWarTokensNext"_qs).font()).pixelSize() * 3 / 4);
    Click(f.window, u"flashTeamIcon2"_qs);  // the mouse gives the choosing side the team
    EXPECT_EQ(Child<QLabel>(f.window, u"lblTeamName%1"_qs.arg(side)).accessibleName(), u"Blue Comets"_qs);
    EXPECT_THAT(log.LastLineWith(u"flashTeamIcon2"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr(" Acted Input"), testing::HasSubstr("(2)")));
    EXPECT_FALSE(Child(f.window, u"flashTeamIcon2"_qs).isEnabled());
    QStringList looks;
    for (int second = 0; second < 2; ++second) {
        f.time.Advance(1000);
        looks << Child<QLabel>(f.window, u"lblTugOfWarTokenHeader%1"_qs.arg(3 - side)).styleSheet();
    }
    EXPECT_EQ(looks.filter(u"#ff7070"_qs).size(), 1)
        << "the side whose turn it is blinks: " << looks.join(u"|"_qs).toStdString();
    f.Shoot(u"tug-teams"_qs);
    f.Remote(f.state.CaptainRemote(), ResponderKey::Key4);
    Click(f.window, u"btnTugOfWarTokensNext"_qs);
    EXPECT_EQ(f.ended, true);
}

// A student who only checked in at the roll call called from the tug's sides was put on a side by it.
TEST(SetUpWindow, TheTugsSidesNameWhoCheckedInAtTheRollCallWithoutTakingASide) {
    WindowFixture f(ActivityKind::Tug, 12);
    f.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs});
    for (int i = 0; i < 3 && f.state.Page() != Page::TugSides; ++i) {
        f.Remote(0, ResponderKey::Right);
        f.Settle();
    }
    ASSERT_EQ(f.state.Page(), Page::TugSides);
    for (int remote = 1; remote <= 4; ++remote)
        f.Remote(remote, remote % 2 == 0 ? ResponderKey::Right : ResponderKey::Left);
    Click(f.window, u"btnTugOfWarRollcall"_qs);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::RollCall);
    for (int remote = 1; remote <= 6; ++remote)
        f.Remote(remote, ResponderKey::Enter);
    f.Remote(0, ResponderKey::Right);
    // The Right turned the page back to the sides: it acted, though the note names who is still to take one.
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted) << LastSaid()->Reason().toStdString();
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::TugSides);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblTugOfWarTeamHeader1"_qs).text(), u"Left Team (2)"_qs);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblTugOfWarTeamHeader2"_qs).text(), u"Right Team (2)"_qs);
    const QLabel& note = Child<QLabel>(f.window, u"lblMessage"_qs);
    EXPECT_TRUE(note.isVisible());
    EXPECT_TRUE(note.text().startsWith(u"On no side yet: "_qs)) << note.text().toStdString();
    f.Shoot(u"tug-sides-after-roll-call"_qs);
    f.Remote(5, ResponderKey::Left);
    f.Remote(6, ResponderKey::Right);
    EXPECT_FALSE(note.isVisible()) << "the note goes once each has taken a side";
}

// A click on a control that no remote key does the same as is logged by the control, with what it did, not as a key.
TEST(SetUpWindow, AClickThatNoKeyDoesIsLoggedByItsControl) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::TeamBoard, 10);
    Click(f.window, u"optInputDevice0"_qs);
    ASSERT_TRUE(f.state.UsesMouseAndKeyboard());
    EXPECT_THAT(log.LastLineWith(u"optInputDevice0"_qs).toStdString(),
                testing::EndsWith("Acted Input: a click on optInputDevice0 by frmGameOptions"));
    Click(f.window, u"optInputDevice0"_qs);
    EXPECT_THAT(log.LastLineWith(u"optInputDevice0"_qs).toStdString(),
                testing::EndsWith("Refused Input: a click on optInputDevice0 by frmGameOptions, the class plays with "
                                  "that already"));
    EXPECT_FALSE(log.Text().contains(u"no button"_qs)) << log.Text().toStdString();
    Click(f.window, u"btnClose"_qs);
    EXPECT_EQ(f.ended, false);
    EXPECT_THAT(log.LastLineWith(u"btnClose"_qs).toStdString(),
                testing::EndsWith("Acted Input: a click on btnClose by frmGameOptions"));
}

TEST(SetUpWindow, AtOneKeyboardTheResponseBoxesTakeOneTo24) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Tug, 12);
    f.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs});
    Click(f.window, u"optInputDevice0"_qs);
    ASSERT_TRUE(f.state.UsesMouseAndKeyboard());
    for (int i = 0; i < 3; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::TugTeams);
    EXPECT_EQ(Child<QPushButton>(f.window, u"flashTeamIcon1"_qs).text(), u"A. Red Rockets"_qs);
    Click(f.window, u"btnTugOfWarTokenRespNums"_qs);
    auto& left = Child<QLineEdit>(f.window, u"txtRespPerTeam0"_qs);
    ASSERT_TRUE(left.isVisible());
    left.clear();
    QTest::keyClicks(&left, u"1a"_qs);
    EXPECT_THAT(
        log.LastLineWith(u"txtRespPerTeam0"_qs).toStdString(),
        testing::EndsWith("a change of txtRespPerTeam0 by frmGameOptions, the responses per team are digits only"));
    QTest::keyClicks(&left, u"2"_qs);
    EXPECT_EQ(left.text(), u"12"_qs);
    EXPECT_THAT(log.LastLineWith(u"txtRespPerTeam0"_qs).toStdString(), testing::HasSubstr(" Acted Input"));
    left.clear();
    ExpectMessage(u"You must enter a value between 1 and 24."_qs);
    QTest::keyClicks(&left, u"30"_qs);
    EXPECT_EQ(left.text(), u"1"_qs);
    EXPECT_THAT(log.LastLineWith(u"txtRespPerTeam0"_qs).toStdString(),
                testing::EndsWith("a side has 1 to 24 responses"));
    // With the teams drawn, each side's picture and name keep clear of its box, as tall as the screen is.
    Click(f.window, u"btnTugOfWarRandonTeam"_qs);
    Click(f.window, u"btnTugOfWarRandonTeam"_qs);
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        f.window.resize(size);
        QCoreApplication::processEvents();
        for (int side = 0; side < 2; ++side) {
            const QWidget& name = Child(f.window, u"lblTeamName%1"_qs.arg(side + 1));
            const QWidget& box = Child(f.window, u"txtRespPerTeam%1"_qs.arg(side));
            EXPECT_LE(name.mapTo(&f.window, QPoint(0, name.height())).y(), box.mapTo(&f.window, QPoint(0, 0)).y())
                << size.width() << "x" << size.height();
        }
    }
    f.window.resize(800, 600);
    f.Shoot(u"tug-teams-keyboard"_qs);
}

// At one keyboard "Let's Play!" first asks how many answer on each side; the teacher types the counts there and then,
// with no mouse: the left side's box has the keyboard as the boxes come, Tab goes on to the right side's, and Right
// plays with the sides as typed.
TEST(SetUpWindow, AtOneKeyboardTheResponseCountsAreTypedAsTheyCome) {
    WindowFixture f(ActivityKind::Tug, 12);
    f.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs});
    Click(f.window, u"optInputDevice0"_qs);
    ASSERT_TRUE(f.state.UsesMouseAndKeyboard());
    for (int i = 0; i < 4 && f.state.Page() != Page::TugTeams; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::TugTeams);
    f.Key(Qt::Key_2);  // Random Team
    ASSERT_GT(f.state.SideTeam(2), 0);
    f.Key(Qt::Key_Right);
    auto& left = Child<QLineEdit>(f.window, u"txtRespPerTeam0"_qs);
    auto& right = Child<QLineEdit>(f.window, u"txtRespPerTeam1"_qs);
    ASSERT_TRUE(left.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &left) << "the counts asked for have the keyboard";
    f.Type(Qt::Key_2);
    f.Type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &right);
    f.Type(Qt::Key_Backspace);
    f.Type(Qt::Key_3);
    EXPECT_EQ(left.text(), u"2"_qs);
    EXPECT_EQ(right.text(), u"3"_qs);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.ended, std::optional(true)) << "Let's Play!";
    ASSERT_GE(f.game.State().Teams.size(), 2u);
    EXPECT_EQ(f.game.State().Teams[0].Keypads.size(), 2u);
    EXPECT_EQ(f.game.State().Teams[1].Keypads.size(), 3u);
}

TEST(SetUpWindow, TheShippedTokenSetIsOfferedAndNamesItsTokens) {
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(u"TokenSet/Classic"_qs));
    ASSERT_TRUE(QFile::copy(u":/installation/TokenSet/Classic/TokenSet.ini"_qs,
                            program.filePath(u"TokenSet/Classic/TokenSet.ini"_qs)));
    TokenSets sets(program.path());
    WindowFixture f(ActivityKind::GradedBoard, 6);
    f.window.SetTokenSets(&sets);
    auto& list = Child<QComboBox>(f.window, u"cboTokenSet"_qs);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.itemText(0), u"Classic"_qs);
    sets.SelectNumber(1);
    EXPECT_EQ(sets.TokenName(8), u"Olive Heart"_qs);
}

TEST(SetUpWindow, TheWirelessServersSignInPageAsksTheTeacherFirst) {
    ServerWindowFixture f(ActivityKind::Poll);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblTitle"_qs).text(), u"Renaissance Responders"_qs);
    EXPECT_TRUE(Child<QLabel>(f.window, u"lblRen1"_qs).text().startsWith(u"Teachers, if you using"_qs));
    std::vector<QString> calls;
    bool shown = false;
    f.window.SetRemoteCalls({.ChooseStyle =
                                 [&] {
                                     calls.push_back(u"style"_qs);
                                     return true;
                                 },
                             .Show =
                                 [&](std::optional<Qt::Corner> corner) {
                                     shown = true;
                                     calls.push_back(corner == Qt::TopLeftCorner ? u"top left"_qs : u"kept"_qs);
                                 },
                             .Hide =
                                 [&] {
                                     shown = false;
                                     calls.push_back(u"hide"_qs);
                                 },
                             .Shown = [&] { return shown; },
                             .ServerHelp = [&] { calls.push_back(u"help"_qs); }});
    Click(f.window, u"optInputDevice21"_qs);
    EXPECT_EQ(f.game.Options().Device(), PressSource::ServerResponder) << "the simulator is the input";
    Click(f.window, u"optInputDevice21"_qs);  // shown already: nothing more
    Click(f.window, u"btnHelp"_qs);
    Click(f.window, u"optInputDevice20"_qs);
    EXPECT_EQ(f.game.Options().Device(), PressSource::ServerResponder)
        << "the server's responders are the input as well";
    EXPECT_EQ(calls, (std::vector<QString>{u"style"_qs, u"top left"_qs, u"help"_qs, u"hide"_qs}));
    QTest::keyClick(&f.window, Qt::Key_W, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(calls.back(), u"kept"_qs) << "the developers' key shows the remote where it was";
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        f.window.resize(size);
        QCoreApplication::processEvents();
        Screenshot(f.window, u"setup-server-sign-in-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
    Click(f.window, u"btnRenMessageNext"_qs);
    EXPECT_EQ(f.state.Page(), Page::Options);
    EXPECT_FALSE(Child(f.window, u"optInputDevice1"_qs).isVisible()) << "no other input to choose";
    EXPECT_FALSE(Child(f.window, u"chkDisableMouse"_qs).isVisible()) << "not offered with the server's responders";
    // The heading over the choices is not left standing empty: it says what the class plays with.
    EXPECT_TRUE(Child(f.window, u"lblServerDevices"_qs).isVisible());
    f.time.Advance(1100);
    QCoreApplication::processEvents();
    Screenshot(f.window, u"setup-options-server-devices"_qs);
}

// A class of 24 on a projector fills the roll-call board with its names, rather than two columns at its left.
TEST(SetUpWindow, ASmallClassFillsTheRollCallBoard) {
    WindowFixture f(ActivityKind::GradedBoard, 24);
    f.game.SetOption(Opt::TeamSelection, OptionValue::Integer(1));
    f.state.SetSessionName(u"Review"_qs);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::RollCall);
    for (int remote = 1; remote <= 12; ++remote)
        f.Remote(remote, ResponderKey::Enter);
    f.window.resize(1920, 1080);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    QWidget& board = Child(f.window, u"picPresent"_qs);
    const QImage shown = board.grab().toImage();
    QRect written;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) != QColor(0, 35, 102))
                written |= QRect(x, y, 1, 1);
    EXPECT_GE(written.right(), shown.width() * 2 / 3);
    EXPECT_GE(written.bottom(), shown.height() * 3 / 4);
    Screenshot(f.window, u"setup-roll-call-24-1920x1080"_qs);
}

namespace {

/// The pixels of `board` drawn in anything but its background that no area the window keeps in sight for a notice
/// holds (its areas widened by a pixel or two for the letters' smoothing).
int DrawnOutsideKeptAreas(const QWidget& window, QWidget& board, QColor background) {
    std::vector<QRect> kept;
    for (const QRect& area : SightOn(window, nullptr).Read)
        kept.push_back(area.adjusted(-2, -2, 2, 2));
    const QImage shown = board.grab().toImage();
    int outside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixelColor(x, y) == background)
                continue;
            const QPoint at = board.mapTo(&window, QPoint(x, y));
            if (std::none_of(kept.begin(), kept.end(), [at](const QRect& area) { return area.contains(at); }))
                ++outside;
        }
    return outside;
}

}  // namespace

// A notice raised over the set-up, as the receiver's unplugging, keeps clear of the students' names that the boards
// draw, as it does of a game's question: the teacher reads who has checked in, or who is on which side, beneath it.
TEST(SetUpWindow, ANoticeKeepsClearOfTheNamesOnTheRollCallAndTheSides) {
    WindowFixture f(ActivityKind::Tug, 12);
    f.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs});
    for (int i = 0; i < 3 && f.state.Page() != Page::TugSides; ++i) {
        f.Remote(0, ResponderKey::Right);
        f.Settle();
    }
    ASSERT_EQ(f.state.Page(), Page::TugSides);
    for (int remote = 1; remote <= 12; ++remote)
        f.Remote(remote, remote % 2 == 0 ? ResponderKey::Right : ResponderKey::Left);
    f.Settle();
    QWidget& sides = Child(f.window, u"picTugOfWarTeams"_qs);
    // The line between the sides is drawn too: it is no name.
    const int line = sides.height() - 16;
    EXPECT_LE(DrawnOutsideKeptAreas(f.window, sides, QColor(0, 35, 102)), line * 4) << "the sides' names";
    EXPECT_FALSE(SightOn(f.window, nullptr).Read.empty());
    Click(f.window, u"btnTugOfWarRollcall"_qs);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::RollCall);
    for (int remote = 1; remote <= 10; ++remote)
        f.Remote(remote, ResponderKey::Enter);
    f.Settle();
    f.window.resize(1024, 768);
    f.Settle();
    EXPECT_EQ(DrawnOutsideKeptAreas(f.window, Child(f.window, u"picPresent"_qs), QColor(0, 35, 102)), 0)
        << "the roll call's names";
    // The receiver pulled out: its notice stands clear of every name.
    const TestInstallation installed;
    ResponderProgram program(
        installed.Home(), f.hub, [](QWidget&) {}, &f.window);
    program.Services().Ports.PresenceChanged(1, false);
    const QLabel* notice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QLabel* label : f.window.findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(u"is gone"_qs))
                notice = label;
        return notice != nullptr;
    }));
    const QRect frame(notice->parentWidget()->mapTo(&f.window, QPoint(0, 0)), notice->parentWidget()->size());
    for (const QRect& name : SightOn(f.window, notice->parentWidget()).Read)
        EXPECT_FALSE(frame.intersects(name)) << "the notice covers a name at " << name.x() << "," << name.y();
    Screenshot(f.window, u"setup-roll-call-receiver-unplugged"_qs);
}

// With the server's responders the teacher frees the seat of a student whose device came back at a new address by
// clicking him on the roll call; a student not checked in has no seat to free.
TEST(SetUpWindow, AClickOnAStudentCheckedInByHisDeviceFreesHisSeat) {
    std::vector<int> freed;
    ServerWindowFixture f(
        ActivityKind::Poll,
        {.TeacherSignedIn = [] { return true; }, .FreeSeat = [&](int remote) { freed.push_back(remote); }}, 6);
    for (int i = 0; i < 4 && f.state.Page() != Page::RollCall; ++i) {
        (void)f.window.TakePress({.Port = 1, .Keypad = 0, .Key = ResponderKey::Right});
        f.time.Advance(1100);
    }
    ASSERT_EQ(f.state.Page(), Page::RollCall);
    (void)f.window.TakePress({.Port = 1, .Keypad = 2, .Key = ResponderKey::Enter});
    ASSERT_TRUE(f.state.IsPresent(2));
    EXPECT_THAT(Child<QLabel>(f.window, u"lblRollCallToolTip"_qs).text().toStdString(),
                testing::HasSubstr("click a student to log out his device"));
    Screenshot(f.window, u"setup-roll-call-server"_qs);
    QWidget& board = Child(f.window, u"picPresent"_qs);
    // Where the board draws a name in that colour: white for the one checked in, dimmed for the others.
    const auto nameIn = [&board](QColor colour) {
        const QImage shown = board.grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == colour)
                    return QPoint(x, y);
        return QPoint(-1, -1);
    };
    QTest::mouseClick(&board, Qt::LeftButton, {}, nameIn(QColor(110, 130, 170)));
    EXPECT_TRUE(freed.empty()) << "a student not checked in";
    QTest::mouseClick(&board, Qt::LeftButton, {}, nameIn(Qt::white));
    EXPECT_EQ(freed, std::vector{2});
    EXPECT_FALSE(f.state.IsPresent(2));
}

// A test given in versions checks a student in with the number or letter of his version; a key that is no version
// of it does nothing, so neither 3 nor Clear checks him out of a test of two, and the hint promises neither.
TEST(SetUpWindow, TheRollCallOfATestInVersionsPromisesOnlyWhatItsKeysDo) {
    WindowFixture f(ActivityKind::QuickTest, 6);
    f.game.Edit(GamePart::Content)->AsSequence()->Version(2);
    for (int i = 0; i < 5 && f.state.Page() != Page::RollCall; ++i) {
        (void)f.window.TakePress({.Keypad = 0, .Key = ResponderKey::Right});
        f.Settle();
    }
    ASSERT_EQ(f.state.Page(), Page::RollCall);
    ASSERT_EQ(f.state.Versions(), 2);
    EXPECT_TRUE(f.window.TakePress({.Keypad = 2, .Key = ResponderKey::Key2}).IsActed());
    ASSERT_TRUE(f.state.IsPresent(2));
    for (const ResponderKey key : {ResponderKey::Key3, ResponderKey::Clear}) {
        EXPECT_FALSE(f.window.TakePress({.Keypad = 2, .Key = key}).IsActed());
        EXPECT_TRUE(f.state.IsPresent(2)) << ResponderKeyName(key).toStdString();
    }
    EXPECT_EQ(Child<QLabel>(f.window, u"lblRollCallToolTip"_qs).text(),
              u"Students: Press the number or letter of your test version to check in."_qs);
}

// In a late sign-in the teams' page offered no roll call, so the seat of a student whose device came back at a new
// address could not be freed: its attendance now frees it, and he stays on his team.
TEST(SetUpWindow, TheLateSignInsAttendanceFreesTheSeatOfAStudentWhoPlaysOn) {
    std::vector<int> freed;
    ServerSetUp set(ActivityKind::Race, {.FreeSeat = [&](int remote) { freed.push_back(remote); }}, 6);
    set.game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
    {
        GameEdit edit = set.game.Edit(GamePart::All);
        edit->Slots[1].Student = StudentId(502);
        edit->Teams.resize(2);
        edit->Teams[0].Keypads = {2};
    }
    SetUpWindow window(set.state, set.time, [](bool) {});
    window.resize(800, 600);
    ShowWindow(window);
    window.Start();
    set.time.Advance(1100);
    ASSERT_EQ(set.state.Page(), Page::TeamRemotes);
    Click(window, u"btnKeyPadsAttendance"_qs);
    set.time.Advance(1100);
    ASSERT_EQ(set.state.Page(), Page::RollCall);
    EXPECT_THAT(Child<QLabel>(window, u"lblRollCallToolTip"_qs).text().toStdString(),
                testing::HasSubstr("click a student to log out his device"));
    Screenshot(window, u"setup-late-sign-in-attendance-server"_qs);
    QWidget& board = Child(window, u"picPresent"_qs);
    const QImage shown = board.grab().toImage();
    QPoint name(-1, -1);
    for (int y = 0; y < shown.height() && name.x() < 0; ++y)
        for (int x = 0; x < shown.width() && name.x() < 0; ++x)
            if (shown.pixelColor(x, y) == Qt::white)
                name = QPoint(x, y);
    QTest::mouseClick(&board, Qt::LeftButton, {}, name);
    EXPECT_EQ(freed, std::vector{2});
    EXPECT_TRUE(set.state.IsPresent(2)) << "he plays on";
    EXPECT_EQ(set.game.State().TeamOfKeypad(2), 1);
}

// A late sign-in goes back to the game only by its Resume, which stands in the middle of the page's foot; the Next of
// an ordinary set-up, and of the late sign-in's other pages, keeps to the right.
TEST(SetUpWindow, ALateSignInsResumeStandsInTheMiddleOfItsPage) {
    const auto offset = [](const QWidget& window, const QString& page, const QString& button) {
        const QWidget& frame = Child(window, page);
        const QWidget& next = Child(window, button);
        const QRect at(next.mapTo(&frame, QPoint(0, 0)), next.size());
        EXPECT_TRUE(next.isVisible()) << button.toStdString();
        return std::pair(at.center().x() - frame.rect().center().x(), frame.width() - at.right());
    };
    struct Case {
        ActivityKind Kind;
        Page Start;
        const char16_t* Frame;
        const char16_t* Next;
        const char16_t* Back;
    };
    for (const Case& c :
         {Case{ActivityKind::Race, Page::TeamRemotes, u"vseKeypads", u"btnKeypadsNext", u"btnKeypadsBack"},
          Case{ActivityKind::Tug, Page::TugSides, u"vseTugOfWarTeams", u"btnTugOfWarTeamsNext",
               u"btnTugOfWarTeamsBack"}}) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        ServerSetUp set(c.Kind, {}, 6);
        set.game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
        {
            GameEdit edit = set.game.Edit(GamePart::All);
            edit->Slots[1].Student = StudentId(502);
            edit->Teams.resize(2);
            edit->Teams[0].Keypads = {2};
        }
        std::optional<bool> ended;
        SetUpWindow window(set.state, set.time, [&ended](bool play) { ended = play; });
        window.resize(800, 600);
        ShowWindow(window);
        window.Start();
        set.time.Advance(1100);
        ASSERT_EQ(set.state.Page(), c.Start);
        EXPECT_EQ(Child<QPushButton>(window, QString::fromUtf16(c.Next)).text(), u"Resume"_qs);
        EXPECT_FALSE(Child(window, QString::fromUtf16(c.Back)).isVisible());
        // Nor does the teacher's device offer a way back, which the page would refuse.
        const auto backRefused = [&set] {
            return !set.state
                        .WhyTeacherKeyStays(
                            {.Keypad = 0, .Key = ResponderKey::Left, .Source = PressSource::ServerResponder})
                        .isEmpty();
        };
        EXPECT_TRUE(backRefused());
        // The menus would drop the game in play without the question its own close asks: the page offers only the
        // way back to it, and the window manager's close, which presses the hidden button, takes that way too.
        auto& close = Child<QPushButton>(window, u"btnClose"_qs);
        EXPECT_FALSE(close.isVisible());
        EXPECT_LE(std::abs(offset(window, QString::fromUtf16(c.Frame), QString::fromUtf16(c.Next)).first), 1);
        Screenshot(window, u"setup-late-sign-in-resume-%1"_qs.arg(static_cast<int>(c.Kind)));
        if (c.Kind == ActivityKind::Race) {
            // Its attendance ends by Resume as well.
            Click(window, u"btnKeyPadsAttendance"_qs);
            set.time.Advance(1100);
            ASSERT_EQ(set.state.Page(), Page::RollCall);
            EXPECT_EQ(Child<QPushButton>(window, u"btnRollCallNext"_qs).text(), u"Resume"_qs);
            EXPECT_TRUE(backRefused());
            EXPECT_LE(std::abs(offset(window, u"vseRollCall"_qs, u"btnRollCallNext"_qs).first), 1);
        }
        close.click();
        EXPECT_EQ(ended, true);
        EXPECT_EQ(set.game.Option(Opt::GameMode), 1);
    }
    // An ordinary set-up's Next stands at the right of the same page.
    WindowFixture f(ActivityKind::Race);
    Click(f.window, u"btnOptionsNext"_qs);
    Click(f.window, u"btnOptionsNext"_qs);
    f.Settle();
    f.Key(Qt::Key_Right);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    EXPECT_EQ(Child<QPushButton>(f.window, u"btnKeypadsNext"_qs).text(), u"Next >"_qs);
    EXPECT_LE(offset(f.window, u"vseKeypads"_qs, u"btnKeypadsNext"_qs).second, 40);
}

TEST(SetUpWindow, CancelInTheVirtualWandQuestionLeavesTheInputAsItWas) {
    WindowFixture f(ActivityKind::Race);
    ASSERT_EQ(f.state.Page(), Page::Options);
    ASSERT_EQ(f.state.Input(), PressSource::Responder);
    bool shown = false;
    bool choose = false;
    f.window.SetRemoteCalls({.ChooseStyle = [&] { return choose; },
                             .Show = [&](std::optional<Qt::Corner>) { shown = true; },
                             .Hide = [&] { shown = false; },
                             .Shown = [&] { return shown; }});
    Click(f.window, u"optInputDevice2"_qs);  // the Virtual Wand, and Cancel in its question
    EXPECT_EQ(f.state.Input(), PressSource::Responder);
    EXPECT_TRUE(Child<QRadioButton>(f.window, u"optInputDevice1"_qs).isChecked());
    EXPECT_FALSE(shown) << "no remote comes up";
    Screenshot(f.window, u"setup-virtual-wand-cancelled"_qs);
    choose = true;
    Click(f.window, u"optInputDevice2"_qs);
    EXPECT_EQ(f.state.Input(), PressSource::OnScreenRemote);
    EXPECT_TRUE(shown);
}

// With No Wand chosen as the program started the remote has no picture: the developers' key says so, where it showed an
// empty window.
TEST(SetUpWindow, TheDevelopersRemoteKeySaysWhyThereIsNoRemoteToShow) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Race);
    bool shown = false;
    bool picture = false;
    f.window.SetRemoteCalls({.Show = [&](std::optional<Qt::Corner>) { shown = true; },
                             .Hide = [&] { shown = false; },
                             .Shown = [&] { return shown; },
                             .HasPicture = [&] { return picture; }});
    const auto press = [&] {
        QTest::keyClick(&f.window, Qt::Key_W, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        return log.LastLineWith(u"(the on-screen remote)"_qs).toStdString();
    };
    EXPECT_THAT(press(), testing::HasSubstr("Refused Input: Wand = 0, Key = Ctrl+Alt+Shift+W (the on-screen remote) by "
                                            "frmGameOptions, there is no on-screen remote: No Wand was chosen"));
    EXPECT_FALSE(shown);
    picture = true;
    EXPECT_THAT(press(), testing::HasSubstr("Acted Input"));
    EXPECT_TRUE(shown);
}

// The Options page's boxes are labelled with the digits of the teacher's remote, and at one keyboard those digits tick
// them as the remote's do, where they were refused; a box the game does not offer is refused saying so, a letter that
// works nothing is refused, and the session's name, while it has the focus, takes the digits typed into it.
TEST(SetUpWindow, AtOneKeyboardTheOptionsPagesDigitsTickTheBoxesTheyLabel) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::GradedBoard, 10);
    ASSERT_EQ(f.state.Page(), Page::Options);
    auto& box = Child<QCheckBox>(f.window, u"chkVoice"_qs);
    ASSERT_TRUE(box.text().startsWith(u"2 "_qs));
    const bool voice = box.isChecked();
    box.setFocus();
    f.Type(Qt::Key_2);
    EXPECT_EQ(box.isChecked(), !voice) << "the keyboard's 2 ticks the box labelled 2";
    EXPECT_EQ(f.state.Media().Voice, !voice);
    const QString text = log.Text();
    EXPECT_EQ(text.count(u"Input: Wand = 0, Key = 322 (2) by frmGameOptions"_qs), 1) << text.toStdString();
    EXPECT_THAT(log.LastLineWith(u"Key = 322 (2)"_qs).toStdString(), testing::HasSubstr("Acted Input"));
    f.Type(Qt::Key_H);
    EXPECT_THAT(
        log.Text().toStdString(),
        testing::HasSubstr("Refused Input: Wand = 0, Key = 0 (H) by frmGameOptions, a key this window does not use"));
    // Typed before any control has the focus, on the window itself.
    f.window.setFocus();
    const bool animations = Child<QCheckBox>(f.window, u"chkFlash"_qs).isChecked();
    f.Type(Qt::Key_4);
    EXPECT_EQ(Child<QCheckBox>(f.window, u"chkFlash"_qs).isChecked(), !animations);
    EXPECT_THAT(log.LastLineWith(u"(4) by frmGameOptions"_qs).toStdString(), testing::HasSubstr("Acted Input"));
    auto& name = Child<QLineEdit>(f.window, u"txtSessionName"_qs);
    name.setFocus();
    f.Type(Qt::Key_1);
    EXPECT_EQ(name.text(), u"1"_qs) << "the session's name keeps the digits typed into it";
    EXPECT_EQ(f.state.Media().Music, Child<QCheckBox>(f.window, u"chkMusic"_qs).isChecked());
    f.window.setFocus();
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    f.Type(Qt::Key_2);
    EXPECT_THAT(log.LastLineWith(u"(2) by frmGameOptions"_qs).toStdString(), testing::HasSubstr("Acted Input"));

    // A race offers none of the boxes: their digits are refused with why.
    WindowFixture race(ActivityKind::Race, 6);
    race.window.setFocus();
    race.Type(Qt::Key_1);
    EXPECT_THAT(
        log.LastLineWith(u"Key = 321 (1)"_qs).toStdString(),
        testing::AllOf(testing::HasSubstr("Refused Input"), testing::HasSubstr("the game offers no such choice")));
}

TEST(SetUpWindow, TheKeysLeftOverWorkTheirPages) {
    {
        WindowFixture f(ActivityKind::Poll, 49);  // the developers' key checks in all but remote 49
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::RollCall);
        f.Type(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(f.state.PresentCount(), 48);
        EXPECT_FALSE(f.state.IsPresent(49));
    }
    {
        WindowFixture f(ActivityKind::TeamBoard, 10);  // at one keyboard, letters choose tokens
        f.state.SetInput(PressSource::Keyboard);
        f.state.SetTeamCount(3);
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::Tokens);
        f.Remote(0, ResponderKey::Key1);
        const int team = f.state.TokenTeam();
        ASSERT_GT(team, 0);
        std::vector<std::pair<PressOutcome, QString>> said;
        QObject::connect(&f.hub, &ResponderHub::Accounted, &f.window,
                         [&said](const AnswerPress&, const QString&, PressOutcome outcome, const QString& why) {
                             said.emplace_back(outcome, why);
                         });
        QWidget* before = &Child(f.window, u"btnTokenClear"_qs);
        before->setFocus();
        f.Type(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), before) << "Tab still goes on while the letters are the page's";
        EXPECT_THAT(said, testing::ElementsAre(std::pair(PressOutcome::Acted, QString()))) << "Tab moved the focus";
        f.Type(Qt::Key_Escape);
        EXPECT_EQ(said.back(), std::pair(PressOutcome::Refused,
                                         u"Esc does nothing on the set-up's pages: Main Menu leaves them"_qs));
        EXPECT_EQ(f.state.TokenTeam(), team) << "the team still chooses";
        f.Type(Qt::Key_C);
        EXPECT_EQ(f.game.State().Teams.at(team - 1).Token, 3);
    }
    {
        WindowFixture f(ActivityKind::Race, 8);  // on the cars page 1 only ends the turn, 2 does nothing
        for (int i = 0; i < 3 && f.state.Page() != Page::TeamRemotes; ++i)
            f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
        f.Remote(1, ResponderKey::Key1);
        f.Remote(2, ResponderKey::Key2);
        f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::Cars);
        f.state.SetChoosingTeam(2);
        f.Remote(0, ResponderKey::Key2);
        EXPECT_EQ(f.state.TokenTeam(), 2);
        f.Remote(0, ResponderKey::Key1);
        EXPECT_EQ(f.state.TokenTeam(), 0);
    }
}

// A key of the teacher's that would change nothing on the page shown is refused with why, rather than said to act;
// the first key of a remote on the Options page still says that the class plays with remotes.
TEST(SetUpWindow, TheTeachersKeysThatChangeNothingOnAPageAreRefusedWithWhy) {
    const auto outcome = [](WindowFixture& f, ResponderKey key) {
        LastSaid() = f.window.TakePress({.Port = 1, .Keypad = 0, .Key = key});
        f.time.RunDue();
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason().toStdString() : "acted";
    };
    {
        WindowFixture f(ActivityKind::TeamBoard);
        // As after the detection, where the teacher chose the mouse.
        f.state.SetMouseChosen(true);
        f.window.Start();
        f.Settle();
        ASSERT_EQ(f.state.Input(), PressSource::Keyboard);
        EXPECT_EQ(outcome(f, ResponderKey::Clear), "acted") << "the class's remotes went unnoticed";
        EXPECT_EQ(f.state.Input(), PressSource::Responder);
        EXPECT_EQ(outcome(f, ResponderKey::Clear), "a key this page does not use");
        EXPECT_EQ(outcome(f, ResponderKey::Enter), "Enter names the session only while it has no name")
            << "a team board asks for no session's name";
    }
    {
        // With the server's responders the page offers no choice of input: a device's first key is only itself.
        ServerWindowFixture served(ActivityKind::Race);
        ASSERT_EQ(served.state.Page(), Page::ServerSignIn);
        std::ignore = served.window.TakePress({.Port = 1, .Keypad = 0, .Key = ResponderKey::Right});
        served.time.Advance(1100);
        ASSERT_EQ(served.state.Page(), Page::Options);
        const PressResult said = served.window.TakePress({.Port = 1, .Keypad = 0, .Key = ResponderKey::Key2});
        EXPECT_EQ(said.Outcome(), PressOutcome::Refused);
        EXPECT_EQ(said.Reason(), u"the game offers no such choice"_qs) << "a race has no host's voice";
    }
    WindowFixture f(ActivityKind::Poll);
    ASSERT_EQ(f.state.Page(), Page::Options);
    const struct {
        ResponderKey Key;
        std::string Outcome;
    } cases[] = {
        {ResponderKey::Clear, "a key this page does not use"},
        {ResponderKey::Key0, "a key this page does not use"},
        {ResponderKey::Minus, "a key this page does not use"},
        {ResponderKey::Key2, "the game offers no such choice"},  // a poll has no host's voice
        {ResponderKey::Down, "the first class is chosen already"},
        {ResponderKey::Up, "the last class is chosen already"},  // the fixture has one class
        {ResponderKey::Key1, "acted"},                           // the poll's reading aloud
        {ResponderKey::Enter, "acted"},                          // the session gets its name
        {ResponderKey::Enter, "Enter names the session only while it has no name"},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(outcome(f, key), expected) << "key " << static_cast<int>(key);
    EXPECT_EQ(f.state.Page(), Page::Options);
}

// The server's sign-in after the options has a way back to them, as the teacher's device says; the one before them,
// the first page, has none.
TEST(SetUpWindow, TheServersSignInAfterTheOptionsGoesBackToThem) {
    ServerWindowFixture served(ActivityKind::Race);
    ASSERT_EQ(served.state.Page(), Page::ServerSignIn);
    const auto& back = Child<QPushButton>(served.window, u"btnRenMessageBack"_qs);
    EXPECT_FALSE(back.isVisible());
    const auto click = [&served](const QString& button) {
        Click(served.window, button);
        served.time.Advance(1100);
    };
    click(u"btnRenMessageNext"_qs);
    ASSERT_EQ(served.state.Page(), Page::Options);
    click(u"btnOptionsNext"_qs);
    ASSERT_EQ(served.state.Page(), Page::MoreOptions);
    click(u"btnMoreOptionsNext"_qs);
    ASSERT_EQ(served.state.Page(), Page::ServerSignIn);
    EXPECT_TRUE(back.isVisible());
    Screenshot(served.window, u"set-up-server-sign-in-after-the-options"_qs);
    click(u"btnRenMessageBack"_qs);
    EXPECT_EQ(served.state.Page(), Page::MoreOptions);
}

// A way on that stays is refused with the words of the note that the page shows, so that the log says what the
// teacher reads; a key that a page's own controls have no use for says why as well. A page that goes on acts.
TEST(SetUpWindow, AWayOnThatStaysIsRefusedWithTheNoteThatThePageShows) {
    const auto outcome = [](WindowFixture& f, ResponderKey key) {
        LastSaid() = f.window.TakePress({.Port = 1, .Keypad = 0, .Key = key});
        f.Settle();
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason().toStdString() : "acted";
    };
    const auto note = [](const WindowFixture& f) {
        const auto* message = f.window.findChild<QLabel*>(u"lblMessage"_qs);
        return message && message->isVisible() ? message->text().toStdString() : "";
    };
    WindowFixture f(ActivityKind::Race, 8);
    for (int i = 0; i < 2 && f.state.Page() != Page::MoreOptions; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    const struct {
        ResponderKey Key;
        std::string Outcome;
    } moreOptions[] = {
        {ResponderKey::Key3, "acted"},
        {ResponderKey::Key3, "row 3 is chosen already"},
        {ResponderKey::Key9, "this page has no row 9"},
        {ResponderKey::Key0, "a key this page does not use"},
        {ResponderKey::True, "a key this page does not use"},
    };
    for (const auto& [key, expected] : moreOptions)
        EXPECT_EQ(outcome(f, key), expected) << "More Options, key " << static_cast<int>(key);
    // The scoring row steps to its last choice, and no further.
    while (outcome(f, ResponderKey::Down) == "acted") {
    }
    EXPECT_EQ(outcome(f, ResponderKey::Down), "row 3 shows its last choice already");

    EXPECT_EQ(outcome(f, ResponderKey::Right), "acted");
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    EXPECT_EQ(outcome(f, ResponderKey::Right), "No student has joined a team yet.");
    EXPECT_EQ(note(f), "No student has joined a team yet.");
    f.Remote(1, ResponderKey::Key1);
    f.Remote(2, ResponderKey::Key2);
    EXPECT_EQ(outcome(f, ResponderKey::Right), "acted");
    ASSERT_EQ(f.state.Page(), Page::Cars);
    const struct {
        ResponderKey Key;
        std::string Outcome;
    } cars[] = {
        {ResponderKey::Right, "All teams must choose a car before playing."},
        {ResponderKey::Key1, "acted"},  // the choosing team's turn ends
        {ResponderKey::Key1, "no team is choosing a car"},
        {ResponderKey::Key2, "the teacher's 2 gives no car here: the choosing team takes car 2 with its own 2"},
        {ResponderKey::True, "a key this page does not use"},
    };
    for (const auto& [key, expected] : cars)
        EXPECT_EQ(outcome(f, key), expected) << "Team Cars, key " << static_cast<int>(key);
    EXPECT_EQ(note(f), "All teams must choose a car before playing.");
    EXPECT_EQ(f.state.Page(), Page::Cars);
    EXPECT_FALSE(f.ended.has_value());
}

TEST(SetUpWindow, TheTeachersMenuAnswersHerRemoteAndOpensTheGuideOfThePageOnShow) {
    // The teacher's remote is not the keyboard's keypad 0, so that a menu that listened for keypad 0 would never close.
    constexpr int kTeacher = 7;
    WindowFixture f(ActivityKind::Poll, 10, kTeacher);
    f.state.SetSessionName(u"Period 3"_qs);
    WindowStack windows;
    f.window.SetMenuPlace(&windows);
    std::vector<QString> guides;
    std::vector<std::vector<GuideNumberKeys>> named;
    f.window.SetRemoteCalls({.ShowGuide = [&](const QString& page, std::function<void(const AnswerPress&)> passOn,
                                              std::vector<GuideNumberKeys> numbers, const GuideMoves&,
                                              const std::optional<TeachersKeyboard>&) {
        guides.push_back(page);
        named.push_back(std::move(numbers));
        // The teacher's press that closes the guide works the page beneath it.
        passOn({.Keypad = kTeacher, .Key = ResponderKey::Right});
    }});
    const auto openGuide = [&] {
        TeacherScript teacher(kTeacher);
        // A menu that took no notice of the key is closed, so that the test goes on to say so.
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key2}, [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == u"frmQMenu"_qs && window->isVisible())
                    window->close();
        });
        f.Remote(kTeacher, ResponderKey::Question);
    };
    openGuide();
    EXPECT_EQ(guides, std::vector<QString>{u"pg_o"_qs});
    // The poll's options take 1 and 3 for reading the questions aloud; its 2 and 4 offer nothing, and go unnamed.
    const std::vector<GuideNumberKeys> reading{{1, 1, u"reads the questions aloud, or not"_qs},
                                               {3, 3, u"reads the questions aloud, or not"_qs}};
    EXPECT_EQ(named.back(), reading);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::RollCall) << "the press that closed the guide went on to the page";
    openGuide();
    EXPECT_EQ(guides.back(), u"pg_rc"_qs);
    EXPECT_TRUE(named.back().empty()) << "the roll call takes none of the teacher's number keys";
    // Cancel, by the menu key again, opens nothing.
    {
        TeacherScript teacher(kTeacher);
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Question});
        f.Remote(kTeacher, ResponderKey::Question);
    }
    EXPECT_EQ(guides.size(), 2u);
}

// Over every page of the set-up the drawn guide said that the teacher's select key "goes on, and chooses" and that his
// arrows "move left and right" and "up and down", where each page does its own with them. Opened from the teacher's
// menu over each, it says where Back and Next lead, what the page makes of his other keys, and nothing of the keys
// it would refuse. Where the class plays at one keyboard it names the keyboard's keys, not the remote's symbols of a
// remote that nobody holds.
TEST(SetUpWindow, TheGuideOverEachPageSaysWhatTheTeachersKeysDoThere) {
    struct Case {
        const char* name;
        ActivityKind kind;
        /// Takes the set-up to the page whose guide is shown.
        std::function<void(WindowFixture&)> reach;
        QStringList lines;  ///< Among what the guide says.
        bool atOneKeyboard = false;
    };
    const auto onTo = [](Page page, std::function<void(WindowFixture&)> onTheWay = {}) {
        return [page, onTheWay](WindowFixture& f) {
            f.state.SetSessionName(u"Friday"_qs);
            for (int i = 0; i < 8 && f.state.Page() != page; ++i) {
                if (onTheWay)
                    onTheWay(f);
                f.Remote(0, ResponderKey::Right);
                f.Settle();
            }
            ASSERT_EQ(f.state.Page(), page);
        };
    };
    const auto twoTeams = [](WindowFixture& f) {
        if (f.state.Page() == Page::TeamRemotes)
            for (int remote = 1; remote <= 4; ++remote)
                f.Remote(remote, *DigitKey((remote + 1) / 2));
    };
    const std::vector<Case> cases{
        {"options",
         ActivityKind::GradedBoard,
         {},
         {u"\u25B6  fills in the session's name; again, goes on to More Options"_qs}},
        {"team-remotes",
         ActivityKind::GradedBoard,
         onTo(Page::TeamRemotes),
         {u"\u25CF  shows the roll call, to see who is present"_qs, u"\u25C0  goes back to More Options"_qs,
          u"\u25B6  goes on to Team Tokens"_qs, u"\u25BC  lowers the number of teams"_qs}},
        {"team-tokens-choosing",
         ActivityKind::GradedBoard,
         [&](WindowFixture& f) {
             onTo(Page::Tokens, twoTeams)(f);
             if (f.state.TokenTeam() == 0)
                 f.Remote(0, ResponderKey::Key1);
         },
         {u"\u25B6  starts the game"_qs, u"2  deals the teams without a token one at random"_qs}},
        {"team-cars",
         ActivityKind::Race,
         [&](WindowFixture& f) {
             onTo(Page::Cars, twoTeams)(f);
             f.state.SetChoosingTeam(1);
         },
         {u"\u25CF  gives Team 1 the car under the cursor"_qs, u"\u25C0  goes back to Team Remotes"_qs,
          u"\u25B2  \u25BC  move the cursor up and down the cars"_qs, u"1  ends Team 1's turn"_qs}},
        {"tug-sides",
         ActivityKind::Tug,
         onTo(Page::TugSides),
         {u"\u25CF  calls the roll, and comes back to the sides"_qs, u"\u25B6  goes on to Tug of War Team Tokens"_qs,
          u"1  balances the sides"_qs}},
        {"team-buzzers",
         ActivityKind::TeamBoard,
         [&](WindowFixture& f) {
             f.window.findChild<QRadioButton*>(u"optInputDevice0"_qs)->click();
             onTo(Page::Buzzers, [](WindowFixture& on) {
                 if (on.state.Page() == Page::Tokens)
                     on.Remote(0, ResponderKey::Key2);
             })(f);
         },
         {u"[Left]  goes back to Team Tokens"_qs, u"[Right]  starts the game"_qs},
         true},
        {"team-tokens-at-one-keyboard",
         ActivityKind::TeamBoard,
         [&](WindowFixture& f) {
             f.window.findChild<QRadioButton*>(u"optInputDevice0"_qs)->click();
             onTo(Page::Tokens)(f);
         },
         {u"[Left]  goes back to More Options"_qs, u"[2]  deals the teams without a token one at random"_qs},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f(c.kind, 12);
        WindowStack windows;
        f.window.SetMenuPlace(&windows);
        QStringList said;
        std::optional<TeachersKeyboard> keyboard;
        f.window.SetRemoteCalls(
            {.ShowGuide = [&](const QString&, PressForward passOn, std::vector<GuideNumberKeys> numbers,
                              GuideMoves moves, std::optional<TeachersKeyboard> given) {
                keyboard = given;
                WandGuideWindow guide({.Kind = ResponderKind::LargeWand,
                                       .Keyboard = std::move(given),
                                       .PassOn = std::move(passOn),
                                       .Numbers = std::move(numbers),
                                       .Moves = std::move(moves)});
                ShowWindow(guide);
                ScreenshotOfScreen(*guide.screen(), u"setup-guide-%1"_qs.arg(QString::fromLatin1(c.name)));
                said = Child<QLabel>(guide, u"imgGuide"_qs).accessibleDescription().split(u'\n');
            }});
        if (c.reach)
            c.reach(f);
        {
            TeacherScript teacher(0);
            teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key2});
            f.Remote(0, ResponderKey::Question);
        }
        const std::string all = said.join(u" / "_qs).toStdString();
        for (const QString& line : c.lines)
            EXPECT_TRUE(said.contains(line)) << line.toStdString() << " in " << all;
        for (const char* general : {"goes on, and chooses", "move left and right", "move up and down"})
            EXPECT_THAT(all, testing::Not(testing::HasSubstr(general)));
        EXPECT_EQ(keyboard.has_value(), c.atOneKeyboard);
        if (c.atOneKeyboard) {
            for (const QString& symbol : {u"\u25C0"_qs, u"\u25B6"_qs, u"\u25CF"_qs})
                EXPECT_THAT(all, testing::Not(testing::HasSubstr(symbol.toStdString()))) << "a key of the remote";
        }
    }
}

TEST(SetUpWindow, TheVictoryConditionNamesAndBoundsItsValueRow) {
    struct Case {
        ActivityKind kind;
        QString condition;  ///< The entry chosen.
        QString caption;    ///< Of the value row; empty when it is hidden.
        int lowest, highest;
    };
    const std::vector<Case> cases{
        {ActivityKind::Race, u"Time Limit"_qs, u"Time Limit"_qs, 5, 60},
        {ActivityKind::Race, u"Distance"_qs, u"Miles to Win"_qs, 200, 500},
        {ActivityKind::Race, u"All ?'s Finished"_qs, {}, 0, 0},
        {ActivityKind::Tug, u"Points"_qs, u"Points to Win"_qs, 1, 10},
        {ActivityKind::Tug, u"Time Limit"_qs, u"Time Limit"_qs, 5, 60},
        {ActivityKind::Tug, u"# of Questions"_qs, u"# of Questions"_qs, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition.toStdString());
        WindowFixture f(c.kind, 6);
        for (int i = 0; i < 2 && f.state.Page() != Page::MoreOptions; ++i)
            f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::MoreOptions);
        auto& condition = Child<OptionRowWidget>(f.window, u"optionRow13"_qs);
        condition.Choices()->setCurrentIndex(condition.Choices()->findText(c.condition));
        auto& value = Child<OptionRowWidget>(f.window, u"optionRow14"_qs);
        EXPECT_EQ(value.isVisible(), !c.caption.isEmpty());
        if (c.caption.isEmpty())
            continue;
        EXPECT_TRUE(value.findChild<QLabel*>()->text().endsWith(c.caption))
            << value.findChild<QLabel*>()->text().toStdString();
        EXPECT_EQ(value.Range()->minimum(), c.lowest);
        EXPECT_EQ(value.Range()->maximum(), c.highest);
        if (c.caption == u"Time Limit"_qs && c.kind == ActivityKind::Tug) {
            EXPECT_EQ(value.Value(), 60) << "300 is held within the row's bounds";
        }
    }
}

// A race run until every question is answered has no victory value to set: its row stands hidden, and the teacher's
// keys neither choose it nor change it unseen, whether it was hidden before they came or while it was chosen.
TEST(SetUpWindow, TheHiddenVictoryValueRowIsNeitherChosenNorChanged) {
    WindowFixture f(ActivityKind::Race, 6);
    for (int i = 0; i < 2 && f.state.Page() != Page::MoreOptions; ++i) {
        f.Remote(0, ResponderKey::Right);
        f.Settle();
    }
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    const auto& value = Child<OptionRowWidget>(f.window, u"optionRow14"_qs);
    const auto outcome = [&f](ResponderKey key) {
        f.Remote(0, key);
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason().toStdString() : "acted";
    };
    const std::string hidden = "row 6 is hidden: the options chosen leave it nothing to set";
    // Row 4, the victory condition, stepped to its first choice, which hides row 6.
    EXPECT_EQ(outcome(ResponderKey::Key4), "acted");
    for (int i = 0; i < 3 && !value.isHidden(); ++i)
        EXPECT_EQ(outcome(ResponderKey::Up), "acted");
    ASSERT_TRUE(value.isHidden());
    EXPECT_EQ(outcome(ResponderKey::Enter), hidden);
    EXPECT_EQ(outcome(ResponderKey::Key6), hidden);
    EXPECT_EQ(outcome(ResponderKey::Down), "acted") << "row 4 stays chosen, and shows row 6 again";
    ASSERT_FALSE(value.isHidden());
    EXPECT_EQ(outcome(ResponderKey::Enter), "acted");
    // The options window ends the race on the questions while row 6 is chosen.
    f.game.SetOption(Opt::VictoryCondition, OptionValue::Integer(2));
    ASSERT_TRUE(value.isHidden());
    const OptionValue before = f.game.Option(Opt::VictoryValue);
    for (const ResponderKey key : {ResponderKey::Up, ResponderKey::Down})
        EXPECT_EQ(outcome(key), hidden);
    EXPECT_TRUE(f.game.Option(Opt::VictoryValue).IsIdentical(before));
}

// The games played by the class one by one show each of their pages whole too, beside the on-screen remote as without.
TEST(SetUpWindow, TheClassGamesPagesStandWholeAtEverySize) {
    for (const ActivityKind kind : {ActivityKind::Poll, ActivityKind::Timeline, ActivityKind::QuickTest}) {
        SCOPED_TRACE(static_cast<int>(kind));
        WindowFixture f(kind, 30);
        f.window.SetAdvancedOptions([](Game&, QWidget*) {});
        f.state.SetSessionName(u"Review"_qs);
        std::set<Page> shot;
        for (int i = 0; i < 4 && !shot.contains(f.state.Page()); ++i) {
            shot.insert(f.state.Page());
            if (f.state.Page() == Page::RollCall)
                for (int remote = 1; remote <= 20; ++remote)
                    f.Remote(remote, ResponderKey::Enter);
            f.Shoot(
                u"%1-%2"_qs.arg(static_cast<int>(kind)).arg(PageTitle(f.state.Page()).toLower().replace(u' ', u'-')));
            f.Key(Qt::Key_Right);
        }
        EXPECT_TRUE(shot.contains(Page::RollCall)) << "the class signs in";
    }
}

TEST(SetUpWindow, EveryRowsDescriptionIsWholeOnTheSmallestScreen) {
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::GradedBoard, ActivityKind::Race,
                                    ActivityKind::Tug, ActivityKind::Poll}) {
        SCOPED_TRACE(static_cast<int>(kind));
        WindowFixture f(kind, 6);
        f.window.SetAdvancedOptions([](Game&, QWidget*) {});
        for (int i = 0; i < 2 && f.state.Page() != Page::MoreOptions; ++i)
            f.Key(Qt::Key_Right);
        if (f.state.Page() != Page::MoreOptions)
            continue;
        // What a window manager's title bar leaves of the screen.
        f.window.resize(800, 575);
        QCoreApplication::processEvents();
        for (const QLabel* description : f.window.findChildren<QLabel*>(u"description"_qs)) {
            if (!description->isVisible())
                continue;
            EXPECT_GE(description->height(), description->heightForWidth(description->width()))
                << description->text().left(40).toStdString();
        }
        // Every list shows its choice whole, on the row that is picked as on the others.
        const auto listsWhole = [&f](int picked) {
            for (QComboBox* list : f.window.findChildren<QComboBox*>(u"choices"_qs)) {
                if (!list->isVisible())
                    continue;
                // The widest choice, with the list's frame and arrow.
                EXPECT_GE(list->width(), list->sizeHint().width())
                    << list->currentText().toStdString() << " with row " << picked << " picked";
            }
        };
        listsWhole(0);
        for (int row = 1; row <= 6; ++row) {
            f.Key(Qt::Key_0 + row);
            listsWhole(row);
        }
        f.Shoot(u"more-options-%1"_qs.arg(static_cast<int>(kind)));
    }
}

// A timed game shows its clocks' rows: each value, the longest "Unlimited Time" among them, and each description stand
// whole at every size, the rows at both ends of their bars. The two columns share the page alike: the graded board's
// long Timed description once took most of it, and left the answer time a bar too short to move along.
TEST(SetUpWindow, ATimedGamesRowsShowTheirValuesWhole) {
    for (const ActivityKind kind :
         {ActivityKind::TeamBoard, ActivityKind::GradedBoard, ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(static_cast<int>(kind));
        WindowFixture f(kind, 6);
        f.window.SetAdvancedOptions([](Game&, QWidget*) {});
        f.game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        for (int i = 0; i < 2 && f.state.Page() != Page::MoreOptions; ++i)
            f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::MoreOptions);
        for (const bool highest : {true, false}) {
            for (OptionRowWidget* row : f.window.findChildren<OptionRowWidget*>())
                if (row->Range() && row->Range()->isVisible())
                    row->Range()->setValue(highest ? row->Range()->maximum() : row->Range()->minimum());
            QCoreApplication::processEvents();
            std::array<int, 2> widths{};
            int column = 0;
            for (const OptionRowWidget* row : f.window.findChildren<OptionRowWidget*>()) {
                if (row->isVisible())
                    widths.at(static_cast<size_t>(column++ % 2)) = row->width();
            }
            EXPECT_NEAR(widths[0], widths[1], 2) << "the columns' widths";
            f.Shoot(u"more-options-timed-%1-%2"_qs.arg(static_cast<int>(kind)).arg(highest ? u"high"_qs : u"low"_qs));
        }
    }
}

// The rows keep a smaller text only where the page has no room for more: on a large screen they read as the page's
// other texts do, their lists and bars under each other, and back on the smallest screen every description is whole
// again.
TEST(SetUpWindow, TheRowsTakeTheRoomOfALargeScreen) {
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::Race}) {
        SCOPED_TRACE(static_cast<int>(kind));
        WindowFixture f(kind, 6);
        f.window.SetAdvancedOptions([](Game&, QWidget*) {});
        for (int i = 0; i < 2 && f.state.Page() != Page::MoreOptions; ++i)
            f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::MoreOptions);
        const QWidget& holder = Child(f.window, u"vseMOButtonHolder"_qs);
        for (const QSize size : {QSize(1920, 1080), QSize(800, 575)}) {
            f.window.resize(size);
            QCoreApplication::processEvents();
            const double page = PageScaleFor(f.window.size());
            std::array<int, 2> starts{-1, -1};
            int column = 0;
            for (const OptionRowWidget* row : f.window.findChildren<OptionRowWidget*>()) {
                if (!row->isVisible())
                    continue;
                if (size.height() > 600) {
                    EXPECT_GE(row->font().pointSizeF(), 13 * page - 0.01) << row->objectName().toStdString();
                }
                const QLabel& description = Child<QLabel>(*row, u"description"_qs);
                if (description.isVisible()) {
                    EXPECT_GE(description.height(), description.heightForWidth(description.width()))
                        << description.text().left(40).toStdString() << " at " << size.width();
                }
                EXPECT_LE(row->mapTo(&holder, QPoint(0, row->height())).y(), holder.height());
                const QWidget* control =
                    row->Choices()->isVisible() ? static_cast<QWidget*>(row->Choices()) : row->Range();
                const int start = control->mapTo(&holder, QPoint()).x();
                int& first = starts.at(static_cast<size_t>(column++ % 2));
                if (first < 0)
                    first = start;
                EXPECT_EQ(start, first) << row->objectName().toStdString() << " lines up with the rows above it"
                                        << row->width() << " vmin " << row->ValueText()->minimumWidth() << " cap "
                                        << row->findChild<QLabel*>(u"caption"_qs)->minimumWidth() << " "
                                        << row->findChild<QLabel*>(u"caption"_qs)->sizeHint().width() << " bar "
                                        << row->Range()->minimumWidth() << " max " << row->Range()->maximum() << " "
                                        << row->Range()->minimum();
            }
            f.Shoot(u"more-options-fitted-%1"_qs.arg(static_cast<int>(kind)));
        }
    }
}

// A choice whose description is longer than the one it replaces, as Timed's on the board, is shown whole: the rows
// are fitted again to what they now say, not only to a new size of the page.
TEST(SetUpWindow, ADescriptionMadeLongerByAChoiceShowsWhole) {
    WindowFixture f(ActivityKind::TeamBoard, 6);
    f.window.SetAdvancedOptions([](Game&, QWidget*) {});
    f.game.SetOption(Opt::TimedMode, OptionValue::Boolean(false));
    f.window.resize(1024, 749);  // a screen of 1024 by 768 under the window's title
    for (int i = 0; i < 2 && f.state.Page() != Page::MoreOptions; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    QCoreApplication::processEvents();
    auto& timed = Child<OptionRowWidget>(f.window, u"optionRow2"_qs);
    const int timedChoice = timed.Choices()->findText(u"Timed"_qs);
    ASSERT_GE(timedChoice, 0);
    timed.Choices()->setCurrentIndex(timedChoice);
    QCoreApplication::processEvents();
    const QWidget& holder = Child(f.window, u"vseMOButtonHolder"_qs);
    for (const OptionRowWidget* row : f.window.findChildren<OptionRowWidget*>()) {
        if (!row->isVisible())
            continue;
        const QLabel& description = Child<QLabel>(*row, u"description"_qs);
        if (description.isVisible()) {
            EXPECT_GE(description.height(), description.heightForWidth(description.width()))
                << description.text().left(40).toStdString();
        }
        EXPECT_LE(row->mapTo(&holder, QPoint(0, row->height())).y(), holder.height())
            << row->objectName().toStdString();
    }
    f.Shoot(u"more-options-board-timed-1024x768"_qs);
}

TEST(SetUpWindow, TheTeamSelectionRowAndTheMiniWandWordTheHints) {
    WindowFixture f(ActivityKind::TeamBoard, 6);
    f.state.SetResponderKind(ResponderKind::MiniWand);
    f.state.SetInput(PressSource::Responder);
    for (int i = 0; i < 2 && f.state.Page() != Page::MoreOptions; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    // The wand has no digits to pick a row by.
    EXPECT_EQ(Child<QLabel>(f.window, u"lblMoreOptionsHint"_qs).text(),
              u"Press A, B, C or D for rows 1 to 4, the star for row 5 or the lightning bolt for row 6, then Down for "
              u"its next choice and Up for the one before."_qs)
        << "six rows";
    f.Remote(0, ResponderKey::Key4);
    EXPECT_TRUE(Child<OptionRowWidget>(f.window, u"optionRow5"_qs).autoFillBackground()) << "D picks row 4";
    f.Shoot(u"more-options-mini-wand"_qs);
    auto& selection = Child<OptionRowWidget>(f.window, u"optionRow8"_qs);
    const auto& hint = Child<QLabel>(f.window, u"lblRollCallToolTip"_qs);
    for (const auto& [choice, text] : {std::pair(1, u"Students: Press the lightning bolt button"_qs),
                                       std::pair(0, u"Highlighted Students are present."_qs)}) {
        selection.Choices()->setCurrentIndex(choice);
        EXPECT_TRUE(hint.text().startsWith(text)) << hint.text().toStdString();
    }
    EXPECT_EQ(Child<QLabel>(f.window, u"lblKeypadsInstructions"_qs).text(),
              u"Press a key on your wand to choose your team."_qs);
}

TEST(SetUpWindow, TheTugTeamPageShowsTheTeachersKeysAndTheCursorAsTheRemoteKindHasThem) {
    struct Case {
        ResponderKind kind;
        bool keyPictures, cursor;
        QString pickerCaption, firstTeam;
    };
    for (const Case& c : {Case{ResponderKind::LargeWand, false, false, u"1  Pick Captain"_qs, u"1. Red Rockets"_qs},
                          Case{ResponderKind::MiniWand, true, true, u"Pick Captain"_qs, u"Red Rockets"_qs},
                          Case{ResponderKind::Clicker, true, false, u"Pick Captain"_qs, u"1. Red Rockets"_qs}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        WindowFixture f(ActivityKind::Tug, 6);
        f.state.SetResponderKind(c.kind);
        f.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs, u"Green Giants"_qs});
        for (int i = 0; i < 3 && f.state.Page() != Page::TugSides; ++i) {
            f.Remote(0, ResponderKey::Right);
            f.Settle();
        }
        ASSERT_EQ(f.state.Page(), Page::TugSides);
        for (int remote = 1; remote <= 6; ++remote)
            f.Remote(remote, remote <= 3 ? ResponderKey::Left : ResponderKey::Right);
        Click(f.window, u"btnTugOfWarTeamsNext"_qs);
        f.Settle();
        ASSERT_EQ(f.state.Page(), Page::TugTeams);
        QCoreApplication::processEvents();
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(Child(f.window, u"imgTeacherTugOfWarTokenMenu%1"_qs.arg(n)).isVisible(), c.keyPictures) << n;
        EXPECT_EQ(Child<QPushButton>(f.window, u"btnTugOfWarTokenRandomPicker"_qs).text(), c.pickerCaption);
        EXPECT_EQ(Child<QPushButton>(f.window, u"flashTeamIcon1"_qs).text(), c.firstTeam);
        auto& left = Child(f.window, u"imgTugOfWarCursorLeft"_qs);
        auto& right = Child(f.window, u"imgTugOfWarCursorRight"_qs);
        ASSERT_EQ(left.isVisible(), c.cursor);
        EXPECT_EQ(right.isVisible(), c.cursor);
        if (c.cursor) {
            // The captain moves the cursor with the arrows; the two arrows frame the team under it.
            f.Remote(f.state.CaptainRemote(), ResponderKey::Right);
            QCoreApplication::processEvents();
            const QRect icon = Child(f.window, u"flashTeamIcon2"_qs).geometry();
            EXPECT_LT(left.geometry().right(), icon.left());
            EXPECT_GT(right.geometry().left(), icon.right());
            EXPECT_LT(right.geometry().left() - icon.right(), 16);
            EXPECT_LT(icon.left() - left.geometry().right(), 16);
            EXPECT_GE(left.geometry().left(), Child(f.window, u"flashTeamIcon1"_qs).geometry().right())
                << "no arrow covers the team beside";
            f.Shoot(u"tug-teams-mini-wand"_qs);
            // The wand's third key gives the third team to the captain's side.
            const int side = f.game.State().TeamOfKeypad(f.state.CaptainRemote());
            f.Remote(f.state.CaptainRemote(), ResponderKey::Key3);
            EXPECT_EQ(f.state.SideTeam(side), 3);
        }
        if (c.kind == ResponderKind::Clicker)
            f.Shoot(u"tug-teams-clicker"_qs);
    }
}

TEST(SetUpWindow, OnlyMiniWandsShowEachTeamsKeyOnTheTeamRemotesPage) {
    for (const ResponderKind kind : {ResponderKind::LargeWand, ResponderKind::MiniWand}) {
        WindowFixture f(ActivityKind::TeamBoard, 8);
        f.state.SetResponderKind(kind);
        f.state.SetInput(PressSource::Responder);
        for (int i = 0; i < 4 && f.state.Page() != Page::TeamRemotes; ++i)
            f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
        const int teams = f.state.TeamCount();
        ASSERT_GT(teams, 1);
        for (int t = 1; t <= SetUpState::kMaxTeams; ++t)
            EXPECT_EQ(Child(f.window, u"imgTeamKey%1"_qs.arg(t)).isVisible(),
                      kind == ResponderKind::MiniWand && t <= teams)
                << t;
        if (kind != ResponderKind::MiniWand)
            continue;
        f.Shoot(u"team-remotes-mini-wand"_qs);
        // Its keys name the teams in the order they sit on the wand, as the page's pictures show them.
        f.state.SetTeamCount(SetUpState::kMaxTeams);
        const std::pair<ResponderKey, int> joins[] = {
            {ResponderKey::Key1, 1}, {ResponderKey::Key4, 4}, {ResponderKey::Question, 5}, {ResponderKey::Enter, 6},
            {ResponderKey::Up, 7},   {ResponderKey::Left, 8}, {ResponderKey::Right, 9},    {ResponderKey::Down, 10}};
        int remote = 0;
        for (const auto& [key, team] : joins) {
            f.Remote(++remote, key);
            EXPECT_EQ(f.game.State().TeamOfKeypad(remote), team) << "key " << static_cast<int>(key);
        }
    }
}

// On Team Tokens a ring marks the token that a mini wand's next key takes, and stays in sight on one already taken.
TEST(SetUpWindow, AMiniWandsTokenCursorIsARingRoundAToken) {
    WindowFixture f(ActivityKind::GradedBoard, 6);
    f.state.SetResponderKind(ResponderKind::MiniWand);
    f.state.SetInput(PressSource::Responder);
    for (int i = 0; i < 4 && f.state.Page() != Page::TeamRemotes; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    f.Remote(1, ResponderKey::Key1);
    f.Remote(2, ResponderKey::Key2);
    for (int i = 0; i < 2 && f.state.Page() != Page::Tokens; ++i) {
        f.Remote(0, ResponderKey::Right);
        f.Settle();
    }
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    // As drawn: the ring's yellow at the middle of a token's left edge.
    const auto ringed = [&f] {
        std::vector<int> tokens;
        for (int token = 1; token <= SetUpState::kMaxTeams; ++token) {
            QWidget& button = Child(f.window, u"imgToken%1"_qs.arg(token));
            const QColor edge = button.grab().toImage().pixelColor(1, button.height() / 2);
            if (edge.red() > 200 && edge.green() > 170 && edge.blue() < 130)
                tokens.push_back(token);
        }
        return tokens;
    };
    const int first = f.state.TokenTeam();
    ASSERT_GT(first, 0);
    EXPECT_EQ(ringed(), std::vector<int>{1});
    f.Remote(first, ResponderKey::Right);
    EXPECT_EQ(ringed(), std::vector<int>{2});
    f.Remote(first, ResponderKey::Enter);
    ASSERT_NE(f.state.TokenTeam(), first);
    EXPECT_FALSE(Child(f.window, u"imgToken2"_qs).isEnabled());
    EXPECT_EQ(ringed(), std::vector<int>{2}) << "the next team sees where its cursor stands";
    f.Shoot(u"tokens-mini-wand-cursor"_qs);
}

TEST(SetUpWindow, TheTeamRemotesPageNamesWhomAFullTeamTurnedAway) {
    WindowFixture f(ActivityKind::GradedBoard, 30);
    for (int i = 0; i < 4 && f.state.Page() != Page::TeamRemotes; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    f.state.SetTeamCount(3);
    // Thirty in three teams: ten on each, and nobody left out.
    for (int remote = 1; remote <= 30; ++remote)
        f.Remote(remote, *DigitKey((remote - 1) % 3 + 1));
    const auto& left = Child<QLabel>(f.window, u"lblKeyPadsNoTeam"_qs);
    EXPECT_FALSE(left.isVisible());
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(f.game.State().Teams.at(t - 1).Keypads.size(), 10u);
    f.Shoot(u"team-remotes-thirty"_qs);
    // Two who would make a team of eleven are turned away by name.
    f.Remote(29, ResponderKey::Key1);
    f.Remote(30, ResponderKey::Key1);
    EXPECT_TRUE(left.isVisible());
    EXPECT_TRUE(left.text().endsWith(u"P. Lastname-Longer30"_qs)) << left.text().toStdString();
    EXPECT_TRUE(
        Child<QLabel>(f.window, u"lblMessage"_qs).text().startsWith(u"Team 1 is full: a team holds at most 10"_qs));
    f.Shoot(u"team-remotes-full"_qs);
    f.Remote(30, ResponderKey::Key3);
    f.Remote(29, ResponderKey::Key2);
    EXPECT_FALSE(left.isVisible());
}

// With four teams set, a student's 7 took team 7, and Team Tokens then showed a fifth team. The instructions asked for
// a key from 0 to 9 all the same: they name the digits of the teams set.
// The count of teams is typed at the keyboard on Team Remotes, and at one keyboard on Team Tokens. A digit that would
// take it past ten, or a letter, left the count as it stood without a word: the page says how many teams may play,
// until the count or the page changes.
TEST(SetUpWindow, ACountOfTeamsThatCannotPlayIsSaidOnThePage) {
    for (const bool atOneKeyboard : {false, true}) {
        SCOPED_TRACE(atOneKeyboard ? "Team Tokens" : "Team Remotes");
        const DebugLogFile log;
        WindowFixture f(ActivityKind::TeamBoard, 8);
        if (atOneKeyboard)
            Click(f.window, u"optInputDevice0"_qs);
        const Page page = atOneKeyboard ? Page::Tokens : Page::TeamRemotes;
        for (int i = 0; i < 4 && f.state.Page() != page; ++i)
            f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), page);
        const QString name = atOneKeyboard ? u"txtTokenMaxTeams"_qs : u"txtMaxTeams"_qs;
        auto& count = Child<QSpinBox>(f.window, name);
        const QLabel& note = Child<QLabel>(f.window, u"lblMessage"_qs);
        count.setFocus();
        count.selectAll();
        f.Type(Qt::Key_1);
        EXPECT_EQ(f.state.TeamCount(), 1);
        EXPECT_FALSE(note.isVisible());
        for (const Qt::Key refused : {Qt::Key_5, Qt::Key_A}) {
            f.Type(refused);
            EXPECT_EQ(f.state.TeamCount(), 1);
            EXPECT_EQ(count.text(), u"1"_qs);
            EXPECT_TRUE(note.isVisible());
            EXPECT_EQ(note.text(), u"Type a number of teams from 1 to 10."_qs);
            EXPECT_THAT(log.LastLineWith(name).toStdString(), testing::EndsWith(("Refused Input: a change of " + name +
                                                                                 " by frmGameOptions, Type a number of "
                                                                                 "teams from 1 to 10.")
                                                                                    .toStdString()));
        }
        if (!atOneKeyboard)
            f.Shoot(u"team-count-refused"_qs);
        f.Type(Qt::Key_0);
        EXPECT_EQ(f.state.TeamCount(), 10);
        EXPECT_FALSE(note.isVisible()) << "the note goes once the count changes";
    }
}

TEST(SetUpWindow, TheTeamRemotesPageTurnsAwayATeamBeyondTheNumberSet) {
    WindowFixture f(ActivityKind::GradedBoard, 8);
    for (int i = 0; i < 4 && f.state.Page() != Page::TeamRemotes; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    const QLabel& instructions = Child<QLabel>(f.window, u"lblKeypadsInstructions"_qs);
    for (const auto& [count, keys] : {std::pair(10, u"a key from 0 to 9"_qs), std::pair(1, u"1"_qs),
                                      std::pair(2, u"1 or 2"_qs), std::pair(4, u"a key from 1 to 4"_qs)}) {
        f.state.SetTeamCount(count);
        EXPECT_EQ(instructions.text(),
                  u"Press %1 on your wand to choose your team.  Press the C key to clear your selection."_qs.arg(keys));
    }
    for (int remote = 1; remote <= 4; ++remote)
        f.Remote(remote, *DigitKey(remote));
    f.Remote(5, ResponderKey::Key7);
    EXPECT_EQ(f.game.State().TeamOfKeypad(5), 0);
    const QLabel& note = Child<QLabel>(f.window, u"lblMessage"_qs);
    EXPECT_TRUE(note.isVisible());
    EXPECT_EQ(note.text(), u"There are 4 teams: press 1 to 4 to join one."_qs);
    f.Shoot(u"team-remotes-beyond-the-count"_qs);
    f.Remote(5, ResponderKey::Key4);
    EXPECT_EQ(f.game.State().TeamOfKeypad(5), 4);
    EXPECT_FALSE(note.isVisible()) << "the note goes once the student has joined a team";
    // One team fewer leaves its members on no team, for no team's being full.
    const auto& left = Child<QLabel>(f.window, u"lblKeyPadsNoTeam"_qs);
    f.Remote(0, ResponderKey::Down);
    ASSERT_EQ(f.state.TeamCount(), 3);
    EXPECT_TRUE(instructions.text().startsWith(u"Press a key from 1 to 3 on your wand"_qs))
        << instructions.text().toStdString();
    EXPECT_TRUE(left.isVisible());
    EXPECT_EQ(left.text(), u"On no team yet: P. Lastname-Longer4, P. Lastname-Longer5"_qs);
    f.Remote(0, ResponderKey::Up);
    f.Remote(4, ResponderKey::Key4);
    f.Remote(5, ResponderKey::Key4);
    EXPECT_FALSE(left.isVisible());
    for (int i = 0; i < 3 && f.state.Page() != Page::Tokens; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    EXPECT_EQ(f.state.TeamCount(), 4);
    f.Shoot(u"team-tokens-four-teams"_qs);
}

}  // namespace

namespace {

// With no responders the teacher has the keyboard only: every choice on the way to a team board has its mnemonic.
TEST(SetUpWindow, ATeamBoardIsSetUpAtTheKeyboardAlone) {
    WindowFixture f(ActivityKind::TeamBoard);
    ASSERT_EQ(f.state.Input(), PressSource::Responder);
    const SetUpState::MediaChoices before = f.state.Media();
    const auto alt = [&f](Qt::Key key) {
        f.Mnemonic(key);
        f.Settle();
    };
    alt(Qt::Key_K);
    EXPECT_EQ(f.state.Input(), PressSource::Keyboard);
    alt(Qt::Key_H);
    alt(Qt::Key_F);
    EXPECT_NE(f.state.Media().Voice, before.Voice);
    EXPECT_NE(f.state.Media().Animations, before.Animations);
    alt(Qt::Key_D);
    EXPECT_TRUE(f.state.MouseDisabled());
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    alt(Qt::Key_I);
    EXPECT_GT(f.game.State().Teams.size(), 1u);
    EXPECT_NE(f.game.State().Teams.front().Token, 0);
    alt(Qt::Key_L);
    EXPECT_EQ(f.game.State().Teams.front().Token, 0);
    alt(Qt::Key_P);
    EXPECT_GT(f.state.TokenTeam(), 0);
}

// Right turns the page on Options and on More Options, whether it comes from the keyboard, the teacher's remote or the
// focused choice of input; the input the teacher chose stays, and a board at one keyboard goes on to its tokens.
TEST(SetUpWindow, RightTurnsThePageAndKeepsTheInputTheTeacherChose) {
    const auto viaRemote = [](WindowFixture& f) {
        LastSaid() =
            f.window.TakePress({.Port = 1, .Keypad = 0, .Key = ResponderKey::Right, .Source = PressSource::Responder});
        f.Settle();
    };
    const auto viaFocus = [](WindowFixture& f) {
        f.Type(Qt::Key_Right);
        f.Settle();
    };
    for (const bool remote : {false, true}) {
        SCOPED_TRACE(remote ? "remote" : "keyboard");
        WindowFixture f(ActivityKind::TeamBoard);
        auto& mouse = Child<QRadioButton>(f.window, u"optInputDevice0"_qs);
        QTest::mouseClick(&mouse, Qt::LeftButton, {}, QPoint(8, mouse.height() / 2));
        ASSERT_EQ(f.state.Input(), PressSource::Keyboard);
        ASSERT_EQ(QApplication::focusWidget(), &mouse);
        for (int i = 0; i < 2; ++i) {
            remote ? viaRemote(f) : viaFocus(f);
            EXPECT_EQ(f.state.Input(), PressSource::Keyboard);
            EXPECT_TRUE(mouse.isChecked());
        }
        EXPECT_EQ(f.state.Page(), Page::Tokens);
    }
    // Where the teacher has not chosen, a real remote's key still says that the class plays with remotes.
    WindowFixture f(ActivityKind::TeamBoard);
    f.state.SetMouseChosen(true);
    f.window.Start();
    f.Settle();
    ASSERT_EQ(f.state.Input(), PressSource::Keyboard);
    viaRemote(f);
    EXPECT_EQ(f.state.Input(), PressSource::Responder);
    EXPECT_EQ(f.state.Page(), Page::MoreOptions);
}

// More Options at the keyboard: a typed digit picks its row, as the hint says, and so does Tab; Up and Down change it.
TEST(SetUpWindow, MoreOptionsRowsArePickedAndChangedFromTheKeyboard) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Race);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    std::vector<OptionRowWidget*> rows;
    for (const Opt option : f.state.MoreOptionRows())
        rows.push_back(f.window.findChild<OptionRowWidget*>(u"optionRow%1"_qs.arg(OptionNumber(option))));
    ASSERT_GE(rows.size(), 3u);
    const auto lit = [&rows] {
        std::vector<int> on;
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows.at(i)->autoFillBackground())
                on.push_back(i + 1);
        return on;
    };
    // "?" at the keyboard picks no row; the remote's menu key picks the fifth, as that remote has no digit 5 to spare.
    ASSERT_GE(rows.size(), 5u);
    f.Type(Qt::Key_Question);
    EXPECT_EQ(lit(), std::vector<int>{});
    EXPECT_EQ(f.state.Page(), Page::MoreOptions);
    f.Remote(0, ResponderKey::Question);
    EXPECT_EQ(lit(), std::vector<int>{5});
    f.Type(Qt::Key_3);
    EXPECT_EQ(lit(), std::vector<int>{3});
    const OptionValue before = rows.at(2)->Value();
    f.Type(Qt::Key_Down);
    EXPECT_FALSE(rows.at(2)->Value().IsIdentical(before)) << "Down changes the row picked";
    EXPECT_EQ(f.state.Page(), Page::MoreOptions);
    EXPECT_EQ(log.LastLineWith(u"a change of"_qs), QString()) << "the key is logged as itself, not as a change too";
    // A row's bar moved with the mouse is logged as a change of that row.
    const auto bar = std::ranges::find_if(rows, [](OptionRowWidget* row) {
        return row->Kind() == OptionRowKind::Range && row->Range()->value() < row->Range()->maximum();
    });
    ASSERT_NE(bar, rows.end());
    QScrollBar& range = *(*bar)->Range();
    QTest::mouseClick(&range, Qt::LeftButton, {}, QPoint(range.width() - 4, range.height() / 2));
    EXPECT_THAT(
        log.LastLineWith(u"a change of"_qs).toStdString(),
        testing::AllOf(
            testing::HasSubstr(" Acted Input"),
            testing::HasSubstr(u"a change of row %1 by frmGameOptions"_qs.arg(bar - rows.begin() + 1).toStdString())));
    // Tab to the second row's control: that row is the one the arrows change now.
    QWidget* second = rows.at(1)->Kind() == OptionRowKind::Range  ? static_cast<QWidget*>(rows.at(1)->Range())
                      : rows.at(1)->Kind() == OptionRowKind::List ? static_cast<QWidget*>(rows.at(1)->Choices())
                                                                  : static_cast<QWidget*>(rows.at(1)->Check());
    for (int tab = 0; tab < 30 && QApplication::focusWidget() != second; ++tab)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(lit(), std::vector<int>{2});
    f.Shoot(u"more-options-row-picked"_qs);
    // The options window, by its mnemonic, logged once as that key.
    int opened = 0;
    f.window.SetAdvancedOptions([&opened](Game&, QWidget*) { ++opened; });
    const auto logged = [&log] { return log.LinesWith({u"Input:"_qs}); };
    const auto linesBefore = std::ptrdiff_t(logged().size());
    f.Mnemonic(Qt::Key_A);
    EXPECT_EQ(opened, 1);
    const std::vector<std::string> lines = logged();
    EXPECT_THAT(std::vector(lines.begin() + linesBefore, lines.end()),
                testing::ElementsAre("Acted Input: Alt+A on btnAdvancedOptions by frmGameOptions"));
    // Digits elsewhere do nothing.
    f.Key(Qt::Key_Left);
    ASSERT_EQ(f.state.Page(), Page::Options);
    const SetUpState::MediaChoices media = f.state.Media();
    f.Type(Qt::Key_1);
    EXPECT_EQ(f.state.Media().Music, media.Music);
}

// Up and Down change the chosen row of More Options, never which row is chosen, by one rule for every kind of row:
// Down its next choice (a list's entry after, a bar a step to the right, also a bar whose values run down), Up the one
// before. Where the row has none that way, or no row is chosen, the key is refused before it acts, as the teacher's
// device leaves it out; the device says how to choose a row and what its keys do with it.
TEST(SetUpWindow, UpAndDownStepTheChosenRowByOneRuleThatTheTeachersDeviceSays) {
    WindowFixture f(ActivityKind::GradedBoard, 12);
    for (int i = 0; i < 3 && f.state.Page() != Page::MoreOptions; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    ASSERT_EQ(f.state.MoreOptionRows().at(3), Opt::AnswerSeconds);
    std::vector<OptionRowWidget*> rows;
    for (const Opt option : f.state.MoreOptionRows())
        rows.push_back(f.window.findChild<OptionRowWidget*>(u"optionRow%1"_qs.arg(OptionNumber(option))));
    const auto deviceRefuses = [&f](ResponderKey key) {
        return f.state.WhyTeacherKeyStays({.Keypad = 0, .Key = key, .Source = PressSource::Responder});
    };
    const QString chooseRow = u"Type a row's number to choose it."_qs;

    f.Remote(0, ResponderKey::Down);
    EXPECT_EQ(LastSaid(), PressResult::Refused(u"no row is chosen: its number chooses one"_qs));
    EXPECT_EQ(deviceRefuses(ResponderKey::Up), u"no row is chosen: its number chooses one"_qs);
    EXPECT_EQ(f.state.TeacherDeviceNote(), chooseRow);

    // The answer's time runs down from no limit at the bar's left end: Down moves it a step to the right all the same.
    f.Type(Qt::Key_4);
    QScrollBar& bar = *rows.at(3)->Range();
    ASSERT_TRUE(bar.invertedAppearance());
    bar.setValue(bar.maximum());
    EXPECT_EQ(deviceRefuses(ResponderKey::Up), u"row 4's bar stands at its left end already"_qs);
    EXPECT_EQ(f.state.TeacherDeviceNote(), chooseRow + u"\r\nRow 4: type dwn for its bar a step to the right."_qs);
    f.Type(Qt::Key_Down);
    const int stepped = bar.value();
    EXPECT_LT(stepped, bar.maximum()) << "a step nearer the bar's right end";
    EXPECT_EQ(f.game.Option(Opt::AnswerSeconds).ToInt(), stepped);
    EXPECT_EQ(
        f.state.TeacherDeviceNote(),
        chooseRow + u"\r\nRow 4: type dwn for its bar a step to the right, up for its bar a step to the left."_qs);
    f.Remote(0, ResponderKey::Up);
    EXPECT_EQ(bar.value(), bar.maximum());

    // A list, from the remote: Down shows the entry after, and at the last it is refused with why.
    f.Remote(0, ResponderKey::Key1);
    QComboBox& list = *rows.at(0)->Choices();
    list.setCurrentIndex(0);
    f.Remote(0, ResponderKey::Down);
    EXPECT_EQ(list.currentIndex(), 1);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(deviceRefuses(ResponderKey::Down), u"row 1 shows its last choice already"_qs);
    f.Remote(0, ResponderKey::Down);
    EXPECT_EQ(LastSaid(), PressResult::Refused(u"row 1 shows its last choice already"_qs));
    EXPECT_EQ(f.state.TeacherDeviceNote(), chooseRow + u"\r\nRow 1: type up for its choice before."_qs);
    EXPECT_EQ(f.state.Page(), Page::MoreOptions) << "the arrows move between no rows and turn no page";
}

// One or two teams' buzzers read as one list at every size: the rows stand no further apart than a line and a half,
// and the list stands in the middle of the room below the page's text rather than at its top or spread to its ends.
TEST(SetUpWindow, AFewTeamsBuzzersReadAsOneListInTheMiddleOfThePage) {
    for (const int teams : {1, 2}) {
        SCOPED_TRACE(teams);
        WindowFixture f(ActivityKind::TeamBoard, 10);
        f.state.SetInput(PressSource::Keyboard);
        f.state.SetTeamCount(teams);
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Right);
        f.Remote(0, ResponderKey::Key2);
        Click(f.window, u"btnTokensNext"_qs);
        f.Settle();
        ASSERT_EQ(f.state.Page(), Page::Buzzers);
        for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
            f.window.resize(size);
            QCoreApplication::processEvents();
            const auto top = [&f](const QString& name) { return Child(f.window, name).mapTo(&f.window, QPoint()).y(); };
            const auto bottom = [&f, &top](const QString& name) { return top(name) + Child(f.window, name).height(); };
            const int line = Child(f.window, u"txtTeamBuzzer1"_qs).height();
            const QString last = u"txtTeamBuzzer%1"_qs.arg(teams);
            if (teams == 2) {
                EXPECT_LE(top(last) - bottom(u"txtTeamBuzzer1"_qs), line * 3 / 2 + 2) << size.width();
            }
            const int above = top(u"txtTeamBuzzer1"_qs) - bottom(u"lblBuzzersTooltip"_qs);
            const int below = top(u"btnBuzzersBack"_qs) - bottom(last);
            EXPECT_LE(std::abs(above - below), line)
                << size.width() << ": " << above << " above, " << below << " below";
        }
        f.Shoot(u"buzzers-%1-teams"_qs.arg(teams));
    }
}

// Ten teams at one keyboard: every team's buzzer shows, 1 to 0, and Student Mode, which has keys for five teams at
// most, is drawn disabled and says why.
TEST(SetUpWindow, TeamBuzzersShowEveryTeamAndSayWhyStudentModeCannotBeChosen) {
    WindowFixture f(ActivityKind::TeamBoard, 10);
    f.state.SetInput(PressSource::Keyboard);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    ASSERT_EQ(f.state.TeamCount(), 10);
    f.Remote(0, ResponderKey::Key2);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Buzzers);
    for (int t = 1; t <= 10; ++t) {
        const auto& box = Child<QLineEdit>(f.window, u"txtTeamBuzzer%1"_qs.arg(t));
        EXPECT_TRUE(box.isVisible()) << t;
        EXPECT_EQ(box.text(), QString::number(t % 10)) << t;
    }
    auto& student = Child<QRadioButton>(f.window, u"optStudent1"_qs);
    EXPECT_FALSE(student.isEnabled());
    EXPECT_THAT(student.toolTip().toStdString(), testing::HasSubstr("up to five teams"));
    f.Shoot(u"buzzers-ten"_qs);
    // The buzzers spread down the page rather than leave its lower part empty.
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        f.window.resize(size);
        QCoreApplication::processEvents();
        const QWidget& last = Child(f.window, u"txtTeamBuzzer5"_qs);
        const QWidget& back = Child(f.window, u"btnBuzzersBack"_qs);
        const int below = back.mapTo(&f.window, QPoint()).y() - last.mapTo(&f.window, QPoint(0, last.height())).y();
        EXPECT_LT(below, size.height() / 8) << size.width() << "x" << size.height();
    }
    const auto alt = [&f](Qt::Key key) { f.Mnemonic(key); };
    alt(Qt::Key_S);
    EXPECT_EQ(f.state.Buzzers(), SetUpState::BuzzerMode::Teacher) << "not for ten teams";
    // Four teams at the keyboard: the keys choose the mode too.
    f.Key(Qt::Key_Left);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    f.state.SetTeamCount(4);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Buzzers);
    alt(Qt::Key_S);
    EXPECT_EQ(f.state.Buzzers(), SetUpState::BuzzerMode::Student);
    alt(Qt::Key_T);
    EXPECT_EQ(f.state.Buzzers(), SetUpState::BuzzerMode::Teacher);
}

// More Options words the race's hazard chance as the options window does: "None" at 0, then Low, Medium and High.
TEST(SetUpWindow, TheHazardChanceReadsInWords) {
    WindowFixture f(ActivityKind::Race);
    f.game.SetOption(Opt::HazardChance, OptionValue::Integer(0));
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    auto* hazard = f.window.findChild<OptionRowWidget*>(u"optionRow15"_qs);
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->ValueText()->text(), u"None"_qs);
    hazard->Step(1);
    EXPECT_EQ(hazard->ValueText()->text(), u"Low"_qs);
    hazard->ShowValue(OptionValue::Integer(70));
    EXPECT_EQ(hazard->ValueText()->text(), u"High"_qs);
}

// At one keyboard no Team Remotes page comes before the tokens: Team Tokens says how many teams play.
TEST(SetUpWindow, AKeyboardTeamGameOfThreeTeams) {
    WindowFixture f(ActivityKind::TeamBoard);
    f.Mnemonic(Qt::Key_K);
    ASSERT_EQ(f.state.Input(), PressSource::Keyboard);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    auto& count = Child<QSpinBox>(f.window, u"txtTokenMaxTeams"_qs);
    ASSERT_TRUE(count.isVisible());
    EXPECT_EQ(count.value(), 10);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), &count);
    count.selectAll();
    QTest::keyClick(&count, Qt::Key_3);
    EXPECT_EQ(f.state.TeamCount(), 3);
    for (int t = 1; t <= SetUpState::kMaxTeams; ++t)
        EXPECT_EQ(Child<QLabel>(f.window, u"shpTokenBack%1"_qs.arg(t)).isVisible(), t <= 3) << t;
    f.Mnemonic(Qt::Key_I);
    f.Shoot(u"tokens-keyboard-three"_qs);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Buzzers) << Child<QLabel>(f.window, u"lblMessage"_qs).text().toStdString();
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.ended, std::optional(true));
    ASSERT_EQ(f.game.State().Teams.size(), 3u);
    for (const Team& team : f.game.State().Teams)
        EXPECT_NE(team.Token, 0);
    EXPECT_EQ(f.game.State().Teams.at(2).BuzzerKey, '3');

    // With remotes the count is Team Remotes' own.
    WindowFixture remotes(ActivityKind::TeamBoard);
    remotes.Key(Qt::Key_Right);
    remotes.Key(Qt::Key_Right);
    ASSERT_EQ(remotes.state.Page(), Page::TeamRemotes);
    remotes.Remote(1, ResponderKey::Key1);
    remotes.Key(Qt::Key_Right);
    ASSERT_EQ(remotes.state.Page(), Page::Tokens);
    EXPECT_FALSE(Child<QSpinBox>(remotes.window, u"txtTokenMaxTeams"_qs).isVisible());
}

}  // namespace

// A teacher whose screen is large from the start comes to the rows with no resize on the way: they read as large as
// after one.
TEST(SetUpWindow, TheRowsAreFittedOnAPageThatArrivesAtItsSize) {
    // The least text that each screen has the room for, its descriptions under their lists.
    for (const auto& [size, points] :
         {std::pair{QSize(800, 575), 10.0}, std::pair{QSize(1024, 748), 11.5}, std::pair{QSize(1920, 1055), 13.0}}) {
        DrivenScheduler time;
        Game game(ActivityKind::TeamBoard);
        RandomSource random{3};
        SetUpState state(game, random, 0);
        state.SetClasses({ClassOf(6)});
        SetUpWindow window(state, time, [](bool) {});
        ResponderHub hub;
        KeyboardPresses keyboard(hub);
        hub.SetTop(&window);
        window.SetAdvancedOptions([](Game&, QWidget*) {});
        window.resize(800, 600);
        ShowWindow(window);
        window.resize(size);
        QCoreApplication::processEvents();
        window.Start();
        time.Advance(1100);
        QTest::keyClick(&window, Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }, 2000));
        time.Advance(1100);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(state.Page(), Page::MoreOptions);
        const double page = PageScaleFor(window.size());
        for (const OptionRowWidget* row : window.findChildren<OptionRowWidget*>()) {
            EXPECT_GE(row->font().pointSizeF(), points * page - 0.01)
                << row->objectName().toStdString() << " at " << size.width() << "x" << size.height();
            const QLabel& description = Child<QLabel>(*row, u"description"_qs);
            EXPECT_GE(description.height(), description.heightForWidth(description.width()));
        }
        Screenshot(window, u"setup-more-options-arrived-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
}

// Every key typed on the set-up comes to its page by the hub's road, as on every other page: the page acts on it or
// says why not, the log names the key and what became of it, and the control with the focus does not act on it too.
TEST(SetUpWindow, EveryKeyTypedIsThePagesAndIsLoggedWithItsOutcome) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Race, 6);
    std::vector<std::pair<PressOutcome, QString>> said;
    QObject::connect(&f.hub, &ResponderHub::Accounted, &f.window,
                     [&said](const AnswerPress&, const QString&, PressOutcome outcome, const QString& why) {
                         said.emplace_back(outcome, why);
                     });
    QRadioButton* chosen = nullptr;
    for (QRadioButton* input : f.window.findChildren<QRadioButton*>(QRegularExpression(u"^optInputDevice"_qs)))
        if (input->isVisible() && input->isChecked())
            chosen = input;
    ASSERT_NE(chosen, nullptr);
    chosen->setFocus();
    const PressSource input = f.state.Input();
    f.Type(Qt::Key_Down);  // the choice of input would move on to the next
    EXPECT_EQ(f.state.Input(), input) << "the focused choice took the arrow as well";
    ASSERT_EQ(said.size(), 1u) << "one press, given once";
    EXPECT_EQ(said.back(), std::pair(PressOutcome::Refused, u"the first class is chosen already"_qs));
    EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0, Key = 392"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("Refused Input"), testing::HasSubstr("(Down)"),
                               testing::HasSubstr("the first class is chosen already")));
    // The page's own controls clicked are logged as the keys that do the same, with what they did.
    Click(f.window, chosen->objectName());
    EXPECT_THAT(log.LastLineWith(u"a click on %1"_qs.arg(chosen->objectName())).toStdString(),
                testing::EndsWith("the class plays with that already"));
    f.Key(Qt::Key_Space);  // names the session, as the remote's select key does
    EXPECT_EQ(said.back().first, PressOutcome::Acted);
    EXPECT_FALSE(f.state.SessionName().isEmpty());
    f.Key(Qt::Key_Right);
    EXPECT_EQ(f.state.Page(), Page::MoreOptions);
    EXPECT_THAT(log.LastLineWith(u"Key = 383"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("Acted Input"), testing::HasSubstr("(Right)")));
    // A click on the page's buttons is logged as the key it stands for.
    Click(f.window, u"btnMoreOptionsBack"_qs);
    EXPECT_THAT(log.LastLineWith(u"btnMoreOptionsBack"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("Acted Input"), testing::HasSubstr("(Left)")));
}

// On the pages where the class signs in, a digit typed at the keyboard is keypad 0's, the teacher's: it is logged
// with what became of it, where it passed by unsaid.
TEST(SetUpWindow, ADigitTypedWhereTheClassSignsInIsLoggedWithItsOutcome) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::GradedBoard, 8);
    for (int i = 0; i < 4 && f.state.Page() != Page::TeamRemotes; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    const int teams = f.state.TeamCount();
    f.Key(Qt::Key_1);
    EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0, Key = 321"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("Refused Input"), testing::HasSubstr("(1)"),
                               testing::HasSubstr("a key this page does not use")));
    EXPECT_EQ(f.state.TeamCount(), teams);
    EXPECT_EQ(f.game.State().TeamOfKeypad(0), 0) << "the teacher's keyboard joins no team";
}

// Two quick Rights on Options, the second pressed 90 ms after the first but before the page it turned to was on show:
// the second was meant for Options, and does not turn More Options as well. A Right pressed once it shows does.
TEST(SetUpWindow, ASecondQuickRightDoesNotActOnThePageTheFirstTurnedTo) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Race, 6);
    f.state.SetSessionName(u"Review"_qs);
    QTest::keyClick(&f.window, Qt::Key_Right);
    f.time.Advance(90);
    QTest::keyClick(&f.window, Qt::Key_Right);
    f.time.Advance(10);  // the program takes them up a moment later
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.state.IsMoving(); }, 2000));
    f.Settle();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.hub.Waiting() == 0 && f.hub.AtRest(); }, 2000));
    EXPECT_EQ(f.state.Page(), Page::MoreOptions);
    EXPECT_THAT(log.LastLineWith(u"Dropped Input"_qs).toStdString(),
                testing::HasSubstr("it was pressed before what frmGameOptions shows now was on show"));
    f.Key(Qt::Key_Right);
    EXPECT_NE(f.state.Page(), Page::MoreOptions);
}

// Two quick clicks on Next or Back: the second is for the page its button stood on. One on the page that is sliding
// away, or on a page that came at once where the other stood, was meant for the page that has gone, and is refused
// and logged with why; one on the page coming in waits for it, as its keys do.
TEST(SetUpWindow, ASecondQuickClickIsForThePageItsButtonStoodOn) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Race, 6);
    f.state.SetSessionName(u"Review"_qs);
    Click(f.window, u"btnOptionsNext"_qs);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    ASSERT_TRUE(f.state.IsMoving());
    f.time.Advance(90);
    Click(f.window, u"btnOptionsNext"_qs);
    EXPECT_THAT(
        log.LastLineWith(u"btnOptionsNext"_qs).toStdString(),
        testing::AllOf(testing::HasSubstr("Refused"), testing::EndsWith("it was meant for Options, which has gone")));
    // Nor does the incoming page's own Next, clicked before the teacher has seen it stand; its Back waits for it.
    Click(f.window, u"btnMoreOptionsNext"_qs);
    EXPECT_THAT(log.LastLineWith(u"btnMoreOptionsNext"_qs).toStdString(),
                testing::EndsWith("Next came while the page was still moving on: it was meant for the page before"));
    Click(f.window, u"btnMoreOptionsBack"_qs);
    EXPECT_EQ(f.state.Page(), Page::MoreOptions);
    f.Settle();
    EXPECT_EQ(f.state.Page(), Page::Options);
    EXPECT_THAT(log.LastLineWith(u"btnMoreOptionsBack"_qs).toStdString(), testing::HasSubstr("Acted"));
    f.Settle();
    Click(f.window, u"btnOptionsNext"_qs);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    Click(f.window, u"btnMoreOptionsNext"_qs);
    f.Settle();

    // Team Cars and Team Remotes come at once, each where the other stood.
    f.Remote(1, ResponderKey::Key1);
    f.Remote(2, ResponderKey::Key2);
    Click(f.window, u"btnKeypadsNext"_qs);
    ASSERT_EQ(f.state.Page(), Page::Cars);
    f.time.Advance(QApplication::doubleClickInterval() + 10);
    Click(f.window, u"btnCarColorsBack"_qs);
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    f.time.Advance(120);
    Click(f.window, u"btnKeypadsBack"_qs);
    EXPECT_EQ(f.state.Page(), Page::TeamRemotes) << "the double click's second went back a page further";
    EXPECT_THAT(
        log.LastLineWith(u"btnKeypadsBack"_qs).toStdString(),
        testing::EndsWith("it came as the second click of a double click, meant for Team Cars, which has gone"));
    f.time.Advance(QApplication::doubleClickInterval());
    Click(f.window, u"btnKeypadsBack"_qs);
    EXPECT_NE(f.state.Page(), Page::TeamRemotes) << "a click of its own, later, goes back";
}

// The keyboard's, the remote's or the on-screen remote's second Right, pressed 300 ms after the first had turned the
// page, while the next one was still sliding in, was meant for the page before: it is refused with why once the page
// stands, and the class is not taken a page further than the teacher saw.
TEST(SetUpWindow, ARightPressedWhileThePageMovesOnIsRefusedOnceItStands) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Race, 6);
    const QTemporaryDir folder;
    const QString ini = folder.filePath(u"QUOVLET.INI"_qs);
    WriteIniString(ini, u"Wands"_qs, u"Type"_qs, QString::number(static_cast<int>(ResponderKind::LargeWand)));
    const ResponderSettings settings(ini);
    OnScreenRemote remote(
        f.hub, settings, [] { return nullptr; }, nullptr);
    remote.ShowRemote();
    ShowWindow(f.window);  // the keyboard's keys go to the page, as the remote takes no focus in a window manager
    f.window.SetPressClock([&f] { return f.hub.PressTime(); });
    f.state.SetSessionName(u"Review"_qs);
    f.Type(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    ASSERT_TRUE(f.state.IsMoving());
    f.time.Advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.hub.Waiting() == 0 && f.hub.AtRest(); }, 2000));
    QStringList refused;
    QObject::connect(&f.hub, &ResponderHub::Accounted,
                     [&refused](const AnswerPress& press, const QString&, PressOutcome outcome, const QString& why) {
                         if (press.Key == ResponderKey::Right && outcome == PressOutcome::Refused)
                             refused << u"%1: %2"_qs.arg(static_cast<int>(press.Source)).arg(why);
                     });
    QTest::keyClick(&f.window, Qt::Key_Right);
    f.hub.Deliver({.Port = 1, .Keypad = 0, .Key = ResponderKey::Right, .Time = f.hub.PressTime()});
    for (const WandButton& button : LargeWandButtons())
        if (button.Key == ResponderKey::Right)
            QTest::mouseClick(&remote.Wand(), Qt::LeftButton, {},
                              QPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
    f.Settle();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.hub.Waiting() == 0 && f.hub.AtRest(); }, 2000));
    EXPECT_EQ(f.state.Page(), Page::MoreOptions);
    const QString why = u": Next came while the page was still moving on: it was meant for the page before"_qs;
    EXPECT_THAT(refused, testing::ElementsAre(u"1"_qs + why, u"3"_qs + why, u"4"_qs + why))
        << "by the keyboard, a receiver's remote and the on-screen remote";
    EXPECT_THAT(log.LastLineWith(u"Key = 383"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("Refused Input"),
                               testing::EndsWith("Next came while the page was still moving on: it was meant for the "
                                                 "page before")));
    f.Type(Qt::Key_Right);
    EXPECT_EQ(f.state.Page(), Page::TeamRemotes) << "a Right pressed once the page stands goes on";
}

// Team Cars and Team Remotes come at once, each where the other stood, so nothing holds a second key for the page
// coming: the same key again as quick as a double press was meant for the page that has gone, and is dropped with why.
TEST(SetUpWindow, TheKeyThatTurnedAPageThatCameAtOnceAgainTooSoonIsForThePageBefore) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Race, 6);
    f.state.SetSessionName(u"Review"_qs);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    f.Remote(1, ResponderKey::Key1);
    f.Remote(2, ResponderKey::Key2);
    f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Cars);
    f.Type(Qt::Key_Left);
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    f.time.Advance(60);
    f.Type(Qt::Key_Left);
    EXPECT_EQ(f.state.Page(), Page::TeamRemotes) << "the double press's second went back a page further";
    EXPECT_THAT(log.LastLineWith(u"Key = 381"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("Dropped Input"), testing::HasSubstr("it came 60 ms after")));
    f.time.Advance(300);
    f.Type(Qt::Key_Left);
    EXPECT_EQ(f.state.Page(), Page::MoreOptions) << "a Left of its own, later, goes back";
}

// The teacher's key that comes while a page slides in is kept for that page, not lost.
TEST(SetUpWindow, ARemoteKeyThatComesWhileAPageSlidesWaitsForIt) {
    WindowFixture f(ActivityKind::Poll, 49);
    ResponderHub& hub = f.hub;
    f.Key(Qt::Key_Right);  // the session's name, filled in
    ASSERT_EQ(f.state.Page(), Page::Options);
    // The roll call slides in, and the remote's Left comes at once.
    f.Type(Qt::Key_Right);
    f.time.Advance(100);
    ASSERT_TRUE(f.state.IsMoving());
    ASSERT_EQ(f.state.Page(), Page::RollCall);
    hub.Deliver({.Port = 1, .Keypad = 0, .Key = ResponderKey::Left, .Time = hub.PressTime()});
    QTest::qWait(30);  // time enough for the hub to hand it on, were the page taking presses
    EXPECT_EQ(hub.Waiting(), 1u) << "the key was handed to a page that was still moving";
    f.Settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
    f.Settle();
    EXPECT_EQ(f.state.Page(), Page::Options) << "the Left that came during the slide was lost";
}

// A mnemonic typed while a page slides in moves the focus on that page, and the page keeps it once it rests: the
// number typed after Alt+N is the number of teams, where the page's own 3 (Clear) once took it.
TEST(SetUpWindow, TheFocusThatAMnemonicGaveWhileAPageSlidInStaysWhenItRests) {
    WindowFixture f(ActivityKind::TeamBoard);
    Click(f.window, u"optInputDevice0"_qs);
    for (int i = 0; i < 4 && f.state.Page() != Page::MoreOptions; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::MoreOptions);
    f.Type(Qt::Key_Right);
    f.time.Advance(100);
    ASSERT_TRUE(f.state.IsMoving());
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::AltModifier);
    const auto& count = Child<QSpinBox>(f.window, u"txtTokenMaxTeams"_qs);
    ASSERT_TRUE(count.hasFocus());
    f.Settle();
    EXPECT_TRUE(count.hasFocus()) << "the page at rest took the focus back";
    f.Type(Qt::Key_3);
    EXPECT_EQ(f.state.TeamCount(), 3);
}

// The keyboard pages' buttons answer the keyboard's numbers and the teacher's remote as the other pages do: the
// tug of war's Team Tokens and the board's at one keyboard, whether the press comes through the hub or is typed.
// At one keyboard the teacher's remote sets the number of teams on Team Tokens: the select key lights the box, Up and
// Down change it, and the select key again gives the arrows back to the token sets and the numbers to the buttons.
TEST(SetUpWindow, TheTeachersRemoteSetsTheNumberOfTeamsOnTeamTokens) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::TeamBoard);
    ResponderHub hub;
    hub.SetTop(&f.window);
    Click(f.window, u"optInputDevice0"_qs);
    for (int i = 0; i < 4 && f.state.Page() != Page::Tokens; ++i)
        f.Key(Qt::Key_Right);
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    const auto remote = [&](std::vector<ResponderKey> keys) {
        for (const ResponderKey key : keys)
            hub.Deliver({.Port = 1, .Keypad = 0, .Key = key, .Time = 1});
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
        f.Settle();
    };
    const auto& count = Child<QSpinBox>(f.window, u"txtTokenMaxTeams"_qs);
    ASSERT_EQ(f.state.TeamCount(), 10);
    remote({ResponderKey::Down});
    EXPECT_EQ(f.state.TeamCount(), 10) << "unlit, the arrows go to the token sets";
    remote({ResponderKey::Enter, ResponderKey::Down, ResponderKey::Down, ResponderKey::Down, ResponderKey::Up});
    EXPECT_TRUE(count.hasFocus()) << "lit";
    EXPECT_EQ(f.state.TeamCount(), 8);
    EXPECT_EQ(count.value(), 8);
    for (int t = 1; t <= SetUpState::kMaxTeams; ++t)
        EXPECT_EQ(Child<QLabel>(f.window, u"shpTokenBack%1"_qs.arg(t)).isVisible(), t <= 8) << t;
    f.Shoot(u"tokens-keyboard-count-lit"_qs);
    remote({ResponderKey::Enter, ResponderKey::Down, ResponderKey::Key2});
    EXPECT_FALSE(count.hasFocus());
    EXPECT_EQ(f.state.TeamCount(), 8);
    ASSERT_GE(f.game.State().Teams.size(), 8u);
    for (int t = 0; t < 8; ++t)
        EXPECT_NE(f.game.State().Teams.at(size_t(t)).Token, 0) << "Random Fill";
    f.Key(Qt::Key_Enter);
    f.Key(Qt::Key_Up);
    EXPECT_EQ(f.state.TeamCount(), 9) << "the keyboard's Enter and arrows do as the remote's";
    EXPECT_EQ(log.LastLineWith(u"a change of"_qs), QString())
        << "the keys are logged as themselves, not as changes too";
    // A number typed into the box is logged as a change of it.
    auto& box = const_cast<QSpinBox&>(count);
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_4);
    EXPECT_EQ(f.state.TeamCount(), 4);
    EXPECT_THAT(log.LastLineWith(u"a change of"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr(" Acted Input"),
                               testing::HasSubstr("a change of txtTokenMaxTeams by frmGameOptions")));
    // Typed away to nothing, it says that the count stands, which it comes back to as the box is left.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_THAT(log.LastLineWith(u"a change of"_qs).toStdString(),
                testing::EndsWith("Refused Input: a change of txtTokenMaxTeams by frmGameOptions, the box is empty: 4 "
                                  "teams play until a number from 1 to 10 is typed"));
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_EQ(box.value(), 4);
    EXPECT_EQ(f.state.TeamCount(), 4);
}

TEST(SetUpWindow, TheKeyboardsTokenPagesTakeTheTeachersRemoteAndTheKeyboardsNumbers) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "teacher's remote");
        WindowFixture f(ActivityKind::Tug, 12);
        ResponderHub hub;
        hub.SetTop(&f.window);
        f.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs, u"Green Giants"_qs});
        Click(f.window, u"optInputDevice0"_qs);
        ASSERT_TRUE(f.state.UsesMouseAndKeyboard());
        for (int i = 0; i < 4 && f.state.Page() != Page::TugTeams; ++i)
            f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::TugTeams);
        const auto press = [&](Qt::Key key, ResponderKey remote) {
            if (typed) {
                f.Key(key);
            } else {
                hub.Deliver({.Port = 1, .Keypad = 0, .Key = remote, .Time = 1});
                ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
                f.Settle();
            }
        };
        press(Qt::Key_2, ResponderKey::Key2);
        EXPECT_GT(f.state.SideTeam(1), 0) << "Random Team";
        EXPECT_GT(f.state.SideTeam(2), 0);
        press(Qt::Key_3, ResponderKey::Key3);
        EXPECT_EQ(f.state.SideTeam(1), 0) << "Clear";
        press(Qt::Key_1, ResponderKey::Key1);
        EXPECT_GT(f.state.TokenTeam(), 0) << "Pick Team to Choose First";
        press(Qt::Key_2, ResponderKey::Key2);
        press(Qt::Key_Right, ResponderKey::Right);  // "Let's Play!" asks first how many answer on each side
        EXPECT_TRUE(Child(f.window, u"txtRespPerTeam0"_qs).isVisible());
        press(Qt::Key_Right, ResponderKey::Right);
        EXPECT_EQ(f.ended, std::optional(true)) << "Let's Play!";

        WindowFixture board(ActivityKind::TeamBoard);
        hub.SetTop(&board.window);
        Click(board.window, u"optInputDevice0"_qs);
        for (int i = 0; i < 4 && board.state.Page() != Page::Tokens; ++i)
            board.Key(Qt::Key_Right);
        ASSERT_EQ(board.state.Page(), Page::Tokens);
        if (typed) {
            board.Key(Qt::Key_2);
        } else {
            hub.Deliver({.Port = 1, .Keypad = 0, .Key = ResponderKey::Key2, .Time = 2});
            ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
            board.Settle();
        }
        EXPECT_NE(board.game.State().Teams.front().Token, 0) << "Random Fill";
    }
}

// A row changed by the teacher's remote is the game's option at once, and stays so as the remote leaves the page: the
// game plays what the row shows, as it does after a change by the mouse.
TEST(SetUpWindow, WhatARowShowsAfterTheTeachersRemoteChangedItIsWhatTheGamePlays) {
    struct Case {
        ActivityKind Kind;
        ResponderKey RowKey;
        Opt Option;
        QString Shown;
        int Played;
    };
    const Case cases[] = {
        {ActivityKind::Race, ResponderKey::Key3, Opt::ScoringMethod, u"Performance"_qs, 1},
        {ActivityKind::Race, ResponderKey::Key1, Opt::TimedMode, u"Timed"_qs, -1},
        {ActivityKind::Tug, ResponderKey::Key1, Opt::TimedMode, u"Timed"_qs, -1},
        {ActivityKind::TeamBoard, ResponderKey::Key1, Opt::TimedMode, u"Timed"_qs, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u"%1 %2"_qs.arg(static_cast<int>(c.Kind)).arg(c.Shown).toStdString());
        WindowFixture f(c.Kind, 6);
        for (int i = 0; i < 3 && f.state.Page() != Page::MoreOptions; ++i) {
            f.Remote(0, ResponderKey::Right);
            f.Settle();
        }
        ASSERT_EQ(f.state.Page(), Page::MoreOptions);
        f.Remote(0, c.RowKey);
        f.Remote(0, ResponderKey::Down);
        const auto& row = Child<OptionRowWidget>(f.window, u"optionRow%1"_qs.arg(OptionNumber(c.Option)));
        EXPECT_EQ(row.Choices()->currentText(), c.Shown);
        EXPECT_EQ(f.game.Option(c.Option), c.Played) << "the game takes the row's value as it is shown";
        f.Remote(0, ResponderKey::Right);
        f.Settle();
        EXPECT_NE(f.state.Page(), Page::MoreOptions);
        EXPECT_EQ(f.game.Option(c.Option), c.Played);
        // And what the game's option becomes, from anywhere, the row shows.
        f.Remote(0, ResponderKey::Left);
        f.Settle();
        ASSERT_EQ(f.state.Page(), Page::MoreOptions);
        auto& again = Child<OptionRowWidget>(f.window, u"optionRow%1"_qs.arg(OptionNumber(c.Option)));
        EXPECT_EQ(again.Choices()->currentText(), c.Shown);
        f.game.SetOption(c.Option, OptionValue::Integer(0));
        EXPECT_EQ(again.Value(), 0);
    }
}

// The first Next of an Options page whose session has no name fills the name in and stays, and the page says so;
// the next press goes on with that name.
TEST(SetUpWindow, NamingTheSessionOnNextIsSaidOnThePage) {
    for (const bool byRemote : {true, false}) {
        WindowFixture f(ActivityKind::Tug, 6);
        if (byRemote)
            f.Remote(0, ResponderKey::Right);
        else
            Click(f.window, u"btnOptionsNext"_qs);
        f.Settle();
        ASSERT_EQ(f.state.Page(), Page::Options);
        EXPECT_EQ(Child<QLineEdit>(f.window, u"txtSessionName"_qs).text(), u"Race Period 3 Biology"_qs);
        const auto& message = Child<QLabel>(f.window, u"lblMessage"_qs);
        EXPECT_TRUE(message.isVisible());
        EXPECT_EQ(message.text(), u"Session named \"Race Period 3 Biology\". Press Next again to go on."_qs);
        if (byRemote)
            f.Shoot(u"session-named"_qs);
        if (byRemote)
            f.Remote(0, ResponderKey::Right);
        else
            Click(f.window, u"btnOptionsNext"_qs);
        f.Settle();
        EXPECT_EQ(f.state.Page(), Page::MoreOptions);
        EXPECT_FALSE(message.isVisible());
        EXPECT_EQ(f.state.SessionName(), u"Race Period 3 Biology"_qs);
    }
}

// The results are found later under the session's name, which the sessions' table keeps in its own characters: one
// it cannot hold is refused as it is typed, pasted or not, and the page says which, where the name would have been
// stored with another in its place.
TEST(SetUpWindow, ASessionNameTakesOnlyCharactersThatItsTableCanStore) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::Tug, 6);
    auto& name = Child<QLineEdit>(f.window, u"txtSessionName"_qs);
    const auto& message = Child<QLabel>(f.window, u"lblMessage"_qs);
    // A character of another keyboard's, which no key of the test's own can type.
    const auto typeCharacter = [&name](const QString& character) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(&name, &press);
    };
    name.setFocus();
    QTest::keyClicks(&name, u"Rope"_qs);
    typeCharacter(u"\u0142"_qs);
    EXPECT_EQ(name.text(), u"Rope"_qs);
    EXPECT_EQ(name.cursorPosition(), 4);
    EXPECT_EQ(f.state.SessionName(), u"Rope"_qs);
    EXPECT_TRUE(message.isVisible());
    EXPECT_EQ(message.text(), u"These characters cannot be stored: \u0142"_qs);
    EXPECT_THAT(log.LastLineWith(u"txtSessionName"_qs).toStdString(),
                testing::HasSubstr("Refused Input: a change of txtSessionName by frmGameOptions, These characters "
                                   "cannot be stored: "));
    f.Shoot(u"session-name-refused"_qs);
    QApplication::clipboard()->setText(u"Tug \u0142\u2192 1"_qs);
    name.selectAll();
    QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name.text(), u"Rope"_qs) << "a paste with such characters is refused whole";
    EXPECT_EQ(message.text(), u"These characters cannot be stored: \u0142\u2192"_qs);
    QTest::keyClick(&name, Qt::Key_End);
    QTest::keyClick(&name, Qt::Key_Space);
    typeCharacter(u"\u00e9"_qs);
    EXPECT_EQ(f.state.SessionName(), u"Rope \u00e9"_qs) << "the table stores this one";
    EXPECT_FALSE(message.isVisible()) << "the note goes once the name changes";
    f.Remote(0, ResponderKey::Right);
    f.Settle();
    EXPECT_EQ(f.state.Page(), Page::MoreOptions);
    EXPECT_EQ(f.state.SessionName(), u"Rope \u00e9"_qs);
}

// The first page goes back to the game's questions only when they stand behind the set-up: by its Back or the
// teacher's Left, which otherwise say that there is nothing before it.
TEST(SetUpWindow, TheFirstPageGoesBackToTheQuestionsWhenTheyStandBehindIt) {
    WindowFixture f(ActivityKind::Poll);
    const auto& back = Child<QPushButton>(f.window, u"btnOptionsBack"_qs);
    EXPECT_FALSE(back.isVisible());
    f.Remote(0, ResponderKey::Left);
    EXPECT_EQ(LastSaid()->Reason(), u"the first page has none before it"_qs);
    int wentBack = 0;
    f.window.SetBackToChooser([&wentBack] { ++wentBack; });
    EXPECT_TRUE(back.isVisible());
    f.Shoot(u"options-back-to-questions"_qs);
    f.Remote(0, ResponderKey::Left);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    EXPECT_EQ(wentBack, 1);
    EXPECT_FALSE(f.ended.has_value()) << "the set-up ends once, by its way back";
}

// A key that would change nothing that the page shows says why, where it was once said to act: the number of teams at
// either end, and the grid of cars with nobody choosing, with no car to clear, or with the car asked for taken. A
// student's Clear is not his to give: it leaves every team's car.
TEST(SetUpWindow, AKeyThatWouldChangeNothingOnThePageSaysWhy) {
    WindowFixture f(ActivityKind::Race, 8);
    const auto outcome = [&f](int keypad, ResponderKey key) {
        f.Remote(keypad, key);
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason().toStdString() : "acted";
    };
    for (int i = 0; i < 3 && f.state.Page() != Page::TeamRemotes; ++i) {
        f.Remote(0, ResponderKey::Right);
        f.Settle();
    }
    ASSERT_EQ(f.state.Page(), Page::TeamRemotes);
    const std::string atItsEnd = "the number of teams is at its end already";
    for (const auto& [key, count] : {std::pair{ResponderKey::Up, SetUpState::kMaxTeams}, {ResponderKey::Down, 1}}) {
        for (int i = 0; i < SetUpState::kMaxTeams && f.state.TeamCount() != count; ++i)
            EXPECT_EQ(outcome(0, key), "acted");
        EXPECT_EQ(outcome(0, key), atItsEnd);
        EXPECT_EQ(f.state.TeamCount(), count);
    }
    EXPECT_EQ(outcome(0, ResponderKey::Up), "acted");
    f.Remote(1, ResponderKey::Key1);
    f.Remote(2, ResponderKey::Key2);
    f.Remote(0, ResponderKey::Right);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::Cars);
    const auto& grid = *dynamic_cast<const CarChoiceScene*>(f.window.Cars().CurrentScene());
    const struct {
        int Keypad;
        ResponderKey Key;
        std::string Outcome;
    } cases[] = {
        {0, ResponderKey::Clear, "no team has a car yet"},
        {0, ResponderKey::Key5, "acted"},  // team 1 takes car 5
        {0, ResponderKey::Key5, "car 5 is team 1's"},
        {2, ResponderKey::Clear, "a key this page does not use"},
        {2, ResponderKey::Enter, "acted"},  // team 2 takes the car under the cursor, and the choosing is over
        {0, ResponderKey::Up, "no team is choosing a car"},
        {0, ResponderKey::Enter, "no team is choosing a car"},
    };
    for (const auto& [keypad, key, expected] : cases) {
        EXPECT_EQ(outcome(keypad, key), expected) << "keypad " << keypad << ", key " << static_cast<int>(key);
        f.time.RunDue();
    }
    EXPECT_EQ(grid.HolderOf(5), 1);
    int held = 0;
    for (int car = 1; car <= CarChoiceScene::kCars; ++car)
        held += grid.HolderOf(car) != 0 ? 1 : 0;
    EXPECT_EQ(held, 2) << "the student's Clear left the cars as they were";
    f.time.Advance(100);
    EXPECT_EQ(f.ended, true);
}

namespace {

/// From the first page of a race's set-up to Team Cars by the teacher's remote, remotes 1 to `remotes` joining teams
/// two by two on the way.
void ToTeamCars(WindowFixture& f, int remotes) {
    for (int i = 0; i < 3 && f.state.Page() != Page::TeamRemotes; ++i) {
        f.Remote(0, ResponderKey::Right);
        f.Settle();
    }
    for (int remote = 1; remote <= remotes; ++remote)
        f.Remote(remote, *DigitKey((remote + 1) / 2));
    f.Remote(0, ResponderKey::Right);
    f.time.RunDue();
}

}  // namespace

// Three teams press their car numbers in one burst: each team takes its own car, whoever's turn it was, and a car
// another team holds is refused with the reason.
TEST(SetUpWindow, TeamsPressingTheirCarsInOneBurstEachTakeTheirs) {
    WindowFixture f(ActivityKind::Race, 6);
    ToTeamCars(f, 6);
    ASSERT_EQ(f.state.Page(), Page::Cars);
    const int first = f.state.TokenTeam();
    ASSERT_GT(first, 0);
    // Remote 2 is on team 1, remote 4 on team 2, remote 6 on team 3: teams 2 and 3 press before team 1, whose turn it
    // is, and team 3 wants the car team 2 has just taken.
    std::vector<PressOutcome> outcomes;
    for (const auto& [remote, key] :
         {std::pair{4, ResponderKey::Key8}, {6, ResponderKey::Key8}, {2, ResponderKey::Key7}}) {
        outcomes.push_back(f.window.TakePress({.Port = 1, .Keypad = remote, .Key = key}).Outcome());
    }
    f.time.RunDue();
    EXPECT_EQ(f.game.State().Teams.at(0).Token, 7);
    EXPECT_EQ(f.game.State().Teams.at(1).Token, 8);
    EXPECT_LE(f.game.State().Teams.at(2).Token, 0);
    EXPECT_EQ(outcomes, (std::vector{PressOutcome::Acted, PressOutcome::Refused, PressOutcome::Acted}));
    EXPECT_EQ(Child<QLabel>(f.window, u"lblMessage"_qs).text(), u"Car 8 is Team 2's: Team 3, choose another."_qs);
    f.Remote(5, ResponderKey::Key9);
    f.time.Advance(100);
    EXPECT_EQ(f.game.State().Teams.at(2).Token, 9);
    EXPECT_EQ(f.ended, true);
}

// A remote of the class that joined no team gets a word on the page when it presses on Team Cars, whichever key, and
// the word goes once it is on a team.
TEST(SetUpWindow, ARemoteOnNoTeamIsToldWhyTeamCarsDoesNotAnswerIt) {
    WindowFixture f(ActivityKind::Race, 8);
    ToTeamCars(f, 4);
    ASSERT_EQ(f.state.Page(), Page::Cars);
    const QLabel& note = Child<QLabel>(f.window, u"lblMessage"_qs);
    for (const ResponderKey key : {ResponderKey::Key5, ResponderKey::Up, ResponderKey::Enter}) {
        const PressResult said = f.window.TakePress({.Port = 1, .Keypad = 7, .Key = key});
        EXPECT_EQ(said.Outcome(), PressOutcome::Refused) << static_cast<int>(key);
        EXPECT_EQ(said.Reason(), u"remote 7 is on no team"_qs);
        EXPECT_EQ(note.text(), u"Remote 7 is on no team, so it has no car to choose."_qs);
    }
    for (const Team& team : f.game.State().Teams)
        EXPECT_NE(team.Token, 5) << "the press of a remote on no team takes no car";
    f.Shoot(u"cars-remote-on-no-team"_qs);
}

// The roll call's words say what the students' keys do: any key checks in, 3 or Clear checks out again.
TEST(SetUpWindow, TheRollCallsWordsAndKeysAgree) {
    WindowFixture f(ActivityKind::Poll, 6);
    for (int i = 0; i < 3 && f.state.Page() != Page::RollCall; ++i) {
        f.Remote(0, ResponderKey::Right);
        f.Settle();
    }
    ASSERT_EQ(f.state.Page(), Page::RollCall);
    const QString hint = Child<QLabel>(f.window, u"lblRollCallToolTip"_qs).text();
    EXPECT_EQ(hint, u"Students: Press any key on your remote to check in; 3 or Clear checks you out again."_qs);
    f.Remote(2, ResponderKey::Key3);
    EXPECT_TRUE(f.state.IsPresent(2)) << "any key checks in, 3 as well";
    f.Remote(2, ResponderKey::Key3);
    EXPECT_FALSE(f.state.IsPresent(2));
    f.Remote(2, ResponderKey::Key5);
    f.Remote(2, ResponderKey::Clear);
    EXPECT_FALSE(f.state.IsPresent(2));
    f.Remote(20, ResponderKey::Enter);
    EXPECT_EQ(Child<QLabel>(f.window, u"lblMessage"_qs).text(),
              u"Remote 20 is not on the class list of Period 3 Biology."_qs);
    f.Shoot(u"roll-call-stranger"_qs);
}

namespace {

/// Goes on to the Team Tokens page of a team board at one keyboard, in a window of `size`, laid out there.
void ToTheTokensPage(WindowFixture& f, QSize size) {
    f.window.resize(size);
    f.state.SetInput(PressSource::Keyboard);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

// A note that a Next brings up keeps the page's buttons where they stood, so that the teacher's second click lands on
// the same button: the first Next on Options names the session, the Tokens page asks for tokens.
TEST(SetUpWindow, ANoteMovesNoButtonUnderThePointer) {
    const auto place = [](const QWidget& window, const QString& name) {
        const QWidget& button = Child(window, name);
        return QRect(button.mapTo(&window, QPoint()), button.size());
    };
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        WindowFixture naming(ActivityKind::Tug, 6);
        naming.window.resize(size);
        QCoreApplication::processEvents();
        const QRect optionsNext = place(naming.window, u"btnOptionsNext"_qs);
        Click(naming.window, u"btnOptionsNext"_qs);
        QCoreApplication::processEvents();
        ASSERT_EQ(naming.state.Page(), Page::Options);
        ASSERT_TRUE(Child(naming.window, u"lblMessage"_qs).isVisible());
        EXPECT_EQ(place(naming.window, u"btnOptionsNext"_qs), optionsNext);

        WindowFixture f(ActivityKind::TeamBoard, 10);
        const QLabel& note = Child<QLabel>(f.window, u"lblMessage"_qs);
        ToTheTokensPage(f, size);
        ASSERT_EQ(f.state.Page(), Page::Tokens);
        const QRect tokensNext = place(f.window, u"btnTokensNext"_qs);
        Click(f.window, u"btnTokensNext"_qs);
        QCoreApplication::processEvents();
        ASSERT_EQ(note.text(), u"Please select one or more tokens."_qs);
        EXPECT_EQ(place(f.window, u"btnTokensNext"_qs), tokensNext);
    }
}

// Choosing a row of More Options marks it; no control on the page moves for it, in either column.
TEST(SetUpWindow, ChoosingAMoreOptionsRowMovesNoControl) {
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        WindowFixture f(ActivityKind::Race);
        f.state.SetSessionName(u"Review"_qs);
        f.window.resize(size);
        f.Key(Qt::Key_Right);
        ASSERT_EQ(f.state.Page(), Page::MoreOptions);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        const auto rows = f.window.PageWidget(Page::MoreOptions)->findChildren<OptionRowWidget*>();
        ASSERT_GE(rows.size(), 4);
        const auto places = [&] {
            std::vector<QRect> all;
            for (const OptionRowWidget* row : rows)
                for (const QWidget* control :
                     {static_cast<QWidget*>(row->Choices()), static_cast<QWidget*>(row->Range()),
                      static_cast<QWidget*>(row->Check())})
                    all.emplace_back(control->mapTo(&f.window, QPoint()), control->size());
            return all;
        };
        const std::vector<QRect> before = places();
        for (int row = 1; row <= int(rows.size()); ++row) {
            f.window.SelectOptionRow(row);
            QCoreApplication::processEvents();
            EXPECT_EQ(places(), before) << "row " << row << " chosen";
        }
    }
}

// The note under the Team Tokens page takes no room from the teams: their names under the squares stay whole.
TEST(SetUpWindow, TheTokensNoteLeavesTheTeamNamesWhole) {
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        WindowFixture f(ActivityKind::TeamBoard, 10);
        ToTheTokensPage(f, size);
        ASSERT_EQ(f.state.Page(), Page::Tokens);
        Click(f.window, u"btnTokensNext"_qs);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(Child(f.window, u"lblMessage"_qs).isVisible());
        Screenshot(f.window, u"setup-tokens-note-%1x%2"_qs.arg(size.width()).arg(size.height()));
        EXPECT_THAT(CutTexts(f.window), testing::IsEmpty());
        for (int team = 1; team <= f.state.TeamCount(); ++team) {
            const QLabel& name = Child<QLabel>(f.window, u"lblTokenTeam%1"_qs.arg(team));
            EXPECT_GE(name.height(), name.sizeHint().height()) << "team " << team;
        }
    }
}

// A token dragged from the stock onto a team's square goes to that team and plays its intro, growing into the square;
// dragged off the square to no square, it goes back to the stock.
// Every click on the team pages' numbered buttons and tokens is logged as the teacher's key that does the same, with
// what it did: one that changes nothing says why, as the key would.
TEST(SetUpWindow, EveryClickOnTheTeamPagesIsLoggedWithWhatItDid) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::TeamBoard, 10);
    f.state.SetTeamCount(3);
    ToTheTokensPage(f, {800, 600});
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    const auto clicked = [&](const QString& control) {
        Click(f.window, control);
        return log.LastLineWith(u"a click on %1)"_qs.arg(control)).toStdString();
    };
    struct Step {
        QString Control;
        std::string Said;
    };
    const QString everyTeam = u"Refused Input: .* by frmGameOptions .a click on %1., every team has its token"_qs;
    const Step steps[] = {
        {u"btnTokenClear"_qs, " Refused Input: .*\\(3\\) by frmGameOptions .*, no team has a token$"},
        {u"btnTokenRandomPicker"_qs,
         " Acted Input: .*\\(1\\) by frmGameOptions \\(a click on btnTokenRandomPicker\\)$"},
        {u"btnTokenClear"_qs, " Acted Input: .*\\(3\\)"},  // the turn ends
        {u"imgToken5"_qs, " Acted Input: .*\\(5\\)"},
        {u"btnTokensRandomFill"_qs, " Acted Input: .*\\(2\\)"},
        {u"btnTokensRandomFill"_qs, everyTeam.arg(u"btnTokensRandomFill"_qs).toStdString()},
        {u"btnTokenRandomPicker"_qs, everyTeam.arg(u"btnTokenRandomPicker"_qs).toStdString()},
    };
    for (const Step& step : steps)
        EXPECT_THAT(clicked(step.Control), testing::ContainsRegex(step.Said)) << step.Control.toStdString();
    EXPECT_EQ(f.state.TokenTeam(), 0);
    for (int t = 1; t <= 3; ++t)
        EXPECT_GT(f.game.State().Teams.at(t - 1).Token, 0) << t;
}

TEST(SetUpWindow, ATokenDraggedOntoASquareGoesToItsTeamWithItsIntro) {
    const DebugLogFile log;
    WindowFixture f(ActivityKind::TeamBoard, 10);
    ToTheTokensPage(f, {1024, 768});
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    const auto token = [&f](int team) {
        const std::vector<Team>& teams = f.game.State().Teams;
        return team <= int(teams.size()) ? teams.at(team - 1).Token : 0;
    };
    const auto drag = [](QWidget& from, QWidget& to, QPoint at) {
        QTest::mousePress(&from, Qt::LeftButton, {}, from.rect().center());
        QTest::mouseMove(&from, from.rect().center() + QPoint(4, 4));
        QTest::mouseMove(&to, at);
        QTest::mouseRelease(&to, Qt::LeftButton, {}, at);
    };
    auto& stock = Child<QPushButton>(f.window, u"imgToken4"_qs);
    auto& square = Child<QLabel>(f.window, u"shpTokenBack2"_qs);
    drag(stock, square, square.rect().center());
    EXPECT_EQ(token(2), 4);
    EXPECT_EQ(token(1), 0) << "the drop chose the team, not the turn";
    EXPECT_THAT(log.LastLineWith(u"a drag of"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr(" Acted Input"), testing::HasSubstr("(4)"),
                               testing::HasSubstr("a drag of imgToken4 onto shpTokenBack2")));
    // Onto another team's square, a token that a team holds stays its own, and the log says why.
    auto& first = Child<QLabel>(f.window, u"shpTokenBack1"_qs);
    drag(square, first, first.rect().center());
    EXPECT_EQ(token(1), 0);
    EXPECT_THAT(log.LastLineWith(u"a drag of"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr(" Refused Input"), testing::HasSubstr("token 4 is team 2's")));
    EXPECT_FALSE(stock.isEnabled());
    const int starting = square.pixmap().width();
    f.time.Advance(700);
    const int settled = square.pixmap().width();
    EXPECT_LT(starting, settled) << "the intro grows the token into its square";
    f.time.Advance(700);
    EXPECT_EQ(square.pixmap().width(), settled) << "and then it stands still";

    // Dragged off its square onto the page's heading, the token goes back to the stock.
    auto& heading = Child<QLabel>(f.window, u"lblTitle"_qs);
    drag(square, heading, heading.rect().center());
    EXPECT_EQ(token(2), 0);
    EXPECT_TRUE(stock.isEnabled());
    EXPECT_THAT(log.LastLineWith(u"a drag of"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr(" Acted Input"),
                               testing::HasSubstr("a drag of shpTokenBack2 off to the stock")));
    Screenshot(f.window, u"setup-tokens-dragged"_qs);
}

namespace {

// The keyboard is keypad 0, as a remote of that number: the teacher's while his remote has number 0. With another
// number its keys are refused, with why, and turn no page, while his remote works the pages and the students' sign in.
TEST(SetUpWindow, TheKeyboardIsTheTeachersOnlyWhileHisRemoteIsZero) {
    const DebugLogFile log;
    const std::string nobodys = "the keyboard is keypad 0, and the teacher's remote is number 7: it answers for nobody";
    const struct {
        ActivityKind Kind;
        Page Next;
    } cases[] = {{ActivityKind::Poll, Page::RollCall},
                 {ActivityKind::TeamBoard, Page::MoreOptions},
                 {ActivityKind::Race, Page::MoreOptions},
                 {ActivityKind::Tug, Page::MoreOptions}};
    for (const auto& [kind, next] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        for (const int teacher : {0, 7}) {
            SCOPED_TRACE(teacher);
            WindowFixture f(kind, 10, teacher);
            f.hub.SetTeacherKeypad(teacher);
            f.state.SetSessionName(u"Review"_qs);
            f.Key(Qt::Key_Right);
            if (teacher == 0) {
                EXPECT_EQ(f.state.Page(), next) << log.LastLineWith(u"Input"_qs).toStdString();
                continue;
            }
            EXPECT_EQ(f.state.Page(), Page::Options);
            EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0"_qs).toStdString(), testing::HasSubstr(nobodys));
            f.Remote(7, ResponderKey::Right);
            f.Settle();
            EXPECT_EQ(f.state.Page(), next) << "his remote goes on";
            if (next != Page::RollCall)
                continue;
            // A student checks in on his remote; the keyboard's Right does not begin the game, the teacher's does.
            f.Remote(3, ResponderKey::Enter);
            EXPECT_TRUE(f.state.IsPresent(3));
            f.Key(Qt::Key_Right);
            EXPECT_FALSE(f.ended.has_value());
            f.Remote(7, ResponderKey::Right);
            EXPECT_EQ(f.ended, true);
        }
    }
    // At one keyboard the teams' letters stay theirs, while the teacher's digits there are refused.
    WindowFixture f(ActivityKind::TeamBoard, 10, 7);
    f.hub.SetTeacherKeypad(7);
    f.state.SetInput(PressSource::Keyboard);
    f.state.SetTeamCount(3);
    f.Remote(7, ResponderKey::Right);
    f.Settle();
    f.Remote(7, ResponderKey::Right);
    f.Settle();
    ASSERT_EQ(f.state.Page(), Page::Tokens);
    f.Key(Qt::Key_2);
    EXPECT_EQ(f.state.TokenTeam(), 0);
    EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0"_qs).toStdString(), testing::HasSubstr(nobodys));
    f.Remote(7, ResponderKey::Key1);
    const int team = f.state.TokenTeam();
    ASSERT_GT(team, 0);
    f.Type(Qt::Key_C);
    EXPECT_EQ(f.game.State().Teams.at(team - 1).Token, 3);
}

}  // namespace
