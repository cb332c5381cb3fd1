#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <vector>

/// A panel whose children stand where the board's design puts them, in twips (15 a pixel at the design's 800 by 600),
/// scaled with the panel as it grows, fonts included, so that the game looks the same on any screen.
class TwipPanel : public QWidget {
public:
    TwipPanel(const QString& name, QSizeF designSize, QWidget* parent = nullptr);

    /// Puts a child at a place of the design; `points` is its font size at the design's scale, 0 leaves the font.
    void Place(QWidget* child, QRectF twips, double points = 0);
    /// Moves a child already placed; its font stays.
    void Move(QWidget* child, QRectF twips);
    [[nodiscard]] QRectF PlaceOf(const QWidget* child) const;
    [[nodiscard]] double FontPoints(const QWidget* child) const;
    void SetFontPoints(QWidget* child, double points);

    [[nodiscard]] QSizeF DesignSize() const { return design_; }
    /// Pixels a twip now.
    [[nodiscard]] double Scale() const;
    [[nodiscard]] QRect Pixels(QRectF twips) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Child {
        QPointer<QWidget> Widget;
        QRectF Twips;
        double Points = 0;
    };
    void Apply(const Child& child) const;
    [[nodiscard]] const Child* Find(const QWidget* child) const;

    QSizeF design_;
    std::vector<Child> children_;
};
