#pragma once

#include <QAbstractButton>

#include "platform/widgets/commands.h"

/// A button that draws itself. Enter presses it as Space does.
class PaintedButton : public QAbstractButton {
public:
    PaintedButton(const QString& name, const QString& caption);

    void OnClick(Command command);

protected:
    virtual void Paint(QPainter& painter) = 0;
    /// Under the pointer or holding the focus.
    [[nodiscard]] bool IsLit() const { return isEnabled() && (underMouse() || hasFocus()); }

    void paintEvent(QPaintEvent* event) final;
    void keyPressEvent(QKeyEvent* event) override;
};

/// A large card to click: a picture over a caption and a line of explanation. Given more room than its size hint in
/// both directions, it draws everything larger.
class PictureButton : public PaintedButton {
public:
    /// `picture` is a name for `ThemeIcon`.
    PictureButton(const QString& name, const QString& caption, const QString& explanation, const QString& picture,
                  Command onClick);

    [[nodiscard]] QSize sizeHint() const override { return {250, 240}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {200, 240}; }

protected:
    void Paint(QPainter& painter) override;
};
