/*
 * Shows a dialog with two one-line markup editors, one above the other, and joins their contents
 * into one tagged rich text. Numerator and denominator are told apart by baseline: the first is
 * raised and the second lowered, with no sign between them. A cancelled dialog and two empty lines
 * both give an empty text, which the caller can take as nothing to insert.
 */
#include "questions/editing/ui/fraction_dialog.h"

#include <QKeyEvent>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/editing/ui/markup_editor.h"

namespace {

/// One line of a fraction. Enter belongs to the dialog.
class FractionBox : public MarkupEditor {
public:
    FractionBox(const EditorSettings& settings, const QString& name, const QString& caption) : MarkupEditor(settings) {
        setObjectName(name);
        setAccessibleName(caption);
        SetIndentOffered(false);
        setLineWrapMode(NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        SetVisibleLines(1);
        setFixedHeight(minimumHeight() + 4);
    }

    // Enter can't break the line, but a paste can, so breaks are taken out here. The given
    // position replaces any superscript or subscript set within the line.
    RichText TextAt(Baseline position) const {
        return RemoveLineBreaks(Content(), false).Restyle([=](TextStyle& style) { style.Position = position; });
    }

protected:
    // An ignored key press passes on to the parent widget, and so reaches the dialog, where Enter
    // presses the default button.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->ignore();
        else
            MarkupEditor::keyPressEvent(event);
    }
};

}  // namespace

RichText AskForFraction(QWidget* parent, const EditorSettings& settings, const DialogRun& run) {
    // The dialog lives on the stack, so the lines must be read before this function returns; the
    // handlers may refer to it because RunDialog returns first.
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmFrac"_qs, u"Insert Fraction"_qs);
    auto* numerator = new FractionBox(settings, u"txtNumerator"_qs, u"Numerator"_qs);
    auto* denominator = new FractionBox(settings, u"txtDenominator"_qs, u"Denominator"_qs);
    // A window that a line opens, as its symbols, runs where the fraction does.
    numerator->SetDialogRun(run);
    denominator->SetDialogRun(run);
    auto* bar = new QFrame;
    bar->setFixedHeight(2);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::WindowText);

    Column{
        MakeLabel(u"Right-click in text boxes for formatting options."_qs, u"lblInstructions"_qs),
        Card(Column{
            Aligned(MakeSubheading(u"Numerator"_qs), Qt::AlignHCenter),
            numerator,
            bar,
            denominator,
            Aligned(MakeSubheading(u"Denominator"_qs), Qt::AlignHCenter),
        }),
        ButtonRow({MakePrimaryButton(u"cmdOK"_qs, u"OK"_qs, {}, [&] { dialog.accept(); }), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    numerator->setFocus();
    if (RunDialog(dialog, run) != QDialog::Accepted)
        return {};

    const RichText parts = numerator->TextAt(Baseline::Raised).Append(denominator->TextAt(Baseline::Lowered));
    // One filled line is enough: 1 over 2 becomes <frac>, a raised 1, a lowered 2 and </frac>, and
    // with no denominator the lowered part is just absent.
    return parts.IsEmpty() ? parts : RichText(u"<frac>").Append(parts).Append(u"</frac>");
}
