/*
 * Leads through four steps: print a sample sheet, choose the offset that looks best, print a check
 * of it, and store it. Verify and Save both take their number from ChosenOffset, which reports bad
 * input itself, so they merely stop when it returns nothing. Only Save writes the setting; the
 * sheets go out through PrintDocument and leave the window open.
 */
#include "printing/ui/font_calibration_window.h"

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/layout/font_calibration.h"
#include "printing/ui/print_preview.h"

FontCalibrationWindow::FontCalibrationWindow(QWidget* parent, const Installation& installation, QString printerName)
    : QDialog(parent),
      installation_(installation),
      printerName_(std::move(printerName)),
      offsets_(MakeComboBox(u"cmbOffset"_qs)),
      custom_(MakeLineEdit(u"txtCustom"_qs)) {
    NameWindow(this, u"frmCalibrate"_qs, u"Zorvane Font Calibration Tool"_qs);
    for (const int offset : CalibrationOffsets())
        offsets_->addItem(QString::number(offset));
    offsets_->setCurrentText(u"0"_qs);
    // ChosenOffset prefers the typed text, so a pick from the list has to empty that box or it
    // would have no effect. The signal comes from the user's picks alone, even of the entry
    // already shown.
    connect(offsets_, &QComboBox::activated, custom_, &QLineEdit::clear);

    auto* sample = MakeButton(u"cmdSample"_qs, u"&Print Calibration Sample"_qs, u"document-print"_qs,
                              [this] { Print(CalibrationSample()); });
    auto* verify = MakeButton(u"cmdVerify"_qs, u"&Verify My Selection"_qs, u"document-print"_qs, [this] { Verify(); });
    auto* save =
        MakePrimaryButton(u"cmdSave"_qs, u"&Save Changes And Exit"_qs, u"document-save"_qs, [this] { Save(); });
    auto* cancel = MakeButton(u"cmdCancel"_qs, u"Cancel Calibration"_qs, u"dialog-cancel"_qs, [this] { reject(); });

    Column{
        Card(u"Step 1:"_qs, sample),
        Card(u"Step 2:"_qs,
             Form{{u"Select the best aligned sample:"_qs, offsets_}, {u"Or enter a custom offset here:"_qs, custom_}}),
        Card(u"Step 3:"_qs, verify),
        Card(u"Step 4:"_qs, save),
        ButtonRow({cancel}),
    }
        .AttachTo(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<int> FontCalibrationWindow::ChosenOffset() {
    // With 0 in the list and -3 typed, -3 is parsed and the list is not looked at.
    const std::optional<int> offset =
        ParseFontOffset(custom_->text().isEmpty() ? offsets_->currentText() : custom_->text());
    if (!offset) {
        MessageBox(this, u"The custom offset must be a whole number from -32768 to 32767."_qs, Icon::Exclamation);
        custom_->setFocus();
        custom_->selectAll();
    }
    return offset;
}

void FontCalibrationWindow::Print(const PageDocument& sheet) {
    // The result can be dropped because PrintDocument has already reported a failure. Only the
    // printer's name is given, so the sheet is printed once, without extra copies.
    std::ignore = PrintDocument(this, sheet, {printerName_});
}

void FontCalibrationWindow::Verify() {
    if (const std::optional<int> offset = ChosenOffset())
        Print(CalibrationCheck(*offset));
}

void FontCalibrationWindow::Save() {
    const std::optional<int> offset = ChosenOffset();
    if (!offset)
        return;
    // The window closes only once the value is stored; after a failure the choice is still there
    // for another try.
    if (installation_.SetSetting(u"Printing"_qs, u"QylFontOffset"_qs, QString::number(*offset)))
        accept();
    else
        MessageBox(this, u"The offset could not be saved in %1."_qs.arg(installation_.SettingsFile()), Icon::Critical);
}
