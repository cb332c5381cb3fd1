#pragma once

#include <QWidget>

#include <vector>

class QHBoxLayout;

/// Panels in columns side by side where the page is wide enough for them, and in fewer, taller columns where it is
/// not, so that a page in a scrolling area scrolls down on a small screen and never sideways.
class FlowingColumns : public QWidget {
public:
    struct Panel {
        QWidget* Widget = nullptr;
        /// The panel's share of the spare height in its column.
        int Growth = 0;
    };
    using Columns = std::vector<std::vector<Panel>>;

    /// How the columns take a width that is more than they need.
    enum class Spread {
        Fill,       ///< They share it.
        KeepRight,  ///< They keep their own widths, at the right, as a row of buttons does.
    };

    /// `wide` and `narrow` hold the same panels, in more and in fewer columns.
    FlowingColumns(Columns wide, Columns narrow, int margin, Spread spread = Spread::Fill);

    [[nodiscard]] bool Narrow() const { return narrow_; }
    /// No less than the narrow columns need, so that the page can always take them.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange(bool narrow);
    /// The least width at which the columns stand side by side.
    [[nodiscard]] int LeastWidth(const Columns& columns) const;

    Columns wide_;
    Columns narrowColumns_;
    int margin_;
    Spread spread_;
    bool narrow_ = false;
    QHBoxLayout* row_;
};
