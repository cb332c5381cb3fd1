#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

/// A push button drawn from three pictures, one for each state, with its caption over the picture: centred on one
/// line, or wrapped from near the top when it is wider than the button. It clicks on the left button's release after
/// a press on it, also when the pointer has been dragged off meanwhile; while a button is held, moving changes
/// nothing. After a release it shows the normal picture until the pointer moves again, and so does a pointer that
/// stands over it where it appears, until it moves.
class SkinnedButton : public QWidget {
    Q_OBJECT

public:
    enum class State { Up = 0, Over = 1, Down = 2 };

    explicit SkinnedButton(const QString& name, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    [[nodiscard]] const QString& Caption() const { return caption_; }
    /// Sizes below 8 are ignored.
    void SetTextSize(int points);
    [[nodiscard]] int TextSize() const { return font().pointSize(); }
    void SetTextColor(const QColor& color);
    void SetTextBold(bool bold);
    void SetTextItalic(bool italic);

    /// The built-in pictures for the three states; 0 keeps the picture that state had.
    void AddImages(int normal, int down, int over);
    /// Pictures of the caller's own, for up, over and down; a null one keeps what that state had.
    void SetPictures(const std::array<QImage, 3>& pictures);
    /// Shows the normal picture.
    void Refresh() { SetState(State::Up); }
    [[nodiscard]] State CurrentState() const { return state_; }
    /// Whether the caption is wider than the button, and so wraps from the top.
    [[nodiscard]] bool IsWrapped() const;

    [[nodiscard]] QSize sizeHint() const override { return {137, 35}; }

signals:
    void ButtonClicked();
    void MouseDown(Qt::MouseButton button, QPoint point);
    void MouseUp(Qt::MouseButton button, QPoint point);
    void MouseMove(Qt::MouseButtons buttons, QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetState(State state);
    void Moved(Qt::MouseButtons buttons, QPoint point);

    QString caption_ = u"Text"_qs;
    QColor textColor_;
    std::array<QImage, 3> pictures_;
    State state_ = State::Up;
    /// Where the pointer came over the button, until it has moved from there.
    std::optional<QPoint> enteredAt_;
};
