#pragma once

#include <QStringView>

#include <vector>

#include "platform/pages/page_font.h"

/// The text cut at every CR, LF and CR LF; at least one line.
[[nodiscard]] std::vector<QStringView> SplitLines(QStringView text);

struct LineBreak {
    QStringView Head;  ///< What fits; without the blanks at a break.
    QStringView Rest;
};

/// Takes the words that fit into `room`. When not even one does, the head is empty, unless the word is wider than a
/// whole line too: then it is cut. So on a whole line some text is always taken.
[[nodiscard]] LineBreak BreakLine(const FontFace& face, QStringView line, double room, double wholeLine);

/// The lines of a text wrapped to a width; at least one.
[[nodiscard]] std::vector<QStringView> WrapText(const FontFace& face, QStringView text, double width);
