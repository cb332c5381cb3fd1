/*
 * Takes one draft at a time through browsing, editing and storing. ShowCurrent loads the list's
 * current entry into draft_, Start and Edit unlock the controls, Collect reads them back into
 * draft_, and Save hands a copy to DraftSaver before ShowCurrent returns to browsing. SetEditing
 * derives from the mode, the list and the draft which controls are enabled. Whether list_.Stored()
 * holds an exam version decides if a command works on that exam's list or on the current exam.
 * After a change is stored, UpdateCurrentExam brings the current exam into line.
 */
#include "testmaker/editor/ui/editor_window.h"

#include "common/ui/message_box.h"
#include "common/ui/save_choice.h"
#include "database/database_error.h"
#include "exams/ui/exam_commands.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/picture_box.h"
#include "questions/editing/ui/markup_editor.h"
#include "questions/media/course_pictures.h"
#include "testmaker/editor/pictures/ui/picture_windows.h"
#include "testmaker/editor/question_removal.h"
#include "testmaker/editor/ui/answer_pane.h"
#include "testmaker/editor/ui/delete_choice.h"
#include "testmaker/editor/ui/draft_saver.h"
#include "testmaker/editor/ui/facts_pane.h"
#include "testmaker/editor/ui/paste_exam_dialog.h"
#include "testmaker/editor/ui/properties_dialog.h"
#include "testmaker/editor/ui/question_pane.h"
#include "testmaker/shell/workspace.h"

namespace {

// The Vault passes the exam version along with its questions, which ties the list to a stored
// exam. For the Create command the questions in the request are not looked at.
EditList ListFor(const ExamContext& context, const EditRequest& request) {
    switch (request.Caller) {
        case CallingSuite::CreateCommand: return EditList::OfUserMadeQuestions(context);
        case CallingSuite::Vault: return {context, request.Questions, ExamVersionId{request.Exam, request.Version}};
        default: return {context, request.Questions};
    }
}

/// A full range is for Save to report.
int ForecastId(const OpenCourse& course) {
    // The id is merely displayed, so a full range gives 0 here, which FactsPane::Show turns into
    // an empty box. Other database errors go on to the caller.
    try {
        return course.Bank().NextQuestionId().Number();
    } catch (const DatabaseError& error) {
        if (error.Reason() != DatabaseError::Kind::IdRangeFull)
            throw;
        return 0;
    }
}

}  // namespace

EditorWindow::EditorWindow(QWidget* parent, Workspace& work, const EditRequest& request)
    : QDialog(parent),
      work_(work),
      caller_(request.Caller),
      list_(ListFor(work.Exams, request)),
      inlinePictures_(work.Course) {
    // Build has to come first: Open shows a question at once, and the control pointers are null
    // until Build has filled them.
    Build(request);
    Open(request.Opening);
}

void EditorWindow::reject() {
    RunCommand([this] {
        if (editing_) {
            const Reply reply = MessageBox(this, u"Do you wish to save your changes to the question?"_qs,
                                           Buttons::YesNoCancel, Icon::Exclamation, u"Are you sure?"_qs);
            // No goes on without saving, and Yes goes on if the save succeeds. Cancel, or a save
            // that was turned back, leaves the window open.
            if (reply != Reply::No && !(reply == Reply::Yes && Save()))
                return;
        }
        if (list_.HasUnsavedEntries()) {
            const Reply reply =
                MessageBox(this, u"The Exam question list has changed. Do you wish to save the changes?"_qs,
                           Buttons::YesNoCancel, Icon::Exclamation, u"Exam Question List Changed"_qs);
            if (reply != Reply::No && !(reply == Reply::Yes && SaveListAsExam()))
                return;
        }
        // The base version does the closing. Calling this override here would put the questions
        // again.
        QDialog::reject();
    });
}

// QDialog turns Escape into reject(). During an edit the key is swallowed, so it neither closes
// the window nor raises the save question; while browsing it acts like Back.
void EditorWindow::keyPressEvent(QKeyEvent* event) {
    if (!editing_ || !event->matches(QKeySequence::Cancel))
        QDialog::keyPressEvent(event);
}

// The current entry is shown before anything starts, since Start and StartNewInGroup take over
// parts of the draft on view. A stored exam without questions goes straight to a new question,
// whatever opening was requested.
void EditorWindow::Open(EditorOpening opening) {
    ShowCurrent();
    if (opening == EditorOpening::NewQuestion || (list_.Stored() && list_.Count() == 0))
        StartNew();
    else if (opening == EditorOpening::NewInGroup)
        StartNewInGroup();
    else if (opening == EditorOpening::Edit)
        Edit();
}

// Also ends an edit without asking: the draft is replaced by the stored question and inline
// pictures not yet kept are discarded. The order matters, as SetEditing looks at draft_ and
// ShowFacts looks at editing_.
void EditorWindow::ShowCurrent() {
    const QuestionId id = list_.Current();
    const std::optional<QuestionDraft> stored = LoadDraft(work_.Course, id);
    // An entry without a stored question gets a blank draft, so the controls do not go on showing
    // the question before it.
    draft_ = stored.value_or(BlankDraft(work_.Course));
    inlinePictures_.Discard();
    SetEditing(false);
    ShowDraft();
    // A page break gets its row in the bank only when something needs that.
    if (!stored && !id.IsBlank() && !IsReservedInstructionId(id))
        MessageBox(this, u"No match found for question ID %1 in table quests."_qs.arg(id.Key()), Icon::Critical);
}

// Checks no bounds itself. It relies on SetEditing, which enables Previous above index 0 and Next
// below the last index.
void EditorWindow::MoveBy(int steps) {
    list_.MoveTo(list_.Index() + steps);
    ShowCurrent();
}

void EditorWindow::ShowDraft() {
    question_->Show(draft_);
    ShowPictures();
    ShowFacts();
}

// Kept apart from ShowDraft so that EditPictures can refresh the pictures in the middle of an edit
// without writing the whole draft into the question pane again.
void EditorWindow::ShowPictures() {
    const QuestionDescription& description = draft_.Content.Description;
    const CoursePictures stored(work_.Course);
    question_->Answers().ShowPictures(draft_, stored);
    picture_->SetPicture(draft_.DescriptionImage(stored));
    picturePosition_->setCurrentIndex(static_cast<int>(description.Position));
    pictureId_->setText(description.Picture.IsBlank() ? QString() : QString::number(description.Picture.Number()));
    pictureButton_->setText(picture_->Picture().isNull() ? u"Add Picture"_qs : u"Edit Picture"_qs);
}

void EditorWindow::ShowFacts() {
    // While a new question is being written, list_.Current() still names the entry that was on
    // view before, so the forecast id is shown instead.
    const bool isNew = editing_ && !draft_.IsStored();
    facts_->Show(draft_, isNew ? ForecastId(work_.Course) : list_.Current().Number(), ShownNumber());
    groupMarks_->setVisible(!IsReservedInstructionId(draft_.Content.Id) && SharesDescription(draft_, work_.Course));
}

// Reads draft_ and list_ besides the mode, so both must be up to date before the call. In a stored
// list of 5 at index 4, browsing enables Previous and disables Next.
void EditorWindow::SetEditing(bool editing) {
    const bool wasEditing = std::exchange(editing_, editing);
    const bool walks = !editing && list_.Stored();
    // From the Reorder Suite questions can be edited, but the commands for new ones stay off.
    const bool adds = !editing && caller_ != CallingSuite::Reorder;
    const bool isPageBreak = !editing && IsReservedInstructionId(list_.Current());
    const bool showsQuestion = !editing && draft_.IsStored() && !isPageBreak;

    previous_->setEnabled(walks && list_.Index() > 0);
    next_->setEnabled(walks && list_.Index() < list_.Count() - 1);
    jump_->setEnabled(walks && list_.Count() > 0);
    addById_->setEnabled(walks);
    new_->setEnabled(adds);
    newQuestion_->setEnabled(adds);
    newInGroup_->setEnabled(adds && showsQuestion);
    // Stays on for an entry that has no stored question, because Edit then begins a new one.
    edit_->setEnabled(!editing && !isPageBreak);
    delete_->setEnabled(!editing && list_.Count() > 0);
    preview_->setEnabled(editing || showsQuestion);
    back_->setEnabled(!editing);
    save_->setEnabled(editing);
    cancel_->setEnabled(editing);
    formattingMenu_->setEnabled(editing);
    gotoMenu_->setEnabled(!editing);
    picturePosition_->setEnabled(editing);
    facts_->SetPropertiesAllowed(editing || showsQuestion);
    // A question outside the exam has the shown number 0 and so no place that could be changed.
    facts_->SetRenumberingAllowed(showsQuestion && ShownNumber() > 0);
    question_->SetEditable(editing);

    // The focus moves on entering or leaving an edit and before the window is first visible.
    // Stepping from question to question leaves it alone, so Next can be pressed repeatedly from
    // the keyboard.
    if (editing)
        question_->FocusDescription();
    else if (wasEditing || !isVisible())
        (adds ? new_ : edit_)->setFocus();
}

// Returns 0 when the question has no number, which the facts pane shows as dashes.
int EditorWindow::ShownNumber() const {
    const CurrentExam& exam = work_.Exam;
    // A new question is numbered as if added at the end: in a current exam that starts at 1 and
    // has 10 questions, it shows 1 + 10 = 11.
    if (editing_ && !draft_.IsStored())
        return list_.Stored() ? list_.NextDisplayNumber() : exam.FirstNumber() + exam.QuestionCount();
    if (list_.Stored())
        return list_.Count() > 0 ? list_.DisplayNumber(list_.Index()) : 0;
    const std::optional<int> position = exam.PositionOf(list_.Current());
    return position ? exam.DisplayNumber(*position) : 0;
}

// Returns draft_ itself, so EditPictures changes the draft in place, while Save and unedited_ take
// copies. While browsing the controls are not read and draft_ stays as loaded.
QuestionDraft& EditorWindow::Collect() {
    if (editing_) {
        question_->ReadInto(draft_.Content);
        // A combo box without a selection has index -1, which is no position; the draft then keeps
        // the one it had.
        if (picturePosition_->currentIndex() >= 0)
            draft_.Content.Description.Position = static_cast<PicturePosition>(picturePosition_->currentIndex());
    }
    return draft_;
}

void EditorWindow::StartNew() {
    Start(BlankDraft(work_.Course));
}

// Open can call this when the current entry has no stored question. There is then nothing to group
// with, and an ordinary new draft starts.
void EditorWindow::StartNewInGroup() {
    Start(draft_.IsStored() ? GroupDraft(draft_.Content) : BlankDraft(work_.Course));
}

void EditorWindow::Start(QuestionDraft draft) {
    // There the teacher writes a question like the one on view.
    if (caller_ == CallingSuite::Selection) {
        // draft_ is still the question on view here, so these lines must precede the move below.
        draft.Content.ReferenceTable = draft_.Content.ReferenceTable;
        draft.Content.Difficulty = draft_.Content.Difficulty;
    }
    draft_ = std::move(draft);
    SetEditing(true);
    ShowDraft();
    // Taken from the controls after ShowDraft rather than from the draft passed in. Whatever the
    // controls alter in a text is then on both sides of the comparison in Cancel.
    unedited_ = Collect();
}

// For a page break this returns with editing_ still false, which EditPictures checks for.
void EditorWindow::Edit() {
    if (IsReservedInstructionId(list_.Current()))
        return MessageBox(this, u"You can not edit a pagebreak."_qs);
    if (!draft_.IsStored())
        return StartNew();
    SetEditing(true);
    unedited_ = Collect();
}

bool EditorWindow::Save() {
    // A copy, so texts that the teacher agrees to remove below are still in draft_ and in the
    // controls if the save then comes to nothing.
    QuestionDraft collected = Collect();
    if (editing_ && question_->Answers().ShowsPictures() && !SettleTextsUnderAnswerPictures(collected))
        return false;
    DraftSaver saver(this, work_, caller_, list_, std::move(collected));
    // The type and classification that the teacher gave on the way stay for the next try when nothing was written.
    const auto keepAnswers = [&] {
        // Copies single fields instead of the whole draft: the texts are still in the controls,
        // and the next Collect reads them from there.
        const QuestionDraft& answered = saver.Saved();
        draft_.Standards = answered.Standards;
        draft_.Content.Type = answered.Content.Type;
        draft_.Content.CalculatorNeeded = answered.Content.CalculatorNeeded;
        draft_.Content.Taxonomy = answered.Content.Taxonomy;
        draft_.Content.Difficulty = answered.Content.Difficulty;
        draft_.Content.ReferenceTable = answered.Content.ReferenceTable;
        ShowFacts();
    };
    bool written = false;
    // A refusal returns false and a failed write throws. Both ways keep the teacher's answers and
    // leave the edit open.
    try {
        written = saver.Write();
    } catch (...) {
        keepAnswers();
        throw;
    }
    if (!written) {
        keepAnswers();
        return false;
    }
    // Must come before ShowCurrent, whose Discard would otherwise drop the pictures that the
    // stored text refers to.
    inlinePictures_.Keep();

    // The question is safe now, whatever fails from here on.
    list_.NoteSaved(saver.Saved().Content);
    // Ends the edit before the exam is touched. If one of the next steps throws, the window is
    // browsing the stored question and not still editing it.
    ShowCurrent();
    UpdateCurrentExam();
    // Once set, this stays set, so Outcome reports a new question even if later saves only change
    // existing ones.
    savedNewQuestion_ |= saver.MadeNewQuestion();
    if (saver.MadeNewQuestion() && !list_.Stored())
        saver.BringIntoCurrentExam();
    // Joining the current exam can give the question a number, so the facts are shown afresh.
    ShowCurrent();
    return true;
}

/// A text typed before its answer got a picture is out of sight under Picture Answers, yet prints beside the picture
/// (and alone where a test leaves pictures out), so the teacher chooses whether it stays.
bool EditorWindow::SettleTextsUnderAnswerPictures(QuestionDraft& draft) {
    const std::vector<int> answers = draft.TextsUnderAnswerPictures();
    if (answers.empty())
        return true;
    QStringList numbers;
    for (const int index : answers)
        numbers << QString::number(index + 1);
    // Indices count from 0 and the teacher's numbers from 1: 0, 2 and 3 become "1, 3 and 4", while
    // a single index 2 becomes just "3".
    const QString last = numbers.takeLast();
    const QString named = numbers.isEmpty() ? last : numbers.join(u", "_qs) + u" and "_qs + last;
    const QString text =
        answers.size() == 1
            ? u"Answer %1 is shown as a picture but still holds a text, which the editor hides and the test prints "
              "beside the picture. Do you want to remove that text or keep it?"_qs
            : u"Answers %1 are shown as pictures but still hold texts, which the editor hides and the test prints "
              "beside the pictures. Do you want to remove those texts or keep them?"_qs;
    // The result counts the captions from 1, so Remove is 1, Keep is 2 and Cancel, which Escape
    // also gives, is 3.
    const int choice = CustomMessageBox(this, {.Text = text.arg(named),
                                               .Title = u"Picture Answers"_qs,
                                               .Symbol = Icon::Exclamation,
                                               .Captions = {u"&Remove"_qs, u"&Keep"_qs, u"Cancel"_qs},
                                               .EscapeButton = 3});
    if (choice == 1)
        draft.DropTextsOfPictureAnswers();
    return choice == 1 || choice == 2;
}

void EditorWindow::Cancel() {
    // An edit that changed nothing ends without a question. Otherwise a refusal leaves the edit
    // open, and consent lets ShowCurrent overwrite what Collect has just put into draft_.
    if (Collect() == unedited_ || ConfirmDiscard(this, u"the changes to the question"_qs))
        ShowCurrent();
}

void EditorWindow::Delete() {
    const QuestionId id = list_.Current();
    const bool isPageBreak = IsReservedInstructionId(id);
    // A page break may lack a row in the bank and can still be taken out of an exam, so it skips
    // this check.
    if (!isPageBreak && !work_.Course.Bank().Contains(id))
        return MessageBox(this, u"Unable to locate question ID %1 in table Quests."_qs.arg(id.Key()),
                          Icon::Information);
    const DeleteChoice choice = AskDeleteChoice(this, DeletedThing::Question);
    if (choice == DeleteChoice::Cancel)
        return;

    const QString saveFirst = u"You must save the exam before deleting questions. Do you wish to save?"_qs;
    // The deletion works on the exam as stored, so unsaved entries have to be stored first. The id
    // was read before this, because saving reloads the list.
    if (list_.HasUnsavedEntries() && !(Confirm(this, saveFirst, u"Save"_qs, Icon::Exclamation) && SaveListAsExam()))
        return;

    // Page breaks are shared by all exams, so one only ever leaves this exam.
    const bool fromBank = choice == DeleteChoice::Everywhere && !isPageBreak;
    // Without a stored list the current exam is meant. Its id may be blank, and then there is no
    // stored exam to delete from.
    const ExamId exam = list_.Stored() ? list_.Stored()->Exam : work_.Exam.Id();
    // The deletion happens inside this condition. A refusal returns before the list or the current
    // exam has changed.
    if (fromBank && DeleteFromBank(work_.Course, work_.User, id) == Removal::Refused) {
        return MessageBox(this,
                          u"As a non-administrator, you may not delete Zorvane-provided questions, as this would "
                          "affect all users who use this question."_qs);
    }
    if (!fromBank && !exam.IsBlank())
        DeleteFromExam(work_.Course, id, exam);

    UpdateCurrentExam();
    // UpdateCurrentExam does not fetch the entries of an exam with unsaved changes again, so the
    // question is taken out of it explicitly.
    if (fromBank || exam == work_.Exam.Id())
        work_.Exam.Remove(id);
    list_.NoteRemoved(id);
    // accept() closes without the questions that reject() would ask.
    if (!list_.Stored())
        return accept();
    ShowCurrent();
    // Opens the New menu, as a press by the teacher would. A click on a disabled button does
    // nothing, which covers the Reorder Suite.
    if (list_.Count() == 0)
        new_->click();
}

void EditorWindow::PasteDocument() {
    const std::vector<QuestionId> pasted = PasteExam(this, work_.Exams);
    if (pasted.empty())
        return;
    list_.Append(pasted);
    savedNewQuestion_ = true;
    if (list_.Stored())
        UpdateCurrentExam();
    else
        work_.Exam.AddAll(pasted, work_.Course.Bank());

    // Pasting is possible during an edit, and ShowCurrent would throw that edit away. The facts
    // alone are refreshed, since the number forecast for a new question may have moved.
    if (editing_)
        return ShowFacts();
    list_.MoveTo(*list_.IndexOf(pasted.front()));
    ShowCurrent();
}

// The upper limit of 999 is kept by the number box, which takes three digits at most.
void EditorWindow::Renumber(int number) {
    if (number < 1) {
        MessageBox(this, u"You must enter a valid question number between 1 and 999."_qs, Icon::Information);
    } else if (list_.Stored()) {
        list_.Renumber(number);
        UpdateCurrentExam();
    } else {
        SwapWithNumber(work_.Exam, list_.Current(), number);
    }
    // Runs after a rejected number too, which puts the true number back into the box.
    ShowCurrent();
}

void EditorWindow::EditProperties() {
    // Collect runs before the dialog so that draft_ holds the typed answers. If the type changes,
    // the answer pane is filled from draft_ again and would otherwise lose them.
    const QuestionType type = Collect().Content.Type;
    ShowQuestionProperties(this, work_, draft_, editing_ ? PropertiesMode::Editing : PropertiesMode::Browsing);
    if (draft_.Content.Type != type) {
        question_->Answers().Show(draft_);
        ShowPictures();
    }
    ShowFacts();
    // While browsing no Save follows that would bring the exam up to date.
    if (!editing_)
        UpdateCurrentExam();
}

void EditorWindow::EditPictures(bool ofAnswers) {
    if (!editing_)
        Edit();
    // Still false when the current entry is a page break, which Edit refuses.
    if (!editing_)
        return;
    const auto edit = ofAnswers ? EditAnswerPictures : EditDescriptionPicture;
    if (!edit(this, work_.Course, work_.User, Collect(), work_.ImageFolder))
        return;
    ShowPictures();
    // The correct answer's mark follows its picture.
    if (ofAnswers)
        question_->Answers().MarkCorrect(draft_.Content.CorrectIndex);
    if (!ofAnswers)
        picturePosition_->setFocus();
}

void EditorWindow::InsertInlinePicture(const QString& tag) {
    // The window's focusWidget() remembers the child that last had the focus, so the editor is
    // found even though the command came from a menu.
    auto* editor = qobject_cast<MarkupEditor*>(focusWidget());
    if (!editor || editor->isReadOnly())
        return MessageBox(this, u"First click in the text where the picture is to go."_qs, Icon::Information);
    if (const PictureId picture = ChooseInlinePicture(this, work_.Course, inlinePictures_, work_.ImageFolder);
        !picture.IsBlank())
        editor->Insert(RichText(u"<%1>%2</%1>"_qs.arg(tag, picture.Key())));
}

/// The list goes through the Save Exam window as an exam of its own, so the teacher's current exam stays as it is.
bool EditorWindow::SaveListAsExam() {
    // Requires list_.Stored() to hold a version. Callers get here after HasUnsavedEntries has
    // reported true.
    const auto [id, version] = *list_.Stored();
    CurrentExam exam;
    // The list supplies the entries, and the short-answer setting is read back from the stored
    // version so that saving does not lose it.
    exam.Load(id, version, list_.Entries(), work_.Exams.Store().Read(id, version).ShortAnswers);
    if (!SaveCurrentExam(this, {work_.Course, work_.User, exam, work_.Exams.Time}))
        return false;
    list_.Reload();
    UpdateCurrentExam();
    return true;
}

void EditorWindow::UpdateCurrentExam() {
    CurrentExam& exam = work_.Exam;
    const std::optional<ExamVersionId>& stored = list_.Stored();
    // An unchanged current exam is fetched whole from the store. If it has unsaved changes or is
    // another version, its questions are merely reread from the bank, which leaves the teacher's
    // changes in place.
    if (stored && stored->Exam == exam.Id() && stored->Version == exam.Version() && !exam.IsChanged())
        work_.Exams.Store().Retrieve(exam.Id(), exam.Version(), exam);
    else
        exam.Reread(work_.Course.Bank());
}
