/*
 * Checks the cleaning of line breaks from pasted text, and that the codes of the sign fonts
 * survive a QTextDocument and have a glyph to be drawn with.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/fonts/font_maps.h"
#include "platform/richtext/text_document.h"
#include "support/printers.h"

namespace {

TEST(RichText, RemovesLineBreaks) {
    // A hyphen at a line end joins the halves, and a break before an indented line stays. The flag
    // decides whether an empty line keeps a break.
    const RichText text(u"photo-\nsynthesis needs\nlight\n    and water\n\nNext\t\n");
    EXPECT_EQ(RemoveLineBreaks(text, false).Text(), u"photosynthesis needs light\n    and water  Next"_qs);
    EXPECT_EQ(RemoveLineBreaks(text, true).Text(), u"photosynthesis needs light\n    and water\n Next"_qs);
}

TEST(SignFonts, EveryCodeIsDrawnAndSurvivesADocument) {
    QString codes;
    for (char16_t code = 32; code < 256; ++code)
        codes += code;
    for (const QString& font : {kSymbolFontName, kSignFontName}) {
        const RichText text(codes, {.Font = font});
        QTextDocument document;
        SetRichText(document, text, {});
        EXPECT_EQ(RichTextOf(document), text);
        EXPECT_TRUE(document.toRawText().contains(u"↔←↑→↓"));
        // Signs that do not print need no glyph.
        for (const QChar sign : text.ShownText())
            EXPECT_TRUE(!sign.isPrint() || QFontMetrics(DrawingFont(font)).inFont(sign)) << int{sign.unicode()};
    }
}

}  // namespace
