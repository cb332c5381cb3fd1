/*
 * Takes the exam from the chosen settings to paper or preview. Run first turns away or confirms
 * settings that would give a useless printout, then plans and prints the versions, and only if
 * some were delivered updates the kept settings and offers to save. It prints from a copy of the
 * settings, so what is decided for one run does not stay, and lasting changes go through the
 * options. After saving or reordering, the answer counts are loaded again from the exam's entries.
 * The context and the random source are held by reference and must outlive the window.
 */
#include "printing/schemes/ui/printing_window.h"

#include <algorithm>

#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/system/files.h"
#include "printing/reports/ui/save_after_print.h"
#include "printing/schemes/exam_versions.h"
#include "printing/schemes/option_rules.h"
#include "printing/schemes/ui/option_pages.h"

namespace {

/// 1 for an exam that is not in the Vault.
int StoredFirstNumber(const ExamContext& context) {
    if (context.Exam.Id().IsBlank())
        return 1;
    const std::vector<ExamQuestionRow> rows = context.Store().Rows(context.Exam.Id());
    // The smallest number is taken without relying on the order of the rows: 7, 5, 6 give 5. An
    // exam without rows has to be caught first, since the minimum of an empty range is undefined.
    return rows.empty() ? 1 : std::ranges::min(rows, {}, &ExamQuestionRow::Number).Number;
}

/// The exam now has the order that was printed, and a key or teacher's copy that follows must match it.
void HoldPrintedOrder(PrintSettings& settings) {
    // Several versions have no single order that the settings could hold.
    if (settings.Versions > 1)
        return;
    // Arranging again moves nothing, and brings the headings.
    const bool arranged = settings.Order == QuestionOrder::ByCategories && !settings.MultipleChoiceFirst;
    // Must come after the test above, which needs the order as the teacher chose it, and before
    // the line below, which puts ByCategories back.
    LeaveOrderAsIs(settings);
    if (arranged)
        settings.Order = QuestionOrder::ByCategories;
}

// Only Yes lets the run go on; any other reply ends it before anything is printed.
bool ConfirmKeyWithoutTest(QWidget* parent) {
    const QString question =
        u"The exam will be scrambled anew, so this answer key will not match any test that you have printed before.\n\n"
        "For the key of a test that you printed and saved, leave its questions and answers as is.\n\n"
        "Do you wish to continue anyway?"_qs;
    return MessageBox(parent, question, Buttons::YesNo, Icon::Exclamation, {}, 2) == Reply::Yes;
}

}  // namespace

PrintingWindow::PrintingWindow(QWidget* parent, const ExamContext& context, PrintSettings& settings,
                               RandomSource& random, QString& imageFolder, ReorderCommand reorder)
    : PrintingSuiteFrame(parent, context, settings, imageFolder),
      context_(context),
      random_(random),
      reorder_(std::move(reorder)) {
    QPushButton* reorderButton =
        MakeButton(u"cmdReorder"_qs, u"Reorder Questions\\Instructions..."_qs, u"view-sort"_qs, [this] { Reorder(); });
    // The button is hidden without a command, because calling an empty std::function throws. The
    // member is tested and not the parameter, which has been moved from by now.
    ShowTabs(MakeGeneralPage(controls_), options_.HasStoredVersions(), OnlyIf(bool(reorder_), reorderButton));
    LoadAnswerCounts(context.Exam.Entries());
}

void PrintingWindow::Run(PrintTarget target) {
    if (!CheckHasQuestions(context_.Exam.Entries()))
        return;
    // A copy, so that the first number confirmed below holds for this run and the teacher's own
    // setting stays.
    PrintSettings settings = options_.Settings();
    if (VersionsLackShuffling(settings)) {
        MessageBox(this,
                   u"You must choose to randomize either questions or answers when producing multiple versions of an "
                   "exam."_qs,
                   Icon::Exclamation);
        return;
    }
    // The question comes up only when the key lacks its test, and before the one about the first
    // number.
    if (KeyLacksItsTest(settings) && !ConfirmKeyWithoutTest(this))
        return;
    settings.FirstQuestionNumber = ConfirmedFirstNumber();

    const std::vector<PrintRunOutcome> outcomes =
        DeliveredVersions(PrintVersions(this, {context_.Course, settings, random_},
                                        PlanExamVersions(context_.Course, context_.Exam, settings), target));
    // Nothing was delivered, so the kept settings stay as they are and there is nothing to save.
    if (outcomes.empty())
        return;
    // Remembers the printer of the last version. Reset is turned into AsIs in the kept settings,
    // so the next run does not start with another reset.
    options_.Adjust([&](PrintSettings& kept) {
        kept.PrinterName = outcomes.back().PrinterName;
        if (kept.Answers == AnswerOrdering::Reset)
            kept.Answers = AnswerOrdering::AsIs;
    });

    OfferToSave(outcomes);
    // A preview never leads to the export. With several versions the summary of the last one is
    // offered.
    if (target == PrintTarget::Printer && settings.QuestionSummary && settings.ExportSummary)
        OfferSummaryExport(outcomes.back().Result.QuestionSummary);
}

void PrintingWindow::OfferToSave(const std::vector<PrintRunOutcome>& outcomes) {
    std::vector<ExamEntries> printed;
    for (const PrintRunOutcome& outcome : outcomes)
        printed.push_back(outcome.Result.PrintedEntries());
    // HoldPrintedOrder changes the settings only if the prompt calls back. The counts are loaded
    // after the prompt because it may have changed the exam.
    PromptSaveAfterPrint(this, context_, std::move(printed), [this] { options_.Edit(HoldPrintedOrder); });
    LoadAnswerCounts(context_.Exam.Entries());
}

void PrintingWindow::Reorder() {
    if (context_.Exam.IsEmpty()) {
        MessageBox(this, u"You have no questions selected."_qs, Icon::Exclamation, u"No Questions in Exam"_qs);
        return;
    }
    // Set before the command runs, so that the next printing keeps the order made there and does
    // not arrange the questions again.
    options_.Edit([](PrintSettings& settings) { settings.Order = QuestionOrder::AsIs; });
    reorder_(this);
    LoadAnswerCounts(context_.Exam.Entries());
}

int PrintingWindow::ConfirmedFirstNumber() {
    const int chosen = options_.Settings().FirstQuestionNumber;
    // The store is asked only in the office edition and when the teacher has not chosen a number
    // above 1. A chosen 5 is used without a question. With 1 chosen and 21 stored the teacher is
    // asked: Yes gives 21, No gives 1.
    const int stored = options_.OfficeEdition() && chosen <= 1 ? StoredFirstNumber(context_) : 1;
    const QString question =
        u"The questions for this exam start from %1. Do you wish to print the exam starting at %1?"_qs.arg(stored);
    return stored > 1 && Confirm(this, question, u"Confirm Beginning Question Number"_qs) ? stored : chosen;
}

void PrintingWindow::OfferSummaryExport(const QString& summary) {
    if (!Confirm(this, u"Would you like to save the question summary?"_qs))
        return;
    // Checked before the file dialog, so that no name is asked for when there is nothing to write.
    if (summary.isEmpty()) {
        MessageBox(this, u"Question Summary was not printed."_qs, Icon::Information, u"No Question Summary"_qs);
        return;
    }
    const QString path = ShowSaveDialog(this, u"Export to CSV"_qs, u"CSV Files (*.csv)"_qs, {}, u"csv"_qs);
    // An empty path writes nothing. The text gets a closing line break, so that its last row ends
    // like a complete line.
    if (!path.isEmpty())
        WriteTextFile(path, summary + u"\r\n"_qs);
}
