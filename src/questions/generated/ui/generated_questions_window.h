#pragma once

#include <QDialog>

#include "questions/generated/generated_questions.h"
#include "questions/generated/problem_preview.h"
#include "questions/markup/display_markup.h"

class CompactQuestionPanel;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;

/// Where the window's questions go: the current exam in the test maker, the game's chosen questions in a game.
class GeneratedQuestionsTarget {
public:
    virtual ~GeneratedQuestionsTarget() = default;
    [[nodiscard]] virtual bool Contains(QuestionId id) const = 0;
    virtual void Add(QuestionId id) = 0;
    virtual void Remove(QuestionId id) = 0;
    /// All the questions, generated or not, in their order.
    [[nodiscard]] virtual std::vector<QuestionId> Questions() const = 0;
    /// What the count beside the list shows.
    [[nodiscard]] virtual int Count() const { return static_cast<int>(Questions().size()); }
};

struct GeneratedQuestionsRequest {
    const CourseDatabase& Course;
    StandardKey Node;
    QString Category;  ///< The node's title.
    IdRange Range;     ///< Where new questions are stored.
    RandomSource& Random;
    GeneratedQuestionsTarget& Target;
    MathActivityId Activity{};  ///< Chosen at the start, and a first problem made, unless blank.
    DisplayOptions Display{};
    /// Read from across the room: the window grows with the screen as the game's pages do.
    bool GrowsWithScreen = false;
};

/// The window in which a teacher makes questions from the math activities of a node, looks at each with its answers
/// and the correct one marked, and adds those that suit: one at a time, or a batch at once.
class GeneratedQuestionsWindow : public QDialog {
public:
    /// Throws an ExpressionError when an activity's text cannot be read.
    GeneratedQuestionsWindow(QWidget* parent, const GeneratedQuestionsRequest& request);

    /// Makes a problem from what is chosen in the activities tree and shows it.
    void GenerateQuestion();
    /// Stores the problem shown and adds it, unless it is there already.
    void Select();
    void Deselect();
    /// Makes, stores and adds the number of problems typed in.
    void AddBatch();
    /// Makes, stores and adds `count` problems (1 to 100) from what is chosen in the activities tree, as a batch does
    /// but without its progress strip; other windows may ask for them. A problem that the target holds is drawn again.
    void GenerateRandom(int count);

    [[nodiscard]] const GeneratedProblem& CurrentProblem() const { return current_.Problem; }

private:
    void BuildLayout();
    QWidget* BuildBatchPanel();
    void FillActivities();
    void ChooseActivity(MathActivityId activity);
    [[nodiscard]] ActivityChoice Chosen() const;
    void Show(const PreviewProblem& problem);
    void ShowQuestion(QuestionId id);
    void ShowHistoryEntry();
    void LoadHistory();
    /// The place of the problem on show among those kept before, or that it is none of them.
    void ShowHistoryPlace();
    void PopulateSelected();
    void UpdateSelect();
    void ToggleBatchPanel();
    void ShowProgress(const QString& caption, int done, int count);
    void HideProgress();
    [[nodiscard]] MathActivityId ActivityIdOf(int activity) const;
    /// Makes, stores and adds `count` different problems, telling of its progress when `strip`. When too many come
    /// out as questions chosen already, it says how many it added; a failure is reported. What was stored stays.
    void MakeBatch(int count, bool strip);

    GeneratedQuestionsRequest request_;
    ProblemPreview preview_;
    PreviewProblem current_;
    std::vector<GeneratedProblem> history_;
    int historyIndex_ = 0;

    QTreeWidget* activities_;
    QListWidget* selected_;
    QLabel* count_;
    CompactQuestionPanel* view_;
    QLabel* info_;
    QToolButton* previous_;
    QToolButton* next_;
    QProgressBar* progress_;
    QWidget* batch_;
    QLabel* category_;
    QLineEdit* batchCount_;
    QPushButton* addBatch_;
    QPushButton* select_;
    QPushButton* deselect_;
};

/// Shows the window modally; returns when it has closed. A text that cannot be read is reported, and nothing opens.
void ShowGeneratedQuestions(QWidget* parent, const GeneratedQuestionsRequest& request);
