#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include "platform/pages/page_font.h"

// Finished pages: lists of marks in twips, x to the right and y downwards from the corner of the paper.

inline constexpr QSize kLetterPaper{12240, 15840};
inline constexpr QSize kLegalPaper{12240, 20160};

struct PagePen {
    int Width = 18;
    QColor Color = Qt::black;
};

/// A piece of one line in one font.
struct TextMark {
    QPointF Baseline;  ///< Its left end.
    QString Text;
    const FontFace* Face = nullptr;
    QColor Color = Qt::black;

    /// As wide as the text and as high as a line of its font.
    [[nodiscard]] QRectF Bounds() const;
};

struct LineMark {
    QLine Line;
    PagePen Pen;
};

struct BoxMark {
    QRect Box;
    std::optional<PagePen> Outline;
    std::optional<QColor> Fill;
    bool Round = false;  ///< The ellipse inside the box.
};

struct PictureMark {
    QRect Box;
    QImage Picture;
};

using PageMark = std::variant<TextMark, LineMark, BoxMark, PictureMark>;

struct Page {
    QSize Paper = kLetterPaper;
    std::vector<PageMark> Marks;  ///< In painting order.

    /// The texts in the order printed, with a line feed wherever the baseline changes and a blank for a gap.
    [[nodiscard]] QString PlainText() const;
};

struct PageDocument {
    QString Title;
    std::vector<Page> Pages;

    [[nodiscard]] int PageCount() const { return static_cast<int>(Pages.size()); }
};
