/*
 * Checks that table files are refused in a folder that the file layer reports as an SMB share,
 * while backup files and saved tests are written and read there as usual. The cases are lambdas
 * kept in a list, so nothing in them runs until the loop calls them, after NetworkShareFiles has
 * been put in place. Refused decides whether the loop expects the refusal and an unchanged folder,
 * or no exception.
 */
#include "support/network_share.h"

#include "backup/transfer/transfer_fixture.h"
#include "database/open_course.h"
#include "database/schema/construction.h"
#include "database/table_files.h"
#include "exams/exam_file.h"
#include "platform/dbf/table.h"
#include "platform/system/files.h"

namespace {

using testing::HasSubstr;
using NetworkShareTest = TransferTest;

// Matched word for word as part of the exception's message, so a change of the wording has to be
// made here too.
constexpr char kRefusal[] =
    "the folder is on a network share (SMB), where programs on several computers cannot safely share a table; copy it "
    "to a local disk, or run the programs on the computer that holds it";

// Only the tables of a bank need every program that opens them on one computer; what a teacher keeps in a network
// folder (backups, saved tests) is written and read there as anywhere.
TEST_F(NetworkShareTest, OnlyTablesAreRefusedThere) {
    struct Case {
        const char* Name;
        std::function<void()> Act;
        bool Refused;
    };
    const QString share = home_.ScratchPath(u"share"_qs);
    const QString sharedCourse = share + u"/course"_qs;
    const std::vector<Case> cases = {
        {"a course kept there",
         [&] {
             CourseRecord record = home_.Course().Record();
             record.Folder = sharedCourse;
             const OpenCourse course(home_.Home(), record);
         },
         true},
        {"a table made there",
         [&] { std::ignore = CreateTableFromDefinition(share, *FindTableDefinition(u"questype")); }, true},
        {"a copy of a table put there",
         [&] {
             home_.Course()
                 .OpenTable(u"questype"_qs)
                 .CopyTo(EnginePath(TableFilePath(share, u"questype"_qs)), {.Files = &SuiteFiles()});
         },
         true},
        {"a backup file written there and restored from there",
         [&] {
             const QString file = share + u"/backup.zip"_qs;
             Transfer transfer = TransferOf(home_);
             transfer.Selection().SelectAllRecords();
             transfer.BackUpToFile(file);
             const TestInstallation elsewhere(u"tree: 1 Empty"_qs);
             // Without remapping the question keeps its id, so it can be looked up in the other
             // installation as 20000.
             settings_.Remap = RemapMode::Nothing;
             ASSERT_EQ(Import(elsewhere, file), TransferOutcome::Done);
             EXPECT_EQ(elsewhere.Course().Bank().Get(QuestionId(20000)).SourceCode, u"S000016");
         },
         false},
        {"a test saved there and opened from there",
         [&] {
             const ExamFile exam{.PrintScheme = ExamPrintScheme{PrintSchemeId(4), u"Large, bold"_qs},
                                 .Questions = {{QuestionId(101), u"2143"_qs}, {QuestionId(102)}}};
             WriteFileBytes(share + u"/test.qyl"_qs, FormatExamFile(exam));
             EXPECT_EQ(ReadExamFile(share + u"/test.qyl"_qs, home_.Home().Cipher()), exam);
         },
         false},
    };

    // The copy comes before the share is simulated; afterwards, putting tables there is what the
    // test expects to be refused.
    CopyFolder(home_.Course().Folder(), sharedCourse);
    const auto listing = [&] { return ListFiles(share) + ListFiles(sharedCourse); };
    NetworkShareFiles files(NativePath(share), "SMB");
    const ScopedFileLayer inPlace(files);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        // Taken anew for each case, since the accepted cases add files to the share. Both folders
        // are listed, so a table begun in either and left half made shows up.
        const QStringList before = listing();
        if (each.Refused) {
            EXPECT_THAT([&] { each.Act(); }, testing::ThrowsMessage<std::exception>(HasSubstr(kRefusal)));
            EXPECT_EQ(listing(), before) << "nothing is left behind";
        } else {
            EXPECT_NO_THROW(each.Act());
        }
    }
}

}  // namespace
