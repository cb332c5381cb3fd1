/*
 * Tests the editing of a teacher's questions, from opening to storing and deleting, on a small
 * course written as text. Most tests open a question or start a new one, change the content they
 * get, write it, and read the bank, the tables or the picture files to see what was stored. The
 * editing object carries its mode, the opened question and the pending classification from the
 * opening to the write, so a write follows Open or StartNew. Compacting the answers is tested on
 * plain content without a course. Two tests make file calls fail during a save.
 */
#include "game/chooser/question_editing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>

#include "database/rows/classroom_rows.h"
#include "database/signed_on_user.h"
#include "platform/system/files.h"
#include "support/each_failed_call.h"
#include "support/every_row.h"
#include "support/failing_files.h"
#include "support/test_installation.h"

namespace {

/// Question 20001 is the teacher's own, filed in two trees; 20002 has picture answers; 20003 is unscored.
const QString kCourse =
    uR"(
tree: 0 Master
# 3 Metals
# 6 Living things
tree: 401 State
# 2 Standard A
tree: 1 Science
# 2 Matter
# 3 Life
question: 101 Which is a metal?
* Iron
- Neon
question: 20001 Which is <b>alive</b>?
passage: Look around the room.
* Moss
- Sand
author: 1
rating: level 2
table: 7
standards: 401/2 0/3 0/6
question: 20002 Which shape is round?
- [picture 30001]
* [picture 30002]
author: 1
question: 20003 Say what you think.
- Yes
- No
type: multiple-choice
author: 1
question: 20005 What does the passage say first?
passage: A shared passage.
* This
- That
author: 1
question: 20006 What does it say last?
group: 20005
* This
- That
author: 1
)"_qs;

class QuestionEditingTest : public testing::Test {
protected:
    // The course text only names pictures and the reference table by number, so the files and the
    // row behind those numbers are made here before each test.
    QuestionEditingTest() {
        for (const int id : {30001, 30002}) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(id == 30001 ? Qt::red : Qt::blue);
            // The key pads the number to seven digits: picture 30001 lies in 0030001.png. Tests
            // that look for the file or delete it rely on that name.
            image.save(QDir(Course().Folder()).filePath(PictureId(id).Key() + u".png"_qs));
        }
        course_.Course().ReferenceTables().Append({.Id = ReferenceTableId(7), .Title = u"Table"_qs});
    }

    OpenCourse& Course() const { return course_.Course(); }
    QString Scratch(const QString& name) const { return course_.ScratchPath(name); }

    // The picture is written to the scratch path and not into the course folder, so a question can
    // use it only once a write has copied it in.
    QString WritePicture(const QString& name, Qt::GlobalColor color) const {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(color);
        const QString path = Scratch(name);
        image.save(path);
        return path;
    }

    TestInstallation course_{kCourse};
    // User 1 is the author named in the course text for the questions from 20001 on, which lets
    // these tests overwrite them.
    SignedOnUser teacher_{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    // Members are built in the order they are declared, so the course and the teacher must stand
    // before the editing object that is given both.
    QuestionEditing editing_{course_.Course(), teacher_};
};

TEST(CompactAnswers, MovesAnswersUpWithTheirMarksAndNamesWhatIsMissing) {
    struct Case {
        const char* Name;
        EditorContent Content;
        // Set only in the last case, where the picture panel without a single file is accepted
        // with a count of 0.
        bool StoredAsMediaOnly = false;
        // The number of answers, or -1 where a problem is expected.
        int Count;
        // Compared only when the text panel is in use.
        std::array<QString, 5> Answers{};
        std::optional<int> Mark{};
        // The start of the expected message; the rest of it is not compared.
        QString Problem{};
    };
    const QString missingText = u"You must have at least one answer"_qs;
    // In the first case "b" and "d" move from places 1 and 3 to 0 and 1, and the mark 3 follows
    // "d" to 1. The box with a single space counts as empty, yet keeps its text at place 2.
    const Case cases[] = {
        {"boxes 2 and 4",
         {.Answers = {u""_qs, u"b"_qs, u" "_qs, u"d"_qs, u""_qs}, .TextMark = 3},
         false,
         2,
         {u"b"_qs, u"d"_qs, u" "_qs},
         1},
        {"a mark on an empty box goes",
         {.Answers = {u""_qs, u"b"_qs, u"c"_qs}, .TextMark = 0},
         false,
         -1,
         {u"b"_qs, u"c"_qs},
         {},
         u"You MUST select a correct answer"_qs},
        {"a single answer is correct", {.Answers = {u"a"_qs}}, false, 1, {u"a"_qs}, 0},
        {"no answer", {.TextMark = kNoAnswerMark}, false, -1, {}, kNoAnswerMark, missingText},
        {"no mark",
         {.Answers = {u"a"_qs, u"b"_qs}},
         false,
         -1,
         {u"a"_qs, u"b"_qs},
         {},
         u"You MUST select a correct answer"_qs},
        {"no answer counts as a mark",
         {.Answers = {u"a"_qs, u"b"_qs}, .TextMark = kNoAnswerMark},
         false,
         2,
         {u"a"_qs, u"b"_qs},
         kNoAnswerMark},
        {"media only without a file",
         {.Panel = AnswerPanel::MediaOnly, .MediaMark = 0},
         false,
         -1,
         {},
         0,
         u"You must select a media file"_qs},
        {"media only",
         {.Panel = AnswerPanel::MediaOnly, .MediaMark = 2, .Media = {.File = u"x.png"_qs}},
         false,
         4,
         {},
         2},
        {"no pictures",
         {.Panel = AnswerPanel::Pictures, .PictureMark = 0},
         false,
         -1,
         {},
         0,
         u"You MUST have at least one answer"_qs},
        {"no pictures, stored media only", {.Panel = AnswerPanel::Pictures}, true, 0, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // CompactAnswers changes the content in place, so it works on a copy of the constant case.
        EditorContent content = test.Content;
        const AnswerCheck check = CompactAnswers(content, test.StoredAsMediaOnly);
        // A reported problem turns the count into -1. A problem that no case expects therefore
        // fails here, although the next check lets an empty expectation pass.
        EXPECT_EQ(check.Problem.isEmpty() ? check.Count : -1, test.Count);
        EXPECT_TRUE(test.Problem.isEmpty() || check.Problem.startsWith(test.Problem)) << check.Problem.toStdString();
        if (content.Panel == AnswerPanel::Text) {
            EXPECT_EQ(content.Answers, test.Answers);
        }
        EXPECT_EQ(content.Mark(), test.Mark);
    }
}

TEST(CompactAnswers, MovesPicturesWithTheirChangeAndMark) {
    // The first two places are empty. The file, its flag and the mark move together from place 2
    // to 0, and the place left behind becomes blank.
    EditorContent content{
        .Panel = AnswerPanel::Pictures, .Pictures = {{{}, {}, {u"c.png"_qs, true}}}, .PictureMark = 2};
    EXPECT_EQ(CompactAnswers(content, false).Count, 1);
    EXPECT_EQ(content.Pictures[0], (PictureAnswer{u"c.png"_qs, true}));
    EXPECT_EQ(content.Pictures[2], PictureAnswer());
    EXPECT_EQ(content.PictureMark, 0);
}

TEST_F(QuestionEditingTest, OpensAQuestionWithAllItsClassificationsAndItsRating) {
    const std::optional<EditorContent> content = editing_.Open(QuestionId(20001));
    ASSERT_TRUE(content);
    EXPECT_EQ(editing_.Mode(), EditorMode::Existing);
    EXPECT_EQ(content->Text, u"Which is <b>alive</b>?"_qs);
    EXPECT_EQ(content->Description, u"Look around the room."_qs);
    EXPECT_EQ(content->Answers[1], u"Sand"_qs);
    EXPECT_EQ(content->TextMark, 0);
    EXPECT_EQ(content->Panel, AnswerPanel::Text);
    const PendingClassification& pending = editing_.Classification();
    // The order counts: 1/3 comes first, from the heading in tree 1 under which the question
    // stands, then the others as its `standards:` line lists them.
    EXPECT_EQ(pending.Standards, (std::vector<StandardKey>{{1, 3}, {401, 2}, {0, 3}, {0, 6}}));
    EXPECT_EQ(pending.Difficulty, 2);
    EXPECT_EQ(pending.ReferenceTable, ReferenceTableId(7));
    EXPECT_TRUE(editing_.MayOverwrite());

    // No question has this number. A failed Open returns nothing and leaves the question opened
    // before it in place.
    EXPECT_FALSE(editing_.Open(QuestionId(20999)));
    EXPECT_EQ(editing_.Opened(), QuestionId(20001));
}

TEST_F(QuestionEditingTest, OpensAnUnscoredQuestionOnNoAnswerAndPicturesAsPictureAnswers) {
    const std::optional<EditorContent> unscored = editing_.Open(QuestionId(20003));
    ASSERT_TRUE(unscored);
    // No answer of 20003 is starred. The no-answer mark is set for the picture panel too, although
    // the question has text answers only.
    EXPECT_EQ(unscored->TextMark, kNoAnswerMark);
    EXPECT_EQ(unscored->PictureMark, kNoAnswerMark);

    const std::optional<EditorContent> pictures = editing_.Open(QuestionId(20002));
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->Panel, AnswerPanel::Pictures);
    EXPECT_EQ(QFileInfo(pictures->Pictures[1].File).completeBaseName(), u"0030002"_qs);
    EXPECT_EQ(pictures->PictureMark, 1);
}

TEST_F(QuestionEditingTest, OverwritingKeepsTheOtherTreesAndSavingAsNewLeavesTheOriginal) {
    EditorContent content = *editing_.Open(QuestionId(20001));
    content.Text = u"Which is <i>living</i>?"_qs;
    EXPECT_EQ(editing_.Write(content, SaveTarget::Overwrite).Id, QuestionId(20001));
    // A write that succeeds ends the editing of this question, so it is opened again below before
    // the second write.
    EXPECT_EQ(editing_.Mode(), EditorMode::Selecting);
    const Question stored = Course().Bank().Get(QuestionId(20001));
    EXPECT_EQ(stored.Text, content.Text);
    EXPECT_EQ(stored.Difficulty, 2);
    EXPECT_EQ(stored.ReferenceTable, ReferenceTableId(7));
    // The content carries no classification; these keys reach the write through the pending
    // classification that Open filled, the rows of trees 0 and 401 included.
    EXPECT_EQ(GetQuestionStandards(Course(), QuestionId(20001)),
              (std::vector<StandardKey>{{1, 3}, {401, 2}, {0, 3}, {0, 6}}));

    content = *editing_.Open(QuestionId(20001));
    content.Answers[2] = u"Stone"_qs;
    const QuestionId copy = editing_.Write(content, SaveTarget::NewQuestion).Id;
    // The highest number in the course text is 20006, so a new question gets 20007 or more.
    EXPECT_GE(copy.Number(), 20007);
    EXPECT_EQ(Course().Bank().Get(QuestionId(20001)).AnswerCount(), 2);
    EXPECT_EQ(Course().Bank().Get(copy).AnswerCount(), 3);
    // No other question shares the description of 20001, so the copy gets a group of its own. The
    // next test shows the other case.
    EXPECT_NE(Course().Bank().Get(copy).Group, Course().Bank().Get(QuestionId(20001)).Group);
}

TEST_F(QuestionEditingTest, ASharedDescriptionIsTheGroupsForOverwritingAndSavingAsNew) {
    // 20006 joined this group through its `group: 20005` line, so the two questions read one
    // description.
    const DescriptionId group = Course().Bank().GroupOf(QuestionId(20005));
    EditorContent content = *editing_.Open(QuestionId(20005));
    content.Description = u"A changed passage."_qs;
    (void)editing_.Write(content, SaveTarget::Overwrite);
    // The change was made while editing 20005, yet 20006 shows it as well.
    EXPECT_EQ(Course().Bank().Get(QuestionId(20006)).Description.Text, content.Description);
    EXPECT_EQ(Course().Bank().GroupOf(QuestionId(20005)), group);

    content = *editing_.Open(QuestionId(20005));
    const QuestionId copy = editing_.Write(content, SaveTarget::NewQuestion).Id;
    EXPECT_EQ(Course().Bank().GroupOf(copy), group) << "the copy joins the group";
}

TEST_F(QuestionEditingTest, ANewQuestionKeepsItsFormattingSymbolsAndPastedPicture) {
    EditorContent content = editing_.StartNew();
    // The number is asked for before anything is stored, and the write below must then use that
    // same number.
    const QuestionId expected = editing_.NextNewId();
    EXPECT_GE(expected.Number(), 20007);
    content.Text = u"What is <b>half</b> of <frac>1<f2>D<f0>2</frac>?"_qs;
    content.Answers = {u"<frac>1</frac>"_qs};
    content.Media = {.Kind = MediaKind::Picture, .File = WritePicture(u"qyltemp.bmp"_qs, Qt::green)};
    editing_.Classification().Standards = {{1, 2}};
    // The only answer has no mark yet. Compacting takes a single answer as the correct one, so it
    // has to run before the write for the stored index to be 0.
    ASSERT_TRUE(CompactAnswers(content, false).Problem.isEmpty());

    const QuestionId id = editing_.Write(content, SaveTarget::NewQuestion).Id;
    EXPECT_EQ(id, expected);
    const Question stored = Course().Bank().Get(id);
    EXPECT_EQ(stored.Text, content.Text);
    EXPECT_EQ(stored.Type, QuestionType::ShortAnswer);
    EXPECT_EQ(stored.CorrectIndex, 0);
    EXPECT_EQ(stored.Author, UserId(1));
    ASSERT_FALSE(stored.Description.Picture.IsBlank());
    // The medium is stored under its new number but keeps the extension of the file it came from.
    const QString picture = QDir(Course().Folder()).filePath(stored.Description.Picture.Key() + u".bmp"_qs);
    EXPECT_EQ(QImage(picture).pixelColor(5, 5), QColor(Qt::green));

    const std::optional<EditorContent> reopened = editing_.Open(id);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Text, content.Text);
    EXPECT_EQ(reopened->Answers[0], u"<frac>1</frac>"_qs);
    EXPECT_EQ(reopened->Media.Kind, MediaKind::Picture);
    // Canonical paths are compared, so that two spellings of one path count as equal.
    EXPECT_EQ(QFileInfo(reopened->Media.File).canonicalFilePath(), QFileInfo(picture).canonicalFilePath());

    // Saved again unchanged, the medium keeps its number and no second file is made.
    EXPECT_EQ(editing_.Write(*reopened, SaveTarget::Overwrite).Id, id);
    EXPECT_EQ(Course().Bank().Get(id).Description.Picture, stored.Description.Picture);
    EXPECT_EQ(ListFiles(Course().Folder(), {u"*.bmp"_qs}).size(), 1);
}

TEST_F(QuestionEditingTest, PictureAnswersFromOutsideAreCopiedAndStoredOnesKeepTheirNumbers) {
    EditorContent content = *editing_.Open(QuestionId(20002));
    // Only the first picture is replaced and flagged as changed; the second still points to its
    // file in the course folder.
    content.Pictures[0] = {WritePicture(u"outside.png"_qs, Qt::yellow), true};
    editing_.Write(content, SaveTarget::Overwrite);
    const Question stored = Course().Bank().Get(QuestionId(20002));
    // The untouched picture keeps its number although the whole question was written again.
    EXPECT_EQ(stored.Answers[1].Picture, PictureId(30002));
    const PictureId copied = stored.Answers[0].Picture;
    ASSERT_FALSE(copied.IsBlank());
    EXPECT_NE(copied, PictureId(30001));
    // Yellow tells the copied file from the red one that 30001 was made with.
    EXPECT_EQ(QImage(QDir(Course().Folder()).filePath(copied.Key() + u".png"_qs)).pixelColor(1, 1), QColor(Qt::yellow));
    // The picture that was replaced keeps its file in the course folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(Course().Folder()).filePath(u"0030001.png"_qs)));
}

TEST_F(QuestionEditingTest, APictureWhoseFileIsMissingKeepsItsNumber) {
    // The file goes before the question is opened, so the editor meets a picture number with
    // nothing behind it.
    ASSERT_TRUE(DeleteFile(QDir(Course().Folder()).filePath(u"0030001.png"_qs)));
    EditorContent content = *editing_.Open(QuestionId(20002));
    // The place without a file must still count as filled. Taken as empty, it would be closed up,
    // and 30002 would move to the first place.
    ASSERT_TRUE(CompactAnswers(content, false).Problem.isEmpty());
    (void)editing_.Write(content, SaveTarget::Overwrite);
    const Question stored = Course().Bank().Get(QuestionId(20002));
    EXPECT_EQ(stored.Answers[0].Picture, PictureId(30001));
    EXPECT_EQ(stored.Answers[1].Picture, PictureId(30002));
}

TEST_F(QuestionEditingTest, AWebPageIsStoredAsItsOptionFileOnly) {
    EditorContent content = editing_.StartNew();
    content.Answers = {u"Yes"_qs, u"No"_qs};
    content.TextMark = 1;
    content.Media = {.Kind = MediaKind::WebPage, .File = u"http://example.org/page.html"_qs};
    const QuestionId id = editing_.Write(content, SaveTarget::NewQuestion).Id;
    const Question stored = Course().Bank().Get(id);
    EXPECT_EQ(stored.Media, MediaType::WebPage);
    QString address;
    // The picture number names an .xml file here, and the address of the page is read back from
    // it.
    ReadWebOptions(address, QDir(Course().Folder()).filePath(stored.Description.Picture.Key() + u".xml"_qs));
    EXPECT_EQ(address, content.Media.File);
    EXPECT_EQ(editing_.Open(id)->Media.File, content.Media.File);
}

// A description of the question's own goes with it, so that its number is not spent; one that a group shares stays.
TEST_F(QuestionEditingTest, DeletingRemovesEveryRowAndADescriptionOfItsOwn) {
    // The group is asked for now, because the question can no longer tell it once it is deleted.
    const DescriptionId group = Course().Bank().GroupOf(QuestionId(20001));
    const Table<SessionQuestionRow> sessions = Course().TableOf<SessionQuestionRow>();
    EXPECT_FALSE(IsUsedInSessions(Course(), QuestionId(20001)));
    // From here on a session uses the question, and DeleteUserQuestion removes it all the same. A
    // caller that wants to spare used questions has to ask IsUsedInSessions itself.
    sessions.Append({.Id = SessionQuestionId(1), .Session = SessionId(1), .Question = QuestionId(20001)});
    EXPECT_TRUE(IsUsedInSessions(Course(), QuestionId(20001)));

    EXPECT_TRUE(DeleteUserQuestion(Course(), QuestionId(20001)));
    EXPECT_FALSE(Course().Bank().Contains(QuestionId(20001)));
    EXPECT_FALSE(Course().QuestionTypes().Contains(QuestionTypeRow::ById, QuestionId(20001)));
    EXPECT_FALSE(Course().Classifications().Contains(ClassificationRow::ByQuestion, QuestionId(20001)));
    EXPECT_FALSE(Course().Descriptions().Contains(DescriptionRow::ById, group));
    EXPECT_TRUE(Course().Bank().Contains(QuestionId(20002)));
    // A second deletion finds nothing left to remove and says so.
    EXPECT_FALSE(DeleteUserQuestion(Course(), QuestionId(20001)));

    const DescriptionId shared = Course().Bank().GroupOf(QuestionId(20006));
    // The group was formed from 20005, but its description stays as long as 20006 uses it and goes
    // with that last question.
    EXPECT_TRUE(DeleteUserQuestion(Course(), QuestionId(20005)));
    EXPECT_EQ(Course().Bank().Get(QuestionId(20006)).Description.Text, u"A shared passage."_qs);
    EXPECT_TRUE(DeleteUserQuestion(Course(), QuestionId(20006)));
    EXPECT_FALSE(Course().Descriptions().Contains(DescriptionRow::ById, shared));
}

TEST_F(QuestionEditingTest, AFailedWriteIsReportedAndLeavesTheQuestionAndTheEditorAsTheyWere) {
    FailingFiles files;
    const ScopedFileLayer inPlace(files);
    // Opens the question afresh, tries one save with the given file call failing, and returns the
    // message of the exception, or nothing if the save went through.
    const auto write = [&](int failAt) -> std::optional<QString> {
        EditorContent content = *editing_.Open(QuestionId(20001));
        content.Text = u"Changed"_qs;
        content.Media = {.Kind = MediaKind::Picture, .File = WritePicture(u"new.png"_qs, Qt::cyan)};
        // Set only after the question is opened and the new picture written, so that the failure
        // falls within the save.
        files.FailCall(failAt);
        std::optional<QString> problem;
        try {
            (void)editing_.Write(content, SaveTarget::Overwrite);
        } catch (const std::exception& error) {
            problem = QString::fromUtf8(error.what());
        }
        return problem;
    };
    // Every call fails in the fault tests of the writer itself; here a spread of them shows what the editor makes of
    // a failure.
    (void)write(1 << 30);
    // The save just made had its failing call set far out of reach; its count of calls is the
    // range that the loop spreads over.
    const int calls = files.Calls();
    int failures = 0;
    // With 100 calls the step is 8, which tries 0, 8, 16 and so on up to 96. With fewer than 24
    // the step is 1 and each call is tried.
    for (int call = 0; call < calls; call += std::max(1, calls / 12)) {
        SCOPED_TRACE(call);
        const QString before = Course().Bank().Get(QuestionId(20001)).Text;
        const std::optional<QString> problem = write(call);
        const bool failed = files.HasFailed();
        // Failing is switched off before the checks, so that their own reading of the course does
        // not fail.
        files.FailCall(-1);
        // A run counts only if a call failed and the save reported it.
        if (!failed || !problem)
            continue;
        ++failures;
        EXPECT_FALSE(problem->isEmpty());
        // Unlike a save that succeeded, which goes back to Selecting, a failed one leaves the
        // question open in the editor.
        EXPECT_EQ(editing_.Mode(), EditorMode::Existing);
        EXPECT_EQ(Course().Bank().Get(QuestionId(20001)).Text, before) << files.FailedCall();
    }
    // Guards against a loop that skipped nearly all its runs and so checked next to nothing.
    EXPECT_GT(failures, 3);
    // A failed save puts its tables back by closing them, and they open again through this layer: they must close
    // while it is still there.
    Course().CloseTables();
}

// The game's save of a question over itself with its classification changed, every file call failed in turn: the
// course holds the whole save or none of it, the master tree's rows included, and only a save that happened says so.
TEST_F(QuestionEditingTest, AClassificationSavedWithItsQuestionIsWholeOrNotThere) {
    const QString folder = Course().Folder();
    const QString pristine = Scratch(u"pristine"_qs);
    // The tables are closed before the folder is copied, and again before it is deleted and put
    // back, so that none stays open on a file being replaced.
    Course().CloseTables();
    CopyFolder(folder, pristine);
    // Closing the tables first makes the comparison one of the files in the folder, not of tables
    // still open from the save.
    const auto rows = [&] {
        Course().CloseTables();
        return EveryRow(course_.Home(), folder);
    };
    const QStringList before = rows();
    EditorContent content;
    // Puts the untouched course back before each run, so that no run starts from what another
    // left. The extra classification is added after Open, which fills the pending list anew.
    const auto prepare = [&] {
        Course().CloseTables();
        DeleteFolderTree(folder);
        CopyFolder(pristine, folder);
        content = *editing_.Open(QuestionId(20001));
        editing_.Classification().Standards.push_back({1, 2});
    };
    // The tables close within each run, while the failing layer that opened them is still there.
    const auto save = [&] {
        // The guard closes the tables when the write throws as well, not only when it returns.
        const auto closing = qScopeGuard([&] { Course().CloseTables(); });
        (void)editing_.Write(content, SaveTarget::Overwrite);
    };
    prepare();
    save();
    // One save with nothing failing gives the second of the two states that a run may end in.
    const QStringList whole = rows();
    // Were there no added rows, the states before and after could be alike, and the comparison
    // below would prove nothing.
    ASSERT_TRUE(whole.filter(u"stanques|"_qs).size() > before.filter(u"stanques|"_qs).size());
    int halfRows = 0;
    FailEachCallInTurn("classification saved with its question", prepare, save, [&](bool succeeded) {
        const QStringList now = rows();
        EXPECT_EQ(now, succeeded ? whole : before);
        // Counts the runs that ended in neither state, which tells a half-done save from one that
        // merely reported the wrong outcome.
        halfRows += now != before && now != whole;
    });
    EXPECT_EQ(halfRows, 0);
}

TEST_F(QuestionEditingTest, OnlyTheAuthorOrAnAdministratorMayOverwrite) {
    const SignedOnUser other{.Id = UserId(5)};
    QuestionEditing stranger(Course(), other);
    ASSERT_TRUE(stranger.Open(QuestionId(20001)));
    EXPECT_FALSE(stranger.MayOverwrite());
    // The same user number as the stranger's, so only the administrator flag can make the
    // difference.
    const SignedOnUser admin{.Id = UserId(5), .IsAdministrator = true};
    QuestionEditing administrator(Course(), admin);
    ASSERT_TRUE(administrator.Open(QuestionId(20001)));
    EXPECT_TRUE(administrator.MayOverwrite());
    (void)editing_.StartNew();
    // A new question has no stored original to overwrite, so even the teacher may not.
    EXPECT_FALSE(editing_.MayOverwrite());
}

}  // namespace
