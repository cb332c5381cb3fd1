/*
 * Turns a pasted document into stored multiple-choice questions. SplitPastedExam cuts it up,
 * UnstorableCharacters reports what the tables could not hold, and StorePastedQuestions writes
 * each question and files it under kUnclassifiedNode. Storing does not ask UnstorableCharacters
 * itself, so a caller that wants to warn the teacher has to do so first.
 */
#include "testmaker/editor/pasted_exam.h"

#include <QRegularExpression>

#include <algorithm>

#include "platform/system/text_encoding.h"
#include "questions/markup/editor_markup.h"

namespace {

bool IsBlank(const PastedQuestion& question) {
    return question.Description.IsBlank() && question.Text.IsBlank() &&
           std::ranges::all_of(question.Answers, &RichText::IsBlank);
}

QString MarkupOf(const RichText& text) {
    // The trip through Windows-1252 and back gives the text the form that the tables can hold.
    return text.IsBlank() ? QString() : FromWindows1252(ToWindows1252(MarkupFromEditorText(text)));
}

Question QuestionFrom(const PastedQuestion& pasted, UserId author) {
    Question question;
    question.Type = QuestionType::MultipleChoice;
    question.Author = author;
    question.Description.Text = MarkupOf(pasted.Description);
    question.Text = MarkupOf(pasted.Text);
    // Answers keep their positions, blank ones included, because CorrectIndex counts by position.
    for (size_t index = 0; index < pasted.Answers.size(); ++index)
        question.Answers[index].Text = MarkupOf(pasted.Answers[index]);
    question.CorrectIndex = CorrectIndexOf(pasted);
    return question;
}

/// The node that pasted questions are filed under. Unlike other node names, its name is stored in plain text.
struct UnclassifiedNodeRow {
    StandardKey Key = kUnclassifiedNode;
    int Parent = 1;
    int Order = 999;
    QString Text = u"Unclassified"_qs;
    RowPlace Place{};

    // The same table as StandardRow, reached through a mapping of its own because of the plain
    // text.
    static constexpr const char* TableName = StandardRow::TableName;

    void Map(FieldMap& fields) {
        fields.Number("tree_id", Key.Tree);
        fields.Number("node_id", Key.Node);
        fields.Number("parent_id", Parent);
        fields.Number("order", Order);
        fields.Text("descript", Text);
    }
};

void EnsureUnclassifiedNode(const CourseDatabase& course) {
    // Looked up by key first, so that storing a second exam adds no second node.
    if (!course.Standards().Contains(StandardRow::ByKey, kUnclassifiedNode))
        course.TableOf<UnclassifiedNodeRow>().Append({});
}

}  // namespace

std::vector<PastedQuestion> SplitPastedExam(const RichText& document) {
    // Two line breaks with nothing but blanks, tabs or no-break spaces between them. U+2028 is the
    // line break inside a paragraph.
    static const QRegularExpression blankLine(uR"([\n\x{2028}][ \t\x{a0}]*[\n\x{2028}])"_qs);
    std::vector<PastedQuestion> questions;
    for (qsizetype start = 0; start < document.Length();) {
        const QRegularExpressionMatch gap = blankLine.match(document.Text(), start);
        const qsizetype end = gap.hasMatch() ? gap.capturedStart() : document.Length();
        PastedQuestion question = SplitPastedQuestion(document.Slice(start, end).Trimmed());
        // Four line breaks in a row match twice and leave an empty piece between the matches,
        // which is dropped here.
        if (!IsBlank(question))
            questions.push_back(std::move(question));
        // In "Q1\n \nQ2" the gap starts at 2 and is 3 long, so the next question starts at 5.
        // Without a match the captured length is 0, and start reaches the end of the document,
        // which ends the loop.
        start = end + gap.capturedLength();
    }
    return questions;
}

int CorrectIndexOf(const PastedQuestion& question) {
    // Correct counts from 1, with 0 for none: 3 becomes 2, and 0 stays 0 instead of becoming -1.
    return std::max(question.Correct - 1, 0);
}

QString UnstorableCharacters(const std::vector<PastedQuestion>& questions) {
    QString markup;
    for (const PastedQuestion& question : questions) {
        // Checks the markup and not the plain text, since markup is what gets stored.
        markup += MarkupFromEditorText(question.Description) + MarkupFromEditorText(question.Text);
        for (const RichText& answer : question.Answers)
            markup += MarkupFromEditorText(answer);
    }
    return CharactersOutsideWindows1252(markup);
}

void StorePastedQuestions(const ExamContext& context, const std::vector<PastedQuestion>& questions,
                          std::vector<QuestionId>& stored) {
    // Comes first, so that no classification points to a node that is not there.
    EnsureUnclassifiedNode(context.Course);
    for (const PastedQuestion& pasted : questions) {
        // A teacher's own questions, in the office edition too.
        const QuestionId id =
            context.Bank().Add(QuestionFrom(pasted, context.User.Id), context.Course.UserMadeRange()).Id;
        // Noted before the classification is written: if that throws, the question is already in
        // the bank and the caller must know of it.
        stored.push_back(id);
        context.Course.Classifications().Append({.Key = kUnclassifiedNode, .Question = id});
    }
}
