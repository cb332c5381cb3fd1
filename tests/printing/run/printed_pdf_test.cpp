/*
 * Prints random courses under random settings, reads the words back from the PDF and checks them
 * against the items that the layout reports. The course's words carry their question's ID, such as
 * Q12 or right12, so each word found on a page can be traced to its question. For each seed the
 * test goes through the nine pairs of column mode and question order, with VaryTheRest drawing the
 * other settings. Each result is then printed again from its own entries with all reordering off,
 * and must give the same pages.
 */
#include <gtest/gtest.h>

#include "printing/page_columns.h"
#include "support/page_marks.h"
#include "support/pdf_words.h"
#include "support/test_print.h"

namespace {

constexpr int kQuestions = 40;

// Draws from 0 up to and including last, so the caller must pass the enum's final value, and the
// values must run from 0 without gaps.
template <typename Enum>
Enum AnyUpTo(Enum last, RandomSource& random) {
    return static_cast<Enum>(random.Integer(0, static_cast<int>(last)));
}

// The draws come from one generator in a fixed order, so adding, removing or moving one changes
// what every later draw gives for the same seed.
void VaryTheRest(TestPrint& print) {
    PrintSettings& settings = print.Settings;
    RandomSource& random = print.Random;
    settings.MultipleChoiceFirst = random.Integer(0, 3) == 0;
    settings.Answers = AnyUpTo(AnswerOrdering::Reset, random);
    settings.LabelStyle = AnyUpTo(AnswerLabelStyle::Digits, random);
    settings.ChoiceFormat = AnyUpTo(AnswerChoiceFormat::Parentheses, random);
    settings.NumberFormat = AnyUpTo(QuestNumFormat::GreyBox, random);
    settings.HeadersAfterFirstPage = AnyUpTo(LaterHeaders::None, random);
    settings.MaxAnswerChoices = random.Integer(2, 5);
    // Starting at 85 or 990 makes the numbers gain a digit partway through an exam, at 100 or
    // 1000.
    settings.FirstQuestionNumber = std::array{1, 1, 85, 990}[random.Integer(0, 3)];
    settings.QuestionSpacing = random.Integer(0, 4) / 2.0;
    settings.AnswerSpacing = random.Integer(0, 2) / 2.0;
    settings.LineSpacing = random.Integer(0, 3) == 0 ? 150 : 100;
    settings.FreeResponseSpace.Lines = random.Integer(0, 6);
    settings.Paper = random.Boolean() ? PaperSize::Letter : PaperSize::Legal;
    settings.SetCommonFont({random.Boolean() ? u"Arial"_qs : u"Times New Roman"_qs, 1.0 * random.Integer(8, 16)});
    settings.Header1 = {u"Name ________"_qs, u"Unit Test"_qs, u"Version <VerABC>"_qs};
    settings.Header2 = {u"Period ____"_qs, {}, u"Date ______"_qs};
    settings.Footer.Center = u"Page <Page#>"_qs;

    // The range must be chosen afresh, since the previous round left its printed entries in the
    // request.
    print.ChooseRange(1, kQuestions);
    print.Request.ShortAnswers = {{.Question = QuestionId(random.Integer(1, kQuestions)), .Lines = 3}};
}

QString Word(const char* kind, const PrintItem& item) {
    return QString::fromLatin1(kind) + QString::number(item.Entry.Id.Number());
}

/// A word's box is a whole line high, which its letters are not.
QRectF Ink(const PdfWord& word) {
    // A box 240 high loses 48 at top and bottom, and 5 at each side, so boxes of neighbouring
    // lines may touch or overlap slightly without counting as a collision.
    return word.Box.adjusted(5, word.Box.height() * 0.2, -5, -word.Box.height() * 0.2);
}

void ExpectTidyWords(const std::vector<PdfWord>& words, QSize paper) {
    // Measures are in twips, 1440 to the inch. Letter paper is 12240 by 15840, so words must end
    // by 11882 across and 15690 down.
    const QRectF printable(QPointF(kPageSideMargin - 2, 150), QPointF(paper.width() - 358, paper.height() - 150));
    for (auto word = words.begin(); word != words.end(); ++word) {
        EXPECT_TRUE(printable.contains(word->Box)) << word->Text.toStdString();
        // A < in a printed word means that a formatting tag was not carried out.
        EXPECT_FALSE(word->Text.contains(u'<') || word->Text.contains(u"model")) << word->Text.toStdString();
        // The search stops at the first word of another page, which relies on the words coming
        // page by page.
        for (auto other = word + 1; other != words.end() && other->Page == word->Page; ++other) {
            EXPECT_FALSE(Ink(*word).intersects(Ink(*other)))
                << word->Text.toStdString() << " and " << other->Text.toStdString() << " on page " << word->Page;
        }
    }
}

// Orders words by page, then column, then height. Two words at the same height in one column do
// not follow each other, so equal tops fail the check.
bool ReadsAfter(const PdfWord& word, const PdfWord& before) {
    if (word.Page != before.Page)
        return word.Page > before.Page;
    const auto onRight = [](const PdfWord& it) { return it.Box.left() >= kRightColumn.Left; };
    return onRight(word) == onRight(before) ? word.Box.top() > before.Box.top() : onRight(word);
}

void ExpectItemsInOrder(const std::vector<PdfWord>& words, const PrintItems& items, const PrintSettings& settings) {
    ASSERT_EQ(items.size(), kQuestions);
    int number = settings.FirstQuestionNumber;
    const PdfWord* before = nullptr;
    for (const PrintItem& item : items) {
        const PdfWord& text = OnlyWord(words, Word("Q", item));
        EXPECT_TRUE(!before || ReadsAfter(text, *before)) << text.Text.toStdString();
        // Outside the AsIs mode no question may start in the right column.
        EXPECT_TRUE(settings.Columns == ExamColumns::AsIs || text.Box.left() < kRightColumn.Left);
        before = &text;
        if (item.Source.IsInstruction())
            continue;

        // A question with a passage of its own has its number in front of the passage; in a group
        // the number stands at the question, below the shared header.
        const bool ownPassage = item.GroupSize == 1 && !item.Description.isEmpty();
        const PdfWord& numbered = ownPassage ? OnlyWord(words, Word("P", item)) : text;
        EXPECT_EQ(item.Number, number);
        EXPECT_EQ(WordBefore(words, numbered), settings.NumberText(number++).trimmed());

        if (item.Answer == AnswerKind::Choice) {
            const PdfWord& correct = OnlyWord(words, Word("right", item));
            EXPECT_EQ(WordBefore(words, correct), settings.LabelText(item.CorrectLabel().at(0)));
            // The correct choice is kept whatever the limit: with 5 answers and a limit of 3, one
            // right and two wrong words are printed.
            EXPECT_EQ(std::ranges::count(words, Word("wrong", item), &PdfWord::Text) + 1,
                      std::min(item.Source.AnswerCount(), settings.MaxAnswerChoices));
        } else {
            EXPECT_EQ(std::ranges::count(words, Word("right", item), &PdfWord::Text), 0);
        }
    }
}

void ExpectGroupsUnderTheirHeaders(const PrintResult& result) {
    const QString text = FlatText(result.Document);
    // Steps from group to group, a single question being a group of one. Members must stand
    // together, and no others of the group may turn up elsewhere.
    for (auto head = result.Items.begin(); head != result.Items.end(); head += head->GroupSize) {
        const auto inGroup = [&](const PrintItem& item) { return item.Source.Group == head->Source.Group; };
        ASSERT_EQ(std::ranges::count_if(result.Items, inGroup), head->GroupSize);
        ASSERT_TRUE(std::all_of(head, head + head->GroupSize, inGroup));
        if (head->GroupSize == 1)
            continue;
        // Three questions from number 7 read "questions 7 through 9 on", followed by the passage's
        // first word. The space at the end keeps P1 from matching P12.
        const QString header = u"Base your answers to questions %1 %2 %3 on %4 "_qs.arg(*head->Number)
                                   .arg(head->GroupSize == 2 ? u"and"_qs : u"through"_qs)
                                   .arg(*head->Number + head->GroupSize - 1)
                                   .arg(head->Source.Description.Text.section(u' ', 0, 0));
        EXPECT_EQ(text.count(header), 1) << header.toStdString();
    }
}

void ExpectNoMarkedAnswer(const PageDocument& document) {
    for (const Page& page : document.Pages) {
        for (const TextMark& mark : MarksOf<TextMark>(page))
            EXPECT_FALSE(mark.Text.contains(u"right") && mark.Face->Font().Bold);
    }
}

class PrintedPdf : public testing::TestWithParam<int> {};

TEST_P(PrintedPdf, IsRightInEveryColumnModeOrderAndLayout) {
    RandomSource random(GetParam());
    TestPrint print(TraceableCourse(kQuestions, random));
    // Copied after the course has been drawn, so the settings continue the same sequence instead
    // of repeating the draws that made the course.
    print.Random = random;
    for (int combination = 0; combination < 9 && !HasFailure(); ++combination) {
        SCOPED_TRACE(combination);
        // Combination 5, for example, gives column mode 2 and order 1. The layout of choices
        // follows the seed, so six seeds use each of the three layouts twice.
        print.Settings.Columns = static_cast<ExamColumns>(combination % 3);
        print.Settings.Order = static_cast<QuestionOrder>(combination / 3);
        print.Settings.ChoicesLayout = static_cast<AnswerLayout>(GetParam() % 3);
        VaryTheRest(print);

        const PrintResult result = print.LayOut();
        ASSERT_TRUE(result) << result.Error.toStdString();
        const std::vector<PdfWord> words = PdfWordsOf(result.Document);
        ExpectTidyWords(words, print.Settings.PaperTwips());
        ExpectItemsInOrder(words, result.Items, print.Settings);
        ExpectGroupsUnderTheirHeaders(result);
        ExpectNoMarkedAnswer(result.Document);

        // The printed entries hold the final order of questions and answers. With reordering
        // switched off they must reproduce the pages; left on, it would mix them a second time.
        print.Request.Entries = result.PrintedEntries();
        print.Settings.Order = QuestionOrder::AsIs;
        print.Settings.Answers = AnswerOrdering::AsIs;
        print.Settings.MultipleChoiceFirst = false;
        EXPECT_TRUE(SamePages(print.LayOut().Document, result.Document)) << "printed again as it is";
        if (HasFailure())
            KeepPages(result.Document, u"failed_%1"_qs.arg(GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PrintedPdf, testing::Range(0, 6));

}  // namespace
