#pragma once

#include <QWidget>

class QGridLayout;

/// Two parts of a page's line, and a third at its right: side by side where the page is wide enough; on a narrower
/// page, as beside the on-screen remote on a small screen, the second goes under the first and the third stands
/// beside both; narrower still, the third stands beside the first alone and the second takes the whole width under
/// them, so that none of them is squeezed.
class BreakingLine final : public QWidget {
public:
    /// `right` may be null. Each part keeps to its side of the room it is given.
    BreakingLine(QWidget* first, QWidget* second, QWidget* right = nullptr, QWidget* parent = nullptr);

    /// How the parts stand now.
    enum class Shape { OneLine, Broken, SecondUnderBoth };
    [[nodiscard]] Shape Shown() const { return shape_; }
    /// No less than the two lines need, so that the page can take them.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Breaks the line, or mends it, for the room it has and what its parts now need.
    void Fit();
    void Arrange(Shape shape);

    QWidget* first_;
    QWidget* second_;
    QWidget* right_;
    QGridLayout* grid_;
    Shape shape_ = Shape::OneLine;
};
