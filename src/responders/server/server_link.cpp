#include "responders/server/server_link.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include <utility>

#include "common/debug_log.h"
#include "responders/key_codes.h"
#include "responders/server/xml_element.h"

namespace {

constexpr int kShowConnectingMilliseconds = 1000;
constexpr int kServerWaitMilliseconds = 5000;
/// How often a wait looks at the clock.
constexpr int kWaitStepMilliseconds = 20;
/// How often a server that went away is looked for, as a receiver that was unplugged is.
constexpr int kFindAgainMilliseconds = 100;
const QString kService = u"64"_qs;

bool Shows(const QObject* form) {
    return form && form->property("visible").toBool();
}

/// Runs the event loop until `done` or `milliseconds` have passed; false on time-out.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= milliseconds)
            loop.quit();
    });
    step.start(kWaitStepMilliseconds);
    if (!done())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done();
}

/// Why a student's screen that asks him for no answer takes none, in its own words, without a closing full stop.
/// The key that a text typed whole names, as "dwn" or "fal"; Unknown for one that names none. "true" and "false" name
/// the answers they say: read letter by letter, the a of "false" would answer True after its f had answered False.
ResponderKey WholeWordKey(const QString& text) {
    const QString word = text.trimmed().toLower();
    if (word == u"true")
        return ResponderKey::Key1;
    if (word == u"false")
        return ResponderKey::Key2;
    return KeyFromResponse(word);
}

/// What a student is told above his screen of a key typed where that screen asks for no answer: the screen beneath
/// says why in its own words, which stood twice over when they were told above it too.
const QString kNotTakenAsTheScreenSays = u"Your key was not taken: your screen asks for no answer now.\r\n\r\n"_qs;

QString WhyNoAnswer(const ServerResponder& responder) {
    const QString said = responder.AsksNoAnswer.trimmed();
    return said.endsWith(u'.') ? said.chopped(1) : said;
}

}  // namespace

namespace {

/// An attribute of the preferences file's server settings; empty when the file or the attribute is missing.
QString ServerSetting(const QString& preferencesPath, const QString& name) {
    QFile file(preferencesPath);
    // A preferences file is a few lines; a larger one is not read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestHttpMessage)
        return {};
    const std::optional<XmlElement> root = XmlElement::Parse(QString::fromUtf8(file.readAll()));
    const XmlElement* settings = root ? root->Child(u"server_settings"_qs) : nullptr;
    return settings ? settings->Attribute(name, {}) : QString();
}

}  // namespace

quint16 ReadServerPort(const QString& preferencesPath) {
    return ServerSetting(preferencesPath, u"service_port"_qs).toUShort();
}

ServerLink::ServerLink(QString preferencesPath, LinkPrompts& prompts, QObject* parent)
    : QObject(parent), preferencesPath_(std::move(preferencesPath)), prompts_(prompts) {
    socket_.setReadBufferSize(kLargestHttpMessage);
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { Take(QString::fromLatin1(socket_.readAll())); });
    connect(&socket_, &QTcpSocket::disconnected, this, &ServerLink::OnDisconnected);
    findAgain_.setInterval(kFindAgainMilliseconds);
    connect(&findAgain_, &QTimer::timeout, this, &ServerLink::FindAgain);
}

ServerLink::~ServerLink() {
    // Closing the socket as it goes is no server going away.
    socket_.disconnect(this);
}

bool ServerLink::IsInstalled() const {
    return QFile::exists(preferencesPath_);
}

bool ServerLink::IsRunning() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

QString ServerLink::SessionGuid() {
    if (guid_.isEmpty())
        guid_ = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    return guid_;
}

QString ServerLink::Host() const {
    return u"127.0.0.1"_qs;
}

quint16 ServerLink::ServerPort() const {
    return ReadServerPort(preferencesPath_);
}

bool ServerLink::Connect() {
    ++waits_;
    const auto waited = qScopeGuard([this] { --waits_; });
    const quint16 port = ServerPort();
    socket_.abort();
    // Sends made meanwhile, from events handled in the wait, do nothing; what the game tells meanwhile is kept.
    connecting_ = true;
    const auto connectingNoMore = qScopeGuard([this] { connecting_ = false; });
    const auto connected = [this, port] {
        if (socket_.state() == QAbstractSocket::UnconnectedState)
            socket_.connectToHost(Host(), port);
        return socket_.state() == QAbstractSocket::ConnectedState;
    };
    for (;;) {
        bool done = WaitFor(connected, kShowConnectingMilliseconds);
        if (!done) {
            prompts_.ShowConnecting(true);
            done = WaitFor(connected, kServerWaitMilliseconds - kShowConnectingMilliseconds);
            prompts_.ShowConnecting(false);
        }
        if (done) {
            ++connections_;
            break;
        }
        socket_.abort();
        const int beneath = std::exchange(waitsBeneathQuestion_, waits_);
        const bool started = prompts_.AskServerStarted();
        waitsBeneathQuestion_ = beneath;
        if (!started) {
            GoOnWithout();
            return false;
        }
    }
    return true;
}

void ServerLink::SendData(const QString& data, bool wait, const QString& xml, const QString& deviceAddress,
                          const QString& requestId) {
    if (!Active()) {
        if (!deviceAddress.isEmpty())
            WriteDebugLog(u"Device %1 had no screen: the server's responders are not in use"_qs.arg(deviceAddress));
        return;
    }
    if (connecting_) {
        WriteDebugLog(u"The program is connecting to the wireless server; a screen for %1 was not sent"_qs.arg(
            deviceAddress.isEmpty() ? u"the server"_qs : deviceAddress));
        return;
    }
    if (lost_) {
        // Looked for in the background: a screen sent meanwhile would only wait for a server that is not there.
        WriteDebugLog(u"The wireless server is gone; a screen for %1 was not sent"_qs.arg(
            deviceAddress.isEmpty() ? u"the server"_qs : deviceAddress));
        return;
    }
    // A wait that the teacher cancelled leaves the server to the search in the background.
    if (!IsRunning() && !Connect())
        return;
    if (IsRunning()) {
        // A screen for a device awaits nothing, and leaves the wait for a reply of the program's own alone: that
        // reply may have come in the same read as the device's request that the screen answers, as when the class
        // types while the program registers.
        if (wait) {
            reply_.clear();
            awaitingReply_ = true;
        }
        socket_.write(data.toLatin1());
    }
    emit ScreenSent(xml, deviceAddress, requestId);
}

std::optional<QString> ServerLink::SendRequestAndWait(const HttpMessage& request) {
    ++waits_;
    const auto waited = qScopeGuard([this] { --waits_; });
    SendData(request.ToString(), true, request.Body(), {}, {});
    reply_.clear();
    if (!WaitFor([this] { return !awaitingReply_; }, kServerWaitMilliseconds))
        awaitingReply_ = false;
    const qsizetype data = reply_.indexOf(u"<data>");
    if (data < 0 || !XmlElement::Parse(reply_.mid(data)))
        return std::nullopt;
    return reply_.mid(data);
}

HttpMessage ServerLink::Registration() {
    XmlElement document{.Name = u"data"_qs};
    document.Add({.Name = u"connect_handler"_qs})
        .Set(u"service"_qs, kService)
        .Add({.Name = u"application"_qs})
        .Set(u"id"_qs, SessionGuid())
        .Set(u"name"_qs, u"Quovlet"_qs);
    HttpMessage request = HttpMessage::Post(u"/Services/ConnectServiceHandler"_qs, document.ToXml(), Host());
    // A server of our own takes only the handler that knows the secret it wrote beside its port.
    if (const QString key = ServerSetting(preferencesPath_, QString::fromUtf16(kServiceKeyAttribute)); !key.isEmpty())
        request.Add(QString::fromUtf16(kServiceKeyHeader), key);
    return request;
}

void ServerLink::Register() {
    const HttpMessage request = Registration();
    std::optional<QString> reply = SendRequestAndWait(request);
    // A teacher who cancelled the wait is not asked again at once: the server is looked for in the background.
    if (!reply && !declined_) {
        (void)Connect();
        reply = SendRequestAndWait(request);
    }
    registered_ = reply.has_value();
}

void ServerLink::GoOnWithout() {
    declined_ = true;
    // Sends find the server gone rather than wait for it: the game goes on without the devices until it runs.
    LoseTheServer(u"The teacher goes on without the wireless server"_qs);
}

void ServerLink::OnDisconnected() {
    // Only a server that goes away on its own is lost: not one that the program lets go of, nor one that it is
    // waiting for.
    if (!registered_ || waits_ > 0 || lost_)
        return;
    LoseTheServer(u"The wireless server went away"_qs);
    away_ = true;
    if (PresenceChanged)
        PresenceChanged(false);
    emit AwayChanged(true);
}

void ServerLink::NoLongerAway() {
    if (std::exchange(away_, false))
        emit AwayChanged(false);
}

void ServerLink::LoseTheServer(const QString& why) {
    lost_ = true;
    registered_ = false;
    awaitingReply_ = false;
    buffer_.clear();
    WriteDebugLog(why + u"; it is looked for every tenth of a second"_qs);
    findAgain_.start();
}

void ServerLink::FindAgain() {
    if (!lost_ || waits_ > 0) {
        if (!lost_)
            findAgain_.stop();
        return;
    }
    if (socket_.state() == QAbstractSocket::UnconnectedState) {
        // The port is read anew: a server started again may have taken another.
        if (const quint16 port = ServerPort(); port != 0)
            socket_.connectToHost(Host(), port);
        return;
    }
    if (socket_.state() != QAbstractSocket::ConnectedState)
        return;
    findAgain_.stop();
    ++waits_;
    const auto waited = qScopeGuard([this] { --waits_; });
    // Registered straight on the socket: nothing else may reach the server before the registration does.
    reply_.clear();
    awaitingReply_ = true;
    socket_.write(Registration().ToString().toLatin1());
    if (!WaitFor([this] { return !awaitingReply_; }, kServerWaitMilliseconds))
        awaitingReply_ = false;
    if (socket_.state() != QAbstractSocket::ConnectedState || !reply_.contains(u"<data>")) {
        WriteDebugLog(
            u"The wireless server was found again but did not take the registration; it is looked for "
            u"again"_qs);
        socket_.abort();
        findAgain_.start();
        return;
    }
    ++connections_;
    lost_ = false;
    declined_ = false;
    registered_ = true;
    WriteDebugLog(u"The wireless server is back; the program has registered with it again"_qs);
    if (PresenceChanged)
        PresenceChanged(true);
    NoLongerAway();
    emit RegisteredAgain();
}

void ServerLink::Initialize(ServerScreens& screens) {
    if (!Active())
        return;
    screens_ = &screens;
    // Bound again from a wait of the registration under way, as by a game's clock: that registration goes on.
    if (initializing_ || waits_ > 0)
        return;
    initializing_ = true;
    const auto initialized = qScopeGuard([this] { initializing_ = false; });
    // Set before registering: a stage that the game tells while the registration waits for the server is the one the
    // devices are to show.
    state_ = ActivityState::Waiting;
    // Once the teacher has gone on without it, the server is not waited for again: the search in the background
    // registers as soon as it runs.
    if (declined_) {
        if (!findAgain_.isActive())
            findAgain_.start();
        return;
    }
    if (lost_) {
        // It went away in an earlier activity, or beneath this one, and has been looked for since: the teacher has
        // been told, so he is asked at once whether it runs again rather than after a wait that could only fail.
        // While he reads the box it is still looked for, and may be found.
        NoLongerAway();
        WriteDebugLog(
            u"The wireless server is still gone as an activity binds; the teacher is asked whether it runs"_qs);
        const bool started = prompts_.AskServerStarted();
        if (!lost_)
            return;
        if (!started) {
            GoOnWithout();
            return;
        }
    }
    findAgain_.stop();
    const bool wasLost = std::exchange(lost_, false);
    // Registered already, as when a late sign-in binds the game again, the link may find that the connection had to be
    // made anew: the server went and came back unnoticed, as beneath a wait of the link's own, and what was pushed to
    // it meanwhile went nowhere, as to a server known lost.
    const bool wasRegistered = registered_;
    const int connections = connections_;
    Register();
    if (registered_ && (wasLost || (wasRegistered && connections_ != connections)))
        emit RegisteredAgain();
}

void ServerLink::Uninitialize() {
    // The devices are told of the end even while the server is gone: once it is back they show that, not the screens
    // of a game that is no more.
    if (screens_ && (registered_ || lost_))
        screens_->Ending();
    // A server that is gone is not told, and not waited for. It is still looked for, whether it went away or the
    // teacher went on without it, so that the next activity finds it, and the devices are shown the end once it is
    // back; no game is left to hold for it meanwhile.
    if (lost_) {
        NoLongerAway();
        if (socket_.state() != QAbstractSocket::ConnectedState)
            socket_.abort();
        return;
    }
    findAgain_.stop();
    XmlElement document{.Name = u"data"_qs};
    document.Add({.Name = u"disconnect_handler"_qs}).Set(u"service"_qs, kService);
    const QString xml = document.ToXml();
    SendData(HttpMessage::Post(u"/Services/DisconnectServiceHandler"_qs, xml, Host()).ToString(), true, xml, {}, {});
    socket_.flush();
    registered_ = false;
    socket_.disconnectFromHost();
    socket_.abort();
}

void ServerLink::OnModalMessage(QObject* form) {
    if (!Active())
        return;
    // The state to go back to is the one the box or menu opened over, not the one of the last device request: the
    // game may have moved on since. It holds whether or not the teacher's device is logged in yet: one that logs in
    // under the box shows the box, not the game beneath it.
    if (state_ != ActivityState::Modal)
        savedState_ = state_;
    state_ = ActivityState::Modal;
    messageForm_ = form;
    for (ServerResponder* responder : responders_.All()) {
        if (responder->TeacherRemote)
            (void)Push(responder->DeviceAddress);
    }
}

bool ServerLink::Push(const QString& deviceAddress) {
    if (!lastRequests_.contains(deviceAddress) || !screens_)
        return false;
    return Push(deviceAddress, screens_->ActivityXml(deviceAddress));
}

bool ServerLink::Push(const QString& deviceAddress, const QString& xml) {
    const auto last = lastRequests_.find(deviceAddress);
    if (last == lastRequests_.end() || xml.isEmpty())
        return false;
    // Once the program has let go of the server, or before it has registered, a push reaches no device; it would only
    // connect anew, and wait and ask for a server that may have been closed with the lesson.
    if (!registered_) {
        WriteDebugLog(u"A screen for %1 was not pushed: the program is not registered with the wireless server"_qs.arg(
            deviceAddress));
        return false;
    }
    if (Answering(deviceAddress)) {
        WriteDebugLog(u"A screen for %1 waits for the reply to its request, which shows it"_qs.arg(deviceAddress));
        return false;
    }
    // Another device's request ID would make the server hand the screen to the wrong request.
    const QString requestId = last->second.Header(u"Request-ID"_qs);
    HttpMessage reply = HttpMessage::Response(xml);
    reply.Add(u"Request-URL"_qs, last->second.Url());
    reply.Add(u"Device-Address"_qs, deviceAddress);
    reply.Add(u"Request-ID"_qs, requestId);
    SendData(reply.ToString(), false, xml, deviceAddress, requestId);
    return true;
}

void ServerLink::SetState(ActivityState state) {
    // The game moved on beneath the box, as by its clock: the box still takes the teacher's keys.
    if (state_ == ActivityState::Modal && state != ActivityState::Modal && state != ActivityState::Statistics &&
        Shows(messageForm_)) {
        savedState_ = state;
        return;
    }
    state_ = state;
}

void ServerLink::SettleModal() {
    if (state_ == ActivityState::Modal && !Shows(messageForm_))
        state_ = savedState_;
}

void ServerLink::SetMessage(const QString& text, bool includeWelcome) {
    state_ = ActivityState::Prompt;
    promptMessage_ = includeWelcome ? u"Welcome to the Quovlet, [student]!\r\n"_qs + text : text;
}

void ServerLink::Feed(const QString& text) {
    Take(text);
}

void ServerLink::Take(const QString& data) {
    // Arrivals are kept as they come: a message may be split over two reads. Beyond what a message may hold they are
    // dropped, so that a message announced larger cannot take the memory.
    buffer_ += data;
    if (buffer_.size() > kLargestHttpMessage) {
        WriteDebugLog(u"The responder server sent more than a message may hold; %1 characters were dropped"_qs.arg(
            buffer_.size()));
        buffer_.clear();
        return;
    }
    if (data.contains(u"Bad Request")) {
        awaitingReply_ = false;
        reply_ = data;
        return;
    }
    while (!buffer_.isEmpty()) {
        HttpMessage message;
        buffer_ = message.Parse(buffer_);
        if (message.IsEmpty())
            break;
        Handle(message);
    }
}

void ServerLink::Handle(const HttpMessage& message) {
    if (message.Header(u"Request-ID"_qs) == QStringView(kServersOwnRequestId))
        return;
    if (awaitingReply_) {
        awaitingReply_ = false;
        reply_ = message.Body();
    }
    const QString address = message.Header(u"Device-Address"_qs);
    // The server's replies to the program's own requests name no device: there is no device to keep a record of.
    if (address.isEmpty())
        return;
    ServerResponder& responder = responders_.ByDevice(address);
    // What was refused of the device's last keys has been shown; this message tells of its own.
    responder.PressRefusal.clear();
    const std::optional<XmlElement> root = XmlElement::Parse(message.Body());
    const XmlElement* activity = root ? root->Child(u"activity"_qs) : nullptr;
    const XmlElement* response = activity ? activity->Child(u"response"_qs) : nullptr;
    if (response && !responder.Assigned) {
        // A device that has not logged in offers its text once, and nothing it sends is a key.
        if (!response->Text.isEmpty() && screens_)
            screens_->RegisterRemote(address, response->Text);
        else if (response->Text.isEmpty())
            WriteDebugLog(u"Device %1 is not logged in: an Enter with nothing typed logs nobody in"_qs.arg(address));
    } else if (response) {
        const QString& text = response->Text;
        const QString named = text.trimmed().toLower();
        if (responder.TeacherRemote && state_ == ActivityState::Modal && !text.isEmpty() && named != u"ent" &&
            named != u"clr" && screens_ && screens_->ModalTakesText()) {
            // A box that asks for text takes what the teacher typed as it stands; only ent and clr are its keys.
            responder.Pressed.clear();
            responder.ClearResponseMaps();
            responder.Typed = text;
        } else if (const ResponderKey named = WholeWordKey(text);
                   text.trimmed().size() > 1 && named != ResponderKey::Unknown) {
            // A key's name typed whole ("up", "dwn", "ent", "clr") is that key: the way to work a menu or box whose
            // choices have no letter or digit of their own, as the statistics menu's.
            responder.Pressed.clear();
            responder.ClearResponseMaps();
            responder.Pressed.push_back(named);
        } else if (const std::optional<QString> why =
                       !text.isEmpty() && responder.TeacherRemote && state_ != ActivityState::Modal
                           ? responder.RefusedText(text)
                           : std::nullopt) {
            // A screen that takes its text as one entry takes none of a text that it refuses, where its characters
            // one by one would make another entry of it.
            responder.Pressed.clear();
            WriteDebugLog(
                u"Refused Input: Wand = %1, text of %2 characters from device %3, %4"_qs.arg(responder.RemoteNumber)
                    .arg(text.size())
                    .arg(address, *why));
            responder.PressRefusal = u"Your text was not taken: "_qs + *why + u".\r\n\r\n"_qs;
        } else if (!text.isEmpty()) {
            responder.Pressed.clear();
            for (const QChar key : text)
                HandleResponseKey(responder, QString(key));
        } else if (!responder.TeacherRemote && state_ == ActivityState::Waiting) {
            responder.Pressed.push_back(ResponderKey::Enter);
        } else if (responder.TeacherRemote && MenuShown && MenuShown().first) {
            if (MenuShown().second)
                responder.Pressed.push_back(ResponderKey::Question);
        } else if (responder.TeacherRemote) {
            // Enter alone means what the teacher's screen says it means, where it says so.
            if (const std::optional<ResponderKey> key = responder.MappedKey({}))
                responder.Pressed.push_back(*key);
        } else if (!responder.TeacherRemote &&
                   (state_ == ActivityState::RollCall || state_ == ActivityState::QuestionAhead)) {
            responder.Pressed.push_back(ResponderKey::Enter);
        } else if (!responder.TeacherRemote) {
            responder.Pressed.clear();
            if (const std::optional<ResponderKey> key = responder.MappedKey({}))
                responder.Pressed.push_back(*key);
        }
        // An Enter alone that the screen gives no meaning is no key: the log and the device say so, as for a key
        // refused.
        if (text.isEmpty() && responder.Pressed.empty() && state_ != ActivityState::Modal &&
            !activity->Child(u"navigation"_qs)) {
            WriteDebugLog(
                u"Refused Input: Wand = %1, an Enter with nothing typed from device %2, it means nothing on "
                u"the screen the device shows"_qs.arg(responder.RemoteNumber)
                    .arg(address));
            responder.PressRefusal =
                u"Enter alone does nothing here: type what your screen asks for, and then press Enter.\r\n\r\n"_qs;
        }
        // Under a window of the teacher's where the student's screen asks for no key, as while another team answers,
        // nothing he types goes on, and he is told why.
        if (state_ == ActivityState::Modal && !responder.TeacherRemote && !responder.AsksNoAnswer.isEmpty()) {
            WriteDebugLog(u"Refused Input: Wand = %1, what device %2 typed under the teacher's window, %3"_qs
                              .arg(responder.RemoteNumber)
                              .arg(address, WhyNoAnswer(responder)));
            responder.Pressed.clear();
            responder.PressRefusal = kNotTakenAsTheScreenSays;
        }
        if (const XmlElement* navigation = activity->Child(u"navigation"_qs)) {
            if (navigation->Attribute(u"back"_qs, u"false"_qs) == u"true")
                responder.Pressed.push_back(ResponderKey::Left);
            if (navigation->Attribute(u"forward"_qs, u"false"_qs) == u"true")
                responder.Pressed.push_back(ResponderKey::Right);
            const int question = qRound(navigation->Attribute(u"question"_qs, u"0"_qs).toDouble());
            if (question > 0)
                SendQuestionJump(responder.RemoteNumber, question);
        }
    }
    if (message.Command().toLower().contains(u"getliveactivity"))
        SendActivity(address, message);
}

void ServerLink::HandleResponseKey(ServerResponder& responder, const QString& key) {
    // The teacher's box or menu reads his keys as they are; a student's screen keeps its own keys under it.
    if (state_ != ActivityState::Modal || !responder.TeacherRemote) {
        // A letter that the screen keeps for an entry not offered now reaches no window: it would be read as another
        // key there.
        if (const std::optional<QString> why = responder.RefusedResponse(key)) {
            WriteDebugLog(u"Refused Input: Wand = %1, \"%2\" from device %3, %4"_qs.arg(responder.RemoteNumber)
                              .arg(key, responder.DeviceAddress, *why));
            if (responder.PressRefusal.isEmpty())
                responder.PressRefusal = u"Your key was not taken: "_qs + *why + u".\r\n\r\n"_qs;
            if (!responder.KeepsResponseMaps())
                responder.ClearResponseMaps();
            return;
        }
        const std::optional<ResponderKey> mapped = responder.MappedKey(key);
        if (mapped) {
            responder.Pressed.push_back(*mapped);
            if (!responder.KeepsResponseMaps())
                responder.ClearResponseMaps();
        }
        if (mapped && !responder.Pressed.empty())
            return;
    } else if (!responder.Pressed.empty()) {
        return;
    }
    const ResponderKey pressed = KeyFromResponse(key);
    // An answer beyond the choices that the device's question shows is refused here, where the screen is known, and so
    // is one where the screen asks for none, in its own words.
    const int answer = KeyDigit(pressed);
    QString reason;
    const bool asksNone = !responder.TeacherRemote && !responder.AsksNoAnswer.isEmpty() && answer >= 1;
    if (asksNone)
        reason = WhyNoAnswer(responder);
    else if (!responder.TeacherRemote && responder.AnswerChoices > 0 && answer > responder.AnswerChoices && answer <= 5)
        reason = responder.AnswerChoices == 1
                     ? u"the question has only one answer choice"_qs
                     : u"the question has only %1 answer choices"_qs.arg(responder.AnswerChoices);
    if (!reason.isEmpty()) {
        WriteDebugLog(u"Refused Input: Wand = %1, Key = %2 from device %3, %4"_qs.arg(responder.RemoteNumber)
                          .arg(static_cast<int>(pressed))
                          .arg(responder.DeviceAddress, reason));
        if (responder.PressRefusal.isEmpty())
            responder.PressRefusal =
                asksNone ? kNotTakenAsTheScreenSays : u"Your key was not taken: "_qs + reason + u".\r\n\r\n"_qs;
        return;
    }
    responder.Pressed.push_back(pressed);
}

void ServerLink::SendQuestionJump(int remoteNumber, int question) {
    if (!screens_)
        return;
    screens_->SendWandPress(remoteNumber, ResponderKey::LowerRight);
    for (const QChar digit : QString::number(question))
        screens_->SendWandPress(remoteNumber, *DigitKey(digit.digitValue()));
    screens_->SendWandPress(remoteNumber, ResponderKey::Enter);
}

void ServerLink::SendActivity(const QString& deviceAddress, const HttpMessage& request) {
    if (state_ != ActivityState::Modal)
        savedState_ = state_;
    lastRequest_ = request;
    lastRequests_.insert_or_assign(deviceAddress, request);
    ServerResponder& responder = responders_.ByDevice(deviceAddress);
    std::vector<ResponderKey> keys = std::exchange(responder.Pressed, {});
    if (std::optional<QString> typed = std::exchange(responder.Typed, std::nullopt);
        typed && responder.Assigned && screens_)
        screens_->SendTypedText(responder.RemoteNumber, *typed);
    if (!responder.Assigned || !screens_ || keys.empty()) {
        Reply(deviceAddress, request);
        return;
    }
    const int number = responder.RemoteNumber;
    for (const ResponderKey key : keys)
        screens_->SendWandPress(number, key);
    // The keys go through the hub to the window on top, which acts on them from its own loop: the reply waits for
    // them, so that it shows the screen they led to and the next keys are read against that screen.
    ++answering_[deviceAddress];
    const QPointer<ServerLink> self(this);
    screens_->AfterKeys([self, deviceAddress, request] {
        if (!self)
            return;
        if (const auto answering = self->answering_.find(deviceAddress);
            answering != self->answering_.end() && --answering->second <= 0)
            self->answering_.erase(answering);
        self->Reply(deviceAddress, request);
    });
}

void ServerLink::Reply(const QString& deviceAddress, const HttpMessage& request) {
    SettleModal();
    if (!screens_) {
        WriteDebugLog(u"Device %1 had no screen: no activity has the server"_qs.arg(deviceAddress));
        return;
    }
    const QString xml = screens_->ActivityXml(deviceAddress);
    if (xml.isEmpty()) {
        WriteDebugLog(u"Device %1 had no screen: no game shows one"_qs.arg(deviceAddress));
        return;
    }
    HttpMessage reply = HttpMessage::Response(xml);
    reply.Add(u"Request-URL"_qs, request.Url());
    reply.Add(u"Device-Address"_qs, request.Header(u"Device-Address"_qs));
    reply.Add(u"Request-ID"_qs, request.Header(u"Request-ID"_qs));
    SendData(reply.ToString(), false, xml, request.Header(u"Device-Address"_qs), request.Header(u"Request-ID"_qs));
}
