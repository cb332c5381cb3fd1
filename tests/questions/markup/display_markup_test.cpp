/*
 * Checks what becomes of question markup when it is read: styled paragraphs for the screen, plain
 * text for lists, and the helpers that drop dictated text and put a slash into stacked fractions.
 * Most tests are tables of markup and expected result, so a new case is a new row. The tests of
 * layout and pictures look past the characters at the styles attached to them.
 */
#include "questions/markup/display_markup.h"

#include <gtest/gtest.h>

#include "platform/images/pictures.h"
#include "questions/markup/markup_text.h"
#include "support/printers.h"

namespace {

using Cases = std::initializer_list<std::pair<QString, QString>>;

// <PAR> starts a new paragraph, while a line end in the markup becomes U+2028, a break within the
// paragraph. Unknown tags such as <what> stay visible. Spaces inside <keep> become no-break
// spaces, and those outside do not.
TEST(DisplayMarkup, ShowsThisText) {
    for (const auto& [markup, shown] : Cases{
             {u"a\\{}<PAR>b\r\nc<what><f3><speak>"_qs, u"a\\{}\nb\u2028c<what><f3><speak>"_qs},
             // The numbered passage's tag, which the screen does not draw, is not shown as text either.
             {u"<indentnum><b>Title</b>\r\nline <INDENTNUM>"_qs, u"Title\u2028line "_qs},
             {u"<1column><box2>a</box><page><subtitle><AnswerValue><square>"_qs, u"a?"_qs},
             {u"<frac><sup>1</sup><sub>2</sub></frac> <sup>3</sup><sub>4</sub>"_qs, u"1/2 34"_qs},
             {u"a <keep>b <f2>p </f2>c</keep> d"_qs, u"a b\u00A0π\u00A0c d"_qs},
             {u"<f2>a\xAE"_qs + u"a</f0>\xFD</f1>\xFD"_qs, u"α→a─ý"_qs},
             {u"<image-c>0</image-c></image-l>5<image-l>"_qs, u"<image-c>0</image-c></image-l>5<image-l>"_qs},
         })
        EXPECT_EQ(DisplayTextFromMarkup(markup).ShownText(), shown);
}

// Five letters make four paragraphs: c and d share the indented one. Layout belongs to a whole
// paragraph, so e has to start its own although no line end comes before it.
TEST(DisplayMarkup, CentresAndIndentsOnlyTheLinesConcerned) {
    const auto paragraphs =
        DisplayTextFromMarkup(u"a\r\n<center>b</center>\r\n<indent10>c\r\nd</indent>e").Paragraphs();
    ASSERT_EQ(paragraphs.size(), 4U);
    EXPECT_EQ(paragraphs[0].Layout(), ParagraphStyle{});
    EXPECT_EQ(paragraphs[1].Layout(), ParagraphStyle{.Centred = true});
    EXPECT_EQ(paragraphs[2].Layout(), (ParagraphStyle{810, 810}));
    EXPECT_EQ(paragraphs[3].Layout(), ParagraphStyle{});
}

// In "C) x" the label takes places 0 to 2 and the answer starts at 3, where <plain> has ended the
// bold. The negative first line cancels the left indent, so the label stands at the margin and y
// lines up further in.
TEST(DisplayMarkup, AnswersHangFromTheirLabels) {
    const RichText answer =
        DisplayTextFromMarkup(u"<b><f2>q<par><plain><answer3>x\r\ny", {.Labels = DisplayLabelStyle::Letter})
            .Paragraphs()
            .back();
    EXPECT_EQ(answer.ShownText(), u"C) x\u2028y"_qs);
    EXPECT_FALSE(answer.StyleAt(3).Bold);
    EXPECT_EQ(answer.StyleAt(0).Mark, 3);
    EXPECT_GT(answer.Layout().LeftIndent, 0);
    EXPECT_EQ(answer.Layout().FirstLineIndent, -answer.Layout().LeftIndent);
}

TEST(DisplayMarkup, ShowsPicturesAtHalfSizeOrAsNotFound) {
    // Only number 12 has a picture; any other number gets a null image, which must show as the
    // not-found picture.
    const auto load = [](int number) { return number == 12 ? QImage(80, 40, QImage::Format_RGB32) : QImage(); };
    const RichText text = DisplayTextFromMarkup(u"<image-r>0000012</image-r><image-l>9</image-l>", {.Pictures = load});
    // Each picture is one U+FFFC character after a space, so the styles to look at are at 1 and 3.
    // The number 0000012 is read as 12, and 80 × 40 is shown as 40 × 20.
    ASSERT_EQ(text.Text(), u" \uFFFC \uFFFC"_qs);
    EXPECT_EQ(text.StyleAt(1).Picture->Size, QSizeF(40, 20));
    EXPECT_EQ(text.StyleAt(3).Picture->Pixels, NotFoundPicture());
}

TEST(MarkupText, MakesListText) {
    EXPECT_EQ(MarkupToListText(u"<B>a</b>\xAB<frac><sup>1</sup><sub>2</sub></frac>\r\nb\xAD\r\n"), u"a<->1/2 b"_qs);
    EXPECT_EQ(MarkupToListText(u"<speak>Bonjour</speak>Choose."), u"Bonjour Choose."_qs);
    EXPECT_EQ(MarkupToListText(u"<f2>D<f0>t <f2>\xB3 p<f4> m <f1>\xB6</f1>x <f2>\xAEp"), u"Δt ≥ π m √x ->p"_qs);
    // For a class to read, raised and lowered runs keep their place where Unicode has their characters.
    EXPECT_EQ(
        MarkupToListText(u"x<sup>2</sup> + H<sub>2</sub>O = <frac><sup>1</sup><sub>2</sub></frac>, e<sup>-x</sup>",
                         ListScripts::Raised),
        u"x\u00B2 + H\u2082O = \u00B9/\u2082, e-x"_qs);
    // A run is converted whole or not at all: -3 is raised, while -x in the case above keeps even
    // its minus sign plain.
    EXPECT_EQ(MarkupToListText(u"10<sup>(n+1)</sup> C<sub>6</sub>H<sub>12</sub> 10<sup>-3</sup>", ListScripts::Raised),
              u"10(n+1) C\u2086H\u2081\u2082 10\u207B\u00B3"_qs);
    // The limit counts the characters kept, not the dots: "abcd" cut at 3 becomes six characters
    // long.
    EXPECT_EQ(ShortenedListText(u"abc"_qs, 3), u"abc"_qs);
    EXPECT_EQ(ShortenedListText(u"abcd"_qs, 3), u"abc..."_qs);
}

// Each region ends at its own closing tag, so the b between two regions stays. An opening tag that
// is never closed takes the rest of the text, but a closing tag on its own is left in place.
TEST(MarkupText, RemovesDictation) {
    for (const auto& [markup, left] :
         Cases{{u"<speak>a</speak>b<speak>c</speak>d"_qs, u"bd"_qs}, {u"a</speak>b<speak>c"_qs, u"a</speak>b"_qs}})
        EXPECT_EQ(RemoveSpeakRegions(markup), left);
}

// A fraction is either a raised run directly followed by a lowered one, or an underlined number
// with another number on the next line, where the underline served as the bar and goes. An
// underlined word before a line end stays as it is.
TEST(MarkupText, SlashesStackedFractions) {
    for (const auto& [markup, slashed] : Cases{
             {u"<sup>1</sup><sub>2</sub> <sup>3</sup> <sub>"_qs, u"<sup>1</sup>/<sub>2</sub> <sup>3</sup> <sub>"_qs},
             {u"x<u>12</u>\r\n5 <u>1\r\n </u>2"_qs, u"x12/5 1/2"_qs},
             {u"<b><u>1</u></b> \r\n2"_qs, u"<b>1</b>/2"_qs},
             {u"is <u>not</u> true?\r\nx<u>"_qs, u"is <u>not</u> true?\r\nx<u>"_qs},
         })
        EXPECT_EQ(SlashStackedFractions(markup), slashed);
}

}  // namespace
