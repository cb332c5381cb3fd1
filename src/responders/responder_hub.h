#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "responders/answer_press.h"

/// The one way in for every press, from receivers, the server link, on-screen remotes and the keyboard. Each press
/// is queued and given once to the window on top of the window stack (beneath it, to the window that stands in for
/// the program's own, or to that), and only from the event loop in which that window rests: never from a loop nested
/// inside it, such as a dialog's, a progress window's or a wait for a child program. Presses wait there until it
/// returns. What becomes of each press is logged and told by `Accounted`: given (and what the window said of it) or
/// dropped, with the reason.
class TopWindows;

class ResponderHub : public QObject {
    Q_OBJECT

public:
    using PressClock = std::function<quint32()>;

    /// Sooner than this after a key turned a window's page, or opened a window that came on show, nobody has read the
    /// new page: the same key again is the second of a double press, a key that bounced or one held down, and was
    /// meant for what stood before. A different key may well be meant for the new page, as a teacher who knows the
    /// menus types on without looking.
    static constexpr quint32 kTurnRepeatMilliseconds = 250;

    /// The time now on the clock that the window system stamps its input events with as they are made
    /// (QInputEvent::timestamp()); empty where there is none.
    using InputClock = std::function<std::optional<quint32>()>;

    /// `clock` stamps presses; by default a steady clock started with the hub.
    explicit ResponderHub(PressClock clock = {}, QObject* parent = nullptr);
    ~ResponderHub() override;

    /// The window system's clock, by which the hub tells the input that the toolkit held back while a window of
    /// another program stood in place of the program's (HeldBackByTheToolkit). Without one, or while it gives no
    /// time, that input is told by when it comes.
    void UseInputClock(InputClock clock) { inputClock_ = std::move(clock); }

    /// Queues a press for the window on top. Safe to call from inside any handler. A key of the keyboard released on a
    /// window that stands beside the one on top and takes the keys typed on it (PressTarget::TakesKeysTypedOnIt) names
    /// it as `typedOn`: that window is given the press while it shows and still stands beside the one on top, else the
    /// one on top is.
    void Deliver(const AnswerPress& press, QObject* typedOn = nullptr);

    /// A key of the keyboard that goes its own way, to the control with the focus, as the window on top does not ask
    /// for it: `give` gives it. While presses wait ahead of it (PressesAhead), it waits behind them, so that it acts
    /// on what they left, as they would: `give(true)` in its turn, from the loop that presses are given from, or
    /// `give(false)` when it is dropped, as a press queued then would be, for being pressed (its Time) before what the
    /// window on top shows now was on show, or with the queue. The hub logs a drop, naming the key `name`; `give`
    /// logs what became of a key it gave. Without presses ahead, `give(true)` at once.
    void GiveInTurn(const AnswerPress& press, const QString& name, std::function<void(bool give)> give);
    /// Whether a press waits to be given, what the last one turned the window to is still to be drawn, the window that
    /// a press would go to cannot act yet (PressTarget::ReadyForPresses, as while the black between two pages plays),
    /// or the window on top has closed while its loop has yet to return, or is about to go, or a click is coming
    /// (ClickComing), or another program's window stands in place of one of the program's (StandingAside): a key given
    /// its own way now would act before them, on what the class cannot see yet, on a window that is not yet on top
    /// again, or once more on one that has been told to close.
    [[nodiscard]] bool PressesAhead() const;

    /// The steady time stamp for a press decoded now.
    [[nodiscard]] quint32 PressTime() const;

    /// The keypad that acts as the teacher's: 0 the teacher remote, 1 to 49 a student's remote.
    [[nodiscard]] int TeacherKeypad() const { return teacherKeypad_; }
    void SetTeacherKeypad(int keypad) { teacherKeypad_ = keypad; }

    /// The program's windows in their order, as the window stack that runs them knows it: the hub asks it which
    /// window is on top. It must outlive the hub's use of it; null leaves the hub with no window.
    void UseWindows(TopWindows* windows);
    [[nodiscard]] const TopWindows* Windows() const { return windows_; }
    /// The program's own window, which stands in the loop that runs now beneath every window of the stack, and takes
    /// the presses again whenever the window put above it has closed. Without a stack it stands alone.
    void SetTop(QObject* window);
    /// The window on top: the window of the stack that stands above the program's own while it shows, else the
    /// window that stands in for the program's own while that shows, else the program's own; null when none.
    [[nodiscard]] QObject* Top() const;

    /// A window beside the program's own that takes the presses in its place while it shows, wherever the keyboard is,
    /// as the poll's bar does for the page behind it: told to the windows' owner, which keeps it. The windows of the
    /// stack take the presses before it; once it is hidden or gone, the program's own window takes them again. Null
    /// clears.
    void SetStandIn(QObject* window);

    /// While locked nothing is delivered; locking drops what is queued. Prefer a `Locked`, which cannot be left on:
    /// this pair is one lock without an owner, which Unlock ends whoever took it.
    void Lock();
    void Unlock();

    /// A lock of the hub for as long as it lives, taken by `owner`, the name that the log and the checks give it. While
    /// `shownBy` is given, the lock is the one that window shows ("LOCKED"), and a lock left while that window is
    /// hidden or gone breaks the rule that no lock stands that the screen does not show. Movable, so that a screen can
    /// keep it in a std::optional member and end it with reset().
    class [[nodiscard]] Locked {
    public:
        Locked(ResponderHub& hub, QString owner, const QObject* shownBy = nullptr);
        Locked(Locked&& other) noexcept;
        Locked& operator=(Locked&&) = delete;
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;
        ~Locked();

    private:
        QPointer<ResponderHub> hub_;
        int id_ = 0;
    };
    [[nodiscard]] bool IsLocked() const { return locked_ || !locks_.empty(); }
    /// The owners of the locks held now, "Lock()" for the pair without one.
    [[nodiscard]] QStringList LockOwners() const;

    /// Holds delivery for a wait of the caller's own; presses are kept and delivered after it.
    class [[nodiscard]] Hold {
    public:
        explicit Hold(ResponderHub& hub) : hub_(&hub) { ++hub.holds_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

    private:
        QPointer<ResponderHub> hub_;
    };

    /// A click that the toolkit makes a moment after a key set it off, as it shows a button pressed for its Alt key,
    /// for as long as it lives: the presses wait meanwhile, and so do the keys that go their own way (PressesAhead), so
    /// that a key typed after the Alt key comes after the click, never before it on the window that the click may
    /// close. Its owner ends it as the click comes, or once it has plainly not come.
    class [[nodiscard]] ClickComing {
    public:
        explicit ClickComing(ResponderHub& hub) : hub_(&hub) { ++hub.clicksComing_; }
        ClickComing(const ClickComing&) = delete;
        ClickComing& operator=(const ClickComing&) = delete;
        ~ClickComing();

    private:
        QPointer<ResponderHub> hub_;
    };

    /// A window of another program that stands in place of the program's window named `inPlaceOf` for as long as this
    /// lives, as the desktop's volume controls do while the program waits for them, named `what` ("the volume
    /// controls"). The teacher works that window meanwhile: his keys and clicks pressed then were meant for it, never
    /// for what shows again, and so were those still waiting as it came, pressed before he saw it. As it ends they are
    /// all dropped, with why, from his remote, the keyboard and the on-screen remote alike. The class's presses wait
    /// for the window, whose question stood meanwhile. Nothing is given while it stands (AtRest, PressesAhead). Told to
    /// every hub of the run, as the one that waits knows none.
    ///
    /// The toolkit holds back what was typed or clicked on the program's own windows while the program waits for the
    /// other one, as on the on-screen remote that stays in sight, and gives it only once the program's loop takes input
    /// again, however long after that is: a teacher's key or click of the toolkit's that the window system stamped
    /// before this ended was pressed meanwhile, and is dropped alike (HeldBackByTheToolkit).
    class [[nodiscard]] StandingAside {
    public:
        StandingAside(QString what, QString inPlaceOf);
        StandingAside(const StandingAside&) = delete;
        StandingAside& operator=(const StandingAside&) = delete;
        ~StandingAside();

    private:
        /// Why a teacher's press pressed while it stood is dropped, and one that was waiting as it came.
        QString reason_;
        QString waitingReason_;
        /// Each hub of the run, with the last press it had queued as this began.
        std::vector<std::pair<QPointer<ResponderHub>, quint64>> hubs_;
    };
    /// Whether a window of another program stands in place of one of the program's (StandingAside).
    [[nodiscard]] bool StandsAside() const { return asides_ > 0; }
    /// Why a click of the mouse or a key of the keyboard that the toolkit gives now is dropped where no press stands
    /// for it, as a click on a page's button or a button's Alt key: the toolkit held it back while a window of another
    /// program stood in place of the program's, and it was the teacher's, meant for that window (StandingAside).
    /// Empty when it is not. `madeAt` is the window system's stamp of the event that made it
    /// (QInputEvent::timestamp()), 0 for one that none stamped. Where the hub took the end of that window on the window
    /// system's clock (UseInputClock), an event stamped before it is dropped whenever it comes, one stamped after is
    /// taken, and one without a stamp was made by the program or told by the stamp of its event as that came.
    /// Elsewhere, as off X11, the toolkit's input is told by when it comes: what comes sooner after the end than anyone
    /// reads the window back (kTurnRepeatMilliseconds) is dropped.
    [[nodiscard]] QString HeldBackByTheToolkit(quint64 madeAt) const;

    /// A key of the keyboard that goes its own way to a control (GiveInTurn), or a click that a window takes itself,
    /// named `what` as the log names it, at the window `by`, for as long as it lives: a window that its handling opens
    /// has it logged then, as a press given by the hub is, before what the new window logs and takes. Logged() tells
    /// whether it was, or whether the window that took it logged it itself meanwhile (LogOutcome with `what`, as a
    /// button logs the click that Enter made of it, with what that did), so that it is not logged again once its
    /// handling returns. Lives on the stack of the one that gives the key or takes the click.
    class [[nodiscard]] InHand {
    public:
        /// `press` is the key as a press of the keyboard, where it is one: a window that it opens then knows the key
        /// that opened it (RepeatOfTurn).
        InHand(ResponderHub& hub, QString what, QString by, std::optional<AnswerPress> press = std::nullopt);
        InHand(const InHand&) = delete;
        InHand& operator=(const InHand&) = delete;
        ~InHand();
        [[nodiscard]] bool Logged() const;
        /// The key of the keyboard in hand at the window named `window`, not logged yet, as the log names it; empty
        /// when none is. A click that the key makes of another control, as Enter of the window's default button, is
        /// the key's: logged as the key, once.
        [[nodiscard]] static QString KeyAt(const QString& window);

    private:
        QPointer<ResponderHub> hub_;
        std::size_t depth_ = 0;
    };

    /// Set once a press of a receiver's remote has reached a window (or a set-up has registered a receiver's remotes);
    /// the keyboard's, the mouse's and the on-screen remote's presses leave it as it is.
    [[nodiscard]] bool InputSeen() const { return inputSeen_; }
    void SetInputSeen() { inputSeen_ = true; }

    /// Whether a press would be delivered now: no hold, lock, click coming, window closing or about to go, window of
    /// another program standing in place of one of the program's (StandingAside), or loop nested inside the window on
    /// top, and nothing new that a press has just turned the window on top to waits to be
    /// drawn.
    [[nodiscard]] bool AtRest() const;

    /// The presses still waiting.
    [[nodiscard]] std::size_t Waiting() const { return queue_.size(); }

    /// The window that a press would be given to now, descending to the page that a window passes its presses to;
    /// null when none would take it. `why` gets the reason when none would.
    [[nodiscard]] QObject* PressWindow(QString* why = nullptr) const;

    /// Logs what `window` made of `press`, as the hub logs each press it gives: for a window that is given a key of its
    /// own by a call of its TakePress.
    static void LogOutcome(const AnswerPress& press, const QString& window, const PressResult& result);
    /// The same for what the mouse did where no key stands for it, as `what` tells it ("a click on chkRandom"): named
    /// by itself, not as a key.
    static void LogOutcome(const QString& what, const QString& window, const PressResult& result);

    /// How many outcomes have been logged so far (LogOutcome), for LoggedSince.
    [[nodiscard]] static quint64 OutcomesLogged();
    /// Whether an outcome of `what` has been logged since OutcomesLogged() read `since`, among the last few: for a key
    /// whose window may log it itself, as the click that a button's Alt key makes a moment after it.
    [[nodiscard]] static bool LoggedSince(quint64 since, const QString& what);
    /// The key of the keyboard in hand (InHand) that goes its own way to the control named `control`, as the log names
    /// it ("Wand = 0, Key = 0 (Space) on btnClose"); empty when none is. A window that logs the control's click as that
    /// logs the key once.
    [[nodiscard]] static QString KeyInHandOn(const QString& control);
    /// Takes a click that a window takes itself, as the key `press` it stands for, by `take`, with the click in hand
    /// (InHand) on `hub`, and logs what `take` made of it as the window `by`'s, unless it was logged as a window that
    /// it opened came. Without a hub, it is logged once taken. A teacher's click that the toolkit held back while a
    /// window of another program stood in place of the program's (StandingAside) is dropped and logged, not taken.
    static void TakeClick(ResponderHub* hub, const AnswerPress& press, const QString& by,
                          const std::function<PressResult()>& take);

    /// What became in the end of a press that `window` held when it was given it (PressResult::Held), once the window
    /// has acted on it or refused it: told on by Settled, so that whoever heard of the press as held hears of its end,
    /// as a device hears why its key was not taken. The window logs the outcome itself, so this logs nothing. A
    /// `result` that is held again tells nothing.
    void Settle(const AnswerPress& press, const QString& window, const PressResult& result);

    /// `press` as the log names it: its keypad, its key's number and name ("Wand = 0, Key = 392 (Down)").
    [[nodiscard]] static QString Named(const AnswerPress& press);

    /// Why `press` is dropped as a repeat of the key that has just turned the window on top to what it shows now, a
    /// page of its own, the window itself that the key opened, or the window beneath one that the key closed: the same
    /// key of the same remote again, sooner after that was on show than anyone reads it (kTurnRepeatMilliseconds), was
    /// meant for what stood before. Empty when it is not. The hub asks it of every press it gives; the keyboard's
    /// reader asks it of a key as it goes down, which may go its own way to the window's controls.
    [[nodiscard]] QString RepeatOfTurn(const AnswerPress& press) const;

    /// The rules of the routing that can be checked from outside, as the random runs and journeys do after every step
    /// at the program's outermost loop: no hold is kept there, no lock stands that the screen does not show, and the
    /// window that takes presses shows and is covered by none of the program's. Each broken one, in words; empty when
    /// all hold.
    [[nodiscard]] QStringList BrokenRules() const;

signals:
    /// After each press has been given to a window, with that window's object name.
    void Delivered(const AnswerPress& press, const QString& window);
    /// Another window is on top, whose loop now runs, as the window stack tells (not what answers for it); the
    /// on-screen remote keeps to it.
    void TopChanged(QObject* window);
    /// A window of another program has come in place of one of the program's, or the last of them has gone, once
    /// the teacher's presses made meanwhile have been dropped (StandsAside tells which).
    void StandingAsideChanged();
    /// Just before `window` is given `press`, for a check of what the press changed.
    void Giving(const AnswerPress& press, QObject* window);
    /// What became of each press that left the queue: given to `window` (empty when it was dropped before any took
    /// it or the window went during it) with the outcome it told; dropped presses come as refused, with the reason.
    void Accounted(const AnswerPress& press, const QString& window, PressOutcome outcome, const QString& reason);
    /// The end of a press that `window` held as it was given it (Accounted told it held): acted or refused, with why.
    void Settled(const AnswerPress& press, const QString& window, PressOutcome outcome, const QString& reason);

private:
    friend class TopWindows;

    /// A window just shown discards what was queued for another.
    void WindowOpened(QObject& window);

    void Pump();
    /// Logs and tells that `press` was dropped for `reason`.
    void Drop(const AnswerPress& press, const QString& window, const QString& reason);
    void DropQueued(const QString& reason);
    /// The target for the next press and the window it is. `why` gets the reason when there is none; `ready` is
    /// cleared while the target, or a window that passes it the presses, cannot act yet.
    [[nodiscard]] PressTarget* Target(QObject** window, QString* why = nullptr, bool* ready = nullptr) const;
    /// `typedOn`, when it is a window that still takes the keys typed on it beside the window on top: the target
    /// for such a key, in place of the one on top.
    [[nodiscard]] PressTarget* BesideTarget(QObject* typedOn) const;
    /// The window of a stack on top while it shows, else null.
    [[nodiscard]] QObject* Stacked() const;

    /// What a press given to `window` acts on: the window that takes it in the end (a page that the main window shows),
    /// and the moments of the windows on the way, added up.
    [[nodiscard]] std::pair<const QObject*, int> MomentOf(QObject* window) const;

    PressClock clock_;
    QElapsedTimer started_;
    /// The press time at which the window on top last showed something new to act on; presses stamped before it are
    /// dropped. Set once the event loop has drawn it, meanwhile no press is given.
    quint32 momentShownAt_ = 0;
    bool momentShowing_ = false;
    struct Queued {
        AnswerPress Press;
        QPointer<QObject> TypedOn;
        /// Already waiting when the window on top last showed something new: pressed before it, whatever the clock
        /// says, as the second of two records that came in one read and so carry the same time.
        bool BeforeMoment = false;
        /// Why it is dropped as it comes to be given, when the toolkit held it back while another program's window
        /// stood in place of the program's (HeldBackWhileAside).
        QString HeldBack = {};
        /// For a key that goes its own way (GiveInTurn): what gives or drops it, and its name.
        std::function<void(bool)> Give = {};
        QString Name = {};
        /// Counts the presses queued, so that those queued since a given one are known.
        quint64 Serial = 0;
    };
    quint64 queuedSerial_ = 0;
    /// Whether `press` is a student's, which goes to the game beneath any window of the teacher's.
    [[nodiscard]] bool FromStudent(const AnswerPress& press) const;
    /// Drops the teacher's presses queued: those queued after the one counted `after` for `reason`, the others for
    /// `waitingReason`.
    void DropTeachersQueued(quint64 after, const QString& reason, const QString& waitingReason);
    /// Logs that `queued` was dropped for `reason`, and tells it as Drop does, or tells a key that goes its own way.
    void DropQueuedOne(const Queued& queued, const QString& window, const QString& reason);
    /// Whether `queued` was pressed before what the window on top shows now was on show.
    [[nodiscard]] bool PressedBeforeMoment(const Queued& queued) const;
    /// Whether the window on top, or one it passes its presses to, is about to go (PressTarget::Closing).
    [[nodiscard]] bool TopGoing() const;
    /// Whether the window that a press would be given to, and each that passes it the presses, can act on one now.
    [[nodiscard]] bool TargetReady() const;
    /// Gives a key that goes its own way in its turn, unless it was pressed before what `window`, the window that a
    /// press would be given to, shows now.
    void GiveOwnWay(const Queued& queued, const QObject* window);
    /// Once what `top` shows has moved on from `before` (MomentOf), the presses pressed before it is drawn are dropped.
    /// `by`, when given, is the press that moved it on.
    void NoteMomentChange(QObject& top, std::pair<const QObject*, int> before, const AnswerPress* by = nullptr);
    /// The press that last turned a window's page (its Moment, the window the same), opened the window on top or
    /// closed the one that stood there, what it turned it to, and when that was on show, on the press clock; `Opened`
    /// names the window it opened, `Closed` the one it closed.
    struct Turn {
        AnswerPress By;
        std::pair<const QObject*, int> To;
        quint32 ShownAt = 0;
        QString Opened = {};
        QString Closed = {};
    };
    std::optional<Turn> lastTurn_;
    std::deque<Queued> queue_;
    QTimer pump_;
    [[nodiscard]] int TopLevel() const;

    TopWindows* windows_ = nullptr;
    /// The one window given by SetTop, where no stack tells the order.
    std::unique_ptr<TopWindows> ownWindow_;
    int teacherKeypad_ = 0;
    int holds_ = 0;
    int clicksComing_ = 0;
    /// The windows of other programs that stand in place of the program's (StandingAside), and the last to end: why the
    /// teacher's presses made while it stood are dropped, and when it ended, on the press clock.
    int asides_ = 0;
    struct AsideEnd {
        QString Reason;
        quint32 At = 0;
        /// The same on the window system's clock, where it gave one.
        std::optional<quint32> Stamped = std::nullopt;
    };
    InputClock inputClock_;
    std::optional<AsideEnd> asideEnded_;
    /// Why `press`, from the keyboard, the mouse or the on-screen remote (its clicker's too), is dropped as one of the
    /// teacher's that the
    /// toolkit held back while a window of another program stood in place of the program's and gives only now; empty
    /// when it is not.
    [[nodiscard]] QString HeldBackWhileAside(const AnswerPress& press) const;
    bool locked_ = false;
    struct HubLock {
        int Id = 0;
        QString Owner;
        QPointer<const QObject> ShownBy;
        bool Shown = false;
    };
    std::vector<HubLock> locks_;
    int lastLockId_ = 0;
    int deliveringAt_ = -1;  ///< The loop level of the handler being given a press, -1 when none.
    bool inputSeen_ = false;
    /// A press being given to a window, or a key or a click that a control takes (InHand), innermost last: one that
    /// opens a window is logged as it does, before what that window logs, and not again once its handling returns.
    struct PressInHand {
        QString What;
        QString By;
        bool Logged = false;
        /// A key or a click (InHand), which the window that takes it may log itself, as a click with what it did.
        bool OwnWay = false;
        /// How deep the event loops ran as it was taken in hand: a window that a click opened runs one deeper.
        int Level = 0;
        /// The press itself, where it is one: the key that opens a window is known by it.
        std::optional<AnswerPress> Press = {};
        /// Counts the presses, keys and clicks taken in hand, so that the last of them is known.
        quint64 Serial = 0;
    };
    std::vector<PressInHand> giving_;
    quint64 givenSerial_ = 0;
    /// Whether `inHand` is a press whose handling has only just begun: the last taken in hand, a moment ago, as the
    /// key that opens or closes a window at once is.
    [[nodiscard]] bool JustGiven(const PressInHand& inHand) const;
};
