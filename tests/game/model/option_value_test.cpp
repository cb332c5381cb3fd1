/*
 * Checks the typed option values that are stored as text in the form type, separator, value, and
 * the option set that holds them. The first test goes from text to value and back; the second
 * compares values across types and reads them through GameOptions.
 */
#include <gmock/gmock.h>

#include "game/model/game_options.h"

namespace {

using Type = OptionValue::Type;

// One stored text, with the type and the value text expected from reading it.
struct StoredCase {
    const char16_t* Text;
    Type Kind;
    const char16_t* Value;
};

TEST(OptionValueTest, StoredTextKeepsTheType) {
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and an unreadable
    // integer gives 0. A third part is dropped. Text without a separator takes its type from its
    // content.
    const StoredCase cases[] = {
        {u"String!#!", Type::String, u""},
        {u"Boolean!#!True", Type::String, u"True"},
        {u"Long!#!2", Type::Long, u"2"},
        {u"Integer!#!2.5", Type::Integer, u"2"},
        {u"Integer!#!3.5", Type::Integer, u"4"},
        {u"Integer!#!x", Type::Integer, u"0"},
        {u"String!#!Classic!#!x", Type::String, u"Classic"},
        {u"20", Type::Double, u"20"},
        {u"Animals", Type::String, u"Animals"},
    };
    for (const StoredCase& c : cases) {
        const OptionValue value = OptionValue::FromStored(QString::fromUtf16(c.Text));
        EXPECT_EQ(value.Kind(), c.Kind) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_EQ(value.Text(), QString::fromUtf16(c.Value)) << QString::fromUtf16(c.Text).toStdString();
    }
    // Booleans are let off the exact round trip; the other types must come back identical.
    for (const OptionValue& value : {OptionValue::Integer(15), OptionValue::Boolean(true), OptionValue::Long(-2),
                                     OptionValue::String(u"Classic"_qs), OptionValue()})
        EXPECT_TRUE(OptionValue::FromStored(value.Stored()).IsIdentical(value) || value.Kind() == Type::Boolean);
    EXPECT_EQ(OptionValue().Stored(), u"Integer!#!0");
    EXPECT_EQ(OptionValue::Boolean(true).Stored(), u"Boolean!#!True");
}

TEST(OptionValueTest, ReadersCompareByValue) {
    EXPECT_EQ(OptionValue::String(u"2"_qs), 2);
    EXPECT_EQ(OptionValue::String(u"True"_qs), true);
    // True equals both the boolean and -1, while an unset value equals 0.
    EXPECT_EQ(OptionValue::String(u"True"_qs), -1);
    EXPECT_EQ(OptionValue::Boolean(false), 0);
    EXPECT_EQ(OptionValue(), 0);
    EXPECT_EQ(OptionValue::String(u"2"_qs), OptionValue::Long(2));
    EXPECT_NE(OptionValue::String(u"Classic"_qs), OptionValue::String(u"Animals"_qs));
    EXPECT_NE(OptionValue::String(u"Classic"_qs), 0) << "a word is no number";
    EXPECT_TRUE(OptionValue::String(u"true"_qs).IsSet());

    GameOptions options;
    EXPECT_EQ(options.Get(Opt::ShowResponses), 0);
    EXPECT_TRUE(options.Set(Opt::InputDevice, OptionValue::Long(3)));
    // Set returns whether the value changed, so the repeat gives false.
    EXPECT_FALSE(options.Set(Opt::InputDevice, OptionValue::Long(3)));
    EXPECT_FALSE(OptionOfNumber(40)) << "outside the forty";
    EXPECT_EQ(options.Device(), PressSource::Responder);
}

}  // namespace
