#pragma once

#include <QDir>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/pages/page_output.h"

/// The page's marks of one kind, in painting order.
template <typename Mark>
std::vector<Mark> MarksOf(const Page& page) {
    std::vector<Mark> marks;
    for (const PageMark& mark : page.Marks) {
        if (const auto* wanted = std::get_if<Mark>(&mark))
            marks.push_back(*wanted);
    }
    return marks;
}

/// The first text mark that contains `text`. Throws, and so fails the test, when there is none.
inline TextMark MarkWith(const Page& page, const QString& text) {
    for (const TextMark& mark : MarksOf<TextMark>(page)) {
        if (mark.Text.contains(text))
            return mark;
    }
    throw std::runtime_error("Not on the page: " + text.toStdString());
}

/// Whether the same texts stand at the same places.
inline bool SamePages(const PageDocument& one, const PageDocument& other) {
    const auto sameMark = [](const TextMark& a, const TextMark& b) {
        return a.Text == b.Text && a.Baseline == b.Baseline;
    };
    return std::ranges::equal(one.Pages, other.Pages, [&](const Page& a, const Page& b) {
        return std::ranges::equal(MarksOf<TextMark>(a), MarksOf<TextMark>(b), sameMark);
    });
}

/// Saves the document as $SCREENSHOT_DIR/<name>.pdf; does nothing when that variable is not set.
inline void KeepPages(const PageDocument& document, const QString& name) {
    if (const QString folder = qEnvironmentVariable("SCREENSHOT_DIR"); !folder.isEmpty() && QDir().mkpath(folder))
        std::ignore = WritePdf(document, QDir(folder).filePath(name + u".pdf"_qs));
}
