#pragma once

#include <QPointer>

#include <functional>
#include <vector>

class QDialog;
class QEvent;
class QObject;
class QWidget;

/// Runs a dialog until it closes, as the program that opens it wants: on its window stack, say, where companion
/// windows stay usable. Unset, the dialog runs modally on its own.
using DialogRun = std::function<void(QDialog&)>;

/// Runs `dialog` by `run`, or modally when `run` is unset, and returns the dialog's result; Rejected when the dialog
/// went meanwhile, as with its owner.
int RunDialog(QDialog& dialog, const DialogRun& run);

/// How the program runs the dialogs of the windows that it shares with other programs, which take no run of their own:
/// on its window stack, say, where its remotes work them. Unset, as in a program without a stack, they are modal.
void SetProgramDialogRun(DialogRun run);
/// Runs `dialog` as the program runs such dialogs, and returns its result. Over a window modal to the application it
/// is modal too: a window of a stack would take no input there.
int RunProgramDialog(QDialog& dialog);

/// Runs `work`, which pumps events of its own, while `window` shows how far it has got, as the program runs such work:
/// on its window stack, say, which then holds its windows off until the work is done. Unset, or over a window modal to
/// the application, the work runs as it is, and the window is modal to the program if it asks to be.
using WorkRun = std::function<void(QWidget& window, const std::function<void()>& work)>;
void SetProgramWorkRun(WorkRun run);
void RunProgramWork(QWidget& window, const std::function<void()>& work);

/// Runs windows one above the other, each until it is hidden or destroyed. They are not modal to the application, so
/// companion windows such as an on-screen remote stay usable.
class WindowStack {
public:
    enum class Beneath { Hide, Disable };

    struct Hooks {
        /// A window has just been shown: the moment to discard input that was meant for another.
        std::function<void(QWidget&)> Opened;
        /// A window has come to the top, on opening or because the one above has gone. It now owns the remote input,
        /// which `answering` takes for it (see AnsweringFor).
        std::function<void(QWidget& window, QObject& answering)> CameToTop;
        /// A window that has come to the top stands on the screen and has the keyboard: the keys typed from now on go
        /// to it. Told once each time it comes to the top, as soon as both hold, which the window manager may make
        /// a while after it was shown.
        std::function<void(QWidget& window)> OnShowWithTheKeyboard;
        /// The mouse clicked `clicked`, in a window that the stack's windows stand over, which the stack keeps from it:
        /// the click does nothing, and `over` is the window on top that covers it. Told once a click.
        std::function<void(QWidget& clicked, QWidget& over)> ClickKeptOff;
    };

    WindowStack() = default;
    explicit WindowStack(Hooks hooks) : hooks_(std::move(hooks)) {}
    /// For the one that the stack tells of its windows, once it is made.
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    /// Shows `window` and returns when it has gone, with the window beneath as it was before. Beneath the first
    /// stands the window that owns it, which takes no clicks or keys meanwhile but keeps its look, and so does the
    /// family of that window (SetBeside). A window that asks to be modal to the program (`Qt::ApplicationModal`) holds
    /// off every other window of the program while it stands, greyed, as that modality would, but for the companions;
    /// it is not made modal, which would hold them off too. A click on a window held off is told (ClickKeptOff), and
    /// the keyboard that the window manager gives that window on the click goes back to the window on top.
    void Run(QWidget& window, Beneath beneath);

    /// Runs `work` here, in the caller's loop, with `window` standing for it on top of the stack: a progress window,
    /// which shows itself once the work takes long. Meanwhile every other window but the companions takes no clicks
    /// or keys, and `Holding` says so, while a window that the work opens stands above it as usual. Returns when the
    /// work has, or throws what it threw; the windows are as they were before either way.
    void Hold(QWidget& window, const std::function<void()>& work);
    /// Whether work held on top of the stack is running, with no window above it.
    [[nodiscard]] bool Holding() const;

    /// Marks `window` as a companion of the program's windows, such as an on-screen remote: no window of a stack holds
    /// it off.
    static void SetCompanion(QWidget& window);

    /// Tells `changed` each time a window comes onto the stack or leaves it, once the stack's windows stand as they
    /// will (Top() already says what is on top), for as long as `context` lives: for what must follow whether any
    /// window of the program stands over its page, as a game's clocks do. `changed` may open windows of its own.
    void Watch(QObject& context, std::function<void()> changed);

    /// Null when nothing is running.
    [[nodiscard]] QWidget* Top() const;
    /// Whether the window on top has gone, hidden or destroyed, while the loop that waits for it has yet to return:
    /// the windows beneath it are still covered meanwhile. Never for work held on top.
    [[nodiscard]] bool TopClosing() const;

    /// What reads a key of the keyboard typed at a window that a stack's windows stand over, which the stack keeps
    /// from that window: the program's reader of the keyboard. The window manager hands the keyboard on a moment after
    /// a window opens or closes, and the teacher's key meanwhile is meant for what he sees: the window on top, or,
    /// while that closes (TopClosing), what stands after the close. The reader sees the key's events as a filter of the
    /// application's events would, and they reach the covered window in no other way. Kept for as long as `reader`
    /// lives, until another is set; without one, such a key is swallowed.
    using KeyRead = std::function<void(QObject& target, QEvent& key)>;
    static void ReadCoveredKeys(QObject& reader, KeyRead read);
    /// The depth of the event loop in which the window on top waits; 0 when nothing is running.
    [[nodiscard]] int TopLoopLevel() const;

    /// The page beneath the stack's windows, which the class may still be answering on: what the first of them stands
    /// over. Null when none runs, when that has gone, or when the first stands over no widget of its own, and so over
    /// the program's window.
    [[nodiscard]] QWidget* CoveredPage() const;
    /// What `window` stands over whenever a stack runs it, where that is not the widget it was opened over (its
    /// parent): a guide that the program's window owns, shown over a game's page, say. Null forgets it. Kept with the
    /// window.
    static void SetStandsOver(QWidget& window, QWidget* over);
    /// Marks `window` as standing beside `owner` for the class, as a question's own window beside a game's bar, though
    /// the owner does not own it. The owner, the windows that it owns and those standing beside it are one family: a
    /// stack's first window over any of them shields them all, keeping their look, whichever it was opened from (a
    /// menu of the question results shields the bar and the question too): nothing is decided beneath a teacher's
    /// window. Kept with the window, for as long as the owner lives.
    static void SetBeside(QWidget& window, QWidget& owner);

    /// Whether some stack is waiting for this window.
    [[nodiscard]] static bool IsRunning(const QWidget& window);
    /// Whether a stacked window stands over this one, which then takes no input.
    [[nodiscard]] static bool IsCovered(const QWidget& window);

    /// What answers for `window` to input that does not come through the toolkit, such as a remote's presses, as the
    /// one that gives that input sets it; null gives the window back its own. Kept with the window, and forgotten when
    /// `answering` is destroyed.
    static void SetAnswering(QWidget& window, QObject* answering);
    /// What answers for `window`: the object set for it while that lives, else the window itself.
    [[nodiscard]] static QObject& AnsweringFor(QWidget& window);

private:
    class Frame;
    class InputShield;
    class HeldOffWatch;

    struct Watcher {
        QPointer<QObject> Context;
        std::function<void()> Changed;
    };
    /// Tells the watchers that live that the stack has changed, and forgets those that have gone.
    void TellWatchers();
    /// Gives `back` the keyboard once the stack's last window, `closed`, has gone, where that had it.
    static void GiveBackTheKeyboard(const QWidget* closed, QWidget* back);

    Hooks hooks_;
    std::vector<Frame*> frames_;
    std::vector<Watcher> watchers_;
};
