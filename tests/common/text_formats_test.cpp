/*
 * These tests pin down three small text readers by feeding them literal strings and comparing the
 * results: a tag reader that moves forward through its text, a converter between numbers and list
 * labels, and a parser for command-line switches. Odd results are asserted on purpose, so a tidier
 * implementation can fail here.
 */
#include "common/command_line.h"
#include "common/numbering_style.h"
#include "common/tag_xml.h"

namespace {

TEST(TagXml, ReadsInOrderUntilExhausted) {
    TagReader reader(u"<a>1</a><a/><a x=\"y\">2 < 3</a><b>4</b>"_qs);
    EXPECT_EQ(reader.Next(u"a"_qs), u"1"_qs);
    EXPECT_EQ(reader.Next(u"a"_qs, u"empty"_qs), u"empty"_qs);
    EXPECT_EQ(reader.Next(u"a"_qs), u"2 < 3"_qs);
    EXPECT_EQ(reader.Next(u"a"_qs, u"none"_qs), u"none"_qs);
    // The failed search for a third filled "a" used up the reader, so even the "b" that follows is
    // no longer found.
    EXPECT_EQ(reader.Next(u"b"_qs, u"none"_qs), u"none"_qs);
}

TEST(TagXml, KeepsTheQuirksThatStoredFilesRelyOn) {
    // "<opt" also matches the start of "<opt1>", so the value runs from there to the first
    // "</opt>".
    EXPECT_EQ(GetXmlValue(u"<opt1>x</opt1><opt>y</opt>"_qs, u"opt"_qs), u"x</opt1><opt>y"_qs);
    EXPECT_EQ(GetXmlValue(u"<a>open"_qs, u"a"_qs, u"-"_qs), u"-"_qs);
    // An empty element ends the list, so "y" is not reached.
    EXPECT_EQ(TagReader(u"<a>x</a><a></a><a>y</a>"_qs).Remaining(u"a"_qs), QStringList{u"x"_qs});
    EXPECT_EQ(MakeXmlLine(u"n"_qs, u"a&b %1"_qs) + MakeXmlLine(u"f"_qs, true), u"<n>a&b %1</n>\r\n<f>True</f>\r\n"_qs);
}

TEST(NumberingStyle, LabelsReadBack) {
    for (const QString& style : {u"1"_qs, u"I"_qs, u"i"_qs, u"A"_qs, u"a"_qs}) {
        for (int number = 1; number <= 26; ++number)
            EXPECT_EQ(ParseNumberByStyle(style, FormatNumberByStyle(style, number)), number);
    }
    EXPECT_EQ(FormatNumberByStyle(u"i"_qs, 1994, u". "_qs), u"mcmxciv. "_qs);
    EXPECT_EQ(FormatNumberByStyle(u"A"_qs, 27), u"A"_qs);
    EXPECT_EQ(FormatNumberByStyle(u"x"_qs, 3, u". "_qs), u"x"_qs);
    EXPECT_EQ(ParseNumberByStyle(u"A"_qs, u"AA"_qs), -1);
    // Unreadable labels differ by style: letters give -1, Roman numerals give 0.
    EXPECT_EQ(ParseNumberByStyle(u"I"_qs, u"Civil"_qs), 0);
}

TEST(CommandSwitches, MatchWholeNamesInAnyCase) {
    const CommandSwitches switches({u"/admin"_qs, u"/BRAND=\"My=Brand\""_qs, u"UserID=3"_qs, u"/Custom="_qs});
    EXPECT_TRUE(switches.Has(u"ADMIN"_qs));
    EXPECT_TRUE(switches.Has(u"Custom"_qs));
    EXPECT_FALSE(switches.Has(u"User"_qs));
    EXPECT_EQ(switches.Value(u"Brand"_qs), u"My=Brand"_qs);
}

}  // namespace
