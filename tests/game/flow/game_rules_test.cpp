#include <gmock/gmock.h>

#include "game/flow/compatibility.h"
#include "game/flow/key_codes.h"
#include "game/flow/lock_keeper.h"
#include "game/flow/question_checks.h"
#include "platform/system/ini_file.h"

namespace {

TEST(KeyCodesTest, MapsNumberPadAndMiniWandKeys) {
    EXPECT_EQ(NumpadKeyToDigitKey(96), 48);
    EXPECT_EQ(NumpadKeyToDigitKey(105), 57);
    EXPECT_EQ(NumpadKeyToDigitKey(106), 106);
    EXPECT_EQ(NumpadKeyToDigitKey(95), 95);
    const std::pair<int, int> wand[] = {{321, 1}, {322, 2}, {323, 3}, {331, 4}, {391, 5},
                                        {382, 6}, {372, 7}, {381, 8}, {383, 9}, {332, 0}};
    for (auto [code, number] : wand)
        EXPECT_EQ(WandKeyToNumber(code), number) << code;
    EXPECT_TRUE(UsesResponders(3) && UsesResponders(4));
    EXPECT_FALSE(UsesResponders(1) || UsesResponders(5));
    EXPECT_EQ(MediaKindFromOption(6), 6);
    EXPECT_EQ(MediaKindFromOption(7), 0);
}

TEST(CompatibilityTest, ReadsTheModeAndInCustomModeTheTwoKeys) {
    struct Case {
        QString text;
        int mode;
        bool resolution, screenSaver;
    };
    const Case cases[] = {
        {u""_qs, 0, true, true},
        {u"CompatMode=1"_qs, 1, false, false},
        {u"CompatMode=7"_qs, 0, true, true},
        {u"CompatMode=-1\nResChange=0\nScrSaverDeact=5"_qs, -1, false, true},
        {u"CompatMode=-1"_qs, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Compatibility read = Compatibility::Read(IniFile::Parse(u"[Compatibility]\n"_qs + c.text));
        EXPECT_EQ(read.Mode, c.mode);
        EXPECT_EQ(read.ResolutionChange, c.resolution);
        EXPECT_EQ(read.ScreenSaverOff, c.screenSaver);
    }
}

TEST(LockKeeperTest, PutsBackTheLocksOfTheLastLockOnly) {
    Game game(ActivityKind::Race);
    game.SetOption(28, OptionValue::Boolean(true));
    LockKeeper locks;
    locks.Lock(game);
    EXPECT_TRUE(game.Option(28) == true && game.Option(29) == true);
    locks.Lock(game);  // keeps the locked pair now
    locks.Unlock(game, false);
    EXPECT_TRUE(game.Option(29) == true) << "one kept pair, not a stack";
    locks.Unlock(game, true);
    EXPECT_TRUE(game.Option(28) == false && game.Option(29) == false);
}

TEST(QuestionChecksTest, NamesTheReasonsAndTheTeachersRange) {
    EXPECT_EQ(QuestionUseMessage(QuestionUse::NotFound), u"This question was not found in the database."_qs);
    EXPECT_TRUE(QuestionUseMessage(QuestionUse::Other).isEmpty());
    EXPECT_TRUE(QuestionUseMessage(QuestionUse::Playable).isEmpty());
    EXPECT_EQ(UserQuestionIdRange(false).Top, 29999);
    EXPECT_EQ(UserQuestionIdRange(true).Top, 99999999);

    GameState board(ActivityKind::GradedBoard);
    board.AsBoard()->Columns[2].Slots[3].Question.Id = QuestionId(123);
    EXPECT_TRUE(QuestionIsSelected(board, 123));
    EXPECT_FALSE(QuestionIsSelected(board, 124));
    EXPECT_FALSE(QuestionIsSelected(GameState(ActivityKind::Poll), 123));
}

}  // namespace
