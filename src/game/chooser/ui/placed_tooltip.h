#pragma once

#include <QObject>

class QLabel;
class QWidget;

/// The chooser's tooltip: a label of the window, placed 8 pixels under or over the button that the pointer is on, at
/// once rather than after Qt's pause. It shows the button's own tool tip text, which stays the button's for anything
/// else that reads it, and goes when the pointer leaves the button or presses it.
class PlacedTooltip : public QObject {
public:
    /// The label is a child of `window`, which must outlive the buttons attached.
    explicit PlacedTooltip(QWidget* window);

    void Attach(QWidget* button, bool below);
    void Hide();
    [[nodiscard]] QLabel& Label() const { return *label_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(QWidget& button, bool below);

    QWidget* window_;
    QLabel* label_;
};
