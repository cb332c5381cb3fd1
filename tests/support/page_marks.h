/*
 * Reads a laid-out document back for a test's checks. MarksOf picks one kind out of a page's
 * variant marks, and MarkWith and SamePages build on it, so both see texts only. DescribedMarks
 * walks all the marks itself and turns them into lines that can be compared or stored. KeepPages
 * checks nothing: it leaves a PDF to look at.
 */
#pragma once

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/pages/page_output.h"

/// The page's marks of one kind, in painting order.
template <typename Mark>
std::vector<Mark> MarksOf(const Page& page) {
    std::vector<Mark> marks;
    for (const PageMark& mark : page.Marks) {
        // `get_if` gives null for a mark of another kind, which is passed over; the wanted ones
        // are copied, so the result does not depend on the page's life.
        if (const auto* wanted = std::get_if<Mark>(&mark))
            marks.push_back(*wanted);
    }
    return marks;
}

/// The first text mark that contains `text`. Throws, and so fails the test, when there is none.
inline TextMark MarkWith(const Page& page, const QString& text) {
    // The loop runs over a temporary list of copies, so the mark is returned by value: a reference
    // would dangle.
    for (const TextMark& mark : MarksOf<TextMark>(page)) {
        if (mark.Text.contains(text))
            return mark;
    }
    throw std::runtime_error("Not on the page: " + text.toStdString());
}

/// Whether the same texts stand at the same places.
inline bool SamePages(const PageDocument& one, const PageDocument& other) {
    // Face and color are left out, so a text that changes only in these still counts as the same.
    const auto sameMark = [](const TextMark& a, const TextMark& b) {
        return a.Text == b.Text && a.Baseline == b.Baseline;
    };
    // The lengths must agree too: an extra page or an extra text makes the documents differ, while
    // lines, boxes and pictures do not count.
    return std::ranges::equal(one.Pages, other.Pages, [&](const Page& a, const Page& b) {
        return std::ranges::equal(MarksOf<TextMark>(a), MarksOf<TextMark>(b), sameMark);
    });
}

/// Saves the document as $SCREENSHOT_DIR/<name>.pdf; does nothing when that variable is not set.
inline void KeepPages(const PageDocument& document, const QString& name) {
    // The result of writing is dropped on purpose, so a PDF that cannot be saved does not fail the
    // test.
    if (const QString folder = qEnvironmentVariable("SCREENSHOT_DIR"); !folder.isEmpty() && QDir().mkpath(folder))
        std::ignore = WritePdf(document, QDir(folder).filePath(name + u".pdf"_qs));
}

/// Every mark of every page, in full, one a line.
inline QStringList DescribedMarks(const PageDocument& document) {
    QStringList lines;
    const auto pen = [](const PagePen& drawn) { return u"%1 %2"_qs.arg(drawn.Width).arg(drawn.Color.name()); };
    for (const Page& page : document.Pages) {
        // This line parts the pages, so a mark that moves over a page break changes the list even
        // when its own line stays the same.
        lines << u"page"_qs;
        for (const PageMark& mark : page.Marks) {
            // Seventeen significant digits tell any two doubles apart, so even the smallest shift
            // of a text shows. Family, color and text go into one `arg` call, so a "%1" within the
            // text is not taken for a place to fill.
            if (const auto* text = std::get_if<TextMark>(&mark))
                lines << u"text %1 %2 %3 %4 %5"_qs.arg(text->Baseline.x(), 0, 'g', 17)
                             .arg(text->Baseline.y(), 0, 'g', 17)
                             .arg(text->Face->Font().Family, text->Color.name(), text->Text);
            else if (const auto* line = std::get_if<LineMark>(&mark))
                lines << u"line %1 %2 %3 %4 %5"_qs.arg(line->Line.x1())
                             .arg(line->Line.y1())
                             .arg(line->Line.x2())
                             .arg(line->Line.y2())
                             .arg(pen(line->Pen));
            else if (const auto* box = std::get_if<BoxMark>(&mark))
                lines << u"box %1 %2 %3 %4 %5 %6"_qs.arg(box->Box.x())
                             .arg(box->Box.y())
                             .arg(box->Box.width())
                             .arg(box->Box.height())
                             .arg(box->Outline ? pen(*box->Outline) : u"-"_qs)
                             .arg(box->Fill ? box->Fill->name() : u"-"_qs);
            else if (const auto* picture = std::get_if<PictureMark>(&mark))
                lines << u"picture %1 %2 %3 %4"_qs.arg(picture->Box.x())
                             .arg(picture->Box.y())
                             .arg(picture->Box.width())
                             .arg(picture->Box.height());
        }
    }
    return lines;
}
