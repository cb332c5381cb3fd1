#include "exams/question_writer.h"

#include "database/course_database.h"
#include "database/signed_on_user.h"
#include "exams/exam_store.h"
#include "exams/picture_writer.h"
#include "platform/system/failure.h"
#include "trees/classifications.h"

namespace {

/// Holds every table that a question is spread over, so that a locked one stops the save before anything is written.
class QuestionBatches {
public:
    explicit QuestionBatches(const CourseDatabase& course)
        : questions_(course.Questions().BeginBatch()),
          types_(course.QuestionTypes().BeginBatch()),
          descriptions_(course.Descriptions().BeginBatch()),
          classifications_(course.Classifications().BeginBatch()),
          examRows_(course.ExamQuestions().BeginBatch()) {}

    /// In an order that never leaves a row pointing at one that a crash kept from the disk.
    void Commit() {
        descriptions_.Commit();
        types_.Commit();
        questions_.Commit();
        classifications_.Commit();
        examRows_.Commit();
    }

private:
    TableBatch questions_;
    TableBatch types_;
    TableBatch descriptions_;
    TableBatch classifications_;
    TableBatch examRows_;
};

/// What the tables held before a save.
struct FormerRows {
    std::optional<Question> Overwritten;
    std::vector<StandardKey> Standards;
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
        former.Standards = GetQuestionStandards(course, question.Id);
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

/// The tables are committed one after the other, so a full disk may stop a save between two of them.
void TakeBack(const CourseDatabase& course, const Question& written, const FormerRows& former) {
    try {
        if (former.Description)
            course.Descriptions().Update(DescriptionRow(*former.Description));
        if (former.Overwritten) {
            course.Bank().Update(*former.Overwritten);
            SaveClassifications(course, written.Id, former.Standards);
        } else {
            course.Bank().Purge(written.Id);
        }
        if (!former.Description && course.Bank().GroupMembers(written.Group).empty())
            course.Descriptions().DeleteAll(DescriptionRow::ById, written.Group);
    } catch (const Failure&) {
        // The failure of the save is the one to report, and saving again writes every row anew.
    }
}

}  // namespace

QuestionDraft WriteQuestion(const CourseDatabase& course, const SignedOnUser& user, QuestionDraft draft,
                            const WriteOptions& options) {
    std::optional<QuestionBatches> batches(std::in_place, course);
    const FormerRows former = ReadFormerRows(course, user, draft);
    const bool keepsDescription = former.Description && former.Description->Text == draft.Content.Description.Text;
    Tidy(draft.Content, user);
    if (keepsDescription)
        draft.Content.Description.Text = former.Description->Text;

    DraftPictureWriter pictures(course);
    pictures.Prepare(draft);
    if (draft.IsStored()) {
        draft.Content = course.Bank().Update(draft.Content);
        ExtendAnswerOrders(course, *former.Overwritten, draft.Content);
    } else {
        AddRows(course, draft, options);
    }
    SaveClassifications(course, draft.Content.Id, draft.Standards);

    try {
        batches->Commit();
    } catch (const Failure&) {
        batches.reset();
        TakeBack(course, draft.Content, former);
        throw;
    }
    pictures.Commit();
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
