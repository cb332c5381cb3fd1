/*
 * Keeps a list of child widgets with their places in twips and turns those places into pixels.
 * Place and Move record a place and lay the child out at once; a resize lays the whole list out
 * again from the recorded twips, so rounding does not build up. Places stretch separately across
 * and down through Pixels, while fonts and shape-keeping children use the single factor from
 * Scale.
 */
#include "game/board/ui/twip_panel.h"

#include <algorithm>
#include <cmath>

TwipPanel::TwipPanel(const QString& name, QSizeF designSize, QWidget* parent) : QWidget(parent), design_(designSize) {
    setObjectName(name);
}

double TwipPanel::Scale() const {
    if (design_.width() <= 0)
        return 1.0 / 15;
    const double across = width() / design_.width();
    // With a design of 12000 by 9000 twips, a panel of 1600 by 600 pixels gives 0.133 across and
    // 0.067 down, so the result is 0.067.
    return design_.height() > 0 && height() > 0 ? std::min(across, height() / design_.height()) : across;
}

QRect TwipPanel::Pixels(QRectF twips) const {
    const double across = design_.width() > 0 ? width() / design_.width() : 1.0 / 15;
    // Until the panel has a height, it stands in the design's shape.
    const double down = design_.height() > 0 && height() > 0 ? height() / design_.height() : across;
    // Edges are rounded rather than sizes, so places that share an edge in twips share it in
    // pixels too. At 1/15, 100 to 200 and 200 to 300 twips become 7 to 13 and 13 to 20.
    const int left = static_cast<int>(std::lround(twips.left() * across));
    const int top = static_cast<int>(std::lround(twips.top() * down));
    const int right = static_cast<int>(std::lround(twips.right() * across));
    const int bottom = static_cast<int>(std::lround(twips.bottom() * down));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

QRect TwipPanel::PlaceOfChild(const Child& child) const {
    QRect stretched = Pixels(child.Twips);
    // Edges rounded apart would make a sliding panel or a flying heading a pixel wider or narrower from one frame to
    // the next, and each time laid out and drawn anew.
    if (child.Twips.size() == child.Home.size())
        stretched.setSize(Pixels(child.Home).size());
    if (!child.KeepsShape)
        return stretched;
    const double scale = Scale();
    QRect kept(0, 0, static_cast<int>(std::lround(child.Twips.width() * scale)),
               static_cast<int>(std::lround(child.Twips.height() * scale)));
    kept.moveCenter(stretched.center());
    return kept;
}

void TwipPanel::KeepShape(QWidget* child) {
    for (Child& kept : children_) {
        if (kept.Widget == child) {
            kept.KeepsShape = true;
            return Apply(kept);
        }
    }
}

const TwipPanel::Child* TwipPanel::Find(const QWidget* child) const {
    for (const Child& kept : children_)
        if (kept.Widget == child)
            return &kept;
    return nullptr;
}

void TwipPanel::Apply(const Child& child) const {
    // The pointer turns null when the widget is destroyed; its entry stays in the list and is
    // passed over.
    if (!child.Widget)
        return;
    child.Widget->setGeometry(PlaceOfChild(child));
    if (child.Points > 0) {
        // Ten points are 200 twips, which at 1/15 makes 13.3 and so 13 pixels; smaller results
        // stop at 6.
        QFont font = child.Widget->font();
        // A point is 20 twips, so the font grows with the panel as the places do.
        font.setPixelSize(std::max(6, static_cast<int>(std::lround(child.Points * 20 * Scale()))));
        child.Widget->setFont(font);
    }
}

void TwipPanel::Place(QWidget* child, QRectF twips, double points) {
    if (child->parentWidget() != this)
        child->setParent(this);
    for (Child& kept : children_) {
        if (kept.Widget == child) {
            // Placing again resets Home too, so later moves take their pixel size from here. Zero
            // points keep the font size recorded before.
            kept.Twips = kept.Home = twips;
            kept.Points = points > 0 ? points : kept.Points;
            return Apply(kept);
        }
    }
    children_.push_back({child, twips, twips, points});
    Apply(children_.back());
}

void TwipPanel::Move(QWidget* child, QRectF twips) {
    for (Child& kept : children_) {
        if (kept.Widget == child) {
            kept.Twips = twips;
            // Home is left alone, so that PlaceOfChild can tell a slide from a change of size.
            kept.Widget->setGeometry(PlaceOfChild(kept));
            return;
        }
    }
    Place(child, twips);
}

QRectF TwipPanel::PlaceOf(const QWidget* child) const {
    const Child* kept = Find(child);
    return kept ? kept->Twips : QRectF();
}

double TwipPanel::FontPoints(const QWidget* child) const {
    const Child* kept = Find(child);
    return kept ? kept->Points : 0;
}

void TwipPanel::SetFontPoints(QWidget* child, double points) {
    for (Child& kept : children_) {
        if (kept.Widget == child) {
            kept.Points = points;
            return Apply(kept);
        }
    }
}

void TwipPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const Child& child : children_)
        Apply(child);
}
