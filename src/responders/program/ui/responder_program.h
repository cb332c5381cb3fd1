#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

#include "database/ids.h"
#include "platform/system/random_source.h"
#include "responders/answer_press.h"
#include "responders/guide_keys.h"
#include "responders/serial/ui/clicker_setup_windows.h"

class ActivityScreens;
class ClassNotice;
class DeskRefusalNote;
class JokeMode;
class HeldBackClicks;
class KeyboardPresses;
class MessageWindow;
class CourseDatabase;
class Installation;
class OnScreenRemote;
class ResponderHub;
class ResponderPresence;
class ResponderServices;
class ResponderSettings;
class RoutingDiagnostics;
class ServerLink;
class StandInServer;
class SystemSerialLines;
class WindowLinkPrompts;
class WindowStack;
class WindowSystemClock;

/// The responders of the game program for a run: made by main() beside the hub and kept to the end. It opens the
/// receivers at once; the program calls the rest from its start-up and its menus.
class ResponderProgram {
public:
    /// Windows run on the program's stack through `run`; `parent` is the program's main window, or null.
    ResponderProgram(const Installation& home, ResponderHub& hub, RunWindow run, QWidget* parent = nullptr);
    ~ResponderProgram();

    [[nodiscard]] ResponderSettings& Settings() const { return *settings_; }
    [[nodiscard]] ResponderServices& Services() const { return *services_; }
    [[nodiscard]] ServerLink& Link() const { return *link_; }
    [[nodiscard]] ActivityScreens& Screens() const { return *screens_; }
    [[nodiscard]] OnScreenRemote& Remote() const { return *remote_; }
    /// The keyboard's reader, which makes the keyboard's presses.
    [[nodiscard]] const KeyboardPresses& Keyboard() const { return *keyboard_; }
    /// Whether the receivers and the server are there now, as the teacher is told of them.
    [[nodiscard]] ResponderPresence& Presence() const { return *presence_; }
    /// Whether the server's responders are used in this run: chosen, and not gone on without since the server did not
    /// run (it is then looked for, and used again once found).
    [[nodiscard]] bool ServerInUse() const;

    /// Who signed on, and the students' settings file: the first wand record of the run notes his keyboard layout.
    void SignedOn(const QString& studentSettingsPath, const QString& userId);
    /// After sign-in: the question about the server's responders, then the responder step.
    void StartUp();
    /// The set-up screen's choice of the on-screen remote: which style of wand.
    /// False when the teacher cancelled the question.
    bool ChooseOnScreenWand();
    /// The receiver settings, or the clickers' own set-up when their reader is registered.
    void OpenSettings();
    void OpenDetection();
    void OpenTester();
    /// The guide on its responders' page, whose buttons open the wand tester and the server's help.
    void OpenWandHelp();
    /// What the routing of presses has kept for diagnosis this run.
    void OpenDiagnostics();
    void OpenServerHelp();
    void SetUpTeacherPin();
    /// The guide picture `name` for the kind in use; the teacher's press that closes it goes to `passOn`, whose answer
    /// is the guide's. `beneath`, the game under it whose question may be open, takes the students' presses meanwhile.
    /// `numbers` says what the teacher's number keys do there now, and `moves` what his key that goes on and his arrows
    /// do where that is not to go on and to move about. `keyboard`, where the teacher works the game at one keyboard,
    /// names the keyboard's keys that he has for the remote's.
    void ShowGuide(const QString& name, PressForward passOn, QWidget* beneath = nullptr,
                   std::vector<GuideNumberKeys> numbers = {}, std::optional<GuideMoves> moves = {},
                   std::optional<TeachersKeyboard> keyboard = {});
    /// The assignment of clickers to a class's students; the reader then maps that class. True through Next.
    bool AssignRemotes(const CourseDatabase& course, UserId teacher, std::optional<ClassId> fixedClass);
    /// Before the set-up's team pages: offers to set up the clickers' receivers when their software is installed but
    /// none is, then, with clickers in use, the assignment of their remotes to the class. False when the teacher left
    /// the assignment by Back.
    bool CheckClickerSetUp(const CourseDatabase& course, UserId teacher, std::optional<ClassId> playingClass);
    /// The about window's hidden joke, for the rest of the run.
    void StartJokeMode();
    /// Runs a message box on the program's stack, where the teacher's remote and the teacher's device of the server
    /// answer it too; with remotes that answer by letter, or the server's, its captions say which letter is which.
    void RunMessageBox(MessageWindow& box);
    /// A file chooser, on the stack as a box is, which the teacher's remote works (DialogPresses::Keys::FileChooser).
    void RunFileDialog(QDialog& dialog);
    /// Runs an input box on the program's stack, as a message box: the teacher's remote answers it (the select key
    /// and Right as OK, Clear and Left as Cancel), and the class's presses go to the game beneath.
    void RunInputBox(QDialog& box);
    /// A window that chooses from a list, on the stack as a box is: the teacher's Up and Down move through the list,
    /// the select key and Right take the row, Clear and Left cancel.
    void RunListChoice(QDialog& list);

private:
    /// Runs `box` on the stack as a box modal to the program would stand: every other window waits, but for the
    /// on-screen remote.
    void RunHoldingOffOthers(QWidget& box);
    /// Tells the teacher, over the class's screen, that the receiver on `port` went away or came back.
    void TellReceiverPresence(int port, bool present);
    /// A notice at the head of the class's screen that a way in of the class's presses went away or is back.
    void TellPresence(const QString& title, const QString& text, bool present);

    const Installation& home_;
    ResponderHub& hub_;
    RunWindow run_;
    QWidget* parent_;
    bool serverInUse_ = false;
    QPointer<QObject> menu_;  ///< The last pop-up menu that came to top, while it lives.
    std::unique_ptr<ClassNotice> notice_;
    std::unique_ptr<DeskRefusalNote> deskRefusals_;
    std::unique_ptr<ResponderSettings> settings_;
    std::unique_ptr<ResponderPresence> presence_;
    std::unique_ptr<SystemSerialLines> lines_;
    std::unique_ptr<ResponderServices> services_;
    std::unique_ptr<RoutingDiagnostics> diagnostics_;
    std::unique_ptr<WindowLinkPrompts> prompts_;
    std::unique_ptr<StandInServer> standIn_;
    std::unique_ptr<ServerLink> link_;
    std::unique_ptr<ActivityScreens> screens_;
    std::unique_ptr<OnScreenRemote> remote_;
    std::unique_ptr<KeyboardPresses> keyboard_;
    std::unique_ptr<HeldBackClicks> heldBackClicks_;
    /// The clock of the window system's stamps, by which the hub tells the input held back under another program.
    std::unique_ptr<WindowSystemClock> inputClock_;
    RandomSource random_;
    std::unique_ptr<JokeMode> joke_;
};

/// While it lives, every box and dialog that the program's windows ask for stands on `windows`, where the teacher's
/// remote works it: the message boxes, input boxes and file choosers (through `responders`), and the dialogs of the
/// windows shared with the other programs. Gone, they are modal again. One at a time; both must outlive it.
class BoxesOnStack {
public:
    BoxesOnStack(ResponderProgram& responders, ResponderHub& hub, WindowStack& windows);
    ~BoxesOnStack();
    BoxesOnStack(const BoxesOnStack&) = delete;
    BoxesOnStack& operator=(const BoxesOnStack&) = delete;
};
