#include "game/polls/ui/activity_bar.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <utility>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "game/flow/key_codes.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/impromptu_prompts.h"
#include "game/play/ui/question_results_window.h"
#include "game/sound/sound_handler.h"
#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "game/tools/ui/screen_capture.h"
#include "platform/widgets/kept_face_button.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/screen_edge_dock.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/question_panel.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"
#include "responders/virtual_keys.h"

namespace {

// Twenty-five cells of 32 pixels in each of the board's two rows.
constexpr int kCellsWidth = 25 * 32;
// The two rows of cells, 50 pixels high, with a strip beneath them for the correct answer's message.
constexpr int kCellsPlaceHeight = 50 + 29;

/// Docked along the foot of the class's screen, the bar is read from as far away as a page: its text, controls and
/// cells grow with the screen as a page that fills it would.
double BarScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? PageScaleFor(screen->geometry().size()) : 1.0;
}

/// The screen's width as the bar lays itself out on it: its pixels over the factor by which the bar grows there.
double DesignWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() / BarScale() : 800.0;
}

/// A screen on which the bar's row must be packed tight to fit: 1024 pixels or less at the bar's own size, as a
/// projector of 1280 by 1024 is once the bar has grown to its height.
bool NarrowScreen() {
    return DesignWidth() <= 1024;
}

int Grown(int pixels) {
    return static_cast<int>(std::lround(pixels * BarScale()));
}

/// A font size in points, grown with the bar, for a style sheet.
QString Points(double points) {
    return QString::number(points * BarScale(), 'f', 1);
}

/// The bar's ground, and the colours of its steps: red while the class waits, green while it answers. Each is light
/// enough on the ground, or dark enough under white text, to read from the back of the room.
const QColor kBarGround(0, 0, 96);
const QColor kWaitingCaption(255, 112, 112);
const QColor kAnsweringCaption(0, 192, 0);
const QColor kStopButton(192, 0, 0);
const QColor kGoButton(0, 128, 0);

QString ButtonStyle(const QColor& back, const QColor& text) {
    // A button that cannot be pressed keeps none of the colour that invites a press.
    return u"QPushButton { background: %1; color: %2; font: bold %3pt 'Arial'; padding: %4px %5px; }"
           u"QPushButton:disabled { background: #646464; color: #b4b4b4; }"_qs.arg(
               back.name(), text.name(), Points(12), QString::number(Grown(4)),
               QString::number(Grown(NarrowScreen() ? 6 : 14)));
}

}  // namespace

ActivityBar::ActivityBar(Game& game, Scheduler& scheduler, int teacherKeypad, Calls calls, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      game_(game),
      scheduler_(scheduler),
      teacherKeypad_(teacherKeypad),
      calls_(std::move(calls)),
      flow_(game, *this) {
    flow_.CloseRequested = [this] { Close(); };
    setObjectName(u"frmActivityBar"_qs);
    setWindowTitle(u"Quovlet! Answer Bar"_qs);
    setAutoFillBackground(true);
    // Only the bar's own labels are white: a message box over the bar keeps its dark text.
    setStyleSheet(
        u"#frmActivityBar { background: %1; } #frmActivityBar > QLabel { color: white; }"_qs.arg(kBarGround.name()));

    state_ = new QLabel(u"Ready For Remotes"_qs);
    state_->setObjectName(u"lblFormState"_qs);
    state_->setStyleSheet(u"font: bold %1pt 'Arial';"_qs.arg(Points(15)));
    state_->setMinimumWidth(Grown(NarrowScreen() ? 140 : 170));
    main_ = new KeptFaceButton(u"Start"_qs);
    main_->setObjectName(u"btnMain"_qs);
    timer_ = new QLabel;
    timer_->setObjectName(u"pollTimer"_qs);
    timer_->setStyleSheet(u"font: bold %1pt 'Arial';"_qs.arg(Points(15)));
    timer_->setMinimumWidth(Grown(NarrowScreen() ? 56 : 70));
    database_ = new KeptFaceButton(u"Database Q's"_qs);
    impromptuButton_ = new KeptFaceButton(u"Impromptu Q's"_qs);
    impromptuButton_->setObjectName(u"btnImpromptu"_qs);
    database_->setObjectName(u"btnDatabase"_qs);
    database_->setStyleSheet(ButtonStyle(Qt::white, Qt::black));
    impromptuButton_->setStyleSheet(ButtonStyle(QColor(100, 100, 100), Qt::white));
    impromptuButton_->setToolTip(u"Ask a question of your own about what the class sees"_qs);
    // What an impromptu question may be about: a file, a drawing or slides.
    const auto tool = [](int which, const QString& name, const QString& caption, const QString& tip) {
        // On a narrow screen the picture alone says what the button does.
        auto* button = new KeptFaceButton(ImpromptuToolPicture(which), NarrowScreen() ? QString() : caption);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setStyleSheet(
            u"QPushButton { background: rgb(230, 230, 230); color: black; font: bold %1pt 'Arial'; padding: %2px %3px; }"_qs
                .arg(Points(10), QString::number(Grown(3)), QString::number(Grown(NarrowScreen() ? 3 : 6))));
        button->hide();
        return button;
    };
    fileButton_ = tool(0, u"imgBtnFileOpen"_qs, u"Open"_qs, u"Open any file"_qs);
    drawButton_ = tool(1, u"imgBtnDraw"_qs, u"Draw"_qs, u"Draw image"_qs);
    slidesButton_ = tool(2, u"imgBtnPowerPoint"_qs, u"Slides"_qs, u"Load PowerPoint file"_qs);
    impromptuNumber_ = new QLabel;
    impromptuNumber_->setObjectName(u"lblImpromptuQuestionNum"_qs);
    QFont numberFont(u"Arial"_qs);
    numberFont.setBold(true);
    numberFont.setPointSizeF((NarrowScreen() ? 12 : 13) * BarScale());
    impromptuNumber_->setFont(numberFont);
    // As wide as a number of two digits needs, so that the row that fits the first question fits the tenth.
    impromptuNumber_->setMinimumWidth(QFontMetrics(numberFont).horizontalAdvance(u"Question #88"_qs));
    impromptuNumber_->setAlignment(Qt::AlignCenter);
    impromptuNumber_->hide();
    message_ = new QLabel;
    message_->setObjectName(u"lblMessage"_qs);
    message_->setStyleSheet(u"font: bold %1pt 'Arial'; color: yellow;"_qs.arg(Points(13)));
    // A long message is cut rather than widen the bar past the screen.
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The question's scroll arrows, the teacher's Up and Down.
    const auto arrow = [this](const QString& name, const QString& text, const QString& tip) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setFixedSize(Grown(NarrowScreen() ? 24 : 30), Grown(26));
        button->setStyleSheet(
            u"QPushButton { background: %1; color: yellow; font: bold %2pt 'Arial'; border: 1px solid "
            "yellow; border-radius: 4px; }"_qs.arg(kBarGround.name(), Points(14)));
        return button;
    };
    scrollUp_ = arrow(u"imgBtnScrollUp"_qs, u"\u25B2"_qs, u"Scroll the question up"_qs);
    scrollDown_ = arrow(u"imgBtnScrollDown"_qs, u"\u25BC"_qs, u"Scroll the question down"_qs);
    QPushButton* menu = new KeptFaceButton(u"?"_qs);
    menu->setObjectName(u"btnActivityBarMenu"_qs);
    menu->setToolTip(u"Help"_qs);
    menu->setFixedSize(Grown(30), Grown(30));
    QPushButton* close = new KeptFaceButton(u"\u2715"_qs);
    close->setObjectName(u"btnClose"_qs);
    close->setToolTip(u"End the poll"_qs);
    close->setFixedSize(Grown(30), Grown(30));
    for (QPushButton* button : {menu, close}) {
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * BarScale());
        button->setFont(font);
    }
    for (QPushButton* button : {main_, database_, impromptuButton_, fileButton_, drawButton_, slidesButton_, scrollUp_,
                                scrollDown_, menu, close})
        button->setFocusPolicy(Qt::NoFocus);

    auto* row = new QHBoxLayout;
    row->setSpacing(DesignWidth() > 1066 ? 16 : 4);
    row->addWidget(state_);
    row->addWidget(main_);
    row->addWidget(timer_);
    // On a narrow screen the board of cells takes the whole width, so the arrows stand in the row.
    if (NarrowScreen()) {
        row->addWidget(scrollDown_);
        row->addWidget(scrollUp_);
    }
    row->addWidget(database_);
    row->addWidget(impromptuButton_);
    row->addWidget(impromptuNumber_);
    row->addWidget(slidesButton_);
    row->addWidget(drawButton_);
    row->addWidget(fileButton_);
    row->addWidget(message_, 1);
    row->addWidget(menu);
    row->addWidget(close);
    cells_ = new QWidget;
    cells_->setObjectName(u"StatusBarPlace"_qs);
    cells_->setMinimumHeight(Grown(kCellsPlaceHeight));
    status_ = new StatusBar(scheduler_, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);
    column->addLayout(row);
    column->addWidget(cells_);

    connect(main_, &QPushButton::clicked, this, [this] {
        ButtonKey(flow_.State() == PollState::AnswerNow ? ResponderKey::Key2 : ResponderKey::Key1, *main_);
    });
    connect(database_, &QPushButton::clicked, this, [this] { ButtonKey(ResponderKey::Point, *database_); });
    connect(impromptuButton_, &QPushButton::clicked, this,
            [this] { ButtonKey(ResponderKey::Slash, *impromptuButton_); });
    const auto modeOn = [this](int mode) {
        if (impromptu_)
            impromptu_->ModeOn(mode);
    };
    connect(fileButton_, &QPushButton::clicked, this, [modeOn] { modeOn(ImpromptuQuestions::File); });
    connect(drawButton_, &QPushButton::clicked, this, [modeOn] { modeOn(ImpromptuQuestions::Drawing); });
    connect(slidesButton_, &QPushButton::clicked, this, [modeOn] { modeOn(ImpromptuQuestions::Presentation); });
    connect(menu, &QPushButton::clicked, this, [this, menu] { ButtonKey(ResponderKey::Question, *menu); });
    // The arrows are the teacher's Up and Down keys, and are logged as they are.
    for (const auto& [button, key] :
         {std::pair(scrollUp_, ResponderKey::Up), std::pair(scrollDown_, ResponderKey::Down)})
        connect(button, &QPushButton::clicked, this, [this, button, key] {
            const QString name = u"%1 (a click on %2)"_qs.arg(objectName(), button->objectName());
            const PressResult result = TeacherKey(key);
            ResponderHub::LogOutcome({.Keypad = teacherKeypad_, .Key = key, .Source = PressSource::Mouse}, name,
                                     result);
        });
    // The keyboard's other keys come by the responders' road; this one, which no remote has, is the bar's own.
    auto* remoteKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_W), this);
    connect(remoteKey, &QShortcut::activated, this, [this] {
        if (calls_.ShowOnScreenRemote)
            calls_.ShowOnScreenRemote();
    });
    connect(close, &QPushButton::clicked, this, &ActivityBar::Close);
    // The devices hear of the poll once it has begun.
    shownState_ = PollState::GetReady;
    ShowState(PollState::GetReady, u"Ready For Remotes"_qs, u"Start"_qs);
}

ActivityBar::~ActivityBar() {
    // The questions let go of the game before the windows they show go.
    impromptu_.reset();
    if (stepper_ && stepper_->state() != QProcess::NotRunning)
        stepper_->kill();
    // The poll goes with the bar, and its game may already have gone: the window is only put away.
    PutAwayStatistics();
    if (docked_)
        Undock(*this);
    // The question's window may outlive the bar for a moment: it is put away and asks nothing more of it.
    if (viewer_) {
        viewer_->SetController(nullptr);
        viewer_->hide();
    }
}

void ActivityBar::Begin(PollFlow::Opening opening) {
    adjustSize();
    DockAtBottom(*this);
    docked_ = true;
    show();
    layout()->activate();
    // The cells keep their size; the board stands centred beneath the top row.
    const QRect place = cells_->geometry();
    const int width = std::min(Grown(kCellsWidth), this->width());
    const QRect board((this->width() - width) / 2, place.top(), width, place.height());
    status_->InitStatusBar(*this, game_, board);
    status_->KeepMessageStrip();
    status_->SetCellsSize(board.size());
    if (!NarrowScreen()) {
        // Beside the board of cells, one above the other.
        const int gap = 2 * 16;
        scrollUp_->move(board.left() - scrollUp_->width() - gap, board.top());
        scrollDown_->move(scrollUp_->x(), board.top() + scrollUp_->height() + 4);
        scrollUp_->raise();
        scrollDown_->raise();
    }
    status_->SetCurrentBottom(StatusBar::Cells, true);
    status_->SetTimerEnabled(true);
    status_->DrawBoard();
    if (calls_.Sound)
        calls_.Sound->Bind(game_, false);
    flow_.SetSound(calls_.Sound);
    Tell(PollEvent::Begun);
    MakeImpromptu(opening);
    flow_.Start(opening);
}

void ActivityBar::ShowImpromptuMode(bool on, bool questionShown) {
    CloseStatistics();
    status_->HideCorrectAnswerPopup();
    // A poll of the teacher's own questions alone has no prepared ones to go back to. The buttons that go are hidden
    // before those that come are shown, so that the row never needs more than the screen's width.
    database_->setVisible(!flow_.ImpromptuOnly());
    impromptuButton_->setVisible(!flow_.ImpromptuOnly());
    for (QPushButton* button : {fileButton_, drawButton_, slidesButton_})
        button->setVisible(on);
    // On a narrow screen the row has no room for both the question's number and the arrows, which only stand for the
    // remote's Up and Down: among prepared questions the arrows give way to the number while the teacher's own show.
    if (NarrowScreen() && !flow_.ImpromptuOnly()) {
        scrollUp_->setVisible(!on);
        scrollDown_->setVisible(!on);
    }
    KeepToTheScreensWidth();
    main_->setEnabled(true);
    impromptuButton_->setStyleSheet(on ? ButtonStyle(Qt::white, Qt::black)
                                       : ButtonStyle(QColor(100, 100, 100), Qt::white));
    database_->setStyleSheet(on ? ButtonStyle(QColor(100, 100, 100), Qt::white) : ButtonStyle(Qt::white, Qt::black));
    database_->setText(u"Database Q's"_qs);
    questionPutAway_ = false;
    if (on && !questionShown)
        HideViewer();
}

void ActivityBar::AwaitCorrectAnswer() {
    // The question is closed to the class: the devices ask the teacher for its correct answer.
    Tell(PollEvent::ImpromptuAnswer);
    // The caption gives its place to the wider button, so that the row with every tool still fits a small screen.
    state_->setText({});
    state_->hide();
    main_->setText(u"Correct Ans"_qs);
    main_->setStyleSheet(ButtonStyle(QColor(0, 0, 255), Qt::white));
    main_->setEnabled(true);
}

void ActivityBar::ShowImpromptuCount(int n) {
    if (n <= 0) {
        impromptuNumber_->hide();
        return;
    }
    impromptuNumber_->setText(u"Question #%1"_qs.arg(n));
    impromptuNumber_->show();
    KeepToTheScreensWidth();
}

void ActivityBar::KeepToTheScreensWidth() {
    // The row is laid out again at once, so that a control shown never leaves the docked bar wider than the screen.
    layout()->activate();
    if (docked_ && screen() && width() != screen()->availableGeometry().width())
        setGeometry(screen()->availableGeometry().left(), y(), screen()->availableGeometry().width(), height());
}

SpokenQuestion ActivityBar::SpokenOf(const PlayQuestion& question) const {
    return calls_.Spoken ? calls_.Spoken(question) : SpokenQuestion{};
}

bool ActivityBar::IsMediaOnly(const PlayQuestion& question) const {
    return calls_.MediaOnly && calls_.MediaOnly(question);
}

bool ActivityBar::IsFreeResponse(const PlayQuestion& question) const {
    return calls_.FreeResponse && calls_.FreeResponse(question);
}

PressResult ActivityBar::TakePress(const AnswerPress& press) {
    const QPointer<ActivityBar> alive(this);
    const int slides = status_->SlidesBegun();
    const int markings = status_->OmitMarkings();
    const bool checked = !status_->CheckMark().isHidden();
    PressResult result = TakeGivenPress(press);
    if (!alive || press.Keypad != teacherKeypad_)
        return result;
    // What the teacher's press began that shows only as the clock goes on is that press's own: one refused leaves
    // what the press before it began, one that acts puts its own in its place. The check shown or put away on the
    // answers' shares while a slide still brings them in shows as the slide goes on, as a slide begun does.
    const bool checkedNow = !status_->CheckMark().isHidden();
    const bool checkComing = status_->Sliding() && checkedNow != checked;
    const bool slid = status_->SlidesBegun() != slides || checkComing;
    const bool marked = status_->OmitMarkings() != markings;
    if (result.IsActed() || slid || marked) {
        slidOnPress_ = slid;
        markedOnPress_ = marked;
    }
    return result;
}

PressResult ActivityBar::TakeStudentPress(const AnswerPress& press) {
    if (press.Keypad < 1 || press.Keypad >= 50)
        return PressResult::Refused(u"no keypad of the class"_qs);
    // The poll says why, by its moment, when it takes no answer.
    return flow_.HandleStudentKey(press.Keypad, press.Key);
}

PressResult ActivityBar::TakeGivenPress(const AnswerPress& press) {
    if (press.Keypad < 0 || press.Keypad >= 50)
        return PressResult::Refused(u"no keypad of the class"_qs);
    // The keyboard is keypad 0, which no student holds: the teacher's remote only while that has number 0.
    if (press.Source == PressSource::Keyboard &&
        PressingKeypad(press, teacherKeypad_, ReadsDeskPressesAs()) != teacherKeypad_)
        return PressResult::Refused(DeskPressRefusal(teacherKeypad_));
    // A student's answer goes to the poll before any window beside the bar, which is the teacher's.
    if (press.Keypad != 0 && press.Keypad != teacherKeypad_)
        return TakeStudentPress(press);
    // The arrows and Enter of the teacher move through the question results, or leave them.
    if (auto* results = qobject_cast<QuestionResultsWindow*>(statistics_.data());
        results && results->isVisible() && press.Keypad == teacherKeypad_ && !passingOn_ &&
        (press.Key == ResponderKey::Up || press.Key == ResponderKey::Down || press.Key == ResponderKey::Left ||
         press.Key == ResponderKey::Right || press.Key == ResponderKey::Enter)) {
        const QuestionResultsWindow::Input taken = results->HandleInput(press.Key);
        PressResult result = PressResult::RefusedUnless(taken.Unchanged);
        switch (taken.PassedOn.value_or(ResponderKey::Unknown)) {
            case ResponderKey::Left: ShowStatisticsMenu(); break;
            case ResponderKey::Enter: {
                const int question = results->SelectedResult();
                CloseStatistics();
                flow_.ReviewQuestion(question);
                break;
            }
            case ResponderKey::Right: CloseStatistics(); break;
            default: break;
        }
        return result;
    }
    // An open statistics window sees each press first and gives back the keys that are the poll's.
    if (auto* window = dynamic_cast<PressTarget*>(statistics_.data());
        window && statistics_->isVisible() && !passingOn_) {
        passingOn_ = true;
        // The window hands the bar's own keys back to it, which may close the window or the bar.
        bool stillHere = false;
        PressResult result = PassOn(*window, press, &stillHere);
        if (stillHere)
            passingOn_ = false;
        return result;
    }
    if (press.Keypad != teacherKeypad_)
        return flow_.HandleStudentKey(press.Keypad, press.Key);
    // The teacher's key may end the poll, and the bar with it: the hub counts that as acted.
    return TeacherKey(press.Key);
}

PressResult ActivityBar::TeacherKey(ResponderKey key) {
    // A question waiting for its correct answer takes the key first, whatever else goes on.
    if (std::optional<PressResult> taken = flow_.TakeCorrectAnswerKey(key))
        return *std::move(taken);
    // Any key puts the correct answer away, told as a message or as the check on its bar: that alone is an effect.
    const bool popup = status_->CorrectAnswerShown();
    status_->HideCorrectAnswerPopup();
    // Enter in review shows the correct answer: pressed while it shows, it puts it away rather than show it again.
    if (popup && key == ResponderKey::Enter && flow_.State() == PollState::Review)
        return PressResult::Acted();
    const QPointer<ActivityBar> alive(this);
    PressResult result = flow_.HandleTeacherKey(key);
    if (!alive)
        return PressResult::Acted();
    // The upper left key asks to end the poll; kept, the poll stops the question's media with it.
    if (key == ResponderKey::UpperLeft && !left_ && flow_.Mode() == BarMode::Prepared && viewer_ &&
        viewer_->isVisible())
        viewer_->CurQuestPanel().Media().Stop();
    RaiseOnScreenRemote();
    return popup ? PressResult::Acted() : result;
}

void ActivityBar::ButtonKey(ResponderKey key, const QPushButton& button) {
    // A button is the teacher's key, less the wait for an impromptu question's correct answer, which takes digits.
    status_->HideCorrectAnswerPopup();
    const AnswerPress press{.Keypad = teacherKeypad_, .Key = key, .Source = PressSource::Mouse};
    // Logged by the bar, as every window logs its clicks, with the button clicked.
    const QString name = u"%1 (a click on %2)"_qs.arg(objectName(), button.objectName());
    const QPointer<ActivityBar> alive(this);
    ResponderHub::TakeClick(calls_.Responders, press, name, [this, key] { return flow_.HandleTeacherKey(key); });
    if (alive)
        RaiseOnScreenRemote();
}

void ActivityBar::RaiseOnScreenRemote() const {
    if (calls_.RaiseOnScreenRemote && isVisible())
        calls_.RaiseOnScreenRemote();
}

void ActivityBar::HandleKeyboardKey(int virtualKey, int shift) {
    // Shift+Ctrl+Alt+W brings the on-screen remote; other modified keys are the window system's, not the poll's.
    if (virtualKey == 'W' && shift == 7 && calls_.ShowOnScreenRemote)
        calls_.ShowOnScreenRemote();
    if (shift != 0)
        return;
    const std::optional<ResponderKey> key =
        TranslateKeyboardKey(NumpadKeyToDigitKey(virtualKey), {.Digits = true, .Arrows = false, .NumberEntry = true});
    if (!key)
        return;
    const AnswerPress press{.Keypad = 0, .Key = *key, .Source = PressSource::Keyboard, .VirtualKey = virtualKey};
    const QString name = objectName();
    const PressResult result = TakePress(press);
    ResponderHub::LogOutcome(press, name, result);
}

int ActivityBar::ShiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

bool ActivityBar::HandleKey(int virtualKey, Qt::KeyboardModifiers modifiers) {
    HandleKeyboardKey(virtualKey, ShiftOf(modifiers));
    // Keys are never swallowed: the window that passed it on may use it as well.
    return false;
}

void ActivityBar::TakeFocus() {
    raise();
    activateWindow();
}

void ActivityBar::SetViewer(QuestionViewer* viewer) {
    viewer_ = viewer;
    if (viewer_) {
        viewer_->SetController(this);
        // The question stands beside the bar for the class: a teacher's window over the bar stands over it too.
        WindowStack::SetBeside(*viewer_, *this);
    }
}

QuestionPanel* ActivityBar::HostQuestionPanel() {
    return viewer_ && viewer_->isVisible() ? &viewer_->CurQuestPanel() : nullptr;
}

void ActivityBar::Close() {
    WriteDebugLog(u"act bar close click"_qs);
    // A window opened from the bar, as the question chooser, runs its loop over the bar: ending the poll beneath it
    // would take the bar and the game from under that loop. The program's window may still ask, by its own close.
    if (WindowStack::IsCovered(*this)) {
        WriteDebugLog(u"act bar close refused: a window of the teacher's stands over the bar"_qs);
        return;
    }
    // The teacher may ask to end the poll again while being asked, with the close key or the window's close; that
    // second question would end the poll beneath the first, which its Yes or No then answers for nothing.
    if (std::exchange(askingToClose_, true))
        return;
    const QPointer<ActivityBar> alive(this);
    const auto asked = qScopeGuard([this, &alive] {
        if (alive)
            askingToClose_ = false;
    });
    // A poll of impromptu questions alone offers its results once, before the save question.
    if (flow_.ImpromptuOnly() && flow_.Mode() == BarMode::Impromptu && !flow_.Reviewing() && calls_.AskSave) {
        if (!std::exchange(resultsOffered_, true)) {
            const Reply reply = MessageBox(this, u"Would you like to view the results before quitting?"_qs,
                                           Buttons::YesNoCancel, Icon::Question);
            if (!alive)
                return;
            if (reply == Reply::Yes) {
                ShowStatisticsMenu();
                return;
            }
            if (reply != Reply::No) {
                resultsOffered_ = false;
                return;
            }
        }
        if (calls_.AskSave() && alive)
            Leave(GameMode::Recording);
        return;
    }
    // Reviewing a saved session changes nothing, so there is nothing to ask.
    if (!flow_.Reviewing() && calls_.ConfirmClose && !calls_.ConfirmClose())
        return;
    if (alive)
        Leave(GameMode::Recording);
}

void ActivityBar::LeaveForLateSignIn() {
    WriteDebugLog(u"act bar late sign-in"_qs);
    Leave(GameMode::LateSignIn);
}

void ActivityBar::closeEvent(QCloseEvent* event) {
    if (left_ || !docked_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    QMetaObject::invokeMethod(this, &ActivityBar::Close, Qt::QueuedConnection);
}

void ActivityBar::Leave(GameMode mode) {
    WriteDebugLog(u"act bar form_unload"_qs);
    left_ = true;
    ticks_.Stop();
    flow_.PurgeSpeech();
    flow_.SetSound(nullptr);
    // The game may go before the sound handler does.
    if (calls_.Sound)
        calls_.Sound->Bind(nullptr, false);
    CloseStatistics();
    flow_.Leave(mode);
    if (tools_ && mode == GameMode::LateSignIn && calls_.ToolsKeeper) {
        tools_->setObjectName(KeptToolsName());
        tools_->KeepWith(*calls_.ToolsKeeper);
        tools_ = nullptr;
    } else if (tools_) {
        tools_->HideAll();
    }
    hide();
    HideViewer();
    if (docked_)
        Undock(*this);
    docked_ = false;
    if (calls_.Closed)
        calls_.Closed();
}

void ActivityBar::ShowState(PollState state, const QString& caption, const QString& button) {
    const bool answering = state == PollState::AnswerNow;
    // Every change of the poll's state reaches the devices, Get Ready too: a question stopped and made ready again
    // takes no answers until it is started.
    if (shownState_ != state) {
        if (state == PollState::GetReady)
            toldQuestion_ = game_.CurrentIndex();
        Tell(answering                    ? PollEvent::QuestionOpen
             : state == PollState::Review ? PollEvent::QuestionEnd
                                          : PollEvent::NewQuestion);
    }
    shownState_ = state;
    // Green only while the class may answer: a question that takes no key is waited on in red, as Get Ready is.
    const QColor captionColour = caption == u"Review"        ? QColor(Qt::white)
                                 : caption == u"Answer now!" ? kAnsweringCaption
                                                             : kWaitingCaption;
    const bool captionWasHidden = state_->isHidden();
    state_->setText(caption);
    state_->show();
    // A style sheet set again, unchanged, still styles the control and its parts anew.
    const QString captionStyle = u"font: bold %1pt 'Arial'; color: %2;"_qs.arg(Points(15), captionColour.name());
    if (state_->styleSheet() != captionStyle)
        state_->setStyleSheet(captionStyle);
    main_->setText(button);
    if (const QString style = ButtonStyle(answering ? kStopButton : kGoButton, Qt::white); main_->styleSheet() != style)
        main_->setStyleSheet(style);
    main_->setEnabled(flow_.Mode() != BarMode::Results);
    // The caption that the wait for a correct answer put away takes its room back within the screen's width.
    if (captionWasHidden)
        KeepToTheScreensWidth();
}

void ActivityBar::ShowQuestion(int transition, const QString& header) {
    // Moving on to a question puts the statistics away, and the source button has no question to bring back.
    CloseStatistics();
    if (std::exchange(questionPutAway_, false))
        database_->setText(u"Database Q's"_qs);
    // A question is shown again as its answers come in; the devices hear of it once.
    if (const int index = game_.CurrentIndex(); index != toldQuestion_) {
        toldQuestion_ = index;
        Tell(PollEvent::NewQuestion);
    }
    const PlayQuestion* question = game_.Current();
    if (viewer_ && question)
        viewer_->ShowQuestion(game_, transition, *question, header, true);
    raise();
    RaiseOnScreenRemote();
}

void ActivityBar::PrepareQuestion(const PlayQuestion& next) {
    if (viewer_)
        viewer_->PrepareNext(next);
}

void ActivityBar::ShowAnswers(int n) {
    if (viewer_)
        viewer_->ShowAnswers(n);
}

bool ActivityBar::CanScrollQuestion(int step) const {
    return viewer_ && viewer_->isVisible() && viewer_->CurQuestPanel().CanScroll(step > 0);
}

bool ActivityBar::ScrollQuestion(int step) {
    if (!viewer_ || !viewer_->isVisible())
        return false;
    QuestionPanel& panel = viewer_->CurQuestPanel();
    if (step < 0)
        return panel.ScrollUp();
    if (step == 1)
        return panel.ScrollDown();
    return panel.ScrollToBottom();
}

void ActivityBar::ShowLock(bool shown) {
    if (viewer_)
        viewer_->SetLockShowing(shown);
}

void ActivityBar::ShowJumpText(const QString& text) {
    message_->setText(text);
    if (viewer_)
        viewer_->SetJumpString(text);
}

void ActivityBar::ShowNotice(const QString& text) {
    // Over the question the class reads: the bar's row has no room for a sentence on a small screen.
    if (viewer_)
        viewer_->SetNotice(text);
}

void ActivityBar::StartPollTimer(int tenths, bool down, bool visible) {
    tenths_ = start_ = tenths;
    down_ = down;
    timer_->setVisible(visible);
    ShowTimer();
    ticks_ = scheduler_.Every(100, [this] { Tick(); });
}

void ActivityBar::CountPollTimerFrom(int elapsedTenths) {
    tenths_ = down_ ? start_ - elapsedTenths : elapsedTenths;
    ShowTimer();
}

void ActivityBar::HidePollTimer() {
    ticks_.Stop();
    timer_->hide();
}

void ActivityBar::Tick() {
    if (game_.Options().GameLocked() || flow_.ClocksHeld())
        return;
    tenths_ += down_ ? -1 : 1;
    flow_.SetElapsedTenths(down_ ? start_ - tenths_ : tenths_);
    ShowTimer();
    if (down_ && tenths_ <= 0) {
        ticks_.Stop();
        // The clock's step is the poll's as a key is: what it did not do is said in the log.
        if (const PressResult result = flow_.TimerTicked(tenths_); !result.IsActed())
            WriteDebugLog(u"The poll's clock ran out, and changed nothing: "_qs + result.Reason());
    }
}

void ActivityBar::ShowTimer() {
    const int seconds = std::max(0, tenths_) / 10;
    timer_->setText(u"%1:%2"_qs.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0')));
}

void ActivityBar::ResetCells(bool showCells) {
    if (!showCells)
        status_->ResetColors();
    // The correct answer belongs to the review it was shown in: it goes with the cells' reset, as when a timed poll's
    // clock moves on by itself, and never stands over the next question or on shares that have slid away.
    status_->HideCorrectAnswerPopup();
    status_->ResetBottom(showCells);
}

void ActivityBar::ShowAnswered(bool shown) {
    status_->ShowAnswered(shown);
}

void ActivityBar::ShowAnswer(int keypad, int answer, const AnswerTaken& taken) {
    status_->ShowStudentAnswer(keypad, answer, taken);
}

void ActivityBar::ShowCorrectAnswer(int correct, const QString& text) {
    status_->ShowCorrectAnswerPopup(correct, text);
}

void ActivityBar::ShowNotAnswered() {
    status_->ShowOmitStatus();
}

bool ActivityBar::StepBottom(int step) {
    const int face = status_->GetCurrentBottom();
    if (step < 0)
        status_->TransBottomUp();
    else
        status_->TransBottomDown();
    return status_->GetCurrentBottom() != face;
}

bool ActivityBar::CanStepBottom(int step) const {
    // Up goes from the shares or the cells by answer, down from the cells or the shares.
    const int face = status_->GetCurrentBottom();
    return step < 0 ? face == StatusBar::Shares || face == StatusBar::ByAnswer
                    : face == StatusBar::Cells || face == StatusBar::Shares;
}

void ActivityBar::StoreRespondersStayLit(bool stayLit) {
    if (calls_.StoreRespondersStayLit)
        calls_.StoreRespondersStayLit(stayLit);
}

void ActivityBar::SaveSession(bool force) {
    if (calls_.SaveSession)
        calls_.SaveSession(force);
}

void ActivityBar::Tell(PollEvent event) const {
    if (calls_.TellDevices)
        calls_.TellDevices(event);
}

void ActivityBar::HideViewer() {
    if (viewer_)
        viewer_->hide();
}

int ActivityBar::CorrectAnswerOf(const PlayQuestion& question) const {
    return calls_.CorrectAnswer ? calls_.CorrectAnswer(question) : 10;
}

int ActivityBar::AnswerCountOf(const PlayQuestion& question) const {
    return calls_.AnswerCount ? calls_.AnswerCount(question) : 5;
}

ReadingTimes ActivityBar::ReadingTimesOf(const PlayQuestion& question) const {
    return calls_.TimesOf ? calls_.TimesOf(question) : question.Times;
}

QString ActivityBar::Caption() const {
    return state_->text();
}

void ActivityBar::ShowPollEnded() {
    main_->setEnabled(false);
}

QString ActivityBar::MainButtonText() const {
    return main_->text();
}

QString ActivityBar::MessageText() const {
    return message_->text();
}
