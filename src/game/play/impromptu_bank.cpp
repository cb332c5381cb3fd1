/*
 * Finds or makes questions like the one in play, starting from the node it is filed under in the
 * classification tree. SubtopicQuestions gathers stored questions from that node and those below
 * it, while SimilarGeneratedQuestion makes a new problem from an activity of the node and stores
 * it in a place that is reused. KeepGeneratedQuestion copies such a problem to a number of its
 * own, so it must be called before the next one is made.
 */
#include "game/play/impromptu_bank.h"

#include <algorithm>

#include "common/debug_log.h"
#include "database/course_database.h"
#include "database/rows/tree_rows.h"
#include "platform/system/random_source.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/generated_questions.h"
#include "trees/tree_nodes.h"

namespace {

constexpr std::size_t kMostSubtopicQuestions = 100;

/// The node of the classification tree the question is filed under; 0 for none.
int TopicOf(const CourseDatabase& course, QuestionId question) {
    // The first fitting row wins. Node 1 and below do not count as a topic, so a question filed
    // only there is treated as filed nowhere.
    for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByQuestion, question))
        if (row.Key.Tree == kClassificationTree && row.Key.Node > 1)
            return row.Key.Node;
    return 0;
}

}  // namespace

std::vector<PlayQuestion> SubtopicQuestions(const CourseDatabase& course, const PlayQuestion& current,
                                            RandomSource& random) {
    const int topic = current.IsBlank() ? 0 : TopicOf(course, current.Id);
    if (topic == 0)
        return {};
    // The descendants do not include the topic itself, so it is put in first.
    std::vector<int> nodes{topic};
    for (int node : GetDescendantNodes(course, {kClassificationTree, topic}))
        nodes.push_back(node);
    std::vector<QuestionId> ids;
    for (int node : nodes)
        for (const ClassificationRow& row :
             course.Classifications().Rows(ClassificationRow::ByKey, StandardKey{kClassificationTree, node}))
            if (!row.Question.IsBlank() && row.Question != current.Id)
                ids.push_back(row.Question);
    // Sorting brings equal ids together, which std::unique needs to drop a question filed under
    // several nodes. The cut comes before the shuffle, so of 250 questions the same first 100 by
    // number are offered, only in another order.
    std::ranges::sort(ids, {}, &QuestionId::Number);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.size() > kMostSubtopicQuestions)
        ids.resize(kMostSubtopicQuestions);
    random.Shuffle(ids);
    std::vector<PlayQuestion> questions;
    // An id that is still filed but no longer found in the bank is skipped, so fewer questions
    // than ids may come back.
    for (QuestionId id : ids)
        if (const std::optional<Question> question = course.Bank().Find(id))
            questions.push_back(PlayQuestion{.Id = id, .AnswerOrder = question->DefaultAnswerOrder()});
    return questions;
}

std::optional<PlayQuestion> SimilarGeneratedQuestion(const CourseDatabase& course, const PlayQuestion& current,
                                                     int choices, RandomSource& random) {
    const int topic = current.IsBlank() ? 0 : TopicOf(course, current.Id);
    if (topic == 0)
        return std::nullopt;
    try {
        std::vector<ProblemActivity> activities = LoadNodeActivities(course, {kClassificationTree, topic});
        if (activities.empty())
            return std::nullopt;
        // Both bounds can be drawn: with 3 activities they are 0 and 2. Only this one activity is
        // tried, even if it yields no problem.
        ProblemActivity& activity =
            activities[static_cast<std::size_t>(random.Integer(0, static_cast<int>(activities.size()) - 1))];
        ExpressionEvaluator evaluator(random);
        ProblemGenerator generator(evaluator);
        // One choice is the correct answer, so 4 choices ask for 3 distracters, and 0 choices ask
        // for none rather than -1.
        const GeneratedProblem problem =
            generator.GenerateFromActivity(activity, std::max(choices - 1, 0), AnswerSorting::None);
        if (problem.IsEmpty())
            return std::nullopt;
        return PlayQuestion{.Id = StoreImpromptuQuestion(course, activity.Id, problem, topic)};
    } catch (const ExpressionError& error) {
        WriteDebugLog(u"A similar question could not be made: %1"_qs.arg(error.Description));
        return std::nullopt;
    }
}

std::optional<QuestionId> KeepGeneratedQuestion(const CourseDatabase& course, const PlayQuestion& generated) {
    // The problem is read back from the bank by its id, so what is kept is whatever is stored
    // there at this moment.
    const GeneratedProblem problem = ReadGeneratedQuestion(course.Bank(), generated.Id);
    if (problem.IsEmpty())
        return std::nullopt;
    // A number of its own, never the one the next problem played overwrites.
    const int number = NextMathQuestionNumber(course);
    // A negative number means none is left, and nothing is stored.
    if (number < 0)
        return std::nullopt;
    // The copy takes over the activity and topic of the generated question, so similar questions
    // can be found from it too.
    const QuestionId kept =
        CreateGeneratedQuestion(course, ActivityOfQuestion(course, generated.Id), problem,
                                TopicOf(course, generated.Id), course.QuestionIdRange(), QuestionId(number));
    return kept.IsBlank() ? std::nullopt : std::optional(kept);
}
