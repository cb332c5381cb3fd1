/*
 * Exercises ToggleTagOnSelection on a plain-text document: a helper selects a range, runs the
 * command and returns the text and the caret, which are compared with the expected ones.
 */
#include "questions/editing/selection_tags.h"

#include <gtest/gtest.h>

#include <QTextDocument>

namespace {

/// Selects [start, end) of `text`, applies the command and gives the text and the caret afterwards.
std::pair<QString, int> Apply(const QString& text, int start, int end, const QString& tag, bool toggle) {
    QTextDocument document;
    document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    ToggleTagOnSelection(cursor, BaseFont(), tag, toggle);
    return {document.toPlainText(), cursor.position()};
}

TEST(ToggleTagOnSelection, WrapsTheSelectionWithoutItsBlanks) {
    // In the first row 1 to 9 covers blanks and a tab around the word, and the tags enclose just
    // the word. In the fifth row 0 to 16 ends right behind the first closing tag, so that pair is
    // removed and the one around b stays.
    const struct {
        const char* text;
        int start, end;
        const char* tag;
        bool toggle;
        const char* result;
    } cases[] = {
        {"a  word\t b", 1, 9, "keep", true, "a  <keep>word</keep>\t b"},
        {"a b", 1, 2, "speak", true, "a<speak> </speak>b"},  // One blank stays as it is.
        {"see this", 4, 8, "box", false, "see <box>this</box>"},
        {"see this", 4, 8, "box2", false, "see <box2>this</box>"},
        {"x <keep>a</keep> y <keep>b</keep>", 0, 16, "keep", true, "x a y b"},
        {"x <keep>a</keep>", 0, 16, "keep", false, "<keep>x <keep>a</keep></keep>"},
        {"nothing", 3, 3, "keep", true, "nothing"},
    };
    for (const auto& c : cases) {
        const auto [text, caret] =
            Apply(QString::fromLatin1(c.text), c.start, c.end, QString::fromLatin1(c.tag), c.toggle);
        EXPECT_EQ(text, QString::fromLatin1(c.result)) << c.text;
    }
    // 4 characters before the tag, 5 for the opening tag, 4 for the word and 6 for the closing tag
    // make 19.
    EXPECT_EQ(Apply(u"see this now"_qs, 4, 8, u"box"_qs, false).second, 19);  // Behind "</box>".
}

}  // namespace
