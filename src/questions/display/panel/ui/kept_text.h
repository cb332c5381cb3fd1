#pragma once

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QRegion>
#include <QTextEdit>

#include <array>

/// A read-only text control for text shown to a class, which draws its text once and paints the picture of it until
/// what the picture is drawn from changes: the document's content, formats or layout, the control's size, scroll,
/// font, palette or device pixel ratio. Above 64 pixels Qt draws each letter as a path on every paint, which took
/// most of a frame of a game's screen at a projector's size, where the question is painted again with each frame.
/// The picture covers only the text, and each part of it is drawn when it first comes into view, so that a question
/// sliding onto the screen spreads the drawing of its letters over the frames of the slide.
class KeptTextEdit : public QTextEdit {
public:
    explicit KeptTextEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// What the picture is drawn from.
    struct Source {
        const QTextDocument* Document = nullptr;
        quint64 Changes = 0;
        QSize Size;
        qreal Ratio = 0;
        QPoint Offset;
        qreal TextWidth = 0;
        QFont Font;
        QPalette Palette;
        QPalette::ColorGroup Group = QPalette::Active;
        friend bool operator==(const Source&, const Source&) = default;
    };

    /// Hears of every change of the document and of its layout.
    void Watch();
    void WatchLayout();
    /// Sets out a new picture for the source, drawn as its parts come into view.
    void Start(const Source& source);
    /// Draws the part of the picture that holds `missing`, in the control's coordinates.
    void Draw(const QRect& missing);

    QPointer<QTextDocument> watched_;
    std::array<QMetaObject::Connection, 3> layoutWatched_;
    quint64 changes_ = 0;
    Source drawn_;
    /// What the picture covers, and how much of it is drawn, in the control's coordinates.
    QRect bounds_;
    QRegion drawnArea_;
    QImage picture_;
};
