#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "game/look/color_scheme.h"

class ChooserState;
class QGridLayout;
class QPushButton;
class QToolButton;
class Scheduler;
class TrashCan;

/// The board being filled: five category buttons, and under each a column of five places worth 100 to 500 points.
/// The tools of the current column stand under it: the browse arrows, the bonus marker and the bin. It mirrors the
/// chooser state and reports clicks; what they do is the window's.
class BoardGrid : public QWidget {
    Q_OBJECT

public:
    /// `browseButtons` step through the questions; they stand under the current column with the marker and the bin.
    BoardGrid(const ChooserState& state, const ColorScheme& colors, Scheduler& time,
              const std::vector<QWidget*>& browseButtons, QWidget* parent = nullptr);

    /// Draws every column from the state.
    void Refresh();

    [[nodiscard]] QPushButton* SlotButton(int index) const;
    [[nodiscard]] int SlotIndexOf(const QWidget* widget) const;
    [[nodiscard]] QToolButton* BonusMarker() const { return bonus_; }
    [[nodiscard]] TrashCan* Bin() const { return trash_; }

    /// The width, in pixels from a place's left edge, on which a press takes its bonus mark.
    static constexpr int kBonusGrip = 21;

signals:
    void CategoryClicked(int column);
    void SlotClicked(int index);
    void SlotRightClicked(int index);
    /// A press on the board outside the buttons.
    void Pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Writes the column's heading on its button, cut short with an ellipsis where the button is too narrow for it;
    /// the button's tooltip tells it whole.
    void ShowHeading(size_t column);
    void StyleSlot(int column, int row);
    void PlaceTools();
    /// Gives the strip under the columns the height of its tools.
    void FitStripToTools();

    const ChooserState& state_;
    const ColorScheme& colors_;
    QGridLayout* grid_;
    std::array<QPushButton*, 5> categories_{};
    std::array<QWidget*, 5> columns_{};
    std::array<std::array<QPushButton*, 5>, 5> slots_{};
    QWidget* strip_;
    QWidget* tools_;
    QToolButton* bonus_;
    TrashCan* trash_;
};
