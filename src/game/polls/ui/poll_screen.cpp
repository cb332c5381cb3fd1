#include "game/polls/ui/poll_screen.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/chooser/ui/impromptu_sources.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/save_prompt.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/session_keeping.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/device_activity.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/play/ui/question_viewer.h"
#include "game/polls/poll_devices.h"
#include "game/polls/ui/activity_bar.h"
#include "game/sound/sound_handler.h"
#include "game/sound/spoken_question.h"
#include "game/storage/default_options.h"
#include "game/storage/question_answers.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "game/storage/user_questions.h"
#include "game/tools/ui/slide_show_window.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"

namespace {

/// A poll runs on the bar docked at the bottom, its question in the viewer above; the page behind stays as it was.
/// The devices of the wireless server follow the poll on the bar: who may log in, and where the question stands.
void TellDevicesOfPoll(ActivityScreens& devices, GameWorkspace& workspace, const WindowStack& windows,
                       ActivityBar& bar) {
    const QPointer<ActivityBar> shown(&bar);
    Game* game = workspace.CurrentGame.get();
    devices.Bind(DeviceGameKey(*game), [&workspace, &windows, shown] {
        const OpenCourse* course = workspace.Course();
        if (!workspace.CurrentGame || !course)
            return ServerActivity{.Activity = ServerActivity::Kind::Poll};
        // The teacher's device offers what the poll on the bar would act on now, and says why it leaves an entry
        // out; under a window of the teacher's the keys are that window's, and the menu follows the moment alone.
        const PollMoment moment = shown ? shown->Flow().Moment() : PollMoment::GetReady;
        std::function<QString(ResponderKey)> refusal = [shown, &windows, moment](ResponderKey key) {
            return shown && windows.Top() == nullptr ? shown->Flow().TeacherMenuRefusal(key)
                                                     : PollFlow::MomentRefusal(moment, key);
        };
        ServerActivity activity = PollServerActivity(*course, *workspace.CurrentGame, moment, std::move(refusal),
                                                     shown ? shown->Flow().Mode() : BarMode::Prepared);
        // The teacher's menu offers to step a slide show while one is on show over a question of his own, where the
        // poll's arrows step it (among the prepared questions they step the questions); the devices' refresh by the
        // clock brings the menu as it opens or closes.
        activity.SlidesShown = SlideShowWindow::AnyOnShow() && shown && shown->Flow().Mode() == BarMode::Impromptu;
        // A prepared question with no answers to choose from takes no key, so the devices ask for none and say so,
        // where they would ask for a typed answer that the poll refuses; a question of the teacher's own takes five.
        activity.OpenQuestionPrompt =
            NoChoicesToAnswer([shown] { return shown ? std::optional(shown->Flow().ChoicesTaken()) : std::nullopt; });
        return activity;
    });
    bar.Hooks().TellDevices = [&devices](PollEvent event) {
        switch (event) {
            case PollEvent::Begun: devices.OnBeginGame(false); break;
            case PollEvent::NewQuestion: devices.OnNewQuestion(); break;
            case PollEvent::QuestionOpen: devices.OnBeginQuestion(); break;
            case PollEvent::QuestionEnd: devices.OnEndQuestion(); break;
            case PollEvent::Statistics: devices.OnShowStats(); break;
            case PollEvent::StatisticsClosed: devices.OnStatisticsClosed(); break;
            case PollEvent::ImpromptuAnswer: devices.OnSelectImpromptuAnswer(); break;
        }
    };
}

/// Where the bar's impromptu questions come from: captures stored as the course's questions, and what every play
/// screen offers.
void OfferImpromptuQuestions(GameWorkspace& workspace, WindowStack& windows, OpenCourse& course, ActivityBar& bar,
                             ResponderProgram* responders) {
    ActivityBar::Calls& calls = bar.Hooks();
    calls.Folders = {QDir(workspace.Home.DatabasesFolder()).filePath(u"SAVES"_qs), workspace.Home.TempFolder()};
    calls.ProgramFolder = workspace.Home.ProgramFolder();
    // A late sign-in closes the bar; its drawing and slides wait in the workspace for the bar shown after it.
    calls.ToolsKeeper = &workspace;
    calls.Sound = &workspace.Sound;
    calls.Spoken = [&course](const PlayQuestion& question) { return SpokenQuestionOf(course.Bank(), question); };
    calls.MediaOnly = [&course](const PlayQuestion& question) {
        const std::optional<Question> found = question.IsBlank() ? std::nullopt : course.Bank().Find(question.Id);
        return found && found->Type == QuestionType::MediaOnly;
    };
    calls.FreeResponse = [&course](const PlayQuestion& question) {
        const std::optional<Question> found = question.IsBlank() ? std::nullopt : course.Bank().Find(question.Id);
        return found && found->IsFreeResponse();
    };
    calls.StoreCapture = [&course, &workspace](const QString& picture) -> std::optional<QuestionId> {
        try {
            return StoreScreenshotQuestion(course, picture, workspace.Wall.Today());
        } catch (const DatabaseError& error) {
            WriteDebugLog(u"A captured question could not be stored: %1"_qs.arg(MessageOf(error)));
            return std::nullopt;
        }
    };
    calls.ShowImpromptuMenu = [&windows, &workspace, shown = QPointer<ActivityBar>(&bar)] {
        return ShowImpromptuMenu(windows, shown, true, workspace.Responders.TeacherKeypad());
    };
    calls.Impromptu = ImpromptuSources(workspace, windows, course, &bar, responders ? &responders->Remote() : nullptr);
}

/// The bar stands over the page that the main window shows behind it, in place of the desktop. Returns the bar, which
/// deletes itself as it closes.
ActivityBar& RunPoll(ScreenHost& host, GameWorkspace& workspace, WindowStack& windows, OpenCourse& course,
                     ResponderProgram* responders, const PollSaveCall& save, std::function<void()> done) {
    Game& game = *workspace.CurrentGame;
    const GameScreenKit kit(host, windows, workspace, responders);
    // The question's window lives as long as the bar: closed from outside, as by the window manager, it is only put
    // away, as its own close button puts it, and the next question shows in it again.
    auto* viewer = new QuestionViewer(course, workspace.Time, workspace.MinQuestionTextSize);
    ActivityBar::Calls calls{
        // A save that fails is said, and the poll goes on from where it was.
        .SaveSession = [&host, &workspace, &course,
                        &game](bool force) { SessionSaveOfferingRetry(host, workspace, course, game, force)(); },
        .CorrectAnswer = [&course](const PlayQuestion& shown) { return CorrectPlace(course.Bank(), shown); },
        // As the students' devices and the other games count them: five picture answers are four choices.
        .AnswerCount =
            [&course, &game](const PlayQuestion& shown) {
                return ShownAnswerCount(course.Bank(), shown, game.Options().MaxAnswerChoices());
            },
        .TimesOf =
            [&course, &game](const PlayQuestion& shown) {
                return CalculateReadingTimes(course.Bank(), shown, game.Options());
            },
        .ConfirmClose = {},
        .Closed = {},
        .StoreRespondersStayLit = [&workspace](bool stayLit) { StoreRespondersStayLit(workspace, stayLit); },
    };
    auto* bar = new ActivityBar(game, workspace.Time, workspace.Responders.TeacherKeypad(), std::move(calls));
    bar->setAttribute(Qt::WA_DeleteOnClose);
    bar->SetViewer(viewer);
    // The page behind the bar stands for the desktop: whether the teacher has it, the bar, a window beside it or
    // another program, the bar takes the class's answers.
    kit.StandInForMainWindow(*bar);
    QObject::connect(bar, &QObject::destroyed, viewer, &QObject::deleteLater);
    // The bar is told afterwards, so that it can close itself.
    ActivityBar::Calls& kept = bar->Hooks();
    kept.Course = &course;
    kept.Responders = &workspace.Responders;
    if (ActivityScreens* devices = kit.Devices())
        TellDevicesOfPoll(*devices, workspace, windows, *bar);
    // During play Yes keeps the game among the saved activities, to resume later as every game is; after the end it
    // records the session's results, and the poll itself is offered to be kept while it is not a saved one.
    // The questions and the save dialog stand over the page behind the bar, which outlives it: the bar may go while
    // they run, as when the poll is ended from a device, and must not take them with it.
    kept.AskSave = [&host, save, &workspace, &course, &game, shown = QPointer<ActivityBar>(bar)] {
        // The save dialog stands over the page, not over the bar, which is a window of its own: the bar is held off,
        // greyed, as the boxes before the dialog hold it, so that its buttons decide nothing beneath the teacher's
        // questions. The class's answers still reach it through the responders.
        const bool holdOff = shown && shown->isEnabled();
        if (holdOff)
            shown->setEnabled(false);
        const auto giveBack = qScopeGuard([shown, holdOff] {
            if (holdOff && shown)
                shown->setEnabled(true);
        });
        const ClosingCalls calls{
            .KeepGame = [&host, save] { return save(host, false, nullptr); },
            .RecordSession = [&workspace, &course, &game] { return SaveSessionNow(workspace, course, game, true); },
            // No to recording takes back out what the end of the poll recorded, and the game has then ended as the
            // teacher meant: a crash must not offer it back without its session.
            .DropSession =
                [&workspace, &course, &game] {
                    DropSessionNow(course, game);
                    workspace.Autosave.Discard();
                },
            .KeepActivity =
                [&host, save, &game] {
                    const GameState unplayed = BeforePlay(game.State());
                    return save(host, false, &unplayed);
                },
            .IsSaved = [&workspace] { return IsSavedActivity(workspace); },
            .EndPlay =
                [shown] {
                    if (shown)
                        shown->Flow().CloseOpenQuestion();
                },
        };
        return AskOnClosing(&host, game, calls) != Reply::Cancel;
    };
    // Nothing is decided beneath the teacher's questions: the poll's clock stands by the hold of his windows until
    // they are answered.
    kept.ConfirmClose = [bar, &kept] {
        return Confirm(bar, u"Are you sure you want to exit the activity?"_qs) && kept.AskSave();
    };
    kept.ShowMenu = kit.MenuOver(*bar);
    // The poll's clock stands by the rule of every game: under a window of the teacher's, and while the class's
    // responders are lost. The calls live as long as the bar.
    auto* holds = new GameScreenCalls;
    holds->HoldClocks.Follow([shown = QPointer<ActivityBar>(bar)](ClockHold why, bool held) {
        if (shown)
            shown->Flow().HoldClocks(why, held);
    });
    QObject::connect(bar, &QObject::destroyed, [holds] { delete holds; });
    kit.HoldClocks(*holds, *bar);
    kept.TeacherWindowBeside = holds->TeacherWindowBeside;
    // The teacher's press closes the guide and goes no further, as over the race and the tug of war; the guide names
    // what his keys do at the poll's moment once it has closed.
    kept.ShowWandGuide = kit.Guide(
        u"p"_qs, *bar, *bar, GameScreenKit::GuidePresses::CloseOnly,
        [shown = QPointer<ActivityBar>(bar)] { return shown ? shown->Flow().GuideLinesNow() : GuideLines{}; });
    kept.Closed = [bar, done = std::move(done)] {
        bar->close();
        done();
    };
    OfferImpromptuQuestions(workspace, windows, course, *bar, responders);
    const ActivityRecord::LoadType load = workspace.Activity.Load;
    bar->Begin(load == ActivityRecord::LoadType::Resumed    ? PollFlow::Opening::Resumed
               : load == ActivityRecord::LoadType::Reviewed ? PollFlow::Opening::Reviewed
                                                            : PollFlow::Opening::New);
    bar->Cells().SetFlashStatusStay(RespondersStayLit(IniFile::Load(GameSettingsFile(workspace.Home))));
    // The on-screen remote stands on the bar at its right end, so that it hides none of the bar, nor the start of the
    // question's lines and answers above it.
    if (responders) {
        const auto standOnBar = [responders, bar] { responders->Remote().StandOn(bar->geometry()); };
        if (responders->Remote().isVisible())
            standOnBar();
        bar->Hooks().ShowOnScreenRemote = [responders, standOnBar] {
            responders->Remote().ShowRemote();
            standOnBar();
        };
        bar->Hooks().RaiseOnScreenRemote = [responders] {
            if (responders->Remote().isVisible())
                responders->Remote().raise();
        };
        // Wherever the teacher drags it, the question and the grade chart stand beside it.
        viewer->MakeRoomFor(&responders->Remote());
        bar->Hooks().RemoteWindow = &responders->Remote();
    }
    return *bar;
}

/// What the page says once the activity on the bar is over. A session looked back on is named as it was played, for
/// the bar reviews a test, a race or a tug of war as well as a poll.
QString OverText(const OpenCourse* course, const Game& game) {
    ActivityKind played = game.Kind();
    if (game.State().Session.Reviewing && course)
        if (const std::optional<SessionRow> row = course->TableOf<SessionRow>().Find(game.State().Session.Id))
            played = KindOfSessionType(row->Type);
    switch (played) {
        case ActivityKind::Timeline:
        case ActivityKind::QuickTest: return u"The test is over."_qs;
        case ActivityKind::Race: return u"The race is over."_qs;
        case ActivityKind::Tug: return u"The tug of war is over."_qs;
        case ActivityKind::TeamBoard:
        case ActivityKind::GradedBoard: return u"The game is over."_qs;
        case ActivityKind::Poll: break;
    }
    return u"The poll is over."_qs;
}

/// The page behind the poll's bar and viewer. While the poll runs it stays empty, so that a teacher who hides the
/// viewer sees the desktop's colour and not a screen of the flow; once the poll is over and its question put away,
/// the class reads there, large, that it is over, rather than an empty page over the bar.
QWidget* PollBackdrop(const Game& game, const QString& overText) {
    auto* page = new QWidget;
    page->setObjectName(u"frmPollBackdrop"_qs);
    auto* title = new QLabel(page);
    title->setObjectName(u"lblPollName"_qs);
    auto* over = new QLabel(overText, page);
    over->setObjectName(u"lblPollOver"_qs);
    for (QLabel* label : {title, over}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // On the dark page of the program's screens.
        label->setStyleSheet(u"color: white; background: transparent;"_qs);
    }
    SetScaledFont(*title, 28);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    SetScaledFont(*over, 22);
    // High on the page: the statistics menu that follows the poll's end opens in its middle and must not cover it.
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(over);
    layout->addStretch(6);
    ScaleWithSize(*page);
    const auto follow = [title, over, &game] {
        const bool ended = game.State().Options.Mode() == GameMode::Recording;
        title->setText(game.State().Session.Name.trimmed());
        title->setVisible(ended && !title->text().isEmpty());
        over->setVisible(ended);
    };
    follow();
    QObject::connect(&game, &Game::OptionChanged, page, [follow](int number) {
        if (number == OptionNumber(Opt::GameMode))
            follow();
    });
    return page;
}

}  // namespace

/// A poll runs on the docked bar with its question above, in front of a page of its own. The bar asks whether to keep
/// the poll as it closes, and the page's own close is the bar's, so that the teacher is asked once.
void ShowPollScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                    PollSaveCall save, NextScreen next) {
    // As every game, the poll lets go of the server as it ends, but keeps it for a late sign-in.
    if (responders && responders->ServerInUse())
        next = LettingGoOfServer(responders->Link(), std::move(next));
    QWidget* page = PollBackdrop(*workspace.CurrentGame, OverText(workspace.Course(), *workspace.CurrentGame));
    // Set once the bar is up, and cleared as it closes, having asked what to keep.
    const auto bar = std::make_shared<QPointer<ActivityBar>>();
    const auto barClosed = std::make_shared<bool>(false);
    const auto leave = [&host, &workspace, save, next, bar, barClosed] {
        // The screens go on from the bar's close, which asked and was answered: there is nothing left to ask.
        if (*barClosed)
            return WriteDebugLog(u"The poll has closed: the page's close waits for the next screen"_qs);
        if (*bar)
            return (*bar)->Close();
        if (AskSaveActivity(&host, *workspace.CurrentGame, [&] { return save(host, true, nullptr); }) != Reply::Cancel)
            next(Screen::MainMenu);
    };
    // The poll's own page stands behind the bar before its first question shows, which may open a box at once, as
    // for a file that cannot be found: the set-up's last page must not stand there meanwhile.
    host.ShowPage(page, leave);
    *bar = &RunPoll(host, workspace, windows, *workspace.Course(), responders, save, [&workspace, next, barClosed] {
        *barClosed = true;
        // Late students sign in on the set-up screen, which then brings the poll back where it was.
        const GameMode mode =
            workspace.CurrentGame ? workspace.CurrentGame->State().Options.Mode() : GameMode::Preparing;
        if (mode == GameMode::LateSignIn) {
            workspace.Activity.Load = ActivityRecord::LoadType::Resumed;
            return next(Screen::SetUp);
        }
        next(Screen::MainMenu);
    });
}
