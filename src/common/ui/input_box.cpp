/*
 * Builds and runs a one-line text prompt, and a whole-number prompt on top of it. Each box is made
 * afresh, run through the shared runner that SetInputBoxRun sets, and read once it is accepted.
 * The number prompt loops over the text prompt, offering the rejected text again until it parses
 * or the user cancels. A runner set later affects only boxes opened after it.
 */
#include "common/ui/input_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "common/ui/application.h"
#include "common/ui/box_growth.h"
#include "common/ui/message_box.h"
#include "platform/system/text_encoding.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

constexpr int kFieldWidth = 320;
constexpr int kLongestNumber = 4;

DialogRun inputBoxRun;

}  // namespace

void SetInputBoxRun(DialogRun run) {
    inputBoxRun = std::move(run);
}

std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& text,
                                const InputOptions& options) {
    QDialog dialog(parent);
    // An empty title would show the name of the binary.
    NameWindow(&dialog, u"frmInputBox"_qs, options.Title.isEmpty() ? ProgramTitle() : options.Title);
    const double growth = BoxGrowth(dialog.screen());

    QLineEdit* field = MakeLineEdit(u"txtInput"_qs, text);
    field->setAccessibleName(prompt);
    // A WidthFactor of 1.5 at a growth of 1 gives 320 * 1.5 = 480 pixels.
    field->setMinimumWidth(qRound(kFieldWidth * options.WidthFactor * growth));
    if (options.MaxLength > 0)
        field->setMaxLength(options.MaxLength);
    if (options.Password)
        field->setEchoMode(QLineEdit::Password);
    if (options.Number)
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    // Refusal is asked again at the click, since its answer may rest on more than the text and
    // have changed since the last edit.
    QPushButton* ok = MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, {}, [&] {
        if (!options.Refusal || options.Refusal(field->text()).isEmpty())
            dialog.accept();
    });
    QLabel* refusal = MakeParagraph({}, u"lblRefusal"_qs);
    SetTextColor(refusal, QColor(0xB0, 0x00, 0x20));
    refusal->hide();
    const auto check = [&options, field, ok, refusal] {
        const QString reason = options.Refusal ? options.Refusal(field->text()) : QString();
        refusal->setText(reason);
        refusal->setVisible(!reason.isEmpty());
        ok->setEnabled(reason.isEmpty());
    };
    QObject::connect(field, &QLineEdit::textChanged, &dialog, check);
    // The signal reports only later changes, so the starting text needs this first check to set
    // the OK button.
    check();
    Column{
        MakeParagraph(QString(prompt).remove(u'\r'), u"lblPrompt"_qs),
        field,
        refusal,
        ButtonRow({ok, options.CanCancel ? MakeCancelButton(&dialog) : nullptr}),
    }
        .AttachTo(&dialog);
    GrowBox(dialog, growth);
    // The window follows its layout's size, so it makes room when the refusal appears and shrinks
    // when it goes.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    field->setFocus(Qt::OtherFocusReason);
    if (options.SelectAll)
        field->selectAll();

    // Esc rejects a dialog even without a Cancel button, so callers can get nothing back when
    // CanCancel is false.
    if (RunDialog(dialog, inputBoxRun) != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

// Has the signature of InputOptions::Refusal, so it can be passed there directly.
QString UnstorableTextRefusal(const QString& text) {
    const QString unstorable = CharactersOutsideWindows1252(text);
    return unstorable.isEmpty() ? QString() : u"These characters cannot be stored: %1"_qs.arg(unstorable);
}

std::optional<int> InputBoxInteger(QWidget* parent, const QString& prompt, int value, const InputOptions& options) {
    InputOptions number = options;
    number.Number = true;
    std::optional<QString> text = QString::number(value);
    while ((text = InputBox(parent, prompt, *text, number))) {
        const QString typed = text->trimmed();
        if (typed.isEmpty())
            return 0;
        bool numeric = false;
        const double number = typed.toDouble(&numeric);
        // The parser also accepts "inf" and "nan", which have no whole number to return.
        if (!numeric || !std::isfinite(number))
            MessageBox(parent, u"Please enter a number."_qs, Icon::Exclamation);
        else if (typed.size() > kLongestNumber || std::abs(number) > 9999)
            MessageBox(parent, u"Input value is too large"_qs, Icon::Exclamation);
        else
            return static_cast<int>(std::nearbyint(number));
    }
    return std::nullopt;
}
