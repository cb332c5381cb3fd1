#pragma once

#include <QColor>
#include <QLabel>

/// A line of text in a colour that carries meaning, such as a team's, on a ground of a known colour. Where the colour
/// does not read on that ground from the back of a room, the letters keep it and take a solid outline in black or
/// white, which stays sharp on a projector where a soft glow blurs.
class ReadableLabel : public QLabel {
public:
    explicit ReadableLabel(QWidget* parent = nullptr);

    /// The text's colour and the colour it stands on; the label paints no ground of its own unless it fills it.
    void SetColors(const QColor& text, const QColor& ground);
    [[nodiscard]] QColor TextColor() const { return palette().color(QPalette::WindowText); }
    [[nodiscard]] QColor Ground() const { return ground_; }
    /// The text is drawn outlined, because its colour alone does not read on its ground.
    [[nodiscard]] bool Outlined() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor ground_ = Qt::black;
};
