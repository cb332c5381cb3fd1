/*
 * Stores generated problems as questions of a course and finds them, and the activities behind
 * them, again. Storing runs through CreateGeneratedQuestion, which reuses or writes the question,
 * files it under a node and then notes the activity as an attribute of its number.
 * StoreImpromptuQuestion calls it with a fixed id, and StorePlayedProblem falls back on that when
 * its range is full. In the other direction, the filings of a node lead to activities whose XML is
 * parsed, and the attribute leads from a question to its activity. All lasting state is in the
 * course database.
 */
#include "questions/generated/generated_questions.h"

#include "common/debug_log.h"
#include "database/course_database.h"
#include "database/database_error.h"
#include "database/rows/math_rows.h"
#include "database/rows/question_rows.h"
#include "database/rows/tree_rows.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/template_xml.h"

namespace {

// CreateGeneratedQuestion writes the activity under this table name and key, and
// ActivityOfQuestion reads it back with the same pair. Changing either cuts off the activities
// noted in existing courses.
const QString kQuestionsTable = u"Quests"_qs;
const QString kRootKey = u"QuestionRoot"_qs;
constexpr int kStoredAnswers = 4;

}  // namespace

bool IsGeneratedQuestion(const QuestionBank& bank, QuestionId id) {
    return bank.TypeOf(id) == QuestionType::GeneratedMath;
}

Question AsQuestion(const GeneratedProblem& problem) {
    Question question;
    question.Id = problem.Id;
    question.Type = QuestionType::GeneratedMath;
    question.Text = problem.Question;
    // Answers beyond kMaxAnswers are dropped, and places without an answer keep their default
    // text.
    for (int n = 0; n < std::min<int>(static_cast<int>(problem.Answers.size()), kMaxAnswers); ++n)
        question.Answers[static_cast<size_t>(n)].Text = problem.Answers[n];
    // A problem counts its answers from 1 and a question from 0. A 0 in the problem leaves the
    // index unset, which ReadGeneratedQuestion turns back into 0.
    if (problem.CorrectAnswer > 0)
        question.CorrectIndex = problem.CorrectAnswer - 1;
    question.Shuffling = AnswerShuffling::Allow;
    return question;
}

QuestionId FindGeneratedQuestion(const QuestionBank& bank, const GeneratedProblem& problem) {
    // Guards the indexing below. A problem with fewer than four answers therefore matches nothing.
    if (problem.Answers.size() < kStoredAnswers)
        return {};
    for (const QuestionId id : bank.IdsOfType(QuestionType::GeneratedMath)) {
        const std::optional<Question> stored = bank.Find(id);
        if (!stored || stored->Text != problem.Question)
            continue;
        bool same = true;
        // Answers are compared place by place, so the same answers in another order make a
        // different question. Which one is correct is not compared.
        for (int n = 0; n < kStoredAnswers; ++n)
            same = same && stored->Answers[static_cast<size_t>(n)].Text == problem.Answers[n];
        if (same)
            return id;
    }
    return {};
}

GeneratedProblem ReadGeneratedQuestion(const QuestionBank& bank, QuestionId id) {
    const std::optional<Question> stored = bank.Find(id);
    if (!stored)
        return {};
    GeneratedProblem problem{.Question = stored->Text.trimmed(), .Id = id};
    for (int n = 0; n < kStoredAnswers; ++n)
        problem.Answers << stored->Answers[static_cast<size_t>(n)].Text;
    problem.CorrectAnswer = stored->CorrectIndex.value_or(-1) + 1;
    problem.MultipleChoice = true;
    return problem;
}

QuestionId CreateGeneratedQuestion(const CourseDatabase& course, MathActivityId activity,
                                   const GeneratedProblem& problem, int node, IdRange range, QuestionId rewrite) {
    const QuestionBank& bank = course.Bank();
    if (rewrite.IsBlank()) {
        // A match returns at once and keeps the filing and the activity it already has. With an id
        // given there is no search, since that very question has to be written.
        if (const QuestionId found = FindGeneratedQuestion(bank, problem); !found.IsBlank())
            return found;
    }
    Question question = AsQuestion(problem);
    question.Id = rewrite;
    QuestionId id;
    if (const std::optional<Question> old = rewrite.IsBlank() ? std::nullopt : bank.Find(rewrite)) {
        // AsQuestion sets no group, so the stored one is carried over before the update.
        question.Group = old->Group;
        question.Description = {};
        id = bank.Update(question).Id;
    } else {
        // A missing question of the given id is made under that id, with a type and a description of its own.
        id = bank.Add(question, range).Id;
    }
    // The table holds each filing once, so a rewritten question that is filed there already is not filed again.
    const StandardKey key{kClassificationTree, node};
    // Only this exact filing is looked for and none is removed, so a question rewritten for
    // another node gains a filing and keeps the earlier ones.
    bool filed = false;
    for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByQuestion, id))
        filed = filed || row.Key == key;
    if (!filed)
        course.Classifications().Append({key, id});
    // Comes last because the number of a new question is known only once the bank has added it.
    course.Attributes().Set(kQuestionsTable, id.Number(), kRootKey, activity.Key());
    return id;
}

QuestionId StoreImpromptuQuestion(const CourseDatabase& course, MathActivityId activity,
                                  const GeneratedProblem& problem, int node) {
    // The fixed id is never blank, so no identical question is searched for and the problem kept
    // there before is overwritten.
    return CreateGeneratedQuestion(course, activity, problem, node, course.QuestionIdRange(), kImpromptuQuestionId);
}

QuestionId StorePlayedProblem(const CourseDatabase& course, MathActivityId activity, const GeneratedProblem& problem,
                              int node, IdRange range) {
    try {
        return CreateGeneratedQuestion(course, activity, problem, node, range);
    } catch (const DatabaseError& error) {
        // Only a full range has a fallback; any other database error goes on to the caller.
        if (error.Reason() != DatabaseError::Kind::IdRangeFull)
            throw;
        WriteDebugLog(u"No question number is left for a problem played on a place of its own; it is not kept"_qs);
        return StoreImpromptuQuestion(course, activity, problem, node);
    }
}

MathActivityId ActivityOfQuestion(const CourseDatabase& course, QuestionId id) {
    return MathActivityId::FromText(course.Attributes().Get(kQuestionsTable, id.Number(), kRootKey));
}

std::vector<ProblemActivity> LoadNodeActivities(const CourseDatabase& course, StandardKey node) {
    std::vector<ProblemActivity> activities;
    const Table<ActivityClassificationRow> filing = course.TableOf<ActivityClassificationRow>();
    if (!filing.Exists())
        return activities;
    for (const ActivityClassificationRow& row : filing.Rows(ActivityClassificationRow::ByNodeNumber, node.Node)) {
        // The rows are selected by node number alone, so the whole key is compared to leave out
        // the same number in another tree. HasNodeActivities does the same.
        if (row.Key != node)
            continue;
        std::optional<MathActivityRow> stored;
        for (const MathActivityRow& found : course.TableOf<MathActivityRow>().Rows(MathActivityRow::ById, row.Activity))
            stored = found;
        // A filing whose activity is not in the table is passed over without an error.
        if (!stored)
            continue;
        try {
            ProblemActivity activity = LoadActivityFromXml(stored->Xml);
            // The id comes from the row, whatever the XML led to.
            activity.Id = stored->Id;
            activities.push_back(std::move(activity));
        } catch (const ExpressionError& error) {
            // Number and source stay those of the first error; only the description gains the
            // activity's id and name. One unreadable activity ends the whole load. Name and
            // description go into a single arg call, so that a "%3" within the name is not taken
            // for a placeholder.
            throw ExpressionError(error.Number, error.Source,
                                  u"The math activity %1 (%2) cannot be read: %3"_qs.arg(stored->Id.Number())
                                      .arg(stored->Name, error.Description));
        }
    }
    return activities;
}

int NextMathQuestionNumber(const CourseDatabase& course) {
    // Starting here makes 30001 the first number even in a course without questions. Gaps are not
    // filled: after 30001 and 30005 comes 30006.
    int highest = 30000;
    for (const QuestionHeadRow& row : course.QuestionHeads().Rows())
        highest = std::max(highest, row.Id.Number());
    return highest == 69999 ? -1 : highest + 1;
}

bool HasNodeActivities(const CourseDatabase& course, StandardKey node) {
    const Table<ActivityClassificationRow> filing = course.TableOf<ActivityClassificationRow>();
    // Node 0 is answered without a query. Below, a filing is enough: the activity itself is
    // neither looked up nor parsed.
    if (!filing.Exists() || node.Node == 0)
        return false;
    for (const ActivityClassificationRow& row : filing.Rows(ActivityClassificationRow::ByNodeNumber, node.Node)) {
        if (row.Key == node)
            return true;
    }
    return false;
}

std::vector<QuestionId> GeneratedQuestionsOfNode(const CourseDatabase& course, StandardKey node) {
    std::vector<QuestionId> found;
    // Goes from the questions to their filings, so the result keeps the bank's order and questions
    // without a filing are left out.
    for (const QuestionId id : course.Bank().IdsOfType(QuestionType::GeneratedMath)) {
        const std::optional<ClassificationRow> filed = course.Classifications().Find(ClassificationRow::ByQuestion, id);
        if (filed && filed->Key == node)
            found.push_back(id);
    }
    return found;
}
