#include "responders/server/activity_screens.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/debug_log.h"
#include "responders/responder_hub.h"

// Binding the activity, the stages the game tells, and sending each device its screen when it changes.

namespace {

/// How long a reply waits at most for the keys of its request to be acted on; a window that keeps them longer, as
/// while its screen slides, is answered with the screen as it is, and the one they lead to follows.
constexpr int kLongestKeyWaitMilliseconds = 1500;
/// How often the game is asked whether it would take the keys of the teacher's menu as the menu offers them: a moment
/// of the game's that passes by its clock, as the one in which who has not answered was shown, reaches his device
/// within a tick of it, not half a second later. Only his menu's keys are asked about, which costs the game little.
constexpr int kTeacherOffersMilliseconds = 30;

/// Puts `text` above what the screen's prompt says.
void PrefixPrompt(XmlElement& screen, const QString& text) {
    for (XmlElement& child : screen.Children) {
        if (child.Name == u"prompt") {
            child.Text = text + child.Text;
            return;
        }
    }
}

}  // namespace

ActivityScreens::ActivityScreens(ServerLink& link, ResponderHub& hub, std::function<QString()> teacherPin,
                                 std::function<int()> teacherKeypad, std::chrono::milliseconds clockRefresh)
    : link_(link), hub_(hub), teacherPin_(std::move(teacherPin)), teacherKeypad_(std::move(teacherKeypad)) {
    answerSoon_.setSingleShot(true);
    answerSoon_.setInterval(0);
    QObject::connect(&answerSoon_, &QTimer::timeout, &context_, [this] { AnswerWaitingRequests(); });
    answerAtLatest_.setSingleShot(true);
    answerAtLatest_.setInterval(kLongestKeyWaitMilliseconds);
    QObject::connect(&answerAtLatest_, &QTimer::timeout, &context_, [this] {
        WriteDebugLog(
            u"%1 keys of the devices were not acted on in time; their requests are answered with the "
            u"screen as it is"_qs.arg(givenKeys_.size()));
        // Their devices still hear why, should they be refused once they come to be acted on.
        std::ranges::copy(givenKeys_, std::back_inserter(answeredEarly_));
        std::ranges::copy(givenKeys_, std::back_inserter(overdue_));
        givenKeys_.clear();
        AnswerWaitingRequests();
    });
    refreshSoon_.setSingleShot(true);
    refreshSoon_.setInterval(0);
    QObject::connect(&refreshSoon_, &QTimer::timeout, &context_, [this] { Refresh(); });
    refreshByClock_.setInterval(clockRefresh);
    QObject::connect(&refreshByClock_, &QTimer::timeout, &context_, [this] { Refresh(); });
    watchTeacherOffers_.setInterval(kTeacherOffersMilliseconds);
    QObject::connect(&watchTeacherOffers_, &QTimer::timeout, &context_, [this] {
        if (teacherOffers_.Takes && Following() && TakeTeacherOffersChange())
            refreshSoon_.start();
    });
    QObject::connect(&hub_, &ResponderHub::Accounted, &context_,
                     [this](const AnswerPress& press, const QString&, PressOutcome outcome, const QString& reason) {
                         Accounted(press, outcome, reason);
                     });
    QObject::connect(&hub_, &ResponderHub::Settled, &context_,
                     [this](const AnswerPress& press, const QString&, PressOutcome outcome, const QString& reason) {
                         Accounted(press, outcome, reason);
                     });
    QObject::connect(&hub_, &ResponderHub::Giving, &context_, [this](const AnswerPress& press, QObject* window) {
        giving_.push_back({press, window});
    });
    QObject::connect(&hub_, &ResponderHub::TopChanged, &context_, [this](QObject*) { KeysOpenedWindow(); });
    // What was pushed while the server was gone went nowhere, whether a game held for it or the teacher went on
    // without it: once the program has registered again each device is sent its screen anew, whatever it was last
    // built.
    QObject::connect(&link_, &ServerLink::RegisteredAgain, &context_, [this] {
        shown_.clear();
        if (ended_)
            PushTheEnd();
        else
            refreshSoon_.start();
    });
}

void ActivityScreens::Bind(const QString& game, std::function<ServerActivity()> activity, bool force) {
    if (activity_ && !link_.Active())
        return;
    const bool another = !activity_ || game != game_;
    // The game's own screen may know more of it than its set-up did.
    activity_ = std::move(activity);
    if (!another && !force)
        return;
    game_ = game;
    ended_ = false;
    if (another) {
        teacherOffers_ = {};
        link_.ResetResponders();
        refusedLate_.clear();
        overdue_.clear();
        menuPage_ = 0;
    }
    refreshByClock_.start();
    watchTeacherOffers_.start();
    // The server went away from this very game, which is bound again as through its late sign-in: it is still looked
    // for and registered with once back, and the game goes on holding for it, the teacher told already.
    if (!another && link_.WentAway())
        return;
    // Without a registration the server forwards nothing, and the set-up's pages wait for devices that never log in.
    link_.Initialize(*this);
}

bool ActivityScreens::Following() const {
    return activity_ && !ended_ && link_.Active() && link_.IsRegistered() && link_.IsRunning() && !link_.Lost() &&
           !link_.Waiting();
}

void ActivityScreens::Refresh() {
    if (!Following())
        return;
    link_.SettleModal();
    std::optional<ServerActivity> activity;
    for (ServerResponder* device : link_.Responders().All()) {
        const QString address = device->DeviceAddress;
        // A device that waits for its reply gets it, with the screen its keys led to.
        if (!device->Assigned || address.isEmpty() || !link_.HasAsked(address) || link_.Answering(address))
            continue;
        if (!activity)
            activity = activity_();

        const auto shown = shown_.find(address);
        const QString before = shown == shown_.end() ? QString() : shown->second;
        const bool late = refusedLate_.erase(address) > 0;
        const QString xml = Xml(*device, *activity, late);
        if (xml == before)
            continue;
        // The screen has changed: a refusal told on the one before is no longer about it, unless it is told only now.
        if (!late)
            device->PressRefusal.clear();
        (void)link_.Push(address, xml);
    }
}

void ActivityScreens::Ending() {
    ended_ = true;
    refreshByClock_.stop();
    watchTeacherOffers_.stop();
    teacherOffers_ = {};
    // A request whose keys ended the activity is answered now, with the end, before the link lets go of the server.
    answerSoon_.stop();
    answerAtLatest_.stop();
    givenKeys_.clear();
    overdue_.clear();
    for (const std::function<void()>& reply : std::exchange(waitingReplies_, {}))
        reply();
    PushTheEnd();
}

void ActivityScreens::PushTheEnd() {
    if (!activity_)
        return;
    const ServerActivity activity = activity_();
    for (ServerResponder* device : link_.Responders().All()) {
        if (device->Assigned && link_.HasAsked(device->DeviceAddress))
            (void)link_.Push(device->DeviceAddress, Xml(*device, activity, false));
    }
}

QString ActivityScreens::ActivityXml(const QString& deviceAddress) {
    if (!activity_)
        return {};
    // The reply tells of a refusal that waited for a push.
    refusedLate_.erase(deviceAddress);
    return Xml(link_.Responders().ByDevice(deviceAddress), activity_(), true);
}

QString ActivityScreens::Xml(ServerResponder& device, const ServerActivity& activity, bool withRefusal) {
    ActivityDocument::Frame frame{activity.SessionId, link_.SessionGuid(),
                                  ActivityDocument::Title(device.TeacherRemote, device.RemoteNumber),
                                  studentControlled_ && !ended_ ? activity.QuestionCount : 0};
    device.AnswerChoices = 0;
    device.AsksNoAnswer.clear();
    // The teacher's menu notes its offers as it is built; any other screen of his offers nothing to watch.
    if (device.TeacherRemote)
        teacherOffers_ = {};
    XmlElement screen = Screen(device, activity);
    // What the device is sent is compared without the refusal: that stays until the screen changes.
    shown_.insert_or_assign(device.DeviceAddress, ActivityDocument::Document(frame, screen));
    if (withRefusal && device.Assigned && !device.PressRefusal.isEmpty())
        PrefixPrompt(screen, device.PressRefusal);
    return ActivityDocument::Document(frame, std::move(screen));
}

XmlElement ActivityScreens::Screen(ServerResponder& r, const ServerActivity& activity) {
    using namespace ActivityDocument;
    if (r.Assigned && ended_)
        return Message(r.TeacherRemote ? u"The activity has ended."_qs
                                       : u"The activity has ended. Thank you for taking part!"_qs);
    if (!r.Assigned)
        return LoggedOutScreen(r, activity);
    // A key of the device's own, answered before it was acted on, may change what the device could choose: it is
    // offered nothing until that key has been, and the screen it leads to follows.
    if (KeysOverdue(r.RemoteNumber)) {
        r.ClearResponseMaps();
        return r.TeacherRemote ? Prompt(u"Please wait: the game takes no choice just now."_qs)
                               : Message(u"Get ready . . ."_qs);
    }
    return r.TeacherRemote ? TeacherScreen(r, activity) : StudentStageScreen(r, activity);
}

void ActivityScreens::SetState(ActivityState state) {
    if (!link_.Active())
        return;
    if (state != ActivityState::Statistics)
        stage_ = state;
    ++stagesTold_;
    if (link_.State() != state)
        WriteDebugLog(u"The devices are shown state %1"_qs.arg(static_cast<int>(state)));
    link_.SetState(state);
    refreshSoon_.start();
}

void ActivityScreens::OnRollCall() {
    SetState(ActivityState::RollCall);
}

void ActivityScreens::OnBeginGame(bool studentControlled) {
    if (!link_.Active())
        return;
    studentControlled_ = studentControlled;
    ended_ = false;
    const int told = stagesTold_;
    if ((!link_.IsRegistered() || !link_.IsRunning()) && !link_.WentAway())
        link_.Initialize(*this);
    // A stage that the game told while the registration waited for the server came after its beginning.
    if (stagesTold_ == told)
        SetState(studentControlled ? ActivityState::QuestionOpen : ActivityState::QuestionAhead);
    refreshByClock_.start();
    watchTeacherOffers_.start();
}

void ActivityScreens::OnNewQuestion() {
    SetState(ActivityState::QuestionAhead);
}

void ActivityScreens::OnBeginQuestion() {
    SetState(ActivityState::QuestionOpen);
}

void ActivityScreens::OnEndQuestion() {
    SetState(ActivityState::QuestionEnded);
}

void ActivityScreens::OnQuestionWall() {
    SetState(ActivityState::QuestionWall);
}

void ActivityScreens::OnSelectImpromptuAnswer() {
    SetState(ActivityState::ImpromptuAnswer);
}

void ActivityScreens::OnGameLeft() {
    stage_ = ActivityState::QuestionEnded;
    refreshSoon_.start();
}

void ActivityScreens::OnScoreAdjust() {
    if (!link_.Active())
        return;
    if (const ServerResponder* teacher = link_.Responders().Teacher(); teacher && teacher->Assigned)
        (void)link_.Push(teacher->DeviceAddress);
}

void ActivityScreens::OnShowStats() {
    if (!link_.Active())
        return;
    SetState(ActivityState::Statistics);
    if (const ServerResponder* teacher = link_.Responders().Teacher(); teacher && teacher->Assigned)
        (void)link_.Push(teacher->DeviceAddress);
}

void ActivityScreens::OnStatisticsClosed() {
    if (link_.Active() && link_.State() == ActivityState::Statistics)
        SetState(stage_);
}

void ActivityScreens::PromptTeamChoice(bool tugOfWar) {
    if (!link_.Active())
        return;
    choosing_ = tugOfWar ? Choosing::TugSide : Choosing::Team;
    link_.SetMessage(tugOfWar ? u"Press 1 to join the left team and 2 to join the right team."_qs
                              : u"Which team would you like to join?"_qs,
                     true);
    refreshSoon_.start();
}

void ActivityScreens::PromptTokenChoice(bool boardGame) {
    if (!link_.Active())
        return;
    choosing_ = Choosing::Other;
    link_.SetMessage(u"Choose your token:"_qs, false);
    SetState(boardGame ? ActivityState::TokenChoice : ActivityState::Prompt);
}

void ActivityScreens::OnClassWaits() {
    if (!link_.Active())
        return;
    choosing_ = Choosing::Other;
    SetState(ActivityState::Waiting);
}
