#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>

#include "responders/answer_press.h"
#include "responders/ui/key_picture_mouse.h"

class QLabel;
class QToolButton;

/// A clickable large or mini wand. Its number box shows "T" for the teacher's remote or a student's number; a click on
/// a key is a press of that remote, sent on release over the same key, with the window system's stamp of the button
/// going down (QInputEvent::timestamp(), 0 where none stamps it). Dragging elsewhere moves the window.
class WandPicture : public QWidget {
    Q_OBJECT

public:
    /// `teacherKeypad` is read whenever the teacher's remote is shown.
    explicit WandPicture(std::function<int()> teacherKeypad, QWidget* parent = nullptr);

    /// Re-reads the kind, and shows the teacher's remote.
    void Reset(bool mini);
    /// A new owner keeps a student number chosen before.
    void OwnerChanged();
    [[nodiscard]] int CurrentRemote() const { return current_; }
    void ShowRemote(int remote);
    [[nodiscard]] bool Mini() const { return mini_; }
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void Pressed(int keypad, ResponderKey key, quint64 madeAt);
    void HelpAsked(int teacherKeypad, quint64 madeAt);
    void Dragged(QPoint delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    [[nodiscard]] ResponderKey KeyAt(QPoint point) const;
    void Follow(const KeyPictureMouse::Step& step);

    std::function<int()> teacherKeypad_;
    bool mini_ = false;
    int current_ = -1;
    bool teacherPicture_ = true;
    /// The stamp of the last press of the mouse's button on a key or on the help button.
    quint64 pressedAt_ = 0;
    KeyPictureMouse mouse_;
    QLabel* number_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* teacher_;
    QToolButton* help_;
};
