/*
 * Prints exams with random options, reads the words back with their positions, and checks that the
 * answer key, answer sheet, id list, summary and genealogy agree with the test itself. The course
 * contains traceable words such as Q7, right7 and model7, from which the checks recover question
 * ids without asking the program. The seed of each run fixes the course, the order of the exam and
 * the options. Other tests save the versions, restart and retrieve them to compare pages, or check
 * that scrambling keeps questions within their sections.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <set>

#include "exams/exam_saving.h"
#include "printing/run/print_list.h"
#include "printing/schemes/exam_versions.h"
#include "printing/schemes/scheme_text.h"
#include "printing/schemes/suite_fixture.h"
#include "support/modal_script.h"
#include "support/page_marks.h"
#include "support/pdf_words.h"
#include "support/test_print.h"
#include "support/windows.h"

// The checks in here know only what a reader of the PDF knows.

namespace {

constexpr int kQuestions = 45;
// The two instructions take the ids after the last question, 46 and 47, so they cannot clash with
// one.
constexpr int kPartA = kQuestions + 1;
constexpr int kPartB = kQuestions + 2;

// Strips what an answer label is dressed in, so that "(C)", "C." and "C)" all compare equal to the
// bare C in the key.
const QRegularExpression kPunctuation(u"[().]"_qs);

using Words = std::vector<PdfWord>;

// The drawn integer is cast as it is, so the enumerators must run from 0 to the last without gaps.
template <typename Enum>
Enum AnyUpTo(Enum last, RandomSource& random) {
    return static_cast<Enum>(random.Integer(0, static_cast<int>(last)));
}

// Writes to Settings directly, past the window's controls. The draws share one generator: adding,
// removing or moving one changes what a given seed yields for those after it.
void Vary(PrintSettings& settings, RandomSource& random) {
    settings.MultipleChoiceFirst = random.Integer(0, 2) == 0;
    settings.Answers = random.Integer(0, 4) == 0 ? AnswerOrdering::AsIs : AnswerOrdering::Scramble;
    settings.LabelStyle = AnyUpTo(AnswerLabelStyle::Digits, random);
    settings.ChoicesLayout = AnyUpTo(AnswerLayout::OneALine, random);
    settings.ChoiceFormat = AnyUpTo(AnswerChoiceFormat::Parentheses, random);
    settings.Columns = AnyUpTo(ExamColumns::Worksheet, random);
    settings.MaxAnswerChoices = random.Integer(2, 5);
    // A power of two: a draw of 0 gives one column and a draw of 2 gives four.
    settings.AnswerPageColumns = 1 << random.Integer(0, 2);
    settings.FirstQuestionNumber = std::array{1, 2, 85, 900}[random.Integer(0, 3)];
    settings.QuestionSpacing = std::array{0.0, 0.5, 1.0, 2.0}[random.Integer(0, 3)];
    // Braced initializers are evaluated from left to right, so the two draws keep their order and
    // a seed stays repeatable.
    settings.FreeResponseSpace = {random.Integer(0, 6), random.Boolean()};
    settings.SetCommonFont({random.Boolean() ? u"Arial"_qs : u"Times New Roman"_qs, 1.0 * random.Integer(8, 16)});
    settings.Header1.Center = u"Unit Test"_qs;
    settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs};
    // The checks find these parts by their titles, so each must be switched on whatever the other
    // options are.
    settings.TeacherAnswerKey = settings.StudentAnswerSheet = settings.QuestIdListByExam = true;
    settings.GenealogyByQuestion = settings.QuestionSummary = true;
}

/// The words of the pages that carry the title.
Words Section(const Words& words, const PageDocument& document, const QString& title) {
    // Indexed by page number, so a word's Page must count from 0 in the order of the document. A
    // page that continues a section without repeating its title is left out.
    std::vector<bool> titled;
    for (const Page& page : document.Pages)
        titled.push_back(page.PlainText().contains(title));
    Words section = words;
    std::erase_if(section, [&](const PdfWord& word) { return !titled[word.Page]; });
    return section;
}

/// The nearest word to the right on the same line or, with `below`, the first on the next.
QString WordAfter(const Words& words, const PdfWord& word, bool below = false) {
    // The height probed for other words. For a word from 100 to 112 that is 106, its own line;
    // with `below` it is 118, one word height further down.
    const double y = word.Box.center().y() + (below ? word.Box.height() : 0);
    const PdfWord* nearest = nullptr;
    for (const PdfWord& other : words) {
        // Even on the next line only words that start further right than this one count, so an
        // answer below its number must be indented from it.
        if (other.Page == word.Page && other.Box.top() < y && other.Box.bottom() > y &&
            other.Box.left() > word.Box.left() && (!nearest || other.Box.left() < nearest->Box.left()))
            nearest = &other;
    }
    return nearest ? nearest->Text : QString();
}

// Gives the first match, or null. The pointer leads into `words` and is good only while that list
// is left unchanged.
const PdfWord* Find(const Words& words, const QString& text) {
    const auto found = std::ranges::find(words, text, &PdfWord::Text);
    return found == words.end() ? nullptr : &*found;
}

bool IsNumber(const QString& text) {
    // Matches "7." but neither a bare "7" nor "7.5".
    static const QRegularExpression number(uR"(^\d+\.$)"_qs);
    return number.match(text).hasMatch();
}

/// The question ids by the numbers, such as "7.", that stand before them or before a passage of their own.
std::map<QString, int> NumbersOnTest(const Words& test) {
    // Two questions under one number would share a key and leave the map too small, which the
    // caller's count of ids reveals. A question without a number just before it is not entered.
    std::map<QString, int> ids;
    for (int id = 1; id <= kQuestions; ++id) {
        for (const QString& start : {u"Q%1"_qs.arg(id), u"P%1"_qs.arg(id)}) {
            const PdfWord* word = Find(test, start);
            if (word && IsNumber(WordBefore(test, *word)))
                ids[WordBefore(test, *word)] = id;
        }
    }
    return ids;
}

void ExpectSectionsAgreeWithTest(const PageDocument& document, int questionCount) {
    const Words all = PdfWordsOf(document);
    const Words key = Section(all, document, u"Answer Key"_qs);
    const Words sheet = Section(all, document, u"Class ___"_qs);
    const Words list = Section(all, document, u"QuestionID Info"_qs);
    const Words summary = Section(all, document, u"Exam Question Summary"_qs);
    const Words genealogy = Section(all, document, u"Genealogy by Question"_qs);
    ASSERT_FALSE(key.empty());
    // The test is taken to be whatever precedes the first page of the key, so the other parts must
    // print after it. The assertion above makes front() valid.
    Words test = all;
    std::erase_if(test, [&](const PdfWord& word) { return word.Page >= key.front().Page; });

    const std::map<QString, int> ids = NumbersOnTest(test);
    ASSERT_EQ(ids.size(), questionCount);
    // An extra or missing entry shows up in this count. The summary is not among the sections,
    // because its numbers have no full stop.
    for (const Words* section : {&key, &sheet, &list, &genealogy})
        EXPECT_EQ(std::ranges::count_if(*section, IsNumber, &PdfWord::Text), questionCount);

    for (const auto& [number, id] : ids) {
        SCOPED_TRACE(number.toStdString());
        const PdfWord& entry = OnlyWord(key, number);
        // If right12 is among the printed choices, the key must show the label before it, such as
        // C for "(C) right12". If not, the question was printed without its choices, and the key
        // must show the answer's own words on the line below the number.
        if (const PdfWord* correct = Find(test, u"right%1"_qs.arg(id))) {
            EXPECT_EQ(WordAfter(key, entry), WordBefore(test, *correct).remove(kPunctuation));
        } else {
            const QString answer = WordAfter(key, entry, true);
            EXPECT_TRUE(answer == u"model%1"_qs.arg(id) || answer == u"right%1"_qs.arg(id)) << answer.toStdString();
        }
        EXPECT_TRUE(Find(sheet, number));
        EXPECT_EQ(WordAfter(list, OnlyWord(list, number)), QString::number(id));
        // Equal tops mean that the question's key and its number stand on the same line.
        EXPECT_EQ(OnlyWord(genealogy, u"[%1]"_qs.arg(QuestionId(id).Key())).Box.top(),
                  OnlyWord(genealogy, number).Box.top());
        // A bare number may turn up elsewhere in a row, so it counts only as the first word of its
        // line with the question's id right after it.
        EXPECT_TRUE(std::ranges::any_of(summary, [&](const PdfWord& word) {
            return word.Text + u'.' == number && WordBefore(summary, word).isEmpty() &&
                   WordAfter(summary, word) == QString::number(id);
        }));
    }
}

/// The text of the pages from the key on.
QString TextFromKeyOn(const PageDocument& document) {
    // If the title is missing, indexOf gives -1 and mid returns the whole text.
    const QString text = FlatText(document);
    return text.mid(text.indexOf(u"Answer Key"));
}

/// Every five questions share a category, whatever groups they are in.
QString CourseWithCategories(unsigned seed) {
    RandomSource random(seed);
    QString text = TraceableCourse(kQuestions, random);
    // Puts a category before questions 1, 6, 11 and so on to 41: "question: 6 " becomes "# 106 T6"
    // and then "question: 6 ". The space after the id keeps question 1 from matching 11.
    for (int id = 1; id <= kQuestions; id += 5)
        text.replace(u"question: %1 "_qs.arg(id), u"# %1 T%2\nquestion: %2 "_qs.arg(100 + id).arg(id));
    return text +
           u"question: %1 PartA\ntype: instruction\nquestion: %2 PartB\ntype: instruction\n"_qs.arg(kPartA).arg(kPartB);
}

class KeyOnPaper : public testing::TestWithParam<unsigned>, protected SuiteFixture {
protected:
    KeyOnPaper() : SuiteFixture(CourseWithCategories(GetParam())) {
        Installed.Home().SetOfficeEdition(true);
        // Reads Settings when it is called, so a saved exam gets the options as they stand at that
        // moment.
        Context.PrintSchemeXml = [this] { return FormatPrintScheme(Settings); };
        Random = RandomSource(GetParam());
        std::vector<QuestionId> ids;
        for (int id = 1; id <= kQuestions; ++id)
            ids.emplace_back(id);
        Random.Shuffle(ids);
        Exam.AddAll(ids, Context.Bank());
        const auto hasChoices = [](const SelectedQuestion& entry) { return entry.AnswerCount > 1; };
        // Turns the first question with several answers into a short answer, so that the key has
        // to mix labels and words. The course must have such a question, as the result is used
        // unchecked.
        Exam.SetShortAnswer(std::ranges::find_if(Exam.Entries(), hasChoices)->Id, true);
        Exam.InsertPageBreak(kQuestions / 2);
        // With a scheme that is none of those used below.
        SaveAsNewExam(Context, {u"Final"_qs, {2024, 3, 1}});
    }

    void OpenWithRandomOptions(QuestionOrder order) {
        Exam.SetPrintScheme({{}, ExamPrintScheme::kCurrentOptionsName.toString()});
        Open();
        // Comes after Open, which loads a scheme into Settings and would overwrite the random
        // values.
        Vary(Settings, Random);
        Settings.PrintExam = true;
        Settings.PrintStateStandards = false;
        // The number in the control's name is the integer value of the enumerator, so the two must
        // stay in step.
        Press(u"optQuestionOrder%1"_qs.arg(static_cast<int>(order)));
    }

    // Returns the previewed pages with the version as index, which is why the list is cleared
    // first. The expected dialogs are set up before the press that brings them up, one preview for
    // each version and then the question about saving.
    std::vector<PageDocument> PreviewAndAnswer(bool save) {
        Previewed.clear();
        for (int version = 0; version < Settings.Versions; ++version)
            ExpectPreview();
        ExpectMessage(u"save this new version"_qs, save ? u"Yes"_qs : u"No"_qs);
        if (save) {
            // Saves by a direct call and closes the dialog without using its controls. The exam
            // must already be in the store, as the result of Find is dereferenced; the constructor
            // sees to that.
            ExpectModal(u"frmSaveExam"_qs, [this](QWidget& dialog) {
                OverwriteExam(Context, *Context.Store().Find(Exam.Id()), {u"Final"_qs, {2024, 3, 1}});
                dialog.close();
            });
        }
        Press(u"cmdPreview"_qs);
        return Previewed;
    }
};

TEST_P(KeyOnPaper, AgreesWithEveryVersionInEveryOrder) {
    for (int run = 0; run < 4 && !HasFailure(); ++run) {
        SCOPED_TRACE(run);
        // The run number serves as the question order, so the four runs cover the values 0 to 3.
        OpenWithRandomOptions(static_cast<QuestionOrder>(run));
        Enter(u"cboNumVersions"_qs, u"2"_qs);
        // Several versions need something that differs between them; when the drawn options
        // shuffle nothing, the answers are scrambled.
        if (VersionsLackShuffling(Settings))
            Press(u"optAnswerOrder1"_qs);
        for (const PageDocument& version : PreviewAndAnswer(false)) {
            ExpectSectionsAgreeWithTest(version, Exam.QuestionCount());
            if (HasFailure())
                return KeepPages(version, u"failed_key_%1"_qs.arg(GetParam()));
        }
    }
}

TEST_P(KeyOnPaper, SavedVersionsPrintTheSamePagesAfterARestart) {
    // Seeds 0 to 3 cover the four pairings: even ones scramble and odd ones use the best fit,
    // while 0 and 1 put multiple choice first and 2 and 3 do not.
    OpenWithRandomOptions(GetParam() % 2 == 0 ? QuestionOrder::Scramble : QuestionOrder::BestFit);
    Settings.MultipleChoiceFirst = GetParam() % 4 < 2;
    Press(u"optAnswerOrder1"_qs);
    Enter(u"cboNumVersions"_qs, u"3"_qs);
    const std::vector<PageDocument> printed = PreviewAndAnswer(true);

    for (int version = 0; version < 3; ++version) {
        Restart();
        Context.Store().Retrieve(Exam.Id(), version, Exam);
        Open();
        EXPECT_TRUE(SamePages(Preview(), printed.at(version))) << version;
    }
}

TEST_P(KeyOnPaper, IsTheSameWhenPrintedAloneAfterTheOrderWasSaved) {
    for (const QuestionOrder order : {QuestionOrder::Scramble, QuestionOrder::BestFit, QuestionOrder::ByCategories}) {
        SCOPED_TRACE(static_cast<int>(order));
        OpenWithRandomOptions(order);
        Press(u"optAnswerOrder1"_qs);
        const QString key = TextFromKeyOn(PreviewAndAnswer(true).at(0));

        // Takes the test's own pages out, so the key must follow the saved order and not a fresh
        // shuffle.
        Press(u"chkExam"_qs);
        EXPECT_TRUE(TextFromKeyOn(Preview()) == key);

        Restart();
        Context.Store().Retrieve(Exam.Id(), 0, Exam);
        Open();
        EXPECT_TRUE(TextFromKeyOn(Preview()) == key);
    }
}

/// The ids between one instruction or page break and the next, with the one that opens each run.
std::vector<std::pair<int, std::set<int>>> Sections(const ExamEntries& entries, const QuestionBank& bank) {
    // The first run has 0 for an opener, for questions that stand before any instruction or break.
    // Members are kept as a set, so a shuffle within a run compares equal while a move to another
    // run does not.
    std::vector<std::pair<int, std::set<int>>> sections{{0, {}}};
    for (const SelectedQuestion& entry : entries) {
        const std::optional<Question> question = bank.Find(entry.Id);
        if (entry.IsPageBreak() || (question && IsUnnumberedItem(*question, PrintKind::Test)))
            sections.push_back({entry.Id.Number(), {}});
        else
            sections.back().second.insert(entry.Id.Number());
    }
    return sections;
}

/// Where the word stands in the printed text; -1 when it is not there.
qsizetype PlaceOf(const QString& text, const QString& word) {
    // The word boundaries keep Q1 from being found inside Q12.
    return text.indexOf(QRegularExpression(u"\\b%1\\b"_qs.arg(word)));
}

TEST_P(KeyOnPaper, ScramblesQuestionsOnlyUnderTheirOwnInstructions) {
    std::vector<QuestionId> ids;
    for (const SelectedQuestion& entry : Exam.Entries()) {
        if (entry.IsQuestion())
            ids.push_back(entry.Id);
    }
    Exam.Clear();
    // The second instruction goes in first, at 12; the one put in front then moves it to 13. So 12
    // questions stand under PartA and the other 33 under PartB.
    ids.insert(ids.begin() + 12, QuestionId(kPartB));
    ids.insert(ids.begin(), QuestionId(kPartA));
    ASSERT_EQ(Exam.AddAll(ids, Context.Bank()), static_cast<int>(ids.size()));
    Exam.InsertPageBreak(30);
    SaveAsNewExam(Context, {u"Final"_qs, {2024, 3, 1}});
    const auto sections = Sections(Exam.Entries(), Context.Bank());

    OpenWithRandomOptions(QuestionOrder::Scramble);
    // Set after the random options, which may have turned it on.
    Settings.MultipleChoiceFirst = false;
    Enter(u"cboNumVersions"_qs, u"3"_qs);
    const std::vector<PageDocument> printed = PreviewAndAnswer(true);
    ASSERT_EQ(printed.size(), 3);
    for (int version = 0; version < 3; ++version) {
        SCOPED_TRACE(version);
        // The two instructions have no number, so 45 of the 47 entries are counted.
        ExpectSectionsAgreeWithTest(printed[version], static_cast<int>(ids.size()) - 2);
        CurrentExam stored;
        Context.Store().Retrieve(Exam.Id(), version, stored);
        EXPECT_EQ(Sections(stored.Entries(), Context.Bank()), sections);

        // Every question prints below the instruction that it stood under, and above the next.
        const QString text = FlatText(printed[version]);
        const qsizetype partA = PlaceOf(text, u"PartA"_qs);
        const qsizetype partB = PlaceOf(text, u"PartB"_qs);
        ASSERT_TRUE(partA >= 0 && partB > partA);
        bool underB = false;
        for (const auto& [opener, members] : sections) {
            // Stays true once PartB has been passed, because the page break opens a run of its own
            // whose questions still belong under PartB.
            underB = underB || opener == kPartB;
            for (const int id : members) {
                const qsizetype place = PlaceOf(text, u"Q%1"_qs.arg(id));
                EXPECT_TRUE(underB ? place > partB : place > partA && place < partB) << id;
            }
        }
    }
}

// The upper bound is excluded: seeds 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seeds, KeyOnPaper, testing::Range(0u, 4u));

}  // namespace
