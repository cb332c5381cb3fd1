#pragma once

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QRegion>
#include <QTextBlockFormat>
#include <QTextEdit>
#include <QTextLayout>

#include <array>
#include <optional>
#include <vector>

#include "platform/images/picture_memory.h"
#include "questions/display/panel/ui/letter_painter.h"

class QPainter;

/// A read-only text control for text shown to a class, which draws its text once and paints the picture of it until
/// what the picture is drawn from changes: the document's content, formats or layout, the control's size, scroll,
/// font, palette or device pixel ratio. Above 64 pixels Qt draws each letter as a path on every paint, which took
/// most of a frame of a game's screen at a projector's size, where the question is painted again with each frame.
/// Only the text's part of the picture is drawn, each part of it when it first comes into view, so that a question
/// sliding onto the screen spreads the drawing of its letters over the frames of the slide. When only the content has
/// changed, only the paragraphs that differ from those drawn are drawn again, as they come into view, so that an answer
/// revealed, or the same text set again, costs its own letters at most, and a new text on a covered control nothing.
class KeptTextEdit : public QTextEdit {
public:
    explicit KeptTextEdit(QWidget* parent = nullptr);
    /// The part of the picture that the last paint or DrawAhead drew, in the viewport's coordinates; empty when it
    /// drew none.
    QRect LastDrawn() const { return lastDrawn_; }
    /// Draws up to `rows` more rows of the picture of the text as it stands, from the top, as a paint would, while
    /// the control is not on show, and of them only as many columns as hold a few large letters, so that each call
    /// costs a small part of a frame; true once the whole picture is drawn. The next paint draws what is left. Nothing
    /// is drawn while the control has not yet been told its size, which a hidden control is told only when shown.
    bool DrawAhead(int rows);
    /// Makes room now for the picture of a text of up to `size`, such as the screen's, so that the first text shown
    /// does not take it in the frame that shows it.
    void ReserveDrawing(QSize size);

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
        /// The colours of the group that shows, set for every group.
        QPalette Palette;
        friend bool operator==(const Source&, const Source&) = default;
    };

    /// A line as it was drawn: its letters, their formats, its paragraph's format, and where it stands.
    struct Line {
        QString Text;
        QList<QTextLayout::FormatRange> Formats;  ///< From the line's start.
        QTextBlockFormat Format;
        QRectF Area;
        /// Where its letters stand, which tells a layout of other advances apart.
        QRectF Letters;
        friend bool operator==(const Line&, const Line&) = default;
    };

    /// Hears of every change of the document and of its layout.
    void Watch();
    void WatchLayout();
    /// What a paint would draw from now.
    Source Current();
    QPalette::ColorGroup ShownColorGroup() const;
    /// Takes up a source that differs from the one drawn: draws again only the paragraphs that changed where it can,
    /// else sets out a new picture, drawn as its parts come into view.
    void Update(const Source& source);
    /// What the picture of `source` covers, in the control's coordinates.
    QRect BoundsOf(const Source& source) const;
    /// How much of `band` (in the control's coordinates) one DrawAhead draws, from its left.
    int WidthAhead(const QRect& band) const;
    /// Draws `area` of the picture, in the control's coordinates, clearing it first.
    void Draw(const QRect& area);
    struct Content {
        std::vector<Line> Lines;
        /// The tallest line, which bounds how far a line's letters may stand out of its box.
        qreal TallestLine = 0;
        /// Every line is letters alone, each in one colour, which DrawLetters draws as the document's layout would.
        bool LettersAlone = true;
    };
    /// Draws the letters of a text of LettersAlone that stand in `area`, of the lines that reach into `clip`, in the
    /// document's coordinates.
    void DrawLetters(QPainter& painter, const QRectF& area, const QRectF& clip);
    /// The document's lines, or nothing when it holds what they cannot tell apart (tables, lists, pictures, shaded
    /// paragraphs).
    std::optional<Content> ContentShown() const;
    /// Where the picture of `now` differs from the one drawn, in the document's coordinates; nothing when the
    /// picture must be drawn whole.
    std::optional<QRectF> Changed(const Source& source, const std::optional<Content>& now) const;

    QPointer<QTextDocument> watched_;
    std::array<QMetaObject::Connection, 3> layoutWatched_;
    quint64 changes_ = 0;
    Source drawn_;
    std::optional<Content> content_;
    LetterPainter letters_;
    /// Where the text stands, and how much of it is drawn, in the control's coordinates, which are the picture's too.
    QRect bounds_;
    QRegion drawnArea_;
    /// What the picture stands in.
    PictureMemory memory_;
    QImage picture_;
    QRect lastDrawn_;
};
