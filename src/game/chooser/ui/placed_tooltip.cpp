/*
 * Places a single label beside whichever attached button the pointer is on. Attach notes the
 * wanted side on the button and makes this object its event filter; eventFilter then turns pointer
 * events into Show or Hide, and Show measures the text before it works out a position kept inside
 * the window.
 */
#include "game/chooser/ui/placed_tooltip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include "platform/widgets/page_scale.h"

namespace {

constexpr int kGap = 8;
const char* const kBelowProperty = "placedTooltipBelow";

}  // namespace

PlacedTooltip::PlacedTooltip(QWidget* window) : QObject(window), window_(window), label_(new QLabel(window)) {
    label_->setObjectName(u"vseTooltip"_qs);
    QFont font(u"Arial"_qs, 10);
    font.setBold(true);
    label_->setFont(font);
    SetScaledFont(*label_, font.pointSizeF());
    label_->setAlignment(Qt::AlignCenter);
    label_->setStyleSheet(u"background: #ffffe1; color: black; border: 1px solid #808080; padding: 1px 4px"_qs);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->hide();
}

void PlacedTooltip::Attach(QWidget* button, bool below) {
    button->setProperty(kBelowProperty, below);
    button->installEventFilter(this);
}

void PlacedTooltip::Hide() {
    label_->hide();
}

bool PlacedTooltip::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QWidget*>(watched);
    if (!button)
        return false;
    switch (event->type()) {
        case QEvent::Enter: Show(*button, button->property(kBelowProperty).toBool()); break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress: Hide(); break;
        // Qt's own tooltip would show the same text a second time.
        case QEvent::ToolTip: return true;
        default: break;
    }
    return false;
}

void PlacedTooltip::Show(QWidget& button, bool below) {
    const QString text = button.toolTip();
    if (text.isEmpty() || !button.isVisible())
        return Hide();
    label_->setText(text);
    label_->adjustSize();
    // A text 100 pixels wide gives a label 112 wide: the style sheet's padding and border take 5
    // on each side, and 2 are left over.
    label_->resize(QFontMetrics(label_->font()).horizontalAdvance(text) + 12, label_->height());
    const QPoint at = button.mapTo(window_, QPoint(0, 0));
    const int top = below ? at.y() + button.height() + kGap : at.y() - label_->height() - kGap;
    // Both clamps keep the label inside the window. The inner max holds the upper bound at 0 when
    // the label is larger than the window, since std::clamp needs a lower bound that is not above
    // the upper one.
    const int left = std::clamp(at.x(), 0, std::max(0, window_->width() - label_->width()));
    label_->move(left, std::clamp(top, 0, std::max(0, window_->height() - label_->height())));
    label_->show();
    label_->raise();
}
