#include "questions/display/markup_document.h"

#include <gtest/gtest.h>

#include <QTextEdit>

// Fitting a text tries few sizes, but must find the one that trying every size finds.

namespace {

/// The largest size that fits, found the slow way; 0 when none does.
int LargestFittingSize(const QString& markup, QSizeF area, int minSize, int maxSize) {
    int found = 0;
    for (int size = minSize; size <= maxSize; ++size) {
        QTextDocument document;
        DisplayOptions options;
        options.Size = size;
        DisplayMarkup(document, markup, options);
        document.setDocumentMargin(4);
        document.setTextWidth(area.width());
        if (document.size().height() <= area.height())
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
    const QSizeF areas[] = {{200, 60}, {400, 200}, {700, 450}, {90, 900}, {30, 10}};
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

}  // namespace
