#pragma once

#include <QString>

#include "database/ids.h"
#include "responders/answer_press.h"
#include "trees/question_order.h"

class QWidget;

/// What the question selection window asks of the panels that browse the bank and preview the shown question. The
/// panels show the chooser state's shown question, and set it as the teacher browses.
class ChooserBrowsing {
public:
    virtual ~ChooserBrowsing() = default;

    /// The preview, at the top left; a drag of it carries the shown question.
    [[nodiscard]] virtual QWidget* PreviewWidget() = 0;
    /// The tree and the search results, at the right.
    [[nodiscard]] virtual QWidget* BrowseWidget() = 0;

    /// Shows only the board column's topic in the tree, as the one top row, opened and chosen.
    virtual void NarrowToTopic(StandardKey topic, const QString& title) = 0;
    /// The topic that typed numbers are checked against: the tree's first row, and its name.
    [[nodiscard]] virtual StandardKey ListedTopic() const = 0;
    [[nodiscard]] virtual QString ListedTopicTitle() const = 0;
    /// Moves the tree to the question's category without showing another question.
    virtual void JumpToQuestion(QuestionId question) = 0;
    /// Whether the preview shows neither text nor answer pictures.
    [[nodiscard]] virtual bool PreviewIsBlank() const = 0;
    /// Shows the previous or next question of the category or of the search results.
    virtual void Step(TreeDirection direction) = 0;
    /// Chooses the next or previous top-level topic of the tree, or refuses with why: a tree with no topics, or either
    /// end reached, changes nothing.
    [[nodiscard]] virtual PressResult SelectAdjacentTopNode(TreeDirection direction) = 0;
    /// Why answer `answer` (from 1) of the preview cannot be marked now: the preview is not on show (the editor stands
    /// in its place), the answer is marked already, the question shown has no such answer, or its answers are
    /// pictures. Empty where it can.
    [[nodiscard]] virtual QString MarkRefusal(int answer) const = 0;
    /// Marks answer `answer` in the preview, or refuses with why (MarkRefusal), changing nothing.
    [[nodiscard]] virtual PressResult HighlightAnswer(int answer) = 0;
    /// Whether the tree, and not the search results, is shown.
    [[nodiscard]] virtual bool ShowsTree() const = 0;
};
