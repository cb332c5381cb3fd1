#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

/// Shows a picture, scaled down to fit, or says that there is none.
class PictureBox : public QWidget {
public:
    explicit PictureBox(const QString& name);

    void SetPicture(const QImage& picture);
    [[nodiscard]] const QImage& Picture() const { return picture_; }

    std::function<void()> Clicked;

protected:
    /// Where in the widget the picture is drawn.
    [[nodiscard]] QRect PictureRect() const;

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QImage scaled_;
};
