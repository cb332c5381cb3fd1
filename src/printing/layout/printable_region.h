#pragma once

#include <QColor>
#include <QRect>

#include <vector>

#include "platform/pages/page_canvas.h"

/// Clockwise from the top left corner. The middle points also name the sides.
enum class AnchorPoint { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

enum class RegionStyle { Invisible, Outlined, Filled, GrayOutline };

/// A box on a page, in twips, to which other boxes can be tied so that they follow it.
class PrintableRegion {
public:
    PrintableRegion() = default;
    explicit PrintableRegion(const QRect& location) : box_(location) {}
    virtual ~PrintableRegion() = default;

    RegionStyle DrawStyle = RegionStyle::Invisible;
    QColor RegionColor = Qt::black;  ///< Of the filling, and of the lines of PrintSide().

    [[nodiscard]] const QRect& Location() const { return box_; }
    [[nodiscard]] int Left() const { return box_.x(); }
    [[nodiscard]] int Top() const { return box_.y(); }
    [[nodiscard]] int Right() const { return Left() + Width(); }
    [[nodiscard]] int Bottom() const { return Top() + Height(); }
    [[nodiscard]] int Width() const { return box_.width(); }
    [[nodiscard]] int Height() const { return box_.height(); }

    void SetX(int x) { box_.moveLeft(x); }
    void SetY(int y) { box_.moveTop(y); }
    void SetWidth(int width) { box_.setWidth(width); }
    void SetHeight(int height) { box_.setHeight(height); }

    /// Placing an edge resizes the region along an axis on which it stretches, and moves it along any other.
    void SetStretch(bool horizontally, bool vertically);
    void SetLeft(int left);
    void SetTop(int top);
    void SetRight(int right);
    void SetBottom(int bottom);

    /// Ties a point of `child` to one of this region; nothing moves until UpdateAnchors(). The child is not owned and
    /// must stay at its address. Anchors must not form a circle.
    ///
    /// A child tied by its Top, Left or Right point is centred on ours, whatever the distance along that side, unless
    /// it stretches that way or `sideOnly` is set. One tied by its Bottom point is never centred.
    void AddAnchor(AnchorPoint pivotPoint, AnchorPoint childPoint, PrintableRegion& child, QPoint distance = {},
                   bool sideOnly = false);
    /// Places the children in the order tied, and the children of each one whose position or width changed.
    void UpdateAnchors();
    [[nodiscard]] QPoint PointAt(AnchorPoint point) const;

    virtual void PrintRegion(PageCanvas& canvas, int penWidth = PagePen().Width) const;
    /// Draws the Top, Right, Bottom or Left side; nothing for a corner.
    void PrintSide(PageCanvas& canvas, AnchorPoint side) const;

private:
    struct Anchor {
        AnchorPoint PivotPoint;
        AnchorPoint ChildPoint;
        PrintableRegion* Child;
        QPoint Distance;
        bool SideOnly;
    };

    /// True when the position or the width changed.
    bool Follow(const Anchor& anchor, QPoint pivot);

    QRect box_{0, 0, 0, 0};
    bool stretchX_ = false;
    bool stretchY_ = false;
    std::vector<Anchor> anchors_;
};

/// A region with a caption in it.
class PrintableTextRegion : public PrintableRegion {
public:
    using PrintableRegion::PrintableRegion;

    PageFont TextFont{u"Arial"_qs, 12};
    QColor TextColor = Qt::black;
    TextAlignment Alignment = TextAlignment::Left;

    [[nodiscard]] const QString& Caption() const { return caption_; }

    /// Gives the region the caption's size in TextFont, plus `extra`. The position stays.
    void SetCaptionAndFit(const QString& caption, QSize extra = {0, 0});
    /// The same, but a longer caption is wrapped at `wrapWidth` and takes that width; so does any with `fullWidth`.
    void SetCaptionAndFitWithin(const QString& caption, QSize extra, int wrapWidth, bool fullWidth = false);

    void PrintRegion(PageCanvas& canvas, int penWidth = PagePen().Width) const override;

private:
    QString caption_;
};
