/*
 * Builds the page that edits the texts printed above and below the exam: a header card, a footer
 * card and a check box for the border lines. The controls made through OptionControls write to the
 * print settings and are refreshed from them, so an edit and a check box that share one footer
 * cell stay in step without knowing each other. The extra header space goes another way: it is
 * read from the installation and stored there. The Go On / Stop button opens a dialog that works
 * on the options directly.
 */
#include "platform/widgets/window_stack.h"
#include "printing/schemes/option_rules.h"
#include "printing/schemes/ui/go_on_stop_dialog.h"
#include "printing/schemes/ui/option_pages.h"

namespace {

using S = PrintSettings;

// A name's place here is also the place of its cell in kRunningTextCells, so both must keep the
// same order. The words become part of control names too, such as txtHeaderLeft0.
const QStringList kCellNames{u"Left"_qs, u"Center"_qs, u"Right"_qs};

// The pair of `line` and cell makes a PrintOption that reaches one cell inside a running text. The
// accessible name joins both, as in "Footer Left", because the visible caption names the cell
// alone.
QLineEdit* CellEdit(const OptionControls& controls, const QString& name, const QString& description,
                    RunningText S::*line, int cell) {
    QLineEdit* edit = controls.Text(name, {line, kRunningTextCells[cell]});
    edit->setAccessibleName(description + u' ' + kCellNames[cell]);
    return edit;
}

QWidget* ExtraSpaceBox(const PrintOptions& options) {
    const Installation& home = options.Context().Home();
    QCheckBox* box = MakeCheckBox(u"chkExtraSpace"_qs, u"Add extra header space"_qs, GetExtraHeader(home));
    // When storing fails, the box returns to its state before the click. setChecked does not emit
    // clicked, so this does not store a second time. `home` is held by reference and must outlive
    // the box.
    QObject::connect(box, &QCheckBox::clicked, box, [box, &home](bool on) {
        if (!SetExtraHeader(home, on))
            box->setChecked(!on);
    });
    return OnlyIf(options.OfficeEdition(), box);
}

QWidget* HeaderCard(const OptionControls& controls) {
    Row cells;
    for (int cell = 0; cell < kCellNames.size(); ++cell) {
        const QString name = u"txtHeader"_qs + kCellNames[cell];
        cells.Add(Grow(Column{kCellNames[cell] + u':',
                              CellEdit(controls, name + u'0', u"First header line"_qs, &S::Header1, cell),
                              CellEdit(controls, name + u'1', u"Second header line"_qs, &S::Header2, cell)}));
    }
    QWidget* later = SideBySide(controls.Radios(u"optHeaderLine2"_qs, &S::HeadersAfterFirstPage,
                                                {u"Top center header only"_qs, u"Full headers"_qs, u"No headers"_qs}));
    return Card(u"Header"_qs,
                Column{cells, Space{2},
                       u"Headers to print after first page (full headers are always printed on first page):"_qs,
                       Row{Grow(later), ExtraSpaceBox(controls.Options)}});
}

Column FooterCell(const OptionControls& controls, int cell, const OptionControls::Condition& hasVersions) {
    const auto text = kRunningTextCells[cell];
    QLineEdit* edit = CellEdit(controls, u"txtFooter"_qs + kCellNames[cell], u"Footer"_qs, &S::Footer, cell);
    // The box has no setting of its own: its state is read from the text of the cell. Ticking it
    // replaces whatever the cell held, and clearing it empties the cell.
    QCheckBox* page = controls.Check(u"chkPageNumber%1"_qs.arg(cell), u"Display Page Number"_qs,
                                     {[text](const S& s) { return HasPageNumber(s.Footer.*text); },
                                      [text](S& s, bool on) { s.Footer.*text = on ? kPageNumberCell : QString(); }});
    // Works on the same cell text as the page number box, so ticking it overwrites a page number.
    // The label is made in the style that is set at the moment of the tick.
    QCheckBox* version = controls.Check(
        u"chkVersionNumber%1"_qs.arg(cell), u"Display Version Number"_qs,
        {[text](const S& s) { return HasVersionLabel(s.Footer.*text); },
         [text](S& s, bool on) { s.Footer.*text = on ? VersionLabelCell(s.VersionLabelStyle) : QString(); }});
    controls.EnableWhen(version, hasVersions);
    return Column{kCellNames[cell] + u':', edit, page, version};
}

QWidget* FooterCard(const OptionControls& controls, QString& imageFolder,
                    const OptionControls::Condition& hasVersions) {
    Row cells;
    for (int cell = 0; cell < kCellNames.size(); ++cell)
        cells.Add(Grow(FooterCell(controls, cell, hasVersions)));
    QWidget* labels = SideBySide(controls.Radios(u"optVersionNumber"_qs, &S::VersionLabelStyle,
                                                 {u"Version A, B, C..."_qs, u"Version 1, 2, 3..."_qs}));
    controls.EnableWhen(labels, hasVersions);
    // The lambda refers to the PrintOptions object itself and not to `controls`, a handle that may
    // be gone by the time of the click.
    QPushButton* signs = MakeButton(u"cmdGoOnStop"_qs, u"Go On / Stop Images..."_qs, u"insert-image"_qs,
                                    [labels, &options = controls.Options, &imageFolder] {
                                        // The window is looked up at the click, since `labels` is
                                        // not yet part of one while the page is being built.
                                        GoOnStopDialog dialog(labels->window(), options, imageFolder);
                                        (void)RunProgramDialog(dialog);
                                        options.MarkCurrentScheme();
                                    });
    QLabel* hint =
        MakeHint(u"Add section breaks to your exam to decide where Stop images will appear."_qs, u"lblGoOnStop"_qs);
    return Card(u"Footer"_qs,
                Column{cells, Space{2}, Row{u"Version Labels:"_qs, Grow(labels)}, Row{signs, Grow(hint)}});
}

}  // namespace

QWidget* MakeHeaderFooterPage(const OptionControls& controls, bool hasVersions, QString& imageFolder) {
    // The condition is tested again after each change: with `hasVersions` false, going from 1
    // version to 2 enables the label controls, and going back disables them without clearing the
    // footer.
    return Column{
        HeaderCard(controls),
        FooterCard(controls, imageFolder, [hasVersions](const S& s) { return hasVersions || s.Versions > 1; }),
        Card(controls.Check(u"chkHeaderFooterLines"_qs, u"Display Header / Footer Border Lines"_qs,
                            &S::HeaderFooterLines)),
        Stretch{},
    }
        .ToWidget(kControlSpacing);
}
