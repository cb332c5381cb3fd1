#include "questions/display/markup_document.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

// Fitting a text tries few sizes, but must find the one that trying every size finds.

namespace {

/// Where a line of the laid-out text begins inside a word that the line before it holds the start of.
bool BreaksAWord(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            const int at = layout->lineAt(i).textStart();
            if (!block.text().at(at - 1).isSpace() && !block.text().at(at).isSpace())
                return true;
        }
    }
    return false;
}

/// Whether a line of the laid-out text, with its margins, is wider than the document's width.
bool OverrunsALine(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (int i = 0; block.layout() && i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            if (line.x() + line.naturalTextWidth() + 2 * document.documentMargin() > document.textWidth())
                return true;
        }
    return false;
}

/// The largest size that fits, found the slow way: its height within the area's, and every word whole on a line no
/// wider than the area; 0 when none does.
int LargestFittingSize(const QString& markup, QSizeF area, int minSize, int maxSize) {
    int found = 0;
    for (int size = minSize; size <= maxSize; ++size) {
        QTextDocument document;
        DisplayOptions options;
        options.Size = size;
        DisplayMarkup(document, markup, options);
        // Words kept whole, so that one wider than the line runs past it.
        QTextOption wrapping = document.defaultTextOption();
        wrapping.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(wrapping);
        document.setDocumentMargin(4);
        document.setTextWidth(area.width());
        if (document.size().height() <= area.height() && !OverrunsALine(document))
            found = size;
    }
    return found;
}

TEST(FitFontSizeTest, FindsWhatTryingEverySizeFindsWhateverItTriesFirst) {
    const QString markups[] = {
        u"Short"_qs,
        u"Which of these is <b>not</b> a part of every plant cell?<answer1>cell wall<answer2>chloroplast"
        "<answer3>nucleus<answer4>cell membrane"_qs,
        u"A very long question that goes on and on about the water cycle, evaporation, condensation and "
        "precipitation, so that it must wrap over many lines at any size.<par><par>And a second paragraph."_qs,
    };
    const QSizeF areas[] = {{200, 60}, {400, 200}, {700, 450}, {90, 900}, {30, 10}, {150, 900}};
    for (const QString& markup : markups) {
        for (const QSizeF area : areas) {
            const int expected = LargestFittingSize(markup, area, 12, 48);
            for (const int hint : {0, 12, 19, 30, 47, 48, 90}) {
                QTextDocument document;
                SizedMarkup sized(markup, {});
                const int fitted = FitFontSize(document, sized, area, 12, 48, hint);
                ASSERT_EQ(fitted, expected)
                    << markup.toStdString() << " in " << area.width() << "x" << area.height() << " from " << hint;
                // The document is left at the answer, or at the smallest size when nothing fits.
                EXPECT_EQ(document.defaultFont().pointSize(), fitted > 0 ? fitted : 12);
                EXPECT_EQ(document.textWidth(), area.width());
            }
        }
    }
}

TEST(FitFontSizeTest, MeasuresAtTheAreasWidthInADocumentThatAnEditorHolds) {
    // An editor of no width yet, as a panel's text is before it was first arranged.
    QTextEdit editor;
    editor.setLineWrapMode(QTextEdit::FixedPixelWidth);
    editor.setLineWrapColumnOrWidth(0);
    const QString markup = u"Which of these is not a part of every plant cell, whatever its kind?"_qs;
    QTextDocument alone;
    const int expected = FitFontSize(alone, markup, {}, {500, 200}, 12, 48);
    EXPECT_GT(expected, 12);
    EXPECT_EQ(FitFontSize(*editor.document(), markup, {}, {500, 200}, 12, 48), expected);
}

// A text in a narrow column, as an answer beside a picture, is written at a size at which its words stand whole on
// its lines, in an editor as a panel shows it, which would otherwise break them where it must; only a word wider than
// the line at the least size is broken, and then within the line.
TEST(FitFontSizeTest, WordsStayWholeUnlessOneIsWiderThanTheLineAtTheLeastSize) {
    struct Case {
        const char* Markup;
        QSizeF Area;
        bool Fits;
    };
    const Case cases[] = {
        {"evaporation, condensation, precipitation, collection", {190, 700}, true},
        {"Name the four steps of the water cycle in order: evaporation, condensation", {240, 400}, true},
        {"Pneumonoultramicroscopicsilicovolcanoconiosis", {120, 700}, false},
    };
    for (const Case& c : cases) {
        QTextEdit editor;
        editor.setLineWrapMode(QTextEdit::FixedPixelWidth);
        editor.setLineWrapColumnOrWidth(int(c.Area.width()));
        const int fitted = FitFontSize(*editor.document(), QString::fromUtf8(c.Markup), {}, c.Area, 12, 96);
        EXPECT_EQ(fitted > 0, c.Fits) << c.Markup;
        (void)editor.document()->size();
        EXPECT_EQ(BreaksAWord(*editor.document()), !c.Fits) << c.Markup << " at " << fitted;
        EXPECT_FALSE(OverrunsALine(*editor.document())) << c.Markup;
    }
}

}  // namespace
