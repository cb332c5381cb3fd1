/*
 * Carries out what the menus, toolbar and panels ask for: a command changes the exam or opens a
 * window through the shell, then decides which list and row to show. ReviewExam lists the exam,
 * the browser's Resume returns to the bank, and the state's GoTo and GoToRow pick the row. The
 * exam and its context are references into the shell's workspace, so windows opened with the same
 * shell work on the same exam. Commands on the current question rely on the caller to offer them
 * when there is one.
 */
#include "testmaker/selection/ui/selection_commands.h"

#include "common/ui/message_box.h"
#include "exams/ui/add_by_id_dialog.h"
#include "exams/ui/answer_space_dialog.h"
#include "exams/ui/exam_commands.h"
#include "platform/widgets/commands.h"
#include "questions/display/course_display.h"
#include "questions/generated/ui/generated_questions_window.h"
#include "testmaker/selection/question_facts.h"
#include "testmaker/selection/selection_state.h"
#include "testmaker/selection/ui/bank_browser.h"
#include "testmaker/shell/workspace.h"
#include "trees/node_labels.h"
#include "trees/ui/family_tree_selector.h"

SelectionCommands::SelectionCommands(QWidget* parent, Shell& shell, SelectionState& state, BankBrowser& browser)
    : parent_(parent),
      shell_(shell),
      context_(shell.Work().Exams),
      exam_(shell.Work().Exam),
      state_(state),
      browser_(browser) {}

void SelectionCommands::NewExam() {
    // Browsing starts afresh only when the exam was really cleared; otherwise the exam and the
    // list stay as they are.
    if (ClearCurrentExam(parent_, context_))
        browser_.Start(true);
}

void SelectionCommands::SaveExam() {
    if (exam_.IsEmpty())
        return MessageBox(parent_, u"You need to have an exam opened."_qs, Icon::Information, u"Cannot Save"_qs);
    // Numbers are brought up to date before saving, so that the stored exam carries them.
    exam_.Renumber();
    SaveCurrentExam(parent_, context_);
}

void SelectionCommands::LoadExam(ExamId id) {
    // A failed or cancelled retrieval leaves the present view alone, and so does a loaded exam
    // without entries, because ReviewExam does nothing for an empty one.
    if (RetrieveExam(parent_, context_, id))
        ReviewExam();
}

void SelectionCommands::LoadExamFromDisk() {
    if (LoadExamFile(parent_, context_))
        ReviewExam();
}

void SelectionCommands::ShowSummary() {
    if (exam_.IsEmpty())
        return MessageBox(parent_, u"You must select questions to move on!"_qs);
    shell_.Windows().ShowSummary(parent_, shell_);
}

void SelectionCommands::ShowPrinting() {
    // Printing opens for an empty exam as well; it then gets 0 in place of the selector's state
    // tree.
    shell_.Windows().ShowPrinting(parent_, shell_, exam_.IsEmpty() ? 0 : browser_.Selector().CurrentStateTreeID());
}

void SelectionCommands::ShowReorderSuite() {
    shell_.Windows().ShowReorder(parent_, shell_);
    state_.Reread();  // Instructions can be reworded there.
}

void SelectionCommands::ToggleView() {
    // The view is tested first, so that a user in the selected view or a group preview can get
    // back to the bank even when the exam has become empty.
    if (state_.View() != SelectionView::Browsing)
        browser_.Resume();
    else if (exam_.IsEmpty())
        MessageBox(parent_, u"You must first select some questions."_qs);
    else
        ReviewExam();
}

void SelectionCommands::ReviewExam() {
    if (!exam_.IsEmpty())
        state_.ListExam();
}

void SelectionCommands::AddOrRemoveCurrent() {
    if (state_.IsCurrentInExam())
        RemoveCurrent();
    else if (exam_.AddWithCompanions(state_.CurrentId(), context_.Bank()) == AddResult::NotInBank)
        MessageBox(parent_, u"This question is no longer in the bank."_qs, Icon::Exclamation, u"Unable to add"_qs);
}

void SelectionCommands::RemoveCurrent() {
    // In the selected view a row number is also a position in the exam, and a page break has to be
    // removed by position because it is not a question. In the other views the row says nothing
    // about the exam, so the view must be tested before the exam is indexed.
    if (state_.View() == SelectionView::Selected && exam_.At(state_.CurrentRow()).IsPageBreak())
        exam_.RemoveAt(state_.CurrentRow());
    else
        exam_.RemoveWithCompanions(state_.CurrentId());
}

void SelectionCommands::RemoveCurrentAfterAsking() {
    const QString question = u"Are you sure you wish to remove Question ID: %1 from the exam?"_qs;
    if (Confirm(parent_, question.arg(state_.CurrentId().Number()), u"Are you sure?"_qs, Icon::Critical))
        RemoveCurrent();
}

void SelectionCommands::AddCurrentGroup() {
    exam_.AddGroup(state_.CurrentId(), context_.Bank());
}

// Refuses a question that is already present, asks before adding an exiled one, then adds and
// shows it. With preview the companions come along and the browser shows the question; without it
// the question is added alone and the exam's list is used.
void SelectionCommands::AddByCatalogId(QuestionId id, bool preview) {
    if (exam_.Contains(id)) {
        return MessageBox(parent_, u"Question already exists in the current exam."_qs, Icon::Information,
                          u"Cannot Add"_qs);
    }
    const bool exiled = context_.ListedExiles.contains(id) || context_.IsExiled(id);
    if (exiled && !Confirm(parent_, u"This question has been exiled. Are you sure you want to add it?"_qs))
        return;
    const AddResult result = preview ? exam_.AddWithCompanions(id, context_.Bank()) : exam_.Add(id, context_.Bank());
    if (result != AddResult::Added) {
        return MessageBox(parent_, u"The Question number you entered does not exist."_qs, Icon::Exclamation,
                          u"Unable to add"_qs);
    }
    if (preview)
        return browser_.ShowQuestion(id);
    // The list has to be the exam's before GoTo looks for the id, since the rows listed while
    // browsing need not contain it.
    if (state_.View() == SelectionView::Browsing)
        ReviewExam();
    state_.GoTo(id);
}

void SelectionCommands::AddListedNonGroupQuestions() {
    const WaitCursor busy;
    // The filtering works on a copy, so the rows on display are untouched. With rows 11, 12 and 13
    // and 12 in a group, 11 and 13 are passed on.
    std::vector<QuestionId> questions = state_.Rows();
    std::erase_if(questions, [this](QuestionId id) { return context_.Bank().IsGrouped(id); });
    exam_.AddAll(questions, context_.Bank());
    state_.GoToRow(state_.RowCount() - 1);
}

void SelectionCommands::AddAllBelowChosenNode() {
    int added = 0;
    // Node 0 stands for no choice; the message then reports 0 added questions. The wait cursor
    // lives in this inner scope, so it is gone before the message box opens.
    if (const StandardKey node = browser_.ChosenNode(); node.Node != 0) {
        const WaitCursor busy;
        added = exam_.AddAll(CollectNodeQuestionIDs(context_.Course, node, {}), context_.Bank());
    }
    MessageBox(parent_, u"Added %1 questions."_qs.arg(added), Icon::Exclamation);
}

void SelectionCommands::AddOrRemoveByIds() {
    // Leaving the selected view first means that the view is browsing when the dialog closes, so
    // the test below can bring the exam back if its questions changed.
    if (state_.View() == SelectionView::Selected)
        browser_.Resume();
    // Comparing the ids before and after catches removals as well as additions, and a dialog
    // closed without effect does not switch the view.
    const std::vector<QuestionId> before = exam_.QuestionIds();
    AddByIdDialog(parent_, context_, ExamPrintingOf(shell_)).exec();
    if (exam_.QuestionIds() != before && state_.View() == SelectionView::Browsing)
        ReviewExam();
}

bool SelectionCommands::AddAtRandom() {
    return shell_.Windows().ShowRandom(parent_, shell_);
}

void SelectionCommands::Move(const ExamMove& move) {
    // A move without a warning is applied at once; with one, any answer but OK leaves the exam
    // unchanged. ApplyTo gives the row to select afterwards.
    if (!move.Warning.isEmpty() &&
        MessageBox(parent_, move.Warning, Buttons::OkCancel, Icon::Information, move.WarningTitle) != Reply::Ok)
        return;
    state_.GoToRow(move.ApplyTo(exam_));
}

// Called by the two format toggles, so that choosing a format for a question that is not selected
// yet also selects it.
void SelectionCommands::EnsureCurrentIsInExam() {
    exam_.AddAll({state_.CurrentId()}, context_.Bank());
}

void SelectionCommands::ToggleShortAnswer() {
    // The batch lasts to the end of the function and so spans both the adding and the setting. The
    // wanted value is read before the question is added.
    const CurrentExam::Batch batch(exam_);
    const bool on = !exam_.IsShortAnswer(state_.CurrentId());
    EnsureCurrentIsInExam();
    exam_.SetShortAnswer(state_.CurrentId(), on);
}

void SelectionCommands::SetAnswerSpace() {
    SetShortAnswerSpace(parent_, exam_, state_.CurrentId());
}

void SelectionCommands::ToggleColumns() {
    const QuestionId id = state_.CurrentId();
    // Only the switch to one column needs the question in the exam. If the format is not one
    // column, the question is added, ToggleColumns returns OneColumn and the message says 1
    // column; the way back skips the adding.
    if (exam_.ColumnFormatOf(id) != ColumnFormat::OneColumn)
        EnsureCurrentIsInExam();
    MessageBox(parent_, exam_.ToggleColumns(id) == ColumnFormat::OneColumn
                            ? u"This question will now appear in 1 column."_qs
                            : u"This question will now appear in 2 columns."_qs);
}

void SelectionCommands::EditQuestion(EditorOpening opening) {
    // The row and the row count are noted before the editor opens, because the list is rebuilt
    // afterwards.
    const int row = state_.CurrentRow();
    const int rowsBefore = state_.RowCount();
    const EditRequest request{.Caller = CallingSuite::Selection,
                              .Opening = opening,
                              .Questions = {MakeSelectedQuestion(*state_.Current())},
                              .ExamName = SourceExamText(context_.Course, *state_.Current()).replace(u'\n', u"   "_qs)};
    const EditOutcome outcome = shell_.Windows().ShowEditor(parent_, shell_, request);
    // While browsing a node the list is fetched again through the browser; with no viewed node, or
    // in another view, the state rereads what it has.
    if (state_.View() == SelectionView::Browsing && browser_.ViewedNode().Node != 0)
        browser_.Resume();
    else
        state_.Reread();

    // GoTo stands last because it moves the selection as well as answering whether the id was
    // found; it must not run unless a new question was saved.
    const bool showsNewQuestion =
        outcome.SavedNewQuestion && !outcome.Questions.empty() && state_.GoTo(outcome.Questions.back().Id);
    // Without a new question to show, a longer list suggests something was appended. With 12 rows
    // before and 13 now, row 12 is selected; with 12 still, the old row returns.
    if (!showsNewQuestion)
        state_.GoToRow(state_.RowCount() > rowsBefore ? state_.RowCount() - 1 : row);
}

namespace {

/// The generated-questions window's questions go into the current exam.
class ExamTarget : public GeneratedQuestionsTarget {
public:
    // Holds references only, so it must not outlive the exam or the bank; GenerateQuestions keeps
    // it on the stack for one call.
    ExamTarget(CurrentExam& exam, const QuestionBank& bank) : exam_(exam), bank_(bank) {}

    bool Contains(QuestionId id) const override { return exam_.Contains(id); }
    // The interface has no way to return a result, so the outcome of the add is dropped on
    // purpose.
    void Add(QuestionId id) override { (void)exam_.Add(id, bank_); }
    void Remove(QuestionId id) override { exam_.Remove(id); }
    std::vector<QuestionId> Questions() const override { return exam_.QuestionIds(); }
    int Count() const override { return exam_.EntryCount(); }

private:
    CurrentExam& exam_;
    const QuestionBank& bank_;
};

}  // namespace

void SelectionCommands::GenerateQuestions() {
    Workspace& work = shell_.Work();
    const OpenCourse& course = work.Course;
    // The viewed node is the starting point and remains in use when a generated question is shown
    // for which no filing is found. For other questions the activity stays at its default.
    StandardKey node = browser_.ViewedNode();
    MathActivityId activity;
    // From a generated question, more like it: its own activity, under the node where it is filed.
    if (const QuestionId shown = state_.CurrentId(); !shown.IsBlank() && IsGeneratedQuestion(course.Bank(), shown)) {
        activity = ActivityOfQuestion(course, shown);
        if (const auto filed = course.Classifications().Find(ClassificationRow::ByQuestion, shown))
            node = filed->Key;
    }
    ExamTarget target(exam_, course.Bank());
    ShowGeneratedQuestions(parent_, {.Course = course,
                                     .Node = node,
                                     .Category = GetNodeText(course, node),
                                     .Range = course.UserMadeRange(),
                                     .Random = work.Random,
                                     .Target = target,
                                     .Activity = activity,
                                     .Display = DisplayOptionsOf(course)});
    // As after any adding, the teacher sees the exam, where the new questions are: the filter hides them elsewhere.
    ReviewExam();
}

bool SelectionCommands::CanGenerateQuestions() const {
    const OpenCourse& course = shell_.Work().Course;
    const QuestionId shown = state_.CurrentId();
    // The blank test comes first, so the bank is asked about real ids only. GenerateQuestions
    // applies this same condition when it chooses where to start.
    return HasNodeActivities(course, browser_.ViewedNode()) ||
           (!shown.IsBlank() && IsGeneratedQuestion(course.Bank(), shown));
}
