#include "platform/widgets/kept_face_button.h"

#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <utility>

KeptFaceButton::KeptFaceButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

KeptFaceButton::KeptFaceButton(const QIcon& icon, const QString& caption, QWidget* parent)
    : QPushButton(icon, caption, parent) {}

void KeptFaceButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    Look look{.Size = size(),
              .Ratio = ratio,
              .State = option.state,
              .Features = static_cast<int>(option.features),
              .Caption = option.text,
              .Icon = option.icon.cacheKey(),
              .IconSize = option.iconSize,
              .StyleSheet = styleSheet(),
              .Font = font(),
              .Palette = palette()};
    auto kept = std::ranges::find(faces_, look, &Face::Drawn);
    if (kept == faces_.end()) {
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        // On the ground that it stands on, as on screen: drawn on a clear one and laid down over it, its rounded
        // corners would blend a level off.
        if (QWidget* ground = parentWidget())
            ground->render(&picture, {}, QRegion(geometry()), DrawWindowBackground);
        // As the button's own paint draws it, with a painter set up as one on the button is.
        QPainter painter(&picture);
        painter.setPen(QPen(palette().brush(foregroundRole()), 1));
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setFont(QFont(font(), this));
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        painter.end();
        ++facesDrawn_;
        if (faces_.size() == kKeptFaces)
            faces_.erase(faces_.begin());
        faces_.push_back({std::move(look), std::move(picture)});
        kept = faces_.end() - 1;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, kept->Picture);
}
