#pragma once

#include <QTimer>
#include <QWidget>

#include <optional>

#include "platform/widgets/theme.h"

class QLabel;

struct BalloonOptions {
    /// Where the balloon points, within its control. By default the middle of the bottom edge.
    std::optional<QPoint> Point = {};
    /// The part of the owner, such as a column of its panes, across which the balloon keeps where that has room for
    /// it: by default the whole owner.
    const QWidget* Within = nullptr;
    QColor Back = Theme::Banner;
    QColor Fore = Qt::white;
    int Milliseconds = 5000;
    /// Whether it points at `Point` with a tail; without one it is a plain box whose top left stands there, for a
    /// notice that speaks of no control.
    bool Tail = true;
    /// How much larger than at its own size its text, margins and widest width are drawn, as for a notice read from
    /// across the room on a large screen.
    double Growth = 1;
};

/// A speech balloon that points at a control and goes by itself, when clicked, or on `hide()`. Showing it again
/// replaces what it said. It lies within the control's window and never takes the focus.
class BalloonTip : public QWidget {
public:
    /// Belongs to `owner`, which is also the area that it stays within: a window or a page of one.
    explicit BalloonTip(QWidget* owner);

    /// `control` is the owner or lies within it. An empty text only hides the balloon.
    void Show(QWidget* control, const QString& title, const QString& text, const BalloonOptions& options = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QLabel* text_;
    /// Their fonts as made, which a growth scales.
    QFont titleFont_;
    QFont textFont_;
    QTimer lifetime_;
    QColor back_;
    QPoint tip_;
    bool tail_ = true;
};

class QLineEdit;

/// Limits the field to `length` characters and, whenever typing or pasting reaches that limit, says so in a balloon
/// of `window`: nothing is cut without a word.
void LimitWithNotice(QLineEdit* field, int length, QWidget* window, const QString& what);
