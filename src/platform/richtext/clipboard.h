#pragma once

#include <QImage>
#include <QMimeData>

#include <memory>

#include "platform/richtext/rich_text.h"

enum class PasteAs { Formatted, PlainText };

/// The text as RTF and as plain text, for the clipboard or a drag.
std::unique_ptr<QMimeData> MimeDataOf(const RichText& text, const QString& baseFont);

bool HasRichText(const QMimeData& data);

/// The first of RTF, HTML and plain text that holds anything.
RichText RichTextOf(const QMimeData& data, PasteAs as = PasteAs::Formatted);

void CopyToClipboard(const RichText& text, const QString& baseFont);
RichText ClipboardRichText(PasteAs as = PasteAs::Formatted);

/// The clipboard's bitmap in 256 colours, or else its metafile fitted into 312 by 312 pixels; null without either.
QImage PastePictureFromClipboard();
