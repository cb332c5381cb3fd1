/*
 * Offers five fixed zooms and a typed one for a preview pane. A fixed button sets its zoom and
 * closes the panel, while "Other" only moves to the text field, where Enter sets the zoom and
 * closes. The pane holds the zoom in force, and the panel reads it back whenever the pane has
 * drawn.
 */
#include "testmaker/selection/ui/zoom_panel.h"

#include <QButtonGroup>

#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/selection/ui/preview_pane.h"

namespace {

// The group id of "Other". It stays clear of the fixed buttons, whose ids are their percentages.
constexpr int kCustomZoom = 0;

}  // namespace

ZoomPanel::ZoomPanel(PreviewPane& preview)
    : ToolPanel(u"c1Zoom"_qs),
      preview_(preview),
      options_(new QButtonGroup(this)),
      custom_(MakeLineEdit(u"txtZoomCustom"_qs)) {
    Row row{MakeSubheading(u"Zoom"_qs)};
    for (const int percent : {50, 75, 100, 150, 200}) {
        QRadioButton* option = MakeRadioButton(u"optZoom%1"_qs.arg(percent), QString::number(percent) + u'%');
        options_->addButton(option, percent);
        RunOnClick(option, [this, percent] {
            preview_.SetZoom(percent);
            Close();
        });
        row.Add(option);
    }
    QRadioButton* other = MakeRadioButton(u"optZoomCustom"_qs, u"Other:"_qs);
    options_->addButton(other, kCustomZoom);
    RunOnClick(other, [this] {
        custom_->setFocus();
        custom_->selectAll();
    });
    custom_->setAccessibleName(u"Zoom"_qs);
    custom_->setFixedWidth(72);
    connect(custom_, &QLineEdit::returnPressed, this, [this] {
        preview_.SetZoom(LeadingInteger(custom_->text()));
        ShowZoom();  // What was typed may have been held to the zoom that was already set.
        Close();
    });
    SetContent(row.Add(other).Add(custom_).Add(Stretch{}).Spacing(14), u"btnCloseZoom"_qs);
    setFocusProxy(custom_);
    connect(&preview, &PreviewPane::Drawn, this, &ZoomPanel::ShowZoom);
}

void ZoomPanel::ShowZoom() {
    // A zoom that has a button of its own leaves the choice as it is: "Other" with 40 typed stays chosen at 50%.
    QAbstractButton* option = options_->button(preview_.Zoom());
    // At 110 no button has that id, so "Other" is chosen. At 150 the button is checked only while
    // none is, as when the panel is new.
    if (!option)
        options_->button(kCustomZoom)->setChecked(true);
    else if (!options_->checkedButton())
        option->setChecked(true);
    custom_->setText(QString::number(preview_.Zoom()) + u'%');
    custom_->selectAll();
}
