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
/// a key is a press of that remote, sent on release over the same key. Dragging elsewhere moves the window.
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
    void Pressed(int keypad, ResponderKey key);
    void HelpAsked(int teacherKeypad);
    void Dragged(QPoint delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Place();
    [[nodiscard]] ResponderKey KeyAt(QPoint point) const;
    void Follow(const KeyPictureMouse::Step& step);

    std::function<int()> teacherKeypad_;
    bool mini_ = false;
    int current_ = -1;
    bool teacherPicture_ = true;
    KeyPictureMouse mouse_;
    QLabel* number_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* teacher_;
    QToolButton* help_;
};
