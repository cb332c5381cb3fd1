/*
 * Turns formatted text into clipboard data and back, and fetches pictures from the clipboard.
 * Writing offers the same RTF under several names beside plain text; reading tries the richest
 * form first and falls back when a form turns out blank. The text functions for the clipboard wrap
 * those that work on any QMimeData.
 */
#include "platform/richtext/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "platform/images/pictures.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"
#include "platform/richtext/text_document.h"
#include "platform/system/text_encoding.h"

namespace {

/// Programs disagree on the name of the format.
const QStringList kRtfTypes = {u"text/rtf"_qs, u"text/richtext"_qs, u"application/rtf"_qs};
constexpr QSize kPastedMetafileSize(312, 312);

RichText FormattedTextOf(const QMimeData& data) {
    for (const QString& type : kRtfTypes) {
        if (RichText text = ReadRtf(data.data(type)); !text.IsBlank())
            return text;
    }
    return data.hasHtml() ? ReadHtml(data.html()) : RichText();
}

}  // namespace

std::unique_ptr<QMimeData> MimeDataOf(const RichText& text, const QString& baseFont) {
    auto data = std::make_unique<QMimeData>();
    const QByteArray rtf = WriteRtf(text, baseFont);
    for (const QString& type : kRtfTypes)
        data->setData(type, rtf);
    // Plain text cannot carry pictures, so their placeholder characters go, and the text's own
    // line break character becomes a newline.
    data->setText(text.ShownText().remove(RichText::kPictureCharacter).replace(RichText::kLineBreak, u'\n'));
    return data;
}

bool HasRichText(const QMimeData& data) {
    // Asks for formats without reading them, so it can be true for data whose text turns out
    // blank.
    return data.hasText() || data.hasHtml() ||
           std::ranges::any_of(kRtfTypes, [&](const QString& type) { return data.hasFormat(type); });
}

RichText RichTextOf(const QMimeData& data, PasteAs as) {
    const RichText formatted = as == PasteAs::Formatted ? FormattedTextOf(data) : RichText();
    return formatted.IsBlank() ? RichText(WithLf(data.text())) : formatted;
}

void CopyToClipboard(const RichText& text, const QString& baseFont) {
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(MimeDataOf(text, baseFont).release());
}

RichText ClipboardRichText(PasteAs as) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? RichTextOf(*data, as) : RichText();
}

QImage PastePictureFromClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (const auto bitmap = data->imageData().value<QImage>(); !bitmap.isNull())
        return ReducedTo256Colours(bitmap);
    // Tries each format whose name contains "wmf" and takes the first that can be drawn. A 600 by
    // 300 picture becomes 312 by 156.
    for (const QString& type : data->formats().filter(u"wmf"_qs)) {
        if (const QImage drawn = PictureFromBytes(data->data(type)); !drawn.isNull())
            return ReducedTo256Colours(
                drawn.scaled(kPastedMetafileSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return {};
}
