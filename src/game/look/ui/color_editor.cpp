/*
 * Edits a colour scheme in place and shows the selected element in a sample. The list's current
 * row is the element that everything else works on: a change of row repaints the sample, and the
 * two colour buttons write into the scheme and repaint it again. OK just closes, since the changes
 * are already made; reject undoes them from the copy taken at the start.
 */
#include "game/look/ui/color_editor.h"

#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

// `scheme_` refers to the caller's scheme, which must outlive the dialog, while `kept_` is a copy
// made before any change.
ColorEditor::ColorEditor(QWidget* parent, ColorScheme& scheme, ColorPicker pick)
    : QDialog(parent),
      scheme_(scheme),
      kept_(scheme),
      pick_(std::move(pick)),
      elements_(new QListWidget),
      sample_(new QFrame),
      sampleText_(MakeLabel(u"Sample Text"_qs, u"lblSample"_qs)) {
    NameWindow(this, u"frmColor"_qs, u"Color Scheme"_qs);
    if (!pick_)
        pick_ = [](QWidget* owner, const QColor& current, const QString& title) {
            return QColorDialog::getColor(current, owner, title);
        };
    elements_->setObjectName(u"lstElements"_qs);
    // Rows are added in element order, so that a row number can be used directly as an element
    // index.
    for (int element = 0; element < ColorScheme::kElementCount; ++element)
        elements_->addItem(ColorScheme::ElementName(element));
    sample_->setObjectName(u"picSample"_qs);
    // Without this a plain child frame does not paint its palette's Window colour, and the
    // background sample would not show.
    sample_->setAutoFillBackground(true);
    sample_->setMinimumSize(220, 90);
    auto* sampleLayout = new QVBoxLayout(sample_);
    sampleText_->setAlignment(Qt::AlignCenter);
    QFont font = sampleText_->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    sampleText_->setFont(font);
    sampleLayout->addWidget(sampleText_);
    connect(elements_, &QListWidget::currentRowChanged, this, [this] { ShowElement(); });

    Column{Row{Grow(elements_),
               Column{sample_, MakeButton(u"cmdBack"_qs, u"&Background Color..."_qs, {}, [this] { ChooseBack(); }),
                      MakeButton(u"cmdText"_qs, u"&Text Color..."_qs, {}, [this] { ChooseText(); }), Stretch{},
                      MakeButton(u"cmdReset"_qs, u"&Reset"_qs, {}, [this] { Reset(); })}},
           Row{Stretch{}, MakePrimaryButton(u"cmdOK"_qs, u"OK"_qs, {}, [this] { accept(); }), MakeCancelButton(this)}}
        .AttachTo(this);
    // Must come after the connection above: the move to row 0 is what paints the first sample.
    elements_->setCurrentRow(0);
    resize(560, 380);
}

void ColorEditor::ShowElement() {
    // The list reports -1 when no row is current; that is taken as the first element.
    const int element = std::max(elements_->currentRow(), 0);
    QPalette colors = sample_->palette();
    colors.setColor(QPalette::Window, scheme_.Back(element));
    sample_->setPalette(colors);
    SetTextColor(sampleText_, scheme_.Text(element));
}

void ColorEditor::ChooseBack() {
    const int element = std::max(elements_->currentRow(), 0);
    const QColor chosen = pick_(this, scheme_.Back(element), ColorScheme::ElementName(element));
    // An invalid colour means the choice was cancelled, and the old one stays. QColor's equality
    // also compares the colour model, so a colour picked as HSV is converted to RGB, like the
    // defaults.
    if (chosen.isValid())
        scheme_[element].Back = chosen.toRgb();
    ShowElement();
}

void ColorEditor::ChooseText() {
    const int element = std::max(elements_->currentRow(), 0);
    const QColor chosen = pick_(this, scheme_.Text(element), ColorScheme::ElementName(element));
    if (chosen.isValid())
        scheme_[element].Text = chosen.toRgb();
    ShowElement();
}

void ColorEditor::Reset() {
    if (!Confirm(this, u"Are you sure you want to reset to the default color scheme?"_qs, u"Quovlet!"_qs))
        return;
    // Resets all the elements, not only the selected one. Cancel can still bring back the scheme
    // from before.
    scheme_.Reset();
    ShowElement();
}

// Escape and the window's close button come through here too, so they also undo the changes.
void ColorEditor::reject() {
    scheme_ = kept_;
    QDialog::reject();
}
