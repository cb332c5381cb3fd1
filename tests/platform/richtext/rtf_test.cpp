/*
 * Checks how rich text travels in and out of the program, as RTF and over the clipboard. Text
 * written as RTF must read back equal, styles included, while handmade RTF covers what other
 * programs may send. The clipboard tests offer several forms of the same data and check which one
 * is taken.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/images/pictures.h"
#include "platform/richtext/clipboard.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"
#include "platform/system/files.h"
#include "support/printers.h"
#include "support/project_folders.h"

namespace {

TEST(Rtf, WhatIsWrittenReadsBack) {
    const auto styled = [](TextStyle style) {
        style.Font = style.Font.isEmpty() ? u"Arial"_qs : style.Font;
        style.Size = 11;
        style.Paragraph = {405, 810, -200, true};
        return style;
    };
    // Braces and backslash are RTF's own syntax and must be escaped, and the emoji takes two
    // UTF-16 units.
    RichText text(u"{a\\b} 5\té€π😀\f\u2028", styled({.Bold = true}));
    text.Append(u" 2", styled({.Italic = true, .Position = Baseline::Raised}));
    text.Append(u"x", styled({.Font = u"Courier New"_qs, .Underline = true, .Position = Baseline::Lowered}));
    EXPECT_EQ(ReadRtf(WriteRtf(text)), text);
}

TEST(Rtf, CarriesPicturesAndSigns) {
    QImage pixels(30, 20, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    const RichText text = RichText(u"p\xAE\n", {.Font = u"Symbol"_qs}).AppendPicture(pixels, {15, 10});
    const RichText read = ReadRtf(WriteRtf(text));
    ASSERT_EQ(read.ShownText(), u"π→\n\uFFFC"_qs);
    // The picture stands in the text as one character, U+FFFC, here at index 3. Its size of 15 by
    // 10 is kept apart from its 30 by 20 pixels.
    EXPECT_EQ(read.StyleAt(3).Picture->Pixels, pixels);
    EXPECT_EQ(read.StyleAt(3).Picture->Size, QSizeF(15, 10));
}

TEST(Rtf, ReadsOnlyTheBodyOfOddDocuments) {
    const std::pair<QByteArray, QString> cases[] = {
        {R"({\rtf1{\info{\title T}}{\*\unknown x{y}}a{\v hidden}\bullet\\b})", u"a•\\b"_qs},
        {R"({\rtf1\uc2\u945\'3f?b{\uc0\u946 c}\u947})", u"αbβcγ"_qs},
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1{\*\panose 1}Symbol;}}a\f1 a\u-3984?\u946?\u233?})", u"aαπβé"_qs},
        {R"({\rtf1{\field{\*\fldinst HYPERLINK x}{\fldrslt link}}a\cell b\row})", u"linka\tb\n"_qs},
        {R"({\rtf1 a{\pict\pngblip 00ff}{\*\x\bin3 }}}}b})", u"ab"_qs},
        {R"({\rtf1 cut {\b short\bin99999999999)", u"cut short"_qs},
        {R"({\rtf1 a}}}b)", u"a"_qs},
        {R"({\rtf1{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset161 Arial Greek;}}\'e1{\f1 2\'e1\'c4}})", u"á2αΔ"_qs},
        {"plain", {}},
    };
    for (const auto& [rtf, shown] : cases)
        EXPECT_EQ(ReadRtf(rtf).ShownText(), shown) << rtf.constData();
}

TEST(Rtf, ReadsABitmapWithoutAFileHeader) {
    QImage pixels(3, 2, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    // One blue corner pixel would reveal a picture read upside down or mirrored.
    pixels.setPixelColor(2, 0, Qt::blue);
    // A BMP file starts with a 14-byte file header, which the bitmap in RTF does not have.
    const QByteArray dib = PictureToBytes(pixels, u"bmp"_qs).mid(14);
    const RichText read = ReadRtf("{\\rtf1{\\pict\\dibitmap0 " + dib.toHex() + "}}");
    ASSERT_EQ(read.Length(), 1);
    EXPECT_EQ(read.StyleAt(0).Picture->Pixels.convertToFormat(QImage::Format_RGB32), pixels);
}

TEST(Clipboard, GivesABitmapOrElseAMetafile) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(u"no picture"_qs);
    EXPECT_TRUE(PastePictureFromClipboard().isNull());

    auto* data = new QMimeData;
    data->setData(u"image/x-wmf"_qs, ReadFileBytes(TestSourcePath(u"platform/images/shapes.wmf"_qs)));
    // The clipboard takes ownership of the data, so it is not deleted here.
    clipboard.setMimeData(data);
    const QImage drawn = PastePictureFromClipboard();
    EXPECT_EQ(std::max(drawn.width(), drawn.height()), 312);

    clipboard.setImage(NotFoundPicture());
    EXPECT_EQ(PastePictureFromClipboard().size(), NotFoundPicture().size());
}

TEST(Clipboard, FallsBackFromRtfToHtmlToPlainText) {
    QMimeData data;
    data.setText(u"plain\r\ntext"_qs);
    EXPECT_EQ(RichTextOf(data).Text(), u"plain\ntext"_qs);

    // The HTML joins the plain text in the same object and wins over it. The list number becomes
    // text, "A. ", which puts the bold "one" at index 6.
    data.setHtml(u"<p>x<sup>2</sup></p><ol type=A><li><b>one</b></li></ol>"_qs);
    const RichText html = RichTextOf(data);
    ASSERT_EQ(html.Text(), u"x2\nA. one"_qs);
    EXPECT_EQ(html.StyleAt(1).Position, Baseline::Raised);
    EXPECT_TRUE(html.StyleAt(6).Bold);

    data.setData(u"text/richtext"_qs, "{\\rtf1 rich}");
    EXPECT_EQ(RichTextOf(data).Text(), u"rich"_qs);
    // Asking for plain text passes over the RTF and HTML that are still there.
    EXPECT_EQ(RichTextOf(data, PasteAs::PlainText).Text(), u"plain\ntext"_qs);
}

}  // namespace
