#pragma once

#include <QWidget>

#include "responders/answer_press.h"

class QLabel;
class QListWidget;
class RoutingDiagnostics;

/// What the routing of presses has kept for diagnosis: on the left each press that this window takes while it is on
/// top, by direction, with their count; on the right the text that the receivers sent while no reader took it. Clear
/// empties both. The lists belong to `diagnostics`, which outlives the window. Esc closes it.
class RoutingDiagnosticsWindow : public QWidget, public PressTarget {
    Q_OBJECT

public:
    explicit RoutingDiagnosticsWindow(RoutingDiagnostics& diagnostics, QWidget* parent = nullptr);

    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardEscapeClears; }

private:
    void Show();

    RoutingDiagnostics& diagnostics_;
    QListWidget* presses_;
    QListWidget* receiverText_;
    QLabel* count_;
};
