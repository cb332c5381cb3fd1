/*
 * Lays out whole print jobs from random courses and settings, reads the words back from the PDF by
 * their position, and checks that the answer key and the other reports agree with the questions as
 * numbered on the test pages. NumbersOnTest first maps printed numbers to question ids, and that
 * map then drives the lookups in each report section. A second test saves printed versions,
 * retrieves them and expects the same text in the same places. Both draw from a generator seeded
 * by the test parameter, and both must set the question order before they call Vary, which reads
 * it.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>

#include "exams/exam_saving.h"
#include "support/driven_clock.h"
#include "support/page_marks.h"
#include "support/pdf_words.h"
#include "support/test_print.h"

// The checks in here know only what a reader of the PDF knows.

namespace {

constexpr int kQuestions = 45;

using Words = std::vector<PdfWord>;

template <typename Enum>
Enum AnyUpTo(Enum last, RandomSource& random) {
    // This needs enumerators that run from 0 without gaps, with `last` the highest. One added
    // after it is not drawn until the calls in Vary name it.
    return static_cast<Enum>(random.Integer(0, static_cast<int>(last)));
}

void Vary(PrintSettings& settings, RandomSource& random) {
    // Order has to be set by now: under ByCategories this stays false, and no random number is
    // drawn for it.
    settings.MultipleChoiceFirst = settings.Order != QuestionOrder::ByCategories && random.Integer(0, 3) == 0;
    settings.Answers = random.Integer(0, 4) == 0 ? AnswerOrdering::AsIs : AnswerOrdering::Scramble;
    settings.LabelStyle = AnyUpTo(AnswerLabelStyle::Digits, random);
    settings.ChoicesLayout = AnyUpTo(AnswerLayout::OneALine, random);
    settings.Columns = AnyUpTo(ExamColumns::Worksheet, random);
    settings.MaxAnswerChoices = random.Integer(2, 5);
    // The shift keeps this a power of two no higher than 4, so three columns never come up.
    settings.AnswerPageColumns = 1 << random.Integer(0, 2);
    settings.FirstQuestionNumber = std::array{1, 2, 85, 900}[random.Integer(0, 3)];
    settings.QuestionSpacing = random.Integer(0, 4) / 2.0;
    settings.FreeResponseSpace = {random.Integer(0, 6), random.Boolean()};
    settings.SetCommonFont({random.Boolean() ? u"Arial"_qs : u"Times New Roman"_qs, 1.0 * random.Integer(8, 16)});
    settings.Header1.Center = u"Unit Test"_qs;
    settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs};
    // These reports stay on in every run, because ExpectSectionsAgreeWithTest looks for each of
    // them and would count no numbers in one left out.
    settings.TeacherAnswerKey = settings.StudentAnswerSheet = settings.QuestIdListByExam = true;
    settings.GenealogyByQuestion = settings.QuestionSummary = true;
}

/// The words of the pages that carry the title.
Words Section(const Words& words, const PageDocument& document, const QString& title) {
    std::vector<bool> titled;
    for (const Page& page : document.Pages)
        titled.push_back(page.PlainText().contains(title));
    Words section = words;
    // The page of a word indexes `titled`, so the words must come from this same document.
    std::erase_if(section, [&](const PdfWord& word) { return !titled[word.Page]; });
    return section;
}

/// The nearest word to the right on the same line or, with `below`, the first on the next.
QString WordAfter(const Words& words, const PdfWord& word, bool below = false) {
    // One word height below the middle falls in the next line: a box from 100 to 110 is probed at
    // 105, or at 115 with `below`. Even there, only words that start further right than the given
    // one count. If there are none, the result is empty.
    const double y = word.Box.center().y() + (below ? word.Box.height() : 0);
    const PdfWord* nearest = nullptr;
    for (const PdfWord& other : words) {
        if (other.Page == word.Page && other.Box.top() < y && other.Box.bottom() > y &&
            other.Box.left() > word.Box.left() && (!nearest || other.Box.left() < nearest->Box.left()))
            nearest = &other;
    }
    return nearest ? nearest->Text : QString();
}

const PdfWord* Find(const Words& words, const QString& text) {
    // Whole words are compared, so "Q1" does not find "Q12". The pointer leads into `words` and
    // lasts only as long as that vector stays unchanged.
    const auto found = std::ranges::find(words, text, &PdfWord::Text);
    return found == words.end() ? nullptr : &*found;
}

bool IsNumber(const QString& text) {
    static const QRegularExpression number(uR"(^\d+\.$)"_qs);
    return number.match(text).hasMatch();
}

/// The question ids by the numbers, such as "7.", that stand before them or before a passage of their own.
std::map<QString, int> NumbersOnTest(const Words& test) {
    std::map<QString, int> ids;
    for (int id = 1; id <= kQuestions; ++id) {
        for (const QString& start : {u"Q%1"_qs.arg(id), u"P%1"_qs.arg(id)}) {
            const PdfWord* word = Find(test, start);
            // A question with its own passage has its number before "P7" rather than "Q7", so both
            // are tried. Two questions with the same number would share one map entry, and the
            // size check in ExpectSectionsAgreeWithTest would then fail.
            if (word && IsNumber(WordBefore(test, *word)))
                ids[WordBefore(test, *word)] = id;
        }
    }
    return ids;
}

void ExpectSectionsAgreeWithTest(const PrintResult& result, int questionCount) {
    const Words all = PdfWordsOf(result.Document);
    Words test = all;
    std::erase_if(test, [&](const PdfWord& word) { return word.Page >= result.TestPageCount; });
    const Words key = Section(all, result.Document, u"Answer Key"_qs);
    const Words sheet = Section(all, result.Document, u"Class ___"_qs);
    const Words list = Section(all, result.Document, u"QuestionID Info"_qs);
    const Words genealogy = Section(all, result.Document, u"Genealogy by Question"_qs);

    const std::map<QString, int> ids = NumbersOnTest(test);
    // ASSERT_EQ leaves only this function, so the caller has to ask HasFailure itself.
    ASSERT_EQ(ids.size(), questionCount);
    for (const Words* section : {&key, &sheet, &list, &genealogy})
        EXPECT_EQ(std::ranges::count_if(*section, IsNumber, &PdfWord::Text), questionCount);

    for (const auto& [number, id] : ids) {
        SCOPED_TRACE(number.toStdString());
        const PdfWord& entry = OnlyWord(key, number);
        // If the right answer is printed on the test, the label before it, such as "B)", must
        // match the bare "B" beside the number in the key. Otherwise the key gives the answer's
        // text on the line below the number.
        if (const PdfWord* correct = Find(test, u"right%1"_qs.arg(id))) {
            EXPECT_EQ(WordAfter(key, entry) + u')', WordBefore(test, *correct));
        } else {
            const QString answer = WordAfter(key, entry, true);
            EXPECT_TRUE(answer == u"model%1"_qs.arg(id) || answer == u"right%1"_qs.arg(id)) << answer.toStdString();
        }
        EXPECT_TRUE(Find(sheet, number));
        EXPECT_EQ(WordAfter(list, OnlyWord(list, number)), QString::number(id));
        EXPECT_EQ(WordBefore(genealogy, OnlyWord(genealogy, u"(%1)"_qs.arg(id))), number);
        // For "7." and id 12 this looks for a row that starts "7,12,". The leading line break
        // keeps a row for 17 from matching.
        EXPECT_TRUE(result.QuestionSummary.contains(u"\n%1,%2,"_qs.arg(number.chopped(1)).arg(id)));
    }
}

bool SamePages(const PageDocument& one, const PageDocument& other) {
    const auto sameMark = [](const TextMark& a, const TextMark& b) {
        // Only text and its position are compared, mark by mark in order. Fonts and other kinds of
        // marks are not.
        return a.Text == b.Text && a.Baseline == b.Baseline;
    };
    return std::ranges::equal(one.Pages, other.Pages, [&](const Page& a, const Page& b) {
        return std::ranges::equal(MarksOf<TextMark>(a), MarksOf<TextMark>(b), sameMark);
    });
}

/// Each question is filed alone in a category that is named after it, in an order of their own.
QString CourseWithCategories(RandomSource& random) {
    QString text = TraceableCourse(kQuestions, random);
    for (int id = 1; id <= kQuestions; ++id)
        text.replace(u"question: %1 "_qs.arg(id), u"# %1 %2\nquestion: %2 "_qs.arg(100 + id).arg(id));
    return text;
}

class KeyOnPaper : public testing::TestWithParam<int> {
protected:
    KeyOnPaper() {
        print.Random = random;
        for (int id = 1; id <= kQuestions; ++id)
            std::ignore = exam.Add(QuestionId(id), print.Course().Bank());
        const auto hasChoices = [](const SelectedQuestion& entry) { return entry.AnswerCount > 1; };
        // The course must hold a question with more than one answer, as the iterator is
        // dereferenced directly.
        exam.SetShortAnswer(std::ranges::find_if(exam.Entries(), hasChoices)->Id, true);
    }

    PrintResult LayOut(int version) { return LayOutPrintJob(print.Context(), PrintRequest::ForExam(exam, version)); }

    // The order of these members matters: `random` must exist before `print`, whose course is
    // built by drawing from it.
    RandomSource random{static_cast<unsigned>(GetParam())};
    TestPrint print{CourseWithCategories(random)};
    CurrentExam exam;
};

TEST_P(KeyOnPaper, AgreesWithEveryVersionInEveryOrder) {
    // Eight runs take each of the four orders twice. Stopping at the first failure matters because
    // the kept pages are named by the seed alone, so a later failing run would use the same name.
    for (int run = 0; run < 8 && !HasFailure(); ++run) {
        SCOPED_TRACE(run);
        print.Settings.Order = static_cast<QuestionOrder>(run % 4);
        Vary(print.Settings, print.Random);
        PrintRequest request = PrintRequest::ForExam(exam, run);
        if (print.Settings.Order == QuestionOrder::ByCategories) {
            // Each category holds a single question, so shuffling the entries cannot split one.
            // The heading is set afterwards, for the entry that ends up first.
            print.Random.Shuffle(request.Entries);
            request.Headings[request.Entries.front().Id] = u"<b>Category</b>"_qs;
        }
        const PrintResult result = LayOutPrintJob(print.Context(), request);
        ExpectSectionsAgreeWithTest(result, exam.QuestionCount());
        if (HasFailure())
            KeepPages(result.Document, u"failed_key_%1"_qs.arg(GetParam()));
    }
}

TEST_P(KeyOnPaper, SavedVersionsPrintTheSamePagesAgain) {
    const SignedOnUser user{.Id = UserId(1)};
    const DrivenClock clock;
    const ExamContext context{print.Course(), user, exam, clock};
    const ExamDetails details{u"Final"_qs, {2024, 3, 1}};
    exam.InsertPageBreak(kQuestions / 2);
    SaveAsNewExam(context, details);
    print.Settings.Order = GetParam() % 2 == 0 ? QuestionOrder::Scramble : QuestionOrder::BestFit;
    Vary(print.Settings, print.Random);

    std::vector<PageDocument> printed;
    std::vector<ExamEntries> versions;
    for (int version = 0; version < 3; ++version) {
        const PrintResult result = LayOut(version);
        printed.push_back(result.Document);
        versions.push_back(result.PrintedEntries());
    }
    exam.SetPrintedVersions(versions);
    exam.AdoptPrintedOrder();
    const ExamId id = exam.Id();
    OverwriteExam(context, *context.Store().Find(id), details);

    // The saved entries already carry the printed order of questions and answers, so reordering is
    // switched off to keep it from being applied again. Fonts, columns and spacing stay as Vary
    // drew them, or the pages could not match.
    print.Settings.Order = QuestionOrder::AsIs;
    print.Settings.Answers = AnswerOrdering::AsIs;
    print.Settings.MultipleChoiceFirst = false;
    for (int version = 0; version < 3; ++version) {
        exam.Clear();
        context.Store().Retrieve(id, version, exam);
        EXPECT_TRUE(SamePages(LayOut(exam.Version()).Document, printed[version])) << version;
    }
}

// Range leaves out its end, so the seeds are 0 to 4: the even ones save scrambled versions, the
// odd ones BestFit.
INSTANTIATE_TEST_SUITE_P(Seeds, KeyOnPaper, testing::Range(0, 5));

}  // namespace
