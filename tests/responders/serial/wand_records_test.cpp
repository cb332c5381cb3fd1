/*
 * Feeds text to WandRecords in pieces, as a serial line might deliver it, and checks the wand and
 * key pairs that come out, the text still kept and the count of dropped lines. A record is a line
 * of exactly five characters: a 0, two hex digits for the wand and two digits that are added to
 * 300 for the key, so 02B21 is wand 2B, or 43, with key 321. Unfinished text stays in the object
 * between calls, so arrivals must be given in order and each case starts with a fresh object.
 */
#include "responders/serial/wand_records.h"

#include <gmock/gmock.h>

namespace {

struct Case {
    const char* Name;
    std::vector<QString> Arrivals;
    std::vector<std::pair<int, int>> Expected;  // wand, key
    // What must remain after the last arrival: the text behind the last line break, empty when
    // every line was ended.
    QString Kept;
};

// Pairs from all arrivals run into one list, so a case checks their order but not which arrival
// completed a record.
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
    // Pieces are joined before a line is judged: 00 and 102B21 make the eight characters 00102B21,
    // which are dropped whole although the last five alone would read as wand 43.
    const std::vector<Case> cases{
        {"one record", {u"02B21\r\n"_qs}, {{43, 321}}, {}},
        {"a line in two arrivals", {u"02b21\r\n02C3"_qs, u"3\r\n"_qs}, {{43, 321}, {44, 333}}, {}},
        {"an unfinished line waits", {u"02B21\r\n02C3"_qs}, {{43, 321}}, u"02C3"_qs},
        {"a short line goes with the next record", {u"xx\r\n00543\r\n"_qs}, {{5, 343}}, {}},
        {"not starting with 0", {u"1AB21\r\n"_qs}, {}, {}},
        {"a bad line does not hold up a good one", {u"1AB21\r\n"_qs, u"00292\r\n"_qs}, {{2, 392}}, {}},
        // Once taken as wand 43's answer: the record was read from the line's last five characters.
        {"a stray byte before a record", {u"x02B21\r\n"_qs}, {}, {}},
        {"a record's tail after a line's start", {u"00"_qs, u"102B21\r\n00322\r\n"_qs}, {{3, 322}}, {}},
        {"a line break inside a record", {u"02\r\nB21\r\n"_qs}, {}, {}},
        {"arrivals of any length are kept",
         {u"0012"_qs, u"1\r\n0022"_qs, u"2\r\n0033"_qs, u"3\r\n"_qs},
         {{1, 321}, {2, 322}, {3, 333}},
         {}},
        {"one byte at a time", {u"0"_qs, u"3"_qs, u"1"_qs, u"8"_qs, u"2"_qs, u"\r"_qs, u"\n"_qs}, {{49, 382}}, {}},
    };
    for (const Case& c : cases) {
        WandRecords records;
        EXPECT_EQ(Decoded(records, c.Arrivals), c.Expected) << c.Name;
        EXPECT_EQ(records.Kept(), c.Kept) << c.Name;
    }
}

// The wand's upper limit is tried from both sides: 031 is 49 and taken, 032 is 50 and dropped. The
// last row holds Arabic-Indic digits, which QChar::isDigit accepts, so a check built on it would
// let them through.
TEST(WandRecords, ARecordIsTakenOnlyWhenEveryCharacterWandAndKeyIsValid) {
    // Line noise once became the teacher's remote: a bad wand digit read as wand 0, a bad key digit as key 300.
    const struct {
        QString Record;
        int Wand = -1;  // -1: dropped
        int Key = 0;
    } cases[] = {
        {u"00021"_qs, 0, 321},
        {u"03193"_qs, 49, 393},
        {u"00A62"_qs, 10, 362},
        {u"0G121"_qs},
        {u"0-121"_qs},
        {u"0 121"_qs},
        {u"0x121"_qs},
        {u"02BZZ"_qs},
        {u"02B00"_qs},
        {u"02B99"_qs},
        {u"02B2 "_qs},
        {u"02B14"_qs},
        {u"02B63"_qs},
        {u"02B10"_qs},
        {u"0FF21"_qs},
        {u"03221"_qs},
        {u"00\u0662\u0661\u0662"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Record.toStdString());
        WandRecords records;
        const std::vector<std::pair<int, int>> decoded = Decoded(records, {c.Record + u"\r\n"_qs});
        if (c.Wand < 0) {
            EXPECT_TRUE(decoded.empty());
            EXPECT_EQ(records.Dropped(), 1);
        } else {
            EXPECT_EQ(decoded, (std::vector<std::pair<int, int>>{{c.Wand, c.Key}}));
            EXPECT_EQ(records.Dropped(), 0);
        }
        EXPECT_EQ(records.Kept(), QString()) << "a dropped record goes as a taken one does";
    }
}

TEST(WandRecords, NoiseWithoutRecordsDoesNotPileUp) {
    WandRecords records;
    for (int i = 0; i < 2000; ++i)
        EXPECT_TRUE(records.Take(u"1AB21\r\nnoise"_qs).empty());
    EXPECT_LE(records.Kept().size(), 1024);
    // These arrivals hold no line break and come to 40,000 characters, so the limit has to cut
    // into a single unfinished line. That the line was begun must still be remembered, or the five
    // characters that end it next would pass for a record.
    for (int i = 0; i < 2000; ++i)
        EXPECT_TRUE(records.Take(u"noise without an end"_qs).empty());
    EXPECT_LE(records.Kept().size(), 1024);
    EXPECT_TRUE(Decoded(records, {u"00222\r\n"_qs}).empty()) << "the end of the noise's line is no record";
    EXPECT_EQ(Decoded(records, {u"0022"_qs, u"2\r\n"_qs}), (std::vector<std::pair<int, int>>{{2, 322}}))
        << "the line after the noise is read";
}

TEST(WandRecords, LockingDropsWhatIsKeptAndHoldsWhatArrivesUntilUnlocked) {
    WandRecords records;
    EXPECT_TRUE(Decoded(records, {u"0012"_qs}).empty());
    // Had 0012 survived the lock, it would join the next arrival as 001200222 and wand 2 would be
    // lost.
    records.Lock();
    EXPECT_EQ(records.Kept(), QString());
    EXPECT_TRUE(Decoded(records, {u"00222\r\n"_qs}).empty());
    records.Unlock();
    // Unlocking returns nothing by itself; the held record comes out with the next Take, ahead of
    // the newer one.
    EXPECT_EQ(Decoded(records, {u"00333\r\n"_qs}), (std::vector<std::pair<int, int>>{{2, 322}, {3, 333}}));
}
