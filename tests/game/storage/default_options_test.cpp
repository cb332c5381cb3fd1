/*
 * Loads default options from ini text into a game's options and saves them back. Entries under
 * numbered Opt keys hold a type, the separator !#! and the value, while older named keys hold a
 * plain value. The loading tests set some options beforehand, to show which ones a load replaces
 * and which it leaves alone.
 */
#include "game/storage/default_options.h"

#include <gmock/gmock.h>

#include "platform/system/ini_file.h"

namespace {

TEST(DefaultOptionsTest, OlderKeysBuiltInsAndWhatIsKept) {
    const IniFile ini = IniFile::Parse(
        u"[DefaultOptions]\nOpt9=Integer!#!30\nOpt13=Long!#!0\nOpt22=Long!#!2\nDefaultQuestWallTime=20\nOpt26=\n"
        "Opt35=Long!#!99999\nOpt23=String!#![none]\n[Timing]\nDefaultBuzzInTime=9\n"_qs);
    GameOptions options;
    options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    options.Set(Opt::AreaAndCourse, OptionValue::Long(105));
    options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(true));
    LoadDefaultOptions(options, ini, DefaultsSource::TeacherDefaults);

    // A plain 20 names no type and has to arrive as a Double, whereas an entry such as Long!#!2
    // brings its own type along.
    EXPECT_TRUE(options.Get(Opt::ChoosingSeconds).IsIdentical(OptionValue::Double(20))) << "older key, plain value";
    EXPECT_TRUE(options.Get(Opt::BuzzInSeconds).IsIdentical(OptionValue::Double(9)))
        << "older key in the older section";
    EXPECT_TRUE(options.Get(Opt::AnswerSeconds).IsIdentical(OptionValue::Integer(100))) << "always built in";
    EXPECT_TRUE(options.Get(Opt::VictoryCondition).IsIdentical(OptionValue::Long(2)));
    EXPECT_TRUE(options.Get(Opt::AnswerPrefix).IsIdentical(OptionValue::Long(2)));
    EXPECT_TRUE(options.Get(Opt::ReadingSpeed).IsIdentical(OptionValue::Integer(16)))
        << "an empty key is a missing one";
    EXPECT_EQ(options.Get(Opt::TimedMode), true) << "no default, kept";
    EXPECT_EQ(options.Get(Opt::AreaAndCourse), 105) << "the activity's area and course are its own";
    EXPECT_TRUE(options.Get(Opt::AnswersOneByOne).IsIdentical(OptionValue::Boolean(true)))
        << "a stored [none] keeps the game's own";

    GameOptions builtIn;
    builtIn.Set(Opt::ChoosingSeconds, OptionValue::Integer(44));
    // The ini text is passed here too, but its 20 must be ignored: the built-in 15 replaces the
    // game's 44.
    LoadDefaultOptions(builtIn, ini, DefaultsSource::BuiltIn);
    EXPECT_EQ(builtIn.Get(Opt::ChoosingSeconds), 15);
    EXPECT_EQ(builtIn.Get(Opt::TokenSet).Text(), u"Classic");
}

TEST(DefaultOptionsTest, SavedDefaultsLoadAsTheyWere) {
    GameOptions options;
    options.Set(Opt::ChoosingSeconds, OptionValue::Integer(25));
    options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(true));
    // The text ends in a character that is also part of the separator, so this shows that
    // splitting leaves the value whole.
    options.Set(Opt::TokenSet, OptionValue::String(u"Team#"_qs));
    IniFile ini;
    SaveDefaultOptions(options, ini);
    // None of the options set above has the value 0, so options that were never set are written
    // out too.
    EXPECT_EQ(ini.GetString(u"DefaultOptions"_qs, u"Opt0"_qs), u"Integer!#!0");
    EXPECT_EQ(ini.GetString(u"DefaultOptions"_qs, u"Opt23"_qs), u"Boolean!#!True");

    // Starts from fresh options, so the values checked below can't be left over from the ones that
    // were saved.
    GameOptions loaded;
    LoadDefaultOptions(loaded, ini, DefaultsSource::TeacherDefaults);
    EXPECT_EQ(loaded.Get(Opt::ChoosingSeconds), 25);
    EXPECT_EQ(loaded.Get(Opt::AnswersOneByOne), true);
    EXPECT_EQ(loaded.Get(Opt::TokenSet).Text(), u"Team#");
}

}  // namespace

namespace {

TEST(DefaultOptionsTest, RespondersStayLitOnlyForTrueInCapitals) {
    IniFile ini = IniFile::Parse(u"[PollOptions]\nRespondersStayLit=true\n"_qs);
    EXPECT_FALSE(RespondersStayLit(ini));
    // Writes a spelling that the reader accepts in place of the small-letter one, which had
    // counted as false. A missing key counts as false too.
    SetRespondersStayLit(ini, true);
    EXPECT_TRUE(RespondersStayLit(ini));
    EXPECT_FALSE(RespondersStayLit(IniFile()));
}

}  // namespace
