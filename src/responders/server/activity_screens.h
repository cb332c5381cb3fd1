#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "questions/display/panel/panel_status.h"
#include "responders/device_choices.h"
#include "responders/server/activity_document.h"
#include "responders/server/server_link.h"

class ResponderHub;

/// What the devices' screens need to know of the running activity; the game fills it in.
struct ServerActivity {
    enum class Kind { Board, Poll, Timeline, Race, Tug };

    /// A student of the activity's class.
    struct Student {
        QString StudentId;
        QString IdNumber;  ///< What the student types to log in.
        int RemoteNumber = 0;
        QString Name;  ///< First name, a blank, last name.
    };

    Kind Activity = Kind::Board;
    QString SessionId;
    /// 0 no class; 100000 and more a class known only by number.
    int ClassId = 0;
    std::vector<Student> Students;
    /// A test that every student works through on his own device.
    bool StudentControlled = false;
    int QuestionCount = 0;
    /// Of the current question.
    bool FreeResponse = false;
    /// How far the class has been shown it: its choices not yet, or shown, or the correct one marked too.
    PanelStatus QuestionStatus = PanelStatus::QuestionAlone();
    bool FreeResponseShown = false;
    bool SlidesShown = false;
    /// What the class's screen offers for the teacher's advance while the question is open, as "Check Answer" once a
    /// team has answered on the board; empty where the screen offers nothing of its own.
    QString AdvanceCaption;
    int GameMode = 0;
    /// Whether the remote's slot of the session holds a student, and whether it has answered the current question.
    std::function<bool(int remote)> SlotHoldsStudent;
    std::function<bool(int remote)> HasAnswered;
    /// The teacher corrects the board's scores: picking the team, then typing the score of `AdjustTeam` (from 1),
    /// which reads `AdjustText` so far. `TeamCount` teams play.
    enum class ScoreAdjust { None, ChoosingTeam, TypingScore };
    /// The categories of the board, A onwards.
    int Categories = 5;
    /// The game has come to its end and shows its results: no more questions are played.
    bool Over = false;
    /// Whether the teacher's advance still goes on from the end, as from a tug of war's winner or from a question of
    /// the finished game looked at again: his device offers Continue there while the game takes it.
    bool AdvancesWhileOver = false;
    /// Whether the game still closes by the teacher's Save and Quit from its end, as a tug of war does from its winner:
    /// his device offers it there while the game takes it.
    bool QuitsWhileOver = false;
    /// Whether the game would take the teacher's key now, so that his device's menu offers no entry that it would
    /// refuse or read otherwise; unset takes every key. It reads the game as it stands each time it is asked, and is
    /// asked again between the screens that it was built for, as the moment passes by the game's clock alone.
    std::function<bool(ResponderKey key)> TeacherTakes;
    /// Why the game refuses the teacher's key now, in his words, for his device to say when he types an entry or a
    /// way that it left out; unset, or empty for a key it takes, gives the device's own answer.
    std::function<QString(ResponderKey key)> TeacherRefusal;
    /// Both of the above from one reason, the game's one rule: a key is taken where `why` gives none. Every game
    /// hands its rule this way.
    void RefuseTeacherKeysBy(std::function<QString(ResponderKey key)> why) {
        TeacherTakes = [why](ResponderKey key) { return why(key).isEmpty(); };
        TeacherRefusal = std::move(why);
    }
    ScoreAdjust Adjusting = ScoreAdjust::None;
    int AdjustTeam = 0;
    QString AdjustText;
    /// Whether Enter stores `AdjustText` as it stands; not while it is no score, as letters typed at the keyboard.
    bool AdjustTextIsScore = true;
    int TeamCount = 0;
    /// The team that the remote plays on, from 1, as the set-up's team pages seat it; 0 for none. Unset knows none.
    std::function<int(int remote)> TeamOf;
    /// The question a student is on in a test at his own pace.
    std::function<std::optional<ActivityDocument::Question>(int remote)> StudentQuestion;
    /// The question on the class's screen, with the choices it shows; none between questions.
    std::function<std::optional<ActivityDocument::Question>()> CurrentQuestion;

    /// What a game whose students do more than answer asks of a student's device while a question is open, in place of
    /// the answer screen: a prompt, and whether an empty response is an Enter (a buzz).
    struct StudentPrompt {
        QString Text;
        bool EnterOnEmpty = false;
        /// The answer choices that the student may type; 0 takes none.
        int Choices = 0;
    };
    std::function<std::optional<StudentPrompt>(int remote)> OpenQuestionPrompt;
    /// Whether the class may answer while the question is still ahead, as once every answer of a tug of war's question
    /// is on screen, where an answer opens answering: the students' devices ask for it, not to get ready.
    bool AnswersInvited = false;
    /// Whether the game takes no answer to its open question for now, as while the teacher adjusts a race or a tug of
    /// war: the students' devices say so and offer no key to answer with.
    bool AnswersLocked = false;
    /// The game's own panel that takes the teacher's keys now, as an adjuster opened from his menu: his device shows
    /// it in place of the menu. Unset or none shows the menu.
    std::function<std::optional<DevicePanel>()> TeacherPanel;
    /// What the set-up's page tells the teacher's device beneath its ways on, of the keys that its controls take, as
    /// how to choose and step a row of More Options; empty says nothing more.
    QString TeacherNote;
};

/// The screens of the devices, their log-in by the teacher's PIN or a student's number, and their keys, which go to
/// the hub as presses of their remote numbers.
class ActivityScreens final : public ServerScreens {
public:
    /// How often every device's screen is compared with the activity, for what changes by the clock alone.
    static constexpr std::chrono::milliseconds kClockRefresh{500};

    /// `teacherPin` is read when a device logs in; `teacherKeypad` is the teacher's remote number.
    ActivityScreens(ServerLink& link, ResponderHub& hub, std::function<QString()> teacherPin,
                    std::function<int()> teacherKeypad, std::chrono::milliseconds clockRefresh = kClockRefresh);

    /// Binds the activity of the game `game` and registers with the server, which then forwards the devices' requests;
    /// another game makes every device log in again. The same game keeps its devices and registers again only when
    /// forced, and not while the server is away from it, which registers once it is back; `activity` replaces the one
    /// it was bound with.
    void Bind(const QString& game, std::function<ServerActivity()> activity, bool force = false);
    [[nodiscard]] bool HasActivity() const { return static_cast<bool>(activity_); }
    /// The stage the game told last, beneath any window or statistics that stand over it now.
    [[nodiscard]] ActivityState Stage() const { return stage_; }

    /// Called with his remote number each time a student's device logs in, before the device is sent its next screen,
    /// so that the set-up or the game can seat him at once, and with 0 when the teacher's does, so that what the
    /// screen asks of him can follow; empty calls nothing.
    void WatchSignIns(std::function<void(int remote)> signedIn) { signedIn_ = std::move(signedIn); }
    /// What the box or menu that the teacher answers from his device offers, for his device to list; none, or empty,
    /// shows only how to choose.
    void ReadModalChoices(std::function<std::optional<DeviceChoices>()> choices) { modalChoices_ = std::move(choices); }
    /// Gives text typed on the teacher's device to the box that asks for it; what the box made of it is logged.
    void TypeInModal(std::function<PressResult(const QString&)> type) { typeInModal_ = std::move(type); }

    void SendWandPress(int remoteNumber, ResponderKey key) override;
    [[nodiscard]] QString ActivityXml(const QString& deviceAddress) override;
    void RegisterRemote(const QString& deviceAddress, const QString& typed) override;
    void AfterKeys(std::function<void()> then) override;
    void Ending() override;
    [[nodiscard]] bool ModalTakesText() override;
    void SendTypedText(int remoteNumber, const QString& text) override;

    /// Sends every logged-in device whose screen is no longer the one it shows the screen of the activity as it is
    /// now. Runs after every press and every change of state, as soon as the teacher's menu would offer another entry
    /// than his device shows, and now and then for the rest of what changes by the clock.
    void Refresh();
    /// The screen last built for the device, as it was sent without a refusal above it; empty before the first.
    [[nodiscard]] QString LastBuilt(const QString& deviceAddress) const {
        const auto shown = shown_.find(deviceAddress);
        return shown == shown_.end() ? QString() : shown->second;
    }
    /// Whether a key from remote `remote` went on past its reply, which waited its longest, and is still to be acted
    /// on: its device is offered nothing until it has been.
    [[nodiscard]] bool KeysOverdue(int remote) const;

    void OnRollCall();
    void OnBeginGame(bool studentControlled);
    void OnNewQuestion();
    void OnBeginQuestion();
    void OnEndQuestion();
    void OnQuestionWall();
    void OnShowStats();
    /// A statistics window has closed: the devices go back to the stage that the game told last, which may be a
    /// question the class still answers. Changes nothing when the game has told another stage since it opened.
    void OnStatisticsClosed();
    void OnSelectImpromptuAnswer();
    /// The game's screen has gone: no question of it stands open beneath the windows that come next, whose devices
    /// show what those windows show.
    void OnGameLeft();
    /// The board's score adjustment began, moved on or ended: the teacher's device is shown its screen at once.
    void OnScoreAdjust();
    /// The prompt of the team choice: the tug of war's two teams, or any.
    void PromptTeamChoice(bool tugOfWar);
    /// The prompt of the token choice, for the board game or another.
    void PromptTokenChoice(bool boardGame);
    /// The set-up shows a page that asks nothing of the class, as its options, or has been left for the menus: the
    /// students' devices wait for the teacher, offering no team or token that nothing would take.
    void OnClassWaits();

private:
    /// Whether the devices follow the activity now: one is bound, and the program is registered with a server that
    /// runs and does not keep it waiting.
    [[nodiscard]] bool Following() const;
    /// The device's screen; `withRefusal` puts why its last key was not taken above it.
    [[nodiscard]] QString Xml(ServerResponder& responder, const ServerActivity& activity, bool withRefusal);
    [[nodiscard]] XmlElement Screen(ServerResponder& responder, const ServerActivity& activity);
    /// The screen of a device on which no one is logged in: how to log in, after why its last text logged no one in.
    [[nodiscard]] XmlElement LoggedOutScreen(ServerResponder& responder, const ServerActivity& activity);
    /// The teacher's screen at the stage the devices are shown: the box he answers, his menu, or a panel of the game's.
    [[nodiscard]] XmlElement TeacherScreen(ServerResponder& responder, const ServerActivity& activity);
    /// A student's screen at the stage the devices are shown.
    [[nodiscard]] XmlElement StudentStageScreen(ServerResponder& responder, const ServerActivity& activity);
    /// The screen that asks a student for his answer to the question open now, or to his own question of a test.
    [[nodiscard]] XmlElement StudentScreen(ServerResponder& responder, const ServerActivity& activity);
    /// Sends every logged-in device the end of the activity.
    void PushTheEnd();
    void Accounted(const AnswerPress& press, PressOutcome outcome, const QString& reason);
    /// Why the game refused the device's press, in the words of the device's screen where the game's own say only
    /// that it did nothing.
    [[nodiscard]] QString WordForDevice(const AnswerPress& press, const QString& reason) const;
    /// Another window came to top while presses were being given: each device's key among them that opened it has
    /// been taken, though the window's loop keeps it until the window closes.
    void KeysOpenedWindow();
    void AnswerWaitingRequests();
    /// Whether a press is still being worked out by the window it was given to, which is on top again once a window
    /// that the press opened has closed: what it does next (leaving the game's screen, opening another box) is what
    /// the devices' replies must show.
    [[nodiscard]] bool PressGoesOn() const;
    /// Tells the devices of `remoteNumber` why their key was not taken, with their next screen. `late`: their key was
    /// answered already, as its window came to top, so the next screen is pushed with the reason whether or not it
    /// changed.
    void Refuse(int remoteNumber, const QString& reason, bool late = false);
    [[nodiscard]] XmlElement TeacherMenu(ServerResponder& responder, const ServerActivity& activity);
    /// Whether the game takes another of the keys of the teacher's menu now than it took when last asked, which it
    /// notes: each change is told once, whether or not his device can be sent its screen at once.
    [[nodiscard]] bool TakeTeacherOffersChange();
    [[nodiscard]] XmlElement ModalScreen() const;
    void SetState(ActivityState state);

    /// The keys with which the teacher's device turns the pages of a menu too long for its five letters, Red forward
    /// and Green back as on the set-up's pages. They turn the page on the device alone and reach no window.
    static constexpr auto kNextMenuPage = static_cast<ResponderKey>(2001);
    static constexpr auto kPreviousMenuPage = static_cast<ResponderKey>(2002);

    ServerLink& link_;
    ResponderHub& hub_;
    std::function<QString()> teacherPin_;
    std::function<int()> teacherKeypad_;
    std::function<ServerActivity()> activity_;
    std::function<void(int remote)> signedIn_;
    std::function<std::optional<DeviceChoices>()> modalChoices_;
    std::function<PressResult(const QString&)> typeInModal_;
    QString game_;
    bool studentControlled_ = false;
    /// What the prompt on the students' devices asks them to choose.
    enum class Choosing { Other, Team, TugSide };
    Choosing choosing_ = Choosing::Other;
    /// The stage the game told last, beneath any statistics shown over it.
    ActivityState stage_ = ActivityState::RollCall;
    /// How many stages the game has told, to see whether it told one while a registration waited.
    int stagesTold_ = 0;
    /// The page of his menu that the teacher's device shows, from 0, where the menu has more entries than letters.
    std::size_t menuPage_ = 0;
    /// Set once the link has let go of the server, until the next game binds.
    bool ended_ = false;
    /// The devices' keys given to the hub and not yet acted on or refused.
    std::vector<AnswerPress> givenKeys_;
    /// The presses that the hub is giving to a window now, each with that window, the innermost last.
    struct Giving {
        AnswerPress Press;
        QPointer<QObject> Window;
    };
    std::vector<Giving> giving_;
    /// The devices' keys whose requests were answered before their fate was known: as the window they opened came to
    /// top, once their reply had waited its longest, or as the window held them. A refusal of one is told on the
    /// device's next screen.
    std::vector<AnswerPress> answeredEarly_;
    /// Of those, the keys whose reply waited its longest: until each is acted on, its device is offered nothing, as
    /// what it chose would be read against the screen that the key leads to.
    std::vector<AnswerPress> overdue_;
    /// The devices whose key was refused after its reply had gone: their next screen is pushed with the reason.
    std::set<QString> refusedLate_;
    /// Replies that wait for those keys.
    std::vector<std::function<void()>> waitingReplies_;
    /// The screen each device was built last, without a refusal above it.
    std::map<QString, QString> shown_;
    /// The teacher's menu as it was built last: the game's answer for its keys, and what it answered for each when
    /// last asked. Empty while his device shows anything else.
    struct TeacherOffers {
        std::function<bool(ResponderKey key)> Takes;
        std::vector<std::pair<ResponderKey, bool>> Keys;
    };
    TeacherOffers teacherOffers_;
    QObject context_;
    QTimer answerSoon_;
    QTimer answerAtLatest_;
    QTimer refreshSoon_;
    QTimer refreshByClock_;
    QTimer watchTeacherOffers_;
};
