/*
 * Shows a draft in print preview or copies it to the clipboard without storing it first. The
 * preview wraps the draft as an UnsavedQuestion, lending numbers to whatever has none, and hands
 * it to the printing code. The copy collects texts, pictures, labels and standards into a
 * QuestionToCopy instead.
 */
#include "testmaker/editor/ui/draft_output.h"

#include "exams/question_draft.h"
#include "printing/job/ui/print_run.h"
#include "questions/editing/course_editing.h"
#include "questions/editing/question_document.h"
#include "questions/media/course_pictures.h"
#include "testmaker/shell/workspace.h"
#include "trees/node_labels.h"

namespace {

/// A new question and its pending pictures have no numbers yet, so they borrow the highest there are.
UnsavedQuestion AsUnsavedQuestion(const QuestionDraft& draft) {
    UnsavedQuestion unsaved{draft.Content};
    if (!draft.IsStored())
        unsaved.Content.Id = QuestionId(kHighestRecordId);

    // Counts down so that each pending picture gets a number of its own. If the description and
    // one answer have new pictures, they get the highest number and the one below it.
    int number = kHighestRecordId;
    const auto lend = [&](const std::optional<PendingPicture>& pending, PictureId& id) {
        if (!pending)
            return;
        // Replaces the id in the copied content too, so that the question refers to the lent
        // number and Pictures resolves it to the pending image.
        id = PictureId(number--);
        unsaved.Pictures[id] = pending->Image;
    };
    lend(draft.NewDescriptionPicture, unsaved.Content.Description.Picture);
    for (size_t index = 0; index < draft.NewAnswerPictures.size(); ++index)
        lend(draft.NewAnswerPictures[index], unsaved.Content.Answers[index].Picture);
    return unsaved;
}

}  // namespace

void PreviewDraft(QWidget* parent, const Workspace& work, const QuestionDraft& draft, int number) {
    // A copy, so that the changes for this preview do not reach the workspace's own settings.
    PrintSettings settings = work.Printing;
    settings.BoldCorrectAnswers = true;
    settings.ChoicesLayout = AnswerLayout::ByColumns;
    settings.ShowQuestionId = settings.ShowQuestionId && draft.IsStored();
    // Passed on by address, so it has to stay alive until PrintSingleQuestion returns.
    const UnsavedQuestion unsaved = AsUnsavedQuestion(draft);
    PrintSingleQuestion(parent, work.Course, settings, unsaved.Content.Id, {.Number = number, .Unsaved = &unsaved},
                        {.RemembersZoom = false});
}

void CopyDraft(const Workspace& work, const QuestionDraft& draft, int number) {
    const Question& question = draft.Content;
    const CoursePictures pictures(work.Course);
    QuestionToCopy copy{.Description = question.Description.Text,
                        .Picture = draft.DescriptionImage(pictures),
                        .Text = question.Text,
                        .CorrectIndex = question.CorrectIndex};
    if (SharesDescription(draft, work.Course))
        copy.GroupHeader = work.Course.Settings().String(u"GroupHeaderSingle"_qs, kDefaultGroupHeaderSingle);

    // A draft without a printed number, passed as 0, gets the labels of question 1.
    const QString labels = AnswerLabels(work.Printing.LabelStyle, std::max(number, 1));
    for (int index = 0; index < kMaxAnswers; ++index) {
        copy.Answers[index] = {question.Answers[index].Text, draft.AnswerImage(index, pictures)};
        copy.Letters[index] = labels.mid(index, 1);
    }
    // Labels a placeholder and splits the result around it: "(#)" would give the prefix "(" and
    // the suffix ")".
    const QString sample = work.Printing.LabelText(u'#');
    copy.LabelPrefix = sample.section(u'#', 0, 0);
    copy.LabelSuffix = sample.section(u'#', 1);
    copy.Standards = StandardsText(work.Course, draft.ShownStandards(), true).split(u"\r\n"_qs, Qt::SkipEmptyParts);
    CopyEntireQuestion(copy, EditorSettingsOf(work.Course));
}
