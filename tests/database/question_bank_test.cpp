/*
 * Questions are saved, changed and purged through the bank, then checked in three ways: through
 * the bank, through a second database object on the same folder, and as raw fields of the stored
 * record. Since one question is spread over several tables, many tests look for rows left behind,
 * half-written saves and numbers used twice. Later tests open the same folder as a course, where
 * missing tables must stop all writing, and the last ones cover answer order, attributes and
 * exiles.
 */
#include <gmock/gmock.h>

#include <set>

#include "database/open_course.h"
#include "database/table_files.h"
#include "scratch_database.h"

namespace {

using testing::ElementsAre;

class QuestionBankTest : public ScratchDatabase {
protected:
    // Reads the first record straight from the table, so a test can compare stored characters
    // without the conversion done by the bank.
    dbf::Record Stored(const QString& table) const { return course_.OpenTable(table).Read(1); }

    const QuestionBank& bank_ = course_.Bank();
};

// The question is read back through a new CourseDatabase, which has to take it from the files, so
// nothing remembered by the first object can hide a field that was not written.
TEST_F(QuestionBankTest, StoresEveryPartOfAQuestionInItsStoredForm) {
    Question question = MultipleChoice(u"Which planet\r\nis ours, señor?"_qs);
    question.Answers[4].Picture = PictureId(12);
    question.Description = {u"A passage"_qs, PictureId(13), PicturePosition::Left};
    question.CalculatorNeeded = true;
    question.Taxonomy = 21;
    question.Shuffling = AnswerShuffling::Never;
    question.Author = UserId(3);
    question = bank_.Add(question);

    EXPECT_TRUE(CourseDatabase(folder_, settings_).Bank().Get(QuestionId(20000)) == question);
    EXPECT_THAT(bank_.IdsOfType(QuestionType::MultipleChoice), ElementsAre(question.Id));
    EXPECT_EQ(Stored(u"quests"_qs).Raw("user_id"), "0000003");
    // An answer without a picture is stored as seven blanks, not as key 0000000.
    EXPECT_EQ(Stored(u"quests"_qs).Raw("answer1pct"), "       ");
    // The stored index counts from zero, so 2 is the third answer. Having no correct answer is
    // stored as 9, which must read back as an empty index.
    EXPECT_EQ(Stored(u"quests"_qs).Raw("correctans"), "2");
    EXPECT_EQ(Stored(u"questype"_qs).Raw("type"), "51");
    EXPECT_FALSE(ReadFileBytes(Path(u"quests.fpt"_qs)).contains("Mercury"));

    question.CorrectIndex.reset();
    bank_.Update(question);
    EXPECT_EQ(Stored(u"quests"_qs).Raw("correctans"), "9");
    EXPECT_FALSE(bank_.Get(question.Id).CorrectIndex);
}

TEST_F(QuestionBankTest, GroupSharesItsDescriptionUntilTheLastMemberGoes) {
    Question first = MultipleChoice(u"First"_qs);
    first.Description.Text = u"Passage"_qs;
    first = bank_.Add(first);
    const Question lone = bank_.Add(MultipleChoice(u"Lone"_qs));
    Question second = MultipleChoice(u"Second"_qs);
    // Taking over the group number before Add is what joins the questions: the second is saved
    // without a description text and comes back with "Passage".
    second.Group = first.Group;
    second = bank_.Add(second);

    EXPECT_EQ(second.Description.Text, u"Passage"_qs);
    EXPECT_THAT(bank_.GroupMembers(first.Group), ElementsAre(first.Id, second.Id));
    EXPECT_FALSE(bank_.IsGrouped(lone.Id));

    // Purging the first member must spare the description because the second still refers to it.
    // Only the second purge removes it, and the lone question's description stays throughout.
    bank_.Purge(first.Id);
    EXPECT_EQ(bank_.Get(second.Id).Description.Text, u"Passage"_qs);
    bank_.Purge(second.Id);
    EXPECT_FALSE(course_.Descriptions().Contains(first.Group));
    EXPECT_TRUE(course_.Descriptions().Contains(lone.Group));
}

// A purged question's number is given out again, so a row left in any table that refers to
// questions would attach itself to the next one. The test plants such a row in four places before
// the purge.
TEST_F(QuestionBankTest, NextQuestionInheritsNothingFromAPurgedOne) {
    const QuestionId id = bank_.Add(MultipleChoice(u"Old"_qs)).Id;
    course_.Classifications().Append({{1, 2}, id});
    course_.ExamQuestions().AppendWithNewId({.Question = id});
    course_.ExilesOf(UserId(1)).Add(id);
    course_.Attributes().Set(u"Quests"_qs, id.Number(), u"QuestionRoot"_qs, u"7"_qs);

    bank_.Purge(id);
    // If the number were not reused, the checks below would pass without proving anything, hence
    // the assertion.
    ASSERT_EQ(bank_.Add(MultipleChoice(u"New"_qs)).Id, id);

    EXPECT_EQ(course_.Classifications().Rows().Count() + course_.ExamQuestions().Rows().Count(), 0);
    EXPECT_FALSE(course_.ExilesOf(UserId(1)).Contains(id));
    EXPECT_EQ(course_.Attributes().Get(u"Quests"_qs, id.Number(), u"QuestionRoot"_qs), QString());
}

TEST_F(QuestionBankTest, RefusedSaveChangesNoTable) {
    const Question saved = bank_.Add(MultipleChoice(u"Which?"_qs));
    // The change touches the description, the type and an answer, and only the answer's characters
    // cannot be stored. A save that wrote table by table before checking would leave the new
    // passage or type behind when it failed.
    Question changed = saved;
    changed.Description.Text = u"New passage"_qs;
    changed.Type = QuestionType::TrueFalse;
    changed.Answers[3].Text = u"火星"_qs;

    EXPECT_THROW(bank_.Update(changed), DatabaseError);
    // A question that already has a number cannot be added a second time.
    EXPECT_THROW(bank_.Add(saved), DatabaseError);
    // With number and group cleared, the text of the answer is the only thing left to refuse, so
    // this covers a new question as well as an update.
    changed.Id = {};
    changed.Group = {};
    EXPECT_THROW(bank_.Add(changed), DatabaseError);

    EXPECT_TRUE(bank_.Get(saved.Id) == saved);
    // One row in each table shows that the refused Add left no description or type without a
    // question.
    EXPECT_EQ(course_.Descriptions().Rows().Count(), 1);
    EXPECT_EQ(course_.QuestionTypes().Rows().Count(), 1);
}

TEST_F(QuestionBankTest, CopesWithLostTypeAndDescriptionRows) {
    // The row is appended directly to the questions table, so it has neither a type row nor the
    // description 20000 that it names.
    QuestionRow orphan = MultipleChoice(u"Orphan"_qs);
    orphan.Id = QuestionId(7);
    orphan.Group = DescriptionId(20000);
    course_.Questions().Append(orphan);

    // Get works out a type when the row is missing, whereas TypeOf reports only what is stored;
    // EnsureTypeRow then writes the worked-out type.
    EXPECT_EQ(bank_.Get(orphan.Id).Type, QuestionType::MultipleChoice);
    EXPECT_FALSE(bank_.TypeOf(orphan.Id));
    bank_.EnsureTypeRow(orphan.Id);
    EXPECT_EQ(bank_.TypeOf(orphan.Id), QuestionType::MultipleChoice);
    // Number 20000 has no description row but the orphan still names it. A new question that took
    // it would become a group with the orphan.
    EXPECT_FALSE(bank_.IsGrouped(bank_.Add(MultipleChoice(u"New"_qs)).Id));
}

TEST_F(QuestionBankTest, OlderCourseHasFourAnswersAndNoTaxonomy) {
    // Columns are left out to imitate the older layout, and the bank has to find its capacity from
    // the table instead of assuming five answers.
    CreateTableWithout(u"quests"_qs, {"answer5", "answer5pct"});
    CreateTableWithout(u"questype"_qs, {"taxonomy", "TAXONOMY"});
    DeleteFile(Path(u"questype.cdx"_qs));
    EXPECT_EQ(bank_.AnswerCapacity(), 4);
    EXPECT_FALSE(bank_.HasTaxonomy());

    Question question = bank_.Add(MultipleChoice(u"Which?"_qs));
    EXPECT_TRUE(bank_.Get(question.Id) == question);
    // A fifth answer has no column to go to, so the save must fail and name the field.
    question.Answers[4].Text = u"Jupiter"_qs;
    EXPECT_THAT(ErrorOf([&] { bank_.Update(question); }).what(), testing::HasSubstr("answer5"));
}

TEST_F(QuestionBankTest, NextPictureIsAboveAllInTheRange) {
    EXPECT_EQ(bank_.NextPictureId(kUserMadeIdRange), PictureId(20001));
    Question question = MultipleChoice(u"Which?"_qs);
    question.Description.Picture = PictureId(20004);
    question.Answers[1].Picture = PictureId(20007);
    question.Answers[2].Picture = PictureId(30001);
    bank_.Add(question);
    // The highest picture inside the range is 20007, so the next is 20008; 30001 lies outside and
    // is ignored.
    EXPECT_EQ(bank_.NextPictureId(kUserMadeIdRange), PictureId(20008));
    // With the range ending at 20006, picture 20007 no longer counts and 20004 leads to 20005.
    // Ending at 20007, the range has its last number in use, and the call throws although lower
    // numbers are free.
    EXPECT_EQ(bank_.NextPictureId({20000, 20006}), PictureId(20005));
    EXPECT_THROW(bank_.NextPictureId({20000, 20007}), DatabaseError);
}

// Pictures and descriptions share their numbers: a new picture takes none that a description has, and the other way.
TEST_F(QuestionBankTest, PicturesAndDescriptionsTakeNumbersNoRowHolds) {
    const Question first = bank_.Add(MultipleChoice(u"Which?"_qs), kUserMadeIdRange);
    ASSERT_TRUE(kUserMadeIdRange.Contains(first.Group.Number()));
    const PictureId picture = bank_.NextPictureId(kUserMadeIdRange);
    EXPECT_GT(picture.Number(), first.Group.Number()) << "not the description's number";

    Question pictured = MultipleChoice(u"Which one?"_qs);
    pictured.Description.Picture = picture;
    const Question second = bank_.Add(pictured, kUserMadeIdRange);
    Question third = bank_.Add(MultipleChoice(u"And which?"_qs), kUserMadeIdRange);
    // The set drops repeats, so a size of four proves that all four numbers differ.
    std::set<int> numbers{first.Group.Number(), second.Group.Number(), third.Group.Number(), picture.Number()};
    EXPECT_EQ(numbers.size(), 4u) << "every number once";
    EXPECT_GT(bank_.NextPictureId(kUserMadeIdRange).Number(), third.Group.Number());
}

// A question's number is free as a description's too: one that was given a new description of its own, ahead of the
// questions, does not hand that number to the next new question. What pictures another program's writes hold is seen.
TEST_F(QuestionBankTest, NewNumbersAreFreeInBothTablesAndAvoidEveryPicture) {
    Question first = bank_.Add(MultipleChoice(u"First"_qs), kUserMadeIdRange);
    EXPECT_EQ(first.Group.Number(), first.Id.Number());
    // An empty group makes Update give the question a new description, whose number then runs
    // ahead of the question numbers.
    first.Group = {};
    first = bank_.Update(first);
    const Question second = bank_.Add(MultipleChoice(u"Second"_qs), kUserMadeIdRange);
    EXPECT_NE(second.Id.Number(), first.Group.Number());
    EXPECT_EQ(second.Group.Number(), second.Id.Number()) << "a new question and its own description share it";

    const CourseDatabase other(folder_, settings_);
    Question pictured = MultipleChoice(u"Pictured"_qs);
    // If the highest number so far is n, the third question gets n + 1 and its picture is n + 2.
    // That is just what the fourth would take by counting on from the third, so it collides unless
    // the picture written through the other object is seen.
    const int next = std::max(second.Id.Number(), second.Group.Number()) + 2;
    pictured.Answers[0].Picture = PictureId(next);
    const Question third = other.Bank().Add(pictured, kUserMadeIdRange);
    ASSERT_EQ(third.Id.Number(), next - 1);
    EXPECT_NE(bank_.Add(MultipleChoice(u"Fourth"_qs), kUserMadeIdRange).Group.Number(), next);
}

TEST_F(QuestionBankTest, OfficeEditionWritesIntoThePublishedRange) {
    const CourseRecord record{.Folder = folder_};
    // Opening the table creates it; without a questions table OpenCourse refuses the folder. The
    // edition is then taken into account when the course is opened, so the same empty table starts
    // at 20000 or at 1.
    course_.OpenTable(u"quests"_qs);
    EXPECT_EQ(OpenCourse(installation_, record).Questions().NextId(), QuestionId(20000));
    installation_.SetOfficeEdition(true);
    EXPECT_EQ(OpenCourse(installation_, record).Questions().NextId(), QuestionId(1));
}

TEST_F(QuestionBankTest, ACourseWhoseTablesWereDeletedIsNotOpenedAndNothingIsMadeAnew) {
    const CourseRecord record{.Name = u"General Science"_qs, .Folder = folder_};
    EXPECT_THAT([&] { OpenCourse(installation_, record); },
                testing::ThrowsMessage<DatabaseError>(testing::AllOf(
                    testing::HasSubstr("General Science has no questions"), testing::HasSubstr("Restore the course"))));
    EXPECT_FALSE(QFile::exists(TableFilePath(folder_, u"quests"_qs))) << "an empty course could replace its backup";
    // An empty questions table is enough for the course to open; only a missing one is refused.
    course_.OpenTable(u"quests"_qs);
    EXPECT_NO_THROW(OpenCourse(installation_, record));
}

// As a backup before a reinstallation does to a course that another program has open.
TEST_F(QuestionBankTest, ACourseWhoseTablesAreTakenAwayWhileItIsOpenTakesNoFurtherWrites) {
    course_.OpenTable(u"quests"_qs);
    const OpenCourse open(installation_, {.Name = u"General Science"_qs, .Folder = folder_});
    // This table is held open across the deletion. On POSIX systems a deleted file stays writable
    // through an open handle, so without a check of its own each write would seem to succeed and
    // be lost.
    const Table<ExamRow> exams = open.Exams();
    ExamRow exam = exams.AppendWithNewId({.Name = u"Before"_qs});
    open.Sync();
    for (const QString& file : ListFiles(folder_))
        ASSERT_TRUE(QFile::remove(file));

    const auto gone = testing::ThrowsMessage<DatabaseError>(testing::HasSubstr("General Science has no questions"));
    EXPECT_THAT([&] { exams.AppendWithNewId({.Name = u"After"_qs}); }, gone) << "a table still open";
    EXPECT_THAT([&] { exams.Update(exam); }, gone);
    EXPECT_THAT([&] { exams.Delete(exam); }, gone);
    // This table has not been opened, so the danger is the opposite one: opening it to write could
    // create it anew in the emptied folder.
    EXPECT_THAT([&] { open.ExamQuestions().AppendWithNewId({.Exam = exam.Id}); }, gone) << "a table not opened yet";
    EXPECT_EQ(open.PrintSchemes().Rows().Count(), 0) << "read as empty";
    EXPECT_THAT(ListFiles(folder_), testing::IsEmpty()) << "an emptied course could replace its backup";
}

TEST(QuestionTest, AnswersDecideKindOrderAndKey) {
    Question question = MultipleChoice(u"Which?"_qs);
    question.Type = QuestionType::Diagram;
    EXPECT_EQ(question.EffectiveType(), QuestionType::MultipleChoice);
    EXPECT_EQ(question.DefaultAnswerOrder(), u"1234"_qs);
    // The correct answer is the third. A blank order leaves it at position 3, "3142" puts it
    // first, and "12" does not show it, so there is no position.
    EXPECT_EQ(question.CorrectPosition(u"  "), 3);
    EXPECT_EQ(question.CorrectPosition(u"3142"), 1);
    EXPECT_EQ(question.CorrectPosition(u"12"), std::nullopt);

    // A second answer of only a blank is enough to make the question free response, although the
    // third and fourth keep their text. True or false questions are exempt.
    question.Answers[1].Text = u" "_qs;
    EXPECT_TRUE(question.IsFreeResponse());
    EXPECT_EQ(question.EffectiveType(), QuestionType::Diagram);
    EXPECT_EQ(question.DefaultAnswerOrder(), QString());
    question.Type = QuestionType::TrueFalse;
    EXPECT_FALSE(question.IsFreeResponse());
}

// An order kept from before a question lost an answer still shows each answer it has once; an order that does so
// already, even one longer than the answers, as the games' default "12345" is, stays as it was.
TEST(QuestionTest, AnAnswerOrderIsReadAgainstTheAnswersTheQuestionHas) {
    Question question = MultipleChoice(u"Which?"_qs);
    question.Answers[3].Text.clear();
    // The question has three answers. In "1243" the 4 stands among the first three places and is
    // dropped, giving "123"; in "12345" the 4 and 5 come after them and stay. "21" is kept
    // although it leaves out answer 3.
    const struct {
        const char16_t* Kept;
        const char16_t* Read;
    } cases[] = {
        {u"1243", u"123"}, {u"4312", u"312"}, {u"1123", u"123"}, {u"12345", u"12345"},
        {u"312", u"312"},  {u"21", u"21"},    {u"", u""},        {u" 132 ", u"132"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(question.AnswerOrderOf(QString::fromUtf16(c.Kept)), QString::fromUtf16(c.Read))
            << QString::fromUtf16(c.Kept).toStdString();
}

using RowExtrasTest = ScratchDatabase;

TEST_F(RowExtrasTest, AttributesGoToTheTableOfTheirType) {
    const AttributeStore& attributes = course_.Attributes();
    EXPECT_TRUE(attributes.Define(u"notes"_qs, u"Notes"_qs, AttributeType::Memo));
    // Names are compared without regard to case, so a second definition is refused even with
    // another type.
    EXPECT_FALSE(attributes.Define(u"NOTES"_qs, u"Notes"_qs, AttributeType::Character));

    const QString essay(500, u'x');
    attributes.Set(u"exams"_qs, 1, u"Notes"_qs, essay);
    attributes.Set(u"Exams"_qs, 12, u"source"_qs, u"June"_qs);
    // The other spelling reaches the same attribute and replaces "June" instead of adding a second
    // value.
    attributes.Set(u"exams"_qs, 12, u"SOURCE"_qs, u"August"_qs);
    EXPECT_EQ(attributes.Get(u"EXAMS"_qs, 1, u"notes"_qs), essay);
    // Row numbers 1 and 12 are chosen because one begins the other: a lookup or removal that
    // matched only the start of the number would mix them up.
    EXPECT_EQ(attributes.Get(u"exams"_qs, 1, u"source"_qs), QString());
    EXPECT_EQ(course_.OpenTable(u"charattributes"_qs).Read(1).Text("table_id"), "12");

    attributes.RemoveAll(u"exams"_qs, 1);
    EXPECT_EQ(attributes.Get(u"exams"_qs, 1, u"notes"_qs), QString());
    EXPECT_EQ(attributes.Get(u"exams"_qs, 12, u"source"_qs), u"August"_qs);
}

TEST_F(RowExtrasTest, ExilesBelongToOneUser) {
    const ExileList mine = course_.ExilesOf(UserId(1));
    const ExileList theirs = course_.ExilesOf(UserId(2));
    // The repeated 9 is stored once, and the list comes back in ascending order.
    for (const int question : {9, 4, 9})
        mine.Add(QuestionId(question));
    theirs.Add(QuestionId(4));
    EXPECT_THAT(mine.Questions(), ElementsAre(QuestionId(4), QuestionId(9)));

    mine.Remove(QuestionId(4));
    EXPECT_FALSE(mine.Contains(QuestionId(4)));
    EXPECT_TRUE(theirs.Contains(QuestionId(4)));
}

}  // namespace
