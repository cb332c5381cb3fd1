#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>

#include "platform/widgets/theme.h"

/// A line of text in a colour that carries meaning, such as a team's, on a ground of a known colour. Where the colour
/// does not read on that ground from the back of a room, the letters keep it and stand on a plate of black or white,
/// which stays sharp on a projector where a soft glow or a thin outline blurs.
class ReadableLabel : public QLabel {
public:
    explicit ReadableLabel(QWidget* parent = nullptr);

    /// The text's colour and the colour it stands on; the label paints no ground of its own unless it fills it.
    void SetColors(const QColor& text, const QColor& ground);
    [[nodiscard]] QColor TextColor() const { return palette().color(QPalette::WindowText); }
    [[nodiscard]] QColor Ground() const { return ground_; }
    /// The text stands on a plate, because its colour alone does not read on its ground.
    [[nodiscard]] bool OnPlate() const;
    /// The contrast the text shows: with its ground, or with its plate.
    [[nodiscard]] double ShownContrast() const;
    /// How far apart the text's colour and the ground must stand for the text to go without a plate.
    void SetLeastContrast(double ratio);
    /// What stands behind letters that need it: a plate (the default), or a halo that follows the letters, for a
    /// label that stands in a row of others, where a plate behind one would read as a mark on it.
    enum class Backing { Plate, Halo };
    void SetBacking(Backing backing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// What the outlined text is drawn from.
    struct Outline {
        QString Text;
        QFont Font;
        QSize Size;
        QRect Box;
        int Alignment = 0;
        QColor Color, Ground;
        double LeastContrast = 0;
        qreal Ratio = 0;
        Backing Behind = Backing::Plate;
        friend bool operator==(const Outline&, const Outline&) = default;
    };

    QColor ground_ = Qt::black;
    double leastContrast_ = kReadableContrast;
    Backing backing_ = Backing::Plate;
    /// The outlined text, drawn again only when what it is drawn from changes: stroking the letters' outline took
    /// most of a frame of a game's screen at a projector's size, where the label is painted again with each frame.
    Outline outline_;
    QImage outlineImage_;
};
