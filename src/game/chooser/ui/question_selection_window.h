#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "game/chooser/selection_rules.h"
#include "game/flow/question_checks.h"
#include "game/flow/screens.h"
#include "responders/answer_press.h"
#include "responders/device_choices.h"

class ActivityPrinting;
class AutofillProgress;
class BankBrowsing;
class BoardGrid;
class BulkFillCommands;
class ChooserBrowsing;
class PlacedTooltip;
class QKeyEvent;
class QuestionEditorPanel;
class SoundHandler;
struct SignedOnUser;
class ChooserState;
class ColorScheme;
class ManualDrag;
class OnScreenRemote;
class OpenCourse;
class QLabel;
class QLineEdit;
class QMimeData;
class QMouseEvent;
class QPushButton;
class QStackedWidget;
class Scheduler;
class TimelinePanel;
class WindowStack;
struct DragItem;

/// What the window takes from the program around it. Unset calls leave their buttons disabled.
struct ChooserCalls {
    /// The screen's size in pixels; the whole primary screen when unset.
    std::function<QSize()> ScreenSize;
    /// Saves the activity as the teacher chooses; true when saved.
    std::function<bool(QWidget* parent)> Save;
    /// The teacher signed on, who writes the questions of the editor; without one the editor stays closed.
    const SignedOnUser* User = nullptr;
    /// Reads the preview aloud; without it, or with a problem, the speaker stays off.
    SoundHandler* Sound = nullptr;
    QString SpeechProblem{};
    /// Sets how many versions a test has and scrambles them; true after OK. See TestVersionsDialog::ShowDialog.
    std::function<bool(QWidget* parent, int version, bool offerAll)> TestVersions;
    /// A saved activity is open for editing: a finished board goes back to the list rather than on to the game.
    bool EditingSavedActivity = false;
    /// Runs the window and those opened from here; it must be given.
    WindowStack* Windows = nullptr;
    /// The on-screen remote, which the windows opened from here stand beside while the teacher has it up; may be null.
    OnScreenRemote* Remote = nullptr;
    /// The name the activity is saved under; empty, or unset, for one never saved.
    std::function<QString()> ActivityName{};
};

/// The screen on which the teacher fills an activity: a board's five columns or a sequence's timeline, with the bank
/// to browse beside it and the preview above. Every choice goes into the chooser state at once; the window only
/// shows it. Back returns the caller's state, Next the game's set-up once the activity is complete. Opened over a game,
/// the teacher's device of the wireless server lists the keys of his that it can type and the window takes now.
class QuestionSelectionWindow : public QDialog, public PressTarget, public OffersDeviceChoices {
    Q_OBJECT

public:
    /// The state, the course, the colours and the scheduler must outlive the window.
    QuestionSelectionWindow(ChooserState& state, const OpenCourse& course, const ColorScheme& colors, Scheduler& time,
                            int teacherKeypad, ChooserCalls calls, QWidget* parent = nullptr);
    ~QuestionSelectionWindow() override;

    /// Shows the window until it closes, and returns the state to go on with: `back` after Back or on too small a
    /// screen (after saying so), the set-up after Next on a complete activity.
    [[nodiscard]] Screen Run(Screen back);
    /// Sets the window up for a showing, from the state: what Run does before it shows the window.
    void Prepare();
    /// Sizes the window for a screen of that size.
    void FitTo(QSize screen);
    /// The state to go on with, as the window stands.
    [[nodiscard]] Screen Result() const;

    /// Lets the teacher pick the questions of an impromptu question during play, in a poll made for the purpose, on the
    /// window without its New Question, Edit Question, Save, Print and Back buttons. The questions that Next took, in
    /// timeline order; none after Back.
    [[nodiscard]] static std::vector<PlayQuestion> ChooseForImpromptu(const OpenCourse& course,
                                                                      const ColorScheme& colors, Scheduler& time,
                                                                      int teacherKeypad, ChooserCalls calls,
                                                                      QWidget* parent = nullptr);

    /// Whether the screen is large enough for the window: 1024 by 768 pixels.
    [[nodiscard]] static bool FitsScreen(QSize screen);
    [[nodiscard]] static QString ScreenTooSmallText();

    // What the teacher does, as the buttons and keys do it.
    void ChooseCategory(int column);
    void ClickSlot(int index);
    void ClickTimeline(int position);
    void OpenCatalogEntry(int target);
    void Next();
    void Back();
    void SaveActivity();
    void ClickVersion(int version);
    void SetMaximumAnswers();
    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;
    /// The line under the buttons that says what the teacher's remote does now.
    [[nodiscard]] QString RemoteHint() const;

    [[nodiscard]] ChooserBrowsing& Browsing() const;
    [[nodiscard]] BankBrowsing& Bank() const { return *browsing_; }
    /// Null without a signed-on teacher.
    [[nodiscard]] QuestionEditorPanel* Editor() const { return editor_; }
    [[nodiscard]] ManualDrag& Drags() const { return *drags_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    /// Writes RemoteHint() into its line.
    void ShowRemoteHint();
    /// Logs a click of the mouse on a button of the window as the button takes it, before what the click opens.
    void LogMouseClick(const QObject& watched, const QMouseEvent& release) const;
    void BuildMenu();
    void BuildListMenu();
    void WireDrags();
    void RefreshBoard();
    void RefreshTimeline();
    void UpdateNextButton();
    void UpdateHeadings();
    void ShowSlotQuestion(int index);
    void Step(int direction);
    void EndCatalogEntry(bool accept);
    [[nodiscard]] bool CheckVersionCounts();
    [[nodiscard]] bool PreviewIsBlank() const;
    [[nodiscard]] bool IsTimelineTest() const;
    void Say(const QString& text, const QString& title = {});
    void AutoFill();
    void OpenSlotMenu(int index);
    void ShowMenuAbove(QWidget* menu, const QWidget* button);
    /// A key typed while one of the window's panels of commands stands over it: Esc is its Cancel, the arrows move
    /// through its commands. False for the keys it leaves alone.
    bool PanelKey(const QKeyEvent& key);
    /// Logs `key`, which the window takes from the keyboard itself before the keyboard's reader sees it, with `result`,
    /// by the key's name as that reader names it and what it did (`doing`, "moving the focus to btnScramble"): one
    /// typed by the teacher, not one that the program sends.
    void LogOwnKey(const QKeyEvent& key, const PressResult& result, const QString& doing = {}) const;
    void DroppedInBin(const DragItem& item);
    [[nodiscard]] bool BinAccepts(const DragItem& item) const;
    void PassOverBin(class TrashCan& bin, const DragItem& item, int pass);
    void Finish(Screen next);
    void WireTimelineButton(QPushButton* button, int position);
    void OpenEditor(bool existing);
    void CloseEditor(QuestionId show);
    void OfferAddToAllVersions(int first);
    /// Lays the window's views out beside the teacher's remote where it stands over them.
    void MakeRoom();
    /// Moves a window that does not fill the screen into the room beside the teacher's remote where the remote would
    /// stand over it, title bar and close button included, narrowed to that room as far as its views let it.
    void StandBesideRemote();

    ChooserState& state_;
    const OpenCourse& course_;
    const ColorScheme& colors_;
    int teacherKeypad_;
    ChooserCalls calls_;
    QuestionKinds kinds_;
    ChooserChecks checks_;
    std::unique_ptr<struct TreePreferences> trees_;
    std::unique_ptr<class RandomSource> random_;
    ManualDrag* drags_;
    BankBrowsing* browsing_;
    std::unique_ptr<ActivityPrinting> printing_;
    std::unique_ptr<BulkFillCommands> bulk_;
    QuestionEditorPanel* editor_ = nullptr;
    QuestionId shownBeforeEditor_;
    class QMenuBar* menuBar_ = nullptr;
    AutofillProgress* progress_ = nullptr;
    QStackedWidget* views_;
    BoardGrid* board_ = nullptr;
    TimelinePanel* timeline_ = nullptr;
    QLabel* categoryHeading_ = nullptr;
    /// A sequence's hint to choose a category.
    QLabel* categoryHint_ = nullptr;
    /// What the teacher's remote does here, which its Lower Right key changes.
    QLabel* remoteHint_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* prefixes_ = nullptr;
    QPushButton* newQuestion_ = nullptr;
    QPushButton* editQuestion_ = nullptr;
    QWidget* slotMenu_ = nullptr;
    QWidget* listMenu_ = nullptr;
    QWidget* versionMenu_ = nullptr;
    QWidget* selection_ = nullptr;
    QLineEdit* catalogBox_;
    PlacedTooltip* tooltip_ = nullptr;
    class RoomBeside* room_ = nullptr;
    int catalogTarget_ = -1;  ///< The place or timeline button being typed on; -1 for none.
    std::unique_ptr<QMimeData> dragged_;
    Screen backState_ = Screen::Selection;
    Screen result_ = Screen::Selection;
    /// Whether the window grows with a screen, which it is told once.
    bool scaled_ = false;
};
