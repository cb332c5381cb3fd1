#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "game/look/ui/question_menu.h"
#include "game/model/game_options.h"
#include "game/play/impromptu_questions.h"
#include "game/play/ui/question_viewer.h"
#include "game/play/ui/status_bar.h"
#include "game/polls/poll_flow.h"
#include "game/tools/ui/class_tools.h"
#include "platform/system/scheduler.h"
#include "responders/answer_press.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/message_box_presses.h"

class CourseDatabase;
class ImpromptuTools;
class QLabel;
class QProcess;
class QPushButton;
class ResponderHub;
class SoundHandler;

/// What the bar tells the wireless server's devices as the poll moves on.
enum class PollEvent { Begun, NewQuestion, QuestionOpen, QuestionEnd, Statistics, StatisticsClosed, ImpromptuAnswer };

/// The strip docked along the bottom of the desktop that runs a poll: the state caption, the main button, the poll
/// timer, the question source buttons, the menu and the close button, with room beneath for the responder cells.
/// Presses reach it while no other window of the program is active; the keyboard stands for the teacher's remote. The
/// students' answers are the poll's whatever the teacher has open over the bar or beside it, as the poll takes them.
class ActivityBar : public QWidget,
                    public ViewerController,
                    public StudentPressesBeneath,
                    public PollView,
                    public StatusBarHost,
                    public KeptInSight {
    Q_OBJECT

public:
    struct Calls {
        std::function<void(bool force)> SaveSession;
        /// The stored right answer (1-5) of a question, 10 for none; and how many answers it shows.
        std::function<int(const PlayQuestion&)> CorrectAnswer;
        std::function<int(const PlayQuestion&)> AnswerCount;
        /// A question's reading and answer times in a timed poll; without it the question keeps those it has.
        std::function<ReadingTimes(const PlayQuestion&)> TimesOf;
        /// Asks before the bar closes; false keeps it.
        std::function<bool()> ConfirmClose;
        /// Only the save question of the close, for a poll of impromptu questions alone, which asks its own first;
        /// false keeps the bar. Unset, ConfirmClose asks.
        std::function<bool()> AskSave;
        std::function<void()> Closed;
        /// Keeps the teacher's choice that responders stay lit.
        std::function<void(bool)> StoreRespondersStayLit;
        /// Shows a menu of the items, titled as `look` says; the chosen item's number from 1, or 0.
        std::function<int(const std::vector<QMenuItem>&, const MenuLook&)> ShowMenu;
        std::function<void()> ShowWandGuide;
        /// The course whose stored session the statistics windows count; without it they are not offered.
        const CourseDatabase* Course = nullptr;
        /// The hub that a click on one of the bar's buttons joins while it is taken, so that a click that opens a
        /// window, as the menu's, is logged as that window opens, before what it logs; without it, once it is taken.
        ResponderHub* Responders = nullptr;
        std::function<void(PollEvent)> TellDevices;
        /// The statistics, windows of the teacher's beside the bar that the window stack does not run, have opened
        /// (true) or gone (false): the program holds the poll's clock for them as for his other windows.
        std::function<void(bool shown)> TeacherWindowBeside;
        /// Where impromptu questions come from. The bar fills in what it shows itself: the mode's windows, the
        /// capture and the correct-answer message; a Message or AskInclude left empty asks in a message box.
        ImpromptuCalls Impromptu;
        /// Stores a captured picture as a question of the course; its id.
        std::function<std::optional<QuestionId>(const QString& picture)> StoreCapture;
        /// The menu of impromptu questions; the mode chosen, 0 for none.
        std::function<int()> ShowImpromptuMenu;
        /// Where the drawing board saves and the slide show converts.
        ClassToolFolders Folders;
        /// The program's folder, where an outside slide stepper may stand.
        QString ProgramFolder;
        /// Keeps the drawing board and the slide show, with what they show, while late students sign in, so that the
        /// bar shown after the sign-in finds them again; without it they close with the bar. It outlives the bar.
        QObject* ToolsKeeper = nullptr;
        /// Shows the on-screen remote, standing on the bar; and brings it, when it shows, in front of the windows that
        /// the poll has just shown, where no window manager keeps it on top.
        std::function<void()> ShowOnScreenRemote;
        std::function<void()> RaiseOnScreenRemote;
        /// The on-screen remote, which the statistics windows keep clear of wherever it stands; null for none.
        QWidget* RemoteWindow = nullptr;
        /// Where the poll reads its questions aloud when the game has speech on; bound to the game while the bar
        /// shows. It must outlive the bar.
        SoundHandler* Sound = nullptr;
        /// What is read aloud of a question; and whether it only shows media, so that any of five answers counts.
        std::function<SpokenQuestion(const PlayQuestion&)> Spoken;
        std::function<bool(const PlayQuestion&)> MediaOnly;
        /// Whether it has one answer or none, which is not revealed one by one.
        std::function<bool(const PlayQuestion&)> FreeResponse;
    };

    ActivityBar(Game& game, Scheduler& scheduler, int teacherKeypad, Calls calls, QWidget* parent = nullptr);
    ~ActivityBar() override;

    /// Docks the bar and starts the poll.
    void Begin(PollFlow::Opening opening);
    [[nodiscard]] PollFlow& Flow() { return flow_; }
    /// What the bar calls, for a caller that can only fill some in once the bar exists.
    [[nodiscard]] Calls& Hooks() { return calls_; }

    /// The window in which the class sees the question; the bar runs without one too.
    void SetViewer(QuestionViewer* viewer);

    PressResult TakePress(const AnswerPress& press) override;
    PressResult TakeStudentPress(const AnswerPress& press) override;
    /// The keyboard reaches the bar by the road of every press: its digits, Clear, Enter and the number entry's keys,
    /// as the responders' keyboard reads them. It is keypad 0, the teacher's remote when that is keypad 0; with any
    /// other number the keyboard is nobody's, and its keys are refused and logged as such.
    [[nodiscard]] int KeyboardPresses() const override {
        return KeyboardDigits | KeyboardNumberEntry | KeyboardPadDigits;
    }
    [[nodiscard]] DeskPresses ReadsDeskPressesAs() const override { return DeskPresses::KeypadZero; }
    /// What the teacher's last press to act began and has yet to show: the count of who has not answered that it
    /// marked again, until it outstays the marking before, or marked under a slide of the status bar's faces, until
    /// the slide has ended; or the slide that it began, or changed what it brings in, until it ends.
    [[nodiscard]] bool ChangePending() const override {
        return (markedOnPress_ && (status_->OmitKeepPending() || status_->OmitShowPending())) ||
               (slidOnPress_ && status_->Sliding());
    }
    [[nodiscard]] std::optional<bool> KeptShowing() const override { return status_->OmitKeptShowing(); }
    bool HandleKey(int virtualKey, Qt::KeyboardModifiers modifiers) override;
    [[nodiscard]] bool ControllerShown() const override { return isVisible(); }
    [[nodiscard]] int ControllerHeight() const override { return height(); }
    void TakeFocus() override;
    /// A keyboard key typed on a window beside the bar, as the viewer, as a Windows virtual-key code with its shift
    /// state (1 Shift, 2 Ctrl, 4 Alt): the teacher's press, taken as the remote's and logged with its outcome.
    void HandleKeyboardKey(int virtualKey, int shift);
    /// The "Game Statistics" menu; a window chosen from it opens beside the bar, and the menu comes back when that
    /// window closes, until Done.
    void ShowStatisticsMenu();
    /// The statistics window open beside the bar, or null.
    [[nodiscard]] QWidget* StatisticsWindow() const { return statistics_; }
    /// Whether the teacher is in his walk of the statistics, from their menu to Done, which holds the poll's clock:
    /// also in the moment between a window closed and the menu coming back.
    [[nodiscard]] bool StatisticsHeld() const { return statisticsHeld_; }
    /// The close routine: asks, then closes.
    void Close();
    /// Closes the bar without asking, so that late students can sign in; the game goes on afterwards.
    void LeaveForLateSignIn();

    // What the poll shows.
    void ShowState(PollState state, const QString& caption, const QString& button) override;
    void ShowQuestion(int transition, const QString& header) override;
    void ShowJumpText(const QString& text) override;
    void ShowNotice(const QString& text) override;
    void ShowAnswers(int n) override;
    void PrepareQuestion(const PlayQuestion& next) override;
    bool ScrollQuestion(int step) override;
    [[nodiscard]] bool CanScrollQuestion(int step) const override;
    void ShowLock(bool shown) override;
    void StartPollTimer(int tenths, bool down, bool visible) override;
    void CountPollTimerFrom(int elapsedTenths) override;
    void HidePollTimer() override;
    void ResetCells(bool showCells) override;
    void ShowAnswered(bool shown) override;
    void ShowAnswer(int keypad, int answer, const AnswerTaken& taken) override;
    void ShowCorrectAnswer(int correct, const QString& text) override;
    void ShowNotAnswered() override;
    [[nodiscard]] QString NotAnsweredUnchangedBecause() const override { return status_->OmitStatusUnchangedBecause(); }
    bool StepBottom(int step) override;
    [[nodiscard]] bool CanStepBottom(int step) const override;
    void SaveSession(bool force) override;
    void OpenStatistics() override;
    void HideViewer() override;
    void ShowPollEnded() override;
    void OpenQuestionMenu() override;
    /// The items of the question menu as they read now.
    [[nodiscard]] std::vector<QMenuItem> QuestionMenuItems() const;
    /// Carries out item 1 to 8 of the question menu.
    void HandleQuestionMenuKey(int item);
    void ShowImpromptuMode(bool on, bool questionShown) override;
    void AwaitCorrectAnswer() override;
    [[nodiscard]] bool QuestionPutAway() const override { return questionPutAway_ || statistics_; }
    void ShowImpromptuCount(int n) override;
    bool StepSlides(int step) override;
    [[nodiscard]] bool CanStepSlides(int step) const override;
    [[nodiscard]] SpokenQuestion SpokenOf(const PlayQuestion& question) const override;
    [[nodiscard]] bool IsMediaOnly(const PlayQuestion& question) const override;
    [[nodiscard]] bool IsFreeResponse(const PlayQuestion& question) const override;
    /// The impromptu questions of this poll, and the windows they show; null before Begin.
    [[nodiscard]] ImpromptuQuestions* Impromptu() const { return impromptu_.get(); }
    [[nodiscard]] ImpromptuTools* Tools() const { return tools_; }
    [[nodiscard]] int CorrectAnswerOf(const PlayQuestion& question) const override;
    [[nodiscard]] int AnswerCountOf(const PlayQuestion& question) const override;
    [[nodiscard]] ReadingTimes ReadingTimesOf(const PlayQuestion& question) const override;

    [[nodiscard]] QuestionPanel* HostQuestionPanel() override;
    /// The poll's step and its clock, which a notice raised over the bar leaves in sight.
    [[nodiscard]] std::vector<const QWidget*> KeptInSightWidgets() const override { return {state_, timer_}; }
    void StoreRespondersStayLit(bool stayLit) override;

    [[nodiscard]] StatusBar& Cells() const { return *status_; }
    [[nodiscard]] QString Caption() const;
    [[nodiscard]] QString MainButtonText() const;
    [[nodiscard]] QString MessageText() const;

protected:
    /// A close from outside (the window manager's, Alt+F4) goes through the close routine, which asks first.
    void closeEvent(QCloseEvent* event) override;

private:
    /// Back to the screen's width once the row has changed, should it have grown past it meanwhile.
    void KeepToTheScreensWidth();
    void Tick();
    /// TakePress, less the note of whether the press began a slide.
    PressResult TakeGivenPress(const AnswerPress& press);
    /// Empty when the key acted, else why it changed nothing.
    PressResult TeacherKey(ResponderKey key);
    /// A button of the bar, which stands for a teacher key: logged, as a key is, with the button's name and outcome.
    void ButtonKey(ResponderKey key, const QPushButton& button);
    void RaiseOnScreenRemote() const;
    [[nodiscard]] static int ShiftOf(Qt::KeyboardModifiers modifiers);
    void ShowTimer();
    /// Closes the statistics window without bringing the menu back, and gives back the poll's clock held for them.
    void CloseStatistics();
    /// Closes the statistics window only, as another takes its place.
    void PutAwayStatistics();
    /// Tells the program that the statistics stand, from their menu to Done, or have gone, once each way: it holds the
    /// poll's clock meanwhile.
    void HoldForStatistics(bool held);
    /// Opens 1 the grade distribution, 2 the question results, 3 the question results with each student's.
    void OpenStatisticsWindow(int which);
    void Leave(GameMode mode);
    void Tell(PollEvent event) const;
    /// The impromptu questions and their tools: those kept for this game when it comes back from a late sign-in.
    void MakeImpromptu(PollFlow::Opening opening);
    /// The name under which the tools of this game wait for its bar to come back.
    [[nodiscard]] QString KeptToolsName() const;
    /// The picture of what the class sees above the bar, stored as a question.
    std::optional<QuestionId> CaptureForQuestion(const QString& name);

    Game& game_;
    Scheduler& scheduler_;
    int teacherKeypad_;
    Calls calls_;
    PollFlow flow_;
    QLabel* state_;
    QPushButton* main_;
    QLabel* timer_;
    QPushButton* database_;
    QPushButton* impromptuButton_;
    QPushButton* fileButton_;
    QPushButton* drawButton_;
    QPushButton* slidesButton_;
    QLabel* impromptuNumber_;
    QPushButton* scrollUp_;
    QPushButton* scrollDown_;
    QLabel* message_;
    QWidget* cells_;
    StatusBar* status_;
    QPointer<QuestionViewer> viewer_;
    Timer ticks_;
    int tenths_ = 0;
    int start_ = 0;
    bool down_ = false;
    bool docked_ = false;
    bool left_ = false;
    /// While the teacher is asked whether to end the poll.
    bool askingToClose_ = false;
    bool resultsOffered_ = false;
    QPointer<QWidget> statistics_;
    bool statisticsHeld_ = false;
    std::optional<PollState> shownState_;
    int toldQuestion_ = -1;
    // Set while a press is with the statistics window, which hands the keys it does not take back to the bar.
    bool passingOn_ = false;
    // Whether the teacher's last press to act began a slide of the status bar's faces, or changed what one brings in,
    // or marked who has not answered, which show only as the clock goes on.
    bool slidOnPress_ = false;
    bool markedOnPress_ = false;
    // After the question menu's statistics, until the source button or the impromptu questions bring a question back.
    bool questionPutAway_ = false;
    ImpromptuTools* tools_ = nullptr;
    std::unique_ptr<ImpromptuQuestions> impromptu_;
    QProcess* stepper_ = nullptr;
};
