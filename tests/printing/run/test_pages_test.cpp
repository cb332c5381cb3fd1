/*
 * Checks what stands on the laid-out pages: where text, numbers and pictures are placed, and which
 * headers, answers, lines and signs appear under which settings. The first half prints a few
 * questions of a small course and compares marks at exact positions; the rest prints large parts
 * of the sample course or questions added on the spot. Most tests read the page marks directly,
 * without going through a PDF. Positions are in twips, 1440 to the inch. Settings changed in a
 * test stay in force for its later layouts, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "common/program_title.h"
#include "printing/job/single_question.h"
#include "printing/run/response_grid.h"
#include "support/page_marks.h"
#include "support/test_print.h"

namespace {

// Both long texts are put in by a single arg call. The passage has one capital W in each of its
// 900 sentences and question 7 is one word of 400, which lets a test count whether any text was
// lost.
QString SmallCourse() {
    return uR"(
tree: 1 Science
# 2 Everything
question: 1 Short choices
- ant
- bee
* cat
- dog
- eel
question: 2 <1column>Across the page
* north
- south
- east
- west
question: 3 Explain why.
answer: Because.
question: 4 Grouped first
passage: the story.
* yes
- no
question: 5 Grouped second
group: 4
question: 6 After the long passage
passage: %1
* left
- right
question: 7 %2
picture: 999 above
)"_qs.arg(u"Words without end. "_qs.repeated(900), QString(400, u'W'));
}

class TestPagesTest : public testing::Test {
protected:
    // Replaces the chosen questions but keeps settings and the rest of the request. The page is
    // returned as a copy because the result it comes from is gone when the statement ends.
    Page FirstPage(const std::vector<int>& ids) {
        print_.Choose(ids);
        return print_.LayOut().Document.Pages.at(0);
    }

    TestPrint print_{SmallCourse()};
};

QPointF At(const Page& page, const QString& text) {
    return MarkWith(page, text).Baseline;
}

TEST_F(TestPagesTest, TheDocumentIsNamedForTheProgramThatPrintsIt) {
    // The printer's queue and the PDF's properties show this name.
    const QString before = ProgramTitle();
    SetProgramTitle(u"Quovlet!"_qs);
    print_.Choose({1});
    EXPECT_EQ(print_.LayOut().Document.Title, u"Quovlet!"_qs);
    // The title belongs to the whole program and would leak into later tests. The check above is
    // an EXPECT, which goes on after a failure, so this line is still reached.
    SetProgramTitle(before);
}

TEST_F(TestPagesTest, ChoicesStandInTheirCells) {
    Page page = FirstPage({1});
    EXPECT_EQ(At(page, u"Short"_qs).x(), 936);
    // Five choices fill the cells downwards, three and then two, so D is level with A and E with
    // B. A choice's text stands 360 to the right of its label: 3312 and 3672.
    EXPECT_EQ(At(page, u"D)"_qs), QPointF(3312, At(page, u"ant"_qs).y()));
    EXPECT_EQ(At(page, u"eel"_qs), QPointF(3672, At(page, u"bee"_qs).y()));
    EXPECT_EQ(At(page, u"cat"_qs).x(), 1296);

    print_.Settings.ChoicesLayout = AnswerLayout::ByRows;
    page = FirstPage({1, 2});
    // By rows, the second choice stands beside the first instead of below it. Across the full page
    // four fit in one row, 2592 apart, so the fourth is three steps from the first.
    EXPECT_EQ(At(page, u"bee"_qs), QPointF(3672, At(page, u"ant"_qs).y()));
    EXPECT_EQ(At(page, u"west"_qs) - At(page, u"north"_qs), QPointF(3 * 2592, 0));
}

TEST_F(TestPagesTest, NumbersStandWhereTheFormOfTheirItemPutsThem) {
    const auto box = [](const Page& page, const QString& number) { return MarkWith(page, number).Bounds().toRect(); };
    Page page = FirstPage({1, 2});
    // The left edge of the number comes to 672 for a question in a column and, below, to 650 for
    // one that runs across the page.
    EXPECT_EQ(box(page, u"1."_qs).x() + 150, 972 - 150);
    EXPECT_EQ(box(page, u"2."_qs).x() + 150, 900 - 100);

    print_.Settings.FirstQuestionNumber = 1000;
    // Four digits still fit in the room before the text. A fifth pushes the text 200 to the right.
    EXPECT_EQ(At(FirstPage({1}), u"Short"_qs).x(), 936);
    print_.Settings.FirstQuestionNumber = 10000;
    EXPECT_EQ(At(FirstPage({1}), u"Short"_qs).x(), 936 + 200);

    print_.Settings.FirstQuestionNumber = 7;
    print_.Settings.Columns = ExamColumns::FullWidth;
    page = FirstPage({4, 5});
    EXPECT_EQ(At(page, u"8."_qs).x(), 432);
    EXPECT_EQ(At(page, u"Grouped second"_qs).x(), 936);
}

TEST_F(TestPagesTest, OnlyTheTeachersCopyGivesAnswersAway) {
    // As a short answer, question 2 loses its choices on the page, so north would be seen there
    // only if the answer were given away.
    print_.Request.ShortAnswers = {{.Question = QuestionId(2), .Lines = 4}};
    Page page = FirstPage({1, 2, 3});
    EXPECT_FALSE(page.PlainText().contains(u"north") || page.PlainText().contains(u"Because"));

    print_.Settings.BoldCorrectAnswers = true;
    print_.Settings.AnswerFont.Bold = true;
    page = FirstPage({1, 2, 3});
    for (const QString& answer : {u"cat"_qs, u"C)"_qs, u"north"_qs, u"Because"_qs})
        EXPECT_TRUE(MarkWith(page, answer).Face->Font().Bold) << answer.toStdString();
    // The answer font itself is bold, yet a wrong choice is printed without it; otherwise the
    // correct one would not stand out.
    EXPECT_FALSE(MarkWith(page, u"dog"_qs).Face->Font().Bold);
    // Question 2 is still a short answer, so the teacher sees its correct choice but not the
    // others.
    EXPECT_FALSE(page.PlainText().contains(u"south"));
}

TEST_F(TestPagesTest, AnswerLinesFollowTheQuestionOrElseTheSettings) {
    // The rules of header and footer are line marks too and would be counted along with the answer
    // lines.
    print_.Settings.HeaderFooterLines = false;
    print_.Settings.FreeResponseSpace.Lines = 2;
    const auto lines = [&](int id) { return MarksOf<LineMark>(FirstPage({id})).size(); };
    EXPECT_EQ(lines(3), 2);
    EXPECT_EQ(lines(1), 0);
    // An entry without a number of lines takes the 2 of the settings, even for a question with
    // choices. An entry with its own number, here 5, overrides them.
    print_.Request.ShortAnswers = {{.Question = QuestionId(1)}, {.Question = QuestionId(3), .Lines = 5}};
    EXPECT_EQ(lines(1), 2);
    EXPECT_EQ(lines(3), 5);
    print_.Settings.AnswerLinesOnTest = false;
    EXPECT_EQ(lines(3), 0);
}

TEST_F(TestPagesTest, TheExamsColumnFormatsHoldOverTheText) {
    // Question 2 asks for one column in its text and question 1 asks for nothing, so each format
    // here goes against the text. Question 6 has no format and becomes full width through its long
    // passage.
    print_.Request.ColumnFormats = {{QuestionId(1), ColumnFormat::OneColumn},
                                    {QuestionId(2), ColumnFormat::TwoColumns}};
    print_.Choose({1, 2, 6});
    const PrintItems items = print_.LayOut().Items;
    EXPECT_TRUE(items.at(0).FullWidth);
    EXPECT_FALSE(items.at(1).FullWidth);
    EXPECT_TRUE(items.at(2).FullWidth);
}

TEST_F(TestPagesTest, GroupHeadersNameWhatIsPrinted) {
    const auto text = [&](const std::vector<int>& ids) { return FirstPage(ids).PlainText().simplified(); };
    EXPECT_TRUE(text({1, 4, 5, 19000, 3}).contains(u"Base your answers to questions 2 and 3 on the story. 2. Grouped"));
    // Question 5 alone still gets the passage stored with 4, worded for one question, and its
    // number moves in front of the passage.
    EXPECT_TRUE(text({5}).startsWith(u"1. Base your answer to the following question on the story. Grouped second"));
    print_.Settings.ShowQuestionId = true;
    // With IDs shown, the header names the IDs 4 and 5 in place of the printed numbers 1 and 2.
    EXPECT_TRUE(text({4, 5}).startsWith(u"Base your answers to questions 4 and 5 on the story. 4. Grouped"));
    print_.Settings.QuestionsOnly = true;
    EXPECT_TRUE(text({4, 5}).startsWith(u"4. Grouped"));
}

TEST_F(TestPagesTest, HeadersFootersAndSignsFollowThePages) {
    PrintSettings& settings = print_.Settings;
    settings.Header1 = {u"Name"_qs, u"Title"_qs, {}};
    settings.Header2.Right = u"Date"_qs;
    settings.Footer = {u"Version <VerABC>/<Ver123>"_qs, {}, u"Page <Page#>"_qs};
    settings.FirstPageNumber = 5;
    settings.GoOnStop = true;
    print_.Request.Version = 2;
    // Entry 19000 starts a new page, but not where that would leave an empty one: of these three,
    // only the one in the middle has an effect, which gives two pages.
    print_.Choose({19000, 1, 19000, 3, 19000});

    // The first page has the full header in all three cases; only the second page follows the
    // setting. The expected texts end in a space so that an empty header leaves no double one.
    for (const auto& [later, expected] : {std::pair(LaterHeaders::TopCenter, u"Title "_qs),
                                          {LaterHeaders::Full, u"Name Title Date "_qs},
                                          {LaterHeaders::None, QString()}}) {
        settings.HeadersAfterFirstPage = later;
        const PrintResult result = print_.LayOut();
        ASSERT_EQ(result.TestPageCount, 2);
        const std::vector<Page>& pages = result.Document.Pages;
        // Version 2 counts from zero, so it is printed as C and as 3. Page numbers start at 5.
        EXPECT_TRUE(pages[0].PlainText().simplified().endsWith(u"Name Title Date Version C/3 Page 5"));
        EXPECT_EQ(pages[1].PlainText().simplified(), u"2. Explain why. %1Version C/3 Page 6"_qs.arg(expected));
        // The sign on a page that is followed by another is wider than the one that ends the test.
        EXPECT_GT(MarksOf<PictureMark>(pages[0]).at(0).Box.width(), MarksOf<PictureMark>(pages[1]).at(0).Box.width());
    }
}

TEST_F(TestPagesTest, TheSettingsFileMovesTheTextFromTheNextCommandOn) {
    print_.Settings.Header1.Center = u"Title"_qs;
    print_.Choose({1});
    // The context has to be made before the settings file changes: it keeps the values that were
    // in force at the start of the command.
    const PrintContext started = print_.Context();
    const double top = At(LayOutPrintJob(started, print_.Request).Document.Pages.at(0), u"Short choices"_qs).y();
    ASSERT_TRUE(print_.Home().SetSetting(u"Printing"_qs, u"Header Offset"_qs, u"2"_qs));
    ASSERT_TRUE(SetExtraHeader(print_.Home(), true));

    // The versions of a command print alike, though the file changes meanwhile.
    EXPECT_EQ(At(LayOutPrintJob(started, print_.Request).Document.Pages.at(0), u"Short choices"_qs).y(), top);
    // LayOut works with a new context and so sees both changes, which together move the text down
    // by more than 190.
    EXPECT_GT(At(print_.LayOut().Document.Pages.at(0), u"Short choices"_qs).y(), top + 190);
}

TEST_F(TestPagesTest, OversizeAndBrokenItemsStayWithinTheMargins) {
    // Keeping the long passage in a column forces it to break over columns and pages. In the same
    // job, the 400-letter word is wider than any line at this font size.
    print_.Request.ColumnFormats = {{QuestionId(6), ColumnFormat::TwoColumns}};
    print_.Request.ShortAnswers = {{.Question = QuestionId(7), .Lines = 30}};
    print_.Settings.SetCommonFont({u"Arial"_qs, 20});
    print_.Choose({1, 6, 3, 7, 2});
    const PageDocument document = print_.LayOut().Document;
    KeepPages(document, u"oversize"_qs);

    const QString text = FlatText(document);
    // Exact counts show that no text is lost or printed twice at a break. The passage gives 900
    // capital Ws and question 7 gives 400; the other questions have none.
    EXPECT_EQ(text.count(u"without"_qs), 900);
    EXPECT_EQ(text.count(u'W'), 900 + 400);
    EXPECT_TRUE(text.contains(u"3. Explain why."));
    for (const Page& page : document.Pages) {
        EXPECT_GT(page.Marks.size(), 2) << "a page with nothing but its two rules";
        for (const TextMark& mark : MarksOf<TextMark>(page))
            EXPECT_TRUE(QRectF(QPointF(432, 432), QPointF(11304, 15120)).contains(mark.Bounds()));
    }
}

TEST_F(TestPagesTest, ACancelInEitherPassLeavesNoPages) {
    // The layout calls Formatting for each item in a first pass and Placing in a second. Returning
    // false at index 1 stops it when one item has already been handled, so there is work to throw
    // away.
    struct Canceller : PrintMonitor {
        bool Formatting(int index, int) override { return !(InFirstPass && index == 1); }
        bool Placing(int index, int) override { return index != 1; }
        bool InFirstPass = false;
    } canceller;
    print_.Choose({1, 2, 3});
    for (const bool inFirstPass : {true, false}) {
        canceller.InFirstPass = inFirstPass;
        const PrintResult result = print_.LayOut(&canceller);
        EXPECT_EQ(result.Status, PrintStatus::Cancelled);
        EXPECT_EQ(result.Document.PageCount(), 0);
    }
}

TEST_F(TestPagesTest, OneQuestionIsShownAsItIsWhateverTheLastPrintDid) {
    // These settings would shuffle the choices, cut them to two and add a header if a single
    // question obeyed them.
    PrintSettings& settings = print_.Settings;
    settings.Answers = AnswerOrdering::Scramble;
    settings.MaxAnswerChoices = 2;
    settings.PrintExam = false;
    settings.Header1.Center = u"Title"_qs;
    const auto layOut = [&](int id, int number) {
        return LayOutSingleQuestion(print_.Course(), settings, QuestionId(id), {.Number = number});
    };
    EXPECT_EQ(FlatText(layOut(2, 12).Document), u"12. Across the page A) north B) south C) east D) west"_qs);
    EXPECT_TRUE(layOut(2, 0).Items.at(0).FullWidth);
    // Number 0 and kNoNumber are different: only the latter is used here to leave the number out.
    EXPECT_EQ(FlatText(layOut(3, SingleQuestionOptions::kNoNumber).Document), u"Explain why."_qs);
    EXPECT_EQ(layOut(99, 0).Error, u"Unable to locate question ID 0000099 in table quests."_qs);
}

TEST(SingleQuestion, GetsItsDictationPageAndNumbersTheBlanksOfItsChoices) {
    // The spoken word must leave the question and go to a second page for the teacher, while the
    // blank in the first choice shows the question's own number, 42.
    TestPrint print(u"tree: 1 Words\n# 2 All\nquestion: 1 <speak>cat</speak>Which?\n* a <num>\n- b\n"_qs);
    print.Settings.TeacherAnswerKey = true;
    const PageDocument document =
        LayOutSingleQuestion(print.Course(), print.Settings, QuestionId(1), {.Number = 42}).Document;
    ASSERT_EQ(document.PageCount(), 2);
    EXPECT_TRUE(FlatText(document).contains(u"A) a 42"));
    EXPECT_TRUE(document.Pages[1].PlainText().contains(u"Teacher Dictation"));
}

TEST(SampleCourse, PrintsWholeInEveryLook) {
    TestPrint print;
    PrintSettings& settings = print.Settings;
    settings.Header1 = {u"Name: ____________________"_qs, u"General Science"_qs, u"Date: __________"_qs};
    settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs, {}};
    print.ChooseRange(101, 252);
    // Lays out with whatever the settings are at that moment. Each block below changes only what
    // differs from the one before, so a value set once, such as the font or the signs, holds until
    // the end.
    const auto keep = [&](const QString& name) {
        const PrintResult result = print.LayOut();
        // Questions 101 to 252 are 152 items, and no look may drop one.
        EXPECT_EQ(result.Items.size(), 152);
        const QString text = FlatText(result.Document);
        EXPECT_FALSE(text.contains(u"<image") || text.contains(u"</b>") || text.contains(u"<1column>"));
        KeepPages(result.Document, name);
    };
    keep(u"as_is"_qs);

    settings.Order = QuestionOrder::BestFit;
    settings.NumberFormat = QuestNumFormat::FilledCircle;
    settings.GoOnStop = settings.ShowAnswerBlanks = true;
    settings.Header2 = {u"Period: ____"_qs, u"Final Exam"_qs, u"Ms. Ortega"_qs};
    settings.SetCommonFont({u"Arial"_qs, 11});
    keep(u"best_fit"_qs);

    settings.Order = QuestionOrder::Scramble;
    settings.Columns = ExamColumns::FullWidth;
    settings.NumberFormat = QuestNumFormat::GreyBox;
    settings.ShowAnswerBlanks = false;
    settings.BoldCorrectAnswers = true;
    keep(u"teacher_full_width"_qs);

    settings.Columns = ExamColumns::Worksheet;
    settings.NumberFormat = QuestNumFormat::OutlinedCircle;
    settings.BoldCorrectAnswers = false;
    keep(u"worksheet"_qs);

    settings.Columns = ExamColumns::AsIs;
    settings.Order = QuestionOrder::BestFit;
    settings.ShowQuestionId = settings.BoldCorrectAnswers = true;
    print.Request.Kind = PrintKind::Catalogue;
    keep(u"catalogue"_qs);
}

/// The versions of one command share what they have read and laid out; each must come out as if printed alone.
TEST(SampleCourse, VersionsOfOneCommandPrintAsEachWouldAlone) {
    TestPrint print;
    print.ChooseRange(101, 200);
    print.Settings.Order = QuestionOrder::Scramble;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Settings.TeacherAnswerKey = true;
    print.Settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs, {}};
    const auto versions = [&](bool together) {
        // Both runs start from the same seed, so a version meets the same draws whether its
        // context is shared or its own. Without this the scrambled orders would differ and the
        // comparison would mean nothing.
        print.Random = RandomSource(1);
        const PrintContext shared = print.Context();
        std::vector<QStringList> pages;
        // The request's own version serves as the counter and is back at 0 for the second run.
        for (print.Request.Version = 0; print.Request.Version < 4; ++print.Request.Version)
            pages.push_back(
                DescribedMarks(LayOutPrintJob(together ? shared : print.Context(), print.Request).Document));
        return pages;
    };
    const std::vector<QStringList> together = versions(true);
    const std::vector<QStringList> alone = versions(false);
    ASSERT_EQ(together.size(), alone.size());
    for (size_t version = 0; version < alone.size(); ++version)
        EXPECT_EQ(together[version], alone[version]) << "version " << version;
    EXPECT_NE(together[0], together[1]);
}

TEST(SampleCourse, NumbersKeepClearOfPicturesAndDocumentsAreLettered) {
    TestPrint print;
    print.Settings.ShowAnswerBlanks = true;
    // Adds a question to the course's bank and to the request in one step. Unclassified questions
    // need choices and get yes and no; instructions and documents get none.
    const auto add = [&](const QString& text, QuestionDescription description, QuestionType type = {}) {
        Question question;
        question.Text = text;
        question.Description = std::move(description);
        question.Type = type;
        if (type == QuestionType::NotClassified) {
            question.Answers = {{{u"yes"_qs}, {u"no"_qs}}};
            question.CorrectIndex = 0;
        }
        print.Request.Entries.push_back({.Id = print.Course().Bank().Add(question).Id});
    };
    const QString passage = u"Words that flow beside the picture. "_qs.repeated(8);
    add(u"Answer every question in this part."_qs, {}, QuestionType::Instruction);
    for (const PicturePosition position : {PicturePosition::Left, PicturePosition::Right, PicturePosition::Above})
        add(u"Is it so?"_qs, {passage, PictureId(13), position});
    // Picture 999 is asked for without any text beside it.
    add(u"Is the picture there?"_qs, {{}, PictureId(999)});
    add(u"<box>Is a framed question easier?</box>"_qs, {});
    add(u"<image>0000013</image> begins this line. Does it?"_qs, {});
    add({}, {u"A first source."_qs}, QuestionType::DbqDocument);
    add(u"The missing word is <num>."_qs, {u"A second source."_qs}, QuestionType::DbqDocument);
    // Entry 0 is the instruction, so this heading belongs to the first question after it.
    print.Request.Headings[print.Request.Entries[1].Id] = u"<indent><box><b>Matter</b></box></indent><halfcr>"_qs;

    const PageDocument document = print.LayOut().Document;
    KeepPages(document, u"special_items"_qs);
    // The instruction takes no number and the next six questions take 1 to 6. The first document
    // has no question text, so it gets a letter but no number; the second gets 7, and its blank
    // shows the same 7.
    EXPECT_TRUE(FlatText(document).contains(u"Document A: A first source. 7. Document B: A second source."));
    EXPECT_TRUE(FlatText(document).contains(u"The missing word is 7"));
    for (const PictureMark& picture : MarksOf<PictureMark>(document.Pages.at(0))) {
        // The picture's box is shrunk by 2 on each side, so text may touch its edge but not run
        // into it.
        for (const TextMark& text : MarksOf<TextMark>(document.Pages.at(0)))
            EXPECT_FALSE(text.Bounds().intersects(picture.Box.adjusted(2, 2, -2, -2))) << text.Text.toStdString();
    }
}

TEST(SampleCourse, PrintsATeachersPicturesAt300DotsAnInchWhereverTheyStand) {
    TestPrint print;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // Pictures are found in the course's folder by their ID, padded to seven digits.
    ASSERT_TRUE(picture.save(QDir(print.Course().Folder()).filePath(u"0000999.png"_qs)));
    enum class Place { Description, Answer, Text };
    for (const Place place : {Place::Description, Place::Answer, Place::Text}) {
        Question question;
        question.Text = place == Place::Text ? u"<image>0000999</image> Which is it?"_qs : u"Which is it?"_qs;
        question.Answers = {{{u"this"_qs}, {u"that"_qs}}};
        question.CorrectIndex = 0;
        if (place == Place::Description)
            question.Description = {{}, PictureId(999)};
        if (place == Place::Answer)
            question.Answers[0].Picture = PictureId(999);
        print.Request.Entries = {{.Id = print.Course().Bank().Add(question).Id}};
        const std::vector<PictureMark> marks = MarksOf<PictureMark>(print.LayOut().Document.Pages.at(0));
        ASSERT_EQ(marks.size(), 1);
        // At 300 dots an inch, 300 by 200 dots are 1 inch by two thirds, which is 1440 by 960
        // twips, wherever the picture is used.
        EXPECT_EQ(marks[0].Box.size(), QSize(1440, 960)) << static_cast<int>(place);
    }
}

TEST(ResponseGrid, StaysWithinTheRoomThatItAnnounces) {
    PageCanvas canvas;
    const QRect room(QPoint(canvas.X(), canvas.Y()), NumResponseGridSize());
    PrintNumResponseGrid(canvas);
    // Callers reserve space by the announced size, so the canvas must end exactly at its lower
    // edge. That edge is y plus height; bottom() of a QRect would be one less.
    EXPECT_EQ(canvas.Y(), room.y() + room.height());
    const PageDocument document = canvas.Finish();
    for (const BoxMark& mark : MarksOf<BoxMark>(document.Pages.at(0)))
        EXPECT_TRUE(room.contains(mark.Box));
    KeepPages(document, u"response_grid"_qs);
}

// Jobs that share a context share the texts they have built; each version must still come out as if it had been laid
// out alone, with its own numbering of blanks and documents.
TEST(SampleCourse, VersionsThatShareAContextPrintAsEachAlone) {
    TestPrint print;
    print.ChooseRange(101, 200);
    // The blanks show the number of their question, and scrambling gives the question another
    // place in each version. A shared text that kept the numbers of an earlier version would show
    // up here.
    for (const QString& text : {u"The missing word is <num>, then <num>."_qs, u"And here <num>."_qs}) {
        Question question;
        question.Text = text;
        question.Description = {u"A source."_qs};
        question.Type = QuestionType::DbqDocument;
        print.Request.Entries.push_back({.Id = print.Course().Bank().Add(question).Id});
    }
    print.Settings.ShowAnswerBlanks = true;
    print.Settings.Order = QuestionOrder::Scramble;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Settings.TeacherAnswerKey = true;
    print.Settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs};

    const auto layOut = [&](const PrintContext& context, int version) {
        // Seeding from the version makes each layout independent of those before it, so the shared
        // and the separate one draw the same orders.
        print.Random = RandomSource(version + 1);
        print.Request.Version = version;
        PrintResult result = LayOutPrintJob(context, print.Request);
        // An ASSERT cannot be used in a function that returns a value, so a failed layout is
        // reported and its document is still handed back.
        EXPECT_TRUE(result) << result.Error.toStdString();
        // A member of a local variable is not moved by itself on return; without std::move all
        // pages would be copied.
        return std::move(result.Document);
    };
    // This context lives through all eight versions, so later ones meet what earlier ones built.
    // The model for each comes from a new context.
    const PrintContext shared = print.Context();
    for (int version = 0; version < 8; ++version) {
        SCOPED_TRACE(version);
        const PageDocument together = layOut(shared, version);
        const PageDocument alone = layOut(print.Context(), version);
        // Equal counts, here and below, must be asserted before the loops, which use one index for
        // both sides.
        ASSERT_EQ(together.PageCount(), alone.PageCount());
        for (int page = 0; page < alone.PageCount(); ++page) {
            const std::vector<TextMark> texts = MarksOf<TextMark>(together.Pages[page]);
            const std::vector<TextMark> models = MarksOf<TextMark>(alone.Pages[page]);
            ASSERT_EQ(texts.size(), models.size()) << "page " << page + 1;
            for (size_t mark = 0; mark < texts.size(); ++mark) {
                // Comparing mark by mark lets a failure name the text that differs and its page,
                // which a comparison of whole documents would not.
                EXPECT_EQ(texts[mark].Text, models[mark].Text);
                EXPECT_EQ(texts[mark].Baseline, models[mark].Baseline) << models[mark].Text.toStdString();
                EXPECT_EQ(texts[mark].Face, models[mark].Face) << models[mark].Text.toStdString();
            }
            const std::vector<PictureMark> pictures = MarksOf<PictureMark>(together.Pages[page]);
            const std::vector<PictureMark> modelPictures = MarksOf<PictureMark>(alone.Pages[page]);
            ASSERT_EQ(pictures.size(), modelPictures.size());
            for (size_t picture = 0; picture < pictures.size(); ++picture)
                EXPECT_EQ(pictures[picture].Box, modelPictures[picture].Box);
        }
        // Makes sure the questions with blanks were printed at all; two documents that both lacked
        // them would agree as well.
        EXPECT_TRUE(FlatText(together).contains(u"The missing word is"_qs));
    }
}

}  // namespace
