#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <optional>

#include "game/model/play_question.h"
#include "platform/system/scheduler.h"
#include "questions/display/panel/ui/question_panel.h"
#include "responders/answer_press.h"
#include "responders/ui/kept_in_sight.h"

class Game;
class MediaView;
class OpenCourse;
class RoomBeside;

/// The bar that runs the viewer: it takes every key and press the class's window gets, and says how much of the
/// screen it holds.
class ViewerController : public PressTarget {
public:
    /// True when the key was used.
    virtual bool HandleKey(int virtualKey, Qt::KeyboardModifiers modifiers) = 0;
    [[nodiscard]] virtual bool ControllerShown() const = 0;
    /// The height it takes at the bottom of the screen, in pixels.
    [[nodiscard]] virtual int ControllerHeight() const = 0;
    virtual void TakeFocus() = 0;
};

/// The large window in which the class sees the question of a poll, above the docked bar. Two panels let a new
/// question slide in while the last one slides out; the bar decides what shows, this window only shows it. A notice
/// raised over it leaves the question, its answers and the lock in sight.
class QuestionViewer : public QWidget, public PressTarget, public KeptInSight {
    Q_OBJECT

public:
    /// How a new question arrives.
    enum Transition : int { NoSlide = 0, Next = 17, Previous = 18, Jump = 24 };

    /// A question's text is never smaller than `smallestTextSize` points, as on the game's other screens.
    QuestionViewer(const OpenCourse& course, Scheduler& scheduler, int smallestTextSize, QWidget* parent = nullptr);
    ~QuestionViewer() override;

    void SetController(ViewerController* controller) { controller_ = controller; }

    /// Shows the question; `show` brings the window up too. The same question again, or the first, does not slide.
    void ShowQuestion(Game& game, int transition, const PlayQuestion& question, const QString& caption = {},
                      bool show = true);
    [[nodiscard]] QuestionPanel& CurQuestPanel() const { return *panels_[current_]; }
    /// The lock that tells the class answering is closed, and the lines it reads: a notice raised over the question
    /// leaves them in sight where it has room.
    [[nodiscard]] std::vector<const QWidget*> KeptInSightWidgets() const override { return {lock_}; }
    [[nodiscard]] std::vector<QRect> KeptInSightAreas() const override { return CurQuestPanel().ReadingAreas(*this); }
    /// Makes `question`, the one to come next, ready in the panel that will slide in with it, a little at each tick
    /// while the class reads the question on show: laid out at one tick, its text drawn over the next few. Its
    /// ShowQuestion then finds its text drawn. Only a question of text alone is made ready.
    void PrepareNext(const PlayQuestion& question);
    /// Reveals the first n answers of the current question.
    void ShowAnswers(int n);
    /// Lays the question out again for the present size, and shows the window.
    void ReDisplayQuestion();
    /// Shows the text in the jump box; empty text hides the box.
    void SetJumpString(const QString& text);
    void SetLockShowing(bool show);
    /// Tells the class, beneath the question, what it is to do instead of answering; empty text hides it.
    void SetNotice(const QString& text);
    void HideCornerButtons();
    void ShowCornerButtons();
    [[nodiscard]] bool ShouldRedisplayOnResize() const { return redisplayOnResize_; }
    void SetRedisplayOnResize(bool redisplay) { redisplayOnResize_ = redisplay; }
    /// Whether a slide is under way; keys wait for it.
    [[nodiscard]] bool Sliding() const { return slide_.IsActive(); }
    /// Switches between the whole screen above the bar and a smaller window in the middle.
    void ToggleMaximised();
    /// Keeps the question beside `window` (such as the on-screen remote) wherever it stands; null for none.
    void MakeRoomFor(QWidget* window);

    PressResult TakePress(const AnswerPress& press) override;
    /// The keys pressed on the question are the bar's, by the keyboard's road, while the bar shows.
    [[nodiscard]] int KeyboardPresses() const override;
    [[nodiscard]] QObject* StandsBeside() const override;

    [[nodiscard]] QLabel& Caption() const { return *caption_; }
    [[nodiscard]] QLabel& JumpBox() const { return *jump_; }
    [[nodiscard]] QLabel& Notice() const { return *classNotice_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FirstActivation();
    /// The room above the bar that the viewer fills while maximised.
    [[nodiscard]] QRect AboveBar() const;
    /// Shows the viewer; back from being put away, it fills the room above the bar again.
    void ShowAboveBar();
    /// Sets the parts of the viewer to the size of the screen it fills.
    void GrowWithScreen();
    void LayoutViewer();
    /// Sizes the notice to the class for the viewer's width; gives the height that it takes beneath the question, 0
    /// while it is hidden.
    int SizeNotice();
    /// What a question of text alone is laid out from in a panel; none for any other, which is always loaded anew.
    struct LoadInputs {
        Question Stored;
        QString AnswerOrder;
        bool SharesDescription = false;
        PanelStatus Status = PanelStatus::QuestionAlone();
        int Allowed = 0;
        DisplayLabelStyle Labels = DisplayLabelStyle::Number;
        QSize Size;
        double Growth = 1;
        friend bool operator==(const LoadInputs&, const LoadInputs&) = default;
    };
    [[nodiscard]] std::optional<LoadInputs> InputsFor(const QuestionPanel& panel, const PlayQuestion& question,
                                                      int answers) const;
    void LoadCurrent(int answers);
    /// Whether the current panel shows the current question as loading it now would, having been laid out and drawn
    /// for it already (made ready ahead, or shown before with nothing changed since); it is then only cleared of the
    /// answer bars and highlights that a load clears.
    bool ShowsAlready(int answers);
    /// Loads `question` into `panel` as the current question is loaded, with `answers` revealed.
    void Load(QuestionPanel& panel, PanelSession& session, const PlayQuestion& question, int answers);
    void PrepareTick();
    /// Opens the file of a question that launches one, in place of showing it. False, and nothing done, for any other
    /// question, and for one whose file is missing, which shows as any other and is asked about once on screen.
    bool LaunchInstead(const PlayQuestion& question);
    /// Tells the teacher what the question `id` could not load, and asks to locate its missing file, opening the file
    /// found or saying that it stays missing; nothing when another question shows by now.
    void TellOnceShown(QuestionId id);
    void SlidePanels(int transition);
    [[nodiscard]] QRect Screen() const;

    const OpenCourse& course_;
    Scheduler& scheduler_;
    ViewerController* controller_ = nullptr;
    Game* game_ = nullptr;
    std::optional<PlayQuestion> question_;
    PanelSession session_;
    /// The course's display options, which each question takes with the game's labels.
    DisplayOptions displayOptions_;
    /// The not-kept notice's own, which the panel keeps for laying it out again as it resizes.
    PanelSession notice_;
    std::array<QuestionPanel*, 2> panels_{};
    int current_ = 0;
    double scale_ = 1;
    bool maximised_ = false;
    bool activated_ = false;
    bool displayed_ = false;
    bool redisplayOnResize_ = false;
    /// The last question shown opened a file in its own program.
    bool launchedFile_ = false;
    /// The question whose file was last looked for, and whether it was there.
    QuestionId launchTried_{};
    bool fileFound_ = false;
    /// What the question just shown could not load, and whether its file is missing: the teacher hears of both once
    /// it stands on the screen.
    std::optional<PanelLoad> unloaded_;
    bool askForFile_ = false;
    bool tellAfterSlide_ = false;
    QWidget* topBar_;
    QLabel* caption_;
    QLabel* lock_;
    QPushButton* maximise_;
    QPushButton* close_;
    QLabel* jump_;
    QLabel* classNotice_;
    Timer slide_;
    /// The question made ready in the other panel, with the session that it was loaded in, which is not the viewer's.
    std::optional<PlayQuestion> next_;
    PanelSession nextSession_;
    bool nextLoaded_ = false;
    /// What each panel was last loaded from, and which panel the viewer's session and the next question's describe.
    std::array<std::optional<LoadInputs>, 2> loaded_{};
    int sessionPanel_ = -1;
    int nextPanel_ = -1;
    Timer prepare_;
    RoomBeside* room_;
    /// Where the question stands while it does not slide: beside a window over the viewer.
    QPoint panelHome_;
    /// Loads and opens the file of such a question; it ends the program started for the one before.
    MediaView* launcher_;
};
