/*
 * Builds a row with a number field, an Add button and a preview box, and hands each numeric entry
 * to SelectionCommands as a question id. Enter in the field clicks the button, so both ways lead
 * to Add, which checks the text and then clears the field for the next number.
 */
#include "testmaker/selection/ui/catalog_id_panel.h"

#include <QRegularExpression>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/selection/ui/selection_commands.h"

namespace {

constexpr int kCatalogIdDigits = 7;

}  // namespace

CatalogIdPanel::CatalogIdPanel(SelectionCommands& commands)
    : ToolPanel(u"c1CatFrame"_qs),
      commands_(commands),
      number_(MakeLineEdit(u"txtQuestionID"_qs)),
      preview_(MakeCheckBox(u"ckEnablePreview"_qs, u"Preview"_qs)) {
    QLabel* caption = MakeSubheading(u"Add By Catalog ID"_qs);
    caption->setBuddy(number_);
    const QString prompt = u"Please enter the question id from the catalog..."_qs;
    number_->setPlaceholderText(prompt);
    number_->setToolTip(u"<b>Adding Questions By ID</b><br>"_qs + prompt);
    number_->setFixedWidth(fontMetrics().horizontalAdvance(prompt) + 40);
    QPushButton* add = MakePrimaryButton(u"btnAddIn"_qs, u"Add"_qs, u"list-add"_qs, [this] { Add(); });
    connect(number_, &QLineEdit::returnPressed, add, &QPushButton::click);
    SetContent(Row{caption, number_, add, preview_, Stretch{}}, u"btnClose"_qs);
    setFocusProxy(number_);
}

void CatalogIdPanel::Add() {
    static const QRegularExpression digits(u"^[0-9]+$"_qs);
    const QString typed = number_->text().trimmed();
    // An empty text, a sign or a decimal point gets the message instead. Longer numbers are cut to
    // their first seven digits, so 12345678 is taken as 1234567 and the conversion cannot overflow
    // an int.
    if (digits.match(typed).hasMatch())
        commands_.AddByCatalogId(QuestionId(typed.left(kCatalogIdDigits).toInt()), preview_->isChecked());
    else
        MessageBox(this, u"Please enter a numeric value into the text box."_qs);
    number_->clear();
    number_->setFocus();
}
