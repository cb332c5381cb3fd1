/*
 * Runs the window in which the teacher moves, edits, adds and removes entries of the current exam.
 * Commands that change the exam work on it directly and end in Refresh, which reads the rows again
 * and sets the current row; that selection change leads to ShowCurrentRow, which updates the
 * labels and actions. A row of the grid and a position in the exam are the same number, and the
 * commands rely on that.
 */
#include "testmaker/reorder/ui/reorder_window.h"

#include <QMenu>

#include "common/ui/message_box.h"
#include "exams/ui/answer_space_dialog.h"
#include "exams/ui/exam_commands.h"
#include "platform/widgets/controls.h"
#include "printing/job/ui/print_run.h"
#include "testmaker/reorder/page_breaks.h"
#include "testmaker/reorder/ui/instruction_window.h"
#include "testmaker/reorder/ui/move_dialog.h"
#include "testmaker/reorder/ui/reorder_grid.h"
#include "testmaker/reorder/ui/reorder_model.h"
#include "testmaker/shell/ui/hint_window.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/ui/title_banner.h"
#include "testmaker/shell/workspace.h"

namespace {

constexpr int kMovingHintNumber = 5;

QString MovingHint() {
    return u"To move questions, either:\n\n"
           "     a) Click and drag the question to desired position\n\n"
           "     b) Double click on the question you would like to move, and assign it a number\n\n"
           "     c) use buttons on the bottom of the form.\n\n"
           "     d) click the right button on the mouse.\n\n"
           "2. Right-clicking on the grid will bring up options for the question selected."_qs;
}

}  // namespace

ReorderWindow::ReorderWindow(QWidget* parent, Shell& shell)
    : QDialog(parent),
      shell_(shell),
      work_(shell.Work()),
      exam_(work_.Exam),
      rows_(new ReorderModel(this)),
      grid_(new ReorderGrid(rows_)),
      banner_(new TitleBanner),
      typeName_(MakeSubheading({}, u"lblQT"_qs)),
      groupMark_(MakeSubheading(u"This is a Group Question"_qs, u"txtGroup"_qs)) {
    NameWindow(this, u"frmreorder"_qs, u"Reorder Suite"_qs);
    // The actions come first, because the menu bar and the row menu are filled with the objects
    // made here.
    BuildActions();
    BuildLayout();
    BuildRowMenu();

    // Connected before the first Refresh, so that choosing row 0 already sets the labels and
    // actions.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ReorderWindow::ShowCurrentRow);
    connect(grid_, &ReorderGrid::doubleClicked, this, [this] { RunCommand([this] { MoveByNumber(); }); });
    connect(grid_, &ReorderGrid::RowDropped, this,
            [this](int source, int target) { RunCommand([&] { Move(source, target); }); });
    connect(grid_, &ReorderGrid::RowMenuRequested, this, [this](const QPoint& position) { rowMenu_->popup(position); });

    Refresh(0);
    grid_->setFocus();
    // A zero timer fires once the event loop runs, so the window opens before a message or hint
    // goes up over it.
    QTimer::singleShot(0, this, [this] { RunCommand([this] { Welcome(); }); });
}

void ReorderWindow::Welcome() {
    const std::vector<ReorderRow>& rows = rows_->Rows();
    // Only the first missing question is named; the grid shows each missing one in the danger
    // colour.
    if (const auto missing = std::ranges::find_if(rows, &ReorderRow::IsMissing); missing != rows.end())
        MessageBox(this, u"Unable to find Question %1."_qs.arg(missing->Number));
    ShowHint(this, shell_.HintState(), MovingHint(), kMovingHintNumber);
}

void ReorderWindow::Refresh(int row) {
    rows_->SetRows(ReadReorderRows(exam_, work_.Course.Bank(), work_.Printing));
    // This is where removing the last entry ends: the window closes with Accepted and no row is
    // set.
    if (exam_.IsEmpty()) {
        MessageBox(this, u"You Must first Select Some Questions"_qs);
        return accept();
    }
    banner_->Show(windowTitle(), work_.Exams.Store().CaptionOf(exam_), work_.User.Name);
    // Comes after SetRows, whose reset clears the current row. Callers may pass Position(), since
    // it is worked out before that reset.
    grid_->SetCurrentRow(row);
}

void ReorderWindow::ShowCurrentRow() {
    // Without a current row there is nothing to show, and Current would look up row -1.
    if (Position() < 0)
        return;
    const ReorderRow& row = Current();
    // An instruction that was found passes this test too, so it can be edited and previewed like a
    // question.
    const bool isInBank = !row.Entry.IsPageBreak() && !row.IsMissing;
    typeName_->setText(row.TypeName);
    groupMark_->setVisible(row.GroupNumber != 0);
    for (QAction* action : {edit_, goToEditor_})
        action->setEnabled(isInBank && shell_.Windows().ShowEditor);
    preview_->setEnabled(isInBank);
    setSpace_->setEnabled(isInBank);
    shortAnswer_->setEnabled(row.Entry.Type == QuestionType::MultipleChoice);
    // Qt flips the mark by itself on a click; setting it from the exam keeps the two in step, also
    // when another row becomes current.
    shortAnswer_->setChecked(exam_.IsShortAnswer(row.Entry.Id));
}

int ReorderWindow::Position() const {
    return grid_->CurrentRow();
}

const ReorderRow& ReorderWindow::Current() const {
    return rows_->RowAt(Position());
}

void ReorderWindow::Move(int source, int target) {
    MoveDialogs dialogs(this);
    // The value that MoveWithGroups returns is the row to highlight.
    Refresh(MoveWithGroups(exam_, source, target, dialogs));
}

void ReorderWindow::MoveByNumber() {
    const int number = MoveDialogs(this).AskQuestionNumber();
    // A 0 ends the command without a message, unlike a number that no row has.
    if (number == 0)
        return;
    const std::vector<ReorderRow>& rows = rows_->Rows();
    // The number typed is the one shown, not the row: question 3 in the sixth row of the grid is
    // found at index 5.
    const auto target = std::ranges::find(rows, number, &ReorderRow::Number);
    if (target == rows.end())
        return MessageBox(this, u"You have entered an invalid question number !"_qs);
    Move(Position(), static_cast<int>(target - rows.begin()));
}

void ReorderWindow::PutMultipleChoiceFirst() {
    const QString warning =
        u"The instructions in your exam will be moved to the top of the exam, and the Page Breaks will follow the "
        "multiple choice questions. Do you wish to continue?"_qs;
    // The warning speaks of instructions and page breaks, so an exam without them is reordered at
    // once.
    if (exam_.HasInstructionsOrPageBreaks() && !Confirm(this, warning))
        return;
    exam_.PutMultipleChoiceFirst();
    Refresh(Position());
}

void ReorderWindow::AddInstruction() {
    // When the editor returns no row, the current one stays highlighted.
    Refresh(ShowInstructionEditor(this, work_.Exams, Position()).value_or(Position()));
}

void ReorderWindow::AddPageBreak() {
    Refresh(InsertNewPageBreak(work_.Course, exam_, Position()));
}

void ReorderWindow::ToggleShortAnswer() {
    const QuestionId id = Current().Entry.Id;
    const bool on = !exam_.IsShortAnswer(id);
    // Made here for the print at hand, the conversion goes with the exam when it is saved, but asks for no save by
    // itself; a space that the teacher types does.
    const bool wasChanged = exam_.IsChanged();
    exam_.SetShortAnswer(id, on);
    // An exam with earlier unsaved changes keeps its mark. This must come before the space is
    // asked for, or a change made there would lose its mark as well.
    if (!wasChanged)
        exam_.MarkUnchanged();
    if (on)
        SetShortAnswerSpace(this, exam_, id);
    Refresh(Position());
}

void ReorderWindow::SetSpace() {
    SetShortAnswerSpace(this, exam_, Current().Entry.Id, NewAnswerSpace::KeepsChoices);
    Refresh(Position());
}

void ReorderWindow::Deselect() {
    const QuestionId id = Current().Entry.Id;
    const QString question = u"Are you sure you want to deselect question %1, question id: %2 from this exam?"_qs;
    if (!Confirm(this, question.arg(Current().NumberText(), id.Key())))
        return;

    // A question that is selected again gets its answer space back.
    const std::optional<ShortAnswerEntry> space = exam_.FindShortAnswer(id);
    exam_.RemoveAt(Position());
    // Read before the removal and written back after it, so that the space outlives the entry.
    if (space)
        exam_.SetAnswerSpace(*space);
    // The grid has not been reset yet, so Position still gives the place of the removed entry,
    // where the one that followed it, if any, now stands.
    Refresh(Position());
}

void ReorderWindow::EditQuestion() {
    const SelectedQuestion entry = Current().Entry;
    const int entriesBefore = exam_.EntryCount();
    const EditOutcome outcome = shell_.Windows().ShowEditor(this, shell_,
                                                            {.Caller = CallingSuite::Reorder,
                                                             .Opening = EditorOpening::Edit,
                                                             .Questions = {entry},
                                                             .ExamName = work_.Exams.Store().CaptionOf(exam_)});
    // An outcome without questions takes the edited one out of the exam.
    if (outcome.Questions.empty())
        exam_.Remove(entry.Id);
    // The bank may have changed in the editor, so the exam is read against it again before the
    // rows are built.
    exam_.Reread(work_.Course.Bank());
    // If the exam grew, its last entry is highlighted: with 10 entries before and 12 now, that is
    // row 11. Otherwise the row stays.
    Refresh(exam_.EntryCount() > entriesBefore ? exam_.EntryCount() - 1 : Position());
}

void ReorderWindow::PreviewQuestion() {
    const ReorderRow& row = Current();
    // Shifts the number to where printing starts to count, held to at least 1: with a first number
    // of 21, question 3 becomes 3 + 21 - 1 = 23, and with 0 or 1 it stays 3.
    const int number = row.Number + std::max(work_.Printing.FirstQuestionNumber, 1) - 1;
    PrintSingleQuestion(this, work_.Course, work_.Printing, row.Entry.Id, {.Number = number, .Exam = &exam_},
                        {.RemembersZoom = false});
}

void ReorderWindow::SaveExam() {
    // Done before saving, so that the numbers follow the present order.
    exam_.Renumber();
    SaveCurrentExam(this, work_.Exams);
    Refresh(Position());
}
