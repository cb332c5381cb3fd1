#include "database/source/generated_course.h"

#include "platform/system/random_source.h"

namespace {

constexpr int kStandardsTree = 401;
constexpr int kStandardCount = 50;
constexpr int kFirstNode = 10'001;  // Clear of the node numbers that have a meaning of their own.

QString Phrase(RandomSource& random, int shortest, int longest) {
    static const QStringList vocabulary =
        u"the of a in and which energy cell water force mass light sample student measures changes between during "
        "surface temperature increases reaction system motion layer evidence model population pressure current "
        "greater molecule distance observed because through mineral orbit volume wave membrane climate"_qs.split(u' ');
    QStringList words;
    for (int count = random.Integer(shortest, longest); count > 0; --count)
        words += vocabulary[random.Integer(0, static_cast<int>(vocabulary.size()) - 1)];
    words.front()[0] = words.front()[0].toUpper();
    return words.join(u' ');
}

/// Adds a tree with the given number of children at each level, and answers its leaves.
std::vector<StandardKey> AddTree(CourseSource& course, int tree, std::initializer_list<int> widths,
                                 RandomSource& random) {
    std::vector<StandardKey> level{{tree, 1}};
    course.Nodes.push_back({.Key = level.front(), .Order = 1, .Text = u"Tree %1"_qs.arg(tree)});
    int node = kFirstNode;
    for (const int width : widths) {
        std::vector<StandardKey> children;
        for (const StandardKey parent : level) {
            for (int order = 1; order <= width; ++order) {
                children.push_back({tree, node++});
                course.Nodes.push_back({children.back(), parent.Node, order, Phrase(random, 2, 5)});
            }
        }
        level = std::move(children);
    }
    return level;
}

Question MadeUpQuestion(int number, RandomSource& random) {
    Question question;
    question.Id = QuestionId(number);
    question.Group = DescriptionId(number);
    question.Text = Phrase(random, 8, 30) + (number % 7 == 0 ? u" <b>H<sub>2</sub>O</b>?"_qs : u"?"_qs);
    question.Difficulty = random.Integer(1, 3);
    question.Taxonomy = random.Integer(1, 3);

    const bool freeResponse = number % 10 == 0;
    const int answerCount = freeResponse ? 1 : number % 9 == 0 ? 5 : 4;
    for (int index = 0; index < answerCount; ++index)
        question.Answers[index].Text = Phrase(random, 1, 7);
    question.CorrectIndex = random.Integer(0, answerCount - 1);
    question.Type = freeResponse ? QuestionType::ShortAnswer : QuestionType::MultipleChoice;
    question.AnswerLines = freeResponse ? 3 : 0;
    return question;
}

}  // namespace

CourseSource GeneratedCourseSource(int questionCount) {
    RandomSource random(1);
    CourseSource course{.Name = u"Generated Course"_qs, .Slot = 2};
    course.ThinkingSkills = {u"Remember"_qs, u"Understand"_qs, u"Apply"_qs};
    const std::vector<StandardKey> subtopics = AddTree(course, 1, {9, 5, 5, 8}, random);
    const std::vector<StandardKey> standards = AddTree(course, kStandardsTree, {5, kStandardCount / 5}, random);

    for (int index = 0; index < questionCount; ++index) {
        Question question = MadeUpQuestion(index + 1, random);
        if (index % 20 == 0) {
            question.Description.Text = Phrase(random, 40, 90) + u'.';
        } else if (index % 20 < 3) {
            question.Group = course.Questions.back().Content.Group;
            question.Description = course.Questions.back().Content.Description;
        }
        const StandardKey subtopic = subtopics[index * subtopics.size() / questionCount];
        course.Questions.push_back({question, {subtopic, standards[index % kStandardCount]}, random.Integer(20, 95)});
    }
    return course;
}
