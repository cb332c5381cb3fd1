#include "exams/question_writer.h"

#include "database/course_database.h"
#include "database/joint_save.h"
#include "database/signed_on_user.h"
#include "exams/exam_store.h"
#include "exams/picture_writer.h"
#include "platform/system/failure.h"
#include "trees/classifications.h"

namespace {

/// Every table that a question is spread over. The save holds them all from the start, so that a locked or
/// write-protected one stops it before anything is written, and commits them as one: a failure at any step puts every
/// one of them back, and a death on the way is put back at the next opening of the course.
QStringList QuestionTables() {
    return {QString::fromLatin1(DescriptionRow::TableName), QString::fromLatin1(QuestionTypeRow::TableName),
            QString::fromLatin1(QuestionRow::TableName), QString::fromLatin1(ClassificationRow::TableName),
            QString::fromLatin1(ExamQuestionRow::TableName)};
}

/// What the tables held before a save.
struct FormerRows {
    std::optional<Question> Overwritten;
    std::optional<DescriptionRow> Description;
};

void TrimEnd(QString& text) {
    while (!text.isEmpty() && QStringView(u" \t\r\n").contains(text.back()))
        text.chop(1);
}

void Tidy(Question& question, const SignedOnUser& user) {
    constexpr int kHighestDifficulty = 4;
    TrimEnd(question.Description.Text);
    for (QuestionAnswer& answer : question.Answers)
        TrimEnd(answer.Text);
    if (question.Difficulty < 0 || question.Difficulty > kHighestDifficulty)
        question.Difficulty = 0;
    question.Author = user.Id;
    question.SourceCode.clear();
}

FormerRows ReadFormerRows(const CourseDatabase& course, const SignedOnUser& user, const QuestionDraft& draft) {
    const Question& question = draft.Content;
    FormerRows former;
    if (draft.IsStored()) {
        former.Overwritten = course.Bank().Find(question.Id);
        if (!former.Overwritten)
            throw Failure(u"Unable to locate question record number %1 in table quests."_qs.arg(question.Id.Key()));
    }
    if ((former.Overwritten && !MayChangeQuestion(*former.Overwritten, user)) ||
        AltersProtectedDescription(draft, course, user))
        throw Failure(u"As a non-administrator, you may not overwrite Zorvane-provided questions."_qs);
    if (!question.Group.IsBlank())
        former.Description = course.Descriptions().Find(question.Group);
    return former;
}

void AddRows(const CourseDatabase& course, QuestionDraft& draft, const WriteOptions& options) {
    Question& question = draft.Content;
    const QuestionDescription wanted = question.Description;
    question.Exam = options.OriginExam;
    question = course.Bank().Add(question, options.Range);
    if (question.Description != wanted) {
        question.Description = wanted;
        question = course.Bank().Update(question);
    }

    // An old question may have had no description to share.
    std::optional<QuestionHeadRow> partner = course.QuestionHeads().Find(std::exchange(draft.GroupWith, {}));
    if (partner && partner->Group.IsBlank()) {
        partner->Group = question.Group;
        course.QuestionHeads().Update(*partner);
    }

    if (std::optional<ExamQuestionRow> row = options.ExamPlace) {
        row->Question = question.Id;
        ExamStore(course).AppendRows(row->Exam, {*row});
    }
}

/// A saved exam prints only the answers that its order names, so one that showed them all gets the added ones too.
void ExtendAnswerOrders(const CourseDatabase& course, const Question& before, const Question& after) {
    const QString added = after.DefaultAnswerOrder().mid(before.AnswerCount());
    if (added.isEmpty())
        return;
    for (ExamQuestionRow& row : course.ExamQuestions().Rows(ExamQuestionRow::ByQuestion, after.Id).ToVector()) {
        if (row.AnswerOrder.size() == before.AnswerCount()) {
            row.AnswerOrder += added;
            course.ExamQuestions().Update(row);
        }
    }
}

}  // namespace

QuestionDraft WriteQuestion(const CourseDatabase& course, const SignedOnUser& user, QuestionDraft draft,
                            const WriteOptions& options) {
    JointSave save(course, QuestionTables());
    const FormerRows former = ReadFormerRows(course, user, draft);
    const bool keepsDescription = former.Description && former.Description->Text == draft.Content.Description.Text;
    Tidy(draft.Content, user);
    if (keepsDescription)
        draft.Content.Description.Text = former.Description->Text;

    DraftPictureWriter pictures(course);
    pictures.Prepare(draft);
    try {
        if (draft.IsStored()) {
            draft.Content = course.Bank().Update(draft.Content);
            ExtendAnswerOrders(course, *former.Overwritten, draft.Content);
        } else {
            AddRows(course, draft, options);
        }
        SaveClassifications(course, draft.Content.Id, draft.Standards);
        pictures.PutInPlace();
        save.Commit();
    } catch (const Failure&) {
        // Whatever shows the question was told of its rows as they were written, and reads them again now that none
        // of them are there.
        if (!draft.Content.Id.IsBlank())
            emit course.Changes().QuestionChanged(
                draft.Content.Id, former.Overwritten ? BankChanges::Kind::Updated : BankChanges::Kind::Removed);
        throw;
    }
    pictures.Finish();
    return draft;
}

void WriteQuestionAttributes(const CourseDatabase& course, QuestionId id, QuestionAttributes attributes) {
    course.Bank().EnsureTypeRow(id);
    for (QuestionTypeRow& row : course.QuestionTypes().Rows(QuestionTypeRow::ById, id).ToVector()) {
        row.Taxonomy = attributes.Stored();
        course.QuestionTypes().Update(row);
    }
}

void UngroupQuestion(const CourseDatabase& course, QuestionId id) {
    Question question = course.Bank().Get(id);
    question.Group = {};
    course.Bank().Update(question);
}
