#include "game/tug/ui/tug_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/play_question_display.h"
#include "game/flow/ui/save_prompt.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/play/game_questions.h"
#include "game/play/token_art.h"
#include "game/play/ui/impromptu_prompts.h"
#include "game/play/ui/pace_panels.h"
#include "game/play/ui/room_beside.h"
#include "game/sound/sound_handler.h"
#include "game/sound/spoken_question.h"
#include "game/tug/ui/tug_scenes.h"
#include "platform/animation/scene_player.h"
#include "platform/animation/ui/scene_view.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/page_scale.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/media_control.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"

namespace {

/// How long the rope takes to be pulled, and how often it is drawn meanwhile.
constexpr int kPullMilliseconds = 1500;
constexpr int kPullFrameMilliseconds = 50;

/// The turn arrows' side on a screen of 800 by 600.
constexpr int kTurnArrowSide = 32;

/// Pages of the game area.
enum Page { QuestionPage = 0, PercentPage = 1, FlashPage = 2, StandingsPage = 3 };

/// The text size a caption has on a screen of 800 by 600; it grows with the screen from there.
constexpr const char* kDesignPixels = "designPixels";
/// The same for an adjuster's control, in points.
constexpr const char* kDesignPoints = "designPoints";

/// The least gap on each side of the step in the top strip, in pixels of the design.
constexpr int kStepGap = 24;

QString CaptionStyle(double pixels) {
    return u"color: white; font-weight: bold; font-size: %1px;"_qs.arg(std::lround(pixels));
}

/// The screen's own look, with its buttons' text and padding grown by `factor`.
/// The screen's own buttons only: a rule for every button would reach into each window opened over the screen, such
/// as the impromptu question chooser, and cut its captions. The adjusters' buttons get the padding alone: their text
/// grows with their font, as their captions' does, and a size here would hold it below theirs.
QString ScreenStyle(double factor) {
    return u"TugScreen { background: black; } TugScreen > QPushButton { font-size: %1px; padding: %2px %3px; } "
           "#TimeAdjust QPushButton, #SpeedAdjust QPushButton { padding: %2px %3px; }"_qs.arg(
               QString::number(std::lround(14 * factor)), QString::number(std::lround(4 * factor)),
               QString::number(std::lround(12 * factor)));
}

QLabel* Caption(const QString& name, const QString& text, int pixels, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(CaptionStyle(pixels));
    label->setProperty(kDesignPixels, pixels);
    return label;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

/// Runs a call when its widget is clicked (a scene's click is the teacher's advance) or resized.
class EventForwarder : public QObject {
public:
    EventForwarder(QObject* parent, QEvent::Type type, std::function<void()> call)
        : QObject(parent), type_(type), call_(std::move(call)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_ &&
            (type_ != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton))
            call_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> call_;
};

}  // namespace

TugScreen::TugScreen(GameWorkspace& workspace, const QuestionsMaker& questions, Calls calls, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      game_(*workspace.CurrentGame),
      calls_(std::move(calls)),
      questions_(questions(random_)),
      ahead_(workspace),
      answersAhead_(workspace, panel_, standby_) {
    setObjectName(u"frmTugOfWar"_qs);
    setWindowTitle(u"Quovlet!"_qs);
    setAutoFillBackground(true);
    setStyleSheet(ScreenStyle(1));
    match_ = std::make_unique<TugMatch>(TugMatch::Services{
        .Played = game_,
        .View = *this,
        .Questions = *questions_,
        .Time = workspace.Time,
        .Random = random_,
        .Locks = workspace.Locks,
        .TeacherKeypad = [this] { return workspace_.Responders.TeacherKeypad(); },
        .StudentName =
            [this](int keypad) {
                const StudentId id = game_.State().Slots[keypad - 1].Student;
                if (OpenCourse* course = workspace_.Course())
                    if (const auto student = course->TableOf<StudentRow>().Find(id))
                        return (student->FirstName.trimmed() + u' ' + student->LastName.trimmed()).trimmed();
                return u"Wand %1"_qs.arg(keypad);
            }});
    // A teacher's window over the screen, or responders lost, stand the match's clocks still, as in every game.
    calls_.HoldClocks = [this](ClockHold why, bool held) { match_->HoldClocks(why, held); };
    // Each side is drawn in its team's colour, as the class saw it when the teams were chosen.
    const auto player = [this] {
        return std::make_unique<ScenePlayer>(workspace_.Time, [this](const QString& path) {
            TugSideColours colours;
            const auto& teams = game_.State().Teams;
            if (teams.size() >= 2 && teams[0].Token >= 1 && teams[1].Token >= 1)
                colours = {.Left = TokenColor(teams[0].Token), .Right = TokenColor(teams[1].Token)};
            return MakeTugScene(path, colours);
        });
    };
    scoreBoard_ = player();
    percent_ = player();
    flash_ = player();
    standings_ = player();
    connect(flash_.get(), &ScenePlayer::MovieCall, this, [this](const SceneCall& call) {
        if (call.Name == u"animationComplete")
            match_->PullShown();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top_ = top;
    count_ = Caption(u"lblQuestCount"_qs, u"Question 1 of 1"_qs, 18, this);
    status_ = Caption(u"lblStatus"_qs, u"Get Ready"_qs, 22, this);
    status_->setAlignment(Qt::AlignCenter);
    timeCaption_ = Caption(u"lblTime"_qs, u"Time Remaining:"_qs, 14, this);
    clock_ = Caption(u"gameTimer"_qs, {}, 18, this);
    timeLeft_ = Caption(u"lblTimeRemaining"_qs, {}, 14, this);
    clocks_ = new QWidget(this);
    clocks_->setObjectName(u"clocks"_qs);
    auto* clocks = new QHBoxLayout(clocks_);
    clocks->setContentsMargins(0, 0, 0, 0);
    clocks->addWidget(timeCaption_);
    clocks->addWidget(clock_);
    clocks->addWidget(timeLeft_);
    clocks->addStretch(1);
    // The step stands in the middle third of the strip, between the count on the left and the buttons on the right, as
    // far as their widths let it.
    countColumn_ = new QVBoxLayout;
    countColumn_->setSpacing(0);
    countColumn_->addWidget(count_);
    top->addLayout(countColumn_, 1);
    top->addWidget(status_, 1);
    rightOfStep_ = new QHBoxLayout;
    rightOfStep_->addStretch(1);
    rightOfStep_->addWidget(clocks_);
    const bool keyboard = game_.Options().Device() == PressSource::Keyboard;
    changeAnswer_ = Button(u"btnChangeAnswer"_qs, u"Change Answer"_qs, this);
    advance_ = Button(u"advanceButton"_qs, u"Advance"_qs, this);
    tools_ = Button(u"btnTools"_qs, u"Tools"_qs, this);
    close_ = Button(u"btnClose"_qs, keyboard ? u"Quit"_qs : u"Close"_qs, this);
    changeAnswer_->setVisible(keyboard);
    advance_->setVisible(keyboard);
    for (QPushButton* button : {changeAnswer_, advance_, tools_, close_})
        rightOfStep_->addWidget(button);
    top->addLayout(rightOfStep_, 1);
    column->addLayout(top);

    auto* board = new SceneView(*scoreBoard_, this);
    board->setObjectName(u"flashGameStatus"_qs);
    board->setMinimumHeight(36);
    // At one keyboard the arrows beside the score board show whose turn it is.
    auto* scoreRow = new QHBoxLayout;
    for (QLabel*& arrow : turnArrows_) {
        arrow = new QLabel(this);
        arrow->setObjectName(&arrow == &turnArrows_[0] ? u"leftArrow"_qs : u"rightArrow"_qs);
        // They grow with the screen, as the score board beside them does.
        arrow->setScaledContents(true);
        arrow->setFixedSize(kTurnArrowSide, kTurnArrowSide);
        arrow->setVisible(false);
    }
    scoreRow->addWidget(turnArrows_[0], 0, Qt::AlignRight | Qt::AlignVCenter);
    scoreRow->addWidget(board, 1);
    scoreRow->addWidget(turnArrows_[1], 0, Qt::AlignLeft | Qt::AlignVCenter);
    column->addLayout(scoreRow, 1);

    stack_ = new QStackedWidget(this);
    stack_->setObjectName(u"vseFlash"_qs);
    // The question's page holds the panel on show and the one that stands by, over each other at one size.
    auto* questionPage = new QWidget(stack_);
    questionPage->setObjectName(u"vseQuestion"_qs);
    auto* panels = new QStackedLayout(questionPage);
    panels->setStackingMode(QStackedLayout::StackAll);
    panels->setContentsMargins(0, 0, 0, 0);
    panel_ = new QuestionPanel(questionPage);
    panel_->setObjectName(u"questPanel"_qs);
    standby_ = new QuestionPanel(questionPage);
    standby_->setObjectName(u"questStandby"_qs);
    for (QuestionPanel* panel : {panel_, standby_}) {
        // Its media as on the other game screens: a file to launch has its button.
        panel->SetMedia(std::make_unique<MediaControl>());
        panels->addWidget(panel);
    }
    standby_->hide();
    percentView_ = new SceneView(*percent_, stack_);
    percentView_->setObjectName(u"vsePercent"_qs);
    flashView_ = new SceneView(*flash_, stack_);
    flashView_->setObjectName(u"flash"_qs);
    standingsView_ = new SceneView(*standings_, stack_);
    standingsView_->setObjectName(u"flashLeaderboard"_qs);
    for (QWidget* page : std::initializer_list<QWidget*>{questionPage, percentView_, flashView_, standingsView_})
        stack_->addWidget(page);
    // The question and the scenes, and the status strip under them, share one column, which a window over the screen
    // can narrow.
    play_ = new QVBoxLayout;
    play_->setSpacing(6);
    play_->addWidget(stack_, 12);
    column->addLayout(play_, 14);
    const auto advanceClick = [this] {
        Clicked(u"a picture"_qs, workspace_.Responders.TeacherKeypad(), ResponderKey::Right);
    };
    for (QWidget* view : std::initializer_list<QWidget*>{board, percentView_, flashView_, standingsView_})
        view->installEventFilter(new EventForwarder(view, QEvent::MouseButtonRelease, advanceClick));

    strip_ = new QWidget(this);
    strip_->setObjectName(u"vseStatus"_qs);
    strip_->setMinimumHeight(70);
    statusBar_ = new StatusBar(workspace.Time, strip_);
    auto* stripLayout = new QVBoxLayout(strip_);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(statusBar_);
    strip_->installEventFilter(new EventForwarder(
        strip_, QEvent::Resize, [this] { statusBar_->SetCellsSize(strip_->size(), PageScaleFor(size())); }));
    play_->addWidget(strip_, 2);
    room_ = new RoomBeside(*this, [this] { MakeRoom(); });

    connect(advance_, &QPushButton::clicked, this, [this] { Clicked(advance_->text(), 0, ResponderKey::Right); });
    connect(tools_, &QPushButton::clicked, this, [this] { Clicked(tools_->text(), 0, ResponderKey::Question); });
    connect(close_, &QPushButton::clicked, this, [this] { CloseClicked(); });
    connect(changeAnswer_, &QPushButton::clicked, this, [this] {
        const TeacherWindowHold hold(*match_);
        ::MessageBox(this, u"Click on the Responder to change, select the new answer."_qs, Icon::None,
                     u"Quovlet! Correct Answers"_qs);
        statusBar_->SetCorrectingAnswer(true);
    });
    connect(&match_->QuestionClock(), &CountdownClock::Redrawn, this,
            [this] { clock_->setText(match_->QuestionClock().Text()); });
    connect(&match_->TimeLimit(), &CountdownClock::Redrawn, this, [this] {
        timeLeft_->setText(match_->TimeIsUp() ? u"Time's up"_qs : u"Time Remaining: "_qs + match_->TimeLimit().Text());
    });
    connect(&match_->TimeLimit(), &CountdownClock::RanOut, this, [this] { timeLeft_->setText(u"Time's up"_qs); });
    timePanel_ = new TimeAdjustPanel(match_->TimeAdjust(), this);
    timePanel_->setObjectName(u"TimeAdjust"_qs);
    speedPanel_ = new SpeedAdjustPanel(match_->SpeedAdjust(), this);
    speedPanel_->setObjectName(u"SpeedAdjust"_qs);
    timePanel_->hide();
    speedPanel_->hide();
    // The adjusters are read by the teacher across the room too, so their text grows with the strip's, from the
    // strip's own size rather than the small one of a dialog.
    for (QWidget* control : timePanel_->findChildren<QWidget*>() + speedPanel_->findChildren<QWidget*>()) {
        const double points = std::max(kAdjusterPoints, control->font().pointSizeF());
        control->setProperty(kDesignPoints, points);
        QFont font = control->font();
        font.setPointSizeF(points);
        control->setFont(font);
    }
    // Simulated answers, for trying the game without a class.
    auto* autoplay = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_A), this);
    connect(autoplay, &QShortcut::activated, this, [this] {
        {
            const TeacherWindowHold hold(*match_);
            ::MessageBox(this, u"Autoplay Enabled"_qs);
        }
        match_->StartAutoplay();
    });
    BindKeys();
}

TugScreen::~TugScreen() = default;

void TugScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panel_->SetTextGrowth(PageScaleFor(size()));
    standby_->SetTextGrowth(PageScaleFor(size()));
    // The panel that stands by has its new size by now, as the screen's layout has run, but is told it only when shown.
    answersAhead_.TellItsSize();
    // The top strip's captions and buttons grow with the screen, as the question and the scenes do.
    if (const double factor = PageScaleFor(size()); !qFuzzyCompare(factor, stripScale_)) {
        // The screen keeps the least size of its design: grown, the strip would ask for more, and the window could
        // no longer be made small again.
        if (layout()->sizeConstraint() != QLayout::SetNoConstraint) {
            setMinimumSize(layout()->totalMinimumSize().expandedTo(minimumSize()));
            layout()->setSizeConstraint(QLayout::SetNoConstraint);
        }
        stripScale_ = factor;
        setStyleSheet(ScreenStyle(factor));
        for (QLabel* arrow : turnArrows_) {
            const int side = static_cast<int>(std::lround(kTurnArrowSide * factor));
            arrow->setFixedSize(side, side);
        }
        for (QLabel* label : findChildren<QLabel*>())
            if (const QVariant pixels = label->property(kDesignPixels); pixels.isValid())
                label->setStyleSheet(CaptionStyle(pixels.toDouble() * factor));
        for (QWidget* control : timePanel_->findChildren<QWidget*>() + speedPanel_->findChildren<QWidget*>()) {
            if (const QVariant points = control->property(kDesignPoints); points.isValid()) {
                QFont font = control->font();
                font.setPointSizeF(points.toDouble() * factor);
                control->setFont(font);
            }
        }
        // The strip is laid out again at once, so that the page shows at its new size with no step at the old one.
        layout()->invalidate();
        layout()->activate();
    }
    for (QWidget* panel : {timePanel_, speedPanel_}) {
        // Its controls' new text sizes reach its layout only through the requests they have posted.
        QCoreApplication::sendPostedEvents(panel, QEvent::LayoutRequest);
        panel->adjustSize();
        panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    }
    MakeRoom();
}

void TugScreen::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

void TugScreen::MakeRoom() {
    // The column's margins leave room beside the window, from the top of the question to the foot of the screen; the
    // top strip's likewise beside it, so that the count of questions and the step stay in view too.
    const auto leaveRoom = [this](QBoxLayout& layout, const QRect& area) {
        const QRect shown = layout.geometry();
        const auto [left, room] = room_->Free(area);
        const QMargins margins(std::max(0, left - shown.left()), 0, std::max(0, shown.right() + 1 - (left + room)), 0);
        if (layout.contentsMargins() != margins)
            layout.setContentsMargins(margins);
    };
    const int top = play_->geometry().top();
    leaveRoom(*play_, QRect(0, top, width(), height() - top));
    const QRect strip = top_->geometry();
    leaveRoom(*top_, QRect(0, 0, width(), strip.bottom() + 1));
    ArrangeTopStrip();
}

void TugScreen::ArrangeTopStrip() {
    // While a question is asked the strip needs the count, the step with its gaps, the clocks and the buttons side by
    // side; short of that the clocks go under the count, rather than crowd the step. Each is counted at its widest
    // while a question is asked, so that the strip keeps one arrangement through the question; the review's longer
    // count takes the room that the clocks leave it.
    for (QWidget* part : std::initializer_list<QWidget*>{count_, status_, timeCaption_, clock_, timeLeft_})
        part->ensurePolished();
    const auto widest = [](const QLabel& label, std::initializer_list<QString> texts) {
        int most = 0;
        for (const QString& text : texts)
            most = std::max(most, label.fontMetrics().horizontalAdvance(text));
        return most;
    };
    const int gap = static_cast<int>(std::lround(kStepGap * stripScale_));
    const int spacing = top_->spacing();
    const int count = widest(*count_, {u"Question 99 of 99"_qs, u"Impromptu Question"_qs});
    const int step = widest(*status_, {u"Get Ready"_qs, u"Get Set"_qs, u"Answer now!"_qs, u"Paused"_qs}) + 2 * gap;
    int clocks = widest(*timeCaption_, {u"Time Remaining:"_qs, u"Time Elapsed:"_qs}) + spacing +
                 widest(*clock_, {u"00:00"_qs, u"00.0"_qs});
    if (!timeLeft_->isHidden())
        clocks += spacing + timeLeft_->sizeHint().width();
    // Beside the buttons the clocks keep a gap before them too.
    int natural = count + step + clocks + gap + 3 * spacing;
    for (QPushButton* button : {changeAnswer_, advance_, tools_, close_})
        if (!button->isHidden())
            natural += spacing + button->sizeHint().width();
    // Reckoned from the screen's width: the strip's own geometry is not yet laid out while the screen resizes.
    const QMargins outer = layout()->contentsMargins(), margins = top_->contentsMargins();
    const int room = width() - outer.left() - outer.right() - margins.left() - margins.right();
    const bool under = natural > room;
    clocks_->layout()->setContentsMargins(0, 0, under ? 0 : gap, 0);
    // The clock's line is as high with its time as before it has one.
    clock_->setMinimumHeight(clock_->fontMetrics().height());
    if (under == clocksUnderCount_)
        return;
    clocksUnderCount_ = under;
    // Under the count the question's clock keeps its line while a question is read without it, so that the strip
    // keeps its height and the question its size as answering opens.
    for (QLabel* label : {timeCaption_, clock_}) {
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(under);
        label->setSizePolicy(policy);
    }
    if (under) {
        rightOfStep_->removeWidget(clocks_);
        countColumn_->addWidget(clocks_);
    } else {
        countColumn_->removeWidget(clocks_);
        rightOfStep_->insertWidget(1, clocks_);
    }
}

void TugScreen::ShowAdjuster(TugAdjuster adjuster) {
    if (adjuster == TugAdjuster::None) {
        timePanel_->hide();
        speedPanel_->hide();
        return;
    }
    // The one opened last stands in front of the other.
    QWidget& panel = adjuster == TugAdjuster::Time ? *timePanel_ : *speedPanel_;
    panel.adjustSize();
    panel.move((width() - panel.width()) / 2, (height() - panel.height()) / 2);
    panel.show();
    panel.raise();
}

QString TugScreen::MoviePath(const QString& name) const {
    return workspace_.Home.ProgramFolder() + u"/FlashGames/TugOfWar/"_qs + name;
}

QString TugScreen::TeamName(int team) const {
    const auto& teams = game_.State().Teams;
    const int token = team >= 1 && team <= static_cast<int>(teams.size()) ? teams[team - 1].Token : 0;
    QString name = calls_.TeamName ? calls_.TeamName(token) : QString();
    if (name.isEmpty())
        name = team == 1 ? u"Left Team"_qs : u"Right Team"_qs;
    return name;
}

void TugScreen::Start() {
    match_->EnterPlay();
    const bool limited = match_->Victory() == TugVictory::TimeLimit;
    timeLeft_->setVisible(limited);
    ArrangeTopStrip();
    statusBar_->InitStatusBar(*this, game_, QRect(QPoint(), strip_->size()));
    // The cells of every player stand in the strip: dark while a question is read, and lit as each answers.
    connect(match_.get(), &TugMatch::StepChanged, this, [this](TugStep step) {
        if (step == TugStep::Ready) {
            statusBar_->ResetColors();
            statusBar_->ResetBottom(false);
        } else if (step == TugStep::Answering) {
            statusBar_->ResetBottom(true);
        }
    });
    if (match_->SharesOneKeyboard()) {
        statusBar_->ShowTurns(&match_->Turns(), turnArrows_[0], turnArrows_[1]);
        // Each question starts with the other team, or with the one the teacher picks.
        connect(match_.get(), &TugMatch::StepChanged, this, [this](TugStep step) {
            if (step == TugStep::Ready) {
                statusBar_->ForgetClickedSlot();
                statusBar_->DrawBoard();
            }
            statusBar_->SetArrowBlinkDisabled(step != TugStep::Answering && step != TugStep::Ready);
        });
    }
    statusBar_->SetCurrentBottom(StatusBar::Cells, true);
    statusBar_->SetTimerEnabled(true);
    statusBar_->DrawBoard();
    scoreBoard_->SetMoviePath(MoviePath(u"ScoreBoard.swf"_qs));
    scoreBoard_->Call(u"setTeams"_qs, {TeamName(1), TeamName(2)});
    ImpromptuCalls impromptu = calls_.Impromptu;
    impromptu.ModeChanged = [this](int) { match_->ImpromptuModeChanged(); };
    if (!impromptu.AskInclude)
        impromptu.AskInclude = [this] { return AskIncludeImpromptuQuestion(this); };
    if (!impromptu.Message)
        impromptu.Message = [this](const QString& text) { MessageBox(this, text, Icon::Critical); };
    impromptu_ = std::make_unique<ImpromptuQuestions>(game_, std::move(impromptu));
    match_->SetImpromptu(impromptu_.get());
    match_->Start();
    // While the class reads the first question, rather than in the frame of the first press, which lays the strip out.
    LoadFontsOf(*this);
}

void TugScreen::BindKeys() {
    keys_.Clear();
    if (game_.Options().Device() == PressSource::Keyboard) {
        // The number pad is the right side's whether Num Lock is on or not (the hub is asked for its digits): off, its
        // 4 would give the turn to the left side as the Left arrow does, and its 1, 2, 3 and 5 would be lost.
        for (int digit = 1; digit <= 5; ++digit) {
            keys_.Bind(VirtualKeys::Digit0 + digit, 1, QString::number(digit));
            keys_.Bind(VirtualKeys::Pad0 + digit, 2, QString::number(digit));
        }
        keys_.Bind(VirtualKeys::LeftArrow, 0, u"LeftMan"_qs);
        keys_.Bind(VirtualKeys::RightArrow, 0, u"RightMan"_qs);
    }
    keys_.Bind(VirtualKeys::Slash, 0, u"?"_qs);
    keys_.Bind(VirtualKeys::Space, 0, u"Advance"_qs);
    keys_.Bind(VirtualKeys::Enter, 0, u"Advance"_qs);
}

QString TugScreen::KeyboardKey(int player, const QString& command) {
    if (unloaded_)
        return u"the game has closed"_qs;
    if (command == u"Advance")
        return Key(0, ResponderKey::Right).Reason();
    if (command == u"?")
        return Key(0, ResponderKey::Question).Reason();
    const TugStep step = match_->Step();
    PressResult result = PressResult::Acted();
    if (command == u"LeftMan" || command == u"RightMan") {
        // The arrows give the turn while a question is read or answered; past that Right is the teacher's advance
        // key, as at the keyboard of every game.
        if (step == TugStep::Ready || step == TugStep::Answering)
            result = match_->GiveTurn(command == u"LeftMan" ? 1 : 2);
        else if (command == u"RightMan")
            result = Key(0, ResponderKey::Right);
        else
            result = PressResult::Refused(u"the Left arrow gives the turn only while a question is asked"_qs);
    } else {
        // The teacher may have clicked the cell of a player whose answer is to be corrected.
        const int correcting = statusBar_->ClickedSlot();
        if (correcting > 0)
            statusBar_->SetCorrectingAnswer(false);
        result = match_->TeamKey(player, command.toInt(), correcting);
    }
    if (result.IsRefused())
        WriteDebugLog(u"Tug of war: %1"_qs.arg(result.Reason()));
    if (!unloaded_)
        statusBar_->DrawBoard();
    return result.Reason();
}

PressResult TugScreen::TakePress(const AnswerPress& press) {
    if (unloaded_)
        return PressResult::Refused(u"the game has closed"_qs);
    if (press.Keypad < 0 || press.Keypad >= 50)
        return PressResult::Refused(u"no player has keypad %1"_qs.arg(press.Keypad));
    if (press.Source == PressSource::Keyboard && press.VirtualKey != 0) {
        return keys_.Take(
            press.VirtualKey,
            [this](const KeyboardPlayers::Binding& binding) { return KeyboardKey(binding.Player, binding.Command); },
            [this] { return !unloaded_; });
    }
    // The menu and the adjusters take the teacher's keys before the game does.
    return Key(press.Keypad, press.Key);
}

PressResult TugScreen::TakeStudentPress(const AnswerPress& press) {
    if (press.Keypad == workspace_.Responders.TeacherKeypad())
        return PressResult::Refused(u"the teacher's key is no player's"_qs);
    return TakePress(press);
}

void TugScreen::Clicked(const QString& what, int keypad, ResponderKey key) {
    const PressResult result = Key(keypad, key);
    WriteDebugLog(u"Tug of war: click on %1: %2"_qs.arg(
        what, result.IsActed() ? u"acted"_qs : u"refused, "_qs + result.Reason()));
}

PressResult TugScreen::Key(int keypad, ResponderKey key) {
    if (unloaded_)
        return PressResult::Refused(u"the game has closed"_qs);
    return match_->HandleKey(keypad, key);
}

int TugScreen::ShowMenu(const std::vector<TugMenuItem>& items) {
    if (!calls_.ShowMenu)
        return 0;
    std::vector<QMenuItem> shown;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool last = i + 1 == items.size();
        const std::optional<ResponderKey> digit = DigitKey(static_cast<int>(i) + 1);
        shown.push_back({items[i].Caption, last ? ResponderKey::Question : digit.value_or(ResponderKey::NoButton),
                         static_cast<int>(items[i].Action)});
    }
    return calls_.ShowMenu(shown);
}

bool TugScreen::RespondersStayLit() {
    return statusBar_->FlashStatusStayIsSet();
}

void TugScreen::SetRespondersStayLit(bool stayLit) {
    statusBar_->SetFlashStatusStay(stayLit, true);
}

std::optional<int> TugScreen::AskNumber(const QString& question, int current) {
    if (!calls_.AskNumber)
        return std::nullopt;
    const TeacherWindowHold hold(*match_);
    return calls_.AskNumber(question, current);
}

void TugScreen::ShowSides() {
    statusBar_->InitStatusBar(*this, game_, QRect(QPoint(), strip_->size()));
    statusBar_->DrawBoard();
}

void TugScreen::ShowGuide() {
    if (!calls_.ShowGuide)
        return;
    const TeacherWindowHold hold(*match_);
    calls_.ShowGuide();
}

int TugScreen::ShowImpromptuMenu() {
    if (!calls_.ShowImpromptuMenu)
        return 0;
    const TeacherWindowHold hold(*match_);
    return calls_.ShowImpromptuMenu();
}

void TugScreen::ShowSpecificQuestion(int number) {
    match_->ShowSpecificQuestion(number);
    close_->hide();
}

void TugScreen::CloseClicked() {
    if (unloaded_ || closing_)
        return;
    if (match_->IsOver())
        return Unload();
    closing_ = true;
    Reply reply = Reply::Yes;
    {
        // At one keyboard too the game may be kept to go on with later, as every game may.
        const TeacherWindowHold hold(*match_);
        reply = AskSaveActivity(this, game_, [this] {
            kept_ = calls_.SaveActivity && calls_.SaveActivity();
            return kept_;
        });
    }
    closing_ = false;
    if (unloaded_)
        return;
    if (reply == Reply::Cancel) {
        statusBar_->SetTimerEnabled(true);
        return;
    }
    (void)match_->EndByTeacher(kept_);
}

void TugScreen::Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    match_->Stop();
    pull_.Stop();
    ahead_.Stop();
    answersAhead_.Stop();
    statusBar_->SetTimerEnabled(false);
    for (ScenePlayer* player : {scoreBoard_.get(), percent_.get(), flash_.get(), standings_.get()})
        player->Close();
    const bool lateSignIn = game_.State().Options.Mode() == GameMode::LateSignIn;
    if (calls_.Next)
        calls_.Next(lateSignIn ? Screen::SetUp : Screen::MainMenu);
}

void TugScreen::StoreRespondersStayLit(bool stayLit) {
    if (calls_.StoreRespondersStayLit)
        calls_.StoreRespondersStayLit(stayLit);
}

// What the match shows.

void TugScreen::ShowQuestion(int status) {
    stack_->setCurrentIndex(QuestionPage);
    OpenCourse* course = workspace_.Course();
    const PlayQuestion* current = game_.Current();
    if (!course || !current)
        return;
    // What the question holds by now is another problem, which must not pass for the one asked here.
    if (current->NotKept) {
        answersAhead_.Changed();
        return ShowNotKeptNotice(*panel_, notice_);
    }
    const int most = game_.Options().MaxAnswerChoices();
    if (answersAhead_.Show(*current, status, most))
        return;
    (void)ShowPlayQuestion(*panel_, workspace_, *current, status, most);
    // While the class reads the question, its answers are laid out and drawn beside it, for the press that reveals
    // them all at once; answers revealed one by one are laid out as they come.
    if (status == kWithoutAnswers && !game_.Option(Opt::AnswersOneByOne).IsSet()) {
        const PanelStatus all = StatusShownToClass(*questions_, *current, kWithAnswers);
        if (all == kWithAnswers)
            answersAhead_.Prepare(*current, all, most);
    }
}

void TugScreen::ShowStatus(const QString& text) {
    status_->setText(text);
}

void TugScreen::ShowCount(const QString& text) {
    count_->setText(text);
}

void TugScreen::ShowAdvanceCaption(const QString& caption) {
    advance_->setText(caption);
}

void TugScreen::ShowQuestionClock(bool shown) {
    timeCaption_->setVisible(shown);
    clock_->setVisible(shown);
    if (shown && match_->QuestionClock().Unit() == CountdownClock::TickUnit::Tenths &&
        match_->QuestionClock().StartValue() == 0)
        timeCaption_->setText(u"Time Elapsed:"_qs);
    else if (shown)
        timeCaption_->setText(u"Time Remaining:"_qs);
}

void TugScreen::ShowPanel(TugPanel panel) {
    switch (panel) {
        case TugPanel::Question: stack_->setCurrentIndex(QuestionPage); break;
        case TugPanel::Percent: stack_->setCurrentIndex(PercentPage); break;
        case TugPanel::Arena:
        case TugPanel::Winner: stack_->setCurrentIndex(FlashPage); break;
        case TugPanel::Standings: stack_->setCurrentIndex(StandingsPage); break;
    }
    // The question's phase says nothing over the end of the game.
    if (panel == TugPanel::Standings || panel == TugPanel::Winner)
        status_->clear();
}

void TugScreen::ShowPercent(int left, int right) {
    percent_->SetMoviePath(MoviePath(u"Response.swf"_qs));
    percent_->Call(u"display"_qs, {TeamName(1), TeamName(2), qint64(left), qint64(right)});
}

void TugScreen::ShowPull(double from, double to) {
    flash_->SetMoviePath(MoviePath(u"Arena.swf"_qs));
    flash_->Call(u"showMatch"_qs, {TeamName(1), TeamName(2), from, to});
    pullProgress_ = 0;
    // The score board's marker goes along with the rope in the arena, from where it stood to where it is now.
    boardGlides_ = true;
    scoreBoard_->Call(u"setPosition"_qs, {from});
    pull_ = workspace_.Time.Every(kPullFrameMilliseconds, [this, from, to] {
        pullProgress_ = std::min(1.0, pullProgress_ + double(kPullFrameMilliseconds) / kPullMilliseconds);
        flash_->Call(u"pullStep"_qs, {pullProgress_});
        if (boardGlides_)
            scoreBoard_->Call(u"setPosition"_qs, {from + (to - from) * PulledShare(pullProgress_)});
        if (pullProgress_ >= 1) {
            boardGlides_ = false;
            pull_.Stop();
        }
    });
    // The class watches the rope meanwhile: the next question is laid out and drawn, as its Ready step shows it.
    if (const PlayQuestion* next = match_->Upcoming()) {
        ahead_.Start(*panel_, *next, StatusShownToClass(*questions_, *next, 0), game_.Options().MaxAnswerChoices());
    }
}

void TugScreen::ShowScoreBoard(int leftWon, int rightWon, double rope) {
    // What the match says now holds over a pull still being drawn.
    boardGlides_ = false;
    scoreBoard_->Call(u"setScore"_qs, {qint64(leftWon), qint64(rightWon)});
    scoreBoard_->Call(u"setPosition"_qs, {rope});
}

void TugScreen::ShowStandings(const QStringList& left, const QStringList& right) {
    standings_->SetMoviePath({});
    standings_->SetMoviePath(MoviePath(u"Standings.swf"_qs));
    standings_->Call(u"setTeams"_qs, {TeamName(1), TeamName(2)});
    // Each line is one argument, so that a comma in a name keeps the rest of the line.
    for (const QString& line : left)
        standings_->Call(u"addToLeft"_qs, {line});
    for (const QString& line : right)
        standings_->Call(u"addToRight"_qs, {line});
}

void TugScreen::ShowWinner(int team, TugEnd end) {
    if (!flash_->MoviePath().endsWith(u"Winner.swf"_qs))
        flash_->SetMoviePath(MoviePath(u"Winner.swf"_qs));
    // A draw names both teams in turn under its own heading, so that the last one shown reads as no winner.
    const QString heading = end == TugEnd::Won ? u"Winner"_qs : end == TugEnd::Draw ? u"Draw"_qs : u"No Winner"_qs;
    flash_->Call(u"setHeading"_qs, {heading});
    flash_->Call(u"setTeam"_qs, {end == TugEnd::NothingAsked ? u"No question was asked."_qs : TeamName(team)});
}

void TugScreen::ShowAnswer(int keypad, int answer, const AnswerTaken& taken) {
    statusBar_->ShowStudentAnswer(keypad, answer, taken);
}

void TugScreen::PlayVoice(const QString& wave) {
    if (!game_.Option(Opt::EnableVoice).IsSet())
        return;
    workspace_.Sound.PurgeVoice();
    workspace_.Sound.QueueWave(wave, true);
}

void TugScreen::SpeakQuestion(bool text, bool answers) {
    if (const PlayQuestion* current = game_.Current())
        ::SpeakQuestion(workspace_.Sound, game_, questions_->Spoken(*current), text, answers, false);
}

bool TugScreen::TurnStatusFace(bool down) {
    const int face = statusBar_->GetCurrentBottom();
    if (down ? face >= StatusBar::ByAnswer : face <= StatusBar::Cells)
        return false;
    if (down)
        statusBar_->TransBottomDown();
    else
        statusBar_->TransBottomUp();
    return statusBar_->GetCurrentBottom() != face;
}

bool TugScreen::StatusShowsCells() {
    return statusBar_->GetCurrentBottom() == StatusBar::Cells;
}

bool TugScreen::ScrollQuestion(bool down) {
    return down ? panel_->ScrollDown() : panel_->ScrollUp();
}

bool TugScreen::ChangePending() const {
    return statusBar_->OmitKeepPending();
}

std::optional<bool> TugScreen::KeptShowing() const {
    return statusBar_->OmitKeptShowing();
}

QString TugScreen::ShowUnanswered() {
    if (QString why = statusBar_->OmitStatusUnchangedBecause(); !why.isEmpty())
        return why;
    statusBar_->ShowOmitStatus();
    return {};
}

bool TugScreen::AskTopPlayers() {
    const TeacherWindowHold hold(*match_);
    return ::Confirm(this, u"Would you like to show the top players?"_qs);
}

void TugScreen::Message(const QString& text) {
    const TeacherWindowHold hold(*match_);
    ::MessageBox(this, text, Icon::None, u"Quovlet!"_qs);
}

void TugScreen::SaveSession() {
    // A game kept to go on with later is recorded once, whole, when the game resumed from it ends.
    if (!kept_ && calls_.SaveSession)
        calls_.SaveSession();
}

bool TugScreen::ShowStatistics() {
    // The statistics count from the recorded session, which a kept game does not have yet.
    if (kept_ || !calls_.ShowStatistics)
        return false;
    const TeacherWindowHold hold(*match_);
    return calls_.ShowStatistics();
}
