#include "responders/responder_hub.h"

#include <QThread>
#include <QVariant>

#include <algorithm>
#include <deque>
#include <optional>

#include "common/debug_log.h"
#include "responders/key_codes.h"
#include "responders/top_windows.h"
#include "responders/virtual_keys.h"

namespace {

/// How often presses held by a nested loop look again whether it has returned. Short against a frame.
constexpr int kHeldRetryMilliseconds = 5;

/// The hubs of the run, for the log's one view of the keys and clicks in hand (ResponderHub::InHand): a window logs
/// what it made of one by the static LogOutcome, which knows no hub.
std::vector<ResponderHub*>& Hubs() {
    static std::vector<ResponderHub*> hubs;
    return hubs;
}

int LoopLevel() {
    return QThread::currentThread()->loopLevel();
}

/// Whether the window shows; read through its property, as this library knows no widgets. A target that is no widget
/// shows with the window that holds it, as a message box's presses do.
bool Shows(const QObject& window) {
    for (const QObject* object = &window; object; object = object->parent()) {
        const QVariant visible = object->property("visible");
        if (visible.isValid())
            return visible.toBool();
    }
    return true;
}

QString NameOf(const QObject* window) {
    if (!window)
        return u"no window"_qs;
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

QString Describe(const AnswerPress& press) {
    return u"Wand = %1, Key = %2"_qs.arg(press.Keypad).arg(static_cast<int>(press.Key));
}

/// Whether two presses come from one remote, or both from the keyboard, or the mouse.
bool OfOneRemote(const AnswerPress& one, const AnswerPress& other) {
    return one.Keypad == other.Keypad && one.Port == other.Port && one.Source == other.Source;
}

/// Whether two presses of one remote are of one key: a key of the keyboard by the key typed, which one window takes as
/// a press and another lets go its own way to its controls; any other by its responder key.
bool OfOneKey(const AnswerPress& one, const AnswerPress& other) {
    const auto typed = [](const AnswerPress& press) { return press.TypedKey != 0 ? press.TypedKey : press.VirtualKey; };
    if (one.Source == PressSource::Keyboard && (typed(one) != 0 || typed(other) != 0))
        return typed(one) == typed(other);
    return one.Key == other.Key;
}

/// The press with the name of its key, for the lines that say what became of it: a key of the keyboard that no
/// responder key stands for is named as the keyboard names it.
QString DescribeNamed(const AnswerPress& press) {
    // A key of the keyboard is named as the key pressed: Esc, which comes as Clear to a window that Esc puts away,
    // Space, which comes as Enter, a digit of the number pad, by the code the window reads where it asks for one. The
    // "?" keeps the question key's name, not that of the slash it shares a key with.
    const int typed = press.VirtualKey != 0 ? press.VirtualKey : press.TypedKey;
    const bool keyboards = press.Source == PressSource::Keyboard && typed != 0 && press.Key != ResponderKey::Question;
    QString name = keyboards ? VirtualKeyName(typed) : ResponderKeyName(press.Key);
    if (name.isEmpty())
        name = press.VirtualKey != 0                 ? VirtualKeyName(press.VirtualKey)
               : press.Key == ResponderKey::NoButton ? u"no button"_qs
                                                     : u"unknown key"_qs;
    return u"%1 (%2)"_qs.arg(Describe(press), name);
}

}  // namespace

ResponderHub::ResponderHub(PressClock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {
    started_.start();
    pump_.setSingleShot(true);
    connect(&pump_, &QTimer::timeout, this, &ResponderHub::Pump);
    Hubs().push_back(this);
}

ResponderHub::~ResponderHub() {
    std::erase(Hubs(), this);
}

ResponderHub::Hold::~Hold() {
    if (hub_ && --hub_->holds_ == 0 && !hub_->queue_.empty())
        hub_->pump_.start(0);
}

ResponderHub::ClickComing::~ClickComing() {
    if (hub_ && --hub_->clicksComing_ == 0 && !hub_->queue_.empty())
        hub_->pump_.start(0);
}

QString ResponderHub::HeldBackByTheToolkit(quint64 madeAt) const {
    if (!asideEnded_)
        return {};
    if (asideEnded_->Stamped) {
        // The server's clock starts again after about 49 days: what lies less than half of that before is before.
        const auto since = static_cast<qint32>(static_cast<quint32>(madeAt) - *asideEnded_->Stamped);
        return madeAt != 0 && since < 0 ? asideEnded_->Reason : QString();
    }
    return PressTime() - asideEnded_->At < kTurnRepeatMilliseconds ? asideEnded_->Reason : QString();
}

QString ResponderHub::HeldBackWhileAside(const AnswerPress& press) const {
    // A press that the window system stamped was made on the program's windows, as a click on the on-screen clicker,
    // which stands for a receiver's remote.
    const bool toolkits = press.Source == PressSource::Keyboard || press.Source == PressSource::Mouse ||
                          press.Source == PressSource::OnScreenRemote || press.MadeAt != 0;
    return toolkits && !FromStudent(press) ? HeldBackByTheToolkit(press.MadeAt) : QString();
}

void ResponderHub::Deliver(const AnswerPress& press, QObject* typedOn) {
    queue_.push_back(
        {.Press = press, .TypedOn = typedOn, .HeldBack = HeldBackWhileAside(press), .Serial = ++queuedSerial_});
    if (!pump_.isActive())
        pump_.start(0);
}

void ResponderHub::GiveInTurn(const AnswerPress& press, const QString& name, std::function<void(bool)> give) {
    QString heldBack = HeldBackWhileAside(press);
    if (heldBack.isEmpty() && !PressesAhead())
        return give(true);
    queue_.push_back({.Press = press,
                      .HeldBack = std::move(heldBack),
                      .Give = std::move(give),
                      .Name = name,
                      .Serial = ++queuedSerial_});
    if (!pump_.isActive())
        pump_.start(0);
}

bool ResponderHub::PressesAhead() const {
    return !queue_.empty() || momentShowing_ || clicksComing_ > 0 || asides_ > 0 || (windows_ && windows_->Closing()) ||
           TopGoing() || !TargetReady();
}

bool ResponderHub::TargetReady() const {
    QObject* window = nullptr;
    bool ready = true;
    std::ignore = Target(&window, nullptr, &ready);
    return ready;
}

ResponderHub::StandingAside::StandingAside(QString what, QString inPlaceOf)
    : reason_(u"it was pressed while %1 stood in place of %2"_qs.arg(what, inPlaceOf)),
      waitingReason_(
          u"it still waited as %1 came in place of %2: it was meant for what stood before"_qs.arg(what, inPlaceOf)) {
    for (ResponderHub* hub : Hubs()) {
        hubs_.emplace_back(hub, hub->queuedSerial_);
        if (++hub->asides_ == 1)
            emit hub->StandingAsideChanged();
    }
}

ResponderHub::StandingAside::~StandingAside() {
    for (const auto& [hub, after] : hubs_) {
        if (!hub)
            continue;
        hub->DropTeachersQueued(after, reason_, waitingReason_);
        hub->asideEnded_ = AsideEnd{
            .Reason = reason_, .At = hub->PressTime(), .Stamped = hub->inputClock_ ? hub->inputClock_() : std::nullopt};
        if (--hub->asides_ == 0) {
            emit hub->StandingAsideChanged();
            if (!hub->queue_.empty())
                hub->pump_.start(0);
        }
    }
}

bool ResponderHub::FromStudent(const AnswerPress& press) const {
    return (press.Keypad != teacherKeypad_ && press.Source != PressSource::Keyboard &&
            press.Source != PressSource::Mouse) ||
           press.ForPageBeneath;
}

void ResponderHub::DropTeachersQueued(quint64 after, const QString& reason, const QString& waitingReason) {
    std::deque<Queued> kept;
    std::deque<Queued> dropped;
    for (Queued& queued : queue_)
        (FromStudent(queued.Press) ? kept : dropped).push_back(std::move(queued));
    queue_ = std::move(kept);
    for (const Queued& queued : dropped)
        DropQueuedOne(queued, {}, queued.Serial > after ? reason : waitingReason);
}

ResponderHub::InHand::InHand(ResponderHub& hub, QString what, QString by, std::optional<AnswerPress> press)
    : hub_(&hub), depth_(hub.giving_.size()) {
    // A key of the same remote given now is read from what the window shows: the next is no repeat of the key before.
    if (press && hub.lastTurn_ && OfOneRemote(*press, hub.lastTurn_->By))
        hub.lastTurn_.reset();
    hub.giving_.push_back({.What = std::move(what),
                           .By = std::move(by),
                           .OwnWay = true,
                           .Level = LoopLevel(),
                           .Press = press,
                           .Serial = ++hub.givenSerial_});
}

ResponderHub::InHand::~InHand() {
    if (hub_ && hub_->giving_.size() > depth_)
        hub_->giving_.resize(depth_);
}

bool ResponderHub::InHand::Logged() const {
    return hub_ && hub_->giving_.size() > depth_ && hub_->giving_[depth_].Logged;
}

QString ResponderHub::InHand::KeyAt(const QString& window) {
    if (window.isEmpty())
        return {};
    for (const ResponderHub* hub : Hubs())
        if (!hub->giving_.empty() && hub->giving_.back().OwnWay && !hub->giving_.back().Logged &&
            hub->giving_.back().By == window)
            return hub->giving_.back().What;
    return {};
}

bool ResponderHub::TopGoing() const {
    auto* target = dynamic_cast<const PressTarget*>(Top());
    for (int depth = 0; target && depth < 8; ++depth) {
        if (target->Closing())
            return true;
        target = dynamic_cast<const PressTarget*>(target->PassesPressesTo());
    }
    return false;
}

quint32 ResponderHub::PressTime() const {
    return clock_ ? clock_() : static_cast<quint32>(started_.elapsed());
}

namespace {

/// The program's window alone, for a program that runs none above it.
class OwnWindow : public TopWindows {
public:
    OwnWindow(QObject* window, int loopLevel) : window_(window), loopLevel_(loopLevel) {}

    [[nodiscard]] QObject* Stacked() const override { return nullptr; }
    [[nodiscard]] int StackedLoopLevel() const override { return loopLevel_; }
    [[nodiscard]] QObject* Base() const override { return window_; }
    [[nodiscard]] int BaseLoopLevel() const override { return loopLevel_; }
    void SetBase(QObject* window, int loopLevel) override {
        window_ = window;
        loopLevel_ = loopLevel;
    }
    [[nodiscard]] QObject* StandIn() const override { return standIn_; }
    void SetStandIn(QObject* window) override { standIn_ = window; }
    [[nodiscard]] bool Covered(const QObject&) const override { return false; }
    [[nodiscard]] bool HeldOff() const override { return false; }

private:
    QPointer<QObject> window_;
    int loopLevel_;
    QPointer<QObject> standIn_;
};

}  // namespace

void TopWindows::TellOpened(ResponderHub& hub, QObject& window) {
    hub.WindowOpened(window);
}

void TopWindows::TellCameToTop(ResponderHub& hub, QObject* window) {
    emit hub.TopChanged(window);
}

QObject* TopWindows::WindowOf(QObject* target) {
    QObject* window = target;
    while (window && !window->isWidgetType())
        window = window->parent();
    return window ? window : target;
}

void ResponderHub::UseWindows(TopWindows* windows) {
    // The program's own window, given before the stack came, stands beneath the stack's windows.
    if (windows && ownWindow_ && ownWindow_->Base() && !windows->Base())
        windows->SetBase(ownWindow_->Base(), ownWindow_->BaseLoopLevel());
    if (windows && ownWindow_ && ownWindow_->StandIn() && !windows->StandIn())
        windows->SetStandIn(ownWindow_->StandIn());
    windows_ = windows;
    ownWindow_.reset();
}

void ResponderHub::SetTop(QObject* window) {
    const int level = std::max(1, LoopLevel());
    if (windows_) {
        windows_->SetBase(window, level);
    } else {
        ownWindow_ = std::make_unique<OwnWindow>(window, level);
        windows_ = ownWindow_.get();
    }
    emit TopChanged(window);
}

void ResponderHub::WindowOpened(QObject& window) {
    // The press being given opened it: logged now, so that the log reads in the order the teacher pressed, before the
    // window's own lines and the presses given to it.
    if (!giving_.empty() && !giving_.back().Logged) {
        PressInHand& opener = giving_.back();
        opener.Logged = true;
        WriteDebugLog(u"Acted Input: %1 by %2, which opened %3"_qs.arg(opener.What, opener.By, NameOf(&window)));
    }
    // The key that opened it, pressed again before anyone has read what it opened, was meant for what stood before.
    // Only the key that has just opened it: one whose handling has run on meanwhile, through other windows and the
    // presses given to them, is long read.
    if (!giving_.empty() && JustGiven(giving_.back()))
        lastTurn_ = Turn{.By = *giving_.back().Press, .ShownAt = PressTime(), .Opened = NameOf(&window)};
    else
        lastTurn_.reset();
    DropQueued(u"%1 opened"_qs.arg(NameOf(&window)));
}

bool ResponderHub::JustGiven(const PressInHand& inHand) const {
    return inHand.Press && !inHand.Press->ForPageBeneath && inHand.Serial == givenSerial_ &&
           PressTime() - inHand.Press->Time < kTurnRepeatMilliseconds;
}

QObject* ResponderHub::Stacked() const {
    return windows_ ? windows_->Stacked() : nullptr;
}

QObject* ResponderHub::Top() const {
    if (QObject* stacked = Stacked())
        return stacked;
    if (!windows_)
        return nullptr;
    QObject* standIn = windows_->StandIn();
    return standIn && Shows(*standIn) ? standIn : windows_->Base();
}

int ResponderHub::TopLevel() const {
    if (!windows_)
        return 0;
    return Stacked() ? windows_->StackedLoopLevel() : windows_->BaseLoopLevel();
}

void ResponderHub::SetStandIn(QObject* window) {
    if (!windows_) {
        ownWindow_ = std::make_unique<OwnWindow>(nullptr, std::max(1, LoopLevel()));
        windows_ = ownWindow_.get();
    }
    windows_->SetStandIn(window);
}

void ResponderHub::Lock() {
    locked_ = true;
    DropQueued(u"the responders were locked"_qs);
}

void ResponderHub::Unlock() {
    locked_ = false;
    if (!IsLocked() && !queue_.empty())
        pump_.start(0);
}

ResponderHub::Locked::Locked(ResponderHub& hub, QString owner, const QObject* shownBy) : hub_(&hub) {
    id_ = ++hub.lastLockId_;
    WriteDebugLog(u"Responders locked by "_qs + owner);
    hub.locks_.push_back({.Id = id_, .Owner = std::move(owner), .ShownBy = shownBy, .Shown = shownBy != nullptr});
    hub.DropQueued(u"the responders were locked by "_qs + hub.locks_.back().Owner);
}

ResponderHub::Locked::Locked(Locked&& other) noexcept : hub_(std::move(other.hub_)), id_(std::exchange(other.id_, 0)) {}

ResponderHub::Locked::~Locked() {
    if (!hub_ || id_ == 0)
        return;
    auto& locks = hub_->locks_;
    const auto found = std::find_if(locks.begin(), locks.end(), [this](const HubLock& lock) { return lock.Id == id_; });
    if (found == locks.end())
        return;
    WriteDebugLog(u"Responders unlocked by "_qs + found->Owner);
    locks.erase(found);
    if (!hub_->IsLocked() && !hub_->queue_.empty())
        hub_->pump_.start(0);
}

QStringList ResponderHub::LockOwners() const {
    QStringList owners;
    if (locked_)
        owners << u"Lock()"_qs;
    for (const HubLock& lock : locks_)
        owners << lock.Owner;
    return owners;
}

void ResponderHub::Drop(const AnswerPress& press, const QString& window, const QString& reason) {
    WriteDebugLog(u"Dropped Input: %1, %2"_qs.arg(DescribeNamed(press), reason));
    emit Accounted(press, window, PressOutcome::Refused, reason);
}

void ResponderHub::DropQueuedOne(const Queued& queued, const QString& window, const QString& reason) {
    if (!queued.Give)
        return Drop(queued.Press, window, reason);
    // Not a press that the hub gives, so not told as one.
    WriteDebugLog(u"Dropped Input: %1, %2"_qs.arg(queued.Name, reason));
    queued.Give(false);
}

void ResponderHub::DropQueued(const QString& reason) {
    const std::deque<Queued> dropped = std::exchange(queue_, {});
    for (const Queued& queued : dropped)
        DropQueuedOne(queued, {}, reason);
}

std::pair<const QObject*, int> ResponderHub::MomentOf(QObject* window) const {
    int moment = 0;
    const QObject* taker = window;
    auto* target = dynamic_cast<PressTarget*>(window);
    for (int depth = 0; target && depth < 8; ++depth) {
        moment += target->Moment();
        QObject* inner = target->PassesPressesTo();
        if (!inner)
            break;
        taker = inner;
        target = dynamic_cast<PressTarget*>(inner);
    }
    return {taker, moment};
}

bool ResponderHub::AtRest() const {
    const int level = LoopLevel();
    // A handler that spins events of its own must not be handed the next press; a window opened above it may be.
    const bool insideHandler = deliveringAt_ >= 0 && level <= deliveringAt_;
    return holds_ == 0 && clicksComing_ == 0 && asides_ == 0 && !IsLocked() && !insideHandler && !momentShowing_ &&
           level <= TopLevel() && !(windows_ && (windows_->HeldOff() || windows_->Closing())) && !TopGoing();
}

PressTarget* ResponderHub::Target(QObject** window, QString* why, bool* ready) const {
    // A window stacked above the program's own takes every press wherever the focus is, as it takes the keyboard:
    // the windows beneath it, the one standing in for the program's own too, wait until it has gone. One that has
    // closed takes nothing.
    QObject* chosen = Top();
    if (ready)
        *ready = true;
    *window = chosen;
    QString reason;
    PressTarget* target = nullptr;
    if (!chosen) {
        reason = u"no window takes presses"_qs;
    } else if (!Shows(*chosen)) {
        reason = NameOf(chosen) + u" is not on show"_qs;
    } else if (windows_ && windows_->Covered(*chosen)) {
        reason = NameOf(chosen) + u" is covered by another window"_qs;
    } else {
        target = dynamic_cast<PressTarget*>(chosen);
        // A window that only passes presses on names the one that takes them: the page is the target, not the main
        // window around it.
        for (int depth = 0; target && depth < 8; ++depth) {
            if (ready && (!target->ReadyForPresses() || target->Closing()))
                *ready = false;
            QObject* inner = target->PassesPressesTo();
            if (!inner)
                break;
            *window = inner;
            if (!Shows(*inner)) {
                reason = NameOf(inner) + u" is not on show"_qs;
                target = nullptr;
                break;
            }
            target = dynamic_cast<PressTarget*>(inner);
        }
        if (!target && reason.isEmpty())
            reason = NameOf(*window) + u" takes no presses"_qs;
    }
    if (why)
        *why = reason;
    return target;
}

PressTarget* ResponderHub::BesideTarget(QObject* typedOn) const {
    auto* beside = dynamic_cast<PressTarget*>(typedOn);
    if (!beside || !beside->TakesKeysTypedOnIt() || !Shows(*typedOn) || beside->StandsBeside() != Top())
        return nullptr;
    return beside;
}

QObject* ResponderHub::PressWindow(QString* why) const {
    QObject* window = nullptr;
    return Target(&window, why) ? window : nullptr;
}

QStringList ResponderHub::BrokenRules() const {
    QStringList broken;
    if (holds_ > 0)
        broken << u"a hold of the responders is kept while the program rests"_qs;
    if (locked_)
        broken << u"the responders are locked by Lock() while the program rests, with no owner to hand it back"_qs;
    for (const HubLock& lock : locks_) {
        if (!lock.Shown)
            broken << u"the responders' lock of %1 stands while the program rests, and no window shows it"_qs.arg(
                lock.Owner);
        else if (!lock.ShownBy || !Shows(*lock.ShownBy))
            broken << u"the responders' lock of %1 stands while %2 that showed it has gone"_qs.arg(
                lock.Owner, NameOf(lock.ShownBy));
    }
    QString why;
    QObject* window = nullptr;
    std::ignore = Target(&window, &why);
    if (why.endsWith(u" is not on show"_qs) || why.endsWith(u" is covered by another window"_qs)) {
        // Only where a press would be given now, and while something of the program shows, is a hidden target a
        // fault: a window that has closed hands the presses on once its loop has returned, and the program's end
        // hides it all.
        if (QObject* base = windows_ ? windows_->Base() : nullptr; AtRest() && base && Shows(*base))
            broken << u"presses would go to a window that the class does not see: "_qs + why;
    }
    return broken;
}

void ResponderHub::TakeClick(ResponderHub* hub, const AnswerPress& press, const QString& by,
                             const std::function<PressResult()>& take) {
    // A click made on the window's place while another program stood there, which the toolkit gives only now.
    if (const QString heldBack = hub ? hub->HeldBackWhileAside(press) : QString(); !heldBack.isEmpty()) {
        WriteDebugLog(u"Dropped Input: %1, %2"_qs.arg(DescribeNamed(press), heldBack));
        return;
    }
    std::optional<InHand> inHand;
    if (hub)
        inHand.emplace(*hub, DescribeNamed(press), by);
    const PressResult result = take();
    if (!inHand || !inHand->Logged())
        LogOutcome(press, by, result);
}

void ResponderHub::Settle(const AnswerPress& press, const QString& window, const PressResult& result) {
    if (!result.IsHeld())
        emit Settled(press, window, result.Outcome(), result.Reason());
}

namespace {

/// The last outcomes logged, by their number.
struct LoggedOutcomes {
    quint64 Count = 0;
    std::deque<std::pair<quint64, QString>> Last;
};

LoggedOutcomes& Outcomes() {
    static LoggedOutcomes outcomes;
    return outcomes;
}

constexpr std::size_t kOutcomesKept = 32;

}  // namespace

quint64 ResponderHub::OutcomesLogged() {
    return Outcomes().Count;
}

bool ResponderHub::LoggedSince(quint64 since, const QString& what) {
    return std::ranges::any_of(Outcomes().Last,
                               [&](const auto& logged) { return logged.first > since && logged.second == what; });
}

QString ResponderHub::KeyInHandOn(const QString& control) {
    if (control.isEmpty())
        return {};
    for (const ResponderHub* hub : Hubs())
        if (!hub->giving_.empty() && hub->giving_.back().OwnWay &&
            hub->giving_.back().What.endsWith(u" on "_qs + control))
            return hub->giving_.back().What;
    return {};
}

QString ResponderHub::Named(const AnswerPress& press) {
    return DescribeNamed(press);
}

void ResponderHub::LogOutcome(const AnswerPress& press, const QString& window, const PressResult& result) {
    LogOutcome(DescribeNamed(press), window, result);
}

void ResponderHub::LogOutcome(const QString& what, const QString& window, const PressResult& result) {
    // A key or click in hand that was told already, as the window that it opened came, is not told again by the
    // window that took it once that window has gone, as a press that the hub gives is told once; a press of the same
    // name given inside the window it opened, whose loop runs deeper, is another.
    for (const ResponderHub* hub : Hubs())
        if (!hub->giving_.empty() && hub->giving_.back().OwnWay && hub->giving_.back().What == what &&
            hub->giving_.back().Logged && hub->giving_.back().Level == LoopLevel())
            return;
    LoggedOutcomes& outcomes = Outcomes();
    outcomes.Last.emplace_back(++outcomes.Count, what);
    if (outcomes.Last.size() > kOutcomesKept)
        outcomes.Last.pop_front();
    // The key or click in hand that the window logs itself is logged once, here.
    for (ResponderHub* hub : Hubs())
        if (!hub->giving_.empty() && hub->giving_.back().OwnWay && hub->giving_.back().What == what)
            hub->giving_.back().Logged = true;
    // A window that passed the press on names the one that took it.
    const QString by = result.TakenBy().isEmpty() || result.TakenBy() == window
                           ? window
                           : u"%1 to %2"_qs.arg(window, result.TakenBy());
    if (result.IsRefused())
        WriteDebugLog(u"Refused Input: %1 by %2, %3"_qs.arg(what, by, result.Reason()));
    else if (result.IsHeld())
        WriteDebugLog(u"Held Input: %1 by %2, %3"_qs.arg(what, by, result.Reason()));
    else
        WriteDebugLog(u"Acted Input: %1 by %2"_qs.arg(what, by));
}

void ResponderHub::NoteMomentChange(QObject& top, std::pair<const QObject*, int> before, const AnswerPress* by) {
    const std::pair<const QObject*, int> now = MomentOf(&top);
    // A key of the same remote in between that turned nothing is read from the new page: the next one is no repeat.
    if (by && lastTurn_ && OfOneRemote(*by, lastTurn_->By))
        lastTurn_.reset();
    if (now == before)
        return;
    // Only a page turned within the one window: another window, or another screen in the main window, drops what was
    // queued for the one before by itself.
    if (by && now.first == before.first)
        lastTurn_ = Turn{.By = *by, .To = now, .ShownAt = by->Time};
    // Once the event loop has drawn what is new, the presses that were pressed before it are known.
    momentShowing_ = true;
    QTimer::singleShot(0, this, [this] {
        momentShowing_ = false;
        momentShownAt_ = PressTime();
        for (Queued& waiting : queue_)
            waiting.BeforeMoment = true;
        if (!queue_.empty())
            pump_.start(0);
    });
}

QString ResponderHub::RepeatOfTurn(const AnswerPress& press) const {
    QObject* top = Top();
    // A device of the wireless server sends a key from the page it shows, drawn from the moment: the same key again is
    // pressed on what the first one brought, however soon.
    if (!lastTurn_ || !top || press.ForPageBeneath || press.FromDevicesPage)
        return {};
    const AnswerPress& turn = lastTurn_->By;
    // Presses without a time cannot be told; one pressed before the window showed what it shows now is dropped as
    // such by the rules for those.
    if (press.Time == 0 || turn.Time == 0 || press.Time < lastTurn_->ShownAt || !OfOneKey(press, turn) ||
        !OfOneRemote(press, turn))
        return {};
    // Still on what the key turned it to: the window it opened on top, the one beneath the window it closed, or the
    // page it turned.
    const QString topName = NameOf(TopWindows::WindowOf(top));
    if (!lastTurn_->Opened.isEmpty()   ? topName != lastTurn_->Opened
        : !lastTurn_->Closed.isEmpty() ? topName == lastTurn_->Closed
                                       : MomentOf(top) != lastTurn_->To)
        return {};
    const quint32 after = press.Time - lastTurn_->ShownAt;
    if (after >= kTurnRepeatMilliseconds)
        return {};
    if (!lastTurn_->Closed.isEmpty())
        return u"it came %1 ms after the same key closed %2, too soon to be meant for %3 beneath it: it was meant for "
               u"the window that closed"_qs.arg(after)
                   .arg(lastTurn_->Closed, topName);
    if (!lastTurn_->Opened.isEmpty())
        return u"it came %1 ms after %2 that the same key opened was on show, too soon to be meant for that: it was "
               u"meant for what stood before"_qs.arg(after)
                   .arg(lastTurn_->Opened);
    return u"it came %1 ms after the same key turned %2 to what it shows now, too soon to be meant for that: it was "
           u"meant for what stood before"_qs.arg(after)
               .arg(NameOf(lastTurn_->To.first));
}

bool ResponderHub::PressedBeforeMoment(const Queued& queued) const {
    // A press without a time cannot be told.
    return queued.Press.Time != 0 &&
           ((momentShownAt_ != 0 && queued.Press.Time < momentShownAt_) || queued.BeforeMoment);
}

void ResponderHub::GiveOwnWay(const Queued& queued, const QObject* window) {
    const QString name = window ? window->objectName() : QString();
    if (PressedBeforeMoment(queued))
        return DropQueuedOne(queued, name, u"it was pressed before what %1 shows now was on show"_qs.arg(name));
    QObject* top = Top();
    const QPointer<QObject> topAlive(top);
    const std::pair<const QObject*, int> moment = MomentOf(top);
    queued.Give(true);
    // A key given its own way may turn the window too, as Enter on a button.
    if (topAlive)
        NoteMomentChange(*top, moment);
}

void ResponderHub::Pump() {
    // The window that another program stands in place of may be hidden meanwhile: what waits is for it, once it is
    // back, and the end of the other program's window starts the pump again.
    if (IsLocked() || asides_ > 0)
        return;
    if (!Top()) {
        // A window of the stack that has just closed leaves none on top until its loop has returned: the presses
        // wait for the window that it leaves, as they do while one closes on top.
        if (windows_ && windows_->Closing()) {
            pump_.start(kHeldRetryMilliseconds);
            return;
        }
        // No window takes presses: they are lost, not kept for one that may come.
        DropQueued(u"no window takes presses"_qs);
        return;
    }
    if (!AtRest()) {
        // A Hold restarts the pump when it ends; a nested loop gives no word, so look again soon, without spinning.
        if (holds_ == 0)
            pump_.start(kHeldRetryMilliseconds);
        return;
    }
    if (momentShowing_)
        return;
    const int outer = std::exchange(deliveringAt_, LoopLevel());
    const auto done = qScopeGuard([this, outer] { deliveringAt_ = outer; });
    // A press may close the window on top: the next waits until its loop has returned.
    const auto closing = [this] { return windows_ && windows_->Closing(); };
    while (!queue_.empty() && !IsLocked() && holds_ == 0 && clicksComing_ == 0 && LoopLevel() <= TopLevel() &&
           !momentShowing_ && !closing()) {
        QObject* window = nullptr;
        QString why;
        bool ready = true;
        PressTarget* target = Target(&window, &why, &ready);
        // A window that cannot act yet, or that is about to go: the press waits for it, or for what stands after it;
        // so does a key that goes its own way to a control of it, though the window takes no presses.
        if (!ready && (target || queue_.front().Give)) {
            pump_.start(kHeldRetryMilliseconds);
            return;
        }
        const Queued queued = queue_.front();
        const AnswerPress& press = queued.Press;
        const QPointer<QObject> typedOn = queued.TypedOn;
        queue_.pop_front();
        if (!queued.HeldBack.isEmpty()) {
            DropQueuedOne(queued, window ? window->objectName() : QString(), queued.HeldBack);
            continue;
        }
        if (queued.Give) {
            GiveOwnWay(queued, window);
            continue;
        }
        if (!target) {
            Drop(press, window ? window->objectName() : QString(), why);
            continue;
        }
        PressTarget* beside = BesideTarget(typedOn);
        if (beside) {
            target = beside;
            window = typedOn;
        }
        // Pressed before what it would act on was on show, as the second of two quick presses that came while the
        // first turned the page: it was meant for the page before. A press without a time cannot be told.
        QObject* top = Top();
        if (PressedBeforeMoment(queued)) {
            Drop(press, window->objectName(),
                 u"it was pressed before what %1 shows now was on show"_qs.arg(NameOf(TopWindows::WindowOf(window))));
            continue;
        }
        // A key typed on a window beside the one on top is that window's, whatever the page beneath turned to.
        if (const QString repeat = beside ? QString() : RepeatOfTurn(press); !repeat.isEmpty()) {
            Drop(press, window->objectName(), repeat);
            continue;
        }
        // Only a receiver's remote tells that a receiver answers in this run: the keyboard, the mouse and the
        // on-screen remote do not, and with them alone detection still asks for a key on a remote.
        if (press.Source == PressSource::Responder)
            inputSeen_ = true;
        const QString name = window->objectName();
        // Logged by the window the teacher sees, as its keys and Alt keys are: a message box, not what answers for it.
        const QString shown = NameOf(TopWindows::WindowOf(window));
        // A key of the keyboard that no responder key stands for is named here too, so that two of them typed
        // quickly can be told apart from the line on.
        const bool unnamed = press.Source == PressSource::Keyboard && press.Key == ResponderKey::Unknown;
        WriteDebugLog(u"Recieved Input: %1 to %2"_qs.arg(unnamed ? DescribeNamed(press) : Describe(press), shown));
        // A student's press while a window of the teacher's stands over a game whose class goes on answering is the
        // game's, whatever the window is: one rule for every menu, box, chart and guide. The keyboard and the mouse
        // stay with the window on top, where the teacher works them.
        emit Giving(press, window);
        if (FromStudent(press) && Stacked()) {
            if (const std::optional<PressResult> beneath = windows_->GiveBeneath(press)) {
                LogOutcome(press, shown, *beneath);
                emit Accounted(press, name, beneath->Outcome(), beneath->Reason());
                emit Delivered(press, name);
                continue;
            }
        }
        const QPointer<QObject> alive(window);
        const QPointer<QObject> topAlive(top);
        const std::pair<const QObject*, int> moment = MomentOf(top);
        giving_.push_back({.What = DescribeNamed(press), .By = shown, .Press = press, .Serial = ++givenSerial_});
        const QString topName = NameOf(TopWindows::WindowOf(top));
        const PressResult result = target->TakePress(press);
        const bool logged = giving_.back().Logged;
        const bool justGiven = JustGiven(giving_.back());
        giving_.pop_back();
        if (topAlive)
            NoteMomentChange(*top, moment, &press);
        // The window on top closed on it: the same key again at once, as a Clear that bounced, was meant for that
        // window too, and never for the one that comes back beneath it.
        if ((!topAlive || !Shows(*topAlive)) && justGiven)
            lastTurn_ = Turn{.By = press, .ShownAt = PressTime(), .Closed = topName};
        if (!alive) {
            // Gone on the press, as a box answered: it was acted on.
            if (!logged)
                WriteDebugLog(u"Acted Input: %1 by %2, which closed on it"_qs.arg(DescribeNamed(press), shown));
            emit Accounted(press, {}, PressOutcome::Acted, {});
            emit Delivered(press, {});
            continue;
        }
        if (!logged)
            LogOutcome(press, shown, result);
        emit Accounted(press, name, result.Outcome(), result.Reason());
        emit Delivered(press, alive->objectName());
    }
    if (!queue_.empty() && !IsLocked() && holds_ == 0)
        pump_.start(0);
}
