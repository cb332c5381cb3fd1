#include "platform/widgets/picture_button.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

#include "platform/widgets/controls.h"
#include "platform/widgets/theme.h"

PaintedButton::PaintedButton(const QString& name, const QString& caption) {
    setObjectName(name);
    setText(caption);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PaintedButton::OnClick(Command command) {
    RunOnClick(this, std::move(command));
}

void PaintedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    Paint(painter);
}

void PaintedButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

PictureButton::PictureButton(const QString& name, const QString& caption, const QString& explanation,
                             const QString& picture, Command onClick)
    : PaintedButton(name, caption) {
    setAccessibleDescription(explanation);
    setIcon(ThemeIcon(picture));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    OnClick(std::move(onClick));
}

void PictureButton::Paint(QPainter& painter) {
    // A card made larger than its own size draws all of itself larger, not a small picture in a wide frame.
    const QSize own = sizeHint();
    const double scale = std::max(1.0, std::min(1.0 * width() / own.width(), 1.0 * height() / own.height()));
    painter.scale(scale, scale);
    const QRect area(0, 0, qRound(width() / scale), qRound(height() / scale));

    painter.setPen(IsLit() ? QPen(Theme::Accent, 2) : QPen(Theme::Border));
    painter.setBrush(isDown() ? Theme::AccentTint : Theme::Surface);
    painter.drawRoundedRect(QRectF(area).adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
    icon().paint(&painter, QRect(0, 26, area.width(), 100));

    painter.setPen(Theme::MutedText);
    painter.drawText(area.adjusted(18, 176, -18, -8), Qt::AlignHCenter | Qt::TextWordWrap, accessibleDescription());

    QFont heading = font();
    heading.setPointSize(13);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(Theme::Text);
    painter.drawText(QRect(0, 140, area.width(), 30), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
