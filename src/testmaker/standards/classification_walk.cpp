/*
 * Walks a list of questions, lets a callback decide on each, and writes the decision before asking
 * about the next. Classified questions go to the course's classification table, and flagged ones
 * to the caller's FlaggedQuestions, which outlives the walk. The returned record tells the caller
 * which questions are settled and how many were left, a number that LeftUnclassifiedMessage can
 * put into words.
 */
#include "testmaker/standards/classification_walk.h"

#include <algorithm>

#include "common/wording.h"
#include "database/course_database.h"

void FlaggedQuestions::Flag(const std::vector<QuestionId>& ids) {
    for (const QuestionId id : ids) {
        if (std::ranges::find(ids_, id) == ids_.end())
            ids_.push_back(id);
    }
}

void FlaggedQuestions::Unflag(const std::vector<QuestionId>& ids) {
    for (const QuestionId id : ids)
        std::erase(ids_, id);
}

ClassificationWalk ClassifyOneByOne(const CourseDatabase& course, StandardKey node,
                                    const std::vector<QuestionId>& questions, FlaggedQuestions& flagged,
                                    const std::function<ClassifyAnswer(QuestionId)>& ask) {
    ClassificationWalk walk;
    for (const QuestionId id : questions) {
        if (!course.Bank().Contains(id))
            continue;
        switch (ask(id)) {
            case ClassifyAnswer::Classify:
                // A question already under the node gets no second row but still counts as
                // settled.
                if (!course.Classifications().Contains(ClassificationRow::ByKeyAndQuestion, node, id))
                    course.Classifications().Append({.Key = node, .Question = id});
                walk.Settled.push_back(id);
                break;
            case ClassifyAnswer::Flag:
                flagged.Flag({id});
                walk.Settled.push_back(id);
                break;
            case ClassifyAnswer::Leave: ++walk.LeftCount; break;
            // What was answered before stays written and listed. The question cancelled on, and
            // those after it, appear in neither Settled nor LeftCount.
            case ClassifyAnswer::Cancel: walk.Cancelled = true; return walk;
        }
    }
    return walk;
}

QString LeftUnclassifiedMessage(int count) {
    return u"You have left %1 without %2 and without flagging %3 for later.  %4 still selected in the list.\n\n"
           "You should classify or flag %5 before clearing the list and proceeding."_qs.arg(
               FormatCountWithNoun(count, u"question"_qs, u"questions"_qs),
               SingularOrPlural(count, u"classification"_qs, u"classifications"_qs),
               SingularOrPlural(count, u"it"_qs, u"them"_qs),
               SingularOrPlural(count, u"This question is"_qs, u"These questions are"_qs),
               SingularOrPlural(count, u"this question"_qs, u"these questions"_qs));
}
