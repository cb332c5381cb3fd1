#include "game/tug/ui/tug_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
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
#include "game/play/ui/wait_notice.h"
#include "game/sound/sound_handler.h"
#include "game/sound/spoken_question.h"
#include "game/tug/ui/tug_scenes.h"
#include "game/tug/ui/tug_screen_look.h"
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
#include "responders/ui/logged_clicks.h"

// The screen's build: its top strip, the score board, the game area and the status strip, wired to its match.

namespace {

using namespace tug_look;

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
    calls_.HoldClocks.Follow([this](ClockHold why, bool held) { match_->HoldClocks(why, held); });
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
    // The teacher at the keyboard ends the game by its button's underlined letter, the only key that the keyboard's
    // players leave free for it.
    close_ = Button(u"btnClose"_qs, keyboard ? u"&Quit"_qs : u"&Close"_qs, this);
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
    scoreRow_ = scoreRow;

    stack_ = new QStackedWidget(this);
    stack_->setObjectName(u"vseFlash"_qs);
    // The question's page holds the panel on show and the one that stands by, over each other at one size.
    auto* questionPage = new QWidget(stack_);
    questionPage->setObjectName(u"vseQuestion"_qs);
    // Beneath the two what the class is told in place of answering, while there is something to tell.
    auto* questionColumn = new QVBoxLayout(questionPage);
    questionColumn->setContentsMargins(0, 0, 0, 0);
    auto* panels = new QStackedLayout;
    panels->setStackingMode(QStackedLayout::StackAll);
    panels->setContentsMargins(0, 0, 0, 0);
    questionColumn->addLayout(panels, 1);
    classNotice_ = new WaitNotice(questionPage);
    questionColumn->addWidget(classNotice_, 0, Qt::AlignHCenter);
    questionPage->installEventFilter(new EventForwarder(
        questionPage, QEvent::Resize, [this, questionPage] { (void)classNotice_->FitTo(questionPage->width() - 32); }));
    panel_ = new QuestionPanel(questionPage);
    panel_->setObjectName(u"questPanel"_qs);
    standby_ = new QuestionPanel(questionPage);
    standby_->setObjectName(u"questStandby"_qs);
    for (QuestionPanel* panel : {panel_, standby_}) {
        // Its media as on the other game screens: a file to launch has its button.
        panel->SetMedia(std::make_unique<MediaControl>());
        // The question's text is read, never typed or clicked into: the keyboard's keys stay the match's.
        panel->Text().setFocusPolicy(Qt::NoFocus);
        panels->addWidget(panel);
        connect(panel, &QuestionPanel::TextClicked, this, [this] { QuestionClicked(u"the question"_qs); });
        connect(panel, &QuestionPanel::AnswerClicked, this,
                [this](int answer) { QuestionClicked(u"answer %1"_qs.arg(answer)); });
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
    // The question takes nine tenths of the column and the strip the rest: two rows of a class of 25 a side fit it, and
    // a long passage keeps its last answer in view on a screen of 1024 by 768 within a window's frame.
    play_->addWidget(stack_, 9);
    column->addLayout(play_, 14);
    const auto advanceClick = [this] {
        Clicked(u"a picture"_qs, workspace_.Responders.TeacherKeypad(), ResponderKey::Right);
    };
    for (QWidget* view : std::initializer_list<QWidget*>{board, percentView_, flashView_, standingsView_})
        view->installEventFilter(new EventForwarder(view, QEvent::MouseButtonRelease, advanceClick));
    // Each picture says in words what it shows now, for whoever reads the screen by its words.
    for (const auto& [player, view] :
         {std::pair{scoreBoard_.get(), board}, std::pair{percent_.get(), percentView_},
          std::pair{flash_.get(), flashView_}, std::pair{standings_.get(), standingsView_}})
        connect(player, &ScenePlayer::RepaintWanted, view,
                [player, view] { view->setAccessibleDescription(TugSceneWords(player->CurrentScene())); });

    strip_ = new QWidget(this);
    strip_->setObjectName(u"vseStatus"_qs);
    strip_->setMinimumHeight(70);
    statusBar_ = new StatusBar(workspace.Time, strip_);
    auto* stripLayout = new QVBoxLayout(strip_);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(statusBar_);
    strip_->installEventFilter(new EventForwarder(
        strip_, QEvent::Resize, [this] { statusBar_->SetCellsSize(strip_->size(), PageScaleFor(size())); }));
    play_->addWidget(strip_, 1);
    room_ = new RoomBeside(*this, [this] { MakeRoom(); });

    // The teacher's buttons are his remote's keys, whichever number it has: a click is no player's.
    connect(advance_, &QPushButton::clicked, this,
            [this] { Clicked(advance_->text(), workspace_.Responders.TeacherKeypad(), ResponderKey::Right); });
    connect(tools_, &QPushButton::clicked, this,
            [this] { Clicked(tools_->text(), workspace_.Responders.TeacherKeypad(), ResponderKey::Question); });
    // The close and the correction are no key of the remote's: their clicks are logged as themselves, before the
    // question or the word that each brings up.
    connect(close_, &QPushButton::clicked, this, [this] {
        const QString refused = unloaded_  ? u"the game has closed"_qs
                                : closing_ ? u"the teacher is asked already whether to keep the game"_qs
                                : match_->EndingByTheTeacher()
                                    ? u"the teacher has ended the game already, and its end plays out"_qs
                                    : QString();
        ResponderHub::LogOutcome(LoggedClicks::ClickOn(*close_), objectName(), PressResult::RefusedUnless(refused));
        CloseClicked();
    });
    connect(changeAnswer_, &QPushButton::clicked, this, [this] {
        ResponderHub::LogOutcome(LoggedClicks::ClickOn(*changeAnswer_), objectName(), PressResult::Acted());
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
    BindKeys();
}

PressResult TugScreen::StartAutoplay() {
    if (unloaded_)
        return PressResult::Refused(u"the game has closed"_qs);
    if (match_->IsAutoplaying())
        return PressResult::Refused(u"the program answers for the class already"_qs);
    { ::MessageBox(this, u"Autoplay Enabled"_qs); }
    match_->StartAutoplay();
    return PressResult::Acted();
}

TugScreen::~TugScreen() = default;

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
    // What the teacher pressed before a step came on show was meant for the one before it.
    connect(match_.get(), &TugMatch::StepChanged, this, [this] { stepShownAt_ = workspace_.Responders.PressTime(); });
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
        statusBar_->ShowTurns(&match_->Turns(), turnArrows_[0], turnArrows_[1],
                              [this](int team) { return match_->SideMayTakeTheTurn(team); });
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
    // They are asked only while a question is read, before it is asked: play comes back to it after them, also where
    // answers came with it in a kept game.
    impromptu.WasPlayed = [](const PlayQuestion&) { return false; };
    // A game that comes back takes up the question of the teacher's own that it stood at.
    impromptu_ = std::make_unique<ImpromptuQuestions>(
        game_, std::move(impromptu),
        match_->TakesUpWhereItStood() ? ImpromptuQuestions::Kept::TakenUp : ImpromptuQuestions::Kept::Dropped);
    match_->SetImpromptu(impromptu_.get());
    match_->Start();
    // While the class reads the first question, rather than in the frame of the first press, which lays the strip out.
    LoadFontsOf(*this);
}

std::vector<const QWidget*> TugScreen::KeptInSightWidgets() const {
    std::vector<const QWidget*> kept{status_, clocks_};
    if (const auto* board = findChild<const QWidget*>(u"flashGameStatus"_qs))
        kept.push_back(board);
    return kept;
}

std::vector<const QWidget*> TugScreen::ShownToTheClass() const {
    return {statusBar_};
}

std::vector<QRect> TugScreen::KeptInSightAreas() const {
    return panel_ ? panel_->ReadingAreas(*this) : std::vector<QRect>{};
}
