/*
 * Lays out the pages that accompany a test, such as its answer key, ID lists, summaries and answer
 * sheet, and compares their text and marks with expected values. The fixture tests share one small
 * course written as text: they switch sections on in Settings, change questions in the bank where
 * needed, call LayOut, and then read the pages, the warnings or the exported summary. The fixture
 * leaves the exam itself out, so page 0 is the first section unless a test turns PrintExam back
 * on. The last two tests use the course of a default TestPrint instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>

#include "platform/system/ini_file.h"
#include "support/page_marks.h"
#include "support/test_print.h"

namespace {

// The numbers after tree, # and question are the IDs that the tests use. A star marks the right
// choice, so the key is B for 310 and A for 7. Question 52 has a spoken passage as well as speech
// of its own, 9 is an instruction, and only 310 is also filed in tree 401.
const QString kCourse =
    uR"(
skills: Recall, Apply, Explain
tree: 401 State
# 2 Grade 6
## 3 6.1a*Matter
tree: 1 Science
# 2 Matter
## 3 Atoms
question: 310 First?
- a
* b
rating: level 2, skill 1, p-value 71
standards: 401/3
question: 52 <speak>Second aloud</speak>Second?
passage: <speak>Passage aloud
answer: Because.
## 4 Ions
question: 9 Read on.
type: instruction
question: 7 Third?
* a
- b
question: 8 Discuss.
type: extended-response
)"_qs;

// Line breaks and runs of spaces become single spaces, so an expected text can be written on one
// line however the page was broken.
std::string TextOf(const Page& page) {
    return page.PlainText().simplified().toStdString();
}

struct Warnings : PrintMonitor {
    void Warn(const QString& message) override { Messages << message; }
    QStringList Messages;
};

using testing::HasSubstr;

// Gives a test the small course with its five questions chosen in this order, which is not the
// order of their IDs; the numerical and test-order lists therefore differ.
class Sections : public testing::Test, public TestPrint {
protected:
    Sections() : TestPrint(kCourse) {
        Choose({310, 52, 9, 7, 8});
        Settings.PrintExam = false;
    }

    // Works on a copy and stores it back with Update, since changing the copy alone would not
    // reach the bank that LayOut reads.
    void Change(int id, const std::function<void(Question&)>& change) {
        Question question = Course().Bank().Get(QuestionId(id));
        change(question);
        Course().Bank().Update(question);
    }
};

TEST_F(Sections, EachStartsAPageOfItsOwnAndSkipsInstructions) {
    Settings.TeacherAnswerKey = Settings.QuestIdListByNumber = Settings.QuestIdListByExam = true;
    Settings.GenealogyByQuestion = Settings.QuestionSummary = Settings.StudentAnswerSheet = true;
    Settings.GenealogyByCategory = Settings.PrintZorvaneClassification = true;
    // Numbers run 5, 6, 7, 8 for 310, 52, 7 and 8; question 9 is an instruction and uses up none.
    Settings.FirstQuestionNumber = 5;
    Settings.Header1.Center = u"Unit 3 Quiz"_qs;
    const std::vector<Page> pages = LayOut().Document.Pages;

    // Eight settings give six pages: the two ID lists share page 1, and PrintZorvaneClassification
    // adds no page of its own.
    ASSERT_EQ(pages.size(), 6);
    // An exam not yet saved has no name: its key is headed by the test's title.
    EXPECT_EQ(TextOf(pages[0]), "Answer Key Unit 3 Quiz 5. B 6. Because. 7. A 8. Essay Unit 3 Quiz");
    // The numerical list sorts by ID and counts from 1, while the list in test order starts at
    // FirstQuestionNumber.
    EXPECT_THAT(TextOf(pages[1]), HasSubstr("Numerical Order. 1. 7 2. 8 3. 52 4. 310 Question"));
    EXPECT_THAT(TextOf(pages[1]), HasSubstr("Test Order. 5. 310 6. 52 7. 7 8. 8"));
    EXPECT_THAT(TextOf(pages[2]), HasSubstr("6. (Matter) - (Atoms) - [0000052] 7. (Matter) - (Ions) - [0000007]"));
    EXPECT_THAT(TextOf(pages[3]), HasSubstr("5 310 B 2 Recall I.1. 6 52 FR"));
    // The total is 4 although five questions are chosen: 310 and 52 count under Atoms, 7 and 8
    // under Ions, and the instruction filed under Ions is left out.
    EXPECT_THAT(TextOf(pages[4]), HasSubstr("Total Questions: 4 I. Matter 1. Atoms (2) 2. Ions (2)"));
    EXPECT_THAT(TextOf(pages[5]), HasSubstr("Date ___________ 5. 6. 7. 8."));
}

TEST_F(Sections, IdListsSideBySideStartLevelThoughOneHeadingWraps) {
    Settings.QuestIdListByNumber = Settings.QuestIdListByExam = true;
    Settings.FirstQuestionNumber = 5;
    Settings.QuestFont.Size = 12;
    const Page page = LayOut().Document.Pages.at(0);
    // Finds a mark by its exact text and gives -1 if there is none.
    const auto baselineOf = [&](const QString& text) {
        const std::vector<TextMark> marks = MarksOf<TextMark>(page);
        const auto mark = std::ranges::find(marks, text, &TextMark::Text);
        return mark == marks.end() ? -1.0 : mark->Baseline.y();
    };
    // A lower baseline for the second word proves that the heading did wrap; otherwise the
    // comparison of the two lists would not test the uneven case.
    EXPECT_GT(baselineOf(u"Order."_qs), MarkWith(page, u"Numerical"_qs).Baseline.y());
    // Rules out -1, because two missing marks would also compare as equal.
    EXPECT_GT(baselineOf(u"1.   "_qs), 0);
    EXPECT_EQ(baselineOf(u"1.   "_qs), baselineOf(u"5.   "_qs));
}

TEST_F(Sections, KeyNamesQuestionsAsTheTestDoes) {
    Settings.TeacherAnswerKey = Settings.ShowQuestionId = true;
    EXPECT_THAT(TextOf(LayOut().Document.Pages.at(0)), HasSubstr("310. B 52. Because. 7. A"));
}

TEST_F(Sections, ModelAnswerLongerThanAPageRunsOnUnderTheHeading) {
    Change(52, [](Question& question) { question.Answers[0].Text = u"<i>word</i> "_qs.repeated(2500); });
    Settings.TeacherAnswerKey = true;
    const PageDocument document = LayOut().Document;

    // The count shows that no word is lost or printed twice where the answer crosses from page to
    // page.
    EXPECT_EQ(FlatText(document).count(u"word"_qs), 2500);
    ASSERT_GT(document.PageCount(), 1);
    for (const Page& page : document.Pages) {
        // 6120 twips is half the width of letter paper, 12240, so the heading is centred again on
        // the later pages.
        EXPECT_NEAR(MarkWith(page, u"Answer Key"_qs).Bounds().center().x(), 6120, 2);
        EXPECT_GE(MarkWith(page, u"word"_qs).Bounds().top(), 1296);
    }
}

// Question 52 yields two items, one for the passage and one for its own speech, both on a single
// page after the test pages. The same settings with a catalogue request give no dictation at all.
TEST_F(Sections, DictationHasAnItemForEachSpokenPartAndNeedsTheTest) {
    Settings.PrintExam = true;
    const PrintResult result = LayOut();
    ASSERT_EQ(result.Document.PageCount(), result.TestPageCount + 1);
    EXPECT_EQ(TextOf(result.Document.Pages.back()),
              "1. Passage aloud Question: Second? 2. Second aloud Question: Second? Teacher Dictation");

    Request.Kind = PrintKind::Catalogue;
    EXPECT_FALSE(FlatText(LayOut().Document).contains(u"Teacher Dictation"));
}

TEST_F(Sections, SummaryExportsEveryColumnAndQuotesNames) {
    const QString file = QDir(Course().Record().Folder).filePath(u"classification.ini"_qs);
    WriteIniString(file, u"Taxonomy"_qs, u"TitleB"_qs, u"Depth"_qs);
    WriteIniString(file, u"Taxonomy"_qs, u"Taxonomy2B"_qs, u"Deep, \"very\" deep"_qs);
    // The value 23 is read in two ways below. With one skills column it shows Apply, the second
    // skill; with both columns it shows Explain, the third skill, and the text stored as
    // Taxonomy2B.
    Change(310, [](Question& question) { question.Taxonomy = 23; });
    // Without a correct choice the Ans column stays empty, but the row is still written.
    Change(7, [](Question& question) { question.CorrectIndex.reset(); });
    Choose({310, 7});
    Settings.QuestionSummary = true;
    EXPECT_EQ(LayOut().QuestionSummary,
              u"#,QID#,Ans,Diff,Thinking Skills,Goals\r\n\r\n1,310,B,2,Apply,I.1.\r\n2,7,,0,,I.2."_qs);

    Settings.SummaryBothAttributes = Settings.SummaryShowPValue = Settings.SummaryShowGradeLevel = true;
    Settings.SelectedStateTree = 401;
    // A name with commas or quotes is put in quotes and its inner quotes are doubled. The goal
    // 6.1a is the part of the category's name before the star, and Grade 6 is the category above
    // it. Question 7 is not filed in tree 401, so it gets N/A as its goal and an empty grade.
    EXPECT_EQ(LayOut().QuestionSummary,
              u"#,QID#,Ans,Diff,Thinking Skills,Depth,PV,Goals,Grade\r\n\r\n"
              "1,310,B,2,Explain,\"Deep, \"\"very\"\" deep\",71/1,6.1a,Grade 6\r\n2,7,,0,N/A,N/A,0/0,N/A,"_qs);
}

TEST_F(Sections, FamilySummaryCountsOnlyWhatIsFiledInItsTree) {
    Settings.GenealogyByCategory = Settings.PrintStateStandards = true;
    Settings.SelectedStateTree = 401;
    Warnings warnings;
    EXPECT_THAT(TextOf(LayOut(&warnings).Document.Pages.at(0)), HasSubstr("State Total Questions: 1"));

    // No tree has this ID, so the layout fails as a whole and says why in its last warning.
    Settings.SelectedStateTree = 499;
    EXPECT_FALSE(LayOut(&warnings));
    EXPECT_EQ(warnings.Messages.last(), u"Standard Tree Not Found."_qs);
}

// Questions imported from another course may be filed only under its categories, which this one lacks: a hundred of
// them are named in one short message, and the summary goes on with those that it can place.
TEST_F(Sections, FamilySummaryNamesAFewOfTheQuestionsFiledUnderCategoriesThatAreMissing) {
    std::vector<int> imported;
    for (int id = 20001; id <= 20150; ++id) {
        Question question = Course().Bank().Get(QuestionId(7));
        question.Id = QuestionId(id);
        Course().Bank().Add(question);
        // The remainder spreads the copies over nodes 9000, 9001 and 9002, none of which is in the
        // course text; 20001 goes to 9000 and 20002 to 9001.
        Course().Classifications().Append({.Key = {1, 9000 + id % 3}, .Question = QuestionId(id)});
        imported.push_back(id);
    }
    Settings.GenealogyByCategory = true;
    const QString named =
        u"Error obtaining family information for question ID 0020001, 0020002, 0020003, 0020004, "
        "0020005, 0020006, 0020007, 0020008, 0020009, 0020010, ... (150 questions): they are filed only under "
        "categories that this course does not have.  The genealogy by category leaves them out."_qs;

    Choose(imported);
    Warnings alone;
    std::ignore = LayOut(&alone);
    // Comparing the whole list proves that 150 unplaced questions cause one message, not 150.
    EXPECT_EQ(alone.Messages, QStringList{named});

    imported.push_back(310);
    Choose(imported);
    Warnings mixed;
    const PrintResult result = LayOut(&mixed);
    // Question 310 can be placed, so the message still says 150 although 151 questions are chosen.
    EXPECT_EQ(mixed.Messages, QStringList{named});
    EXPECT_THAT(FlatText(result.Document).toStdString(), HasSubstr("Atoms"));
}

TEST_F(Sections, SheetRulesAsManyLinesAsAQuestionHas) {
    Choose({52, 8});
    Settings.StudentAnswerSheet = true;
    // Rules at the header and footer would be line marks too and would upset the count.
    Settings.HeaderFooterLines = false;
    Settings.FreeResponseSpace = {3, true};
    Request.ShortAnswers = {{.Question = QuestionId(8), .IsShortAnswer = false, .Lines = 30}};
    // Question 52 takes the general 3 lines and question 8 the 30 requested for it, which makes
    // 33.
    EXPECT_EQ(MarksOf<LineMark>(LayOut().Document.Pages.at(0)).size(), 33);

    Settings.FreeResponseSpace.Ruled = false;
    EXPECT_TRUE(MarksOf<LineMark>(LayOut().Document.Pages.at(0)).empty());
    // Both chosen questions are answered in writing, so without answer lines not even their
    // numbers are left on the sheet.
    Settings.AnswerLinesOnSheet = false;
    EXPECT_FALSE(FlatText(LayOut().Document).contains(u"1."));
}

TEST(SampleSections, PicturesComeOnceAndOnlyWhereTheyBelong) {
    TestPrint print;
    const OpenCourse& course = print.Course();
    ReferenceTableRow second = *course.ReferenceTables().Find(ReferenceTableId(2));
    // Takes the picture out of the second table's row and leaves an empty ID there, so that table
    // has none to print while the diagram questions below can use it.
    const PictureId picture = std::exchange(second.Picture, {});
    course.ReferenceTables().Update(second);
    print.ChooseRange(101, 200);
    Question diagram{.Description = {.Picture = picture}, .Type = QuestionType::Diagram};
    diagram.Text = u"Draw."_qs;
    for (int count = 0; count < 3; ++count) {
        // Add returns the stored question with its ID; clearing that ID makes the next pass add
        // another question instead of the same one again.
        diagram.Id = {};
        diagram = course.Bank().Add(diagram);
        print.Request.Entries.push_back({.Id = diagram.Id});
    }
    print.Settings.ReferenceTables = print.Settings.StudentAnswerSheet = true;
    const PageDocument document = print.LayOut().Document;
    KeepPages(document, u"diagrams"_qs);

    std::vector<size_t> pictures;
    for (const Page& page : document.Pages) {
        if (page.PlainText().contains(u"Reference Tables"))
            pictures.push_back(MarksOf<PictureMark>(page).size());
    }
    EXPECT_THAT(pictures, testing::ElementsAre(1, 0));
    EXPECT_EQ(FlatText(document).count(u"Diagram on Separate Sheet"_qs), 3);
    // Three questions name the same picture, yet it is drawn once, and the text of that page ends
    // with their three numbers.
    EXPECT_EQ(MarksOf<PictureMark>(document.Pages.back()).size(), 1);
    EXPECT_THAT(TextOf(document.Pages.back()), testing::ContainsRegex("_ [0-9]+\\. [0-9]+\\. [0-9]+\\.$"));
}

TEST(SampleSections, StayOnThePaperAndClearOfEachOtherInSmallAndLargeType) {
    TestPrint print;
    print.ChooseRange(101, 210);
    print.Request.Exam = ExamId(20000);
    PrintSettings& settings = print.Settings;
    settings.Header1 = {u"Name ________"_qs, u"Science Final"_qs, u"Version <VerABC>"_qs};
    settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs, u"Room 12"_qs};
    settings.ReferenceTables = settings.TeacherAnswerKey = settings.StudentAnswerSheet = true;
    settings.QuestIdListByNumber = settings.QuestIdListByExam = settings.GenealogyByQuestion = true;
    settings.QuestionSummary = settings.SummaryShowPValue = settings.SummaryShowGradeLevel = true;
    settings.GenealogyByCategory = settings.PrintZorvaneClassification = settings.PrintStateStandards = true;
    settings.SelectedStateTree = 401;
    settings.FreeResponseSpace.Lines = 3;

    for (const int size : {10, 20, 32}) {
        // The multiplication turns the int into a double, since braces do not accept a narrowing
        // conversion from a variable.
        settings.SetCommonFont({u"Times New Roman"_qs, 1.0 * size});
        PrintResult result = print.LayOut();
        std::vector<Page>& pages = result.Document.Pages;
        // Drops the pages of the test itself, so that only the sections after it are kept and
        // measured.
        pages.erase(pages.begin(), pages.begin() + result.TestPageCount);
        KeepPages(result.Document, u"sections_%1"_qs.arg(size));
        for (const Page& page : pages) {
            std::vector<QRectF> inks;
            for (const TextMark& mark : MarksOf<TextMark>(page)) {
                const QRectF box = mark.Bounds();
                // A text box is taller than its letters, and the boxes of close lines may overlap
                // harmlessly. Only the middle half of the height is compared: a box 400 high
                // counts as 200.
                const QRectF ink = box.adjusted(5, box.height() * 0.25, -5, -box.height() * 0.25);
                const auto touches = [&](const QRectF& other) { return other.intersects(ink); };
                EXPECT_TRUE(QRectF(350, 150, 11540, 15540).contains(ink)) << size << mark.Text.toStdString();
                EXPECT_TRUE(std::ranges::none_of(inks, touches)) << size << mark.Text.toStdString();
                // Added only after the check, or the mark would be found to touch itself.
                inks.push_back(ink);
            }
        }
    }
}

}  // namespace
