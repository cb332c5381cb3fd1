/*
 * Supplies the callbacks with which a window previews a question or opens the printing window.
 * They hold the shell by reference, so it must outlive them, and they ask it for its workspace or
 * windows at each call.
 */
#include "printing/job/ui/print_run.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/workspace.h"

namespace {

PreviewStep PreviewQuestion(QWidget* parent, Workspace& work, QuestionId id, int number) {
    const std::optional<PreviewChoice> choice =
        PrintSingleQuestion(parent, work.Course, work.Printing, id, {.Number = number, .Exam = &work.Exam},
                            {.StepsThroughQuestions = true});
    // A preview that returns no choice counts as cancelled, which ends in Close like every choice
    // not listed.
    switch (choice.value_or(PreviewChoice::Cancelled)) {
        case PreviewChoice::FirstQuestion: return PreviewStep::First;
        case PreviewChoice::PreviousQuestion: return PreviewStep::Previous;
        case PreviewChoice::NextQuestion: return PreviewStep::Next;
        case PreviewChoice::LastQuestion: return PreviewStep::Last;
        default: return PreviewStep::Close;
    }
}

}  // namespace

ExamPrinting ExamPrintingOf(Shell& shell) {
    ExamPrinting printing;
    printing.PreviewQuestion = [&shell](QWidget* parent, QuestionId id, int number) {
        return PreviewQuestion(parent, shell.Work(), id, number);
    };
    // Without a printing entry the callback stays empty, so callers must test it first.
    if (shell.Windows().ShowPrinting)
        printing.ShowPrintingSuite = [&shell](QWidget* parent) { shell.Windows().ShowPrinting(parent, shell, 0); };
    return printing;
}
