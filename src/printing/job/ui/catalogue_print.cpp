/*
 * Prints catalogues of questions, either through the preview or straight to a file.
 * PrintSubtopicQuestions() gathers a subtopic's questions and passes them to PrintCatalogue(),
 * which derives the catalogue's settings and request and then picks the way out. Both ways end in
 * a CatalogueOutcome, by which a caller with several catalogues can tell whether to go on.
 * PreparePdfCatalogue() comes before a run to files, as it settles the printer and the root
 * folder.
 */
#include "printing/job/ui/catalogue_print.h"

#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/pages/ui/printers.h"

namespace {

CatalogueOutcome OutcomeOf(const PrintRunOutcome& run) {
    // Tested first, as a test that was laid out keeps its result even when the run is then
    // cancelled in the preview or at the printer.
    if (run.CancelledAll)
        return CatalogueOutcome::CancelledAll;
    return run.Result ? CatalogueOutcome::Done : CatalogueOutcome::NothingPrinted;
}

CatalogueOutcome WriteToFile(QWidget* parent, const PrintContext& context, const PrintRequest& request,
                             const CatalogueFile& file) {
    const PrintRunOutcome run = LayOutWithProgress(parent, context, request, {.Caption = file.Section.Caption()});
    if (!run.Result)
        return OutcomeOf(run);
    const OutputResult written = WriteCatalogueSection(run.Result.Document, file.Root, file.Section, file.AsPostScript);
    if (written)
        return CatalogueOutcome::Done;
    MessageBox(parent, written.Error, Icon::Critical);
    // Ends the whole run, so that a caller with many catalogues need not show the same message for
    // each.
    return CatalogueOutcome::CancelledAll;
}

Reply AskToUsePdfPrinter(QWidget* parent) {
    const QString question =
        u"The current printer is not '%1'.\n\nThe current printer must be set to a printer that outputs .PS files when "
        "'Print-to-File' is selected for this feature to produce valid output.\n\nWould you like to set the current "
        "printer to '%1'?"_qs;
    return MessageBox(parent, question.arg(kPdfFilePrinter), Buttons::YesNoCancel, Icon::Critical);
}

}  // namespace

CatalogueOutcome PrintSubtopicQuestions(QWidget* parent, const PrintContext& context, StandardKey subtopic,
                                        CatalogueGroups groups, const QuestionTest& usable,
                                        const CatalogueOptions& options) {
    // Asks about all questions filed there, usable or not. Where some are filed but the list still
    // comes out empty, PrintCatalogue() returns NothingPrinted without a message.
    if (!HasOwnQuestions(context.Course, subtopic)) {
        MessageBox(parent, u"Unable to locate id %1 in table StanQues."_qs.arg(subtopic.Text()), Icon::Critical,
                   u"PrintTest"_qs);
        return CatalogueOutcome::NothingPrinted;
    }
    return PrintCatalogue(parent, context, SubtopicCatalogueQuestions(context.Course, subtopic, groups, usable),
                          options);
}

CatalogueOutcome PrintCatalogue(QWidget* parent, const PrintContext& context, const std::vector<QuestionId>& questions,
                                const CatalogueOptions& options) {
    if (questions.empty())
        return CatalogueOutcome::NothingPrinted;
    const PrintSettings settings = CatalogueSettings(context.Settings);
    // Carries the changed copy of the settings, so the caller's own stay as they were for the next
    // catalogue.
    const PrintContext own{context.Course, settings, context.Random, context.Pictures};
    const PrintRequest request = CatalogueRequest(context.Course, questions, options.AlwaysAscending);
    // UnitName and CanPrint play no part on this path, which shows no preview.
    if (options.File)
        return WriteToFile(parent, own, request, *options.File);
    return OutcomeOf(PrintTest(parent, own, request, {.UnitName = options.UnitName, .CanPrint = options.CanPrint}));
}

std::optional<QString> PreparePdfCatalogue(QWidget* parent, const Installation& installation, PrintSettings& settings) {
    // An empty name stands for the system's default printer, so that one is compared instead.
    if ((settings.PrinterName.isEmpty() ? DefaultPrinterName() : settings.PrinterName) != kPdfFilePrinter) {
        const Reply reply = AskToUsePdfPrinter(parent);
        // Only Cancel gives up; No keeps the current printer and still goes on to the folder.
        if (reply == Reply::Cancel)
            return std::nullopt;
        if (reply == Reply::Yes)
            settings.PrinterName = kPdfFilePrinter;
    }

    const QString section = u"General"_qs;
    const QString key = u"PDFCatLoc"_qs;
    const QString root = BrowseForFolder(
        parent, u"Browse to the root folder that will contain the hierarchical PDF folder structure:"_qs,
        installation.Setting(section, key));
    // A printer changed above stays changed in the settings even when the folder is not chosen.
    if (root.isEmpty())
        return std::nullopt;
    // Stored only once a folder is chosen, so a cancelled dialog leaves the earlier one to start
    // from next time.
    installation.SetSetting(section, key, root);
    return root;
}
