/*
 * Sizes, places and paints a rounded speech balloon as a child of its owner, and uses it to tell
 * that a text field is full. Show sets texts, fonts and margins first, because the size follows
 * from them, then picks the side of the target and leaves the tail's tip for paintEvent to draw. A
 * single-shot timer or a click hides it again.
 */
#include "platform/widgets/balloon_tip.h"

#include <QLineEdit>
#include <QPainter>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

constexpr int kTail = 9;
constexpr int kPadding = 12;
constexpr int kWidest = 340;

}  // namespace

BalloonTip::BalloonTip(QWidget* owner)
    : QWidget(owner), title_(MakeSubheading({}, u"lblTipTitle"_qs)), text_(MakeParagraph({}, u"lblTipText"_qs)) {
    setObjectName(u"balloonTip"_qs);
    titleFont_ = title_->font();
    textFont_ = text_->font();
    Column{title_, text_}.Spacing(4).AttachTo(this);
    layout()->setContentsMargins(kPadding, kPadding + kTail, kPadding, kPadding + kTail);
    // Show sizes the balloon itself, so the layout must not force a minimum size on it.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    lifetime_.setSingleShot(true);
    lifetime_.callOnTimeout(this, &QWidget::hide);
    // A child that was not hidden explicitly would appear together with its owner.
    hide();
}

void BalloonTip::Show(QWidget* control, const QString& title, const QString& text, const BalloonOptions& options) {
    hide();
    if (text.isEmpty())
        return;
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    text_->setText(text);
    // Its own labels too: a page with a style sheet of its own, as the race's, would otherwise draw them in its
    // palette's dark text on the balloon's colour.
    for (QWidget* label : {static_cast<QWidget*>(this), static_cast<QWidget*>(title_), static_cast<QWidget*>(text_)})
        SetTextColor(label, options.Fore);
    back_ = options.Back;
    tail_ = options.Tail;
    const double growth = std::max(1.0, options.Growth);
    const auto grown = [growth](const QFont& font) {
        QFont scaled = font;
        scaled.setPointSizeF(font.pointSizeF() * growth);
        return scaled;
    };
    // Scaled from the fonts as made; scaling the present ones would enlarge them further at each
    // showing.
    title_->setFont(grown(titleFont_));
    text_->setFont(grown(textFont_));
    const int padding = qRound(kPadding * growth);
    const int band = tail_ ? kTail : 0;
    layout()->setContentsMargins(padding, padding + band, padding, padding + band);

    // The text is measured in the balloon's own unscaled font and then multiplied, while the
    // title's hint already has the grown font. At growth 1, a text 200 wide under a shorter title
    // wants 200 + 24 + 4 = 228.
    const int wanted =
        std::max(qRound(fontMetrics().size(0, text).width() * growth), title_->sizeHint().width()) + 2 * padding + 4;
    // The lower bound of 54 keeps the range of the tip's clamp below valid: 18 to 36 at the
    // narrowest.
    const int across = std::clamp(wanted, 6 * kTail, qRound(kWidest * growth));
    layout()->invalidate();
    resize(across, layout()->totalHeightForWidth(across));

    // A balloon keeps clear of its window's edges, which on a full screen are the screen's.
    QRect area = parentWidget()->rect().adjusted(kPadding, 0, -kPadding, 0);
    if (options.Within) {
        const QRect within(options.Within->mapTo(parentWidget(), QPoint()), options.Within->size());
        const int left = std::max(area.left(), within.left());
        const int right = std::min(area.right(), within.right());
        if (right - left >= across) {
            area.setLeft(left);
            area.setRight(right);
        }
    }
    const QPoint inControl = options.Point.value_or(QPoint((control->width() - 1) / 2, control->height() - 1));
    QPoint target = control->mapTo(parentWidget(), inControl);
    if (!tail_) {
        move(std::max(area.left(), std::min(target.x(), area.right() - across)), std::max(0, target.y()));
        raise();
        show();
        lifetime_.start(options.Milliseconds);
        return;
    }
    const bool above = target.y() + height() > area.bottom();
    // Above the control, the tail points at its top edge instead, unless the caller chose the
    // point. With a control 30 high, a target at 589, an owner 600 high and a balloon 80 high, 669
    // passes 599: the target becomes 559 and the balloon starts at 479.
    if (above && !options.Point)
        target.ry() -= control->height();
    move(std::max(area.left(), std::min(target.x() - 3 * kTail, area.right() - across)),
         std::max(0, above ? target.y() - height() : target.y()));
    // Two tail widths from either side keep the tail's foot off the rounded corners. A y of 0
    // tells paintEvent that the tail is on top.
    tip_ = {std::clamp(target.x() - x(), 2 * kTail, across - 2 * kTail), above ? height() : 0};

    raise();
    show();
    // Restarts a timer still running from an earlier showing, which would otherwise cut this one
    // short.
    lifetime_.start(options.Milliseconds);
}

void BalloonTip::paintEvent(QPaintEvent*) {
    if (!tail_) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(back_);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        return;
    }
    // Room for a tail is left at both ends, so the height is the same whichever side it is on.
    const QRectF body = rect().adjusted(0, kTail, 0, -kTail);
    const double base = tip_.y() == 0 ? body.top() + 1 : body.bottom() - 1;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(back_);
    painter.drawRoundedRect(body, 8, 8);
    painter.drawPolygon(QPolygonF{{tip_, QPointF(tip_.x() - kTail, base), QPointF(tip_.x() + kTail, base)}});
}

void BalloonTip::mousePressEvent(QMouseEvent*) {
    hide();
}

void LimitWithNotice(QLineEdit* field, int length, QWidget* window, const QString& what) {
    field->setMaxLength(length);
    // One balloon for every limited field of the window: the notice of one field replaces that of another, rather
    // than standing under it.
    const QString name = u"balloonLengthNotice"_qs;
    auto* tip = window->findChild<BalloonTip*>(name, Qt::FindDirectChildrenOnly);
    if (!tip) {
        tip = new BalloonTip(window);
        tip->setObjectName(name);
    }
    // Text set by code does not emit textEdited, so filling the field shows no notice.
    QObject::connect(field, &QLineEdit::textEdited, tip, [=](const QString& text) {
        if (text.size() >= length)
            tip->Show(field, u"That is as long as it can be"_qs,
                      u"%1 holds up to %2 characters."_qs.arg(what).arg(length));
    });
}
