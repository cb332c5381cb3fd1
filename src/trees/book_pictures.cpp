#include "trees/book_pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace {

constexpr std::array<QRgb, 4> kCoverColors{0x3563c9, 0xb5473c, 0x8155b8, 0xc98314};
constexpr QRgb kPaperColor = 0xfffdf5;
constexpr QRgb kTickColor = 0x1c9245;

QColor CoverColor(int depth) {
    return kCoverColors[static_cast<std::size_t>(depth) % kCoverColors.size()];
}

void PaintClosedBook(QPainter& painter, const QColor& cover) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(cover.darker(140));
    painter.drawRoundedRect(QRectF(4, 2, 13, 16), 2, 2);
    painter.setBrush(cover);
    painter.drawRoundedRect(QRectF(6.5, 2, 10.5, 12.5), 1, 1);
    painter.setBrush(QColor(kPaperColor));
    painter.drawRoundedRect(QRectF(5.5, 14.5, 11.5, 2.3), 1, 1);
    painter.drawRect(QRectF(8.5, 5, 6.5, 1.5));
}

void PaintOpenBook(QPainter& painter, const QColor& cover) {
    constexpr qreal kSpine = 11;
    painter.setPen(Qt::NoPen);
    painter.setBrush(cover);
    painter.drawRoundedRect(QRectF(1, 5, 20, 12.5), 1.5, 1.5);
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath page(QPointF(kSpine, 5));
        page.quadTo(kSpine + side * 4, 2, kSpine + side * 8.3, 3.3);
        page.lineTo(kSpine + side * 8.3, 14.5);
        page.quadTo(kSpine + side * 4, 13.5, kSpine, 16);
        page.closeSubpath();
        painter.setPen(QPen(cover.darker(130), 0.9));
        painter.setBrush(QColor(kPaperColor));
        painter.drawPath(page);
        painter.setPen(QPen(cover.lighter(140), 0.8));
        for (const qreal y : {6.5, 9.0, 11.5})
            painter.drawLine(QPointF(kSpine + side * 2, y + 0.5), QPointF(kSpine + side * 6.5, y - 0.3));
    }
}

void PaintUnwrittenBook(QPainter& painter, const QColor& cover) {
    painter.setPen(QPen(cover, 1));
    painter.setBrush(QColor(kPaperColor));
    painter.drawRoundedRect(QRectF(4.5, 2.5, 12, 15), 2, 2);
    painter.setPen(QPen(cover, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7.5, 10), QPointF(13.5, 10));
    painter.drawLine(QPointF(10.5, 7), QPointF(10.5, 13));
}

void PaintTick(QPainter& painter) {
    painter.setPen(QPen(Qt::white, 1.2));
    painter.setBrush(QColor(kTickColor));
    painter.drawEllipse(QPointF(16.5, 12.5), 6.8, 6.8);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({{13.3, 12.7}, {15.6, 15}, {19.7, 10.2}}));
}

/// A book painted at whatever size it is asked for, so that it stays sharp beside a text that grows with the screen.
/// Every mode draws the same book, which keeps the style from tinting the book of the current row.
class BookEngine final : public QIconEngine {
public:
    BookEngine(BookShelf::Shape shape, const QColor& cover, bool ticked)
        : shape_(shape), cover_(cover), ticked_(ticked) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const QSizeF fitted = QSizeF(kBookPictureSize).scaled(rect.size(), Qt::KeepAspectRatio);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - fitted.width()) / 2,
                           rect.y() + (rect.height() - fitted.height()) / 2);
        painter->scale(fitted.width() / kBookPictureSize.width(), fitted.height() / kBookPictureSize.height());
        if (shape_ == BookShelf::Shape::Closed)
            PaintClosedBook(*painter, cover_);
        else if (shape_ == BookShelf::Shape::Open)
            PaintOpenBook(*painter, cover_);
        else
            PaintUnwrittenBook(*painter, cover_);
        if (ticked_)
            PaintTick(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return kBookPictureSize.scaled(size, Qt::KeepAspectRatio);
    }

    [[nodiscard]] QIconEngine* clone() const override { return new BookEngine(*this); }

private:
    BookShelf::Shape shape_;
    QColor cover_;
    bool ticked_;
};

}  // namespace

QIcon BookShelf::Picture(Shape shape, int depth, bool ticked) const {
    const QColor cover = CoverColor(depth);
    QIcon& icon = painted_[{shape, cover.rgb(), ticked}];
    if (icon.isNull())
        icon = QIcon(new BookEngine(shape, cover, ticked));
    return icon;
}
