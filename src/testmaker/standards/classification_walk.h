#pragma once

#include <functional>
#include <vector>

#include "database/ids.h"

class CourseDatabase;

/// The questions that were put aside for later, each once, in the order they were flagged.
class FlaggedQuestions {
public:
    void Flag(const std::vector<QuestionId>& ids);
    void Unflag(const std::vector<QuestionId>& ids);
    const std::vector<QuestionId>& Ids() const { return ids_; }

private:
    std::vector<QuestionId> ids_;
};

enum class ClassifyAnswer { Classify, Leave, Flag, Cancel };

struct ClassificationWalk {
    std::vector<QuestionId> Settled{};  ///< Classified or flagged, and so to be taken off the caller's list.
    int LeftCount = 0;
    bool Cancelled = false;
};

/// Asks about each question in turn whether it belongs under `node`, and acts on the answer at once. Questions that are
/// not in the bank are passed over.
ClassificationWalk ClassifyOneByOne(const CourseDatabase& course, StandardKey node,
                                    const std::vector<QuestionId>& questions, FlaggedQuestions& flagged,
                                    const std::function<ClassifyAnswer(QuestionId)>& ask);

/// The reminder after a walk that left questions neither classified nor flagged.
QString LeftUnclassifiedMessage(int count);
