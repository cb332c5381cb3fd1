/*
 * Shows the question counts of a chosen tree as a list of text lines, which can be printed or
 * copied, and exports them as CSV. A change of tree recounts at once, while a change of the title
 * limit waits on a timer. Printing and copying use the lines as last listed, but the export counts
 * afresh with the limit then in the box. Picking a font also sets the limit that goes with it.
 */
#include "testmaker/study/ui/count_window.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>

#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/pages/page_canvas.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/ui/print_preview.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/workspace.h"
#include "trees/tree_nodes.h"
#include "trees/tree_preferences.h"
#include "trees/ui/family_tree_selector.h"

namespace {

constexpr int kLongestLimit = 253;
// Each font size is paired with a limit, the larger letters with the shorter titles.
constexpr int kSmallFontPoints = 7;
constexpr int kSmallFontLimit = 57;
constexpr int kLargeFontPoints = 10;
constexpr int kLargeFontLimit = 36;

}  // namespace

CountWindow::CountWindow(QWidget* parent, Shell& shell)
    : QDialog(parent),
      shell_(shell),
      course_(shell.Work().Course),
      selector_(new FamilyTreeSelector(course_)),
      limit_(MakeSpinBox(u"txtLimit"_qs, 0, kLongestLimit, kSmallFontLimit)),
      output_(new QListView),
      vertical_(MakeCheckBox(u"chkExportVertical"_qs, u"Export classifications &vertically"_qs)) {
    NameWindow(this, u"frmCount"_qs, u"Subtopic Counting Doodad"_qs);
    output_->setObjectName(u"lstOutput"_qs);
    output_->setModel(&lines_);
    // The marker, id and count stand at the end of each line, where shortening it with dots would
    // hide them.
    output_->setTextElideMode(Qt::ElideNone);
    output_->setEditTriggers(QListView::NoEditTriggers);
    BuildLayout();
    resize(1000, 680);
    ChooseFont(kSmallFontPoints, kSmallFontLimit);
    // The tree must be chosen before the first listing, which asks the selector for it.
    selector_->Init(ReadTreePreferences(course_).LastStateTreeID);
    RefreshList();

    const auto refresh = [this] { RunCommand([this] { RefreshList(); }); };
    limitSettled_.setSingleShot(true);
    limitSettled_.callOnTimeout(this, refresh);
    // The signals are connected only after the first listing, so setting up the limit and the tree
    // above causes no second one. Each change restarts the second of waiting, so three quick steps
    // of the spin box lead to a single recount.
    connect(limit_, &QSpinBox::valueChanged, this, [this] { limitSettled_.start(1000); });
    connect(selector_, &FamilyTreeSelector::TreeIDChanged, this, refresh);
}

void CountWindow::BuildLayout() {
    QRadioButton* small = MakeRadioButton(u"optSmallFont"_qs, u"Small Font"_qs, true);
    QRadioButton* large = MakeRadioButton(u"optLargeFont"_qs, u"Large Font"_qs);
    connect(small, &QRadioButton::clicked, this, [this] { ChooseFont(kSmallFontPoints, kSmallFontLimit); });
    connect(large, &QRadioButton::clicked, this, [this] { ChooseFont(kLargeFontPoints, kLargeFontLimit); });
    QPushButton* report =
        MakeButton(u"btnPrintStandards"_qs, u"Print Standard Tree"_qs, u"document-preview"_qs, [this] { PrintTree(); });
    // PrintTree() calls this function without testing it, and relies on the button being disabled
    // when there is none.
    report->setEnabled(bool(shell_.Windows().ShowTreeReport));
    QPushButton* orphans =
        MakeButton(u"cmdOrphans"_qs, u"&List Orphans"_qs, {}, [this] { shell_.Windows().ShowOrphans(this, shell_); });
    orphans->setEnabled(bool(shell_.Windows().ShowOrphans));
    // Takes the lines as they were last listed, so a limit changed within the past second may not
    // show in them yet.
    const auto copy = [this] { QApplication::clipboard()->setText(lines_.stringList().join(u"\r\n")); };

    Column{
        Row{Grow(Card(selector_)),
            Grow(Card(Column{Row{small, large, Stretch{}, report},
                             Row{u"Limit to"_qs, limit_, u"characters from each category title"_qs, Stretch{}}}))},
        Grow(output_),
        ButtonRow({vertical_, MakeButton(u"cmdExport"_qs, u"&Export"_qs, u"document-export"_qs, [this] { Export(); }),
                   MakeButton(u"cmdCopy"_qs, u"&Copy"_qs, u"edit-copy"_qs, copy),
                   MakePrimaryButton(u"cmdPrint"_qs, u"&Print"_qs, u"document-print"_qs, [this] { PrintLines(); })},
                  {orphans}),
    }
        .AttachTo(this);
}

void CountWindow::ChooseFont(int points, int limit) {
    output_->setFont(QFont(u"Liberation Mono"_qs, points));
    // A new value starts the timer through valueChanged, so the list follows a second later. If
    // the limit already has this value, there is no signal and no recount.
    limit_->setValue(limit);
}

void CountWindow::RefreshList() {
    const WaitCursor busy;
    // Each refresh reads the whole tree again, so questions filed in the meantime are counted.
    lines_.setStringList(Count().Lines(limit_->value()));
}

SubtopicCounts CountWindow::Count() const {
    return {course_, selector_->CurrentTreeID()};
}

void CountWindow::PrintLines() {
    PageCanvas canvas(kLetterPaper, windowTitle());
    canvas.Style.Font = {.Family = u"Courier New"_qs, .Size = 5};
    for (const QString& line : lines_.stringList())
        canvas.Paragraph(line);
    const QString printer = course_.Home().Setting(u"Printing"_qs, u"CurrentPrinterDevice"_qs);
    // The outcome of the printing is dropped on purpose, as nothing here depends on it.
    std::ignore = PrintDocument(this, canvas.Finish(), {printer});
}

void CountWindow::PrintTree() {
    const int tree = selector_->CurrentTreeID();
    // A tree without categories is reported here and never reaches the report.
    if (!HasChildNodes(course_, {tree, kRootNode}))
        return MessageBox(this, u"Standard Tree Not Found."_qs, Icon::Information, u"Error"_qs);
    const QString title = selector_->CurrentTreeType() == TreeType::Classification ? selector_->ZorvaneTreeTitle()
                                                                                   : selector_->StateTreeTitle();
    shell_.Windows().ShowTreeReport(this, shell_, tree, u"%1   [%2]"_qs.arg(course_.Name(), title));
}

void CountWindow::Export() {
    const QString path =
        ShowSaveDialog(this, u"Export Classifications"_qs, u"Comma Separated Values (*.csv)"_qs, {}, u"csv"_qs);
    // An empty path means that the user cancelled, so no message follows.
    if (path.isEmpty())
        return;
    try {
        WriteTextFile(
            path, Count().Csv(limit_->value(), vertical_->isChecked() ? CsvLayout::Vertical : CsvLayout::Horizontal));
    } catch (const Failure& failure) {
        return MessageBox(this, u"Error writing classifications to .CSV file.\n\n"_qs + MessageOf(failure),
                          Icon::Critical);
    }
    MessageBox(this, u"Classifications exported successfully to \"%1\"."_qs.arg(path), Icon::Information);
}
