#include "game/race/ui/race_screen.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/game_page_calls.h"
#include "game/flow/ui/play_question_display.h"
#include "game/flow/ui/save_prompt.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/session_keeping.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/device_activity.h"
#include "game/play/pace_adjusters.h"
#include "game/play/ui/asked_question.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/play/ui/game_statistics_menu.h"
#include "game/play/ui/pace_panels.h"
#include "game/play/ui/room_beside.h"
#include "game/play/ui/wait_notice.h"
#include "game/race/race_scene.h"
#include "game/sound/sound_handler.h"
#include "game/storage/default_options.h"
#include "game/storage/session_store.h"
#include "platform/animation/scene_call.h"
#include "platform/animation/scene_player.h"
#include "platform/animation/ui/scene_view.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/media_control.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"
#include "responders/ui/logged_clicks.h"

namespace {

/// The text size a strip's control has on a screen of 800 by 600; it grows with the screen from there.
constexpr const char* kDesignPoints = "designPoints";

/// Sets the text of each control that has a design size to that size grown by `factor`.
void GrowStripText(const QList<QWidget*>& controls, double factor) {
    for (QWidget* control : controls) {
        const QVariant points = control->property(kDesignPoints);
        if (!points.isValid())
            continue;
        QFont font = control->font();
        if (const double grown = points.toDouble() * factor; !qFuzzyCompare(font.pointSizeF(), grown)) {
            font.setPointSizeF(grown);
            control->setFont(font);
        }
    }
}

QLabel* WhiteLabel(QWidget* parent, const QString& name, const QString& text, int points, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(u"Arial"_qs);
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(u"color: white; background: transparent;"_qs);
    label->setProperty(kDesignPoints, points);
    return label;
}

constexpr int kLightSize = 28;
/// The column of the step's name at the foot of a wide screen, at the design size, and the gaps around its clock.
constexpr int kStepWidth = 160;
constexpr int kWideGap = 8;
/// The responders' strip along the bottom, as high as on a screen of 800 by 600.
constexpr int kStatusHeight = 60;

}  // namespace

RaceScreen::RaceScreen(GameWorkspace& workspace, const QuestionsMaker& questions, Calls calls, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      game_(*workspace.CurrentGame),
      calls_(std::move(calls)),
      questions_(questions(random_)),
      ahead_(workspace),
      answersAhead_(workspace, panel_, standby_) {
    setObjectName(u"frmRacingGame"_qs);
    setAutoFillBackground(true);
    setStyleSheet(u"#frmRacingGame { background: #404040; }"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    room_ = new RoomBeside(*this, [this] { LayOut(); });

    raceTime_ = WhiteLabel(this, u"lblTotalTime"_qs, u"Race Time Remaining:"_qs, 14);
    // Its shorter caption at the race's end stands by the clock, as the longer one does.
    raceTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raceClock_ = WhiteLabel(this, u"TotalTimer"_qs, {}, 14, true);
    points_ = WhiteLabel(this, u"lblPoints"_qs, {}, 14);
    questCount_ = WhiteLabel(this, u"lblQuestCount"_qs, {}, 14);
    stepName_ = WhiteLabel(this, u"lblTime"_qs, u"Get Ready . . ."_qs, 14);
    stepClock_ = WhiteLabel(this, u"gameTimer"_qs, {}, 14, true);
    lock_ = WhiteLabel(this, u"lblLock"_qs, u"LOCKED"_qs, 14, true);
    lock_->setStyleSheet(u"color: black; background: #ffff00;"_qs);
    lock_->setAlignment(Qt::AlignCenter);
    lock_->hide();
    caution_ = WhiteLabel(this, u"lblCaution"_qs, u"CAUTION"_qs, 14, true);
    caution_->setStyleSheet(u"color: black; background: #fadc00; padding: 0 6px;"_qs);
    caution_->setAlignment(Qt::AlignCenter);
    caution_->hide();
    light_ = new QLabel(this);
    light_->setObjectName(u"imgLight"_qs);
    light_->setFixedSize(kLightSize, kLightSize);
    close_ = new QPushButton(u"Close"_qs, this);
    close_->setObjectName(u"btnClose"_qs);
    QFont closeFont(u"Arial"_qs);
    closeFont.setPointSize(12);
    closeFont.setBold(true);
    close_->setFont(closeFont);
    close_->setProperty(kDesignPoints, 12);
    close_->setFocusPolicy(Qt::NoFocus);
    // The close is no key of the remote's: its click is logged as itself, before the question that it asks.
    connect(close_, &QPushButton::clicked, this, [this] {
        ResponderHub::LogOutcome(LoggedClicks::ClickOn(*close_), objectName(),
                                 PressResult::RefusedUnless(closed_ ? u"the race has closed"_qs : QString()));
        CloseClicked();
    });

    frame_ = new QFrame(this);
    frame_->setObjectName(u"vseQuestBorder"_qs);
    frame_->setStyleSheet(u"#vseQuestBorder { background: rgb(50, 50, 70); }"_qs);
    frame_->hide();
    panel_ = new QuestionPanel(frame_);
    panel_->SetMedia(std::make_unique<MediaControl>());
    standby_ = new QuestionPanel(frame_);
    standby_->SetMedia(std::make_unique<MediaControl>());
    standby_->hide();
    // The question's text is read, never typed into or clicked into: the keyboard's keys stay the race's.
    for (QuestionPanel* panel : {panel_, standby_})
        panel->Text().setFocusPolicy(Qt::NoFocus);
    classNotice_ = new WaitNotice(frame_);

    player_ = std::make_unique<ScenePlayer>(workspace_.Time, [this](const QString& path) -> std::unique_ptr<Scene> {
        if (path.endsWith(u"mainsequence.swf"_qs, Qt::CaseInsensitive))
            return std::make_unique<RaceScene>(workspace_.Time);
        return nullptr;
    });
    connect(player_.get(), &ScenePlayer::MovieCall, this,
            [](const SceneCall& call) { WriteDebugLog(u"Race scene calls back: "_qs + RequestText(call)); });
    movie_ = new SceneView(*player_, this);
    movie_->setObjectName(u"FlashIntermission"_qs);
    movie_->hide();

    statusBar_ = new StatusBar(workspace_.Time, this);
    statusBar_->setObjectName(u"StatusBar"_qs);

    cycle_ = std::make_unique<RaceCycle>(
        RaceCycle::Services{.Played = game_,
                            .Time = workspace_.Time,
                            .Questions = *questions_,
                            .Random = random_,
                            .Locks = workspace_.Locks,
                            .TeacherKeypad = [&workspace] { return workspace.Responders.TeacherKeypad(); }},
        CycleCalls());
    // A teacher's window over the screen, or responders lost, stand the race's clocks still, as in every game.
    calls_.HoldClocks.Follow([this](ClockHold why, bool held) { cycle_->HoldClocks(why, held); });
    // The adjusters of the race time and the reading speed, over the play; the teacher's keys go to the one shown.
    timeAdjuster_ = std::make_unique<TimeAdjuster>();
    speedAdjuster_ = std::make_unique<SpeedAdjuster>();
    timePanel_ = new TimeAdjustPanel(*timeAdjuster_, this);
    timePanel_->setObjectName(u"TimeAdjust"_qs);
    timePanel_->hide();
    speedPanel_ = new SpeedAdjustPanel(*speedAdjuster_, this);
    speedPanel_->setObjectName(u"SpeedAdjust"_qs);
    // The adjusters are read by the teacher across the room too, so they grow with the strips.
    // At the design size they take the strips' own text size, not the small one of a dialog.
    for (QWidget* control : timePanel_->findChildren<QWidget*>() + speedPanel_->findChildren<QWidget*>())
        control->setProperty(kDesignPoints, std::max(kAdjusterPoints, control->font().pointSizeF()));
    speedPanel_->hide();
    connect(timeAdjuster_.get(), &TimeAdjuster::Okay, this, [this](int minutes, int seconds) {
        HideAdjuster(*timePanel_);
        cycle_->AdjustTime(minutes, seconds);
    });
    connect(timeAdjuster_.get(), &TimeAdjuster::Cancel, this, [this] {
        HideAdjuster(*timePanel_);
        cycle_->AdjusterClosed();
    });
    connect(speedAdjuster_.get(), &SpeedAdjuster::Okay, this, [this](int speed) {
        HideAdjuster(*speedPanel_);
        cycle_->AdjustSpeed(speed);
    });
    connect(speedAdjuster_.get(), &SpeedAdjuster::Cancel, this, [this] {
        HideAdjuster(*speedPanel_);
        cycle_->AdjusterClosed();
    });
    connect(&cycle_->StepClock(), &CountdownClock::Redrawn, this,
            [this] { stepClock_->setText(cycle_->StepClock().Text()); });
    connect(&cycle_->RaceClock(), &CountdownClock::Redrawn, this,
            [this] { raceClock_->setText(cycle_->RaceClock().Text()); });
    ShowLight(false);
}

RaceScreen::~RaceScreen() {
    if (cycle_)
        cycle_->Stop();
}

RaceCycle::Calls RaceScreen::CycleCalls() {
    RaceCycle::Calls calls;
    calls.ShowQuestion = [this](PanelStatus status) { ShowQuestion(status); };
    calls.MarkCorrectAnswer = [this](int correct) {
        answersAhead_.Changed();
        if (correct >= 1 && correct <= 5)
            panel_->HighlightRightWrong(correct, 0);
        else
            ShowQuestion(PanelStatus::CorrectMarked());
    };
    calls.ShowQuestionFrame = [this](bool shown) {
        // A question looked back on after the race takes the place of the race's last run.
        if (shown && cycle_ && !cycle_->CarsDriving())
            movie_->hide();
        frame_->setVisible(shown && !movie_->isVisible());
        if (shown) {
            frame_->raise();
            // The teacher's adjuster stays over the question that the class goes on reading beneath it.
            for (QWidget* adjuster : {static_cast<QWidget*>(timePanel_), static_cast<QWidget*>(speedPanel_)})
                if (adjuster && adjuster->isVisible())
                    adjuster->raise();
        }
        answersAhead_.TellItsSize();
    };
    calls.ShowFinish = [this] {
        frame_->hide();
        movie_->show();
        movie_->raise();
        // Over, the race takes no more answers: the lock stands where the step's name stood, as it did while the
        // cars ran, and no step goes on beside it.
        stepName_->hide();
        stepClock_->hide();
        lock_->show();
        lock_->raise();
    };
    calls.ShowStep = [this](const QString& step, bool green) {
        if (!step.isEmpty())
            stepName_->setText(step);
        ShowLight(green);
        stepClock_->setVisible(game_.Options().Timed() || cycle_->State() == RaceCycle::Answering);
        LayOut();
    };
    calls.ShowNotice = [this](const QString& text) {
        classNotice_->Tell(text);
        LayOut();
    };
    calls.ShowSpeed = [this](int mph) {
        points_->setVisible(mph > 0);
        questCount_->setVisible(mph <= 0);
        if (mph > 0)
            points_->setText(u"MPH for this question: %1 mph"_qs.arg(mph));
        LayOut();
    };
    calls.ShowQuestionCount = [this](const QString& text) {
        questCount_->setText(text);
        questCount_->show();
        LayOut();
    };
    calls.ShowRaceTime = [this](const QString& text) {
        raceTime_->setText(text);
        raceTime_->show();
        raceClock_->show();
        LayOut();
    };
    calls.ShowLock = [this](bool locked) {
        lock_->setVisible(locked);
        stepName_->setVisible(!lock_->isVisible());
    };
    calls.ShowCaution = [this](bool shown) {
        caution_->setVisible(shown);
        LayOut();
    };
    calls.ShowAnswer = [this](int keypad, int answer, const AnswerTaken& taken) {
        statusBar_->ShowStudentAnswer(keypad, answer, taken);
    };
    calls.ShowOmitStatus = [this] { statusBar_->ShowOmitStatus(); };
    calls.OmitStatusUnchangedBecause = [this] { return statusBar_->OmitStatusUnchangedBecause(); };
    calls.TurnBottom = [this](bool down) {
        if (down)
            statusBar_->TransBottomDown();
        else
            statusBar_->TransBottomUp();
        // The shares opened after the answer was shown bear its mark as much as those it was shown over.
        DrawOverTheQuestion();
    };
    calls.ResetBottom = [this](bool showCells) { statusBar_->ResetBottom(showCells); };
    calls.CurrentBottom = [this] { return statusBar_->GetCurrentBottom(); };
    calls.ShowPicked = [this](int keypad) { statusBar_->ShowPicked(keypad); };
    calls.ShowAnswered = [this](bool shown) { statusBar_->ShowAnswered(shown); };
    calls.Speak = [this](const QString& text) { workspace_.Sound.QueueWave(text, true); };
    calls.ScrollQuestion = [this](int step) {
        answersAhead_.Changed();
        if (step < 0)
            panel_->ScrollUp();
        else if (step == 1)
            panel_->ScrollDown();
        else
            panel_->ScrollToBottom();
    };
    calls.CanScrollQuestion = [this](int step) { return panel_->CanScroll(step > 0); };
    calls.RunRace = [this](const RaceRun& run, std::function<void()> done) { RunRace(run, std::move(done)); };
    calls.GiveMoreTime = [this] {
        return calls_.Confirm && calls_.Confirm(
                                     u"Fewer than 3/4 of your students have answered. Would you like to "
                                     "give your students more time to answer the question?"_qs);
    };
    calls.ShowStatistics = [this] { return calls_.ShowStatistics && calls_.ShowStatistics(); };
    calls.ShowMenu = [this](const std::vector<RaceMenuItem>& items) {
        return calls_.ShowMenu ? calls_.ShowMenu(KeyedMenu(items)) : 0;
    };
    calls.ShowTimeAdjust = [this] {
        timeAdjuster_->Prepare();
        cycle_->AdjusterKey = [this](ResponderKey key) { return timeAdjuster_->HandleKey(key); };
        ShowAdjuster(*timePanel_);
    };
    calls.ShowSpeedAdjust = [this] {
        speedAdjuster_->Prepare(game_.Options().ReadingSpeed());
        cycle_->AdjusterKey = [this](ResponderKey key) { return speedAdjuster_->HandleKey(key); };
        ShowAdjuster(*speedPanel_);
    };
    calls.OpenVolumeControls = [this] {
        if (calls_.OpenVolumeControls)
            calls_.OpenVolumeControls();
    };
    calls.ShowGuide = [this] {
        if (calls_.ShowGuide)
            calls_.ShowGuide();
    };
    calls.ShowOnScreenRemote = [this] {
        if (!calls_.ToggleOnScreenRemote)
            return false;
        calls_.ToggleOnScreenRemote();
        return true;
    };
    calls.StayLit = [this] { return statusBar_->FlashStatusStayIsSet(); };
    calls.SetStayLit = [this](bool stayLit) { statusBar_->SetFlashStatusStay(stayLit, true); };
    calls.SaveSession = [this] {
        if (calls_.SaveSession)
            calls_.SaveSession();
    };
    calls.Close = [this] { CloseClicked(); };
    // The log follows the race's steps, as it follows the board's stages.
    calls.Log = [](const QString& line) { WriteDebugLog(line); };
    calls.TellServer = [this](ServerStep step) {
        if (calls_.TellServer)
            calls_.TellServer(step);
    };
    return calls;
}

void RaceScreen::Start() {
    const bool reviewed = workspace_.Activity.Load == ActivityRecord::LoadType::Reviewed;
    cycle_->EnterPlay(reviewed);
    if (!std::holds_alternative<RacePlay>(game_.State().Play))
        game_.Edit(GamePart::Play)->Play.emplace<RacePlay>();
    const bool timeLimit = cycle_->EndsBy() == Victory::TimeLimit;
    raceTime_->setVisible(timeLimit);
    raceClock_->setVisible(timeLimit);
    stepClock_->setVisible(game_.Options().Timed());
    // The strip is set up at the size the layout gives it, so that its panels slide within it.
    LayOut();
    statusBar_->InitStatusBar(*this, game_, QRect(QPoint(), statusBar_->size()));
    statusBar_->SetCurrentBottom(StatusBar::Cells, true);
    statusBar_->SetTimerEnabled(true);
    // The cells that answered stay lit when the teacher last asked for that, in this game or another.
    statusBar_->SetFlashStatusStay(RespondersStayLit(IniFile::Load(GameSettingsFile(workspace_.Home))));
    statusBar_->DrawBoard();
    player_->SetMoviePath(u"\\FlashGames\\CarRace\\MainSequence.swf"_qs);
    LayOut();
    // The devices begin with the game, so that what its first question tells them stands: a place whose problem was
    // not kept is over as soon as it shows.
    if (calls_.ServerBeginGame)
        calls_.ServerBeginGame();
    cycle_->Start(reviewed);
    // While the class reads the first question: the clock, hidden until answering opens, is first drawn with it.
    LoadFontsOf(*this);
    setFocus();
}

void RaceScreen::ShowLight(bool green) {
    green_ = green;
    light_->setStyleSheet(u"background: %1; border-radius: %2px; border: 2px solid black;"_qs.arg(
        green ? u"#20c020"_qs : u"#e02020"_qs, QString::number(light_->width() / 2)));
}

void RaceScreen::ShowQuestion(PanelStatus status) {
    const PlayQuestion* current = game_.Current();
    if (!current)
        return;
    const int most = game_.Options().MaxAnswerChoices();
    ShowAskedQuestion(panel_, answersAhead_, notice_, workspace_, *questions_, *current, status, most,
                      game_.Options().AnswersOneByOne());
}

void RaceScreen::DrawOverTheQuestion() {
    if (closed_ || !cycle_ || cycle_->CarsDriving() || !frame_->isVisibleTo(this))
        return;
    const int bottom = statusBar_->GetCurrentBottom();
    if ((bottom == StatusBar::Shares || bottom == StatusBar::ByAnswer) && !panel_->AnswerBarsEnabled())
        panel_->EnableAnswerBars(game_.Options().MaxAnswerChoices());
    if (const int marked = cycle_->MarkedAnswer(); marked > 0) {
        answersAhead_.Changed();
        panel_->HighlightRightWrong(marked, 0);
    }
}

void RaceScreen::RunRace(const RaceRun& run, std::function<void()> done) {
    frame_->hide();
    // While the cars run no question is asked: the step's name and its stopped clock say nothing then, and the next
    // question shows its own. No answer is taken either, which the lock says in their place.
    stepName_->hide();
    stepClock_->hide();
    lock_->show();
    lock_->raise();
    // The scene's calls go to the debug log as they are sent, so that a race that did not run can be read there.
    const auto call = [this](const QString& name, const SceneArguments& arguments) {
        WriteDebugLog(u"Race scene: "_qs + RequestText({name, arguments}));
        return SceneCall{name, arguments};
    };
    if (run.HazardTeam > 0) {
        const SceneCall hazard = call(u"qyl_showHazard"_qs, {qint64{run.HazardTeam - 1}, run.HazardLoss});
        player_->Call(hazard.Name, hazard.Arguments);
    }
    for (const RaceRun::Car& car : run.Cars) {
        const SceneCall add = call(u"qyl_addPlayer"_qs, {qint64{car.Token}, car.From, car.To, qint64{car.AverageMph},
                                                         qint64{car.QuestionMph}});
        player_->Call(add.Name, add.Arguments);
    }
    auto start = [this, run, call, done = std::move(done)] {
        movie_->show();
        movie_->raise();
        const SceneCall race = call(u"qyl_startRace"_qs, {qint64{run.Laps}, qint64{run.Questions}});
        player_->CallAndWait(u"qyl_onComplete"_qs, race.Name, race.Arguments,
                             [this, done](const std::optional<SceneArguments>&) {
                                 movie_->hide();
                                 done();
                             });
    };
    // The class watches the cars meanwhile: the next question is laid out and drawn, as it is first shown.
    if (const PlayQuestion* next = cycle_->Upcoming()) {
        const int most = game_.Options().MaxAnswerChoices();
        ahead_.Start(*panel_, *next, StatusShownToClass(*questions_, *next, PanelStatus::QuestionAlone()), most);
    }
    if (run.Caution) {
        (void)call(u"qyl_showCaution"_qs, {});
        player_->CallAndWait(u"qyl_onComplete"_qs, u"qyl_showCaution"_qs, {},
                             [start](const std::optional<SceneArguments>&) { start(); });
    } else {
        start();
    }
}

void RaceScreen::ShowAdjuster(QWidget& panel) {
    panel.adjustSize();
    panel.move((width() - panel.width()) / 2, (height() - panel.height()) / 2);
    panel.show();
    panel.raise();
    if (!std::exchange(adjusterTold_, true) && calls_.TeacherWindowBeside)
        calls_.TeacherWindowBeside(true);
}

void RaceScreen::HideAdjuster(QWidget& panel) {
    panel.hide();
    if (std::exchange(adjusterTold_, false) && calls_.TeacherWindowBeside)
        calls_.TeacherWindowBeside(false);
}

std::optional<DevicePanel> RaceScreen::AdjusterOnDevice() const {
    if (!cycle_->AdjusterKey)
        return std::nullopt;
    if (timePanel_->isVisibleTo(this))
        return timeAdjuster_->OnDevice();
    if (speedPanel_->isVisibleTo(this))
        return speedAdjuster_->OnDevice();
    return std::nullopt;
}

PressResult RaceScreen::TakePress(const AnswerPress& press) {
    if (closed_)
        return PressResult::Refused(u"the race has closed"_qs);
    // No student holds keypad 0, so the keyboard's keys are nobody's while the teacher's remote has another number.
    const int teacher = workspace_.Responders.TeacherKeypad();
    if (press.Source == PressSource::Keyboard && PressingKeypad(press, teacher, ReadsDeskPressesAs()) != teacher)
        return PressResult::Refused(DeskPressRefusal(teacher));
    return cycle_->TakePress(press);
}

PressResult RaceScreen::TakeStudentPress(const AnswerPress& press) {
    if (closed_ || press.Keypad < 1 || press.Keypad == workspace_.Responders.TeacherKeypad())
        return PressResult::Refused(u"no student's key for the race"_qs);
    return TakePress(press);
}

void RaceScreen::mouseReleaseEvent(QMouseEvent* event) {
    // A click on the question text shows the next answer.
    if (frame_->isVisible() && frame_->geometry().contains(event->position().toPoint())) {
        const PressResult result = cycle_->ClickQuestion();
        WriteDebugLog(result.IsActed() ? u"Race: a click on the question shows its next answer"_qs
                                       : u"Race: a click on the question refused: "_qs + result.Reason());
    }
    QWidget::mouseReleaseEvent(event);
}

void RaceScreen::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

void RaceScreen::StoreRespondersStayLit(bool stayLit) {
    if (calls_.StoreRespondersStayLit)
        calls_.StoreRespondersStayLit(stayLit);
}

bool RaceScreen::ChangePending() const {
    return statusBar_->OmitKeepPending();
}

std::optional<bool> RaceScreen::KeptShowing() const {
    return statusBar_->OmitKeptShowing();
}

bool RaceScreen::BackFromReview() {
    return std::exchange(reviewed_, false);
}

void RaceScreen::ShowSpecificQuestion(int index) {
    reviewed_ = true;
    cycle_->ShowSpecificQuestion(index);
    close_->hide();
}

void RaceScreen::CloseClicked() {
    if (closed_)
        return;
    const bool lateSignIn = game_.State().Options.Mode() == GameMode::LateSignIn;
    if (!lateSignIn) {
        statusBar_->SetTimerEnabled(false);
        // At the end the question is about the results its end recorded: Yes keeps them, No takes them back out.
        const ClosingCalls closing{.KeepGame = calls_.SaveActivity,
                                   .RecordSession =
                                       [this] {
                                           // Closed before the question on show was asked: it is not recorded.
                                           cycle_->EndAtLastAsked();
                                           if (calls_.SaveSession)
                                               calls_.SaveSession();
                                           return true;
                                       },
                                   .DropSession = calls_.DropSession,
                                   .KeepActivity = calls_.KeepActivity,
                                   .IsSaved = calls_.IsSaved,
                                   .EndPlay = [this] { cycle_->EndAnswering(); }};
        // The race stands while the teacher is asked, by the hold that every window of his takes; the class may still
        // answer the question on show.
        cycle_->ShowCountForClosing(true);
        const Reply reply = AskOnClosing(this, game_, closing);
        if (reply == Reply::Cancel) {
            cycle_->ShowCountForClosing(false);
            statusBar_->SetTimerEnabled(true);
            return;
        }
        cycle_->EndPlay();
    }
    // Only now that the close is certain does anything stop.
    closed_ = true;
    cycle_->Stop();
    ahead_.Stop();
    statusBar_->SetTimerEnabled(false);
    player_->Close();
    answersAhead_.Stop();
    panel_->Media().Stop();
    workspace_.Sound.StopMidi();
    if (calls_.Next)
        calls_.Next(lateSignIn ? Screen::SetUp : Screen::MainMenu);
}

void RaceScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void RaceScreen::LayOut() {
    // A race that has closed stands until the next screen takes its place, and its game may be gone by then: it is
    // not laid out again, as by the room beside the on-screen remote or a screen that changes size meanwhile.
    if (closed_)
        return;
    const int w = width();
    const int h = height();
    // The strips' text and the light grow with the screen, as the question and the race do.
    const double factor = PageScaleFor(size());
    // Laid out again at another size, the question is drawn afresh without what the race had drawn over it.
    const QSize panelBefore = panel_->size();
    const bool regrown = !qFuzzyCompare(factor, std::exchange(textGrowth_, factor));
    panel_->SetTextGrowth(factor);
    standby_->SetTextGrowth(factor);
    GrowStripText({raceTime_, raceClock_, points_, questCount_, stepName_, stepClock_, lock_, caution_, close_},
                  factor);
    GrowStripText(timePanel_->findChildren<QWidget*>() + speedPanel_->findChildren<QWidget*>(), factor);
    if (const int light = static_cast<int>(std::lround(kLightSize * factor)); light != light_->width()) {
        light_->setFixedSize(light, light);
        ShowLight(green_);
    }
    const int clockWidth = static_cast<int>(std::lround(90 * factor));
    const int row = raceTime_->sizeHint().height() + 4;
    close_->adjustSize();
    // On a wide screen the step's name and clock stand at the foot, on the left of the status strip, in a column
    // that holds the longest of the step's names at any size, so that the strip keeps its width from step to step.
    // That leaves the strip too narrow for its cells on a screen not much wider than it; there the step goes on the
    // top rows, as on a small screen, and the strip takes the whole width.
    const int stepWidth =
        std::max(static_cast<int>(std::lround(kStepWidth * factor)), stepName_->sizeHint().width() + 10);
    const int stepRoom = 16 + stepWidth + kWideGap + clockWidth + kWideGap;
    compact_ = w <= kPageDesignScreen.width();
    if (!compact_) {
        const int wideTop = std::max(row, close_->height() + 4) + 4;
        compact_ =
            room_->Free(QRect(0, wideTop, w, h - wideTop)).second - stepRoom < StatusBar::CellsDesignSize().width();
    }
    const int gap = compact_ ? 4 : kWideGap;
    const int top = std::max(compact_ ? row * 2 : row, close_->height() + 4) + 4;
    // The top rows keep beside a window over them, as the play below does, so that the clocks, the count, the light
    // and Close stay in view.
    const auto [rowsLeft, rowsRoom] = room_->Free(QRect(0, 0, w, top));
    const int rowsRight = rowsLeft + rowsRoom;
    int x = rowsLeft + 8;
    if (raceTime_->isVisible()) {
        // As wide as its longer caption, so that "Time's up!" stands apart from the clock and the count stays put.
        const int caption = std::max(raceTime_->sizeHint().width(),
                                     raceTime_->fontMetrics().horizontalAdvance(u"Race Time Remaining:"_qs));
        raceTime_->setGeometry(rowsLeft + 8, 0, caption, row);
        x = raceTime_->geometry().right() + std::max(gap, static_cast<int>(std::lround(8 * factor)));
        raceClock_->setGeometry(x, 0, clockWidth, row);
        x += clockWidth + gap;
    }
    close_->move(rowsRight - close_->width() - 8, 4);
    light_->move(close_->x() - light_->width() - 8, 4);
    // The flag stands on the top row beside the light, where the class looks for what the race does next.
    caution_->setGeometry(light_->x() - caution_->sizeHint().width() - 8, 0, caution_->sizeHint().width(), row);
    // On a small screen the speed goes on a second row; on a wide one it shares the first.
    const int speedTop = compact_ ? row : 0;
    const int speedLeft = compact_ ? rowsLeft + 16 : x + gap * 2;
    points_->setGeometry(speedLeft, speedTop, points_->sizeHint().width() + 20, row);
    questCount_->setGeometry(compact_ ? x : speedLeft, 0, questCount_->sizeHint().width() + 20, row);
    // Below the top rows the question, the race, the step's name and the status strip share the room beside a window
    // over the screen.
    const auto [left, room] = room_->Free(QRect(0, top, w, h - top));
    const int statusHeight = static_cast<int>(std::lround(kStatusHeight * factor));
    // Beside the step the strip takes two thirds of the width, and more where its cells need it to grow with the
    // screen, as far as the step leaves it room.
    const int grownCells = static_cast<int>(std::lround(StatusBar::CellsDesignSize().width() * factor));
    const int statusWidth = compact_ ? room : std::min(room - stepRoom, std::max(w * 2 / 3, grownCells));
    statusBar_->setGeometry(compact_ ? left : left + room - statusWidth, h - statusHeight, statusWidth, statusHeight);
    statusBar_->SetCellsSize(statusBar_->size());
    // A class without a responder in use, as when the teacher plays from the remote alone, has no cell to show: the
    // strip would be an empty black band with the answer share alone in its corner.
    statusBar_->setVisible(
        std::ranges::any_of(game_.State().Slots, [](const ResponderSlot& slot) { return !slot.Student.IsBlank(); }));
    if (compact_) {
        int stepLeft = std::min(rowsLeft + rowsRoom / 2, light_->x() - 220);
        int stepWide = 200;
        // Beside a window over the top rows, as the on-screen remote, the row is short: while the speed shares it,
        // the step takes no more than its words and keeps clear of the speed's whole text, its clock of the light.
        if (points_->isVisibleTo(this)) {
            stepWide = std::max(stepName_->sizeHint().width(), lock_->sizeHint().width()) + 10;
            const int latest = light_->x() - 8 - stepClock_->sizeHint().width() - gap - stepWide;
            stepLeft = std::max(stepLeft, std::min(points_->geometry().right() + 1 + gap, latest));
        }
        stepName_->setGeometry(stepLeft, speedTop, stepWide, row);
    } else
        stepName_->setGeometry(left + 16, h - statusHeight + 8, stepWidth, row);
    stepClock_->setGeometry(stepName_->geometry().right() + gap, stepName_->y(), clockWidth, row);
    lock_->setGeometry(stepName_->geometry());
    const int movieHeight = std::max(100, h - statusHeight - top - 4);
    const int movieWidth = std::min(room, movieHeight * 4 / 3);
    const int height43 = movieWidth * 3 / 4;
    movie_->setGeometry(left + (room - movieWidth) / 2, top, movieWidth, height43);
    frame_->setGeometry(left, top, room, std::max(100, h - statusHeight - 4 - top));
    // What the class is told in place of answering stands beneath the question, which keeps clear of it.
    classNotice_->Grow(factor);
    const int margin = static_cast<int>(std::lround(8 * factor));
    const int notice = classNotice_->FitTo(frame_->width() - 4 * margin);
    const QRect question(0, 0, frame_->width(), frame_->height() - (notice > 0 ? notice + 2 * margin : 0));
    panel_->setGeometry(question);
    standby_->setGeometry(question);
    classNotice_->move((frame_->width() - classNotice_->width()) / 2, question.bottom() + 1 + margin);
    answersAhead_.TellItsSize();
    if (regrown || panel_->size() != panelBefore)
        DrawOverTheQuestion();
    for (QWidget* panel : {timePanel_, speedPanel_}) {
        if (panel && panel->isVisible()) {
            // Its controls' new text sizes reach its layout only through the requests they have posted.
            QCoreApplication::sendPostedEvents(panel, QEvent::LayoutRequest);
            panel->adjustSize();
            panel->move((w - panel->width()) / 2, (h - panel->height()) / 2);
        }
    }
    if (!compact_) {
        stepName_->raise();
        stepClock_->raise();
        lock_->raise();
    }
}

void ShowRaceScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                    SaveActivityCall saveActivity, NextScreen next) {
    const GameScreenKit kit(host, windows, workspace, responders);
    RaceScreen::Calls calls;
    if (!kit.Fill(calls, std::move(saveActivity), next))
        return;
    OpenCourse* course = workspace.Course();
    Game& game = *workspace.CurrentGame;
    calls.SaveSession = SessionSaveOfferingRetry(host, workspace, *course, game);
    const auto questions = [course](RandomSource& random) -> std::unique_ptr<GameQuestions> {
        return std::make_unique<BankGameQuestions>(*course, random);
    };
    auto* screen = new RaceScreen(workspace, questions, std::move(calls));
    RaceScreen::Calls& kept = screen->Hooks();
    // The teacher's press on the guide closes it and goes no further; the students' answers go on to the game. The
    // guide names what his keys do at the race's step once it has closed.
    kit.Wire(kept, *screen, *screen, u"qylrace"_qs, GameScreenKit::GuidePresses::CloseOnly);
    kept.ShowGuide = kit.Guide(u"qylrace"_qs, *screen, *screen, GameScreenKit::GuidePresses::CloseOnly,
                               [screen] { return screen->Cycle().GuideLinesNow(); });
    kept.SaveSession = ShowingSaveFailures(std::move(kept.SaveSession), *screen);
    // The race asks its one question, whether to give the class more time, with the stop sign of its warnings.
    kept.Confirm = [screen](const QString& text) { return Confirm(screen, text, {}, Icon::Critical); };
    QWidget* remote = kit.Remote();
    kept.ShowStatistics = [&windows, &workspace, course, &game, screen, remote] {
        // A teacher back from a question reviewed from the question results is back in them, as over any window.
        return ShowGameStatisticsMenu(
            windows, screen, workspace, *course, game, remote, [screen] { return screen->Cycle().QuestionsAsked(); },
            [screen](int question) { screen->ShowSpecificQuestion(question); }, screen->BackFromReview() ? 2 : 0,
            [screen] { return screen->Cycle().PlaceStillOpen(); });
    };
    // The keyboard's two hidden keys, for trying a race out.
    kit.HiddenKey(*screen, Qt::Key_W, u"the on-screen remote"_qs,
                  [screen] { return screen->Cycle().TakeHiddenKey(RaceCycle::HiddenKey::OnScreenRemote); });
    kit.HiddenKey(*screen, Qt::Key_A, u"answers of the program's own"_qs,
                  [screen] { return screen->Cycle().TakeHiddenKey(RaceCycle::HiddenKey::Autoplay); });
    kept.ToggleOnScreenRemote = kit.ToggleRemote();
    // The teacher's device offers what the race takes now; the devices may ask after the race has gone. A place whose
    // problem was not kept has no answer to show: the teacher's device offers to go on.
    // Under a window of the teacher's, as the guide, the keys are that window's, which the race does not answer for;
    // at its end, once the last lap is run, the devices show the end, and the teacher's its options, as every game's.
    const auto raceMoment = [cycle = QPointer<const RaceCycle>(&screen->Cycle()), race = QPointer(screen), &windows](
                                ServerActivity& activity, const CourseDatabase&, const Game& shown) {
        if (const PlayQuestion* current = shown.Current(); current && current->NotKept)
            activity.QuestionStatus = PanelStatus::CorrectMarked();
        activity.RefuseTeacherKeysBy([cycle, &windows](ResponderKey key) {
            return !cycle || windows.Top() != nullptr || cycle->TeacherMenuOffers(key) ? QString()
                                                                                       : cycle->TeacherKeyRefusal(key);
        });
        // A question of the finished race looked at again ends by the teacher's advance, as by any key of his.
        activity.AdvancesWhileOver = cycle && cycle->Reviewing();
        // The class's answers locked out, as under an adjuster, an open question's devices ask for none.
        activity.AnswersLocked = cycle && !cycle->TakesAnswers();
        // A question with no answers to choose from takes no key, so the devices ask for none and say so, where they
        // would ask for a typed answer that the race refuses.
        activity.OpenQuestionPrompt =
            NoChoicesToAnswer([cycle] { return cycle ? std::optional(cycle->AnswerCount()) : std::nullopt; });
        // An open adjuster takes the teacher's keys, so his device shows it, not the menu.
        activity.TeacherPanel = [race]() -> std::optional<DevicePanel> {
            return race ? race->AdjusterOnDevice() : std::nullopt;
        };
    };
    if (ActivityScreens* devices = kit.FollowOnDevices(kept.Next, raceMoment)) {
        kept.ServerBeginGame = [devices] { devices->OnBeginGame(false); };
        kept.TellServer = [devices](ServerStep step) { TellDevices(*devices, step); };
    }
    // Where a remote that the teacher already had up stood, for it to stand there again once the race is over.
    const std::optional<QPoint> teachers =
        responders && responders->Remote().isVisible() ? std::optional(responders->Remote().pos()) : std::nullopt;
    kit.Show(
        *screen, [screen](QWidget* remote) { screen->MakeRoomFor(remote); }, [screen] { screen->CloseClicked(); });
    screen->Start();
    // The class's remote goes down to the foot of the screen, below the top rows, where it was across.
    if (responders && game.State().Options.Device() == PressSource::OnScreenRemote) {
        OnScreenRemote& remote = responders->Remote();
        const int foot = screen->mapToGlobal(QPoint(0, screen->height())).y();
        remote.PutAt({remote.x(), foot - remote.frameGeometry().height()});
        // Once the race is over, a remote that the teacher had up goes back where it stood, unless moved since.
        if (teachers && remote.pos() != *teachers) {
            kept.Next = [next = std::move(kept.Next), remote = QPointer(&remote), from = *teachers,
                         placed = remote.pos()](Screen to) {
                if (remote && remote->pos() == placed)
                    remote->PutAt(from);
                if (next)
                    next(to);
            };
        }
    }
}

std::vector<const QWidget*> RaceScreen::ShownToTheClass() const {
    return {statusBar_};
}

std::vector<QRect> RaceScreen::KeptInSightAreas() const {
    return panel_ ? panel_->ReadingAreas(*this) : std::vector<QRect>{};
}
