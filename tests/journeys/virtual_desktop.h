#pragma once

#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <optional>

/// An X server of its own with a window manager, where a test works the built programs from the keyboard. They see an
/// empty home folder and no printer. Nothing that was started here outlives the object, or a test that is killed.
///
/// Whatever does not happen in time throws, and so fails the test.
class VirtualDesktop {
public:
    /// The size of a classroom's projector that most journeys play on.
    static constexpr QSize kUsualScreen{1024, 768};

    /// Whether a window manager frames the windows, places them and gives them the keyboard, as on a teacher's desktop,
    /// or none does, as on a bare X server, where the program must give its windows the keyboard itself.
    enum class Manager { Openbox, None };

    explicit VirtualDesktop(QSize screen = kUsualScreen, Manager manager = Manager::Openbox);
    ~VirtualDesktop();

    QString HomePath(const QString& name) const { return home_.filePath(name); }
    QString ProgramFolder() const { return HomePath(u"programs"_qs); }
    QString TempFolder() const { return HomePath(u"state/zorvane"_qs); }

    void Start(const QString& program, const QStringList& arguments = {});
    /// Puts a program named `name` that runs the shell's `script` where the programs started from now on look first,
    /// as a program of the desktop's that the tested one calls on.
    void InstallProgram(const QString& name, const QString& script);
    /// Starts `program` in `process` as another client of this desktop beside the tested program, which the searches
    /// for the tested program's windows do not find.
    void StartBeside(QProcess& process, const QString& program, const QStringList& arguments) {
        Launch(process, program, arguments);
    }
    /// The exit code of that program.
    int AwaitExit();
    /// Ends that program at once, as a crash or a power cut does, with no chance to tidy up; waits for its end.
    void KillTheProgram();

    /// Waits until the keyboard has gone on from the window awaited last to one with exactly this title.
    void AwaitWindow(const QString& title);
    /// Waits for a window with this title that has not had the keyboard before, such as a new question; false when
    /// none came within `milliseconds`.
    [[nodiscard]] bool AwaitNewWindow(const QString& title, int milliseconds);

    /// The window system's id of the window awaited last, in decimal, as the program's log names its windows.
    [[nodiscard]] QString AwaitedWindowId() const { return awaited_.Id; }

    /// Waits until a window with exactly this title has the keyboard, whether it is the one awaited last, which has it
    /// again, or another, as a window of a program that the tested one waits for.
    void AwaitInFront(const QString& title);

    /// Waits until a window with exactly this title that was not awaited before shows, whether or not it takes the
    /// keyboard, as the on-screen remote beside the window that has it.
    void AwaitShown(const QString& title);

    /// Presses `keys` again until a window titled `title` that has not had the keyboard before has it, for keys that
    /// a window drops while it comes up.
    void PressUntilNewWindow(const QString& keys, const QString& title);

    /// Brings the program's window with exactly this title to the front with the keyboard, as a click on it does,
    /// and waits until it has it.
    void Activate(const QString& title);

    /// Closes the largest of the program's windows with exactly this title from the window manager, as the close
    /// button of its title bar does, while another of its windows may stand in front of it.
    void CloseLargestWindow(const QString& title);

    /// Stops the window manager, as a machine too busy to give it a turn: a window that the program shows meanwhile is
    /// neither put on the screen nor given the keyboard until `ResumeTheWindowManager`, or the end of the desktop.
    void PauseTheWindowManager();
    void ResumeTheWindowManager();

    /// X key names with blanks between them: "alt+f b Return". A button's mnemonic acts a moment late, and a menu
    /// swallows the keys that follow its choice, so await the effect of either before pressing more.
    void Press(const QString& keys);
    void Type(const QString& text);
    /// A click of the left button at `point` of the screen, for a page whose button takes no key.
    void Click(QPoint point);
    /// The left button pressed at `from`, the mouse moved to `to` with it held, and released there.
    void Drag(QPoint from, QPoint to);

    /// The title of the window that has the keyboard, empty while none has it.
    [[nodiscard]] QString ActiveWindowTitle() { return ActiveWindow().Title; }
    /// The size of the window that has the keyboard, without the window manager's frame.
    [[nodiscard]] QSize ActiveWindowSize();
    /// Where the window that has the keyboard stands on the screen with the window manager's frame around it.
    [[nodiscard]] QRect ActiveWindowFrame();
    /// How far the window manager's frame reaches past each side of the window that has the keyboard: its border, its
    /// title bar, and a handle along the foot where the window may be sized.
    [[nodiscard]] QMargins ActiveWindowFrameExtents();
    /// The same for the program's shown window with exactly this title, as the on-screen remote.
    [[nodiscard]] QRect ShownWindowFrame(const QString& title);
    /// The same, or nothing while no such window shows, as a remote that gives way.
    [[nodiscard]] std::optional<QRect> FrameIfShown(const QString& title);
    /// Waits until that window stands with its frame at `frame`; false when it did not within `milliseconds`.
    [[nodiscard]] bool AwaitShownWindowAt(const QString& title, const QRect& frame, int milliseconds = 10'000);
    /// Waits until the program's window with exactly this title, as the on-screen remote, has gone or stands clear of
    /// the window that has the keyboard; false when it did not within `milliseconds`. A window that makes room for
    /// itself does so a moment after it shows, and the window manager may place it late.
    [[nodiscard]] bool AwaitClearOfActiveWindow(const QString& title, int milliseconds = 10'000);
    /// Waits until the window that has the keyboard stands whole on the screen, its frame too; false when it did not
    /// within `milliseconds`. A window manager may place a window past an edge a moment before the program fits it.
    [[nodiscard]] bool AwaitActiveWindowOnScreen(int milliseconds = 10'000);
    /// The size of the screen.
    [[nodiscard]] QSize ScreenSize() const { return screen_; }

    /// Writes the whole screen to `path` as a picture.
    void Capture(const QString& path);

private:
    struct Window {
        QString Id;
        QString Title;

        bool operator==(const Window&) const = default;
    };

    void KeepPrintouts() const;
    void Launch(QProcess& process, const QString& program, const QStringList& arguments = {});
    /// What xdotool wrote, and in `errors` what it wrote of its failures.
    QString Xdotool(const QStringList& arguments, QString* errors = nullptr);
    enum class Shown { Only, OrNot };
    /// The ids of the program's windows with exactly this title, the shown ones only or all, as they stood at one
    /// moment.
    QStringList FindWindows(const QString& title, Shown shown);
    /// Where the window stands with its frame, or nothing when it has gone meanwhile.
    std::optional<QRect> FrameOf(const QString& id);
    /// How far its frame reaches past each side (none without a frame), or nothing when it has gone meanwhile.
    std::optional<QMargins> FrameExtentsOf(const QString& id);
    Window ActiveWindow();
    QString ActiveWindowId();
    /// False when `happened` never held within `milliseconds`.
    bool AwaitFor(const std::function<bool()>& happened, int milliseconds);
    void Await(const QString& what, const std::function<bool()>& happened);

    QSize screen_;
    Manager manager_;
    QTemporaryDir home_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess server_;
    QProcess windowManager_;
    QProcess program_;
    Window awaited_;
    QStringList seen_;  ///< The windows awaited so far.
};
