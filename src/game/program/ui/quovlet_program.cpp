#include "game/program/ui/quovlet_program.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/box_growth.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "game/flow/game_workspace.h"
#include "game/flow/screens.h"
#include "game/flow/sign_on.h"
#include "game/flow/start_request.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/autosave_notice.h"
#include "game/flow/ui/login_page.h"
#include "game/flow/ui/question_import_window.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/splash_window.h"
#include "game/library/ui/library_page.h"
#include "game/library/ui/package_opener.h"
#include "game/model/game.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/sound/media_devices.h"
#include "game/sound/sound_handler.h"
#include "game/storage/activity_file.h"
#include "game/storage/user_questions.h"
#include "platform/system/ini_file.h"
#include "platform/system/processes.h"
#include "platform/system/scheduler.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/transition_cover.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"

namespace {

/// What the program does once someone is signed on: the course and the activity of the command line, or the game
/// that a crash left; then the first screen.
/// `quitting` tells that the program was told to quit meanwhile: its windows came back unanswered, and it goes no
/// further.
class Beginning {
public:
    Beginning(GameWorkspace& workspace, ScreenFlow& flow, ScreenHost& host, WindowStack& windows,
              ResponderProgram& responders, const bool& quitting)
        : workspace_(workspace),
          flow_(flow),
          host_(host),
          windows_(windows),
          responders_(responders),
          quitting_(quitting) {}

    void operator()() const {
        const StartRequest& start = workspace_.Switches.Start;
        OpenRequestedCourse(start);
        const bool resumed = workspace_.ResumeLeftGame(
            [this](const QString& question) -> std::optional<bool> {
                const Reply reply = MessageBox(&host_, question, Buttons::YesNo, Icon::Question, u"Quovlet!"_qs);
                if (reply == Reply::None)
                    return std::nullopt;
                return reply == Reply::Yes;
            },
            [this](const QString& problem) { MessageBox(&host_, problem, Icon::Exclamation); });
        if (quitting_)
            return;
        if (resumed) {
            WriteDebugLog(u"Resumed the game left behind: "_qs + DescribeGameInPlay(workspace_));
            return flow_.Start(Screen::Play);
        }
        if (!start.ActivityFile.isEmpty() && OpenActivityFile(start.ActivityFile))
            return flow_.Start(Screen::SetUp);
        if (start.Mode == StartMode::HardCopy && !start.ExamId.isEmpty() && workspace_.Course() &&
            OpenPaperTest(start.ExamId))
            return flow_.Start(Screen::SetUp);
        if (start.Mode != StartMode::Normal && workspace_.Course())
            return flow_.Start(Screen::Selection);
        flow_.Start(Screen::MainMenu);
    }

private:
    void OpenRequestedCourse(const StartRequest& start) const {
        if (start.AreaId < 0 || start.CourseId < 0)
            return;
        const CourseRecord* course = workspace_.Home.FindCourse(start.AreaId, start.CourseId);
        if (!course) {
            return MessageBox(&host_,
                              u"The course %1 of area %2 is not installed."_qs.arg(start.CourseId).arg(start.AreaId),
                              Icon::Exclamation);
        }
        try {
            workspace_.OpenCourseOf(*course);
        } catch (const DatabaseError& error) {
            MessageBox(&host_, MessageOf(error), Icon::Critical);
        }
    }

    /// The exam that Tovrel gave, as a timeline test of its versions; false, said to the teacher, when it cannot be
    /// read, and the teacher then chooses in the activity selection.
    bool OpenPaperTest(const QString& exam) const {
        GameState test(ActivityKind::Timeline);
        if (!ReadExamIntoGame(*workspace_.Course(), ExamId::FromText(exam), test)) {
            MessageBox(&host_, InvalidExamMessage({}), Icon::Critical);
            return false;
        }
        workspace_.CurrentGame = std::make_unique<Game>(std::move(test));
        WriteDebugLog(u"Paper test of exam "_qs + exam);
        return true;
    }

    bool OpenActivityFile(const QString& path) const {
        std::optional<OpenedActivity> opened = OpenNamedActivity(
            &host_, workspace_, path,
            [this](const QString& folder, bool same) {
                return QuestionImportWindow(&host_, workspace_, SiblingProgram(u"hennsvik"_qs), folder, same)
                           .Run(windows_) == 1;
            },
            windows_, [this](LibraryPage& chooser) { KeepLibraryBesideRemote(chooser, &responders_); });
        if (!opened)
            return false;
        // A package became one of the course's saved activities as it opened: its end offers nothing more to keep.
        if (opened->Saved)
            workspace_.Activity.TemplateId = opened->Saved->Key();
        const bool package = path.endsWith(QString::fromUtf16(kPackageExtension), Qt::CaseInsensitive);
        if (!package && opened->Game.Options.Mode() == GameMode::Preparing)
            workspace_.Activity.File = path;
        workspace_.CurrentGame = std::make_unique<Game>(std::move(opened->Game));
        return true;
    }

    GameWorkspace& workspace_;
    ScreenFlow& flow_;
    ScreenHost& host_;
    WindowStack& windows_;
    ResponderProgram& responders_;
    const bool& quitting_;
};

/// What stands behind the start-up's windows until the first screen: the program's background alone, as the windows
/// stand in the middle of the screen.
QWidget* MakeStartingPage() {
    auto* page = new QWidget;
    page->setObjectName(u"frmStarting"_qs);
    return page;
}

}  // namespace

int RunQuovlet(StartRequest request) {
    SplashWindow splash(request.Brand.isEmpty() ? u"Zorvane"_qs : request.Brand);
    splash.show();
    CenterWindow(&splash);
    QCoreApplication::processEvents();

    const auto onlyOne = ClaimOnlyQuovlet(Installation::DefaultTempFolder());
    Installation installation =
        PrepareGameInstallation(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder(), request);
    WriteDebugLog(u"Quovlet starting"_qs);

    SystemScheduler scheduler;
    MediaDevices devices(scheduler);
    SoundHandler sound(devices, {.Program = installation.ProgramFolder()});
    const IniFile settings = IniFile::Load(GameSettingsFile(installation));
    ResponderHub responders;
    responders.SetTeacherKeypad(settings.GetInteger(u"Wands"_qs, u"TeacherRemote"_qs, 0));
    // The password is needed for the sign-on alone; nothing keeps it after.
    const std::optional<SignedOnUser> known = UserWithoutAsking(installation, request);
    const bool refused = request.UserId && !known;
    request.Password.reset();
    GameWorkspace workspace(
        {.Home = installation, .Time = scheduler, .Sound = sound, .Responders = responders},
        {.Start = request, .Compat = Compatibility::Read(settings), .SpeechProblem = devices.SpeechProblem()});
    ScreenHost host(workspace.Colors);
    host.EnableTransitions(scheduler);
    // Closed from the window manager while a game takes no input, the window asks once the game can.
    host.KeepClosesFor(workspace.Input);
    // The game's windows stand one above the other on the stack, which alone knows which is on top: the responders
    // ask it. The screens stand beneath them in the program's own loop, so presses go to the page that the host
    // shows while no window stands above it.
    WindowStack windows;
    const StackTopWindows topWindows(responders, windows, &host);
    // The receivers open now; after sign-on the responder step asks what the class answers with.
    ResponderProgram responderProgram(
        installation, responders, [&](QWidget& window) { windows.Run(window, WindowStack::Beneath::Disable); }, &host);
    // Message boxes, input boxes, file choosers and the dialogs of the windows shared with the test maker stand on the
    // stack too, where the teacher's remote works them as it works the game's own windows.
    const BoxesOnStack boxes(responderProgram, responders, windows);
    // A key that the keyboard's reader made a press of waits under the black for the page that comes up out of it,
    // which logs it with what it did: the black keeps it from the controls without a line of its own.
    host.Transition()->SetTakenAsPress(
        [&responderProgram](const QKeyEvent& key) { return responderProgram.Keyboard().TakenAsPress(key); });
    // The class reads the boxes from across the room, as it reads the screens behind them.
    SetBoxesGrowWithScreen(true);
    const auto growthGone = qScopeGuard([] { SetBoxesGrowWithScreen(false); });
    TellOfAutosaveFailures(workspace.Autosave, host);
    ScreenFlow flow(workspace, QuovletScreens(host, windows, &responderProgram));
    QObject::connect(&flow, &ScreenFlow::Ended, qApp, [] { QCoreApplication::exit(EXIT_SUCCESS); });
    // Told to quit, every wait of the start-up returns at once, its windows unanswered: nothing after may take that
    // for the teacher's answer.
    bool quitting = false;
    auto quit = [&quitting] {
        quitting = true;
        QCoreApplication::exit(EXIT_SUCCESS);
    };
    const Beginning beginGame(workspace, flow, host, windows, responderProgram, quitting);
    // Once someone has signed on, the responders are settled first, one window after the other: the question about
    // the server's responders, the receivers and the window that looks for them. Only then is a game that a crash
    // left offered, to be played on what was found, and the first screen shows.
    const auto begin = [&] {
        host.ShowPage(MakeStartingPage(), quit);
        responderProgram.StartUp();
        if (!quitting)
            beginGame();
    };

    if (known) {
        workspace.SignOn(*known);
    } else {
        const QString refusal = refused ? u"The user name or the password is not correct."_qs : QString();
        host.ShowPage(new LoginPage(installation,
                                    {.SignedOn =
                                         [&](SignedOnUser user) {
                                             workspace.SignOn(std::move(user));
                                             begin();
                                         },
                                     .Exit = quit},
                                    refusal),
                      quit);
    }
    // The class sees this window from the back of the room: it fills the screen. Its place is set by hand first, so
    // that it does so without a window manager too, which would otherwise leave it at its own size in a corner.
    if (const QScreen* screen = host.screen())
        host.setGeometry(screen->availableGeometry());
    host.showMaximized();
    // Started from the test maker, the class's screen must come in front of the window that started it, which still
    // has the keyboard and would otherwise stay on top.
    host.raise();
    host.activateWindow();
    splash.close();
    QTimer::singleShot(0, &host, [&] {
        WriteDebugLog(known ? u"Signed on"_qs : u"Login shown"_qs);
        if (known)
            begin();
    });
    const int exitCode = QApplication::exec();
    if (workspace.InstallAtExit)
        RunCommand([&] { workspace.InstallAtExit->Run(); });
    return exitCode;
}
