/*
 * Builds a small course as text, installs it and gives tests short ways to fill, store and print
 * an exam from it. The helpers all work on the one shared Exam, so each call starts from what the
 * last one left there.
 */
#include "support/exam_fixture.h"

#include <algorithm>

#include "exams/exam_saving.h"

namespace {

// The second answer is the one marked with a star. `extra` follows the fourth, so "- five" adds a
// fifth answer, while "group: 11" adds a property.
QString Choice(int id, const QString& extra = {}) {
    return u"question: %1 Question %1?\n- one\n* two\n- three\n- four\n%2\n"_qs.arg(id).arg(extra);
}

QString CourseText() {
    return u"tree: 1 Science\n# 2 Matter\n## 3 Elements\n"_qs + Choice(1, u"rating: level 2, p-value 95"_qs) +
           Choice(2, u"rating: level 3, p-value 92"_qs) + Choice(3) + u"## 4 Compounds\n"_qs + Choice(4) +
           Choice(5, u"- five"_qs) + u"question: 6 Explain.\nanswer: Because.\n"_qs +
           u"question: 7 Use a pencil.\ntype: instruction\n"_qs + Choice(11, u"passage: First passage."_qs) +
           Choice(12, u"group: 11"_qs) + Choice(13, u"group: 11"_qs) + Choice(21, u"passage: Second passage."_qs) +
           Choice(22, u"group: 21"_qs) + u"question: 23 Discuss.\nanswer: At length.\ngroup: 21\n"_qs +
           Choice(31, u"passage: Third passage."_qs) + Choice(32, u"group: 31"_qs) + Choice(20001);
}

void SetType(const QuestionBank& bank, int id, QuestionType type) {
    Question question = bank.Find(QuestionId(id)).value();
    question.Type = type;
    bank.Update(question);
}

}  // namespace

ExamFixture::ExamFixture() : Installed(CourseText()) {
    SetType(Bank, 21, QuestionType::Slots);
    SetType(Bank, 22, QuestionType::LinkedPassage);
}

void ExamFixture::Add(std::initializer_list<int> ids) {
    Exam.AddAll(std::vector<QuestionId>(ids.begin(), ids.end()), Bank);
}

std::vector<int> ExamFixture::IdsOf(const ExamEntries& entries) {
    std::vector<int> ids;
    for (const SelectedQuestion& entry : entries)
        ids.push_back(entry.Id.Number());
    return ids;
}

// Whatever Exam held before is lost. The id is read before the second Clear, which leaves Exam
// empty for the next test step.
ExamId ExamFixture::Store(const QString& name, std::initializer_list<int> ids, QDate date) {
    Exam.Clear();
    Add(ids);
    SaveAsNewExam(Context, {name, date});
    const ExamId id = Exam.Id();
    Exam.Clear();
    return id;
}

void ExamFixture::PrintTwoVersions() {
    // A copy, so Exam keeps its order while the second version is made: entries 1, 2, 3 become 3,
    // 2, 1, each with its answers reversed too.
    ExamEntries backwards(Exam.Entries().rbegin(), Exam.Entries().rend());
    for (SelectedQuestion& entry : backwards)
        std::ranges::reverse(entry.AnswerOrder);
    Exam.SetPrintedVersions({Exam.Entries(), backwards});
    Exam.AdoptPrintedOrder();
}
