/*
 * Turns an exam's entries into display rows by joining three sources: the exam for order, groups
 * and short answers, the question bank for the wording, and the print settings for the space.
 * ReadReorderRows walks the exam once, and for each position reads the texts, works out the space
 * and then hands out the question and group numbers. Rows come out one for each entry, so a row's
 * index is also its position in the exam. The two label methods work from the finished row alone.
 */
#include "testmaker/reorder/reorder_rows.h"

#include "database/question_bank.h"
#include "printing/print_settings.h"
#include "questions/markup/markup_text.h"

namespace {

constexpr int kLongestDescription = 250;
constexpr int kLongestQuestion = 255;
constexpr int kLongestAnswer = 50;

QString NameOf(QuestionType type) {
    switch (type) {
        case QuestionType::MultipleChoice: return u"Mult. Choice"_qs;
        case QuestionType::ShortAnswer: return u"Short Answer"_qs;
        case QuestionType::FillIn: return u"Fill in"_qs;
        case QuestionType::ExtendedResponse: return u"Ext. Response"_qs;
        case QuestionType::TrueFalse: return u"True/False"_qs;
        case QuestionType::Slots: return u"Slots"_qs;
        case QuestionType::Diagram: return u"Diagram"_qs;
        case QuestionType::Matching: return u"Matching"_qs;
        case QuestionType::Instruction:
        case QuestionType::InstructionTemplate: return u"Instruction"_qs;
        case QuestionType::ThematicEssay: return u"Thematic Essay"_qs;
        case QuestionType::DbqDocument: return u"DBQ Document"_qs;
        case QuestionType::PageBreak: return u"PAGE BREAK"_qs;
        case QuestionType::LinkedPassage: return u"Linked Passage Ques."_qs;
        case QuestionType::NumericResponse: return u"Numeric Response"_qs;
        case QuestionType::MediaOnly: return u"Media Only"_qs;
        case QuestionType::GeneratedMath: return u"Generated Math"_qs;
        default: return u"Not Classified"_qs;
    }
}

QString SpaceAfter(const SelectedQuestion& entry, const CurrentExam& exam, const PrintSettings& settings) {
    // Lines set for this entry in the exam win over the print settings. A short answer with 0
    // lines falls through to the settings below.
    if (const std::optional<ShortAnswerEntry> own = exam.FindShortAnswer(entry.Id); own && own->Lines > 0)
        return QString::number(own->Lines);
    if (!entry.IsQuestion())
        return {};
    // Only a question that is printed with choices gets the work space. One with four answers that
    // the exam turns into a short answer gets the free response space instead.
    const bool hasChoices =
        entry.AnswerCount > 1 && entry.Type != QuestionType::NumericResponse && !exam.IsShortAnswer(entry.Id);
    return QString::number((hasChoices ? settings.WorkSpace : settings.FreeResponseSpace).Lines);
}

QString CellText(const QString& markup, int longest) {
    // The markup is converted first, so that the limit counts the text that is shown and the cut
    // cannot fall inside a tag.
    return ShortenedListText(MarkupToListText(markup), longest);
}

void FillTexts(ReorderRow& row, const Question& question, bool isShortAnswer) {
    row.Description = CellText(question.Description.Text, kLongestDescription);
    // The mark goes on after the text was shortened, so it is never cut off, and a picture without
    // text still shows in the cell.
    if (!question.Description.Picture.IsBlank())
        row.Description.prepend(u"*Image* "_qs);
    row.Text = CellText(question.Text, kLongestQuestion);

    const int count = std::min(question.AnswerCount(), ReorderRow::kAnswersShown);
    // A question with a single answer has no wrong choices to drop and keeps its plain type name.
    const bool dropsWrongChoices = isShortAnswer && question.AnswerCount() > 1;
    for (int index = 0; index < count; ++index) {
        // The correct answer stays in its own column: with CorrectIndex 2, only Answers[2] is
        // filled and the cells before it stay empty.
        if (dropsWrongChoices && question.CorrectIndex != index)
            continue;
        const QuestionAnswer& answer = question.Answers[index];
        row.Answers[index] = answer.Picture.IsBlank() ? CellText(answer.Text, kLongestAnswer) : u"*Image*"_qs;
    }
    if (dropsWrongChoices)
        row.TypeName += u" >> Short Answer"_qs;
}

ReorderRow ReadRow(const SelectedQuestion& entry, const CurrentExam& exam, const QuestionBank& bank) {
    ReorderRow row{.Entry = entry, .TypeName = NameOf(entry.Type)};
    if (entry.IsPageBreak()) {
        row.Description = u"Page Break"_qs;
    } else if (const std::optional<Question> question = bank.Find(entry.Id)) {
        FillTexts(row, *question, exam.IsShortAnswer(entry.Id));
    } else {
        // The row is kept even though the question is gone, because leaving it out would shift
        // every later row away from its exam position.
        row.IsMissing = true;
        row.Text = u"Unable to find Question."_qs;
    }
    return row;
}

}  // namespace

QString ReorderRow::Label() const {
    if (!Entry.IsQuestion())
        return Entry.IsPageBreak() ? u"PAGE BRK."_qs : u"INSTRUCTIONS"_qs;
    // The number before the dash is the question's id in the bank, the one after it its place in
    // this exam.
    const QString label = u"%1-%2"_qs.arg(Entry.Id.Number()).arg(Number);
    return GroupNumber == 0 ? label : u"%1  G%2"_qs.arg(label).arg(GroupNumber);
}

QString ReorderRow::NumberText() const {
    if (!Entry.IsQuestion())
        return Entry.IsPageBreak() ? u"PB"_qs : u"IN"_qs;
    return QString::number(Number);
}

std::vector<ReorderRow> ReadReorderRows(const CurrentExam& exam, const QuestionBank& bank,
                                        const PrintSettings& settings) {
    std::vector<ReorderRow> rows;
    int questions = 0;
    int groups = 0;
    for (int position = 0; position < exam.EntryCount(); ++position) {
        ReorderRow row = ReadRow(exam.At(position), exam, bank);
        row.Space = SpaceAfter(row.Entry, exam, settings);
        // Other entries take no number: a question, an instruction and a question get 1, 0 and 2.
        if (row.Entry.IsQuestion())
            row.Number = ++questions;
        // The count rises only at a group's first entry, and the group's later entries repeat it.
        // A lone question, a group of two and a group of three give 0, 1, 1, 2, 2, 2.
        if (const EntrySpan group = exam.GroupAt(position); group.Size() > 1)
            row.GroupNumber = position == group.First ? ++groups : groups;
        rows.push_back(std::move(row));
    }
    return rows;
}
