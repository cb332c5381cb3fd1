#include "game/board/ui/board_button.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "game/look/ui/drawing.h"
#include "platform/widgets/theme.h"

BoardButton::BoardButton(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void BoardButton::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void BoardButton::SetColors(const QColor& back, const QColor& text) {
    back_ = back;
    text_ = text;
    update();
}

double BoardButton::FaceContrast() const {
    // The face shades from lighter at the top to darker at the bottom; the caption must read on all of it.
    return std::min(ContrastRatio(text_, back_.lighter(125)), ContrastRatio(text_, back_.darker(120)));
}

bool BoardButton::Haloed() const {
    return FaceContrast() < kReadableContrast;
}

double BoardButton::ShownContrast() const {
    return Haloed() ? std::max(FaceContrast(), ContrastRatio(text_, HaloBehind(text_, back_))) : FaceContrast();
}

void BoardButton::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void BoardButton::SetBorder(int width, const QColor& color) {
    borderWidth_ = width;
    borderColor_ = color;
    update();
}

void BoardButton::SetItalic(bool italic) {
    QFont shown = font();
    shown.setItalic(italic);
    setFont(shown);
}

const QImage& BoardButton::FaceImage() {
    const Face face{size(), devicePixelRatioF(), back_, borderColor_, borderWidth_, down_, caption_, text_,
                    font(), picture_.cacheKey()};
    if (face == face_ && !faceImage_.isNull())
        return faceImage_;
    face_ = face;
    // Buttons that look alike, such as a row's point values or a heading and the floater flying from it, share one
    // drawing: the board's first paint drew some thirty faces, most of them twice over.
    if (const QWidget* parent = parentWidget()) {
        for (const QObject* child : parent->children()) {
            const auto* twin = qobject_cast<const BoardButton*>(child);
            if (twin && twin != this && twin->face_ == face && !twin->faceImage_.isNull()) {
                faceImage_ = twin->faceImage_;
                return faceImage_;
            }
        }
    }
    faceImage_ = QImage(size() * face.Ratio, QImage::Format_ARGB32_Premultiplied);
    faceImage_.setDevicePixelRatio(face.Ratio);
    faceImage_.fill(Qt::transparent);
    QPainter painter(&faceImage_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = std::min(area.height(), area.width()) * 0.12;
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, down_ ? back_.darker(130) : back_.lighter(125));
    shade.setColorAt(1, down_ ? back_.darker(110) : back_.darker(120));
    painter.setBrush(shade);
    const double thickness = borderWidth_ > 0 ? std::max(2.0, borderWidth_ * height() / 41.0) : 1.0;
    painter.setPen(QPen(borderWidth_ > 0 ? borderColor_ : back_.darker(200), thickness));
    painter.drawRoundedRect(area.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2), radius,
                            radius);
    DrawContent(painter);
    return faceImage_;
}

void BoardButton::DrawContent(QPainter& painter) const {
    QRect textArea = rect().adjusted(4, 2, -4, -2);
    if (!picture_.isNull()) {
        // With a caption too, the picture stands at the left and the caption beside it; on a narrow button the
        // picture stands above the caption.
        const bool narrow = width() < height() * 8 / 5;
        QSize room = size() * 0.85;
        if (!caption_.isEmpty())
            room =
                narrow ? QSize(width() * 8 / 10, height() * 55 / 100) : QSize(height() * 85 / 100, height() * 85 / 100);
        const QSize fitted = picture_.size().scaled(room, Qt::KeepAspectRatio);
        QPoint place((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
        if (!caption_.isEmpty())
            place = narrow ? QPoint((width() - fitted.width()) / 2, height() / 20) : QPoint(height() / 10, place.y());
        painter.drawImage(QRect(place, fitted), picture_);
        if (caption_.isEmpty())
            return;
        // The caption keeps a margin from the picture as wide as the picture's own from the edge, so that a wide
        // score, such as a negative one, does not touch its team's token.
        if (narrow)
            textArea.setTop(place.y() + fitted.height());
        else
            textArea.setLeft(place.x() + fitted.width() + height() / 10);
    }
    painter.setPen(text_);
    // A caption too long for its place, such as a four-digit negative score on a small button, shrinks to fit.
    constexpr int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QFont fitted = font();
    for (int pixels = QFontInfo(fitted).pixelSize(); pixels >= 6; --pixels) {
        fitted.setPixelSize(pixels);
        const QSize needed = QFontMetrics(fitted).boundingRect(textArea, flags, caption_).size();
        if (needed.width() <= textArea.width() && needed.height() <= textArea.height())
            break;
    }
    painter.setFont(fitted);
    // A colour from the teacher's scheme that does not read on its face keeps its colour inside a halo that does.
    if (Haloed())
        DrawHaloedText(painter, textArea, flags, caption_, text_, back_);
    else
        painter.drawText(textArea, flags, caption_);
}

void BoardButton::paintEvent(QPaintEvent*) {
    if (size().isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), FaceImage());
}

void BoardButton::mousePressEvent(QMouseEvent* event) {
    down_ = event->button() == Qt::LeftButton;
    update();
    emit Pressed(event->button());
}

void BoardButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = down_ && rect().contains(event->position().toPoint());
    down_ = false;
    update();
    if (click)
        emit Clicked();
}
