#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "database/ids.h"
#include "game/model/game_options.h"
#include "responders/answer_press.h"
#include "responders/guide_keys.h"
#include "responders/key_codes.h"

class Game;
class RandomSource;

/// The pages of the game's set-up, one shown at a time.
enum class SetUpPage {
    Options,
    MoreOptions,
    RollCall,
    TeamRemotes,
    Tokens,
    Buzzers,
    Cars,
    TugSides,
    TugTeams,
    ServerSignIn
};

/// The page's title, as the teacher reads it above the page.
[[nodiscard]] QString PageTitle(SetUpPage page);
/// The name of the page's picture in the remote guide; empty for a page that keeps the one before.
[[nodiscard]] QString GuidePageOf(SetUpPage page);

/// How a page comes in. `Push` moves the old page out as the new one comes in, `Cover` lays the new one over the old,
/// `SlideIn` brings the first page in without touching any other, `Show` puts it there at once.
enum class PageMove { PushLeft, PushRight, CoverFromLowerLeft, CoverFromUpperRight, SlideIn, Show };

/// One student of the class chosen for the game.
struct RosterStudent {
    int Remote = 0;
    StudentId Id{};
    QString FirstName;
    QString LastName;
};

/// The class that plays, with the students who hold remotes.
struct Roster {
    ClassId Class{};
    QString Name;
    std::vector<RosterStudent> Students;

    /// The student holding remote 1 to 49; null for any other number.
    [[nodiscard]] const RosterStudent* AtRemote(int remote) const;
};

/// A student's name on the boards: "Wand 5" for a student whose first name is "Student", else the initial and the
/// last name, "J. Smith", with "12: " in front when `withNumber`.
[[nodiscard]] QString StudentLabel(const RosterStudent& student, bool withNumber);

/// Where the set-up stands: the page shown, who is present, the teams, and the way on. It writes into the game as the
/// teacher goes, and outlives the window that shows it. Keys come from the hub through `TakeKey`: the teacher's work
/// the page's buttons, a student's go to the page's own keys.
class SetUpState : public QObject {
    Q_OBJECT

public:
    static constexpr int kRemotes = 49;
    static constexpr int kMaxTeams = 10;
    /// A team holds eight, or as many more as the class needs to have room for all on the teams in play.
    static constexpr int kMostPerTeam = 8;
    static constexpr int kTugSideSize = 25;

    SetUpState(Game& game, RandomSource& random, int teacherKeypad, QObject* parent = nullptr);
    /// The keypad whose presses are the teacher's.
    [[nodiscard]] int TeacherKeypad() const { return teacherKeypad_; }

    /// What the set-up asks of the wireless server while its responders are in use.
    struct ServerCalls {
        std::function<bool()> TeacherSignedIn;
        std::function<void()> RollCallBegins;
        std::function<void(bool tugOfWar)> PromptTeams;
        std::function<void(bool boardGame)> PromptTokens;
        /// A page that asks nothing of the class has come, as the options again after a team page.
        std::function<void()> ClassWaits;
        /// The remote numbers of the students logged in on their devices; each is checked in at the roll call.
        std::function<std::vector<int>()> SignedInRemotes;
        /// Asks for a call each time a student or the teacher logs in on a device, with the student's remote number
        /// (0 for the teacher), in place of the one asked for before.
        std::function<void(std::function<void(int remote)> signedIn)> WatchSignIns;
        /// Logs out the device that holds the remote's seat, so that its student can log in on another.
        std::function<void(int remote)> FreeSeat;
        /// Given, once, why the page shown would refuse the teacher's key now, empty where it would take it, so that
        /// his device offers no way on that the page would refuse, and says why when he types it anyway. It reads the
        /// set-up as it stands each time, and takes every key once the set-up has gone.
        std::function<void(std::function<QString(ResponderKey key)> whyStays)> OfferTeacherKeys;
        /// Given, once, what the teacher's device says under the ways on (see TeacherDeviceNote), read afresh each
        /// time.
        std::function<void(std::function<QString()> note)> OfferTeacherNote;
    };
    /// The server's responders are in use: the set-up starts and ends its option pages on the server's sign-in page.
    /// A student who logs in on a device while the roll call or any page after it shows is checked in and seated at
    /// once, and so is one who logged in before such a page came; each log-in checks him in afresh, also one after
    /// he checked out and his device was logged out.
    void UseServerResponders(ServerCalls calls);
    [[nodiscard]] bool UsesServer() const { return server_.has_value(); }
    /// 0 while the server's page waits for the teacher to sign in before the options; 1 for the class's sign-in.
    [[nodiscard]] int ServerStep() const { return serverStep_; }
    /// The two lines of the server's sign-in page; the second may be empty.
    [[nodiscard]] std::pair<QString, QString> ServerSignInLines() const;
    /// On the server's sign-in page: the class answers on the responder simulator (the on-screen remote) rather than
    /// on the server's responders.
    void UseServerSimulator(bool simulator);
    [[nodiscard]] bool UsesServerSimulator() const { return serverSimulator_; }

    /// The kind of responder the class holds. A clicker's keys 7 to 10 send the codes of the teacher's keys, so on
    /// this screen a student's are read as the digits they bear.
    void SetResponderKind(ResponderKind kind) { responderKind_ = kind; }
    [[nodiscard]] ResponderKind ResponderKindInUse() const { return responderKind_; }
    /// The program runs in student mode: the Team Buzzers page keeps Student Mode and offers no other.
    void SetStudentModeOnly(bool only) { studentModeOnly_ = only; }
    [[nodiscard]] bool StudentModeOnly() const { return studentModeOnly_; }
    /// The teacher chose the mouse and keyboard when the program looked for receivers: a fresh set-up starts with
    /// them chosen, where the game offers them.
    void SetMouseChosen(bool chosen) { mouseChosen_ = chosen; }
    /// The on-screen remote is on show as the set-up begins: a fresh set-up starts with it chosen.
    void SetRemoteShown(bool shown) { remoteShown_ = shown; }

    /// Starts a fresh set-up on the Options page, or, for a game that is being played (option 17 = 3), the late
    /// sign-in on its one team page. Returns false when the game needs no set-up at all (option 17 = 1 or 2).
    bool Begin();
    [[nodiscard]] bool IsLateSignIn() const { return lateSignIn_; }

    [[nodiscard]] Game& TheGame() { return game_; }
    [[nodiscard]] const Game& TheGame() const { return game_; }
    [[nodiscard]] SetUpPage Page() const { return page_; }
    [[nodiscard]] bool IsMoving() const { return moving_; }
    /// The window says the move it showed has ended; keys are turned away until then.
    /// The page has come to rest and takes keys again.
    void EndMove();

    // The Options page.
    [[nodiscard]] PressSource Input() const { return input_; }
    /// The teacher's choice of input. It stands for the rest of the set-up: a remote's key on the Options page, which
    /// otherwise says that the class plays with remotes, no longer changes it.
    void SetInput(PressSource input);
    [[nodiscard]] bool UsesMouseAndKeyboard() const { return input_ == PressSource::Keyboard; }
    /// The input devices the Options page offers for this game.
    [[nodiscard]] std::vector<PressSource> InputChoices() const;
    void SetClasses(std::vector<Roster> classes);
    [[nodiscard]] const std::vector<Roster>& Classes() const { return classes_; }
    void ChooseClass(int index);
    [[nodiscard]] int ClassIndex() const { return classIndex_; }
    [[nodiscard]] const Roster* Class() const;
    /// Whether the page asks for a session name (every game but the team board game).
    [[nodiscard]] bool AsksSessionName() const;
    [[nodiscard]] const QString& SessionName() const { return sessionName_; }
    void SetSessionName(const QString& name) { sessionName_ = name; }
    /// The name as the teacher types it: refused, the name standing as it was and the page saying why, when it holds
    /// a character that the course's tables cannot store.
    [[nodiscard]] PressResult TypeSessionName(const QString& name);
    /// Before the team pages, with remotes: the receivers' and the remotes' set-up for the class chosen. False keeps
    /// the options, for a clicker class whose assignment the teacher left by Back.
    std::function<bool(std::optional<ClassId> playingClass)> CheckRemoteSetUp;
    /// Makes the name up from the class, when the game has none yet.
    std::function<QString(const Roster&)> DefaultSessionName;
    struct MediaChoices {
        bool Music = false, Voice = false, Reading = false, Animations = true;
    };
    [[nodiscard]] MediaChoices Media() const { return media_; }
    void SetMedia(MediaChoices media);
    /// Which media the game offers: music, the host's voice, reading the questions aloud, animations.
    [[nodiscard]] MediaChoices MediaOffered() const;
    /// The game is played without the mouse; not offered with the server's responders.
    [[nodiscard]] bool MouseDisabled() const { return mouseDisabled_; }
    void SetMouseDisabled(bool disabled);
    [[nodiscard]] bool OffersMouseDisabling() const { return !server_; }

    // The More Options page: the options it shows, in row order.
    [[nodiscard]] std::vector<Opt> MoreOptionRows() const;

    // The Roll Call page.
    [[nodiscard]] bool IsPresent(int remote) const;
    [[nodiscard]] int PresentCount() const;
    /// The board's text for the remote: the student's label, with the version for several; empty for no student.
    [[nodiscard]] QString RollCallLabel(int remote) const;
    [[nodiscard]] bool IsAttendanceView() const { return attendanceView_; }
    /// The versions of the activity; with more than one, the student's key on the roll call chooses his.
    [[nodiscard]] int Versions() const;
    /// A student's key on the Roll Call page: checks the remote's student in, or out with key 3 or the clear key.
    /// Returns why the key changed nothing (a remote outside the class, no class, a version the test has not), empty
    /// when it was taken; the page says so where the class should know.
    QString RollCallKey(int remote, ResponderKey key, int digit);
    /// The teacher's click on a student checked in on the roll call, with the server's responders: checks him out and
    /// logs out the device that holds his seat, so that he can log in on another device, as one that came back at a
    /// new address must; so too for a student who checked himself out while his device stayed logged in. A student
    /// cannot free a classmate's seat by typing his ID; only the teacher can. Refused, and nothing changed, for a
    /// remote that neither holds a seat nor is logged in on a device, or without the server.
    PressResult FreeSeat(int remote);

    // The Team Remotes page.
    [[nodiscard]] int TeamCount() const { return teamCount_; }
    /// Shows `count` teams, 1 to 10; the teams above it are emptied and give their tokens back.
    void SetTeamCount(int count);
    /// A key typed into a count of teams that its box would not take, as a 5 after a 1: the page says how many teams
    /// may play, for as long as the count and the page stand.
    [[nodiscard]] PressResult RefuseTeamCountTyped();
    /// At one keyboard the team board skips Team Remotes: the Team Tokens page says how many teams play.
    [[nodiscard]] bool CountsTeamsOnTokens() const;
    [[nodiscard]] bool TeamCountLocked() const { return lateSignIn_; }
    /// A student's key on the Team Remotes page: a digit joins that team (0 is team 10), the clear key leaves it.
    /// Returns why the key changed nothing, empty when it was taken.
    QString TeamRemotesKey(int remote, ResponderKey key, int digit);
    /// The most members that a team takes: eight, or the class's students shared out over the teams in play (those
    /// with members) when that is more, so that every student of the class has room on a team; a tug of war's side
    /// takes 25. A student who joins a team not yet in play counts it in.
    [[nodiscard]] int TeamCapacity() const;
    /// Deals the present students out over the teams at random. Refused, with a note on the page, when a team would
    /// hold more than it takes.
    PressResult RandomTeams();
    /// The names of team t's members, as the member lists show them.
    [[nodiscard]] QStringList TeamMembers(int team) const;
    /// Whether the teams chosen can go on: false when nobody is on a team, or when a gap between teams had to be
    /// closed first (the teacher then sees the new teams and presses Next again).
    bool CloseTeamGaps();
    /// The students who have signed in but whom no team holds, as a full team turned them away or their team was
    /// taken off; they would not play. Names as the member lists show them, by remote.
    [[nodiscard]] QStringList StudentsOnNoTeam() const;

    // The Team Tokens page.
    [[nodiscard]] int TokenTeam() const { return tokenTeam_; }
    /// Draws the next team without a token, at random; refused when every team has one and none was choosing.
    PressResult PickTokenTeam();
    /// Gives team `team` token 1 to 10; a token another team holds, or a team not in play, is refused.
    PressResult PlaceToken(int token, int team);
    /// Team `team` gives its token back to the stock; refused when it holds none.
    PressResult TakeTokenBack(int team);
    /// Takes every team's token back and ends the choosing team's turn; refused when there was neither.
    PressResult ClearTokens();
    /// Gives every team without a token one that is free; refused when every team has one.
    PressResult FillTokensAtRandom();
    /// A key of the choosing team: digits 1 to 9 and 0 take that token; on a student's mini wand, which has no digits,
    /// Left and Right move the cursor along the tokens and any other key takes the token under it. Returns why the key
    /// changed nothing (another team's turn, a token another team holds), empty when it was taken.
    QString TeamTokensKey(int remote, ResponderKey key, int digit);
    /// Whether the students choose their tokens with the cursor, as with mini wands.
    [[nodiscard]] bool UsesTokenCursor() const;
    /// The token under the cursor, 1 to 10; it stands on the first as the page comes.
    [[nodiscard]] int TokenCursor() const { return tokenCursor_; }
    /// A click on a free token: the choosing team takes it, or with none choosing the first team still without one.
    PressResult TokenClicked(int token);

    // The Team Buzzers page of a team board at one keyboard: each team buzzes in with a key.
    /// Teacher Mode numbers the buzzers 1 to 0, for a teacher who enters whose turn it is; Student Mode spreads them
    /// over the keyboard for up to five teams, so that students buzz in themselves.
    enum class BuzzerMode { Teacher, Student };
    /// Gives every team its key of `mode`. Refused, keeping the keys, when they are that mode's already, or Student
    /// Mode is not offered.
    PressResult SetBuzzerMode(BuzzerMode mode);
    [[nodiscard]] BuzzerMode Buzzers() const { return buzzerMode_; }
    /// Student Mode has keys for five teams at most.
    [[nodiscard]] bool OffersStudentMode() const { return teamCount_ <= 5; }
    /// Team `team`'s buzzer, a virtual-key code; 0 for none.
    [[nodiscard]] int BuzzerKey(int team) const;
    /// Gives the team the key, when the key has a name (see BuzzerKeyName) and the board does not take it as the
    /// teacher's (the arrows, Delete); refused with why, changing nothing, otherwise.
    PressResult SetBuzzerKey(int team, int virtualKey);
    /// In Student Mode, the first team that buzzes with the key of a team before it, which Next does not go on past;
    /// 0 when every team has a key of its own.
    [[nodiscard]] int TeamSharingBuzzer() const;

    /// The developers' key on the Roll Call page: every remote but the 49th checks in as if its student pressed Enter.
    /// Returns why it did nothing, elsewhere.
    [[nodiscard]] QString CheckInEveryRemote();

    /// Shows the roll call from the Team Remotes page, to see who is present; its Next goes back. Refused elsewhere.
    PressResult ShowAttendance();

    // The Team Cars page: the scene's calls come in here.
    void SetChoosingTeam(int team);
    void CarChosen(int team, int car);
    [[nodiscard]] bool AllCarsChosen() const;

    // The tug of war's Choose your Team page: the left side is team 1, the right side team 2.
    /// A student's key: 1 or left joins the left side, 2 or right the right side, any other key leaves his side. A
    /// student on a side is present. Returns why the key changed nothing, empty when it was taken.
    QString TugSidesKey(int remote, ResponderKey key);
    /// Moves responders from the larger side to the smaller until they differ by at most one; an odd one out goes to
    /// a side drawn at random. Refused when the sides are even already.
    PressResult BalanceSides();
    /// Empties both sides and every responder's student; refused when nobody is on a side.
    PressResult ClearSides();
    /// Deals the present students out over the two sides at random; with nobody present, shows the roll call.
    PressResult RandomSides();
    /// Shows the roll call from the sides page; its Next comes back to the sides as the class left them, with the
    /// students who checked in meanwhile seated on the smaller side (at random while the sides are even). Sides that
    /// nobody is on yet are dealt at random.
    PressResult ShowTugRollCall();
    [[nodiscard]] int SideCount(int side) const;
    /// The side's members as the lists show them: "Wand #" and the remote.
    [[nodiscard]] QStringList SideMembers(int side) const;

    // The tug of war's team page: each side's captain picks the character team that the side plays as.
    /// The teams that can be chosen, from the tug of war's own list.
    void SetTugTeams(QStringList names);
    [[nodiscard]] const QStringList& TugTeams() const { return tugTeams_; }
    [[nodiscard]] int SideTeam(int side) const;
    /// Draws the side that chooses next (the one without a team; either when neither has one) and a captain of it.
    /// Refused when both sides have their teams.
    PressResult PickCaptain();
    [[nodiscard]] int CaptainRemote() const { return captain_; }
    /// The prompt to the side or captain that chooses; empty when both sides have a team.
    [[nodiscard]] QString CaptainPrompt() const;
    /// Gives the side team `team` (0 for none); a team the other side holds is refused. While a captain chooses, the
    /// turn then passes to the other side.
    PressResult AssignSideTeam(int side, int team);
    /// Gives each side without a team one that is free; with none free, both sides draw anew.
    PressResult RandomSideTeams();
    /// Takes both sides' teams back; refused when neither has one.
    PressResult ClearSideTeams();
    [[nodiscard]] int TugCursor() const { return cursor_; }
    /// Moves the cursor to `position`, wrapping round the teams.
    void MoveTugCursor(int position);
    /// A key on the team page: from the choosing side's captain, left and right move the cursor, Enter takes the team
    /// under it, a digit takes that team. Returns why the key changed nothing, empty when it was taken.
    QString TugTeamsKey(int remote, ResponderKey key, int digit);
    /// Keyboard play: the letter's number (A is 1) is the token or tug-of-war team for the team whose turn it is.
    /// Returns why it changed nothing, empty when it was taken.
    [[nodiscard]] QString ChoosingTeamLetter(int n);
    /// In keyboard play the teacher says how many players answer for each side, 1 to 24.
    [[nodiscard]] bool ShowsResponseCounts() const { return responsesShown_; }
    /// Refused once they show.
    PressResult ShowResponseCounts();
    /// The count typed for side 1 or 2; 0 while its box is empty.
    void SetResponseCount(int side, int count);
    [[nodiscard]] int ResponseCount(int side) const { return side == 1 ? leftResponses_ : rightResponses_; }

    /// The way on from the page shown; it may stay with a message. Returns why it stayed where nothing else changed
    /// either, as the page's note says it, empty when it went on or did what shows.
    QString Next();
    /// The way back from the page shown; from the first page, to the questions chosen for the game, when they are
    /// behind it (`SetChooserBehind`).
    QString Back();
    /// Why Back would leave the page as it stands, whether or not it is still moving in; empty where it goes back.
    [[nodiscard]] QString WhyBackStays() const;
    /// Whether the teacher came to the set-up from choosing the game's questions, and may go back to them from the
    /// first page with what was chosen kept.
    void SetChooserBehind(bool behind) { chooserBehind_ = behind; }
    [[nodiscard]] bool ChooserBehind() const { return chooserBehind_ && !lateSignIn_; }
    /// Leaves the set-up for the main menu, writing nothing more. A late sign-in goes back to its game instead, as its
    /// Resume does: the game stands in play, and leaving it is the game's own close, which asks whether to keep it.
    void Close();
    /// Writes the last options and ends the set-up: the game starts.
    void Finish();

    /// A key from the hub. Keys that come while a page moves are dropped; keypads above 49 are ignored. Returns why the
    /// key changed nothing, for the log, empty when it was taken (the teacher's keys are asked about beforehand, by
    /// `WhyTeacherKeyStays`; what is left is a way on that stays, with the note the page shows, or a page's button that
    /// would change nothing, as Clear with nothing to clear).
    QString TakeKey(const AnswerPress& press);
    /// Why the teacher's `press` would change nothing on the page shown (a key the page does not use, a choice at its
    /// end), for the log; empty when it may act. Asked before `TakeKey`, which may turn the page.
    [[nodiscard]] QString WhyTeacherKeyStays(const AnswerPress& press) const;
    /// What the teacher's number keys do on the page shown, for the guide he opens over it: only the keys that the page
    /// takes from him now, none on a page whose digits are the class's or its controls'.
    [[nodiscard]] std::vector<GuideNumberKeys> GuideNumbers() const;
    /// What only the window knows of a page's controls, which its keys work.
    struct PageControls {
        /// The token sets that Team Tokens offers.
        int TokenSets = 1;
        /// At one keyboard, the number of teams on Team Tokens is lit, and Up and Down change it.
        bool TeamCountLit = false;
        /// On More Options, the row whose value Up and Down change, 1 for the first; 0 while no row is chosen.
        int ChosenRow = 0;
        /// What the chosen row shows its value with.
        enum class RowKind { List, Bar, Box };
        RowKind ChosenKind = RowKind::List;
        /// Whether the chosen row has a next choice for Down to show (a list's entry after, its bar a step nearer
        /// the right end, its box ticked), and one before for Up.
        bool RowStepsOn = false;
        bool RowStepsBack = false;
        /// The chosen row stands hidden, as the other rows leave it nothing to set.
        bool ChosenHidden = false;
    };
    /// Why the chosen More Options row would not step for `key`, Up or Down, as `controls` stand; empty where it would.
    /// Up and Down change the chosen row's value, never which row is chosen, by one rule for every kind of row: Down
    /// shows its next choice, Up the one before.
    [[nodiscard]] static QString WhyRowStays(const PageControls& controls, ResponderKey key);
    /// Lets the set-up read the page's controls as they stand, so that it refuses beforehand the teacher's key that
    /// they would do nothing with, as Up on More Options with no row chosen; unset, such keys are passed to them.
    void ReadPageControls(std::function<PageControls()> read) { pageControls_ = std::move(read); }
    /// What the teacher's device says under the ways on, of the page's keys that it takes besides: on More Options,
    /// how to choose a row and step it. Empty where there is nothing more to say.
    [[nodiscard]] QString TeacherDeviceNote() const;
    /// What the teacher's select key and arrows do on the page shown, for the guide he opens over it: his Back and
    /// Next by the page each leads to, and what the page makes of the rest now; a key the page would refuse is in no
    /// line.
    [[nodiscard]] GuideMoves MovesForGuide(PageControls controls) const;
    /// The page that Next leads to from the page shown once the page lets it go on; none where the game starts, or a
    /// late sign-in goes back to it.
    [[nodiscard]] std::optional<SetUpPage> PageAfter() const;
    /// The page that Back leads to from the page shown; none from the first, or where nothing lies behind.
    [[nodiscard]] std::optional<SetUpPage> PageBefore() const;

signals:
    void PageChanged(SetUpPage from, SetUpPage to, PageMove move);
    /// Anything the page shows changed.
    void Changed();
    /// A note for the teacher on the page; an empty text withdraws the last one.
    void Message(const QString& text);
    /// The set-up is over: true when the game starts, false for the main menu.
    void Ended(bool play);
    /// The teacher went back from the first page to the game's questions, which stay as they were chosen.
    void BackToChooser();
    /// The teacher's keys that work a page's own controls, as Up and Down in the class list.
    void PageKey(ResponderKey key);
    /// The teacher's menu key, on every page but More Options.
    void TeacherMenu();
    /// On Team Cars, a team whose turn it is not takes car 1 to 10 by its number, as the class presses in a burst.
    void CarPicked(int team, int car);
    /// On Team Cars, the teacher ended the turns: no team has the grid, and every team without a car takes one by
    /// number.
    void CarTurnsEnded();
    /// Team `team` has been given `token` on the Team Tokens page, which plays the token's intro on its square.
    void TokenGiven(int team, int token);
    /// Next stayed on Team Buzzers, as team `team` buzzes with another team's key: its box is the one to change.
    void BuzzerShared(int team);

private:
    /// The key as the set-up reads it: a clicker's student remote has other keys in the places of some.
    [[nodiscard]] ResponderKey KeyOf(const AnswerPress& press) const;
    /// WhyTeacherKeyStays by the page's own keys, before Back has its say.
    [[nodiscard]] QString WhyPageKeepsTeacherKey(const AnswerPress& press) const;
    /// Whether the press is the first of a real remote on the Options page, which says that the class plays with
    /// remotes.
    [[nodiscard]] bool SaysRemotesPlay(const AnswerPress& press) const;
    /// Shows `text` as the page's note for as long as `applies` holds after each change of the set-up, and no longer
    /// than the page. Returns the text, which is also the log's reason for a press that stayed.
    QString Note(const QString& text, std::function<bool()> applies);
    /// Shows what `text` gives as the page's note, worded again after each change of the set-up, for as long as it
    /// gives a text and no longer than the page. Returns the text it gives now.
    QString Note(std::function<QString()> text);
    /// What a page of remotes says when no class is chosen.
    [[nodiscard]] static QString NoClassNote();
    void Show(SetUpPage page, PageMove move);
    void GoToTeamPage();
    /// The first page of the class's sign-in after the option pages.
    [[nodiscard]] SetUpPage TeamPage() const;
    /// Whether the game has a More Options page: a test and a poll without questions have none.
    [[nodiscard]] bool HasMoreOptions() const;
    /// The way on from the option pages: the server's sign-in page when its responders are in use, else the team page.
    void LeaveOptionPages();
    void WriteOptions();
    /// The teams (a tug of war's sides) are drawn at random, not chosen by the students.
    [[nodiscard]] bool TeamsDrawnAtRandom() const;
    QString StudentKey(int remote, ResponderKey key, int digit);
    QString TeamCarsKey(int remote, ResponderKey key, int digit);
    /// Says on the page that `holder` has car `car`, which `team` asked for, and gives the reason for the log.
    QString CarTaken(int car, int holder, int team);
    /// The student of the class who holds remote `remote`. Null for a remote out of range, or one that no student of
    /// the class holds, which the page then says; `refusal` gets the reason for the log.
    const RosterStudent* StudentOfRemote(int remote, QString& refusal);
    QString TeacherKey(ResponderKey key);
    /// Why the keyboard's "?" stays on the page shown, empty for any other press or page: on More Options it is not
    /// the remote's menu key that picks a row.
    [[nodiscard]] QString WhyKeyboardQuestionStays(const AnswerPress& press) const;
    void SetSlot(int remote, StudentId id);
    /// Draws the next team to choose a token, or none once every team has one.
    void DrawTokenTeam();
    /// Gives `team` `token`, which is free.
    void GiveToken(int token, int team);
    /// Draws the side to choose its team and its captain, or none once both sides have theirs.
    void DrawCaptain();
    /// Empties both sides and every responder's student.
    void EmptySides();
    /// Gives every team its key of `mode`.
    void WriteBuzzerKeys(BuzzerMode mode);
    /// Team `team`'s key in `mode` with `teams` teams.
    [[nodiscard]] static int ModeKey(BuzzerMode mode, int teams, int team);
    /// Moves responders from the larger side to the smaller, as BalanceSides does.
    void EvenSides();
    /// Checks in every student who has logged in on a device of the server and was not checked in by it yet.
    void CheckInSignedIn();
    /// A device has just logged in as remote `remote`'s student (0: the teacher's).
    void DeviceSignedIn(int remote);
    /// Whether a device of the server is logged in as remote `remote`'s student.
    [[nodiscard]] bool DeviceLoggedIn(int remote) const;
    /// Whether the class checks in on `page`: the roll call and the team pages after it, not the option pages.
    [[nodiscard]] static bool CallsTheClass(SetUpPage page);
    /// Changes the input without it counting as the teacher's choice.
    void ChangeInput(PressSource input);

    Game& game_;
    RandomSource& random_;
    int teacherKeypad_ = 0;
    SetUpPage page_ = SetUpPage::Options;
    bool moving_ = false;
    bool lateSignIn_ = false;
    bool chooserBehind_ = false;
    bool attendanceView_ = false;
    PressSource input_ = PressSource::Responder;
    /// The teacher chose the input herself, rather than the set-up's first choice standing.
    bool inputChosen_ = false;
    std::vector<Roster> classes_;
    int classIndex_ = -1;
    QString sessionName_;
    MediaChoices media_;
    std::array<bool, kRemotes> present_{};
    /// The remotes whose log-in on a device has checked them in: one who checks out later stays out.
    std::array<bool, kRemotes> checkedInByDevice_{};
    std::array<int, kRemotes> versions_{};
    int teamCount_ = kMaxTeams;
    int tokenTeam_ = 0;
    int tokenCursor_ = 1;
    BuzzerMode buzzerMode_ = BuzzerMode::Teacher;
    bool studentModeOnly_ = false;
    bool mouseChosen_ = false;
    bool remoteShown_ = false;
    bool mouseDisabled_ = false;
    bool serverSimulator_ = false;
    ResponderKind responderKind_ = ResponderKind::LargeWand;
    std::optional<ServerCalls> server_;
    int serverStep_ = 0;
    QStringList tugTeams_;
    int captain_ = 0;
    int cursor_ = 1;
    bool responsesShown_ = false;
    int leftResponses_ = 1;
    int rightResponses_ = 1;
    bool tugRollCall_ = false;
    /// The remotes on no team that Next last warned of; a second Next with the same ones goes on without them.
    std::vector<int> warnedOnNoTeam_;
    /// Whether the note on show still holds; empty for none, or for one that stays until the page changes.
    std::function<bool()> noteApplies_;
    std::function<QString()> noteText_;
    QString noteShown_;
    std::function<PageControls()> pageControls_;

    [[nodiscard]] std::vector<int> RemotesOnNoTeam() const;
    /// The teams 1 to 10 that have members.
    [[nodiscard]] int TeamsInPlay() const;
    /// What a team takes with `teams` teams in play.
    [[nodiscard]] int CapacityFor(int teams) const;
    [[nodiscard]] QString MemberName(int remote) const;
};

class CourseDatabase;

/// The name of a key that can be a buzzer: "Space", a letter, a function key or another named key; empty for digits,
/// Enter, punctuation and the rest.
[[nodiscard]] QString BuzzerKeyName(int virtualKey);

/// The teacher's classes that can play: those with students, and the one named "Anonymous" (shown with the course's
/// name in front). Students keep the remote numbers of the class list.
[[nodiscard]] std::vector<Roster> TeacherRosters(const CourseDatabase& course, UserId teacher,
                                                 const QString& courseName);
