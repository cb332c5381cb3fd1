#pragma once

#include <QString>

#include <vector>

#include "trees/node_questions.h"

class ChooserState;
class CourseDatabase;
class RandomSource;

// Filling the timeline of a sequence many questions at a time.

/// Appends the usable questions filed at the node itself (not below it), in stored order, after emptying the timeline
/// when `clearFirst`. A question already listed moves to the end; what the timeline has no room for is dropped. Node
/// 0 adds nothing.
void AddNodeQuestions(ChooserState& state, const CourseDatabase& course, StandardKey node, const QuestionTest& usable,
                      bool clearFirst);

/// Questions drawn at random at or below a node, none of them taken already.
struct RandomDraw {
    std::vector<QuestionId> Questions;
    /// For the teacher when fewer were left than asked for; empty otherwise.
    QString Shortfall;
};

/// Draws `count` different usable questions at or below the node that are not in `taken`; when fewer are left, all
/// of them, with the message that says so. `nodeName` names the node in that message.
[[nodiscard]] RandomDraw DrawNodeQuestions(const CourseDatabase& course, StandardKey node, int count,
                                           const std::vector<QuestionId>& taken, const QuestionTest& usable,
                                           const QString& nodeName, RandomSource& random);

/// The timeline's questions, in order.
[[nodiscard]] std::vector<QuestionId> TimelineQuestions(const ChooserState& state);

/// Appends each question to the timeline in order; returns the position of the first new one (count + 1 before).
int AppendQuestions(ChooserState& state, const std::vector<QuestionId>& questions);

/// Makes the timeline hold exactly these questions in this order, keeping the answer orders of those that stay.
void ReplaceTimeline(ChooserState& state, const std::vector<QuestionId>& questions);
