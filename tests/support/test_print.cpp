/*
 * Writes random course text in which each question's number is part of its words, and gathers the
 * text of laid-out pages so that a test can look for those words. TraceableCourse decides the kind
 * of each question and leaves the wording to Filler and Answers. All three draw from one
 * RandomSource, so an added or moved draw changes the rest of the course.
 */
#include "support/test_print.h"

#include <QStringList>

namespace {

QString Filler(RandomSource& random, int fewest, int most) {
    static const QStringList kWords =
        u"the of energy which <b>cell</b> is water measured <i>best</i> between H<sub>2</sub>O a photosynthesis"_qs
            .split(u' ');
    QString text;
    // Each word brings its own leading blank, so the result can follow a label directly, and a
    // count of 0 adds nothing.
    for (int count = random.Integer(fewest, most); count > 0; --count)
        text += u' ' + kWords[random.Integer(0, static_cast<int>(kWords.size()) - 1)];
    return text;
}

QString Answers(int id, RandomSource& random) {
    if (random.Integer(0, 4) == 0)
        return u"answer: model%1%2\n"_qs.arg(id).arg(Filler(random, 0, 12));
    const int count = random.Integer(2, 5);
    const int correct = random.Integer(0, count - 1);
    // Two of the four limits are 0, so many questions have bare choices such as "wrong7".
    const int longest = std::array{0, 0, 3, 16}[random.Integer(0, 3)];
    QString text;
    for (int choice = 0; choice < count; ++choice)
        text += (choice == correct ? u"* right%1%2\n"_qs : u"- wrong%1%2\n"_qs).arg(id).arg(Filler(random, 0, longest));
    return text;
}

}  // namespace

PrintSettings TestPrint::PlainSettings() {
    PrintSettings settings;
    settings.TeacherAnswerKey = false;
    settings.ReferenceTables = false;
    settings.LabelStyle = AnswerLabelStyle::Letters;
    settings.AnswerSpacing = 0;
    return settings;
}

void TestPrint::Choose(const std::vector<int>& ids) {
    Request.Entries.clear();
    for (const int id : ids)
        Request.Entries.push_back({.Id = QuestionId(id)});
}

void TestPrint::ChooseRange(int first, int last) {
    Request.Entries.clear();
    for (int id = first; id <= last; ++id)
        Request.Entries.push_back({.Id = QuestionId(id)});
}

QString TraceableCourse(int count, RandomSource& random) {
    QString text = u"tree: 1 Science\n# 2 Everything\n"_qs;
    int groupHead = 0;
    int groupEnd = 0;
    for (int id = 1; id <= count; ++id) {
        const QString columnTag = random.Integer(0, 9) == 0 ? u"<1column>"_qs : QString();
        text += u"question: %1 %2Q%1%3\n"_qs.arg(id).arg(columnTag, Filler(random, 3, 40));
        // Comes first, so that a member of a group never becomes an instruction or a new head. If
        // question 7 draws 3 below, groupEnd is 10 and questions 8 to 10 join group 7.
        if (id <= groupEnd) {
            text += u"group: %1\n"_qs.arg(groupHead);
        } else if (random.Integer(0, 14) == 0) {
            text += u"type: instruction\n"_qs;
            continue;
        } else if (random.Integer(0, 4) == 0) {
            groupHead = id;
            groupEnd = id + random.Integer(0, 3);
            text += u"passage: P%1%2\n"_qs.arg(id).arg(Filler(random, 10, 180));
        }
        text += Answers(id, random);
    }
    return text;
}

QString FlatText(const PageDocument& document) {
    QString text;
    // The blank keeps the last word of a page apart from the first of the next.
    for (const Page& page : document.Pages)
        text += page.PlainText() + u' ';
    return text.simplified();
}
