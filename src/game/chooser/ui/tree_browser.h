#pragma once

#include <QObject>

#include "game/chooser/ui/chooser_browsing.h"
#include "game/flow/question_checks.h"
#include "questions/display/panel/ui/question_panel.h"
#include "trees/tree_preferences.h"

class ChooserState;
class FamilyTreeNavigator;
class OpenCourse;
class QLabel;
class QTabWidget;

/// The chooser's tree of the bank and its preview of the shown question. Choosing a category shows its first usable
/// question; the state's shown question is drawn whenever it changes. The course and the state must outlive it.
class TreeBrowser : public QObject, public ChooserBrowsing {
    Q_OBJECT

public:
    TreeBrowser(ChooserState& state, const OpenCourse& course, QuestionKinds kinds, QWidget* parent);

    [[nodiscard]] QWidget* PreviewWidget() override { return preview_; }
    [[nodiscard]] QWidget* BrowseWidget() override { return browse_; }
    void NarrowToTopic(StandardKey topic, const QString& title) override;
    [[nodiscard]] StandardKey ListedTopic() const override;
    [[nodiscard]] QString ListedTopicTitle() const override;
    void JumpToQuestion(QuestionId question) override;
    [[nodiscard]] bool PreviewIsBlank() const override;
    void Step(TreeDirection direction) override;
    void SelectAdjacentTopNode(TreeDirection direction) override;
    void HighlightAnswer(int answer) override;
    [[nodiscard]] bool ShowsTree() const override;

    /// Lists the whole tree again, as a sequence browses it.
    void ShowWholeTree();
    [[nodiscard]] FamilyTreeNavigator& Navigator() const { return *navigator_; }

private:
    void ShowQuestion();

    ChooserState& state_;
    const OpenCourse& course_;
    QuestionKinds kinds_;
    TreePreferences preferences_;
    PanelSession session_;
    QWidget* preview_;
    QuestionPanel* panel_;
    QLabel* questionId_;
    QTabWidget* browse_;
    FamilyTreeNavigator* navigator_;
    StandardKey topic_{};
    QString topicTitle_;
    bool jumping_ = false;
};
