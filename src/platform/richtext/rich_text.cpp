/*
 * Keeps formatted text as a string and a list with one style for each of its UTF-16 units, so
 * position n in one describes position n in the other. Both grow together in the Append overloads,
 * which pictures go through too, and Slice cuts both alike. Splitting, trimming and replacing are
 * built on Slice.
 */
#include "platform/richtext/rich_text.h"

#include <QRegularExpression>

#include <algorithm>

#include "platform/fonts/font_maps.h"

QString RichText::ShownText() const {
    QString shown;
    for (const Run& run : Runs())
        shown += DrawnText(run.Style.Font, run.Text);
    return shown;
}

std::vector<RichText::Run> RichText::Runs() const {
    std::vector<Run> runs;
    for (qsizetype at = 0; at < Length(); ++at) {
        // Styles compare their pictures by pointer, so two pictures appended one after the other
        // get a run each even when their pixels match.
        if (runs.empty() || runs.back().Style != StyleAt(at))
            runs.push_back({{}, StyleAt(at)});
        runs.back().Text += text_[at];
    }
    return runs;
}

std::vector<RichText> RichText::Paragraphs() const {
    std::vector<RichText> paragraphs;
    qsizetype start = 0;
    for (const QStringView paragraph : QStringView(text_).split(kParagraphBreak)) {
        paragraphs.push_back(Slice(start, start + paragraph.size()));
        // Steps over the break: "a\n\nb" has paragraphs starting at 0, 2 and 3, the middle one
        // empty.
        start += paragraph.size() + 1;
    }
    return paragraphs;
}

ParagraphStyle RichText::Layout() const {
    for (const TextStyle& style : styles_) {
        if (style.Paragraph != ParagraphStyle{})
            return style.Paragraph;
    }
    return {};
}

RichText RichText::Slice(qsizetype start, qsizetype end) const {
    start = std::clamp<qsizetype>(start, 0, Length());
    // The start is already within the text here, so the bounds are in order, and an end before the
    // start gives an empty slice.
    end = std::clamp(end, start, Length());
    RichText slice;
    slice.text_ = text_.mid(start, end - start);
    slice.styles_.assign(styles_.begin() + start, styles_.begin() + end);
    return slice;
}

RichText RichText::Trimmed() const {
    qsizetype start = 0;
    while (start < Length() && text_[start].isSpace())
        ++start;
    return Slice(start, start + QStringView(text_).trimmed().size());
}

RichText RichText::Replaced(
    const QRegularExpression& pattern,
    const std::function<RichText(const QRegularExpressionMatch&, const TextStyle&)>& replacement) const {
    RichText result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text_)) {
        result.Append(Slice(done, match.capturedStart())).Append(replacement(match, StyleAt(match.capturedStart())));
        done = match.capturedEnd();
    }
    return result.Append(Slice(done, Length()));
}

RichText& RichText::Append(QStringView text, const TextStyle& style) {
    text_ += text;
    styles_.insert(styles_.end(), static_cast<size_t>(text.size()), style);
    return *this;
}

RichText& RichText::Append(const RichText& other) {
    // A vector cannot insert a range of its own elements, so the text is copied first; the copy
    // has another address, which ends the recursion.
    if (&other == this)
        return Append(RichText(other));
    text_ += other.text_;
    styles_.insert(styles_.end(), other.styles_.begin(), other.styles_.end());
    return *this;
}

RichText& RichText::AppendPicture(const QImage& pixels, QSizeF size, TextStyle style) {
    style.Picture = std::make_shared<const InlinePicture>(InlinePicture{pixels, size});
    return Append(kPictureCharacter, style);
}

RichText& RichText::Restyle(const std::function<void(TextStyle&)>& change) {
    std::ranges::for_each(styles_, change);
    return *this;
}

RichText RemoveLineBreaks(const RichText& text, bool keepDoubled) {
    const QString& plain = text.Text();
    qsizetype end = plain.size();
    while (end > 0 && plain[end - 1].isSpace())
        --end;

    RichText joined;
    for (qsizetype at = 0; at < end; ++at) {
        const QStringView rest = QStringView(plain).sliced(at, end - at);
        // Skips both characters: "co-\nop" gives "coop". As this comes before the test for kept
        // breaks, it also holds where the next line starts with four blanks.
        if (rest.startsWith(u"-\n")) {
            ++at;
            continue;
        }
        // With `keepDoubled`, "a\n\nb" gives "a\n b": the first break has another behind it, the
        // second does not.
        const bool stays = rest.startsWith(u"\n    ") || (keepDoubled && rest.startsWith(u"\n\n"));
        joined.Append(rest[0] == RichText::kParagraphBreak && !stays ? u' ' : rest[0], text.StyleAt(at));
    }
    return joined;
}
