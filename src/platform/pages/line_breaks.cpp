/*
 * Cuts text into lines at its line ends and wraps those to a width measured with a font. The
 * results are views into the caller's text, which must outlive them.
 */
#include "platform/pages/line_breaks.h"

namespace {

QStringView WithoutLeadingBlanks(QStringView text) {
    while (text.startsWith(u' '))
        text = text.sliced(1);
    return text;
}

QStringView WithoutTrailingBlanks(QStringView text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

}  // namespace

std::vector<QStringView> SplitLines(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] != u'\r' && text[index] != u'\n')
            continue;
        lines.push_back(text.sliced(start, index - start));
        // Skips the LF of a CR LF, which would otherwise add an empty line.
        if (text.sliced(index).startsWith(u"\r\n"))
            ++index;
        start = index + 1;
    }
    lines.push_back(text.sliced(start));
    return lines;
}

LineBreak BreakLine(const FontFace& face, QStringView line, double room, double wholeLine) {
    // Blanks at the end don't count towards the width, so they never force a break.
    const QStringView words = WithoutTrailingBlanks(line);
    if (words.isEmpty() || face.Width(words) <= room)
        return {line, {}};

    const qsizetype fitting = face.FittingLength(words, room);
    // One character more than fits, because a blank there is a valid break: when 3 characters of
    // "abc def" fit, the blank at index 3 leaves "abc" whole.
    const qsizetype blank = words.left(fitting + 1).lastIndexOf(u' ');
    if (blank >= 0)
        return {WithoutTrailingBlanks(line.first(blank)), WithoutLeadingBlanks(line.sliced(blank))};
    if (room < wholeLine)
        return {{}, line};
    return {line.first(fitting), WithoutLeadingBlanks(line.sliced(fitting))};
}

std::vector<QStringView> WrapText(const FontFace& face, QStringView text, double width) {
    std::vector<QStringView> lines;
    for (QStringView line : SplitLines(text)) {
        // The body runs at least once, so an empty line still yields a line.
        do {
            const auto [head, rest] = BreakLine(face, line, width, width);
            lines.push_back(head);
            line = rest;
        } while (!line.isEmpty());
    }
    return lines;
}
