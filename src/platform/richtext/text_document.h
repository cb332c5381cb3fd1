#pragma once

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/richtext/rich_text.h"

// RichText in and out of a QTextDocument. A document holds signs as Unicode and remembers the configured font names,
// so what is read back is what was put in. Positions are the same on both sides.

/// What text without a font or size of its own is shown in.
struct BaseFont {
    /// How raised and lowered text is made smaller.
    enum class ScriptSize { ThreePointsLess, TwoThirds };

    QString Name = u"Times New Roman"_qs;
    int Size = 12;
    ScriptSize Scripts = ScriptSize::TwoThirds;
};

QTextCharFormat CharFormatOf(const TextStyle& style, const BaseFont& base);
QTextBlockFormat BlockFormatOf(const ParagraphStyle& style);
/// The character style of a format, also of one that was read from HTML.
TextStyle StyleOf(const QTextCharFormat& format);

/// Replaces the content and the undo history.
void SetRichText(QTextDocument& document, const RichText& text, const BaseFont& base);

/// Replaces the cursor's selection, as one step to undo. Paragraph layout is not applied.
void InsertRichText(QTextCursor& cursor, const RichText& text, const BaseFont& base);

RichText RichTextOf(const QTextDocument& document);

/// The text of an HTML page, with the labels of its numbered lists written out and without its pictures.
RichText ReadHtml(const QString& html);

/// The position of the first character with this TextStyle::Mark, or -1.
int FindMark(const QTextDocument& document, int mark);
