#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

#include "game/library/answer_sheet.h"
#include "game/library/quick_test_key.h"
#include "platform/widgets/window_stack.h"
#include "responders/answer_press.h"

class Game;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

/// The key of a paper test typed in question by question, version by version: "Create Test" stores it in the
/// activity and offers to save it. The teacher's remote works it as the keyboard does: Up and Down step through its
/// controls, Right and Enter press a button, Right chooses a list's next item and Enter keeps a list's choice and goes
/// on to the next control, a digit chooses that item of a list or types into the count (the first digit typing over
/// it, Clear taking back the last one), and Left goes Back. The control they work is the window's own choice, shown by
/// the keyboard's focus: the keyboard's Tab and a click move it too, but a window that shows, hides or is given the
/// keyboard by the window manager does not.
class QuickTestWindow : public QDialog, public PressTarget {
public:
    /// Each opens its windows over `over`, the quick test's own window, so that they stand above it.
    struct Calls {
        /// The save dialog, given the activity with its key.
        /// Keeps the test; false when nothing was kept, as after Back in the save dialog.
        std::function<bool(const GameState&, QWidget& over)> Save = {};
        /// Prints the answer sheet; unset while printing is not possible.
        std::function<void(const AnswerSheet&, QWidget& over)> Print = {};
    };

    /// `firstStock` is the id of the first of the course's eight stock questions.
    QuickTestWindow(Game& game, int firstStock, Calls calls, QWidget* parent = nullptr, int teacherKeypad = 0);

    /// Asks for the versions and questions of a new key, or shows the stored one; then runs the window on `windows`
    /// until it closes. The activity holds the versions stored meanwhile. The teacher who cancels either question
    /// leaves at once, with the activity as it was.
    void Run(WindowStack& windows);
    /// The same for a key to be read from a scanned sheet: a new key starts with one question, and the scanner
    /// panel opens at once.
    void RunForScanner(WindowStack& windows);
    /// What a scanner would hand over. Reading a scanned sheet is not part of this program: it does nothing.
    void ScannerImport(const QString& scanned);

    /// Applies the count box; false when the box was refused.
    bool ApplyCount(bool fromEnter);
    /// The count typed, rounded; empty when it is no number.
    [[nodiscard]] std::optional<int> TypedCount() const;
    /// Why the count typed would leave the rows as they are (not a number, below 1, the count shown); empty when it
    /// changes them or has a box to say.
    [[nodiscard]] QString WhyCountStays() const;
    void CreateTest();
    /// Shows every version in turn, storing each, and prints the sheet of all; the last version stays shown.
    void PrintAnswerSheet();
    [[nodiscard]] const QuickTestKey& Key() const { return key_; }
    PressResult TakePress(const AnswerPress& press) override;
    /// The keyboard's digits, Enter and Space come as presses, so that a key means at the keyboard what it means from
    /// the remote; those typed into the number fields stay theirs.
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardDigits | KeyboardPadDigits | KeyboardKeyCodes; }
    /// Back, Escape and the window's close: once the teacher has agreed to lose a key changed since the window
    /// opened, the window closes; the versions stored by changing version stay in the activity.
    void reject() override;

private:
    struct RowControls {
        QLabel* Number;
        QComboBox* Kind;
        QComboBox* Answer;
    };

    /// False when the teacher cancelled a question of a new key.
    [[nodiscard]] bool Open();
    /// Puts the controls in the order the teacher's Up and Down go through them.
    void ChainFocus();
    /// The controls that Up and Down go through, in their order, usable or not.
    [[nodiscard]] std::vector<QWidget*> Chain() const;
    /// Makes `control` the one the remote works, and gives it the keyboard's focus.
    void Choose(QWidget* control);
    /// The next usable control of the chain after the chosen one, or before it, round from the end to the start.
    void StepChoice(bool forward);
    /// Gives the focus back to the chosen control where the toolkit has put it elsewhere.
    void ShowChoice();
    /// The keyboard's Tab, and the toolkit moving on from a control that it hides or disables, step the choice.
    bool focusNextPrevChild(bool next) override;
    /// The remote's digit or Clear on the count; nothing for another key.
    [[nodiscard]] std::optional<PressResult> TypeIntoCount(ResponderKey key);
    void SetRowCount(int count);
    void ShowRow(int row);
    void ShowRows();
    void ReadRow(int row);
    void OpenScannerPanel();
    void CloseScannerPanel();
    void ScannerVersionsChosen();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Game& game_;
    int teacherKeypad_;
    GameState state_;
    /// The activity as the window showed it once opened, to tell whether Back would lose what the teacher typed.
    GameState opened_;
    QuickTestKey key_;
    Calls calls_;
    QLineEdit* count_;
    QPushButton* ok_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* back_ = nullptr;
    QComboBox* labels_;
    QComboBox* versions_;
    QLabel* versionLabel_;
    QGridLayout* grid_;
    QScrollArea* scroll_ = nullptr;
    std::vector<RowControls> rows_;
    bool scannerMode_ = false;
    QWidget* keyArea_ = nullptr;
    QWidget* scanPanel_ = nullptr;
    QWidget* scanCount_ = nullptr;
    QWidget* scanNow_ = nullptr;
    QLineEdit* scanVersions_ = nullptr;
    QLabel* scanLabel_ = nullptr;
    QPushButton* scanCountOk_ = nullptr;
    QPushButton* scanCountCancel_ = nullptr;
    QPushButton* scanCancel_ = nullptr;
    /// The control that the remote works and the focus shows.
    QPointer<QWidget> chosen_;
    /// The remote has typed into the count since it was chosen: its next digit adds to the number.
    bool countTyped_ = false;
};
