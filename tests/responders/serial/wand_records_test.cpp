#include "responders/serial/wand_records.h"

#include <gmock/gmock.h>

namespace {

struct Case {
    const char* Name;
    std::vector<QString> Arrivals;
    std::vector<std::pair<int, int>> Expected;  // wand, key
    QString Kept;
};

std::vector<std::pair<int, int>> Decoded(WandRecords& records, const std::vector<QString>& arrivals) {
    std::vector<std::pair<int, int>> result;
    for (const QString& text : arrivals) {
        for (const WandRecords::Record& r : records.Take(text))
            result.emplace_back(r.Wand, static_cast<int>(r.Key));
    }
    return result;
}

}  // namespace

TEST(WandRecords, DecodesWholeLinesAndKeepsTheRest) {
    const std::vector<Case> cases{
        {"one record", {u"0AB21\r\n"_qs}, {{171, 321}}, {}},
        {"a line in two arrivals", {u"0AB21\r\n0AC3"_qs, u"3\r\n"_qs}, {{171, 321}, {172, 333}}, {}},
        {"an unfinished line waits", {u"0AB21\r\n0AC3"_qs}, {{171, 321}}, u"0AC3"_qs},
        {"a short line goes with the next record", {u"xx\r\n00545\r\n"_qs}, {{5, 345}}, {}},
        {"not starting with 0", {u"1AB21\r\n"_qs}, {}, u"1AB21\r\n"_qs},
        {"a bad line is taken away by a good one", {u"1AB21\r\n"_qs, u"00292\r\n"_qs}, {{2, 392}}, {}},
        {"arrivals of any length are kept",
         {u"0012"_qs, u"1\r\n0022"_qs, u"2\r\n0033"_qs, u"3\r\n"_qs},
         {{1, 321}, {2, 322}, {3, 333}},
         {}},
        {"one byte at a time", {u"0"_qs, u"F"_qs, u"F"_qs, u"8"_qs, u"2"_qs, u"\r"_qs, u"\n"_qs}, {{255, 382}}, {}},
    };
    for (const Case& c : cases) {
        WandRecords records;
        EXPECT_EQ(Decoded(records, c.Arrivals), c.Expected) << c.Name;
        EXPECT_EQ(records.Kept(), c.Kept) << c.Name;
    }
}

TEST(WandRecords, LockingDropsWhatIsKeptAndHoldsWhatArrivesUntilUnlocked) {
    WandRecords records;
    EXPECT_TRUE(Decoded(records, {u"0012"_qs}).empty());
    records.Lock();
    EXPECT_EQ(records.Kept(), QString());
    EXPECT_TRUE(Decoded(records, {u"00222\r\n"_qs}).empty());
    records.Unlock();
    EXPECT_EQ(Decoded(records, {u"00333\r\n"_qs}), (std::vector<std::pair<int, int>>{{2, 322}, {3, 333}}));
}
