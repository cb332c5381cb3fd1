#pragma once

#include <QDialog>

#include "questions/random/random_selection.h"

class FamilyTreeGroup;
class OpenCourse;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
struct TreePreferences;

struct RandomRequest {
    const OpenCourse& Course;
    TreePreferences& Trees;
    RandomSource& Random;
    QuestionTest Usable{};
    /// What the exam or activity holds already, which is never drawn.
    std::vector<QuestionId> Present{};
    /// What the total starts from.
    int ExamQuestionCount = 0;
};

/// Draws questions at random from the categories that the teacher ticks. Run it with exec(); when that was accepted,
/// the caller adds Drawn() to its exam or activity.
class RandomDialog : public QDialog {
public:
    RandomDialog(QWidget* parent, RandomRequest request);

    [[nodiscard]] const std::vector<QuestionId>& Drawn() const { return drawn_; }
    /// What a remote's key asks of the dialog, as the program that reads the remote names its keys: set the chosen
    /// category's count to none, open or close the topic chosen in the tree, move in the tree, cancel, choose the
    /// topic or leave it, draw the questions, or type a digit of the count.
    enum class RemoteCommand { ClearCount, ToggleTopic, Up, Down, Cancel, ToggleChosen, Add, Digit };
    /// Does `command`; `digit`, 0 to 9, is the one typed for a Digit.
    void TakeRemoteCommand(RemoteCommand command, int digit = 0);
    /// Why `command` would change nothing now (no category to count, the count it has already, a topic with nothing
    /// beneath it to open); empty when it may act.
    [[nodiscard]] QString WhyCommandStays(RemoteCommand command, int digit = 0) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildCategoryList();
    QWidget* BuildProperties();
    void BuildLayout();
    void ConnectTrees();

    [[nodiscard]] int CurrentCategory() const;
    [[nodiscard]] int CategoryChosenInTree() const;
    void RebuildCategoryList();
    void ShowCategoryProperties();
    void EnterCount(const QString& text);
    /// Tells the teacher, under the count, when `typed` asked for more than the category has; says nothing otherwise.
    void NoteCount(int typed, int available);
    void UpdateTotalQuestions();
    void UpdateToggleButton();
    void MoveInTree(Qt::Key key);
    void Add();

    RandomRequest request_;
    RandomSelection selection_;
    std::vector<QuestionId> drawn_;
    FamilyTreeGroup* trees_;
    QTreeWidget* categories_ = nullptr;
    QStackedWidget* properties_ = nullptr;
    QTreeWidget* path_ = nullptr;
    QLabel* available_ = nullptr;
    QLineEdit* count_ = nullptr;
    /// Says why the count stands below what was typed, while it does.
    QLabel* countNote_ = nullptr;
    QLabel* toBeAdded_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* toggle_ = nullptr;
};
