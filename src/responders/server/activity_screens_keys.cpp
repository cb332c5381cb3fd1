#include <algorithm>
#include <iterator>

#include "common/debug_log.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"

// The devices' keys and typed text on their way to the game, and the replies that wait for what became of them.

namespace {

/// How often a reply looks again whether the press that its keys finished has finished too.
constexpr int kSettleMilliseconds = 10;

}  // namespace

void ActivityScreens::SendWandPress(int remoteNumber, ResponderKey key) {
    // The teacher's device turns the pages of his menu by itself: no window hears of it.
    if (key == kNextMenuPage || key == kPreviousMenuPage) {
        menuPage_ = key == kNextMenuPage ? menuPage_ + 1 : std::max<std::size_t>(menuPage_, 1) - 1;
        WriteDebugLog(u"Acted Input: Wand = %1, the teacher's device turns to page %2 of its menu"_qs.arg(remoteNumber)
                          .arg(menuPage_ + 1));
        return;
    }
    const AnswerPress press{.Port = 0,
                            .Keypad = remoteNumber,
                            .Key = key,
                            .Time = hub_.PressTime(),
                            .Source = PressSource::Responder,
                            .FromDevicesPage = true};
    givenKeys_.push_back(press);
    hub_.Deliver(press);
}

void ActivityScreens::AfterKeys(std::function<void()> then) {
    if (givenKeys_.empty()) {
        then();
        return;
    }
    waitingReplies_.push_back(std::move(then));
    if (!answerAtLatest_.isActive())
        answerAtLatest_.start();
}

void ActivityScreens::Accounted(const AnswerPress& press, PressOutcome outcome, const QString& reason) {
    if (const auto giving = std::ranges::find(giving_, press, &Giving::Press); giving != giving_.end())
        giving_.erase(giving);
    if (const auto given = std::ranges::find(givenKeys_, press); given != givenKeys_.end()) {
        givenKeys_.erase(given);
        if (outcome == PressOutcome::Refused)
            Refuse(press.Keypad, WordForDevice(press, reason));
        // A key that the window holds is answered with the screen as it stands; its end comes later (Settled), and a
        // refusal then is told on the device's next screen.
        if (outcome == PressOutcome::Held)
            answeredEarly_.push_back(press);
        // A window may finish what a press began from a timer of its own, as the board settles buzzes that came
        // together: the replies go once that has run.
        if (givenKeys_.empty() && !waitingReplies_.empty())
            answerSoon_.start(0);
    } else if (const auto early = std::ranges::find(answeredEarly_, press); early != answeredEarly_.end()) {
        // Held, it is still to come to its end: the device may choose meanwhile, on the screen as it stands.
        if (outcome != PressOutcome::Held)
            answeredEarly_.erase(early);
        if (const auto overdue = std::ranges::find(overdue_, press); overdue != overdue_.end())
            overdue_.erase(overdue);
        if (outcome == PressOutcome::Refused)
            Refuse(press.Keypad, WordForDevice(press, reason), true);
    }
    // Any press, from a device or not, may change what the devices are to show.
    if (activity_ && link_.IsRegistered())
        refreshSoon_.start();
}

QString ActivityScreens::WordForDevice(const AnswerPress& press, const QString& reason) const {
    // On the question wall the teacher's device names the category by its letter: one that changes nothing is the
    // category chosen already, whose point value comes next.
    const int category = static_cast<int>(press.Key) - static_cast<int>(ResponderKey::CategoryA);
    if (press.Keypad != teacherKeypad_() || link_.State() != ActivityState::QuestionWall || category < 0 ||
        category >= 5 || !reason.startsWith(u"it does nothing"_qs) || !activity_)
        return reason;
    const int categories = activity_().Categories;
    if (category >= categories)
        return u"the board has only %1 categories, A to %2"_qs.arg(categories).arg(QChar(u'A' + categories - 1));
    return u"category %1 is chosen already: type its point value, 1 to 5, and then press Enter"_qs.arg(
        QChar(u'A' + category));
}

void ActivityScreens::KeysOpenedWindow() {
    // The window's loop runs inside the press until the window closes, which may be long after: the device that
    // pressed is shown the window now rather than once its reply has waited its longest.
    bool taken = false;
    for (const auto& [press, window] : giving_) {
        if (const auto given = std::ranges::find(givenKeys_, press); given != givenKeys_.end()) {
            givenKeys_.erase(given);
            answeredEarly_.push_back(press);
            taken = true;
        }
        // One answered already, as it waited its longest, has led to the window, which its device is shown now.
        if (const auto overdue = std::ranges::find(overdue_, press); overdue != overdue_.end()) {
            overdue_.erase(overdue);
            refreshSoon_.start();
        }
    }
    if (taken && givenKeys_.empty() && !waitingReplies_.empty())
        answerSoon_.start(0);
}

bool ActivityScreens::PressGoesOn() const {
    QObject* top = hub_.Top();
    return std::ranges::any_of(giving_, [top](const Giving& giving) { return giving.Window && giving.Window == top; });
}

void ActivityScreens::AnswerWaitingRequests() {
    if (PressGoesOn() && answerAtLatest_.isActive()) {
        answerSoon_.start(kSettleMilliseconds);
        return;
    }
    answerAtLatest_.stop();
    for (const std::function<void()>& reply : std::exchange(waitingReplies_, {}))
        reply();
    Refresh();
}

bool ActivityScreens::KeysOverdue(int remote) const {
    return std::ranges::any_of(overdue_, [remote](const AnswerPress& press) { return press.Keypad == remote; });
}

void ActivityScreens::Refuse(int remoteNumber, const QString& reason, bool late) {
    for (ServerResponder* device : link_.Responders().All()) {
        if (!device->Assigned || device->RemoteNumber != remoteNumber)
            continue;
        // A late refusal is about the key pressed last, whatever was told before it.
        if (device->PressRefusal.isEmpty() || late)
            device->PressRefusal = u"Your key was not taken: "_qs +
                                   (reason.isEmpty() ? u"it does nothing now"_qs : reason) + u".\r\n\r\n"_qs;
        if (late)
            refusedLate_.insert(device->DeviceAddress);
        WriteDebugLog(u"Device %1 is shown why its key was not taken: %2"_qs.arg(device->DeviceAddress, reason));
    }
}

bool ActivityScreens::ModalTakesText() {
    const std::optional<DeviceChoices> offered = modalChoices_ ? modalChoices_() : std::nullopt;
    return offered && offered->TakesText;
}

void ActivityScreens::SendTypedText(int remoteNumber, const QString& text) {
    const PressResult result =
        typeInModal_ ? typeInModal_(text) : PressResult::Refused(u"no box takes typed text now"_qs);
    // The text itself is not logged: the box may be one that hides what is typed.
    if (result.IsActed()) {
        WriteDebugLog(u"Typed text of %1 characters from wand %2 filled the box"_qs.arg(text.size()).arg(remoteNumber));
    } else {
        WriteDebugLog(u"Refused typed text from wand %1: %2"_qs.arg(remoteNumber).arg(result.Reason()));
        for (ServerResponder* device : link_.Responders().All()) {
            if (device->Assigned && device->RemoteNumber == remoteNumber)
                device->PressRefusal = u"Your text was not taken: "_qs + result.Reason() + u".\r\n\r\n"_qs;
        }
    }
    refreshSoon_.start();
}
