/*
 * Shows a document page by page and carries out what the teacher picks: printing, saving as PDF,
 * exporting the summary, classifying or moving on. The options decide which buttons are built and
 * whether the page buttons turn pages or close the window. PageView holds the document, page and
 * zoom; its signals bring the label, the buttons and the zoom box up to date, while the controls
 * only ask it to change. A button that ends the preview with a result goes through Leave, which
 * records the choice for the caller, and every way out passes through done, where the zoom is
 * kept.
 */
#include "printing/ui/print_preview_window.h"

#include <QScreen>

#include <algorithm>
#include <array>

#include "common/installation.h"
#include "common/ui/box_growth.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/pages/ui/page_view.h"
#include "platform/pages/ui/printers.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

// Besides filling the list, these are the only stored zooms that StartingZoom takes up again.
constexpr std::array kZoomChoices{50, 75, 100, 150, 200};
constexpr QSize kPreferredSize(1120, 1000);
constexpr int kBarMargin = 10;
const QString kZoomSection = u"Printing"_qs;
const QString kZoomKey = u"Test Zoom"_qs;

// List entries, the box's text and the stored setting share this form, so that findText can match
// them.
QString Percent(int zoom) {
    return u"%1%"_qs.arg(zoom);
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(QWidget* parent, const Installation& installation, PageDocument document,
                                       PreviewOptions options)
    : QDialog(parent),
      installation_(installation),
      options_(std::move(options)),
      view_(new PageView),
      pageLabel_(MakeSubheading({}, u"lblpage"_qs)),
      status_(MakeLabel({}, u"lblStatus"_qs)),
      zoom_(MakeComboBox(u"cmbZoom"_qs)),
      useDefaultPrinter_(MakeCheckBox(u"ckUseDefaultPrinter"_qs, u"Use Default Printer"_qs)) {
    NameWindow(this, u"frmPreview"_qs, u"Print Preview"_qs);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    view_->setObjectName(u"pageView"_qs);
    view_->setFrameShape(QFrame::NoFrame);

    Column{
        BuildOutputControls(),
        options_.AsksForClassification ? BuildClassifyControls() : nullptr,
        Divider(),
        Grow(view_),
        Divider(),
        BuildViewControls(),
    }
        .Spacing(0)
        .AttachTo(this, 0);
    // Enter in the zoom box must never print.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // In a dialog a push button is an auto-default one unless told otherwise, so clearing the
        // default alone would not do. The loop has to follow the layout, which makes the buttons
        // its search finds.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Connected before the document and zoom are set, so that signals sent by those calls already
    // reach the label and the box. ShowPageNumber also needs the page buttons, which
    // BuildViewControls has made by now.
    connect(view_, &PageView::PageChanged, this, &PrintPreviewWindow::ShowPageNumber);
    connect(view_, &PageView::ZoomChanged, this, [this](int zoom) {
        // A zoom outside the list, such as 130, gives index -1 and would leave the box blank; the
        // next line then writes "130%". Neither call emits the signals that lead to
        // ApplyTypedZoom, so this does not run in a circle.
        zoom_->setCurrentIndex(zoom_->findText(Percent(zoom)));
        zoom_->setEditText(Percent(zoom));
    });
    view_->SetDocument(std::move(document));
    // Follows SetDocument because StartingZoom may look at the first page's paper.
    view_->SetZoom(StartingZoom());
    view_->setFocus();
    // Where boxes are read from across the room, the preview grows with the class's screen as they do: its buttons and
    // texts, and the room it takes, as much of the screen as that allows.
    const double growth = BoxGrowth(screen());
    GrowBox(*this, growth);
    // The page number keeps a font of its own, which grows likewise.
    if (growth > 1) {
        QFont font = pageLabel_->font();
        font.setPointSizeF(font.pointSizeF() * growth);
        pageLabel_->setFont(font);
        // BuildViewControls measured this width in the smaller font, so it is taken anew.
        pageLabel_->setMinimumWidth(pageLabel_->fontMetrics().horizontalAdvance(u"Page: 000 of 000"_qs));
    }
    // Without growth, a screen with 1920 by 1040 available allows 1766 by 957, and the window
    // opens at 1120 by 957.
    resize((kPreferredSize * growth).boundedTo(screen()->availableSize() * 0.92));
}

QWidget* PrintPreviewWindow::BuildOutputControls() {
    Row row;
    if (options_.CanPrint) {
        row.Add(MakePrimaryButton(u"cmdPrintAll"_qs, u"&Print All Pages"_qs, u"document-print"_qs,
                                  [this] { PrintAllPages(); }));
        row.Add(
            MakeButton(u"cmdPrintPage"_qs, u"Pr&int This Page"_qs, u"document-print"_qs, [this] { PrintThisPage(); }));
    }
    // Independent of CanPrint: a catalogue that may not be printed still gets these two buttons in
    // the office edition.
    if (options_.OfficeEdition) {
        auto* pdf = MakeButton(u"btnPrintToPDF"_qs, u"P&DF"_qs, u"document-save"_qs, [this] { PrintToPdf(); });
        pdf->setToolTip(u"Print all pages to PDF"_qs);
        auto* csv = MakeButton(u"btnExportToCSV"_qs, u"CS&V"_qs, u"document-export"_qs, [this] { ExportSummary(); });
        csv->setToolTip(u"Export the question summary to CSV"_qs);
        row.Add(pdf).Add(csv);
    }
    row.Add(useDefaultPrinter_).Add(Stretch{});
    // Destination reads this box whatever the options say, so it is hidden rather than done
    // without.
    if (!options_.CanPrint)
        useDefaultPrinter_->hide();

    const QString& unit = options_.UnitName;
    // With the unit "Version" the buttons read "Cancel This Version" and "Cancel All Versions".
    // This one rejects without recording a choice, so choice_ keeps its starting value.
    row.Add(MakeButton(u"cmdCancel"_qs, unit.isEmpty() ? u"&Cancel"_qs : u"&Cancel This "_qs + unit,
                       u"dialog-cancel"_qs, [this] { reject(); }));
    if (!unit.isEmpty()) {
        row.Add(MakeButton(u"cmdCancelAll"_qs, u"Cancel &All %1s"_qs.arg(unit), u"process-stop"_qs,
                           [this] { Leave(PreviewChoice::CancelledAll); }));
    }
    return row.ToWidget(kBarMargin);
}

QWidget* PrintPreviewWindow::BuildClassifyControls() {
    // The index names the button and finds its caption in ClassifyCaptions; where that list is too
    // short, the caption given here stands. A list of one entry thus replaces only the first.
    const auto button = [this](int index, const QString& caption, PreviewChoice choice) {
        return MakeButton(u"cmdClassify%1"_qs.arg(index), options_.ClassifyCaptions.value(index, caption), {},
                          [this, choice] { Leave(choice); });
    };
    QWidget* group =
        Row{
            MakeSubheading(options_.ClassifyPrompt.isEmpty() ? u"Classify Question As..."_qs : options_.ClassifyPrompt),
            button(0, u"Choose a Classification..."_qs, PreviewChoice::ChooseClassification),
            button(1, u"Skip Question for now"_qs, PreviewChoice::SkipQuestion),
            button(2, u"Unflag Question Forever"_qs, PreviewChoice::UnflagQuestion),
            Stretch{},
        }
            .ToWidget();
    group->setObjectName(u"classifyGroup"_qs);
    group->setContentsMargins(kBarMargin, 0, kBarMargin, kBarMargin);
    return group;
}

QWidget* PrintPreviewWindow::BuildViewControls() {
    backButtons_ = {MakePageButton(u"cmdFirst"_qs, u"<< &First"_qs, PreviewChoice::FirstQuestion),
                    MakePageButton(u"cmdBack"_qs, u"< &Back"_qs, PreviewChoice::PreviousQuestion)};
    forwardButtons_ = {MakePageButton(u"cmdNext"_qs, u"&Next >"_qs, PreviewChoice::NextQuestion),
                       MakePageButton(u"cmdLast"_qs, u"&Last >>"_qs, PreviewChoice::LastQuestion)};
    pageLabel_->setAlignment(Qt::AlignCenter);
    // Room for three-digit numbers keeps the buttons beside the label from shifting as the pages
    // turn.
    pageLabel_->setMinimumWidth(pageLabel_->fontMetrics().horizontalAdvance(u"Page: 000 of 000"_qs));

    for (const int zoom : kZoomChoices)
        zoom_->addItem(Percent(zoom));
    zoom_->setEditable(true);
    zoom_->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn a typed 15 into "150%".
    zoom_->setCompleter(nullptr);
    zoom_->setMinimumContentsLength(5);
    connect(zoom_, &QComboBox::activated, this, &PrintPreviewWindow::ApplyTypedZoom);
    // The signal above covers a pick from the list; this one covers typed text, on Enter or when
    // the box loses the focus.
    connect(zoom_->lineEdit(), &QLineEdit::editingFinished, this, &PrintPreviewWindow::ApplyTypedZoom);
    QLabel* zoomLabel = MakeLabel(u"&Zoom:"_qs);
    zoomLabel->setBuddy(zoom_);

    return Row{
        Grow(status_),
        backButtons_[0],
        backButtons_[1],
        pageLabel_,
        forwardButtons_[0],
        forwardButtons_[1],
        Grow(Row{Stretch{}, zoomLabel, zoom_}),
    }
        .ToWidget(kBarMargin);
}

QPushButton* PrintPreviewWindow::MakePageButton(const QString& name, const QString& caption, PreviewChoice step) {
    return MakeButton(name, caption, {}, [this, step] { Step(step); });
}

int PrintPreviewWindow::StartingZoom() const {
    // A missing setting reads as 100. A stored 75% is used as it is, while 130%, which is not in
    // the list, starts at 100. Only a value without a positive number lets the paper decide below.
    const int stored = LeadingInteger(installation_.Setting(kZoomSection, kZoomKey, u"100"_qs));
    if (stored > 0)
        return std::ranges::count(kZoomChoices, stored) > 0 ? stored : 100;
    const std::vector<Page>& pages = view_->Document().Pages;
    // An empty document counts as letter paper and so starts at 100.
    const QSize paper = pages.empty() ? kLetterPaper : pages.front().Paper;
    return paper == kLegalPaper ? 75 : paper == kLetterPaper ? 100 : 150;
}

void PrintPreviewWindow::ApplyTypedZoom() {
    const int typed = LeadingInteger(zoom_->currentText());
    // Text without a positive number falls back on the zoom in use.
    view_->SetZoom(typed > 0 ? typed : view_->Zoom());
}

void PrintPreviewWindow::Step(PreviewChoice step) {
    // The window knows only the one question, so the caller has to fetch another and open a new
    // preview.
    if (options_.StepsThroughQuestions)
        Leave(step);
    else if (step == PreviewChoice::FirstQuestion)
        view_->ShowPage(1);
    else if (step == PreviewChoice::LastQuestion)
        view_->ShowPage(view_->Document().PageCount());
    else
        view_->ShowPage(view_->PageNumber() + (step == PreviewChoice::NextQuestion ? 1 : -1));
}

void PrintPreviewWindow::ShowPageNumber() {
    const int page = view_->PageNumber();
    const int count = view_->Document().PageCount();
    // If the first page bears the number 5 and there are three pages, the label says "Page: 1 of
    // 3" and the status "Page 5 of 7".
    const int offset = options_.FirstPageNumber - 1;
    pageLabel_->setText(u"Page: %1 of %2"_qs.arg(page).arg(count));
    // The status band gives the number the page bears when printed; where numbering starts at 1 that is the label's
    // own, and it would only say the page twice.
    status_->setText(offset == 0 ? QString() : u"Page %1 of %2"_qs.arg(page + offset).arg(count + offset));

    const auto enable = [this](const std::vector<QPushButton*>& buttons, bool possible) {
        for (QPushButton* button : buttons) {
            // Left to itself the focus would pass to the next button, and one more space bar would press that.
            if (!possible && button->hasFocus())
                view_->setFocus();
            button->setEnabled(possible);
        }
    };
    // When stepping through questions all four buttons stay on, as the page number says nothing
    // about whether another question follows.
    enable(backButtons_, options_.StepsThroughQuestions || page > 1);
    enable(forwardButtons_, options_.StepsThroughQuestions || page < count);
}

// Not a mere getter: with the box ticked, each call also tells PrinterChanged the default
// printer's name, before anything is printed. Call it once per print.
PrintDestination PrintPreviewWindow::Destination() const {
    PrintDestination destination = options_.Destination;
    if (useDefaultPrinter_->isChecked()) {
        destination.PrinterName = DefaultPrinterName();
        if (options_.PrinterChanged)
            options_.PrinterChanged(destination.PrinterName);
    }
    return destination;
}

void PrintPreviewWindow::PrintAllPages() {
    // After a cancelled or failed print the preview stays open.
    if (PrintDocument(this, view_->Document(), Destination()))
        Leave(PreviewChoice::Printed);
}

void PrintPreviewWindow::PrintThisPage() {
    const PageDocument& document = view_->Document();
    if (document.Pages.empty())
        return;
    const PageDocument page{document.Title, {document.Pages[view_->PageNumber() - 1]}};
    const PrintDestination destination = Destination();
    // Extra copies are left out on purpose: two of them would bring this single page out three
    // times. The preview stays open for further pages.
    std::ignore = PrintDocument(this, page, {.PrinterName = destination.PrinterName, .FileName = destination.FileName});
}

void PrintPreviewWindow::PrintToPdf() {
    // Goes straight to the file dialog, past Destination, so neither the printer box nor the extra
    // copies count and each page is saved once.
    const PdfOutcome outcome = SaveAsPdf(this, view_->Document(), options_.Destination.FileName);
    // Cancelling the file dialog closes the preview too; only a failure keeps it open for another
    // try.
    if (outcome != PdfOutcome::Failed)
        Leave(outcome == PdfOutcome::Saved ? PreviewChoice::Printed : PreviewChoice::Cancelled);
}

void PrintPreviewWindow::ExportSummary() {
    if (options_.QuestionSummary.isEmpty()) {
        MessageBox(this, u"Question Summary was not printed."_qs, Icon::Information, u"No Question Summary"_qs);
        return;
    }
    const QString path = ShowSaveDialog(this, u"Export to CSV"_qs, u"CSV Files (*.csv)"_qs, {}, u"csv"_qs);
    if (!path.isEmpty())
        WriteTextFile(path, options_.QuestionSummary + u"\r\n"_qs);
}

void PrintPreviewWindow::Leave(PreviewChoice choice) {
    // Set before accept, which closes the window and lets the caller read the choice.
    choice_ = choice;
    accept();
}

void PrintPreviewWindow::done(int result) {
    // Accepting, rejecting, Escape and the title bar's close button all end here, so the zoom is
    // kept however the window is left.
    if (options_.RemembersZoom)
        installation_.SetSetting(kZoomSection, kZoomKey, Percent(view_->Zoom()));
    QDialog::done(result);
}
