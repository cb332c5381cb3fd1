/*
 * Builds and recognises the eight placeholder questions against which quick tests are scored. A
 * question's place in the set is stored nowhere as such. Creation expresses it through the
 * answers, the correct index and consecutive ids, and the lookups work it out again from those and
 * from the filing under the tree node. Whoever changes the placeholders must therefore change
 * QuickTestPosition with them.
 */
#include "database/quick_test_set.h"

#include "database/accounts.h"

namespace {

// Positions 0 to 4 are multiple choice with that correct index, 5 is true, 6 is false and 7 is
// short answer.
constexpr int kFirstTrueFalse = 5;
constexpr int kShortAnswer = 7;
const QString kNodeName = u"QuickTest Questions"_qs;

std::optional<StandardKey> FindQuickTestNode(const CourseDatabase& course) {
    if (course.Standards().Contains(StandardRow::ByKey, 1, kQuickTestNode))
        return StandardKey{1, kQuickTestNode};
    // Without a node of the expected number, one of tree 1 that bears the name is taken instead.
    for (const StandardRow& node : course.Standards().Rows(StandardRow::ByTree, 1)) {
        if (node.Text == kNodeName)
            return node.Key;
    }
    return std::nullopt;
}

QuestionRow Placeholder(int position) {
    QuestionRow question{.Text = u"QuickTest Question"_qs, .Author = kDefaultUserId};
    if (position < kFirstTrueFalse) {
        for (int answer = 0; answer < kMaxAnswers; ++answer)
            question.Answers[answer].Text = u"Answer %1"_qs.arg(answer + 1);
        question.CorrectIndex = position;
    } else if (position < kShortAnswer) {
        question.Answers[0].Text = u"True"_qs;
        question.Answers[1].Text = u"False"_qs;
        // Position 5 marks answer 0, "True", and position 6 marks answer 1, "False".
        question.CorrectIndex = position - kFirstTrueFalse;
    } else {
        question.Text = u"QuickTest Short Answer Question"_qs;
    }
    return question;
}

}  // namespace

std::optional<int> QuickTestPosition(const CourseDatabase& course, QuestionId question) {
    const std::optional<ClassificationRow> filed =
        course.Classifications().Find(ClassificationRow::ByQuestion, question);
    if (!filed || filed->Key.Node != kQuickTestNode)
        return std::nullopt;
    // Get throws when the classification row has outlived its question.
    const Question placeholder = course.Bank().Get(question);
    if (placeholder.AnswerCount() < 2 || !placeholder.CorrectIndex)
        return kShortAnswer;
    const int correct = *placeholder.CorrectIndex;
    // Two answers mean true or false, so a correct index of 1 gives 5 + 1 = 6. With more answers
    // the index is itself the position.
    return placeholder.AnswerCount() == 2 && correct < 2 ? kFirstTrueFalse + correct : correct;
}

std::optional<int> FindQuickTestSet(const CourseDatabase& course) {
    const std::optional<StandardKey> node = FindQuickTestNode(course);
    const auto first = node ? course.Classifications().Find(ClassificationRow::ByKey, *node) : std::nullopt;
    if (!first)
        return std::nullopt;
    // The row found first has to be that of position 0, since the other ids are counted up from
    // it. One id that is not filed or has no question makes the whole set count as missing.
    for (int position = 0; position < kQuickTestQuestions; ++position) {
        if (!course.Classifications().Contains(ClassificationRow::ByKeyAndQuestion, *node,
                                               QuestionId(first->Question.Number() + position)) ||
            !course.Bank().Contains(QuestionId(first->Question.Number() + position)))
            return std::nullopt;
    }
    return first->Question.Number();
}

void CreateQuickTestSet(const CourseDatabase& course, QuickTestSet set) {
    std::optional<StandardKey> node = FindQuickTestNode(course);
    if (!node)
        node =
            course.Standards().Append({.Key = {1, kQuickTestNode}, .Parent = 1, .Order = 999, .Text = kNodeName}).Key;
    // Only the filing of an earlier set goes; its questions stay. Left in the node, an old row
    // could be found first and taken for the start of the new set.
    course.Classifications().DeleteAll(ClassificationRow::ByKey, *node);

    for (int position = 0; position < kQuickTestQuestions; ++position) {
        QuestionRow question = Placeholder(position);
        question.Id = QuestionId(set.FirstQuestion + position);
        question.Group = DescriptionId(set.FirstDescription + position);
        // An older course holds four answers, so the fifth is blanked before the row is stored.
        if (course.Bank().AnswerCapacity() < kMaxAnswers)
            question.Answers.back() = {};
        course.Descriptions().Append({.Id = question.Group});
        course.Questions().Append(question);
        // A type row left over under this id would otherwise stand beside the new one.
        course.QuestionTypes().DeleteAll(QuestionTypeRow::ById, question.Id);
        // True and false are stored as multiple choice too, which is why QuickTestPosition goes by
        // the answers and not by the type.
        course.QuestionTypes().Append(
            {.Id = question.Id,
             .Type = position == kShortAnswer ? QuestionType::ShortAnswer : QuestionType::MultipleChoice});
        // Filing comes last, so a set cut off half-way lacks a row here and FindQuickTestSet does
        // not report it.
        course.Classifications().Append({.Key = *node, .Question = question.Id});
    }
}
