/*
 * Paints the sketches with the colors of the theme, so no image files are needed. Draw prepares
 * the pixmap and hands its painter to a function, DrawSheet puts the outline of a page beneath the
 * content, and DrawColumns fills that page with lines of text. The public functions choose the
 * numbers and colors for these, or draw their own details. All coordinates are logical units,
 * whatever the pixel ratio is.
 */
#include "printing/schemes/ui/option_pictures.h"

#include <QPainter>

#include <functional>

#include "platform/widgets/theme.h"

namespace {

constexpr QSize kSheet{36, 46};
// On the 36 by 46 sheet this leaves margins of 5 at the left and right, 7 at the top and 6 at the
// bottom.
constexpr QRectF kTextArea{5, 7, 26, 33};
constexpr double kLinePitch = 4;
constexpr double kGutter = 2.5;
constexpr int kPixelRatio = 2;

using Sketch = std::function<void(QPainter&)>;

QPixmap Draw(QSize size, const Sketch& sketch) {
    QPixmap picture(size * kPixelRatio);
    // Must be set before the painter starts: a sheet then has 72 by 92 pixels, but is still drawn
    // and laid out as 36 by 46.
    picture.setDevicePixelRatio(kPixelRatio);
    // A new pixmap has undefined content, which would show around the rounded corners.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    sketch(painter);
    return picture;
}

QPixmap DrawSheet(const Sketch& content) {
    return Draw(kSheet, [&](QPainter& painter) {
        painter.setPen(Theme::MutedText);
        painter.setBrush(Theme::Surface);
        // Moving the edges in by half a unit keeps the whole width of the outline inside the
        // picture.
        painter.drawRoundedRect(QRectF({}, kSheet).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        content(painter);
    });
}

/// Fills the first `used` of `columns` columns with lines, leaving out every `gapEvery`th.
QPixmap DrawColumns(int columns, int used, const QColor& color, int gapEvery) {
    return DrawSheet([&](QPainter& painter) {
        // `columns` must be at least 1. Two columns are (26 - 2.5) / 2 = 11.75 wide, and the
        // second starts at 5 + 14.25 = 19.25.
        const double width = (kTextArea.width() - (columns - 1) * kGutter) / columns;
        for (int column = 0; column < used; ++column) {
            const double left = kTextArea.left() + column * (width + kGutter);
            for (int line = 0; line * kLinePitch < kTextArea.height(); ++line) {
                // Nine lines fit, at offsets 0 to 32. With `gapEvery` 5 only the fifth is left
                // out, which gives two blocks of four; with 2 every other line goes and five
                // remain. 0 would divide by zero.
                if ((line + 1) % gapEvery != 0)
                    painter.fillRect(QRectF(left, kTextArea.top() + line * kLinePitch, width, 1.5), color);
            }
        }
    });
}

}  // namespace

QPixmap ExamColumnsPicture(ExamColumns columns) {
    // FullWidth gives one filled column, AsIs two filled ones, and any other value two columns
    // with only the first filled.
    return DrawColumns(columns == ExamColumns::FullWidth ? 1 : 2, columns == ExamColumns::AsIs ? 2 : 1, Theme::Accent,
                       5);
}

QPixmap AnswerSheetPicture(int columns) {
    return DrawColumns(columns, columns, Theme::MutedText, 2);
}

QPixmap AnswerKeyPicture(int columns) {
    return DrawColumns(columns, columns, Theme::Success, 2);
}

QPixmap AnswerSpacePicture(bool ruled) {
    return DrawSheet([&](QPainter& painter) {
        const auto line = [&](double y, double height, const QColor& color) {
            painter.fillRect(QRectF(kTextArea.left(), kTextArea.top() + y, kTextArea.width(), height), color);
        };
        line(0, 1.5, Theme::Accent);
        line(kLinePitch, 1.5, Theme::Accent);
        // The rules lie 14, 22 and 30 below the top of the text area, under the two lines of the
        // question. Without `ruled` that space stays empty.
        for (int rule = 1; ruled && rule <= 3; ++rule)
            line(6 + 8 * rule, 0.5, Theme::Text);
    });
}

QPixmap DrawnNumberPicture(QuestNumFormat format) {
    return Draw({16, 16}, [&](QPainter& painter) {
        const QRectF frame(0.5, 0.5, 15, 15);
        // Only the filled circle needs light text on dark. A format that is neither FilledCircle
        // nor GreyBox is drawn as an outlined circle.
        const bool filled = format == QuestNumFormat::FilledCircle;
        if (format == QuestNumFormat::GreyBox) {
            painter.fillRect(frame, Theme::Border);
        } else {
            painter.setPen(Theme::Text);
            painter.setBrush(filled ? Theme::Text : Theme::Surface);
            painter.drawEllipse(frame);
        }
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(filled ? Theme::Surface : Theme::Text);
        painter.drawText(frame, Qt::AlignCenter, u"1"_qs);
    });
}
