#pragma once

#include <QDialog>
#include <QPoint>

#include <functional>
#include <optional>

#include "game/flow/screens.h"
#include "game/model/game_state.h"
#include "responders/answer_press.h"
#include "trees/tree_preferences.h"

class FamilyTreeGroup;
class LoggedClicks;
class ManualDrag;
class Game;
class OpenCourse;
class QLabel;
class QLineEdit;
class QPushButton;
class StringCipher;
class WindowStack;

/// The first editing screen of a board: each of the five columns takes a topic from the tree, shown with how many of
/// its places are filled. Right-click renames a column; dragging one onto another swaps them, onto the bin removes
/// it. A topic too small for its column is refused.
class CategoryEditorWindow : public QDialog, public PressTarget {
public:
    /// Chooses the board's questions by hand from `back`, returning the state to go on with; unset leaves "Select
    /// Questions" disabled.
    using QuestionChooser = std::function<Screen(Screen back)>;

    CategoryEditorWindow(Game& game, const OpenCourse& course, const StringCipher& cipher, int teacherKeypad,
                         QWidget* parent = nullptr, QuestionChooser chooseQuestions = {});

    /// Shows the window on `stack` until it closes; the state to go on with: `back` for Back, the set-up for Play.
    [[nodiscard]] Screen Run(Screen back, WindowStack& stack);

    /// Lets Play, when the teacher goes on without viewing the questions, offer to keep the activity: `save` opens the
    /// save dialog and says whether it saved. Without it nothing is offered.
    void OfferSaving(std::function<bool()> save) { save_ = std::move(save); }

    /// Gives column `column` (1 to 5) the topic chosen in the tree.
    void ChooseColumn(int column);
    void Play();
    /// Opens the question chooser on the board's columns; this window goes on to the set-up when it does.
    void SelectQuestions();
    PressResult TakePress(const AnswerPress& press) override;
    /// Back, Escape and the window's close: once the teacher has agreed to lose a board changed since the window
    /// opened, the window closes and the state goes back to where it came from.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowStack* stack_ = nullptr;
    void Assign(int column);
    /// Why giving `column` the topic chosen in the tree would change nothing that shows (no topic chosen, or the
    /// column has it already); empty when it would change it.
    [[nodiscard]] QString WhyColumnStays(int column) const;
    /// With no column filled, offers Quick Start (random topics and questions); true when there are columns to go on.
    bool OfferQuickStart();
    /// Fills the blank places at random, asking first whether to have bonus questions; false after Cancel or a
    /// column that ran short, which it says.
    bool FillAtRandom();
    void ShowColumns();
    /// Writes the column's heading on its button, cut short with an ellipsis where the button is too narrow for it;
    /// the button's tooltip tells it whole.
    void ShowTitle(size_t column);
    /// Asks for a shorter heading when the topic's name does not fit the board's cell.
    void CheckTitleFits(int column);
    void BeginRename(int column);
    void EndRename(bool keep);
    [[nodiscard]] int ColumnAt(const QPoint& globalPosition) const;
    void WireDrags();

    Game& game_;
    /// The board as the window opened with it, to tell whether Back would lose what the teacher chose.
    GameState opened_;
    const OpenCourse& course_;
    const StringCipher& cipher_;
    int teacherKeypad_;
    TreePreferences preferences_;
    FamilyTreeGroup* tree_;
    std::vector<QPushButton*> buttons_;
    std::vector<QLabel*> counts_;
    QLabel* trash_;
    QLineEdit* rename_;
    int renaming_ = 0;
    ManualDrag* drags_;
    LoggedClicks* clicks_ = nullptr;
    /// A press in the tree, which the tree's own events report: where, or nothing after the release.
    std::optional<QPoint> treePress_;
    Screen next_ = Screen::Selection;
    QuestionChooser chooseQuestions_;
    std::function<bool()> save_;
};
