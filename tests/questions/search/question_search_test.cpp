/*
 * Runs searches over a small course written as text and checks the parsing of terms, the sentence
 * that describes a query, each option, browsing, the dialog and the results pane. A query holds
 * terms for the question text, terms for the answers and options; Run replaces the results, and
 * the dialog, the pane and the quick search all work on the same QuestionSearch. Browsing then
 * moves a position through those results.
 */
#include "questions/search/question_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "questions/search/ui/search_dialog.h"
#include "questions/search/ui/search_results_pane.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

using testing::ElementsAre;

namespace {

// A star marks a correct answer and a minus a wrong one. Small differences set the options apart:
// question 1 has red inside tags, 2 has Red with a capital, 3 has a comma right after cell, and 4
// has cell in its passage alone.
const QString kCourse =
    uR"(
tree: 401 Standards
# 2 Blood
tree: 1 Biology
# 2 Body
question: 1 A <b>red</b> apple has a cell wall
* True
- False
question: 2 The Red cell carries
* oxygen
- sugar
standards: 401/2
question: 3 Name a cell, any one.
answer: red blood cell
question: 4 What is burnt?
passage: Every cell needs energy
* sugar
- oxygen
question: 5 An exiled cell is never found
answer: True
)"_qs;

class QuestionSearchTest : public testing::Test {
protected:
    QString Found() const {
        QStringList numbers;
        for (const QuestionId question : search.Results())
            numbers << QString::number(question.Number());
        return numbers.join(u' ');
    }

    TestInstallation installation{kCourse};
    // The filter turns question 5 away. It contains cell as a whole word, so it would appear in
    // several results below if the filter were not asked.
    QuestionSearch search{installation.Course(), [](QuestionId id) { return id.Number() != 5; }};
};

TEST(SearchTerms, AreWordsOrQuotedPhrases) {
    EXPECT_THAT(ParseSearchString(uR"(  "red cell"   blood)"_qs), ElementsAre("red cell", "blood"));
    // A phrase that is never closed runs to the end of the text.
    EXPECT_THAT(ParseSearchString(uR"(a "never closed)"_qs), ElementsAre("a", "never closed"));
    EXPECT_THAT(ParseSearchString(uR"(a "" b)"_qs), ElementsAre("a"));
}

TEST(SearchTerms, AreDescribedInOneSentence) {
    const QStringList one{u"Cell"_qs};
    const QStringList three{u"a"_qs, u"b"_qs, u"c"_qs};
    EXPECT_EQ(DescribeTerms({one, one}),
              uR"( containing the term "cell" in the question text and "cell" in the answers.)"_qs);
    EXPECT_EQ(
        DescribeTerms({three, three, {.MatchAll = true}}),
        uR"( containing the terms "a", "b" and "c" in the question stem, and "a", "b" and "c" in the answers.)"_qs);
    EXPECT_EQ(DescribeTerms({{}, three}), uR"( containing the terms "a", "b" or "c" in the answers.)"_qs);
}

TEST_F(QuestionSearchTest, FollowsEachOption) {
    // Whole words are the default, so "cell," with its comma in question 3 is found just without
    // them. Terms in both fields must both be met: red and oxygen leave question 2. With MatchAll,
    // sugar and oxygen may stand in different answers, but the quoted "oxygen sugar" must stand in
    // one, and none has it.
    const std::tuple<QString, QString, SearchOptions, QString> cases[] = {
        {u"cell"_qs, {}, {}, u"1 2 4"_qs},      {u"cell"_qs, {}, {.WholeWords = false}, u"1 2 3 4"_qs},
        {u"\"red cell\""_qs, {}, {}, u"2"_qs},  {u"red"_qs, {}, {.CaseSensitive = true}, u"1"_qs},
        {u"wall energy"_qs, {}, {}, u"1 4"_qs}, {u"cell wall"_qs, {}, {.MatchAll = true}, u"1"_qs},
        {u"red"_qs, u"oxygen"_qs, {}, u"2"_qs}, {{}, u"sugar oxygen"_qs, {.MatchAll = true}, u"2 4"_qs},
        {{}, u"\"oxygen sugar\""_qs, {}, {}},   {{}, u"sugar"_qs, {.CorrectAnswerOnly = true}, u"4"_qs},
    };
    for (const auto& [stem, answers, options, found] : cases) {
        search.Run({ParseSearchString(stem), ParseSearchString(answers), options});
        EXPECT_EQ(Found(), found) << (stem + u'/' + answers).toStdString();
    }
}

TEST_F(QuestionSearchTest, AQuickSearchTakesTextOrAnswersAndRepeatsAlike) {
    // With true as the last argument the answers count too, which brings in question 3 through
    // "red blood cell".
    EXPECT_TRUE(QuickSearch(nullptr, search, u"red"_qs, 1, true));
    EXPECT_EQ(Found(), u"1 2 3"_qs);
    EXPECT_TRUE(RepeatSearch(nullptr, search));
    EXPECT_EQ(Found(), u"1 2 3"_qs);

    // Without text the tree alone decides: question 2 is the one filed under 401.
    EXPECT_TRUE(QuickSearch(nullptr, search, {}, 401, false));
    EXPECT_EQ(Found(), u"2"_qs);
}

TEST_F(QuestionSearchTest, BrowsingStopsAtBothEnds) {
    search.Run(QuickQuery(u"red"_qs, 0, false));
    // A new search stands before its first result, so going back yields nothing and the first step
    // forward gives question 1.
    EXPECT_EQ(search.GetPreviousSearchResult(), std::nullopt);
    EXPECT_EQ(search.GetNextSearchResult(), QuestionId(1));
    EXPECT_EQ(search.GetNextSearchResult(), QuestionId(2));
    EXPECT_EQ(search.GetNextSearchResult(), std::nullopt);
    // The failed step past the end leaves the position on the second result.
    EXPECT_TRUE(search.GetSearchTermsString().startsWith(u"Browsing question 2 of 2 containing"));
}

TEST_F(QuestionSearchTest, TheDialogStaysUntilSomethingIsFoundAndCancelRestores) {
    ExpectModal(u"frmSearch"_qs, [](QWidget& dialog) {
        // Messages are arranged before the click that causes them. The dialog stays open after
        // this one, so the script can go on filling it in.
        ExpectMessage(u"Please enter some search terms first."_qs);
        Click(dialog, u"cmdSearch"_qs);
        TypeInto(dialog, u"txtSearchAns"_qs, u"sugar"_qs);
        Click(dialog, u"chkCorrect"_qs);
        Screenshot(dialog, u"search"_qs);
        QTest::keyClick(&Child(dialog, u"txtSearchAns"_qs), Qt::Key_Return);
    });
    EXPECT_TRUE(ShowSearchForm(nullptr, search, 1));

    ExpectModal(u"frmSearch"_qs, [](QWidget& dialog) {
        TypeInto(dialog, u"txtSearchDesc"_qs, u"volcano"_qs);
        ExpectMessage(u"There were no results matching your query."_qs);
        Click(dialog, u"cmdSearch"_qs);
        Click(dialog, u"btnCancel"_qs);
    });
    EXPECT_FALSE(ShowSearchForm(nullptr, search, 0));
    // The search for volcano found nothing, yet after Cancel the result of the earlier dialog is
    // back: question 4, where sugar is the correct answer.
    EXPECT_EQ(Found(), u"4"_qs);
}

TEST_F(QuestionSearchTest, ThePaneListsResultsForItsHost) {
    SearchResultsPane pane(search);
    std::vector<int> chosen;
    QObject::connect(&pane, &SearchResultsPane::ResultChosen, [&] { chosen.push_back(pane.SelectedResult()); });
    pane.resize(320, 400);
    ShowWindow(pane);

    TypeInto(pane, u"txtQuickSearch"_qs, u"cell"_qs);
    QTest::keyClick(&Child(pane, u"txtQuickSearch"_qs), Qt::Key_Return);
    auto& list = Child<QListView>(pane, u"lstQuests"_qs);
    const QModelIndex first = list.model()->index(0, 0);
    EXPECT_EQ(first.data().toString(), u"A red apple has a cell wall"_qs);
    pane.SelectResult(3);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(first).center());
    // A selection made by the host's call and one made by the mouse both reach the host through
    // the same signal, in that order.
    EXPECT_THAT(chosen, ElementsAre(3, 1));
    Screenshot(pane, u"search-pane"_qs);

    // The slot answers through the reference, so the pane has the tree as soon as the signal
    // returns. Under tree 401 there is just question 2, which has no apple.
    QObject::connect(&pane, &SearchResultsPane::GetStandardKey, [](int& tree) { tree = 401; });
    TypeInto(pane, u"txtQuickSearch"_qs, u"apple"_qs);
    ExpectMessage(u"no results"_qs);
    Click(pane, u"cmdQSearch"_qs);
    EXPECT_EQ(Child<QLabel>(pane, u"lblSearchTerms"_qs).text(), u"No Results to Display"_qs);
    EXPECT_EQ(list.model()->rowCount(), 0);
}

}  // namespace
