/*
 * Checks the text form of an exam on its way out and back: saving writes records that the parser
 * turns into an ExamFile, and importing adds such records to the current exam and reports the ones
 * it refused. The autosave is tested along with it, by comparing the ExamFile taken before a
 * simulated crash with the one after the restore.
 */
#include <gmock/gmock.h>

#include "exams/autosave.h"
#include "exams/exam_saving.h"
#include "platform/system/files.h"
#include "platform/system/text_encoding.h"
#include "support/exam_fixture.h"

namespace {

using testing::ElementsAre;

class ExamFileTest : public testing::Test, public ExamFixture {
protected:
    std::optional<ExamFile> Parse(const QByteArray& bytes) { return ParseExamFile(bytes, Installed.Home().Cipher()); }
    // The two empty fields put in front stand for a file without a print scheme, so callers pass
    // just the records. Records that don't parse end the test through value().
    ImportReport Import(const QByteArray& records) {
        return ImportExamFile(Context, Parse("\"\",\"\"\r\n" + records).value(), [](QuestionId) { return false; });
    }
};

TEST_F(ExamFileTest, IsWrittenInTheFixedFormAndReadBack) {
    ASSERT_EQ(Exam.Add(QuestionId(1), Bank, u"2143"), AddResult::Added);
    Add({19000, 6});
    Exam.SetAnswerSpace({QuestionId(1), true, 3});
    Exam.SetAnswerSpace({QuestionId(6), false, 6});
    Exam.SetPrintScheme({PrintSchemeId(4), u"Large, bold"_qs});

    const QString path = Installed.ScratchPath(u"a.qyl"_qs);
    SaveExamToFile(Context, path);
    // Ids are padded to seven digits, and a break has nothing after its bar. The flag of an answer
    // space becomes a sign: {1, true, 3} is written as 1*3 and {6, false, 6} as -6*6.
    EXPECT_EQ(ReadFileBytes(path).toStdString(),
              "\"0000004\",\"Large, bold\"\r\n\"0000001|2143\"\r\n\"0019000|\"\r\n"
              "\"0000006|\"\r\n\"Short Answer\"\r\n\"1*3\"\r\n\"-6*6\"\r\n");
    EXPECT_EQ(ReadExamFile(path, Installed.Home().Cipher()), ExamFile::Of(Exam));
    EXPECT_FALSE(Exam.IsChanged());
}

TEST_F(ExamFileTest, NamesTheSchemeThatTheVaultStoredTheExamWith) {
    Add({1, 2});
    const QString path = Installed.ScratchPath(u"b.qyl"_qs);
    // The first pass saves the file straight after storing the exam, the second after dropping the
    // scheme and retrieving the exam again. Both must name the scheme of the stored row.
    for (const bool retrieved : {false, true}) {
        Exam.SetPrintScheme({});
        (void)SaveAsNewExam(Context, {u"Unit"_qs, {2024, 3, 1}});
        if (retrieved) {
            Exam.SetPrintScheme({});
            (void)Context.Store().Retrieve(Exam.Id(), 0, Exam);
        }
        SaveExamToFile(Context, path);
        const std::optional<PrintSchemeRow> stored =
            Installed.Course().PrintSchemes().Find(Context.Store().Find(Exam.Id())->PrintScheme);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(ReadFileBytes(path).startsWith(
            u"\"%1\",\"%2\"\r\n"_qs.arg(stored->Id.Key(), stored->Name.trimmed()).toLatin1()))
            << ReadFileBytes(path).toStdString();
    }
}

TEST_F(ExamFileTest, ReadsFieldsNotLinesAndEncipheredRecords) {
    // The byte FA at the start of a field marks the rest as enciphered. A field with nothing after
    // it, like junk, yields no record.
    const QByteArray hidden = "\"\xFA" + ToWindows1252(Installed.Home().Cipher().Encipher(u"0000002|4321"_qs)) + '"';
    const ExamFile file = Parse(hidden + ", 3 ,junk\n\"\xFA\",\"4|21\"").value();
    EXPECT_FALSE(file.PrintScheme);
    EXPECT_THAT(file.Questions,
                ElementsAre(ExamFile::Record{QuestionId(2), u"4321"_qs}, ExamFile::Record{QuestionId(3)},
                            ExamFile::Record{QuestionId(4), u"21"_qs}));
}

TEST_F(ExamFileTest, RefusesCutAndBinaryFiles) {
    EXPECT_FALSE(Parse("\"\",\"\"\r\n\"0000001|1234\"\r\n\"00000"));
    // The length is given because the bytes contain nulls, at which a plain literal would end.
    EXPECT_FALSE(Parse(QByteArray("PK\3\4\0\0 12", 9)));
}

TEST_F(ExamFileTest, ImportSortsOutWhatCannotBeAdded) {
    Add({1});
    Exam.MarkUnchanged();
    Installed.Course().ExilesOf(User.Id).Add(QuestionId(2));
    Context.ListedExiles = {QuestionId(3)};

    // Question 4 has four answers, so 54321 becomes 4321, and its second record adds nothing. The
    // listed exile 3 stays out without appearing under Exiled. 1*5 has no effect, as 1 was there
    // before, and 99 lines are cut to 30.
    const ImportReport report = Import("1|4321,2,3,999,19000,4|54321,4,19000,Short Answer,1*5,4*99");
    EXPECT_THAT(Ids(), ElementsAre(1, 19000, 4, 19000));
    EXPECT_EQ(Exam.At(2).AnswerOrder, u"4321"_qs);
    EXPECT_THAT(Exam.ShortAnswers(), ElementsAre(ShortAnswerEntry{QuestionId(4), true, 30}));
    EXPECT_TRUE(Exam.IsChanged());
    EXPECT_THAT(report.AlreadyInExam, ElementsAre(QuestionId(1)));
    EXPECT_THAT(report.Exiled, ElementsAre(QuestionId(2)));
    EXPECT_THAT(report.NotFound, ElementsAre(QuestionId(999)));
}

TEST_F(ExamFileTest, AGroupIsCompletedWithoutLosingItsAnswerOrders) {
    // No record names 23, yet it is added with its group, ahead of 1.
    Import("21|4321,22|2143,1");
    EXPECT_THAT(Ids(), ElementsAre(21, 22, 23, 1));
    EXPECT_EQ(Exam.At(1).AnswerOrder, u"2143"_qs);
}

TEST_F(ExamFileTest, TheAutosaveGivesTheExamBackCompleteUnlessDiscarded) {
    ExamFile before;
    {
        // Leaving the block without Discard plays the crash. The exam is cleared only after that,
        // when this autosave can no longer follow it.
        const ExamAutosave autosave(Context);
        ASSERT_EQ(Exam.Add(QuestionId(5), Bank, u"53142"), AddResult::Added);
        Add({19000, 22, 19000, 6});
        Exam.SetAnswerSpace({QuestionId(6), false, 12});
        Exam.ToggleColumns(QuestionId(5));
        Exam.SetPrintScheme({{}, u"Current Options"_qs});
        before = ExamFile::Of(Exam);
    }
    Exam.Clear();
    Exam.SetPrintScheme({});

    ExamAutosave afterCrash(Context);
    ASSERT_TRUE(afterCrash.HasCrashedExam());
    afterCrash.RestoreCrashedExam();
    EXPECT_EQ(ExamFile::Of(Exam), before);
    EXPECT_EQ(Exam.ColumnFormatOf(QuestionId(5)), ColumnFormat::OneColumn);
    EXPECT_TRUE(Exam.IsChanged());

    afterCrash.Discard();
    EXPECT_FALSE(ExamAutosave(Context).HasCrashedExam());
}

}  // namespace
