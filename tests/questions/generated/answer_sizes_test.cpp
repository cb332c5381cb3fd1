#include "questions/generated/answer_sizes.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

namespace {

/// `large` characters at 20 points, then `small` at 10.
void Fill(QTextDocument& document, int large, int small) {
    document.clear();
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontPointSize(20);
    cursor.insertText(QString(large, u'L'), format);
    format.setFontPointSize(10);
    cursor.insertText(QString(small, u's'), format);
}

double SizeAt(QTextDocument& document, int position) {
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontPointSize();
}

TEST(AnswerSizesTest, GrowsAnAnswerWhoseCharactersAreMostlySmall) {
    QTextDocument document;
    // The end counts as a position of the size before it: 4 small positions in 11 are too few, 4 in 10 enough.
    Fill(document, 7, 3);
    EXPECT_FALSE(EnlargeSmallText(document, false, false));
    Fill(document, 6, 3);
    EXPECT_TRUE(EnlargeSmallText(document, false, true));
    EXPECT_EQ(SizeAt(document, 0), 20);
    EXPECT_TRUE(EnlargeSmallText(document, false, false));
    EXPECT_EQ(SizeAt(document, 0), 25);
    EXPECT_EQ(SizeAt(document, 7), 15);

    Fill(document, 3, 0);
    EXPECT_FALSE(EnlargeSmallText(document, false, false));
    EXPECT_TRUE(EnlargeSmallText(document, true, false));
    EXPECT_EQ(SizeAt(document, 2), 25);
}

}  // namespace
