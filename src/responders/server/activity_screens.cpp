#include "responders/server/activity_screens.h"

#include <algorithm>
#include <iterator>

#include "common/debug_log.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"

namespace {

using Kind = ServerActivity::Kind;
using K = ResponderKey;

struct Choice {
    QString Caption;
    ResponderKey Key;
    /// Whether the game would take the key now; an entry not offered keeps its place and letter on the menu.
    bool Offered = true;
};

constexpr int kAnonymousClass = 100000;
/// What follows the caption of a menu entry that the game would not take now.
const QString kNotNow = u" (not now)"_qs;
/// How long a reply waits at most for the keys of its request to be acted on; a window that keeps them longer, as
/// while its screen slides, is answered with the screen as it is, and the one they lead to follows.
constexpr int kLongestKeyWaitMilliseconds = 1500;
/// How often a reply looks again whether the press that its keys finished has finished too.
constexpr int kSettleMilliseconds = 10;
/// How often the devices' screens are compared with the activity, for what changes by the clock alone.
constexpr int kClockRefreshMilliseconds = 500;

/// Puts `text` above what the screen's prompt says.
void PrefixPrompt(XmlElement& screen, const QString& text) {
    for (XmlElement& child : screen.Children) {
        if (child.Name == u"prompt") {
            child.Text = text + child.Text;
            return;
        }
    }
}

/// Why a device whose text logs nobody in stays logged out, as its prompt says it. Before the teacher has chosen the
/// class no student may log in, whatever he types.
QString NoSuchStudent(const ServerActivity& activity) {
    if (activity.ClassId == 0)
        return u"Students cannot log in yet: your teacher has not chosen the class. Please wait for your teacher to "
               u"instruct you, and then type your ID number again.\r\n\r\n"_qs;
    return (activity.ClassId >= kAnonymousClass ? u"No student of this class has that number."_qs
                                                : u"No student of this class has that ID number."_qs) +
           u" Please check it and type it again.\r\n\r\n"_qs;
}
constexpr int kStudentRemotes = 49;

const ServerActivity::Student* FindStudent(const ServerActivity& activity, const QString& typed, int number) {
    const ServerActivity::Student* found = nullptr;
    for (const ServerActivity::Student& student : activity.Students) {
        if (typed == student.IdNumber || (activity.ClassId >= kAnonymousClass && number == student.RemoteNumber))
            found = &student;
    }
    return found;
}

QString StudentName(const ServerActivity& activity, const QString& studentId) {
    for (const ServerActivity::Student& student : activity.Students) {
        if (student.StudentId == studentId)
            return student.Name;
    }
    return {};
}

/// How many entries a page of the teacher's menu holds: one for each letter a to e.
constexpr std::size_t kMenuPageSize = 5;
/// The keys with which the teacher's device turns the pages of a menu too long for its five letters, Red forward and
/// Green back as on the set-up's pages. They turn the page on the device alone and reach no window.
constexpr auto kNextMenuPage = static_cast<ResponderKey>(2001);
constexpr auto kPreviousMenuPage = static_cast<ResponderKey>(2002);
/// The prompt of a page of such a menu that has a page after it, and of its last page.
const QString kMoreChoices = u"Make your selection (Red: more):"_qs;
const QString kChoicesBefore = u"Make your selection (Green: back):"_qs;
/// The prompt of the second page while the first offers nothing now, so that Green is not offered.
const QString kSecondPageAlone = u"Make your selection (page 2):"_qs;

/// The menu of the teacher's device for a question's steps, whole: each entry has its place, and so its page and
/// letter, for the whole game; `Offered` says whether the entry belongs to this moment. An entry not of the moment
/// keeps its place, so that no letter moves with the moment or the options.
std::vector<Choice> EveryMenuChoice(ActivityState state, const ServerActivity& a) {
    const bool over = a.Over && state != ActivityState::Statistics;
    const bool ahead = !over && state == ActivityState::QuestionAhead;
    const bool open = !over && state == ActivityState::QuestionOpen;
    const bool ended = !over && state == ActivityState::QuestionEnded;
    if (a.Activity == Kind::Poll) {
        if (state == ActivityState::Statistics) {
            if (a.GameMode == 1)
                return {{u"Go back"_qs, K::Clear},
                        {u"Grade Distribution"_qs, K::Key1},
                        {u"Question Statistics"_qs, K::Key2},
                        {u"Student Statistics"_qs, K::Key3}};
            // The way back that the other menus offer first comes last here, after the choices of their own letters.
            return {{u"Grade Distribution"_qs, K::Key1},
                    {u"Question Statistics"_qs, K::Key2},
                    {u"Student Statistics"_qs, K::Key3},
                    {u"Go back"_qs, K::Clear}};
        }
        // Eight entries: the question's steps on the first page, the options and the slides on the second.
        return {{u"Continue"_qs, K::Key1, !over},
                {u"End Question"_qs, K::Key2, !over},
                {u"Show Unanswered"_qs, K::Minus, open},
                {u"Show Correct"_qs, K::Enter, ended},
                {u"Show Statistics"_qs, K::Down, ended},
                {u"Options"_qs, K::Question},
                {u"Next Slide"_qs, K::Right, !over && a.SlidesShown},
                {u"Previous Slide"_qs, K::Left, !over && a.SlidesShown}};
    }
    if (state == ActivityState::Statistics)
        return {{u"Go back"_qs, K::Clear},
                {u"Grade Distribution"_qs, K::Key1},
                {u"Question Statistics"_qs, K::Key2},
                {u"Student Statistics"_qs, K::Key3}};
    if (!over && !ahead && !open && !ended)
        return {{u"Go Back"_qs, K::Left},
                {u"Play Game"_qs, K::Right},
                {u"Assign Random Tokens"_qs, K::Key2},
                {u"Change Token Set"_qs, K::Down}};
    // The first entry is the question's next step, named as the class's screen names it: before answering the
    // choices or the answers are let in; while open, on the board once a team has buzzed in, it judges that no
    // guess came or checks the answer given; once ended the correct answer is shown, unless the game has none to
    // show by Enter now, as while a tug of war's answering is paused, when the advance goes on.
    Choice step{u"Continue"_qs, K::Right, !over};
    if (ahead)
        step.Caption = a.FreeResponse                     ? u"Continue"_qs
                       : !a.QuestionStatus.ShowsAnswers() ? u"Show Answer Choices"_qs
                                                          : u"Allow Student Responses"_qs;
    else if (open)
        step.Caption = a.AdvanceCaption.isEmpty() ? u"End Question"_qs : a.AdvanceCaption;
    else if (ended && !a.FreeResponse && !a.QuestionStatus.MarksCorrect() &&
             (!a.TeacherTakes || a.TeacherTakes(K::Enter)))
        step = {u"Show Correct Answer"_qs, K::Enter};
    const bool board = a.Activity == Kind::Board;
    if (a.Activity == Kind::Timeline) {
        // The test's own entries while it runs: its options and its help.
        if (open)
            step = {u"Continue"_qs, K::Right, false};
        return {step,
                {open ? u"Test Options"_qs : u"Options"_qs, K::Question},
                {u"Save and Quit"_qs, K::UpperLeft, ahead || open},
                {u"Help"_qs, K::LowerRight, open},
                {u"Show Next Statistics"_qs, K::Down, ended}};
    }
    // The board is left from the teacher's device as from its close button, at any stage; the race and the tug of
    // war before a question opens.
    std::vector<Choice> choices{
        step,
        {ended ? u"Show Next Statistics"_qs : u"Show Statistics"_qs, K::Down, open || ended},
        {u"Show Unanswered"_qs, K::Minus, open},
        {u"Options"_qs, K::Question},
        {u"Save and Quit"_qs, a.Activity == Kind::Race ? K::UpperRight : K::UpperLeft, board || ahead}};
    // Once the board is used up the teacher may still correct the teams' scores, which the board's wall offers
    // between questions.
    if (board && a.TeamCount > 0)
        choices.push_back({u"Adjust Scores"_qs, K::Key1, over});
    return choices;
}

/// The menu of the teacher's device: what the game would refuse now, or read as something else, is not offered, but
/// keeps its place, so that each entry has the same letter at every moment of the game. The statistics menu's keys go
/// to the statistics window, not to the game.
std::vector<Choice> MenuChoices(ActivityState state, const ServerActivity& a) {
    std::vector<Choice> choices = EveryMenuChoice(state, a);
    if (a.TeacherTakes && state != ActivityState::Statistics) {
        for (Choice& choice : choices)
            choice.Offered = choice.Offered && a.TeacherTakes(choice.Key);
    }
    return choices;
}

/// The teacher's screen while he corrects the board's scores: the keys of a team's number, of a score and of the way
/// out, and Enter alone keeps the score typed.
XmlElement ScoreAdjustScreen(ServerResponder& r, const ServerActivity& a) {
    r.ClearResponseMaps();
    r.AddResponseMap(u"c"_qs, K::Clear);
    for (int digit = 0; digit <= 9; ++digit)
        r.AddResponseMap(QString::number(digit), *DigitKey(digit));
    if (a.Adjusting == ServerActivity::ScoreAdjust::ChoosingTeam)
        return ActivityDocument::Prompt(
            u"Type the number of the team whose score you wish to adjust (1 to %1) and then press Enter.\r\n"
            u"Type c and then press Enter to stop adjusting scores."_qs.arg(
                a.TeamCount == 10 ? u"9, 0 for 10"_qs : QString::number(a.TeamCount)));
    r.AddResponseMap(u"-"_qs, K::Minus);
    // Enter alone stores the text shown, which the board takes only as a score.
    if (a.AdjustTextIsScore)
        r.AddResponseMap({}, K::Enter);
    return ActivityDocument::Prompt(
        u"Team %1's score: %2\r\nType the new score and then press Enter; a - after it makes it negative.\r\n%3"_qs
            .arg(a.AdjustTeam)
            .arg(a.AdjustText, a.AdjustTextIsScore
                                   ? u"Press Enter alone to keep the score shown, or type c and then press Enter to "
                                     u"leave the score as it was."_qs
                                   : u"Type c and then press Enter to leave the score as it was."_qs));
}

}  // namespace

ActivityScreens::ActivityScreens(ServerLink& link, ResponderHub& hub, std::function<QString()> teacherPin,
                                 std::function<int()> teacherKeypad)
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
    refreshByClock_.setInterval(kClockRefreshMilliseconds);
    QObject::connect(&refreshByClock_, &QTimer::timeout, &context_, [this] { Refresh(); });
    QObject::connect(&hub_, &ResponderHub::Accounted, &context_,
                     [this](const AnswerPress& press, const QString&, PressOutcome outcome, const QString& reason) {
                         Accounted(press, outcome, reason);
                     });
    QObject::connect(&hub_, &ResponderHub::Giving, &context_, [this](const AnswerPress& press, QObject* window) {
        giving_.push_back({press, window});
    });
    QObject::connect(&hub_, &ResponderHub::TopChanged, &context_, [this](QObject*) { KeysOpenedWindow(); });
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
        link_.ResetResponders();
        refusedLate_.clear();
        overdue_.clear();
        menuPage_ = 0;
    }
    // Without a registration the server forwards nothing, and the set-up's pages wait for devices that never log in.
    link_.Initialize(*this);
    refreshByClock_.start();
}

void ActivityScreens::SendWandPress(int remoteNumber, ResponderKey key) {
    // The teacher's device turns the pages of his menu by itself: no window hears of it.
    if (key == kNextMenuPage || key == kPreviousMenuPage) {
        menuPage_ = key == kNextMenuPage ? menuPage_ + 1 : std::max<std::size_t>(menuPage_, 1) - 1;
        WriteDebugLog(u"Acted Input: Wand = %1, the teacher's device turns to page %2 of its menu"_qs.arg(remoteNumber)
                          .arg(menuPage_ + 1));
        return;
    }
    const AnswerPress press{
        .Port = 0, .Keypad = remoteNumber, .Key = key, .Time = hub_.PressTime(), .Source = PressSource::Responder};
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
        // A window may finish what a press began from a timer of its own, as the board settles buzzes that came
        // together: the replies go once that has run.
        if (givenKeys_.empty() && !waitingReplies_.empty())
            answerSoon_.start(0);
    } else if (const auto early = std::ranges::find(answeredEarly_, press); early != answeredEarly_.end()) {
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

void ActivityScreens::Refresh() {
    if (!activity_ || ended_ || !link_.Active() || !link_.IsRegistered() || !link_.IsRunning() || link_.Lost() ||
        link_.Waiting())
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
    // A request whose keys ended the activity is answered now, with the end, before the link lets go of the server.
    answerSoon_.stop();
    answerAtLatest_.stop();
    givenKeys_.clear();
    overdue_.clear();
    for (const std::function<void()>& reply : std::exchange(waitingReplies_, {}))
        reply();
    if (!activity_)
        return;
    const ServerActivity activity = activity_();
    for (ServerResponder* device : link_.Responders().All()) {
        if (device->Assigned && link_.HasAsked(device->DeviceAddress))
            (void)link_.Push(device->DeviceAddress, Xml(*device, activity, false));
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

void ActivityScreens::RegisterRemote(const QString& deviceAddress, const QString& typed) {
    ServerResponders& responders = link_.Responders();
    ServerResponder& device = responders.ByDevice(deviceAddress);
    device.Refusal.clear();
    device.RefusedSeat = 0;
    if (typed == teacherPin_()) {
        if (const ServerResponder* teacher = responders.Teacher(); teacher && teacher->Assigned) {
            // The device is told what it would be told of any text that is no student's: telling it more would tell
            // whoever typed it that he has found the PIN.
            device.Refusal = activity_ ? NoSuchStudent(activity_()) : QString();
            WriteDebugLog(u"Device %1 stays logged out: the teacher is logged in on device %2"_qs.arg(
                deviceAddress, teacher->DeviceAddress));
            return;
        }
        device.RemoteNumber = teacherKeypad_();
        device.TeacherRemote = true;
        device.Assigned = true;
        if (signedIn_)
            signedIn_(0);
        return;
    }
    if (!activity_)
        return;
    const ServerActivity activity = activity_();
    bool numeric = false;
    const int number = qRound(typed.trimmed().toDouble(&numeric));
    const ServerActivity::Student* student =
        activity.ClassId == 0 ? nullptr : FindStudent(activity, typed, numeric ? number : -1);
    if (!student) {
        // What was typed is not written down: it may be a mistyped PIN.
        device.Refusal = NoSuchStudent(activity);
        WriteDebugLog(u"Device %1 stays logged out: %2"_qs.arg(
            deviceAddress, activity.ClassId == 0 ? u"no class is chosen yet"_qs
                           : activity.ClassId >= kAnonymousClass
                               ? u"what it typed is no student's number of the class"_qs
                               : u"what it typed is no ID number of the class"_qs));
        return;
    }
    // A row without a remote number of a student (1 to 49) has no place in the game, and the teacher's number would
    // make the student's keys the teacher's: the device stays logged out, and its prompt says why.
    if (student->RemoteNumber < 1 || student->RemoteNumber > kStudentRemotes ||
        student->RemoteNumber == teacherKeypad_()) {
        device.Refusal =
            u"Your ID number has no remote number in this class. Please ask your teacher to give you "
            u"one.\r\n\r\n"_qs;
        WriteDebugLog(
            u"Device %1 stays logged out: its student has no remote number in the class"_qs.arg(deviceAddress));
        return;
    }
    // The student's own number decides whether another device already holds the place, not what was typed.
    if (responders.IsRegistered(student->RemoteNumber)) {
        device.Refusal =
            (activity.ClassId >= kAnonymousClass ? u"That number"_qs : u"That ID number"_qs) +
            u" is already logged in on another device. If it is yours, please tell your teacher.\r\n\r\n"_qs;
        device.RefusedSeat = student->RemoteNumber;
        WriteDebugLog(u"Device %1 stays logged out: remote %2 is logged in on another device"_qs.arg(
            deviceAddress, QString::number(student->RemoteNumber)));
        return;
    }
    device.StudentId = student->StudentId;
    device.RemoteNumber = student->RemoteNumber;
    device.TeacherRemote = false;
    device.Assigned = true;
    if (signedIn_)
        signedIn_(device.RemoteNumber);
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
    XmlElement screen = Screen(device, activity);
    // What the device is sent is compared without the refusal: that stays until the screen changes.
    shown_.insert_or_assign(device.DeviceAddress, ActivityDocument::Document(frame, screen));
    if (withRefusal && device.Assigned && !device.PressRefusal.isEmpty())
        PrefixPrompt(screen, device.PressRefusal);
    return ActivityDocument::Document(frame, std::move(screen));
}

XmlElement ActivityScreens::Screen(ServerResponder& r, const ServerActivity& activity) {
    using namespace ActivityDocument;
    const ActivityState state = link_.State();
    if (r.Assigned && ended_)
        return Message(r.TeacherRemote ? u"The activity has ended."_qs
                                       : u"The activity has ended. Thank you for taking part!"_qs);
    if (!r.Assigned) {
        // The seat that another device held has been freed since: the device is asked again, not told it is taken.
        if (r.RefusedSeat > 0 && !link_.Responders().IsRegistered(r.RefusedSeat)) {
            r.Refusal.clear();
            r.RefusedSeat = 0;
        }
        if (activity.ClassId == 0)
            return Prompt(r.Refusal +
                          u"Teachers, please enter the teacher PIN to log in.\r\n\r\n"
                          u"Students, please wait for your teacher to instruct you and then press Enter."_qs);
        if (activity.ClassId >= kAnonymousClass)
            return Prompt(r.Refusal +
                          u"Welcome to the Quovlet! Please type in a number from 1 to 48 and then press Enter. This "
                          u"will be your student number for this activity."_qs);
        return Prompt(r.Refusal + u"Welcome to the Quovlet! Please type in your ID number and then press Enter:"_qs);
    }
    // A key of the device's own, answered before it was acted on, may change what the device could choose: it is
    // offered nothing until that key has been, and the screen it leads to follows.
    if (KeysOverdue(r.RemoteNumber)) {
        r.ClearResponseMaps();
        return r.TeacherRemote ? Prompt(u"Please wait: the game takes no choice just now."_qs)
                               : Message(u"Get ready . . ."_qs);
    }
    if (state == ActivityState::Modal && r.TeacherRemote)
        return ModalScreen();
    // Under the teacher's box, menu or statistics the class goes on answering the question that stands open beneath,
    // and the game keeps what it takes; where the game locks the answers there, the answer screen says so. With no
    // question open the device offers no key meanwhile.
    if ((state == ActivityState::Modal || state == ActivityState::Statistics) && !r.TeacherRemote) {
        const bool open = !activity.Over && (stage_ == ActivityState::QuestionOpen ||
                                             (stage_ == ActivityState::QuestionAhead && activity.AnswersInvited));
        if (open)
            return StudentScreen(r, activity);
        r.ClearResponseMaps();
        if (state == ActivityState::Modal)
            return Message(u". . ."_qs);
    }
    const int s = static_cast<int>(state);
    if (r.TeacherRemote) {
        if (s <= 2) {
            r.ClearResponseMaps();
            r.AddResponseMap(u"t"_qs, K::Left);
            r.AddResponseMap(u"f"_qs, K::Right);
            return Prompt(u"Welcome to the Quovlet!\r\nPress Green to go back\r\nPress Red to go forward"_qs);
        }
        if ((activity.Over || state == ActivityState::QuestionWall) &&
            activity.Adjusting != ServerActivity::ScoreAdjust::None)
            return ScoreAdjustScreen(r, activity);
        // A statistics window over the end still has its own menu.
        if (activity.Over && state != ActivityState::Statistics)
            return TeacherMenu(r, activity);
        if (state == ActivityState::QuestionWall) {
            r.ClearResponseMaps();
            const QString letters = u"abcde"_qs;
            for (int i = 0; i < 5; ++i) {
                r.AddResponseMap(letters.mid(i, 1), static_cast<ResponderKey>(1000 + i));
                r.AddResponseMap(QString::number(i + 1), static_cast<ResponderKey>(1005 + i));
            }
            QString prompt =
                u"Press A-E and then press Enter to select the category, then press 1-5 and then press "
                u"Enter to select the point value and start the question"_qs;
            // Between questions the teams' scores may be corrected, as at the desk.
            if (activity.Activity == Kind::Board && activity.TeamCount > 0) {
                r.AddResponseMap(u"s"_qs, K::Key1);
                prompt += u"\r\nType s and then press Enter to adjust the teams' scores"_qs;
            }
            // And the board may be left, as by its close button.
            if (activity.Activity == Kind::Board) {
                r.AddResponseMap(u"q"_qs, K::UpperLeft);
                prompt += u"\r\nType q and then press Enter to save and quit"_qs;
            }
            return Prompt(prompt);
        }
        if (state == ActivityState::ImpromptuAnswer) {
            // The answer is typed as a student's is, a to e or 1 to 5: no letter of the menu shown before stands for
            // one of its entries any more.
            r.ClearResponseMaps();
            return Prompt(activity.FreeResponseShown
                              ? u"Press Yes or No to determine if the student should get points for the answer given"_qs
                              : u"Select the correct answer to the question."_qs);
        }
        if (s > 10)
            return Prompt(u"Welcome to the Quovlet!"_qs);
        // A panel of the game's that takes his keys stands in place of the menu, whose keys it would read otherwise.
        if (const std::optional<DevicePanel> panel = activity.TeacherPanel ? activity.TeacherPanel() : std::nullopt) {
            r.ClearResponseMaps();
            for (const DevicePanel::Entry& entry : panel->Keys)
                r.AddResponseMap(entry.Typed, entry.Key);
            // Its keys are all it takes, so each character typed is one of them, not the first alone.
            r.KeepResponseMaps();
            return Prompt(panel->Text);
        }
        return TeacherMenu(r, activity);
    }
    if (activity.Over)
        return Message(u"The game is over. Thank you for taking part!"_qs);
    const QString name = StudentName(activity, r.StudentId);
    switch (state) {
        case ActivityState::RollCall:
            return Message(activity.SlotHoldsStudent && activity.SlotHoldsStudent(r.RemoteNumber)
                               ? u"You are now logged in!"_qs
                               : u"Press Enter to log in"_qs);
        case ActivityState::Prompt:
        case ActivityState::TokenChoice: {
            QString prompt = link_.PromptMessage();
            // Once he has joined a team he is told so, and how to change his mind.
            if (const int team = activity.TeamOf ? activity.TeamOf(r.RemoteNumber) : 0;
                team > 0 && state == ActivityState::Prompt && choosing_ != Choosing::Other) {
                const qsizetype asked = prompt.lastIndexOf(u"\r\n"_qs);
                prompt = prompt.left(asked < 0 ? 0 : asked + 2);
                prompt += choosing_ == Choosing::TugSide
                              ? u"You have joined the %1 team. To change sides, press %2 and then press Enter."_qs.arg(
                                    team == 1 ? u"left"_qs : u"right"_qs, team == 1 ? u"2"_qs : u"1"_qs)
                              : u"You have joined team %1. To join another team, type its number and then press "
                                u"Enter."_qs.arg(team);
            }
            return Prompt(prompt.replace(u"[student]"_qs, name));
        }
        case ActivityState::Waiting:
            return Message(u"Welcome to the Quovlet, "_qs + name +
                           u"\r\nPlease wait for your teacher to instruct you to press Enter"_qs);
        case ActivityState::QuestionAhead:
            return activity.AnswersInvited ? StudentScreen(r, activity) : Prompt(u"Get Ready!"_qs);
        case ActivityState::QuestionEnded: return Prompt(u"Get Ready!"_qs);
        case ActivityState::QuestionOpen: return StudentScreen(r, activity);
        default: return Message(u"Get ready . . ."_qs);
    }
}

XmlElement ActivityScreens::StudentScreen(ServerResponder& r, const ServerActivity& activity) {
    using namespace ActivityDocument;
    if (studentControlled_ && activity.StudentQuestion) {
        if (auto question = activity.StudentQuestion(r.RemoteNumber)) {
            r.ClearResponseMaps();
            if (question->FreeResponse)
                r.AddResponseMap({}, K::Right);
            else
                r.AnswerChoices = static_cast<int>(question->ChoiceLabels.size());
            return QuestionScreen(*question);
        }
        // Nothing of the test is his to answer, as when he has no seat in it: no answer is asked of him.
        return Message(
            u"There is no question of this test for you to answer. If there should be, please tell your "
            u"teacher."_qs);
    }
    if (activity.AnswersLocked) {
        const QString locked = u"Your teacher has locked the answers for now. Please wait."_qs;
        r.ClearResponseMaps();
        r.AsksNoAnswer = locked;
        return Prompt(locked);
    }
    if (activity.OpenQuestionPrompt) {
        if (const auto prompt = activity.OpenQuestionPrompt(r.RemoteNumber)) {
            r.ClearResponseMaps();
            if (prompt->EnterOnEmpty)
                r.AddResponseMap({}, K::Enter);
            r.AnswerChoices = prompt->Choices;
            if (prompt->Choices == 0 && !prompt->EnterOnEmpty)
                r.AsksNoAnswer = prompt->Text;
            // A student asked for his answer sees the choices he may type, under what the game asks of him.
            if (prompt->Choices > 0 && activity.CurrentQuestion) {
                if (auto question = activity.CurrentQuestion();
                    question && !question->FreeResponse && !question->ChoiceLabels.isEmpty()) {
                    question->Prompt = prompt->Text;
                    return QuestionScreen(*question);
                }
            }
            return Prompt(prompt->Text);
        }
    }
    // A device logged in for a remote that holds no student of the game, as one whose seat the roll call freed, would
    // have each answer refused: it is told so, and asked for none.
    if (activity.SlotHoldsStudent && !activity.SlotHoldsStudent(r.RemoteNumber)) {
        const QString unseated =
            u"You have no seat in this game, so no answer of yours can count. If you should have one, please tell your "
            u"teacher."_qs;
        r.ClearResponseMaps();
        r.AsksNoAnswer = unseated;
        return Message(unseated);
    }
    const QString prompt =
        activity.HasAnswered && activity.HasAnswered(r.RemoteNumber)
            ? u"Answer submitted! To change your answer, type in your response and then press enter"_qs
            : u"Type in your response and then press enter"_qs;
    // The question's number and choices stand above the answer prompt, so that the student sees what he may type.
    if (activity.CurrentQuestion) {
        if (auto question = activity.CurrentQuestion();
            question && !question->FreeResponse && !question->ChoiceLabels.isEmpty()) {
            question->Prompt = prompt;
            r.AnswerChoices = static_cast<int>(question->ChoiceLabels.size());
            return QuestionScreen(*question);
        }
    }
    return Prompt(prompt);
}

XmlElement ActivityScreens::TeacherMenu(ServerResponder& r, const ServerActivity& activity) {
    r.ClearResponseMaps();
    const std::vector<Choice> choices = MenuChoices(link_.State(), activity);
    const std::size_t pages = std::max<std::size_t>(1, (choices.size() + kMenuPageSize - 1) / kMenuPageSize);
    const auto offersAny = [&choices](std::size_t page) {
        const auto first = choices.begin() + static_cast<std::ptrdiff_t>(page * kMenuPageSize);
        const auto last =
            choices.begin() + static_cast<std::ptrdiff_t>(std::min(choices.size(), (page + 1) * kMenuPageSize));
        return std::any_of(first, last, [](const Choice& choice) { return choice.Offered; });
    };
    // The page the teacher turned to stays; one that offers nothing now gives way to one that offers something, so
    // that the end of a game, whose options may stand on another page, never shows a page of nothing.
    menuPage_ = std::min(menuPage_, pages - 1);
    if (!offersAny(menuPage_)) {
        for (std::size_t page = 0; page < pages; ++page) {
            if (offersAny(page)) {
                menuPage_ = page;
                break;
            }
        }
    }
    QStringList captions;
    bool anyOffered = false;
    const QString letters = u"abcde"_qs;
    for (std::size_t i = menuPage_ * kMenuPageSize; i < std::min(choices.size(), (menuPage_ + 1) * kMenuPageSize);
         ++i) {
        const Choice& choice = choices[i];
        const QString letter = letters.mid(captions.size(), 1);
        if (choice.Offered) {
            r.AddResponseMap(letter, choice.Key);
            captions << choice.Caption;
            anyOffered = true;
        } else {
            // Its letter is kept for it and says why it does nothing now, so that the teacher's habit never picks
            // the entry after it.
            r.AddRefusedResponse(
                letter, u"%1 is for %2, which the game does not take at this moment"_qs.arg(letter, choice.Caption));
            captions << choice.Caption + kNotNow;
        }
    }
    // While the game takes none of the teacher's keys, as while a race's cars run, he is asked to wait, not shown a
    // menu of nothing.
    if (!anyOffered)
        return ActivityDocument::Prompt(u"Please wait: the game takes no choice just now."_qs);
    if (pages == 1)
        return ActivityDocument::Menu(captions);
    // A menu longer than the device's letters turns its pages with Red and Green, which then stand for nothing else.
    // The prompt says where the other page is while that page offers something now: one that offers nothing is not
    // turned to, and the prompt does not point to it.
    const bool later = menuPage_ + 1 < pages && offersAny(menuPage_ + 1);
    const bool earlier = menuPage_ > 0 && offersAny(menuPage_ - 1);
    const QString offersNothing = u"the other page of your choices offers nothing now"_qs;
    if (later)
        r.AddResponseMap(u"f"_qs, kNextMenuPage);
    else
        r.AddRefusedResponse(u"f"_qs,
                             menuPage_ + 1 < pages ? offersNothing : u"this is the last page of your choices"_qs);
    if (earlier)
        r.AddResponseMap(u"t"_qs, kPreviousMenuPage);
    else
        r.AddRefusedResponse(u"t"_qs, menuPage_ > 0 ? offersNothing : u"this is the first page of your choices"_qs);
    if (later || earlier || menuPage_ > 0)
        return ActivityDocument::Menu(captions, later ? kMoreChoices : earlier ? kChoicesBefore : kSecondPageAlone);
    return ActivityDocument::Menu(captions);
}

XmlElement ActivityScreens::ModalScreen() const {
    QString prompt = u"Make your selection\r\n"_qs;
    const std::optional<DeviceChoices> offered = modalChoices_ ? modalChoices_() : std::nullopt;
    if (offered && offered->TakesText) {
        // A box that asks for text: its prompt, what it holds, and how to fill and answer it.
        QString screen = offered->Text + u"\r\n"_qs;
        screen +=
            offered->Entered.isEmpty() ? u"(nothing typed yet)\r\n"_qs : u"Typed: "_qs + offered->Entered + u"\r\n"_qs;
        if (!offered->Refusal.isEmpty())
            screen += offered->Refusal + u"\r\n"_qs;
        QStringList answers;
        for (const DeviceChoices::Choice& choice : offered->Choices)
            answers << choice.Typed + u" = "_qs + choice.Caption;
        screen += u"Type the text and then press Enter; then "_qs + answers.join(u", "_qs) + u", and press Enter"_qs;
        return ActivityDocument::Prompt(screen);
    }
    if (offered && !offered->Text.isEmpty())
        prompt += offered->Text + u"\r\n"_qs;
    if (!offered || offered->Choices.empty())
        return ActivityDocument::Prompt(
            prompt + u"Type the number of a choice, or up or dwn to move and ent to choose, and then press Enter"_qs);
    // The choice that Enter takes is marked, so that up and dwn can be followed on the device; a choice with a key of
    // its own says what to type for it.
    bool typed = false;
    for (std::size_t i = 0; i < offered->Choices.size(); ++i) {
        const DeviceChoices::Choice& choice = offered->Choices[i];
        prompt += static_cast<int>(i) == offered->Highlighted ? u"> "_qs : u"   "_qs;
        if (!choice.Typed.isEmpty())
            prompt += choice.Typed + u" = "_qs;
        prompt += choice.Caption + u"\r\n"_qs;
        typed = typed || !choice.Typed.isEmpty();
    }
    // With no choice marked and one to type for each, there is nothing to move through.
    const bool allTyped = std::ranges::none_of(offered->Choices, [](const auto& c) { return c.Typed.isEmpty(); });
    if (typed && allTyped && offered->Highlighted < 0)
        prompt += u"Type what stands before a choice, and then press Enter"_qs;
    else
        prompt += typed ? u"Type what stands before a choice, or up or dwn to move to one and ent to take it, and then "
                          u"press Enter"_qs
                        : u"Type up or dwn to move to a choice and ent to take it, and then press Enter"_qs;
    return ActivityDocument::Prompt(prompt);
}

void ActivityScreens::SetState(ActivityState state) {
    if (!link_.Active())
        return;
    if (state != ActivityState::Statistics)
        stage_ = state;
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
    if (!link_.IsRegistered() || !link_.IsRunning())
        link_.Initialize(*this);
    studentControlled_ = studentControlled;
    ended_ = false;
    SetState(studentControlled ? ActivityState::QuestionOpen : ActivityState::QuestionAhead);
    refreshByClock_.start();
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
