/*
 * Checks ParseTagTree on prefixed names, broken nesting, excessive depth and great width, then
 * turns to writing and reading flat tagged text. Each test builds its own input, so none depends
 * on another having run. The reader test is the exception to free ordering inside a test, because
 * its calls consume one TagReader in sequence.
 */
#include "game/storage/tag_tree.h"

#include <gmock/gmock.h>

#include "common/tag_xml.h"

namespace {

TEST(TagTreeTest, NamesThatBeginOthersAndBrokenNesting) {
    const std::optional<TagNode> parsed = ParseTagTree(
        u"<teams><team><team_results>1</team_results><number>2</number></team>\r\n     <team><number>3</number>"
        "</team></teams><slot/><x><y>a &amp; b</z></x><open><leaf>v"_qs);
    ASSERT_TRUE(parsed);
    const TagNode& root = *parsed;
    const TagNode* teams = root.Child(u"teams");
    ASSERT_NE(teams, nullptr);
    ASSERT_EQ(teams->All(u"team").size(), 2u);
    EXPECT_EQ(teams->All(u"team")[0]->Integer(u"number"), 2);
    EXPECT_EQ(teams->All(u"team")[1]->Integer(u"number"), 3);
    EXPECT_NE(root.Child(u"slot"), nullptr);
    // No z is open, so its close changes nothing; y, which has no close of its own, ends where x
    // closes.
    EXPECT_EQ(root.Child(u"x")->Value(u"y"), u"a & b") << "a stray close is ignored";
    EXPECT_EQ(root.Child(u"open")->Value(u"leaf"), u"v") << "closed at the end";
    EXPECT_EQ(root.Child(u"open")->Integer(u"none", -4), -4);
}

TEST(TagTreeTest, NestingDeeperThanTheLimitIsRefusedWithoutRunningOutOfStack) {
    const auto nested = [](int depth, bool closed) {
        QString text = u"<x>"_qs.repeated(depth) + u"leaf"_qs;
        return closed ? text + u"</x>"_qs.repeated(depth) : text;
    };
    // Unclosed tags end with the input rather than with a closing tag, so the limit is checked on
    // both routes.
    for (const bool closed : {false, true}) {
        const std::optional<TagNode> deepest = ParseTagTree(nested(kDeepestTagNesting, closed));
        ASSERT_TRUE(deepest);
        const TagNode* node = &*deepest;
        for (int level = 0; level < kDeepestTagNesting; ++level)
            node = node->Child(u"x");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Text, u"leaf");
        // One level too many refuses the whole text instead of returning a tree cut off at the
        // limit.
        EXPECT_FALSE(ParseTagTree(nested(kDeepestTagNesting + 1, closed)));
    }
    // Fifty thousand unclosed tags once overflowed the stack in freeing the tree.
    EXPECT_FALSE(ParseTagTree(nested(50'000, false)));
    EXPECT_FALSE(ParseTagTree(u"<a></a>"_qs.repeated(10) + nested(100'000, false)));
    // Width is no depth.
    const std::optional<TagNode> wide = ParseTagTree(u"<a>1</a>"_qs.repeated(100'000));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->All(u"a").size(), 100'000u);
}

TEST(TagWriterTest, IndentsFiveBlanksALevel) {
    TagWriter out;
    out.Open(u"game"_qs);
    out.Open(u"inner"_qs);
    out.Element(u"session_id"_qs, u"0000123"_qs);
    out.Close(u"inner"_qs);
    out.Close(u"game"_qs);
    // Nothing is open by now, yet the tag is still written, with no indent.
    out.Close(u"game"_qs);
    EXPECT_EQ(out.Text(),
              u"<game>\r\n     <inner>\r\n          <session_id>0000123</session_id>\r\n     </inner>\r\n"
              "</game>\r\n</game>\r\n");
}

TEST(TagWriterTest, TypedReadersAndEscapes) {
    TagReader reader(u"<a>12</a><a></a><a>2.5</a><a>3.5</a><a>xy</a><b>true</b><b>yes</b><b>0</b>"_qs);
    // Each call moves on to the next a element. An empty one gives the default 7, halves round to
    // the even number (2.5 to 2, 3.5 to 4), and xy gives 0, not the default.
    EXPECT_EQ(GetXmlInteger(reader, u"a"_qs, 7), 12);
    EXPECT_EQ(GetXmlInteger(reader, u"a"_qs, 7), 7);
    EXPECT_EQ(GetXmlInteger(reader, u"a"_qs, 7), 2);
    EXPECT_EQ(GetXmlInteger(reader, u"a"_qs, 7), 4);
    EXPECT_EQ(GetXmlInteger(reader, u"a"_qs, 7), 0);
    EXPECT_TRUE(GetXmlBoolean(reader, u"b"_qs, false));
    EXPECT_FALSE(GetXmlBoolean(reader, u"b"_qs, true));
    EXPECT_FALSE(GetXmlBoolean(reader, u"b"_qs, true));
    EXPECT_TRUE(GetXmlBoolean(reader, u"missing"_qs, true));

    // Text that already looks escaped, or holds a malformed reference, must come back exactly as
    // typed.
    for (const QString& text : {u"R&D <3> >"_qs, u"&amp; as typed"_qs, u"Ω 😀 é"_qs, u"&#;&#99999999;"_qs})
        EXPECT_EQ(UnescapeTagText(EscapeTagText(text)), text);
    EXPECT_EQ(UnescapeTagText(u"&unknown; &"_qs), u"&unknown; &");
}

}  // namespace
