#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <vector>

/// A panel whose children stand where the board's design puts them, in twips (15 a pixel at the design's 800 by 600),
/// scaled with the panel as it grows, fonts included, so that the game looks the same on any screen. A panel of
/// another shape than the design's stretches the places across or down, so that a wide screen has no empty bars; the
/// fonts, and the children that keep their shape, such as round tokens, take the lesser of the two scales.
class TwipPanel : public QWidget {
public:
    TwipPanel(const QString& name, QSizeF designSize, QWidget* parent = nullptr);

    /// Puts a child at a place of the design; `points` is its font size at the design's scale, 0 leaves the font.
    void Place(QWidget* child, QRectF twips, double points = 0);
    /// Moves a child already placed; its font stays. Moved as it is, unresized, it keeps the size in pixels that it
    /// has at its place, wherever it stands.
    void Move(QWidget* child, QRectF twips);
    /// The child keeps the shape of its place when the panel stretches, in the middle of where it would stretch to.
    void KeepShape(QWidget* child);
    [[nodiscard]] QRectF PlaceOf(const QWidget* child) const;
    [[nodiscard]] double FontPoints(const QWidget* child) const;
    void SetFontPoints(QWidget* child, double points);

    [[nodiscard]] QSizeF DesignSize() const { return design_; }
    /// Pixels a twip now, the lesser of across and down: what fonts and shapes that are kept grow by.
    [[nodiscard]] double Scale() const;
    /// Where a place of the design stands now, stretched as the panel is.
    [[nodiscard]] QRect Pixels(QRectF twips) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Child {
        QPointer<QWidget> Widget;
        QRectF Twips;
        /// Where Place put it.
        QRectF Home;
        double Points = 0;
        bool KeepsShape = false;
    };
    [[nodiscard]] QRect PlaceOfChild(const Child& child) const;
    void Apply(const Child& child) const;
    [[nodiscard]] const Child* Find(const QWidget* child) const;

    QSizeF design_;
    std::vector<Child> children_;
};
