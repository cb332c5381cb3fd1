/*
 * Checks how text is divided into formatted regions, first on a RegionsHandler with a bare
 * QTextDocument, then through the keys of a RegionEditor. The fixture tests lay out regions, send
 * typing, deletions or format changes to the handler, and read the regions back. The rule behind
 * them is that the regions, sorted by start, cover the text without gap or overlap; Extents()
 * checks it whenever it is called.
 */
#include "platform/richtext/formatting_regions.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QTextDocument>

#include "platform/richtext/ui/region_editor.h"
#include "platform/richtext/ui/rich_text_edit.h"
#include "support/windows.h"

namespace {

using Extent = std::pair<int, int>;

const RegionFormat kPlain{};
const RegionFormat kBold{.Bold = true};
const RegionFormat kLocked{.Italic = true, .Locked = true};

class RegionsTest : public testing::Test {
protected:
    RegionsTest() { handler_.Attach(document_); }

    /// Lays the text out as regions of the given formats and lengths, one after the other.
    void Lay(const std::vector<std::pair<QString, RegionFormat>>& pieces) {
        // Clearing first lets a test lay out a new text halfway through. The pieces "ab", "LOCK"
        // and "cd" then start at 0, 2 and 6.
        handler_.Clear();
        int at = 0;
        for (const auto& [text, format] : pieces) {
            handler_.InsertFormattedText(at, text, format);
            at += static_cast<int>(text.size());
        }
    }

    /// The extents in text order, which must tile the text.
    std::vector<Extent> Extents() const {
        std::vector<Extent> extents;
        for (const FormattingRegion& region : handler_.Regions()) {
            extents.emplace_back(region.Start, region.End);
        }
        // Sorting makes the check independent of the order in which the handler keeps its regions.
        std::ranges::sort(extents);
        int at = 0;
        for (const auto& [start, end] : extents) {
            EXPECT_EQ(start, at) << "the regions no longer tile the text";
            at = end;
        }
        EXPECT_EQ(at, document_.toPlainText().size());
        return extents;
    }

    QString Text() const { return document_.toPlainText(); }

    // Declared before the handler, the document is destroyed after it, so the handler never
    // outlives the text it is attached to.
    QTextDocument document_;
    RegionsHandler handler_;
};

TEST_F(RegionsTest, TypingJoinsTheRegionBeforeOrStartsOneInTheDefaultFormat) {
    // Inserting empty text still creates a region, of length zero, and the first typed character
    // goes into it.
    handler_.InsertFormattedText(0, {}, handler_.DefaultFormat());
    EXPECT_EQ(handler_.Count(), 1);
    handler_.TypeCharacter(0, 0, u'a');
    EXPECT_EQ(Extents(), (std::vector<Extent>{{0, 1}}));

    // Bold now differs from the region before, so "b" starts a region at 1. "c" finds the same
    // format before it and joins, which gives 1 to 3.
    handler_.SetDefaultFormat(kBold);
    handler_.TypeCharacter(1, 0, u'b');
    handler_.TypeCharacter(2, 0, u'c');
    EXPECT_EQ(Text(), u"abc"_qs);
    EXPECT_EQ(Extents(), (std::vector<Extent>{{0, 1}, {1, 3}}));
    EXPECT_TRUE(handler_.FormatOfRange(2, 3).Bold);
}

TEST_F(RegionsTest, LockedRegionsAreOnePiece) {
    Lay({{u"ab"_qs, kPlain}, {u"LOCK"_qs, kLocked}, {u"cd"_qs, kBold}});
    // The lock covers 2 to 6. True means the key is dealt with, although the text stays as it is,
    // so the editor does not insert the character itself.
    EXPECT_TRUE(handler_.TypeCharacter(4, 0, u'x'));  // Inside: swallowed.
    EXPECT_EQ(Text(), u"abLOCKcd"_qs);
    handler_.TypeCharacter(6, 0, u'x');  // Right after: joins what follows.
    EXPECT_EQ(Text(), u"abLOCKxcd"_qs);
    EXPECT_TRUE(handler_.FormatOfRange(7, 7).Bold);
    // The selection runs from 1 to 4 and so takes in two locked characters.
    EXPECT_TRUE(handler_.TypeCharacter(1, 3, u'y'));  // A selection into the lock is refused.
    EXPECT_EQ(Text(), u"abLOCKxcd"_qs);

    handler_.DeleteKey(4, 0, false);  // Backspace on any of its characters takes it all.
    EXPECT_EQ(Text(), u"abxcd"_qs);
    EXPECT_EQ(Extents(), (std::vector<Extent>{{0, 2}, {2, 5}}));
}

TEST_F(RegionsTest, ADeletionAcrossRegionsLeavesThemTilingTheText) {
    Lay({{u"one "_qs, kPlain}, {u"two "_qs, kBold}, {u"three"_qs, kPlain}});
    // The regions are 0 to 4, 4 to 8 and 8 to 13. Removing 2 to 10 shortens the first and the last
    // and takes the middle one away entirely.
    handler_.DeleteKey(2, 8, false);
    EXPECT_EQ(Text(), u"onree"_qs);
    EXPECT_EQ(Extents(), (std::vector<Extent>{{0, 2}, {2, 5}}));
    // The last argument chooses the key: true is Delete, which takes the "o" after position 0, and
    // false is Backspace, which takes the "e" before position 4.
    handler_.DeleteKey(0, 0, true);
    handler_.DeleteKey(4, 0, false);
    EXPECT_EQ(Text(), u"nre"_qs);
    // Called only for the tiling checks inside it.
    Extents();
    // Keys that have nothing to remove are left to the editor.
    EXPECT_FALSE(handler_.DeleteKey(0, 0, false));
    EXPECT_FALSE(handler_.DeleteKey(3, 0, true));
}

TEST_F(RegionsTest, FormatsOfRanges) {
    Lay({{u"0123456789"_qs, kPlain}, {u"abcdefghij"_qs, RegionFormat{.Size = 14}}});
    // The range starts and ends inside a region, so both are split and the middle becomes one bold
    // region.
    handler_.SetFormatOfRange(5, 15, kBold);
    EXPECT_EQ(Extents(), (std::vector<Extent>{{0, 5}, {5, 15}, {15, 20}}));
    EXPECT_TRUE(handler_.FormatOfRange(6, 14).Bold);
    EXPECT_EQ(handler_.FormatOfRange(16, 17).Size, 14);

    const RegionFormat mixed = handler_.FormatOfRange(2, 17);
    // Bold is reported only if the whole range has it, and here just 5 to 15 does.
    EXPECT_FALSE(mixed.Bold);
    EXPECT_EQ(mixed.Size, 14);  // The last region's.

    Lay({{u"abc"_qs, kPlain}, {u"de"_qs, kPlain}, {u"fgh"_qs, kBold}});
    handler_.MergeIdenticalRegions();
    EXPECT_EQ(Extents(), (std::vector<Extent>{{0, 5}, {5, 8}}));

    Lay({{u"ab"_qs, kPlain}, {u"LOCK"_qs, kLocked}, {u"cd"_qs, kPlain}});
    handler_.SetFormatOfRange(1, 7, kBold);  // Crosses the lock: nothing changes.
    // The refusal covers the whole range: the "b" in front of the lock stays plain too.
    EXPECT_FALSE(handler_.FormatOfRange(0, 1).Bold);
    EXPECT_EQ(handler_.Count(), 3);
}

TEST_F(RegionsTest, AnEmptyRegionEndsEveryWalk) {
    // The middle region starts and ends at 2. A walk that steps on by a region's length would
    // stand still there, so the test is chiefly that the calls return.
    Lay({{u"ab"_qs, kPlain}, {QString(), kBold}, {u"cd"_qs, kPlain}});
    (void)handler_.FormatOfRange(0, 4);
    handler_.MergeIdenticalRegions();
    handler_.MergeRegionsInRange(0, 4);
    EXPECT_EQ(Text(), u"abcd"_qs);
}

TEST(RegionsHandler, NeedsADocument) {
    RegionsHandler handler;
    EXPECT_ANY_THROW(handler.InsertTextIntoRegion(0, u"x"_qs));
    EXPECT_EQ(handler.Count(), 0);
}

TEST(RegionEditor, KeysGoThroughTheRegionsWhileNotWriteProtected) {
    RegionEditor editor;
    editor.resize(300, 120);
    ShowWindow(editor);
    editor.SetText(u"Plain"_qs);
    EXPECT_EQ(editor.RegionCount(), 1);
    editor.Select(5, 0);
    editor.SetFontBold(true);  // At the end: only what is typed next.
    EXPECT_EQ(editor.Text(), u"Plain"_qs);
    editor.Inner().setFocus();
    QTest::keyClicks(&editor.Inner(), u" bold"_qs);
    EXPECT_EQ(editor.Text(), u"Plain bold"_qs);
    EXPECT_EQ(editor.RegionCount(), 2);
    editor.Select(7, 2);
    EXPECT_TRUE(editor.FontBold());
    // The selection from 3 to 7 crosses the border at 5, so it is only partly bold.
    editor.Select(3, 4);
    EXPECT_FALSE(editor.FontBold());

    editor.Select(10, 0);
    QTest::keyClick(&editor.Inner(), Qt::Key_Return);
    // The first Backspace takes back the line break just typed, the second the "d".
    QTest::keyClick(&editor.Inner(), Qt::Key_Backspace);
    QTest::keyClick(&editor.Inner(), Qt::Key_Backspace);
    EXPECT_EQ(editor.Text(), u"Plain bol"_qs);
    Screenshot(editor, u"region-editor"_qs);

    // The regions taken out and given to another editor of the same text show the same formats.
    RegionEditor copy;
    copy.SetText(editor.Text());
    // Regions are only positions and formats, so they suit the copy because its text was set to
    // the same words first.
    copy.Handler().SetRegions(editor.Handler().Regions());
    copy.Select(7, 1);
    EXPECT_TRUE(copy.FontBold());
    EXPECT_EQ(copy.Inner().Content(), editor.Inner().Content());

    editor.SetWriteProtect(1);
    editor.Select(0, 0);
    QTest::keyClicks(&editor.Inner(), u"x"_qs);  // Read-only is the inner editor's own business.
    EXPECT_EQ(editor.RegionCount(), 2);
}

}  // namespace
