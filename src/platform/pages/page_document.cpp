/*
 * Places a text mark on the page and joins a page's text marks into plain text, using those bounds
 * to find the gaps.
 */
#include "platform/pages/page_document.h"

#include <iterator>

QRectF TextMark::Bounds() const {
    return {Baseline.x(), Baseline.y() - Face->Ascent(), Face->Width(Text), static_cast<double>(Face->Height())};
}

QString Page::PlainText() const {
    QString result;
    const TextMark* previous = nullptr;
    for (const PageMark& mark : Marks) {
        const auto* text = std::get_if<TextMark>(&mark);
        if (!text)
            continue;
        if (previous && previous->Baseline.y() != text->Baseline.y())
            result += u'\n';
        else if (previous && std::abs(text->Baseline.x() - previous->Bounds().right()) > 1)
            result += u' ';
        result += text->Face->PaintText(text->Text);
        previous = text;
    }
    return result;
}
