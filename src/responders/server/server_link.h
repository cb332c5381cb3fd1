#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>

#include "responders/server/http_message.h"
#include "responders/server/server_responders.h"

/// What the link asks of the running activity: the screen a device is to show, what a device's keys mean, and
/// whether a device's typed text logs it in.
class ServerScreens {
public:
    virtual ~ServerScreens() = default;
    /// A key from a logged-in device, in the order typed.
    virtual void SendWandPress(int remoteNumber, ResponderKey key) = 0;
    /// The activity document for the device; empty sends no reply.
    [[nodiscard]] virtual QString ActivityXml(const QString& deviceAddress) = 0;
    /// The whole text typed on a device that has not logged in.
    virtual void RegisterRemote(const QString& deviceAddress, const QString& typed) = 0;
    /// Runs `then` once the keys sent so far have been acted on or refused, so that a reply shows the screen they led
    /// to; at once when none wait.
    virtual void AfterKeys(std::function<void()> then) { then(); }
    /// The link lets go of the server: the devices are shown that the activity has ended.
    virtual void Ending() {}
    /// Whether the box that the teacher answers from his device asks for a line of text, which his typing then fills.
    [[nodiscard]] virtual bool ModalTakesText() { return false; }
    /// Text typed on the device of `remoteNumber` for that box.
    virtual void SendTypedText(int remoteNumber, const QString& text) { (void)remoteNumber, (void)text; }
};

/// What the link shows while it connects; given by the windows.
class LinkPrompts {
public:
    virtual ~LinkPrompts() = default;
    virtual void ShowConnecting(bool shown) = 0;
    /// Whether the teacher has started the server and wants to try again.
    [[nodiscard]] virtual bool AskServerStarted() = 0;
};

/// What the devices are shown, by the activity's progress.
enum class ActivityState {
    RollCall = 0,
    Prompt = 1,
    Waiting = 2,
    QuestionAhead = 3,
    QuestionOpen = 4,
    QuestionEnded = 5,
    Modal = 6,
    QuestionWall = 7,
    Statistics = 8,
    ImpromptuAnswer = 9,
    TokenChoice = 10,
};

/// The program's end of the wireless server: one loopback TCP connection, on the port that the server's preferences
/// file names. Registers the program as a service handler, answers the requests that the server forwards from the
/// devices, and pushes screens. Messages may arrive split and joined. Waits for the server (at most five seconds at a
/// time) run a nested loop, in which no press reaches a screen.
class ServerLink : public QObject {
    Q_OBJECT

public:
    ServerLink(QString preferencesPath, LinkPrompts& prompts, QObject* parent = nullptr);
    ~ServerLink() override;

    /// The server's preferences file exists; read anew each time.
    [[nodiscard]] bool IsInstalled() const;
    [[nodiscard]] bool IsRunning() const;
    /// Installed and not switched off.
    [[nodiscard]] bool Active() const { return !disabled_ && IsInstalled(); }
    void SetActive(bool active) { disabled_ = !active; }
    [[nodiscard]] bool IsRegistered() const { return registered_; }
    /// Whether it waits for the server now, in a loop of its own that takes no input from the user: not while it asks
    /// the teacher whether the server has been started, a box that takes his answer.
    [[nodiscard]] bool Waiting() const { return waits_ > waitsBeneathQuestion_; }

    [[nodiscard]] ActivityState State() const { return state_; }
    /// The stage of the game; while a box or menu that the teacher answers from his device stands, it is the stage
    /// that the devices go back to once it has gone, and his device goes on showing the box.
    void SetState(ActivityState state);

    /// A GUID in braces, made once.
    [[nodiscard]] QString SessionGuid();

    /// Binds the activity and registers with the server; the devices wait for the game, unless it tells a stage while
    /// the registration waits for the server. Called again from within such a wait, it only binds.
    void Initialize(ServerScreens& screens);
    [[nodiscard]] ServerScreens* Screens() const { return screens_; }
    /// Tells the server that the program goes, and closes the connection.
    void Uninitialize();

    [[nodiscard]] ServerResponders& Responders() { return responders_; }
    void ResetResponders() { responders_.Reset(); }

    /// A message box or menu opens that the teacher answers from a device: it is pushed to the teacher's devices.
    void OnModalMessage(QObject* form);
    [[nodiscard]] QObject* MessageForm() const { return messageForm_; }

    /// The prompt of the prompt and token screens; "[student]" stands for the student's name.
    void SetMessage(const QString& text, bool includeWelcome);
    [[nodiscard]] const QString& PromptMessage() const { return promptMessage_; }

    /// Sends `data`; `xml` is the screen it carries, shown on the on-screen responder too.
    void SendData(const QString& data, bool wait, const QString& xml, const QString& deviceAddress,
                  const QString& requestId);

    /// Takes text as if the server had sent it: the on-screen responder's requests.
    void Feed(const QString& text);

    /// The device request answered last, of any device.
    [[nodiscard]] const std::optional<HttpMessage>& LastRequest() const { return lastRequest_; }
    /// Sends the device its screen now, as the answer to the last request that it made itself, whose URL and ID the
    /// push carries; false, and nothing sent, when the device has made none or that request is still being answered.
    bool Push(const QString& deviceAddress);
    /// Sends the device `xml` as Push does; false, and nothing sent, when the device has made no request, when the
    /// program is not registered with the server, or when its last request waits for its keys to be acted on: the
    /// server would take the push as that request's reply, ahead of the screen the keys lead to, and the reply that
    /// follows carries the screen as it is then anyway.
    bool Push(const QString& deviceAddress, const QString& xml);
    /// Whether the device has made a request whose ID a push can carry.
    [[nodiscard]] bool HasAsked(const QString& deviceAddress) const { return lastRequests_.contains(deviceAddress); }
    /// Whether a request of the device waits for the keys it carried to be acted on before it is answered.
    [[nodiscard]] bool Answering(const QString& deviceAddress) const { return answering_.contains(deviceAddress); }
    /// Once the message box or menu answered from the teacher's device has closed, the devices go back to the state
    /// from before it opened.
    void SettleModal();

    /// Whether the menu form is open, and visible; the teacher's empty response then asks for it.
    std::function<std::pair<bool, bool>()> MenuShown;

    /// Whether the server went away after the program had registered, or was not running when the teacher went on
    /// without it, and has not been found since.
    [[nodiscard]] bool Lost() const { return lost_; }
    /// Whether the teacher cancelled the wait for a server that did not run, and it has not been found since: the
    /// activity goes on without the devices while the server is looked for in the background.
    [[nodiscard]] bool Declined() const { return declined_; }
    /// Told when the server goes away in the middle of a lesson (false) and when it is found again and the program has
    /// registered anew (true), so that the teacher hears of both.
    std::function<void(bool present)> PresenceChanged;
    /// Whether the server went away after the program had registered for the activity bound now and has not been found
    /// since: the class's presses cannot arrive meanwhile, so a game holds its clocks. Not while the teacher goes on
    /// without the server, nor once the activity it went away from has let go of it, though it is still looked for.
    [[nodiscard]] bool WentAway() const { return away_; }

signals:
    /// WentAway changed: told as the server goes in the middle of a lesson (true), and once it is back and the program
    /// has registered anew, after PresenceChanged, or the activity has let go of it (false).
    void AwayChanged(bool away);
    /// The program has registered with the server again after losing it, whether the server went away, the teacher
    /// went on without it, or a registration found the connection gone and had to make it anew: whatever was sent to
    /// the devices in between went nowhere.
    void RegisteredAgain();
    /// A screen went to a device; the on-screen responder shows it.
    void ScreenSent(const QString& xml, const QString& deviceAddress, const QString& requestId);

private:
    [[nodiscard]] quint16 ServerPort() const;
    [[nodiscard]] bool Connect();
    [[nodiscard]] std::optional<QString> SendRequestAndWait(const HttpMessage& request);
    void Register();
    [[nodiscard]] HttpMessage Registration();
    /// The teacher cancelled the wait: nothing waits for the server any more, and it is looked for.
    void GoOnWithout();
    void OnDisconnected();
    /// Marks the server lost, forgets the registration and any half-read reply, logs `why` and looks for it again.
    void LoseTheServer(const QString& why);
    /// Nothing holds for the server any more: it is back, or no activity is left to hold.
    void NoLongerAway();
    /// While the server is lost: connects when it listens again, then registers.
    void FindAgain();
    void Take(const QString& data);
    void Handle(const HttpMessage& message);
    void HandleResponseKey(ServerResponder& responder, const QString& key);
    void SendQuestionJump(int remoteNumber, int question);
    void SendActivity(const QString& deviceAddress, const HttpMessage& request);
    /// Answers the request with the device's screen as it is now.
    void Reply(const QString& deviceAddress, const HttpMessage& request);
    [[nodiscard]] QString Host() const;

    QString preferencesPath_;
    LinkPrompts& prompts_;
    QTcpSocket socket_;
    ServerScreens* screens_ = nullptr;
    ServerResponders responders_;
    QPointer<QObject> messageForm_;
    ActivityState state_ = ActivityState::RollCall;
    ActivityState savedState_ = ActivityState::RollCall;
    QString guid_;
    QString promptMessage_;
    QString buffer_;
    QString reply_;
    bool awaitingReply_ = false;
    bool registered_ = false;
    bool disabled_ = false;
    bool lost_ = false;
    bool declined_ = false;
    bool away_ = false;
    /// A connection is being waited for: sends made from its wait do nothing.
    bool connecting_ = false;
    bool initializing_ = false;
    QTimer findAgain_;
    /// Connections made to the server, by the link's wait for it or its search in the background.
    int connections_ = 0;
    int waits_ = 0;                 ///< Of the connection and of replies, one inside the other.
    int waitsBeneathQuestion_ = 0;  ///< Of those, the ones beneath the question to the teacher that stands now.
    std::optional<HttpMessage> lastRequest_;
    /// The last request of each device, by its address.
    std::map<QString, HttpMessage> lastRequests_;
    /// Devices with a request whose keys are being acted on, by the number of such requests.
    std::map<QString, int> answering_;
};

/// The port in the server's preferences file; 0 when it is missing or names none.
[[nodiscard]] quint16 ReadServerPort(const QString& preferencesPath);
