#pragma once

#include <QObject>
#include <QString>

#include "database/ids.h"
#include "game/chooser/ui/chooser_browsing.h"
#include "trees/question_order.h"

class BrowsePanel;
class ChooserState;
class OpenCourse;
class QuestionPreview;
class QWidget;
class SoundHandler;
struct TreePreferences;

/// The chooser's preview and its browse panel as the question selection window uses them: what the window asks of
/// browsing, over the two panels. The references must outlive it.
class BankBrowsing : public QObject, public ChooserBrowsing {
    Q_OBJECT

public:
    struct Context {
        const OpenCourse& Course;
        TreePreferences& Trees;
        ChooserState& State;
        SoundHandler* Sound = nullptr;
        QString SpeechProblem{};
    };

    /// The panels are made children of `parent`.
    BankBrowsing(Context context, QWidget* parent);

    [[nodiscard]] QuestionPreview& Preview() const { return *preview_; }
    [[nodiscard]] BrowsePanel& Browse() const { return *browse_; }
    /// The preview, at the top left; a drag of it carries the shown question.
    [[nodiscard]] QWidget* PreviewWidget() override;
    /// The tree and the search results, at the right.
    [[nodiscard]] QWidget* BrowseWidget() override;

    /// A board column was chosen: the search is emptied, the kinds are the activity's again, and the tree lists only
    /// the column's topic, as its one top row, opened and chosen.
    void NarrowToTopic(StandardKey topic, const QString& title) override;
    /// Lists the whole tree again, as a sequence browses it.
    void ShowWholeTree();
    /// The topic that typed numbers are checked against, and its name.
    [[nodiscard]] StandardKey ListedTopic() const override { return topic_; }
    [[nodiscard]] QString ListedTopicTitle() const override { return topicTitle_; }
    /// Moves the tree to the question's category without showing another question.
    void JumpToQuestion(QuestionId question) override;
    /// Whether the preview shows no question of the bank.
    [[nodiscard]] bool PreviewIsBlank() const override;
    /// Previous or Next in the category or the search results.
    void Step(TreeDirection direction) override;
    /// Chooses the next or previous top-level topic of the tree; nothing at either end.
    [[nodiscard]] PressResult SelectAdjacentTopNode(TreeDirection direction) override;
    [[nodiscard]] QString MarkRefusal(int answer) const override;
    PressResult HighlightAnswer(int answer) override;
    /// Whether the tree, and not the search results, is browsed.
    [[nodiscard]] bool ShowsTree() const override;

private:
    Context context_;
    QuestionPreview* preview_;
    BrowsePanel* browse_;
    StandardKey topic_{};
    QString topicTitle_;
};
