#pragma once

#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include <vector>

/// A push button that draws its face once for each size, caption and look (style sheet, font, colours, pressed,
/// pointer over, focused, enabled), keeps the last few faces, and lays the one it needs down on every paint after. A
/// button of a style sheet, grown to a projector's size, took hundreds of thousands of instructions to draw its
/// caption, and a window that changes around it paints it again with each change. It draws exactly what a plain
/// QPushButton draws, on a parent whose ground is the same wherever the button stands, such as one colour: the face
/// is drawn on what the parent paints behind the button, and kept with it.
class KeptFaceButton : public QPushButton {
public:
    explicit KeptFaceButton(const QString& caption = {}, QWidget* parent = nullptr);
    KeptFaceButton(const QIcon& icon, const QString& caption, QWidget* parent = nullptr);

    /// How many of its faces were drawn, rather than laid down as kept.
    [[nodiscard]] int FacesDrawn() const { return facesDrawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// What a face is drawn from.
    struct Look {
        QSize Size;
        qreal Ratio = 0;
        QStyle::State State;
        int Features = 0;
        QString Caption;
        qint64 Icon = 0;
        QSize IconSize;
        QString StyleSheet;
        QFont Font;
        QPalette Palette;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Face {
        Look Drawn;
        QPixmap Picture;
    };

    /// The state of a button changes among a few looks, each of which is kept.
    static constexpr size_t kKeptFaces = 4;
    std::vector<Face> faces_;
    int facesDrawn_ = 0;
};
