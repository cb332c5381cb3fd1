/*
 * Compares RTF made from short pieces of markup with the exact text expected, and checks how an
 * XmlNode finds and removes children and reads attributes.
 */
#include "questions/generated/markup_rtf.h"

#include <gtest/gtest.h>

#include "questions/generated/xml_node.h"

namespace {

TEST(MarkupRtfTest, TurnsTagsIntoGroupsAndControlWords) {
    // Tags without a partner stay as text, as in <b>open and x</i>y<i>z, and so does <PAR>, since
    // only the lower-case form is converted.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>x</b>", "\\plain {\\b-1 x}"},
        {"<b>a<sub>2</sub></b>", "\\plain {\\b-1 a{\\dn15 \u00b62\u00b6}}"},
        {"<b>open", "\\plain <b>open"},
        {"<par>one<plain><PAR>", "\\plain \\par one\\plain <PAR>"},
        {"<frac><sup>1</sup><sub>2</sub></frac>", "\\plain {\\up15 \u00a21\u00a2}/{\\dn15 \u00b62\u00b6}"},
        {"<frac>12</frac>", "\\plain 12"},
        {"x</i>y<i>z", "\\plain x</i>y<i>z"},
        {"<keep> 3 cm </keep>", "\\plain {\\line 3 cm}"},
        {"<answer2>B<u>c</u></answer2>", "\\plain {\\ATXht2 B{\\ATXul1024 c}}"},
        {"<img name=\"a\"/> \\{", "\\plain <img name=\"a\"/> \\{"},
    };
    for (const auto& [markup, rtf] : cases)
        EXPECT_EQ(ConvertMarkupToRtf(QString::fromUtf8(markup)), QString::fromUtf8(rtf)) << markup;

    QStringList special;
    ConvertMarkupToRtf(u"<keep> 3 cm </keep>"_qs, &special);
    // The finished group comes first, then the text with its outer blanks, both behind the same
    // mark.
    EXPECT_EQ(special, (QStringList{u"\u2020{\\line 3 cm}"_qs, u"\u2020 3 cm "_qs}));
}

TEST(XmlNodeTest, FindsAndRemovesChildrenByName) {
    XmlNode node;
    for (const char* name : {"a", "A", "b", "a"})
        node.Children.push_back(std::make_shared<XmlNode>(XmlNode{.Name = QString::fromUtf8(name)}));
    EXPECT_FALSE(node.HasChild(u"B"_qs));
    // GetChild accepts b for B, while HasChild above insists on the same case.
    EXPECT_EQ(node.GetChild(u"B"_qs), node.Children[2]);
    EXPECT_TRUE(node.HasMoreChildren(node.Children[3].get()));
    EXPECT_FALSE(node.HasMoreChildren(node.Children[0].get()));
    // A node that is not among the children counts as having more after it.
    EXPECT_TRUE(XmlNode().HasMoreChildren(&node));
    EXPECT_FALSE(node.RemoveChild(5));
    // Case is ignored here, so A goes too and only b is left.
    EXPECT_TRUE(node.RemoveChildren(u"a"_qs));
    ASSERT_EQ(node.Children.size(), 1U);
    EXPECT_EQ(node.Children[0]->Name, u"b"_qs);

    node.Attributes = {u"id=\"1\""_qs, u"ID=\"2\""_qs, u"other=\"3\""_qs, u"bare"_qs};
    // Both id and ID match, and the later one wins.
    EXPECT_EQ(node.GetAttributeValue(u"id"_qs), u"2"_qs);
    EXPECT_EQ(node.GetAttributeValue(u"none"_qs), QString());
}

}  // namespace
