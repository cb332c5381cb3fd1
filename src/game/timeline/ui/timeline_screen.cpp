#include "game/timeline/ui/timeline_screen.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "game/flow/game_workspace.h"
#include "game/model/game.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/room_beside.h"
#include "game/timeline/ui/timeline_screen_look.h"
#include "platform/widgets/page_scale.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"

// The test's window: what it is built of, the presses it takes, how its board and results are laid out on the screen,
// and the teacher's windows over it.

using namespace timeline_look;

namespace {

/// How much larger than the page's factor the results may be drawn where the screen has room for them.
constexpr double kMostResultsGrowth = 1.6;

constexpr int kFlashInterval = 10;
/// The keyboard's Esc, as its virtual-key code.
constexpr int kEscapeKey = 27;
constexpr int kAutosaveInterval = 60000;
/// The results views' title and key strip at the design size; they grow with the screen.
constexpr int kTitleHeight = 34;
constexpr int kTitlePixels = 19;
constexpr int kBottomHeight = 70;
/// The room a key's frame takes around its text, across and down, and the gap around each key.
constexpr int kKeyPadding = 10;
constexpr int kKeyGap = 3;

/// The label font of the columns.
QFont LabelFont() {
    return ArialBold(24);
}

/// The statistics' lines of a results cell.
QFont StatsFont() {
    return ArialBold(20);
}

}  // namespace

TimelineScreen::TimelineScreen(GameWorkspace& workspace, std::unique_ptr<TimelineQuestions> questions, Calls calls,
                               QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      calls_(std::move(calls)),
      questions_(std::move(questions)),
      labelFont_(LabelFont()),
      statsFont_(StatsFont()) {
    setObjectName(u"frmTimelineTest"_qs);
    setWindowTitle(u"Quovlet"_qs);
    setMinimumSize(320, 240);
    setFocusPolicy(Qt::StrongFocus);
    test_ = std::make_unique<TimelineTest>(
        TimelineTest::Services{.Played = *workspace_.CurrentGame,
                               .Questions = *questions_,
                               .Screen = *this,
                               .TeacherKeypad = [this] { return workspace_.Responders.TeacherKeypad(); },
                               .ServerRunning = [this] { return calls_.ServerRunning && calls_.ServerRunning(); }});

    title_ = new QLabel(this);
    title_->setObjectName(u"lblStatsTitle"_qs);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(ArialBold(kTitlePixels));
    title_->setStyleSheet(u"color: white; background: #000080;"_qs);
    title_->hide();

    bottom_ = new QWidget(this);
    bottom_->setObjectName(u"vseBottomPanel"_qs);
    bottom_->setAutoFillBackground(true);
    QPalette panel = bottom_->palette();
    panel.setColor(QPalette::Window, timeline_colors::kSurface.darker(150));
    bottom_->setPalette(panel);
    const std::array<std::pair<QString, ResponderKey>, 5> keys{{{u"Scroll Results Up"_qs, ResponderKey::Up},
                                                                {u"Scroll Results Down"_qs, ResponderKey::Down},
                                                                {u"Show Question Statistics"_qs, ResponderKey::Left},
                                                                {u"Show Student Statistics"_qs, ResponderKey::Right},
                                                                {u"Exit"_qs, ResponderKey::Enter}}};
    for (int n = 0; n < 5; ++n) {
        auto* button = new QPushButton(ResponderKeyName(keys[n].second) + u"\n"_qs + keys[n].first, bottom_);
        button->setObjectName(u"imgWandButton%1"_qs.arg(n));
        button->setFocusPolicy(Qt::NoFocus);
        keyPoints_ = button->font().pointSizeF();
        const ResponderKey key = keys[n].second;
        // Like the presses, a click once the screen has closed does nothing: the results are no longer laid out.
        connect(button, &QPushButton::clicked, this, [this, key] {
            if (!closed_)
                std::ignore = test_->ClickKey(key);  // Logged with its outcome.
        });
        buttons_[n] = button;
    }
    bottom_->hide();
    room_ = new RoomBeside(*this, [this] { Redraw(); });
    clockCalls_.HoldClocks.Follow([this](ClockHold why, bool held) { test_->HoldClocks(why, held); });

    // The teacher's hidden key shows or hides the on-screen remote. It comes with Ctrl and Alt, which the teacher's
    // road leaves to the window's shortcuts.
    auto* remote = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_W), this);
    remote->setContext(Qt::WidgetWithChildrenShortcut);
    connect(remote, &QShortcut::activated, this, [this] {
        const bool acts = !closed_ && calls_.ToggleOnScreenRemote;
        WriteDebugLog(u"Key Ctrl+Alt+Shift+W on the test: %1"_qs.arg(
            acts ? u"acted, the on-screen remote shown or hidden"_qs : u"refused, there is no on-screen remote"_qs));
        if (acts)
            calls_.ToggleOnScreenRemote();
    });
}

TimelineScreen::~TimelineScreen() {
    if (distribution_) {
        distribution_->disconnect(this);
        distribution_->close();
    }
}

void TimelineScreen::Start() {
    test_->Activate();
    flash_ = workspace_.Time.Every(kFlashInterval, [this] {
        if (test_->FlashTick().IsActed())
            ShowChange();
    });
    autosave_ = workspace_.Time.Every(kAutosaveInterval, [this] { test_->AutosaveTick(); });
}

int TimelineScreen::KeyboardPresses() const {
    // Every key, so that Esc comes by the same road as the others.
    return KeyboardDigits | KeyboardArrows | KeyboardNumberEntry | KeyboardEveryKey;
}

PressResult TimelineScreen::TakePress(const AnswerPress& press) {
    if (closed_)
        return PressResult::Refused(u"the test has closed"_qs);
    // The keyboard is keypad 0, which no student holds: the teacher's only while his remote has number 0.
    const int teacher = workspace_.Responders.TeacherKeypad();
    if (press.Source == PressSource::Keyboard && PressingKeypad(press, teacher, ReadsDeskPressesAs()) != teacher)
        return PressResult::Refused(DeskPressRefusal(teacher));
    // Esc is the teacher's way out at the keyboard, as the window's close button.
    if (press.Source == PressSource::Keyboard && press.VirtualKey == kEscapeKey)
        return test_->CloseRequested();
    return test_->Press(press.Keypad, press.Key);
}

PressResult TimelineScreen::TakeStudentPress(const AnswerPress& press) {
    if (closed_ || press.Keypad < 1 || press.Keypad == workspace_.Responders.TeacherKeypad())
        return PressResult::Refused(u"no student's key for the test"_qs);
    if (test_->Showing() != TimelineTest::View::Board)
        return PressResult::Refused(u"the test has ended: a student's key counts no more"_qs);
    return test_->Press(press.Keypad, press.Key);
}

void TimelineScreen::mousePressEvent(QMouseEvent* event) {
    if (!closed_ && event->button() == Qt::LeftButton)
        std::ignore = test_->Click();  // Logged with its outcome.
}

void TimelineScreen::resizeEvent(QResizeEvent*) {
    Redraw();
}

int TimelineScreen::TitleHeight() const {
    return static_cast<int>(std::lround(kTitleHeight * PageScaleFor(size())));
}

int TimelineScreen::BottomHeight() const {
    return static_cast<int>(std::lround(kBottomHeight * PageScaleFor(size())));
}

QRect TimelineScreen::PlayArea() const {
    const auto [left, width] = room_->Free(rect());
    return {left, 0, width, height()};
}

QRect TimelineScreen::Surface() const {
    const QRect area = PlayArea();
    if (test_->Showing() == TimelineTest::View::Board)
        return area;
    return area.adjusted(0, TitleHeight(), 0, 0);
}

void TimelineScreen::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

int TimelineScreen::CellCount() const {
    return test_->Showing() == TimelineTest::View::StudentStatistics ? int(test_->SignedIn().size())
                                                                     : test_->QuestionCount();
}

void TimelineScreen::LayOut() {
    WriteDebugLog(u"Determining rectangle locations"_qs);
    const QRect surface = Surface();
    const bool board = test_->Showing() == TimelineTest::View::Board;
    const auto requestAt = [&](double scale) {
        LayoutRequest request{.SurfaceWidth = static_cast<int>(surface.width() / scale),
                              .SurfaceHeight = static_cast<int>(surface.height() / scale),
                              .Board = board,
                              .CircleDiameter = test_->CircleDiameter(),
                              .CircleGap = test_->CircleGap(),
                              .LeastColumnWidth = QFontMetrics(labelFont_).horizontalAdvance(u"100"_qs) + 8,
                              // The class's screen is used to its right edge, whatever number of columns fits.
                              .SpreadAcross = true};
        if (board) {
            for (const std::vector<int>& students : test_->StudentsByQuestion())
                request.Students.push_back(int(students.size()));
        } else {
            request.Cells.assign(CellCount(), kStatsPanel);
            request.ScrolledRows = test_->ScrolledRows();
            request.BottomLimit = static_cast<int>((surface.height() - BottomHeight()) / scale);
        }
        return request;
    };
    // On a screen larger than the design size everything grows with it, in steps, down to the size at which the
    // results fit without scrolling, or the board fits without narrowing its columns while each question has a row of
    // students. That depends only on the screen and the test, so the board keeps its size while the class moves on,
    // and the teacher's keys still make the circles larger or smaller.
    const auto fits = [&](LayoutRequest request) {
        request.ScrolledRows = 0;
        if (board) {
            request.CircleDiameter = DefaultCircleDiameter(test_->QuestionCount());
            request.Students.assign(request.Students.size(), 1);
        }
        const BoardLayout trial = LayOutColumns(request);
        if (!board)
            return !trial.ScrollNeeded;
        return !trial.Compact && (trial.Columns.empty() || trial.Columns.back().Rect.bottom() < request.SurfaceHeight);
    };
    // The results may grow beyond the page's factor, so that a test of few questions or students fills the screen
    // down to the teacher's keys rather than leaving its lower part empty.
    scale_ = std::max(1.0, PageScaleFor(size()) * (board ? 1.0 : kMostResultsGrowth));
    while (scale_ > 1 && !fits(requestAt(scale_)))
        scale_ = std::max(1.0, scale_ - 0.1);
    const LayoutRequest request = requestAt(scale_);
    layout_ = LayOutColumns(request);
    // The board's rows reach down to the foot of the screen, as the results reach down to the teacher's keys, so that
    // a short test's columns stand the screen's height rather than over an empty band.
    if (board)
        FillRowsDown(layout_, request.SurfaceHeight);
    else if (!layout_.ScrollNeeded)
        FillRowsDown(layout_, request.BottomLimit);
}

void TimelineScreen::PlaceResultControls() {
    const bool results = test_->Showing() != TimelineTest::View::Board;
    title_->setVisible(results);
    bottom_->setVisible(results);
    if (!results)
        return;
    // The title and the keys grow with the screen, to be read from the back of the room.
    const double factor = PageScaleFor(size());
    title_->setFont(ArialBold(static_cast<int>(std::lround(kTitlePixels * factor))));
    const QRect area = PlayArea();
    title_->setGeometry(area.left(), 0, area.width(), TitleHeight());
    title_->setText(test_->Showing() == TimelineTest::View::StudentStatistics ? u"Student Statistics"_qs
                                                                              : u"Question Statistics"_qs);
    const int bottomHeight = BottomHeight();
    bottom_->setGeometry(area.left(), height() - bottomHeight, area.width(), bottomHeight);
    // The scroll keys show only while there is more to see; the keys shown share the strip, their text as large as
    // the narrowest room allows, up to half as large again as the design's.
    buttons_[0]->setVisible(layout_.ScrollNeeded);
    buttons_[1]->setVisible(layout_.ScrollNeeded);
    std::vector<QPushButton*> shown;
    std::ranges::copy_if(buttons_, std::back_inserter(shown), [](QPushButton* button) { return !button->isHidden(); });
    const int across = area.width() / static_cast<int>(shown.size());
    QFont keyFont = buttons_[0]->font();
    const int room = across - 2 * kKeyGap - kKeyPadding;
    const auto fits = [&](double points) {
        keyFont.setPointSizeF(points);
        const QFontMetrics metrics(keyFont);
        return std::ranges::all_of(shown, [&](const QPushButton* button) {
            const QStringList lines = button->text().split(u'\n');
            return metrics.height() * lines.size() + kKeyPadding <= bottomHeight - 2 * kKeyGap &&
                   std::ranges::all_of(lines,
                                       [&](const QString& line) { return metrics.horizontalAdvance(line) <= room; });
        });
    };
    double points = keyPoints_ * factor * 1.5;
    while (points > keyPoints_ * factor && !fits(points))
        points -= 0.5;
    keyFont.setPointSizeF(points);
    int x = (area.width() - static_cast<int>(shown.size()) * across) / 2;
    for (QPushButton* button : shown) {
        button->setFont(keyFont);
        button->setGeometry(x + kKeyGap, kKeyGap, across - 2 * kKeyGap, bottomHeight - 2 * kKeyGap);
        x += across;
    }
    bottom_->raise();
}

void TimelineScreen::Redraw() {
    if (closed_)
        return;
    WriteDebugLog(u"Updating board"_qs);
    LayOut();
    PlaceResultControls();
    ShowChange();
}

void TimelineScreen::ShowChange() {
    const bool board = test_->Showing() == TimelineTest::View::Board;
    // Coming back to the board from the results, all of it is shown again, though its picture has not changed.
    const bool wasBoard = std::exchange(boardOnWindow_, board);
    if (!board || !wasBoard) {
        if (board)
            (void)RefreshBoard();
        update();
        return;
    }
    if (const QRegion changed = RefreshBoard(); !changed.isEmpty())
        update(changed);
}

int TimelineScreen::ShowMenu(const std::vector<std::pair<QString, ResponderKey>>& items) {
    return calls_.ShowMenu ? calls_.ShowMenu(items) : 0;
}

TimelineView::EndChoice TimelineScreen::AskShowResults() {
    switch (::MessageBox(this, u"Would you like to show the exam results before quitting?"_qs, Buttons::YesNoCancel,
                         Icon::Question)) {
        case Reply::Yes: return EndChoice::ShowResults;
        case Reply::No: return EndChoice::Quit;
        default: return EndChoice::Cancel;
    }
}

bool TimelineScreen::ConfirmExit() {
    return Confirm(this, u"Are you sure you want to exit?"_qs);
}

void TimelineScreen::SaveSession(bool force) {
    if (calls_.SaveSession)
        calls_.SaveSession(force);
}

void TimelineScreen::ShowGradeDistribution() {
    if (!calls_.MakeDistribution)
        return;
    distribution_ = calls_.MakeDistribution(this);
    if (!distribution_)
        return;
    // The chart closes by the teacher's keys at the keyboard too, which it takes itself while it has the focus.
    connect(distribution_, &QObject::destroyed, this, [this] { test_->ChartClosed(); });
    distribution_->ShowDistribution(true);
}

void TimelineScreen::CloseGradeDistribution() {
    if (distribution_)
        distribution_->close();
}

void TimelineScreen::Close(bool lateSignIn) {
    if (closed_)
        return;
    closed_ = true;
    flash_.Stop();
    autosave_.Stop();
    CloseGradeDistribution();
    if (calls_.Next)
        calls_.Next(lateSignIn ? Screen::SetUp : Screen::MainMenu);
}

bool TimelineScreen::MoreResultsBelow() const {
    // A cell is hidden either above the top, scrolled off, or below the keys, still to come.
    return test_->Showing() != TimelineTest::View::Board &&
           std::ranges::any_of(layout_.Columns,
                               [](const ColumnPlace& place) { return !place.Visible && place.Rect.top() >= 0; });
}

void TimelineScreen::ShowGuide() {
    if (calls_.ShowGuide)
        calls_.ShowGuide();
}
