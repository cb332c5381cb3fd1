/*
 * Checks the text form of print settings in both directions. Formatting is compared by fragments
 * and by parsing the text back. Parsing gets broken text, odd values and settings that affect one
 * another, with earlier settings passed in to show when they survive and when they do not.
 */
#include "printing/schemes/scheme_text.h"

#include <gtest/gtest.h>

namespace {

PrintSettings Parsed(const char* settings, const PrintSettings& before = {}) {
    return ParsePrintScheme(u"<printopt>%1</printopt>"_qs.arg(QLatin1StringView(settings)), before);
}

}  // namespace

TEST(SchemeTextTest, HoldsPlaceholdersUnescapedAndPositionsForColumns) {
    PrintSettings settings;
    settings.Footer = {u"Page <Page#>"_qs, {}, u"R&D"_qs};
    const QString text = FormatPrintScheme(settings);
    EXPECT_TRUE(text.contains(u"<footer><left>Page <Page#></left><center></center><right>R&D</right></footer>"));
    EXPECT_TRUE(text.contains(u"<answer_page_columns>2</answer_page_columns>"));
    EXPECT_EQ(ParsePrintScheme(text), settings);
}

TEST(SchemeTextTest, ADamagedSchemeGivesTheDefaults) {
    // These differ from the defaults, so a parser that fell back on the earlier settings for
    // broken text would fail the comparison below.
    PrintSettings before;
    before.PrintExam = false;
    before.QuestFont.Size = 14;
    for (const char* text : {"", "\x01\x02 junk", "<printopt/>", "<printopt><print_exam>False</print_exam>",
                             "<printopt><num_copies>70000</num_copies><quest_font/><footer><left>x</printopt>"})
        EXPECT_EQ(ParsePrintScheme(QString::fromLatin1(text), before), PrintSettings()) << text;
}

TEST(SchemeTextTest, OddValuesAreMadePrintable) {
    // The unusable 7 and 0.7 leave these two values standing. Numbers that can be read are brought
    // into range instead: 900 versions become 26 and page -3 becomes 1.
    PrintSettings before;
    before.Columns = ExamColumns::Worksheet;
    before.AnswerSpacing = 2;
    const PrintSettings settings = Parsed(
        "<exam_columns>7</exam_columns><answer_spacing>0.7</answer_spacing><num_versions>900</num_versions>"
        "<first_page_num>-3</first_page_num><quest_font_size>33</quest_font_size>"
        "<reference_tables>perhaps</reference_tables><show_question_id>-1</show_question_id>",
        before);
    EXPECT_EQ(settings.Columns, ExamColumns::Worksheet);
    EXPECT_EQ(settings.AnswerSpacing, 2);
    EXPECT_EQ(settings.Versions, 26);
    EXPECT_EQ(settings.FirstPageNumber, 1);
    EXPECT_EQ(settings.QuestFont.Size, 8);
    EXPECT_FALSE(settings.ReferenceTables);
    EXPECT_TRUE(settings.ShowQuestionId);
}

TEST(SchemeTextTest, VersionsBringTheKeyAndTheStoredLabelStyleWins) {
    // Two versions turn the teacher's key on although the text says False. The label style 0
    // likewise overrules the footer, so its Ver123 placeholder is read as VerABC.
    const PrintSettings settings = Parsed(
        "<teacher_answer_key>False</teacher_answer_key><num_versions>2</num_versions>"
        "<footer><right>Version <Ver123></right></footer><version_labels>0</version_labels>");
    EXPECT_TRUE(settings.TeacherAnswerKey);
    EXPECT_EQ(settings.Footer, (RunningText{.Right = u"Version <VerABC>"_qs}));
}
