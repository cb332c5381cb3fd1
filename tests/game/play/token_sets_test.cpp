/*
 * Builds a small program folder on disk and checks how token sets are found, chosen and turned
 * into paths. Sets are numbered from 1 in the order of Names, and the paths follow the set picked
 * by the last Select, so the order of the checks matters.
 */
#include "game/play/token_sets.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using testing::ElementsAre;

void Write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT leaves only this helper, so the test that called it runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(TokenSets, FindsTheSetsAndBuildsTheirPaths) {
    QTemporaryDir program;
    const QString root = program.path();
    Write(root + u"/TokenSet/Animals/TokenSet.ini"_qs, "[TokenSet]\r\nName=Animals\r\nToken7=Zebra\r\n");
    Write(root + u"/TokenSet/Classic/TokenSet.ini"_qs, "[TokenSet]\r\nName=classic \r\n");
    Write(root + u"/TokenSet/Classic/waves/team03.wav"_qs, "RIFF");
    // A folder without an ini still counts as a set, with an empty name, while `old.bak` is left
    // out.
    QDir().mkpath(root + u"/TokenSet/Nameless"_qs);
    QDir().mkpath(root + u"/TokenSet/old.bak"_qs);

    TokenSets sets(root);
    EXPECT_THAT(sets.Names(), ElementsAre(u"Animals"_qs, u"classic"_qs, QString()));
    EXPECT_EQ(sets.IconPath(1), QString());  // nothing current yet
    EXPECT_EQ(sets.Select(QString()), 2);
    EXPECT_EQ(sets.Find(u"CLASSIC"_qs), 2);
    EXPECT_EQ(sets.TeamSoundPath(3), root + u"/TokenSet/Classic/waves/team03.wav"_qs);
    // The set has its own team03.wav but no team04.wav, so team 4 falls back to the program's
    // waves folder.
    EXPECT_EQ(sets.TeamSoundPath(4), root + u"/waves/team04.wav"_qs);
    EXPECT_EQ(sets.Select(u"animals"_qs), 1);
    EXPECT_EQ(sets.IconPath(7), root + u"/TokenSet/Animals/Icons/token07.ico"_qs);
    EXPECT_EQ(sets.IconPath(0), root + u"/TokenSet/Animals/Icons/tokenX.ico"_qs);
    EXPECT_EQ(sets.TokenName(7), u"Zebra"_qs);
    EXPECT_EQ(sets.TokenName(8), QString());
    EXPECT_EQ(sets.ChoiceFor(u"2"_qs), 2);
    EXPECT_EQ(sets.ChoiceFor(u"9"_qs), 1);
    EXPECT_EQ(sets.ChoiceFor(u"Animals"_qs), 1);

    EXPECT_EQ(TokenSets(root + u"/nowhere"_qs).Count(), 0);
    Write(root + u"/FlashGames/TugOfWar/Teams/teams.ini"_qs,
          "[Teams]\r\nTeamCount=2\r\nTeam1=Lions\r\nTeam2=Bears\r\n");
    EXPECT_THAT(ReadTugOfWarTeams(root).Names, ElementsAre(u"Lions"_qs, u"Bears"_qs));
    EXPECT_EQ(ReadTugOfWarTeams(root + u"/nowhere"_qs).Count, -1);
}

}  // namespace
