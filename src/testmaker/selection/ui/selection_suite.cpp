/*
 * Registers the selection window and the random drawing in the table of suites, so that other code
 * can open them without knowing their classes. AddSelectionSuites has to run before either entry
 * is called.
 */
#include "testmaker/selection/ui/selection_suite.h"

#include "questions/random/ui/random_dialog.h"
#include "testmaker/selection/ui/select_window.h"
#include "testmaker/shell/workspace.h"

namespace {

bool AddRandomQuestions(QWidget* parent, Shell& shell) {
    Workspace& work = shell.Work();
    RandomDialog dialog(parent, {.Course = work.Course,
                                 .Trees = work.Trees,
                                 .Random = work.Random,
                                 .Usable = work.Filter.TestForRandomDrawing(),
                                 .Present = work.Exam.QuestionIds(),
                                 .ExamQuestionCount = work.Exam.EntryCount()});
    // Cancelling leaves the exam untouched. True means that the dialog was accepted, even if
    // nothing was drawn.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    work.Exam.AddAll(dialog.Drawn(), work.Course.Bank());
    return true;
}

}  // namespace

void AddSelectionSuites(Suites& suites) {
    suites.MakeSelection = [](Shell& shell) { return new SelectWindow(shell); };
    suites.ShowRandom = AddRandomQuestions;
}
