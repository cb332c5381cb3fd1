/*
 * Checks how exams are kept in the course's tables: saved, read back, overwritten, listed,
 * renumbered and merged, each with one or two versions. Most tests fill the current exam, store it
 * and then compare the rows read back for a version. Two of them repeat a save while making its
 * file calls fail one after another, and accept only the old questions or the new. The date parser
 * used for typed exam dates is tested at the end.
 */
#include <gmock/gmock.h>

#include "exams/exam_merging.h"
#include "exams/exam_saving.h"
#include "exams/typed_date.h"
#include "platform/system/files.h"
#include "support/each_failed_call.h"
#include "support/every_row.h"
#include "support/exam_fixture.h"
#include "support/faulty_file_system.h"

namespace {

using testing::ElementsAre;
// Exams are stored under this date, and the parser takes a missing year from it.
const QDate kDay(2024, 3, 1);

class ExamStoreTest : public testing::Test, public ExamFixture {
protected:
    // Printing leaves two versions in the exam, and saving stores them as versions 0 and 1. The
    // second has the questions in reverse, so {1, 2, 3} is stored as 1, 2, 3 and 3, 2, 1. The new
    // id can be read from the exam only after the save.
    ExamId StoreTwoVersions(std::initializer_list<int> ids) {
        Add(ids);
        PrintTwoVersions();
        SaveAsNewExam(Context, {u"Versions"_qs, kDay});
        return Exam.Id();
    }
    // The date moves on by one day, so a test can tell from it whether the exam's row was
    // rewritten.
    void Overwrite(ExamId id) { OverwriteExam(Context, Vault.Find(id).value(), {{}, kDay.addDays(1)}); }
    // Versions count from 0 here, while captions and titles show version 0 as v1.
    std::vector<int> StoredIds(ExamId id, int version = 0) { return IdsOf(Vault.Read(id, version).Entries); }
    std::vector<int> StoredNumbers(ExamId id, int version = 0) {
        std::vector<int> numbers;
        for (const SelectedQuestion& entry : Vault.Read(id, version).Entries)
            numbers.push_back(entry.QuestionNumber);
        return numbers;
    }
};

TEST_F(ExamStoreTest, AnExamComesBackAsItWasSaved) {
    Add({7, 20001, 19000, 6, 19000});
    ASSERT_EQ(Exam.Add(QuestionId(5), Bank, u"53142"), AddResult::Added);
    Exam.SetAnswerSpace({QuestionId(20001), true, 12});
    Exam.SetAnswerSpace({QuestionId(6), false, 4});
    Exam.SetShortAnswer(QuestionId(5), true);
    // With six entries the numbers run from 98 to 103, across the step from two digits to three.
    Exam.Renumber(98);
    SaveAsNewExam(Context, {u"Final"_qs, kDay, u"Last year"_qs});
    EXPECT_FALSE(Exam.IsChanged());

    // A second exam object is filled, so the comparison can't pass merely because the first still
    // holds its entries.
    CurrentExam loaded;
    Vault.Retrieve(Exam.Id(), 0, loaded);
    EXPECT_EQ(loaded.Entries(), Exam.Entries());
    EXPECT_EQ(loaded.ShortAnswers(), Exam.ShortAnswers());
    EXPECT_EQ(Vault.CaptionOf(loaded), u"Final [Mar 01, 2024]"_qs);
    EXPECT_EQ(Vault.Source(Exam.Id()), u"Last year"_qs);
    EXPECT_EQ(Bank.Find(QuestionId(6))->Exam, Exam.Id());
}

TEST_F(ExamStoreTest, OverwritingReplacesOneVersionOrAfterPrintingAll) {
    const ExamId id = StoreTwoVersions({1, 2, 3});
    Vault.Retrieve(id, 1, Exam);
    EXPECT_EQ(Vault.CaptionOf(Exam), u"Versions [Mar 01, 2024] (v2)"_qs);
    Exam.Remove(QuestionId(2));
    // The exam was retrieved as version 1, so only that version is replaced: 3, 2, 1 without 2
    // gives 3, 1. The date belongs to the exam and changes for both.
    Overwrite(id);
    EXPECT_THAT(StoredIds(id, 0), ElementsAre(1, 2, 3));
    EXPECT_THAT(StoredIds(id, 1), ElementsAre(3, 1));
    EXPECT_EQ(Vault.Find(id)->Date, kDay.addDays(1));

    // Printing again makes two new versions from 3, 1, and the next overwrite replaces both. Two
    // versions of two entries make four rows, so no old row may be left over.
    PrintTwoVersions();
    Overwrite(id);
    EXPECT_THAT(StoredIds(id, 0), ElementsAre(3, 1));
    EXPECT_THAT(StoredIds(id, 1), ElementsAre(1, 3));
    EXPECT_EQ(Vault.Rows(id).size(), 4u);
}

TEST_F(ExamStoreTest, AFailedOverwriteLeavesTheOldExamAndTheChangedMark) {
    const ExamId id = Store(u"Quiz"_qs, {1, 2});
    Add({3, 4, 5});
    ExamEntries unstorable = Exam.Entries();
    // An omega can't be stored in an answer order. It sits in the last entry of the second
    // version, so there are good rows ahead of it that must not remain.
    unstorable.back().AnswerOrder = u"\u03a9"_qs;
    Exam.SetPrintedVersions({Exam.Entries(), unstorable});

    EXPECT_THROW(Overwrite(id), DatabaseError);
    EXPECT_THAT(StoredIds(id), ElementsAre(1, 2));
    EXPECT_EQ(Vault.Find(id)->Date, kDay);
    EXPECT_TRUE(Exam.IsChanged());
}

TEST_F(ExamStoreTest, ACrashAtAnyStepLeavesTheOldQuestionsOrTheNew) {
    const ExamId id = Store(u"Quiz"_qs, {1, 2});
    const std::vector<ExamQuestionRow> oldRows = Vault.Rows(id);
    const std::vector<ExamQuestionRow> newRows = Vault.Rows(Store(u"Other"_qs, {3, 4, 5}));

    // The loop has no bound of its own: it ends with the first step that lies beyond the last file
    // call, when nothing fails any more.
    for (int step = 0;; ++step) {
        Installed.Course().CloseTables();
        // Declared ahead of the database, the file layer outlives it, and closing the database can
        // still go through it.
        FaultyFileSystem files;
        DatabaseSettings settings(Installed.Home());
        settings.Engine.Files = &files;
        try {
            const CourseDatabase dying(Installed.Course().Folder(), settings);
            // The fault is set only after the database object has been built, so building it is
            // not among the steps that fail.
            files.FailAt(step, FaultyFileSystem::Fault::Stop);
            ExamStore(dying).ReplaceRows(id, std::nullopt, newRows);
        } catch (const DatabaseError&) {
            // An error without an injected fault would be a real one.
            ASSERT_TRUE(files.HasFailed());
        }
        if (!files.HasFailed()) {
            // At least steps 0, 1 and 2 must have failed, otherwise the test would pass without
            // having tried a crash.
            EXPECT_GT(step, 2);
            break;
        }
        ASSERT_THAT(StoredIds(id), testing::AnyOf(ElementsAre(1, 2), ElementsAre(3, 4, 5))) << "at step " << step;
        // Each step has to start from the same old rows, whichever set the crash left behind.
        Vault.ReplaceRows(id, std::nullopt, oldRows);
    }
    EXPECT_THAT(StoredIds(id), ElementsAre(3, 4, 5));
}

TEST_F(ExamStoreTest, EveryFailedCallOfASaveLeavesTheOldExamOrTheNewAndTheChangedMark) {
    const ExamId id = Store(u"Quiz"_qs, {1, 2});
    const QString folder = Installed.Course().Folder();
    const QString pristine = Installed.ScratchPath(u"pristine"_qs);
    const auto rows = [&] {
        Installed.Course().CloseTables();
        return EveryRow(Installed.Home(), folder);
    };
    CopyFolder(folder, pristine);
    QStringList after;
    FailEachCallInTurn(
        "save of an exam over another",
        [&] {
            // The tables are closed before their folder is deleted and copied afresh, so each
            // round starts from the same files.
            Installed.Course().CloseTables();
            DeleteFolderTree(folder);
            CopyFolder(pristine, folder);
            Exam.Clear();
            Add({3, 4, 5});
        },
        [&] {
            Overwrite(id);
            // A table keeps the file layer that opened it, and its close writes too: close it while that layer is
            // there, and fail its calls as well.
            Installed.Course().CloseTables();
        },
        [&](bool succeeded) {
            // The exam's own rows are one save or the other; the rest may be half way, as the exam stays changed
            // and saving again finishes it.
            EXPECT_THAT(StoredIds(id), testing::AnyOf(ElementsAre(1, 2), ElementsAre(3, 4, 5)));
            EXPECT_EQ(Exam.IsChanged(), !succeeded);
            // A failed round saves again, this time without a fault, and must then hold the same
            // rows in the whole course as the round whose rows were kept first.
            if (!succeeded)
                Overwrite(id);
            const QStringList now = rows();
            if (after.isEmpty())
                after = now;
            EXPECT_EQ(now, after);
        });
}

TEST_F(ExamStoreTest, UnnamedPrintSettingsBecomeAPrivateScheme) {
    Context.PrintSchemeXml = [] { return u"<printopt/>"_qs; };
    Exam.SetPrintScheme({{}, u"Current Options"_qs});
    const ExamId id = Store(u"Quiz"_qs, {1});
    const PrintSchemeRow scheme = Installed.Course().PrintSchemes().Find(Vault.Find(id)->PrintScheme).value();
    EXPECT_EQ(scheme.Name, u"_$PRIVATE"_qs);
    EXPECT_EQ(scheme.Xml, u"<printopt/>"_qs);
}

TEST_F(ExamStoreTest, ListsEachVersionOfTheUsersAndTheSharedExams) {
    const ExamId versions = StoreTwoVersions({1, 2});
    // Five days younger than the others, the shared exam is listed first. The foreign one appears
    // only when everyone's exams are asked for.
    Vault.Create({.Owner = kSharedOwnerId, .Name = u"Shared"_qs, .Date = kDay.addDays(5)});
    Vault.Create({.Owner = UserId(7), .Name = u"Foreign"_qs, .Date = kDay});
    const auto titles = [this](bool everyones) {
        QStringList result;
        for (const StoredExamLine& line : Vault.List(User.Id, everyones))
            result << line.Title() + (line.HasScrambledAnswers ? u"!"_qs : QString()) +
                          (line.HasScrambledQuestions ? u"?"_qs : QString());
        return result.join(u',');
    };
    // The second version asks the questions in the other order, and with their answers shuffled.
    EXPECT_EQ(titles(false), u"Shared,Versions (v1)!?,Versions (v2)!?"_qs);

    // With one version left, the title loses its version number and both marks for scrambling.
    // Deleting that last version removes the exam itself.
    Vault.DeleteVersion(versions, 1);
    EXPECT_EQ(titles(true), u"Shared,Foreign,Versions"_qs);
    Vault.DeleteVersion(versions, 0);
    EXPECT_FALSE(Vault.Find(versions));
}

TEST_F(ExamStoreTest, RenumberingKeepsTheOrderOfEachVersion) {
    const ExamId id = StoreTwoVersions({1, 2, 3});
    EXPECT_TRUE(Vault.Renumber(id, 99));
    // Three entries from 998 would reach 1000. The refusal leaves the numbers from the call
    // before, 99 to 101, in both versions.
    EXPECT_FALSE(Vault.Renumber(id, 998));
    EXPECT_THAT(StoredIds(id, 1), ElementsAre(3, 2, 1));
    EXPECT_THAT(StoredNumbers(id, 0), ElementsAre(99, 100, 101));
    EXPECT_THAT(StoredNumbers(id, 1), ElementsAre(99, 100, 101));
}

TEST_F(ExamStoreTest, MergesByCopyingMovingOrIntoANewExam) {
    const ExamRow a = Vault.Find(Store(u"A"_qs, {1, 5})).value();
    const ExamRow b = Vault.Find(Store(u"B"_qs, {2, 3})).value();
    MergeExamInto(Vault, a, b, MergeMode::Copy);
    EXPECT_THAT(StoredIds(b.Id), ElementsAre(2, 3, 1, 5));
    EXPECT_EQ(Vault.Source(b.Id), u"A(Mar 01, 2024), B(Mar 01, 2024)"_qs);

    // By now b holds 2, 3, 1, 5. The questions of a come first, and those of b that are already
    // there are not added twice.
    const ExamId merged = MergeIntoNewExam(Vault, a, b, {.Owner = User.Id, .Name = u"C"_qs, .Date = kDay}).value();
    EXPECT_THAT(StoredIds(merged), ElementsAre(1, 5, 2, 3));
    EXPECT_EQ(Vault.Read(merged, 0).Entries[1].AnswerOrder, u"12345"_qs);

    const ExamRow versions = Vault.Find(StoreTwoVersions({4, 20001})).value();
    // Moving deletes the exam that was merged in. It had two versions, so a has a second one
    // afterwards, with its own answer orders.
    MergeExamInto(Vault, versions, a, MergeMode::Move);
    EXPECT_FALSE(Vault.Find(versions.Id));
    EXPECT_THAT(StoredNumbers(a.Id), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(Vault.Read(a.Id, 1).Entries.at(0).AnswerOrder, u"4321"_qs);
}

TEST(TypedDateTest, TakesTheUsualForms) {
    // "24" is read as 2024, and "Mar 7" takes its year from kDay.
    for (const char* text : {"Mar 07, 2024", "march 7 2024", "7 Mar 24", "2024-03-07", "Mar 7"})
        EXPECT_EQ(ParseTypedDate(QString::fromLatin1(text), kDay), QDate(2024, 3, 7)) << text;
    // A year of three digits and a lone number are refused, like days and months that don't exist.
    for (const char* text : {"", "soon", "31/31/2024", "Feb 30, 2024", "Mar 7, 202", "7"})
        EXPECT_FALSE(ParseTypedDate(QString::fromLatin1(text), kDay).isValid()) << text;
}

}  // namespace
