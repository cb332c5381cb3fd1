#include "responders/program/ui/responder_program.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/help_window.h"
#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "common/ui/message_window.h"
#include "platform/system/failure.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/screen_edge_dock.h"
#include "platform/widgets/window_stack.h"
#include "platform/widgets/window_system_clock.h"
#include "responders/program/ui/class_notice.h"
#include "responders/program/ui/desk_refusal_note.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_detection.h"
#include "responders/responder_hub.h"
#include "responders/responder_presence.h"
#include "responders/responder_settings.h"
#include "responders/routing_diagnostics.h"
#include "responders/serial/clicker_assignments.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/responder_services.h"
#include "responders/serial/system_serial_lines.h"
#include "responders/serial/ui/clicker_setup_windows.h"
#include "responders/serial/ui/remote_assignment_window.h"
#include "responders/serial/ui/responder_settings_window.h"
#include "responders/server/activity_screens.h"
#include "responders/server/server_link.h"
#include "responders/server/stand_in_server.h"
#include "responders/server/teacher_pin.h"
#include "responders/server/ui/link_prompts.h"
#include "responders/server/ui/server_help_window.h"
#include "responders/server/ui/teacher_pin_setup.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/held_back_clicks.h"
#include "responders/ui/joke_mode.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/logged_clicks.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/routing_diagnostics_window.h"
#include "responders/ui/wand_guide_window.h"
#include "responders/ui/wand_tester_window.h"

namespace {

/// The stored answers of the settings keep the kind of on-screen remote the teacher takes at the start as this type.
constexpr int kVirtualWandMessage = 1;

constexpr const char* kStatisticsTold = "statisticsToldToDevices";

/// `tutorial` opens the responders' help, which the window offers as it closes. The wands' pictures, with the choice
/// of the mouse, are shown wherever the program folder has the marker that asks for them.
DetectionWindow::Options DetectionOptions(const Installation& home, std::function<void()> tutorial) {
    const IniFile ini = IniFile::Load(home.ProgramFile(u"QUOVLET.INI"_qs));
    return {.PicturePanel = QFile::exists(home.ProgramFile(u"WAND_DETECT.SWF"_qs)),
            .TrialPackAddress = ini.GetString(u"Web"_qs, u"TrialPack"_qs),
            .ShowTutorial = std::move(tutorial)};
}

}  // namespace

ResponderProgram::ResponderProgram(const Installation& home, ResponderHub& hub, RunWindow run, QWidget* parent)
    : home_(home), hub_(hub), parent_(parent) {
    // Each window opens in the middle of its screen, at the size it asks for.
    run_ = [run = std::move(run)](QWidget& window) {
        // The whole of what it asks for, as far as the screen has room: a window's own adjustment stops at two thirds
        // of the screen, which a window grown for a projector passes, and squeezes its rows into what is left.
        window.ensurePolished();
        const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        window.resize(window.sizeHint().expandedTo(window.minimumSizeHint()).boundedTo(screen->availableSize()));
        CenterWindow(&window);
        run(window);
    };
    const QString ini = home.ProgramFile(u"QUOVLET.INI"_qs);
    settings_ = std::make_unique<ResponderSettings>(ini);
    presence_ = std::make_unique<ResponderPresence>();
    lines_ = std::make_unique<SystemSerialLines>(*settings_);
    services_ = std::make_unique<ResponderServices>(*settings_, hub, *lines_);
    diagnostics_ = std::make_unique<RoutingDiagnostics>();
    services_->Input.TextRead = [this](const QString& text) { diagnostics_->NoteReceiverText(text); };
    prompts_ = std::make_unique<WindowLinkPrompts>(parent);
    notice_ = std::make_unique<ClassNotice>(parent);
    deskRefusals_ = std::make_unique<DeskRefusalNote>(hub);
    // Practice with the on-screen responder needs a server; ours stands in where the teacher asks for it.
    if (IniFile::Load(ini).GetFlag(u"Server"_qs, u"StandIn"_qs))
        standIn_ = std::make_unique<StandInServer>(settings_->ServerPreferencesPath());
    link_ = std::make_unique<ServerLink>(settings_->ServerPreferencesPath(), *prompts_);
    const TeacherPin pin(home.SettingsFile(), home.Cipher());
    screens_ = std::make_unique<ActivityScreens>(
        *link_, hub, [pin] { return pin.Read(); }, [this] { return settings_->TeacherKeypad(); });
    // A menu or message box on top is answered from the teacher's device as well: the link shows it there.
    QObject::connect(&hub, &ResponderHub::TopChanged, link_.get(), [this](QObject* window) {
        if (!serverInUse_ || !window)
            return;
        const QString name = window->objectName();
        if (name == u"frmQMenu")
            menu_ = window;
        // So is the save of the activity, which the teacher answers from the device too: without it the device would go
        // on showing the game's screen and read his keys as that screen's.
        // And the server's help, whose keys are not the game's, and the question chooser and the random selection
        // opened over a game, for an impromptu question or a game played on.
        // A dialog of the window stack that the remote works too, as the chooser's prefixes or a preview: without it
        // the device would go on showing the window beneath and offer keys that the dialog refuses.
        // And the guide over a game that passes none of his keys on: the game's menu would offer what only closes it.
        auto* widget = qobject_cast<QWidget*>(window);
        const bool dialog = widget && dynamic_cast<const DialogPresses*>(&WindowStack::AnsweringFor(*widget));
        const auto* guide = qobject_cast<const WandGuideWindow*>(window);
        if (name == u"frmQMenu" || name == u"frmMsgBox" || name == u"frmSaveActivity" || name == u"frmInputBox" ||
            name == u"frmRenHelp" || name == u"frmSelect" || name == u"frmRandom" || dialog ||
            (guide && !guide->PassesPressesOn()))
            link_->OnModalMessage(window);
        // A statistics window gives the teacher's device the statistics menu while it is open, once however often it
        // comes back to top.
        if ((name == u"GradeDistribution" || name == u"QuestionResults") &&
            !window->property(kStatisticsTold).toBool()) {
            window->setProperty(kStatisticsTold, true);
            screens_->OnShowStats();
            QObject::connect(window, &QObject::destroyed, link_.get(), [this] { screens_->OnStatisticsClosed(); });
        }
    });
    // The teacher's device lists what the box or menu on top offers.
    screens_->ReadModalChoices([this]() -> std::optional<DeviceChoices> {
        auto* window = qobject_cast<QWidget*>(link_->MessageForm());
        if (!window)
            return std::nullopt;
        if (const auto* offers = dynamic_cast<const OffersDeviceChoices*>(&WindowStack::AnsweringFor(*window)))
            return offers->ChoicesForDevice();
        return std::nullopt;
    });
    // And what he types there fills the input box on top.
    screens_->TypeInModal([this](const QString& text) {
        auto* window = qobject_cast<QWidget*>(link_->MessageForm());
        if (!window || !window->isVisible())
            return PressResult::Refused(u"no box on top takes typed text"_qs);
        if (auto* offers = dynamic_cast<OffersDeviceChoices*>(&WindowStack::AnsweringFor(*window)))
            return offers->TakeTypedText(text);
        return PressResult::Refused(u"the window on top takes no typed text"_qs);
    });
    link_->MenuShown = [this] {
        const auto* menu = qobject_cast<const QWidget*>(menu_.data());
        return std::pair(menu != nullptr, menu && menu->isVisible());
    };
    remote_ = std::make_unique<OnScreenRemote>(
        hub, *settings_, [this] { return services_->Input.FirstReader(); }, link_.get());
    remote_->ShowServerHelp = [this] { OpenServerHelp(); };
    keyboard_ = std::make_unique<KeyboardPresses>(hub);
    heldBackClicks_ = std::make_unique<HeldBackClicks>(hub, *remote_);
    inputClock_ = std::make_unique<WindowSystemClock>();
    hub.UseInputClock([clock = inputClock_.get()] { return clock->Now(); });
    services_->Ports.PresenceChanged = [this](int port, bool present) {
        TellReceiverPresence(port, present);
        presence_->TellReceiver(port, present);
    };
    link_->PresenceChanged = [this](bool present) {
        if (present)
            TellPresence(u"The wireless server is back"_qs,
                         u"The wireless server is running again: the devices' presses arrive."_qs, true);
        else
            TellPresence(u"The wireless server went away"_qs,
                         u"The wireless server has stopped: no press of the devices arrives until it is started "
                         u"again. It is found again as soon as it runs."_qs,
                         false);
    };
    // What stands for the server is whether a game must hold for it: not once the teacher goes on without it, nor once
    // the game it went away from has been left, though it is still looked for then.
    QObject::connect(link_.get(), &ServerLink::AwayChanged, presence_.get(),
                     [presence = presence_.get()](bool away) { presence->TellServer(!away); });
}

void ResponderProgram::TellReceiverPresence(int port, bool present) {
    const QString title = present ? u"The receiver is back"_qs : u"The receiver was unplugged"_qs;
    const QString text =
        present ? u"The receiver on COM%1 is plugged in again: the class's presses arrive."_qs.arg(port)
                : u"The receiver on COM%1 is gone: no press of the class arrives until it is plugged in again."_qs.arg(
                      port);
    TellPresence(title, text, present);
}

void ResponderProgram::TellPresence(const QString& title, const QString& text, bool present) {
    WriteDebugLog(u"Told the teacher: "_qs + title);
    notice_->Tell(title, text, present);
}

ResponderProgram::~ResponderProgram() {
    hub_.UseInputClock({});
}

bool ResponderProgram::ServerInUse() const {
    return serverInUse_ && !link_->Declined();
}

void ResponderProgram::SignedOn(const QString& studentSettingsPath, const QString& userId) {
    services_->Input.FirstWandRecord = [studentSettingsPath, userId] {
        try {
            WriteIniString(studentSettingsPath, u"StudentSettings:"_qs + userId, u"KeyboardLayout"_qs, u"WAND"_qs);
        } catch (const Failure&) {
            // A note of the layout is not worth a press: the press goes on.
        }
    };
}

void ResponderProgram::StartUp() {
    const TeacherPin pin(home_.SettingsFile(), home_.Cipher());
    serverInUse_ = AskUseServerResponders(parent_, *link_, pin, {.Store = &home_});
    // The class answers on the server's devices, and the on-screen remote is the simulator of one, whatever wand an
    // earlier run stored.
    settings_->UseServerResponders(serverInUse_);
    DetectionStep step{.Services = *services_,
                       .Run = run_,
                       .ProgramFolder = home_.ProgramFolder(),
                       .ServerInUse = serverInUse_,
                       .Options = DetectionOptions(home_, [this] { OpenWandHelp(); }),
                       .Remote = remote_.get(),
                       .RememberedWand = GetStoredDefaultButton({.Store = &home_, .MessageType = kVirtualWandMessage}),
                       .Parent = parent_,
                       .RunChoice = [this](QDialog& list) { RunListChoice(list); }};
    (void)PreDetect(step, false);
}

bool ResponderProgram::ChooseOnScreenWand() {
    DetectionStep step{.Services = *services_,
                       .Run = run_,
                       .ProgramFolder = home_.ProgramFolder(),
                       .ServerInUse = ServerInUse(),
                       .Remote = remote_.get(),
                       .Parent = parent_,
                       .RunChoice = [this](QDialog& list) { RunListChoice(list); }};
    return PreDetect(step, true);
}

void ResponderProgram::OpenSettings() {
    if (services_->Input.FirstReader()) {
        RunClickerSetup(*services_, run_, parent_);
        return;
    }
    ResponderSettingsWindow::Actions actions{.Detect = [this] {
        DetectionStep step{.Services = *services_,
                           .Run = run_,
                           .Options = DetectionOptions(home_, [this] { OpenWandHelp(); }),
                           .Parent = parent_};
        return ShowDetectionWindow(step);
    }};
    if (serverInUse_ && link_->IsInstalled())
        actions.SetUpTeacherPin = [this] { SetUpTeacherPin(); };
    if (settings_->ClickerSupportInstalled())
        actions.SetUpClickers = [this] { RunClickerSetup(*services_, run_, parent_); };
    actions.OpenDiagnostics = [this] { OpenDiagnostics(); };
    ResponderSettingsWindow window(*services_, std::move(actions), parent_);
    run_(window);
}

void ResponderProgram::OpenDetection() {
    DetectionStep step{.Services = *services_,
                       .Run = run_,
                       .Options = DetectionOptions(home_, [this] { OpenWandHelp(); }),
                       .Parent = parent_};
    std::ignore = ShowDetectionWindow(step);
}

void ResponderProgram::OpenTester() {
    WandTesterWindow window(hub_, *settings_, parent_);
    run_(window);
}

void ResponderProgram::OpenWandHelp() {
    ShowHelp(parent_, u"responders"_qs,
             {{u"btnWandTester"_qs, u"Wand Tester"_qs, [this] { OpenTester(); }},
              {u"btnServerHelp"_qs, u"Renaissance Help"_qs, [this] { OpenServerHelp(); }}},
             [this](QDialog& dialog) {
                 // The teacher's Clear or Left closes it, as any dialog of the stack that has no keys of its own.
                 const QPointer<DialogPresses> presses = new DialogPresses(dialog, settings_->TeacherKeypad());
                 const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
                 run_(dialog);
             });
}

void ResponderProgram::OpenDiagnostics() {
    RoutingDiagnosticsWindow window(*diagnostics_, parent_);
    run_(window);
}

void ResponderProgram::OpenServerHelp() {
    ServerHelpWindow window(
        QDir(home_.ProgramFolder()).filePath(u"Bitmaps/2Know Guide"_qs), [this] { return settings_->TeacherKeypad(); },
        parent_);
    run_(window);
}

void ResponderProgram::SetUpTeacherPin() {
    std::ignore = ::SetUpTeacherPin(parent_, TeacherPin(home_.SettingsFile(), home_.Cipher()));
}

void ResponderProgram::ShowGuide(const QString& name, PressForward passOn, QWidget* beneath,
                                 std::vector<GuideNumberKeys> numbers, std::optional<GuideMoves> moves,
                                 std::optional<TeachersKeyboard> keyboard) {
    const ResponderKind kind = settings_->Kind();
    // Its picture of the remote and what each key does stay in sight beside the on-screen remote that the teacher
    // works the game with, where the screen leaves the room, as the remote stands over the guide's side otherwise.
    const QScreen* screen = parent_ && parent_->screen() ? parent_->screen() : QGuiApplication::primaryScreen();
    const QSize room = remote_ && screen ? remote_->RoomBesideIn(AreaFreeOfDockedBars(*screen)).size() : QSize();
    WandGuideWindow window({.PicturePath = QDir(GuideFolder(home_.ProgramFolder(), kind)).filePath(name + u".png"_qs),
                            .Kind = kind,
                            .Keyboard = std::move(keyboard),
                            .TeacherKeypad = settings_->TeacherKeypad(),
                            .PassOn = std::move(passOn),
                            .Numbers = std::move(numbers),
                            .Moves = std::move(moves),
                            .Beneath = beneath,
                            .Room = room},
                           parent_);
    OpenBesideRemote(window, remote_.get(), WithoutRoom::RemoteStays);
    run_(window);
}

bool ResponderProgram::AssignRemotes(const CourseDatabase& course, UserId teacher, std::optional<ClassId> fixedClass) {
    std::shared_ptr<ClickerReader> reader = std::dynamic_pointer_cast<ClickerReader>(services_->Input.FirstShared());
    if (!reader) {
        reader = std::make_shared<ClickerReader>(hub_, settings_->ClickerTeacherId());
        services_->Input.AddReader(reader);
    }
    reader->OnScreenRemoteShown = [this] {
        return remote_->isVisible() && settings_->Kind() == ResponderKind::Clicker;
    };
    RemoteAssignmentWindow window(
        *services_, course, teacher, reader, fixedClass, [this] { RunClickerSetup(*services_, run_, parent_); },
        parent_);
    run_(window);
    if (fixedClass)
        reader->MapRemotes(ClickerMapOf(course, *fixedClass));
    return window.WentOn();
}

bool ResponderProgram::CheckClickerSetUp(const CourseDatabase& course, UserId teacher,
                                         std::optional<ClassId> playingClass) {
    if (!remote_->isVisible() && !services_->Input.FirstReader() && settings_->ClickerSupportInstalled() &&
        Confirm(parent_,
                u"The Quovlet! has detected that you have H-ITT remote support installed on your system, but "
                "you have not configured any receivers.\r\n\r\nWould you like to configure receivers now?"_qs))
        RunClickerSetup(*services_, run_, parent_);
    if (settings_->Kind() != ResponderKind::Clicker || !services_->Input.FirstReader())
        return true;
    return AssignRemotes(course, teacher, playingClass);
}

void ResponderProgram::RunMessageBox(MessageWindow& box) {
    const ResponderKind kind = settings_->Kind();
    if (kind == ResponderKind::Clicker || kind == ResponderKind::MiniWand || serverInUse_)
        MessageBoxPresses::PrefixCaptions(box);
    // A child of the box on the heap: a box whose owner is closed while it is open goes, and takes this with it.
    const QPointer<MessageBoxPresses> presses = new MessageBoxPresses(box, [this] { return hub_.TeacherKeypad(); });
    const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
    RunHoldingOffOthers(box);
}

void ResponderProgram::RunInputBox(QDialog& box) {
    const QPointer<InputBoxPresses> presses = new InputBoxPresses(box, hub_.TeacherKeypad());
    const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
    RunHoldingOffOthers(box);
}

void ResponderProgram::RunFileDialog(QDialog& dialog) {
    const QPointer<DialogPresses> presses =
        new DialogPresses(dialog, hub_.TeacherKeypad(), DialogPresses::Keys::FileChooser);
    const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
    RunHoldingOffOthers(dialog);
}

void ResponderProgram::RunListChoice(QDialog& list) {
    const QPointer<DialogPresses> presses = new DialogPresses(list, hub_.TeacherKeypad(), DialogPresses::Keys::List);
    const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
    // Its buttons' Alt keys are logged as they answer it, as a box's are.
    auto* clicks = new LoggedClicks(list);
    for (QPushButton* button : list.findChildren<QPushButton*>())
        clicks->LogShortcutOf(*button);
    RunHoldingOffOthers(list);
}

void ResponderProgram::RunHoldingOffOthers(QWidget& box) {
    // As a box modal to the program would, it holds off every other window, but the on-screen remote answers it: the
    // stack does so for a window that asks to be modal.
    box.setWindowModality(Qt::ApplicationModal);
    // The teacher keeps the on-screen remote up to answer it: the box stands clear of the remote, as the other windows
    // opened over a game do.
    OpenBesideRemote(box, remote_.get());
    run_(box);
}

void ResponderProgram::StartJokeMode() {
    if (joke_)
        return;
    joke_ = std::make_unique<JokeMode>([] { return QApplication::activeWindow(); }, random_);
    joke_->Start();
}

BoxesOnStack::BoxesOnStack(ResponderProgram& responders, ResponderHub& hub, WindowStack& windows) {
    MessageWindow::SetPresenter([&responders](MessageWindow& box) { responders.RunMessageBox(box); });
    SetInputBoxRun([&responders](QDialog& box) { responders.RunInputBox(box); });
    SetFileDialogRun([&responders](QDialog& dialog) { responders.RunFileDialog(dialog); });
    // The shared windows' dialogs take no run of their own: they stand on the stack as the program's own windows do,
    // and clear of the on-screen remote as its boxes do.
    SetProgramDialogRun([&windows, &hub, &responders](QDialog& dialog) {
        OpenBesideRemote(dialog, &responders.Remote());
        RunWithTeacherPresses(dialog, windows, hub.TeacherKeypad(), DialogPresses::Keys::CloseOrAnswer);
    });
    // Their long work, the printing's, holds the stack's windows off from its top, where the hub sees it.
    SetProgramWorkRun([&windows](QWidget& window, const std::function<void()>& work) { windows.Hold(window, work); });
}

BoxesOnStack::~BoxesOnStack() {
    MessageWindow::SetPresenter({});
    SetInputBoxRun({});
    SetFileDialogRun({});
    SetProgramDialogRun({});
    SetProgramWorkRun({});
}
