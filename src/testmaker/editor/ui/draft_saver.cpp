/*
 * Takes an edited draft through every question that must be settled before saving, writes it, and
 * then offers it to the current exam. Write runs the checks in a fixed order and stops at the
 * first refusal, before anything is stored. Along the way draft_ may turn into a copy, leave its
 * group, or gain a correct answer and properties. original_ keeps the id that the draft came with,
 * which is how later steps recognise the question it was made from. BringIntoCurrentExam relies on
 * the id that Write leaves in draft_, so it comes after a successful Write.
 */
#include "testmaker/editor/ui/draft_saver.h"

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "common/ui/save_choice.h"
#include "exams/question_writer.h"
#include "testmaker/editor/edit_list.h"
#include "testmaker/editor/ui/properties_dialog.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/workspace.h"

namespace {

const QString kSelectedNotice = u"The question has been selected for your current test."_qs;

}  // namespace

// original_ is read from the member, as the parameter has been moved from by then. That needs
// draft_ to be declared before original_.
DraftSaver::DraftSaver(QWidget* parent, Workspace& work, CallingSuite caller, const EditList& list, QuestionDraft draft)
    : parent_(parent),
      work_(work),
      caller_(caller),
      list_(list),
      draft_(std::move(draft)),
      original_(draft_.Content.Id) {}

bool DraftSaver::Write() {
    if (!IsWhole() || !AcceptAnswers() || !ChooseTarget() || !SettleCorrectAnswer())
        return false;
    // Comes after ChooseTarget, because only a draft that is still to overwrite its stored row
    // needs the first check in there.
    KeepOffProtectedRows();
    CompleteProperties();
    // The type chosen there may ask for what the question lacks, such as the answers of a multiple choice question.
    if (!IsWhole())
        return false;

    WriteOptions options{.OriginExam = list_.Stored() ? list_.Stored()->Exam : work_.Exam.Id(),
                         .ExamPlace = list_.NextPlace()};
    // A blank original_ means a question that was new when the editor got it, and the setting
    // leaves those alone.
    if (!original_.IsBlank() && work_.SaveAsNewInUserRange)
        options.Range = work_.Course.UserMadeRange();
    // The written draft replaces the old one, so that the exam steps use the id it was stored
    // under.
    draft_ = WriteQuestion(work_.Course, work_.User, draft_, options);
    return true;
}

bool DraftSaver::IsWhole() {
    const QString problem = DraftProblem(draft_);
    if (!problem.isEmpty())
        MessageBox(parent_, problem, Icon::Critical);
    return problem.isEmpty();
}

bool DraftSaver::ChooseTarget() {
    if (!draft_.IsStored())
        return true;
    const SaveChoice choice = AskSaveChoice(parent_, u"Save Edited Question"_qs, SavedThing::Question);
    // Overwrite goes on with the draft as it is. Any other answer except SaveAsNew gives up the
    // save.
    if (choice != SaveChoice::SaveAsNew)
        return choice == SaveChoice::Overwrite;

    // Settled before the draft becomes a copy. A question outside a group is not asked about and
    // leaves its group data behind.
    const bool staysInGroup =
        SharesDescription(draft_, work_.Course) &&
        Confirm(parent_, u"This question is currently grouped. Would you like to keep this question in the group?"_qs,
                {}, Icon::Exclamation);
    draft_.BecomeCopy();
    if (!staysInGroup)
        draft_.LeaveGroup();
    if (caller_ != CallingSuite::Selection)
        ForgetRating();
    return true;
}

/// The original's reference table and difficulty do not pass to the copy; those chosen in this edit do.
void DraftSaver::ForgetRating() {
    const Question original = work_.Course.Bank().Find(original_).value_or(Question());
    Question& copy = draft_.Content;
    // A value equal to the original's counts as not chosen: with an original difficulty of 3, a
    // copy at 3 drops to 0 and a copy at 4 keeps it.
    if (copy.ReferenceTable == original.ReferenceTable)
        copy.ReferenceTable = {};
    if (copy.Difficulty == original.Difficulty)
        copy.Difficulty = 0;
}

void DraftSaver::KeepOffProtectedRows() {
    if (draft_.IsStored() && !MayChangeQuestion(draft_.Content, work_.User)) {
        MessageBox(parent_,
                   u"As a non-administrator, you may not overwrite Zorvane-provided questions, as this would affect "
                   "all users who use this question.  Your changes are being saved as a new question instead."_qs);
        if (!SharesDescription(draft_, work_.Course))
            draft_.LeaveGroup();
        draft_.BecomeCopy();
    }
    // Checked even after the step above, since a copy that stays in its group still shares the
    // description with the provided questions.
    if (AltersProtectedDescription(draft_, work_.Course, work_.User)) {
        MessageBox(parent_,
                   u"As a non-administrator, you may not change the description of Zorvane-provided questions.  Your "
                   "question is being saved with a description of its own instead."_qs);
        draft_.LeaveGroup();
    }
}

bool DraftSaver::AcceptAnswers() {
    const QString warning = AnswerWarning(draft_);
    return warning.isEmpty() ||
           Confirm(parent_, warning + u"\n\nDo you want to save the question anyway?"_qs, {}, Icon::Exclamation);
}

bool DraftSaver::SettleCorrectAnswer() {
    if (draft_.Content.CorrectIndex)
        return true;
    const QString warning =
        u"Warning: You have not selected a correct answer. Are you sure you want to continue saving this question?"_qs;
    // The user is asked only while the properties are still to be completed. Otherwise the save
    // goes straight on to the default.
    if (NeedsProperties(draft_) && !Confirm(parent_, warning, {}, Icon::Critical))
        return false;
    DefaultToFirstAnswer(draft_.Content);
    return true;
}

/// Only the staff may leave a question unscored.
void DraftSaver::DefaultToFirstAnswer(Question& question) {
    if (work_.Home.OfficeEdition())
        return;
    MessageBox(parent_, u"No correct answer specified.  Selecting answer 1 by default."_qs, Icon::Exclamation);
    // The index counts from zero, so this is the answer shown as number 1.
    question.CorrectIndex = 0;
}

/// Asked before anything is written, so that the question is stored once, with the teacher's answers.
void DraftSaver::CompleteProperties() {
    if (!NeedsProperties(draft_))
        return;
    // Guessed first, so that the properties dialog opens with a type already filled in.
    draft_.Content.Type = GuessQuestionType(draft_);
    ShowQuestionProperties(parent_, work_, draft_, PropertiesMode::Editing);
    if (!draft_.IsClassified()) {
        MessageBox(parent_, u"Please choose a classification for this question."_qs, Icon::Exclamation,
                   u"Question Classification"_qs);
        ClassifyDraft(parent_, work_, draft_, PropertiesMode::Editing);
    }
}

void DraftSaver::BringIntoCurrentExam() {
    // A question that was new has nothing to replace in the exam, so it is added without asking.
    if (original_.IsBlank())
        return AddToCurrentExam();

    CurrentExam& exam = work_.Exam;
    // Looks for the original, because a draft saved as a copy has a new id that the exam does not
    // hold yet.
    if (const std::optional<int> position = exam.PositionOf(original_)) {
        const QString offer = u"Would you like to replace question #%1 with the selected question?"_qs;
        if (Confirm(parent_, offer.arg(exam.DisplayNumber(*position)), {}, Icon::Exclamation)) {
            if (exam.Replace(*position, draft_.Content.Id, work_.Course.Bank()) == AddResult::Added)
                MessageBox(parent_, kSelectedNotice);
            // Declining the replacement ends here too, without an offer to add the question beside
            // its original.
            return;
        }
    }
    if (Confirm(parent_, u"Would you like to add the selected question to your exam?"_qs, {}, Icon::Exclamation))
        AddToCurrentExam();
}

void DraftSaver::AddToCurrentExam() {
    // The notice appears for every result but NotInBank, whereas a replacement is announced only
    // when it reports Added.
    if (work_.Exam.Add(draft_.Content.Id, work_.Course.Bank()) != AddResult::NotInBank)
        MessageBox(parent_, kSelectedNotice);
}
