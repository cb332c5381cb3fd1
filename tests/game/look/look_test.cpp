/*
 * Checks two parts of the game's look: a listener that reports a key sequence, and a colour scheme
 * stored in an INI file. The listener is fed key by key and its callbacks are counted. The scheme
 * is loaded from a file written here, changed, saved and loaded again, so that both directions of
 * the stored form are covered. The last test checks the rounding of the half-way colour.
 */
#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "game/look/color_scheme.h"
#include "game/look/key_sequence.h"
#include "platform/system/ini_file.h"

namespace {

TEST(KeySequenceListenerTest, RaisesOnceForTheWholeSequenceInARow) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int raised;
    };
    // In 1, 1, 2, 3 the second 1 breaks the run and is itself used up. The listener is back at the
    // start, so 2 and 3 match nothing and the count stays 0.
    const Case cases[] = {
        {"in a row", {1, 2, 3}, 1},
        {"once only", {1, 2, 3, 1, 2, 3}, 1},
        {"the breaking key is no new start", {1, 1, 2, 3}, 0},
        {"a wrong key resets, then the whole again", {1, 2, 9, 1, 2, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int raised = 0;
        KeySequenceListener listener([&] { ++raised; });
        listener.Load({1, 2, 3});
        for (int key : c.keys)
            listener.OnKeyReleased(key);
        EXPECT_EQ(raised, c.raised);
    }
    int raised = 0;
    KeySequenceListener listener([&] { ++raised; });
    listener.Load({1, 2});
    // The sequence comes twice but raises once. After the second Load it raises once more, which
    // makes 2.
    for (int key : {1, 2, 1, 2})
        listener.OnKeyReleased(key);
    listener.Load({1, 2});
    for (int key : {1, 2})
        listener.OnKeyReleased(key);
    EXPECT_EQ(raised, 2) << "loading again re-arms it";
}

TEST(ColorSchemeTest, ReadsAndWritesTheStoredFormKeepingDefaultsForMissingKeys) {
    QTemporaryDir folder;
    const QString ini = folder.filePath(u"QUOVLET.INI"_qs);
    IniFile file;
    // The hex digits run blue, green, red: FF is blue 255, 80 is green 128 and 00 is red 0.
    file.SetString(u"ColorScheme"_qs, u"Window TitlesBG"_qs, u"&HFF8000&"_qs);
    file.SetString(u"ColorScheme"_qs, u"Entry FieldsFG"_qs, u"nonsense"_qs);
    // An entry outside the colour section, there to show that Save leaves the rest of the file
    // alone.
    file.SetString(u"Wands"_qs, u"TeacherRemote"_qs, u"7"_qs);
    file.Save(ini);

    ColorScheme scheme;
    scheme.Load(ini);
    EXPECT_EQ(scheme.Back(ColorScheme::WindowTitles), QColor(0, 128, 255)) << "red in the low byte";
    EXPECT_EQ(scheme.Text(ColorScheme::EntryFields), QColor(0, 0, 0)) << "unreadable keeps the default";
    EXPECT_EQ(scheme.Back(ColorScheme::WindowBackground), QColor(0, 0, 64));
    EXPECT_EQ(ColorScheme::ElementName(9), u"500-Point Question Buttons"_qs);

    // Red 1, green 2 and blue 3 are written as 03 02 01 and lose the leading zero, hence 30201.
    scheme[ColorScheme::CategoryButtons].Back = QColor(1, 2, 3);
    scheme.Save(ini);
    EXPECT_EQ(IniFile::Load(ini).GetString(u"ColorScheme"_qs, u"Category ButtonsBG"_qs), u"&H30201&"_qs);
    EXPECT_EQ(IniFile::Load(ini).GetString(u"Wands"_qs, u"TeacherRemote"_qs), u"7"_qs) << "the rest is kept";
    ColorScheme again;
    again.Load(ini);
    EXPECT_EQ(again, scheme);
}

TEST(ColorSchemeTest, BlendsHalfWayAsTheGameDoes) {
    struct Case {
        QColor from, to, blended;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}},        // 255 counts as 256
        {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},  // and 256 is written as 255
        {{1, 3, 0}, {2, 0, 0}, {2, 2, 0}},                    // halves go to the even neighbour: 1.5 to 2, 1.5 to 2
        {{0, 0, 0}, {5, 7, 1}, {2, 4, 0}},                    // 2.5 to 2, 3.5 to 4, 0.5 to 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(HalfWay(c.from, c.to), c.blended) << c.from.name().toStdString() << " " << c.to.name().toStdString();
}

}  // namespace
