#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/setup/set_up_state.h"
#include "platform/system/scheduler.h"
#include "responders/answer_press.h"
#include "responders/ui/message_box_presses.h"

class CountdownClock;
class Game;
class OptionRowWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class RoomBeside;
class ScenePlayer;
class SceneView;
class TokenSets;
class WindowStack;

/// A label in white on the set-up's dark pages, in `pointSize` points when above 0.
[[nodiscard]] QLabel* WhiteLabel(const QString& text, const QString& name, int pointSize = 0, bool bold = false);

/// The game's set-up: one window whose pages slide in turn, worked by the mouse, the keyboard and the teacher's
/// remote, while the students sign in and choose with theirs. Presses come from the hub; the window shows the state
/// and passes the teacher's clicks to it. The class goes on signing in and choosing under the teacher's menu, guide or
/// box, as their devices go on asking them to.
class SetUpWindow : public QWidget, public PressTarget, public StudentPressesBeneath {
    Q_OBJECT

public:
    /// `ended` is called once: true when the game starts, false for the main menu.
    SetUpWindow(SetUpState& state, Scheduler& time, std::function<void(bool play)> ended, QWidget* parent = nullptr);

    /// Where the teacher's menu opens its windows; no menu without.
    void SetMenuPlace(WindowStack* windows) { windows_ = windows; }
    /// The clock that stamps the presses, by which a Next pressed while the page was moving is told from one pressed
    /// once it stood; without it, only the presses given while it moves are told.
    void SetPressClock(std::function<quint32()> clock) { pressClock_ = std::move(clock); }

    /// Opens the options window on the game; the More Options page offers it only when set.
    void SetAdvancedOptions(std::function<void(Game&, QWidget* parent)> open);
    /// Gives the first page a Back to the game's questions, which `back` shows again as they were chosen; the set-up
    /// ends without a word of `ended`.
    void SetBackToChooser(std::function<void()> back);

    /// The on-screen remote and the server's help, as the program gives them; the set-up works without.
    struct RemoteCalls {
        /// Asks which style of wand the on-screen remote shows; false when the teacher cancelled.
        std::function<bool()> ChooseStyle;
        /// Shows the on-screen remote with a corner at the same corner of the screen's free area; unset keeps its
        /// place.
        std::function<void(std::optional<Qt::Corner> corner)> Show;
        std::function<void()> Hide;
        std::function<bool()> Shown;
        /// Whether the remote has a picture to show: none has when no wand was chosen at start-up. Unset, it has one.
        std::function<bool()> HasPicture;
        /// Moves a shown remote off the controls of the page that has just come to rest.
        std::function<void()> KeepClear;
        /// The help of the server's responders.
        std::function<void()> ServerHelp;
        /// Shows the guide picture `page` for the class's kind of responder until the teacher closes it; the
        /// teacher's press that closes it goes on to `passOn`. Drawn, it names what his number keys, select key and
        /// arrows do on the page now; where he works the page at one keyboard, by `keyboard`'s keys for them.
        std::function<void(const QString& page, PressForward passOn, std::vector<GuideNumberKeys> numbers,
                           GuideMoves moves, std::optional<TeachersKeyboard> keyboard)>
            ShowGuide;
    };
    void SetRemoteCalls(RemoteCalls calls) { remote_ = std::move(calls); }
    /// The pages, their title and the close button stand beside `window`, such as the on-screen remote, wherever it
    /// stands over them, so that none of their text is hidden; null for none.
    void MakeRoomFor(QWidget* window);

    /// The installed token sets the Team Tokens page offers; none without.
    void SetTokenSets(TokenSets* sets);
    ~SetUpWindow() override;

    /// Shows the first page. False when the game needs no set-up, and `ended` has been called.
    bool Start();

    PressResult TakePress(const AnswerPress& press) override;
    PressResult TakeStudentPress(const AnswerPress& press) override;
    /// The arrows, Enter and Space on every page; the digits where they choose a row or press a numbered button or
    /// box; every key while a team at one keyboard chooses by letter.
    [[nodiscard]] int KeyboardPresses() const override;
    /// A number box's arrows, Enter and Space work the page as they do elsewhere; its digits are typed into it. The
    /// session's name and the buzzer boxes keep every key.
    [[nodiscard]] int KeyboardPressesIn(const QObject& field) const override;
    /// A buzzer box logs each key typed into it with what became of it, so that nothing else logs it again.
    [[nodiscard]] bool LogsKeysItReads() const override { return InBuzzerBox(); }
    /// The keyboard is keypad 0, as a remote of that number: the teacher's only while his remote has number 0, and no
    /// student's with another.
    [[nodiscard]] DeskPresses ReadsDeskPressesAs() const override { return DeskPresses::KeypadZero; }
    /// Not while a page slides in or out: the keys wait for the page that comes, which takes them.
    [[nodiscard]] bool ReadyForPresses() const override;
    /// Moves on with each page shown: a key pressed before the page it would act on had come was meant for the page
    /// before it.
    [[nodiscard]] int Moment() const override { return pagesShown_; }
    [[nodiscard]] QWidget* PageWidget(SetUpPage page) const;
    /// A click on the Next (Right) or Back (Left) of `page`: acts, logged as that key, when it is meant for the page on
    /// show; refused, with why, when it was meant for a page that has gone, and a Next while the page moves.
    void ClickWayOn(SetUpPage page, ResponderKey key);
    [[nodiscard]] ScenePlayer& Cars() const { return *cars_; }
    /// Moves the option row with key number `row` into focus for the arrows.
    void SelectOptionRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildOptionsPage();
    QWidget* BuildMoreOptionsPage();
    QWidget* BuildRollCallPage();
    QWidget* BuildTeamRemotesPage();
    QWidget* BuildTokensPage();
    QWidget* BuildBuzzersPage();
    QWidget* BuildCarsPage();
    QWidget* BuildServerPage();
    QWidget* BuildTugSidesPage();
    QWidget* BuildTugTeamsPage();
    void RefreshTug();
    /// The two arrows either side of the team under the cursor.
    void PlaceTugCursors();
    /// Token `token`'s picture: the current set's icon, else our own drawing.
    [[nodiscard]] QPixmap TokenPicture(int token, int size) const;
    [[nodiscard]] static int TeamToken(const Game& game, int team);
    /// A token dragged with the mouse from the stock, or from a team's square, onto a team's square goes to that team;
    /// one dragged from a square to no square goes back to the stock. True when the event was the drag's.
    bool TakeTokenDrag(QObject* watched, QEvent* event);
    /// The team whose square, with its name, stands at the global point `at`; 0 for none.
    [[nodiscard]] int TeamSquareAt(QPoint at) const;
    /// Plays the intro of the token team `team` has just been given: its picture grows into the square.
    void PlayTokenIntro(int team);
    /// How large the picture on team `team`'s square stands now, as a share of its full size.
    [[nodiscard]] double TokenIntroShare(int team) const;
    /// A key pressed in a team's buzzer box becomes its buzzer, Enter and Right go on, Left goes back, and Tab
    /// moves on to the next control; each is logged with what it did. False for other controls, and for Tab.
    bool TakeBuzzerKey(QObject* watched, QKeyEvent* event);
    /// A character typed into a count of teams, given to its box here: one that the box would not take is told on the
    /// page, where the box alone would leave its count as it stood without a word.
    bool TakeTeamCountKey(QObject* watched, QKeyEvent& event);
    /// Whether a team's buzzer box has the focus, and takes every key typed.
    [[nodiscard]] bool InBuzzerBox() const;
    /// Whether `event` on `control`, one of the window's controls, is a key that comes to the window by the road as a
    /// press, which the control then must not act on too.
    [[nodiscard]] bool ComesAsPress(const QObject& control, const QKeyEvent& event) const;
    /// The developers' keys, with Shift, Ctrl and Alt: A checks every remote in on the roll call, W shows the on-screen
    /// remote.
    void AddDevelopersKeys();
    /// Logs what the mouse did, as `what` tells it, as the teacher's key `key` with what became of it; by `what` alone
    /// for NoButton, where no key does the same.
    void LogMouse(const QString& what, ResponderKey key, const PressResult& result) const;
    /// Logs a click on the control named `control` as the teacher's key that does the same, NoButton for none, with
    /// what it did.
    void LogClick(const QString& control, ResponderKey key, const PressResult& result) const;
    /// Logs a click on a numbered button, or a token, as its digit key.
    void LogClick(const QString& control, int digit, const PressResult& result) const;
    /// Logs the drag of token `token` that `what` tells of, as the token's digit key.
    void LogDrag(const QString& what, int token, const PressResult& result) const;
    /// Logs a change that the teacher made to the control named `control` with the mouse or by typing into it, as no
    /// key; nothing while a press is being taken, which is logged itself and may change the control.
    void LogChange(const QString& control, const PressResult& result) const;
    /// The token's name in the current set, else "Token" and its number.
    [[nodiscard]] QString TokenCaption(int token) const;
    void BlinkChoosingSide();
    /// Moves the note into the foot of `page`, where it tells about that page.
    void PlaceNote(SetUpPage page);
    /// Reads a "responses per team" box: digits only, 1 to 24, else a message and 1; empty stays empty. Refused, with
    /// why, when the box had to be set back.
    PressResult CheckResponseBox(QLineEdit* box);
    /// A page with its Back and Next buttons below it; `beside`, when given, stands just before Next.
    QWidget* PageFrame(SetUpPage page, QWidget* body, bool withBack = true, QWidget* beside = nullptr);
    /// Next of `page` reads "Resume" and stands in the middle of the page's foot, as the only way on from a sign-in
    /// that goes back to the game; otherwise it reads "Next >" at the right.
    void ShowResume(SetUpPage page, bool resume);

    void Refresh();
    /// Each subject's pages show the set-up's state; `Refresh` asks them all.
    void RefreshOptionPages();
    void RefreshClassPages();
    void RefreshTokenPages();
    void FillMoreOptions();
    /// Gives the More Options rows the largest text, up to that of the page's other texts, at which they all fit
    /// their holder; the least text when none does.
    void FitOptionRows();
    /// Fits the rows again once the events now waiting have been handled, whatever size they were fitted to.
    void RefitOptionRowsSoon();
    void Move(SetUpPage from, SetUpPage to, PageMove move);
    /// A page has come to rest.
    void Settled();
    void Place(QWidget* page, QPoint at);
    void StartCars();
    void OnCarCall(const struct SceneCall& call);
    /// A key that the state passed to the page's own controls; says in `pageKeyStays_` why it did nothing.
    void OnPageKey(ResponderKey key);
    [[nodiscard]] QString PageKeyStays(ResponderKey key);
    /// A key for the grid of cars, passed on only when it changes what the grid shows; else why it stays.
    [[nodiscard]] QString CarKeyStays(ResponderKey key, int digit);
    void WatchKeys(QWidget* root);
    void ShowTeacherMenu();
    /// The keyboard's keys by which the teacher works the page on show, as its guide names them; none where the
    /// class plays on remotes, his among them.
    [[nodiscard]] std::optional<TeachersKeyboard> TeachersKeyboardNow() const;
    /// The page's controls as they stand, which the teacher's keys work.
    [[nodiscard]] SetUpState::PageControls Controls() const;
    /// The on-screen remote follows the input chosen: shown, after the style is asked, with its corner at `corner`;
    /// hidden for any other input. False when the teacher cancelled the question which style to show.
    bool FollowInput(bool onScreen, Qt::Corner corner);
    /// Lays the window's content out in the room that a window over it leaves.
    void MakeRoom();
    /// Gives the page's title the largest text at which it stands whole beside the close button.
    void FitTitle();
    /// Sizes the tokens and the teams' squares for the shape of the room the page has.
    void GrowTokens();
    /// Lets the teams' squares take the height that the page leaves below them, once it is laid out.
    void FillTokensPage();

    SetUpState& state_;
    Scheduler& time_;
    std::function<void(bool)> ended_;
    std::function<void()> backToChooser_;
    bool endedOnce_ = false;
    QWidget* area_;
    QLabel* title_;
    QPushButton* close_;
    RoomBeside* room_ = nullptr;
    std::map<SetUpPage, QWidget*> pages_;
    std::map<SetUpPage, QPushButton*> nextButtons_;
    std::map<SetUpPage, QPushButton*> backButtons_;
    /// What the page says about the teacher's last step, as why Next stayed; hidden when nothing.
    QLabel* note_ = nullptr;
    /// Where each page's foot holds the note, between its buttons.
    std::map<SetUpPage, QWidget*> noteSlots_;
    /// An empty place at the right of each page's foot, shown to hold Next in the middle of the foot.
    std::map<SetUpPage, QWidget*> nextBalances_;
    Timer slide_;
    /// How many pages have been shown; see Moment().
    int pagesShown_ = 0;
    /// The last click on a Next or Back that turned the page: from which page, when, and the count of pages shown
    /// after it.
    struct Turn {
        SetUpPage From{};
        qint64 At = 0;
        int Shown = 0;
    };
    std::optional<Turn> lastTurn_;
    std::function<quint32()> pressClock_;
    /// On the press clock: when the last move of the page began and when it came to rest.
    quint32 movedAt_ = 0;
    quint32 settledAt_ = 0;
    /// A click on the buttons of the page that is coming in, made once it has come.
    std::function<void()> waitingClick_;
    Timer clickWaits_;
    /// A press is being taken: what changes meanwhile is its doing, and logged with it.
    bool takingPress_ = false;

    // Options
    std::vector<std::pair<PressSource, QRadioButton*>> inputs_;
    QComboBox* classes_ = nullptr;
    QLineEdit* sessionName_ = nullptr;
    QLabel* sessionCaption_ = nullptr;
    QCheckBox* music_ = nullptr;
    QCheckBox* voice_ = nullptr;
    QCheckBox* reading_ = nullptr;
    QCheckBox* animations_ = nullptr;
    QCheckBox* disableMouse_ = nullptr;
    RemoteCalls remote_;
    // More Options
    QWidget* rowsHolder_ = nullptr;
    std::vector<OptionRowWidget*> rows_;
    /// The size of the holder that the rows' text was last fitted to.
    QSize rowsFittedTo_;
    int selectedRow_ = 0;
    /// Why the key last passed to the page's controls did nothing; empty when it acted.
    QString pageKeyStays_;
    // Roll Call
    QWidget* board_ = nullptr;
    QLabel* rollCount_ = nullptr;
    QLabel* rollHint_ = nullptr;
    // Team Remotes
    std::array<QLabel*, SetUpState::kMaxTeams> teamLabels_{};
    std::array<QLabel*, SetUpState::kMaxTeams> memberLists_{};
    std::array<QLabel*, SetUpState::kMaxTeams> teamKeys_{};
    QSpinBox* teamCount_ = nullptr;
    /// While a key typed into a count of teams is given to its box, which the window's filter lets by.
    bool givingCountKey_ = false;
    QPushButton* randomTeams_ = nullptr;
    QPushButton* attendance_ = nullptr;
    QLabel* lock_ = nullptr;
    QLabel* onTeams_ = nullptr;
    QLabel* noTeam_ = nullptr;
    // Team Tokens
    std::array<QPushButton*, SetUpState::kMaxTeams> stock_{};
    std::array<QLabel*, SetUpState::kMaxTeams> squares_{};
    /// "Team N" under each square, which stays when the square shows the team's token.
    std::array<QLabel*, SetUpState::kMaxTeams> squareCaptions_{};
    QLabel* tokenPrompt_ = nullptr;
    QComboBox* tokenSet_ = nullptr;
    /// The count of teams at one keyboard, where no Team Remotes page comes before.
    QSpinBox* tokenTeamCount_ = nullptr;
    QLabel* tokenTeamCaption_ = nullptr;
    /// How much taller than at the design's shape the tokens and the squares stand.
    double tokenGrowth_ = 1;
    /// The squares' height at the design size, taller than the growth's to fill the page; 0 while not measured.
    int squareHeight_ = 0;
    TokenSets* tokenSets_ = nullptr;
    /// The token the mouse holds, from the stock or from team `dragFrom_`'s square (0: the stock); 0 for none.
    int dragToken_ = 0;
    int dragFrom_ = 0;
    QPoint dragStart_;
    bool dragging_ = false;
    /// The token's picture that follows the pointer while it is dragged.
    QLabel* dragImage_ = nullptr;
    /// The team whose token plays its intro, and since when; 0 for none.
    int introTeam_ = 0;
    qint64 introStart_ = 0;
    Timer intro_;
    // Team Buzzers
    QLabel* buzzers_ = nullptr;
    QRadioButton* teacherMode_ = nullptr;
    QRadioButton* studentMode_ = nullptr;
    QWidget* buzzerKeys_ = nullptr;
    std::array<QLabel*, SetUpState::kMaxTeams> buzzerLabels_{};
    std::array<QLineEdit*, SetUpState::kMaxTeams> buzzerBoxes_{};
    // Team Cars
    std::unique_ptr<ScenePlayer> cars_;
    SceneView* carsView_ = nullptr;
    QLabel* carsPrompt_ = nullptr;
    Timer carsDone_;
    // The wireless server's sign-in
    std::array<QLabel*, 2> serverLines_{};
    std::array<QRadioButton*, 2> serverInputs_{};
    // Roll call: the hint that the "Team Selection" row last asked for, empty for the page's own.
    QString teamSelectionHint_;
    QLabel* keypadsHint_ = nullptr;
    // Tug of war
    QWidget* tugSides_ = nullptr;
    std::array<QLabel*, 2> sideHeaders_{};
    std::vector<QPushButton*> tugTeamIcons_;
    std::array<QLabel*, 2> sideTeamNames_{};
    std::array<QLabel*, 2> sideTokenHeaders_{};
    std::array<QLineEdit*, 2> responseBoxes_{};
    std::array<QLabel*, 2> responseCaptions_{};
    QWidget* tugIcons_ = nullptr;
    QLabel* tugPrompt_ = nullptr;
    QPushButton* tugPicker_ = nullptr;
    std::array<QPushButton*, 3> tugTeacherButtons_{};
    std::array<QLabel*, 3> tugTeacherKeys_{};
    std::array<QLabel*, 2> tugCursors_{};
    QPushButton* tugResponses_ = nullptr;
    Timer tugBlink_;
    bool blinkOn_ = false;
    WindowStack* windows_ = nullptr;
    QString guidePage_ = u"pg_o"_qs;
    std::function<void(Game&, QWidget*)> advancedOptions_;
    QPushButton* advanced_ = nullptr;
    /// Picks the More Options row whose control takes the focus.
    QMetaObject::Connection focusWatch_;
};
