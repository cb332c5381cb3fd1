/*
 * Packs and unpacks archives in a temporary folder and checks them against unzip, zip and Python,
 * so that both sides of the format are tested by foreign tools. ExtractZip is the careful way out,
 * which refuses bad names and sizes before it writes; ZipReader reads single members, their sums,
 * or unpacks scratch files into a folder made beforehand. Damage is made by overwriting bytes of a
 * finished archive, and failures by a file layer that fails a chosen call.
 */
#include "platform/system/zip_archive.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/processes.h"
#include "support/failing_files.h"

namespace {

class ZipTest : public testing::Test {
protected:
    ZipTest() { WriteFileBytes(Path(u"a.txt"_qs), content_); }

    QString Path(const QString& name) const { return folder_.filePath(name); }

    // Arguments are split at single spaces, so none may contain one. The program runs in the
    // test's folder, which is why the commands use bare names.
    bool Run(const QString& program, const QString& arguments) const {
        return RunAndWait({program, arguments.split(u' '), {}, folder_.path()}).Succeeded();
    }

    // Must stay ahead of the two paths below, whose initialisers call Path and so need the folder
    // to exist.
    QTemporaryDir folder_;
    // 21 bytes 200 times, 4200 in all; the size limits tested further down rest on this number.
    const QByteArray content_ = QByteArray("A line of the bank.\r\n").repeated(200);
    const QString archive_ = Path(u"x.zip"_qs);
    const QString out_ = Path(u"out"_qs);
};

TEST_F(ZipTest, OtherToolsReadOursAndWeReadTheirs) {
    ASSERT_TRUE(WriteZip(archive_, BareZipEntries({Path(u"a.txt"_qs)}), u"secret"_qs));
    ASSERT_TRUE(Run(u"unzip"_qs, u"-q -P secret x.zip -d theirs"_qs));
    EXPECT_EQ(ReadFileBytes(Path(u"theirs/a.txt"_qs)), content_);

    // Without a password, members are packed on all cores by a writer of our own.
    WriteFileBytes(Path(u"b.bin"_qs), QByteArray("\x01\x02\x03", 3));
    // Large enough to be deflated in pieces on several cores, which must still make one stream.
    QByteArray large;
    for (int line = 0; large.size() < (3 << 20) + 12345; ++line)
        large += "Question " + QByteArray::number(line * 7919 % 100003) + " of the bank.\r\n";
    WriteFileBytes(Path(u"large.txt"_qs), large);
    WriteFileBytes(Path(u"empty"_qs), "");
    ASSERT_TRUE(WriteZip(Path(u"plain.zip"_qs), BareZipEntries({Path(u"a.txt"_qs), Path(u"b.bin"_qs),
                                                                Path(u"large.txt"_qs), Path(u"empty"_qs)})));
    // The text makes up nearly all of the input, so this fails if it was stored without being
    // deflated.
    EXPECT_LT(QFileInfo(Path(u"plain.zip"_qs)).size(), large.size() / 2);
    EXPECT_EQ(ZipReader(Path(u"plain.zip"_qs)).Read(u"large.txt"_qs), large);
    // "unzip -t" unpacks the members in memory and compares their checksums; Python's reader then
    // does the same as a second opinion.
    ASSERT_TRUE(Run(u"unzip"_qs, u"-tq plain.zip"_qs));
    ASSERT_TRUE(Run(u"python3"_qs, u"-m zipfile -t plain.zip"_qs));
    EXPECT_EQ(ZipReader(Path(u"plain.zip"_qs)).Read(u"b.bin"_qs), QByteArray("\x01\x02\x03", 3));

    ASSERT_TRUE(Run(u"zip"_qs, u"-q -r -P secret y.zip theirs"_qs));
    ASSERT_TRUE(ExtractZip(Path(u"y.zip"_qs), out_, u"secret"_qs));
    EXPECT_EQ(ReadFileBytes(out_ + u"/theirs/a.txt"_qs), content_);
}

// A restore trusts them to tell a course's file from a member without unpacking it.
TEST_F(ZipTest, TheIndexStatesTheSizeAndChecksumOfTheBytesWhoeverPackedThem) {
    // The well-known check value of CRC-32, the checksum that ZIP uses.
    EXPECT_EQ(ZipChecksumOf("123456789"), 0xCBF43926u);
    WriteFileBytes(Path(u"9.txt"_qs), "123456789");
    ASSERT_TRUE(WriteZip(Path(u"ours.zip"_qs), BareZipEntries({Path(u"a.txt"_qs), Path(u"9.txt"_qs)})));
    ASSERT_TRUE(Run(u"zip"_qs, u"-q theirs.zip a.txt 9.txt"_qs));
    for (const QString& archive : {u"ours.zip"_qs, u"theirs.zip"_qs}) {
        const ZipReader reader(Path(archive));
        // The size is that of the unpacked bytes, 4200, however small either tool made them.
        EXPECT_EQ(reader.SumOf(u"a.txt"_qs), (ZipMemberSum{quint64(content_.size()), ZipChecksumOf(content_)}));
        EXPECT_EQ(reader.SumOf(u"9.txt"_qs), (ZipMemberSum{9, 0xCBF43926u}));
        EXPECT_EQ(reader.SumOf(u"missing.txt"_qs), std::nullopt);
    }
}

TEST_F(ZipTest, OfTwoNamesThatDifferOnlyByLetterCaseTheLaterIsPackedInItsPlace) {
    WriteFileBytes(Path(u"b.txt"_qs), "the later one");
    // A picture is stored as it is, however well it would shrink; other tools must still read it.
    const QByteArray picture = QByteArray("GIF89a").repeated(1000);
    WriteFileBytes(Path(u"p.gif"_qs), picture);
    ASSERT_TRUE(WriteZip(archive_, {{u"quests.dbf"_qs, Path(u"a.txt"_qs)},
                                    {u"0000001.GIF"_qs, Path(u"p.gif"_qs)},
                                    {u"descript.dbf"_qs, Path(u"a.txt"_qs)},
                                    {u"QUESTS.DBF"_qs, Path(u"b.txt"_qs)}}));
    ZipReader reader(archive_);
    // The later QUESTS.DBF stands where it was listed itself, at the end, and not in the first
    // one's position.
    EXPECT_EQ(reader.Members(), QStringList({u"0000001.GIF"_qs, u"descript.dbf"_qs, u"QUESTS.DBF"_qs}));
    EXPECT_EQ(reader.Read(u"quests.dbf"_qs), QByteArray("the later one"));
    EXPECT_EQ(reader.Read(u"0000001.GIF"_qs), picture);
    // Repeats of six bytes would deflate to far less than 6000, so a larger archive shows that the
    // picture was stored.
    EXPECT_GT(QFileInfo(archive_).size(), picture.size());
    ASSERT_TRUE(Run(u"unzip"_qs, u"-tq x.zip"_qs));
}

TEST_F(ZipTest, AWrongPasswordOrACutFileWritesNothing) {
    // The password scheme that unzip can read checks one byte first, so about one wrong guess in
    // 256 gets past it. Of 600 guesses two or so should, and those must be caught later, by the
    // unpacked data.
    ASSERT_TRUE(WriteZip(archive_, BareZipEntries({Path(u"a.txt"_qs)}), u"secret"_qs));
    // Enough tries to meet passwords that pass the quick check.
    for (int guess = 0; guess < 600; ++guess)
        ASSERT_FALSE(ExtractZip(archive_, out_, QString::number(guess)));
    // The closing record of a ZIP takes at least 22 bytes, so cutting 30 removes it, and even the
    // right password must fail.
    WriteFileBytes(archive_, ReadFileBytes(archive_).chopped(30));
    EXPECT_FALSE(ExtractZip(archive_, out_, u"secret"_qs));
    EXPECT_TRUE(ListFiles(out_).isEmpty());
}

TEST_F(ZipTest, AMemberThatClimbsOutIsRefused) {
    // Seen from the output folder, all three names lead to the same file x beside it: by slashes,
    // by backslashes and by an absolute path.
    for (const QString& name : {u"../x"_qs, u"sub\\..\\..\\x"_qs, Path(u"x"_qs)}) {
        // The harmless member comes first, so finding no output folder afterwards shows that the
        // names are checked before anything is unpacked.
        ASSERT_TRUE(WriteZip(archive_, {{u"fine"_qs, Path(u"a.txt"_qs)}, {name, Path(u"a.txt"_qs)}}));
        EXPECT_FALSE(ExtractZip(archive_, out_));
        EXPECT_FALSE(QFile::exists(Path(u"x"_qs)) || QFile::exists(out_));
    }
}

TEST_F(ZipTest, AFailedOrCancelledWriteKeepsTheOldArchive) {
    ASSERT_TRUE(WriteZip(archive_, {{u"one"_qs, Path(u"a.txt"_qs)}, {u"two"_qs, Path(u"a.txt"_qs)}}));
    ASSERT_TRUE(AddToZip(archive_, {{u"TWO"_qs, Path(u"a.txt"_qs)}}));
    EXPECT_FALSE(WriteZip(archive_, {{u"three"_qs, Path(u"missing"_qs)}}));
    // A progress callback that returns false cancels the writing.
    EXPECT_FALSE(WriteZip(archive_, {{u"three"_qs, Path(u"a.txt"_qs)}}, {}, [](auto&&...) { return false; }));

    ZipReader reader(archive_);
    // "TWO" took the place of "two" when it was added, and neither failed write left a trace.
    EXPECT_EQ(reader.Members(), (QStringList{u"one"_qs, u"TWO"_qs}));
    EXPECT_EQ(reader.Read(u"One"_qs), content_);
}

TEST_F(ZipTest, TwinsAndOversizedMembersAreRefusedBeforeAnythingIsWritten) {
    CreateFolderPath(Path(u"made"_qs));
    // Past the resolver, which would never make a twin.
    for (const QString& name : {u"made/QUESTS.DBF"_qs, u"made/quests.dbf"_qs}) {
        QFile twin(Path(name));
        ASSERT_TRUE(twin.open(QIODevice::WriteOnly) && twin.write("twin") == 4);
    }
    // "-j" drops the folder, which leaves two members that differ only by letter case.
    ASSERT_TRUE(Run(u"zip"_qs, u"-q -j twins.zip made/QUESTS.DBF made/quests.dbf"_qs));
    // Ten megabytes of nothing pack into a few kilobytes.
    WriteFileBytes(Path(u"made/zeros"_qs), QByteArray(10 << 20, '\0'));
    ASSERT_TRUE(WriteZip(Path(u"bomb.zip"_qs), BareZipEntries({Path(u"a.txt"_qs), Path(u"made/zeros"_qs)})));
    ASSERT_TRUE(WriteZip(Path(u"many.zip"_qs), {{u"1"_qs, Path(u"a.txt"_qs)}, {u"2"_qs, Path(u"a.txt"_qs)}}));

    // The zeros break the limit for one member, 10 MiB against 1 MiB. The two texts in many.zip
    // keep within that, but their 2 * 4200 = 8400 bytes exceed the total of 6000; the last line of
    // the test allows 9000, and they pass.
    const ZipLimits limits{.LargestMember = 1 << 20, .LargestTotal = 6000};
    for (const char* archive : {"twins.zip", "bomb.zip", "many.zip"}) {
        SCOPED_TRACE(archive);
        DeleteFolderTree(out_);
        const ZipResult result = ExtractZip(Path(QString::fromUtf8(archive)), out_, {}, {}, limits);
        EXPECT_FALSE(result);
        EXPECT_THAT(result.Error.toStdString(), testing::HasSubstr("refused"));
        EXPECT_FALSE(QFile::exists(out_));
    }
    EXPECT_TRUE(ExtractZip(Path(u"many.zip"_qs), out_, {}, {}, {.LargestMember = 1 << 20, .LargestTotal = 9000}));
}

TEST_F(ZipTest, EveryFailedCallOfTheFileLayerFailsThePackingOrTheUnpacking) {
    FailingFiles files;
    const ScopedFileLayer inPlace(files);
    const std::vector<ZipEntry> entries = {{u"one"_qs, Path(u"a.txt"_qs)}, {u"two"_qs, Path(u"a.txt"_qs)}};
    ASSERT_TRUE(WriteZip(archive_, entries));
    const QByteArray before = ReadFileBytes(archive_);
    int runs = 0;
    // Fails the first file call, then the second and so on, until a run ends before reaching the
    // chosen one. That last run is undisturbed, so it leaves an archive with the member "three"
    // for the loops below.
    for (int call = 0;; ++call, ++runs) {
        files.FailCall(call);
        const bool packed = static_cast<bool>(WriteZip(archive_, {{u"three"_qs, Path(u"a.txt"_qs)}}));
        if (!files.HasFailed())
            break;
        SCOPED_TRACE(files.FailedCall());
        // Turns the failures off, or the checks that follow would run into them as well.
        files.FailCall(-1);
        EXPECT_FALSE(packed);
        // A failed sync of the folder may come after the new archive took the old one's place.
        const QStringList members = ZipReader(archive_).Members();
        EXPECT_TRUE(ReadFileBytes(archive_) == before || members == QStringList{u"three"_qs})
            << members.join(u' ').toStdString();
    }
    for (int call = 0;; ++call, ++runs) {
        DeleteFolderTree(out_);
        files.FailCall(call);
        const bool unpacked = static_cast<bool>(ExtractZip(archive_, out_));
        if (!files.HasFailed())
            break;
        SCOPED_TRACE(files.FailedCall());
        files.FailCall(-1);
        EXPECT_FALSE(unpacked);
    }
    for (int call = 0;; ++call, ++runs) {
        DeleteFolderTree(out_);
        CreateFolderPath(out_);
        files.FailCall(call);
        // Stays false when a Failure is thrown, so an exception and a false result count alike.
        bool unpacked = false;
        try {
            ZipReader reader(archive_);
            unpacked = reader.IsOpen() && reader.ExtractScratchFiles(reader.Members(), out_);
        } catch (const Failure&) {
        }
        if (!files.HasFailed())
            break;
        SCOPED_TRACE(files.FailedCall());
        files.FailCall(-1);
        EXPECT_FALSE(unpacked);
    }
    files.FailCall(-1);
    // Left by the final run of the last loop, in which nothing failed.
    EXPECT_EQ(ReadFileBytes(out_ + u"/three"_qs), content_);
    std::printf("Archive calls failed in turn: %d runs\n", runs);
}

/// The members of a backup go straight into the work folder, the larger ones inflated on other cores.
TEST_F(ZipTest, ScratchFilesComeOutAsPackedWhoeverPackedThem) {
    QByteArray large;
    for (int line = 0; large.size() < (1 << 20); ++line)
        large += "Row " + QByteArray::number(line * 7919 % 100003) + " of the table.\r\n";
    WriteFileBytes(Path(u"large.dbf"_qs), large);
    WriteFileBytes(Path(u"p.gif"_qs), QByteArray("GIF89a").repeated(700));
    WriteFileBytes(Path(u"empty"_qs), "");
    const QStringList names{u"a.txt"_qs, u"large.dbf"_qs, u"p.gif"_qs, u"empty"_qs};
    QStringList paths;
    for (const QString& name : names)
        paths << Path(name);
    ASSERT_TRUE(WriteZip(Path(u"ours.zip"_qs), BareZipEntries(paths)));
    // Another tool's, written to a pipe and so with the sizes after each member; and ours with one member encrypted,
    // which the library reads.
    ASSERT_TRUE(
        RunAndWait({u"sh"_qs, {u"-c"_qs, u"zip -q - a.txt large.dbf p.gif empty > theirs.zip"_qs}, {}, folder_.path()})
            .Succeeded());
    // Built in three steps so that an encrypted member stands between plain ones, and one reader
    // with one password must cope with both kinds.
    ASSERT_TRUE(WriteZip(Path(u"mixed.zip"_qs), BareZipEntries({Path(u"a.txt"_qs), Path(u"large.dbf"_qs)})));
    ASSERT_TRUE(AddToZip(Path(u"mixed.zip"_qs), BareZipEntries({Path(u"p.gif"_qs)}), u"secret"_qs));
    ASSERT_TRUE(AddToZip(Path(u"mixed.zip"_qs), BareZipEntries({Path(u"empty"_qs)})));

    for (const auto& [archive, password] :
         {std::pair(u"ours.zip"_qs, QString()), std::pair(u"theirs.zip"_qs, QString()),
          std::pair(u"mixed.zip"_qs, u"secret"_qs)}) {
        SCOPED_TRACE(archive.toStdString());
        DeleteFolderTree(out_);
        CreateFolderPath(out_);
        ZipReader reader(Path(archive), password);
        ASSERT_TRUE(reader.ExtractScratchFiles(reader.Members(), out_)) << reader.Error().toStdString();
        // Covers the empty member as well, provided that reading a file that is not there fails or
        // differs from reading an empty one; the names and bytes are otherwise compared with the
        // originals.
        for (const QString& name : names)
            EXPECT_EQ(ReadFileBytes(out_ + u'/' + name), ReadFileBytes(Path(name))) << name.toStdString();
    }
}

TEST_F(ZipTest, ADamagedMemberLeavesNoFileAndStopsTheUnpacking) {
    QByteArray large;
    for (int line = 0; large.size() < (1 << 20); ++line)
        large += "Row " + QByteArray::number(line * 7919 % 100003) + " of the table.\r\n";
    WriteFileBytes(Path(u"large.dbf"_qs), large);
    WriteFileBytes(Path(u"p.gif"_qs), QByteArray("GIF89a").repeated(700));
    ASSERT_TRUE(WriteZip(archive_, BareZipEntries({Path(u"a.txt"_qs), Path(u"large.dbf"_qs), Path(u"p.gif"_qs)})));
    const QByteArray good = ReadFileBytes(archive_);
    // The first match is in the member's own header, because the index comes at the end of a ZIP.
    // Adding the 9 letters of the name steps past it, towards the packed bytes.
    const qsizetype largeAt = good.indexOf("large.dbf") + 9;
    // A stored picture appears in the archive as it is, so its signature marks where its data
    // begin.
    const qsizetype pictureAt = good.indexOf("GIF89a");
    // Both replacements keep the length, so the offsets in the index stay right and only the
    // content is wrong. The pattern GIF89a holds no x, so the single byte really changes.
    const std::map<std::string, std::pair<QByteArray, QString>> cases{
        {"deflated", {QByteArray(good).replace(largeAt + 5000, 40, QByteArray(40, 'x')), u"large.dbf"_qs}},
        {"stored", {QByteArray(good).replace(pictureAt + 100, 1, "x"), u"p.gif"_qs}},
    };
    for (const auto& [name, spoilt] : cases) {
        SCOPED_TRACE(name);
        const auto& [bytes, member] = spoilt;
        WriteFileBytes(archive_, bytes);
        DeleteFolderTree(out_);
        CreateFolderPath(out_);
        ZipReader reader(archive_);
        EXPECT_FALSE(reader.ExtractScratchFiles(reader.Members(), out_));
        EXPECT_THAT(reader.Error().toStdString(), testing::HasSubstr(member.toStdString() + " could not be read"));
        EXPECT_FALSE(QFile::exists(out_ + u'/' + member));
        // a.txt was packed ahead of the damaged members, and what was unpacked before the damage
        // stays.
        EXPECT_EQ(ReadFileBytes(out_ + u"/a.txt"_qs), content_);
    }
}

/// A restore over the course that a backup was made of finds its large tables there as the backup holds them, and
/// takes their bytes from there rather than inflating them; a file that differs in any byte is not taken.
TEST_F(ZipTest, ALargeMemberIsTakenFromTheLikeFolderOnlyWhereItsSizeAndChecksumMatch) {
    QByteArray large;
    for (int line = 0; large.size() < (1 << 20); ++line)
        large += "Row " + QByteArray::number(line * 7919 % 100003) + " of the table.\r\n";
    WriteFileBytes(Path(u"large.dbf"_qs), large);
    ASSERT_TRUE(WriteZip(archive_, BareZipEntries({Path(u"a.txt"_qs), Path(u"large.dbf"_qs)})));
    const QByteArray good = ReadFileBytes(archive_);
    // The packed bytes spoilt, the index untouched: only a member taken from elsewhere comes out whole.
    const QByteArray spoilt = QByteArray(good).replace(good.indexOf("large.dbf") + 9 + 5000, 40, QByteArray(40, 'x'));
    const QString like = Path(u"course"_qs);
    CreateFolderPath(like);
    QByteArray otherByte = large;
    // Picks a letter that differs from the one there. The size stays equal, so only the checksum
    // can tell the two files apart.
    otherByte[500'000] = otherByte[500'000] == 'x' ? 'y' : 'x';

    struct Case {
        const char* Name;
        QByteArray InCourse;
        QByteArray Archive;
        bool Unpacks;
    };
    // The first case can succeed only with the course's bytes, as the archive's are spoilt. In the
    // second the course's file is turned down and the good archive serves instead; in the last two
    // neither source will do.
    const std::vector<Case> cases{
        {"same bytes", large, spoilt, true},
        {"one byte differs", otherByte, good, true},
        {"one byte differs, damaged", otherByte, spoilt, false},
        {"shorter", large.chopped(1), spoilt, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Found in any letter case, as the course's tables are.
        WriteFileBytes(like + u"/LARGE.DBF"_qs, test.InCourse);
        WriteFileBytes(archive_, test.Archive);
        DeleteFolderTree(out_);
        CreateFolderPath(out_);
        ZipReader reader(archive_);
        EXPECT_EQ(reader.ExtractScratchFiles(reader.Members(), out_, like), test.Unpacks)
            << reader.Error().toStdString();
        EXPECT_EQ(QFile::exists(out_ + u"/large.dbf"_qs), test.Unpacks);
        if (test.Unpacks) {
            EXPECT_EQ(ReadFileBytes(out_ + u"/large.dbf"_qs), large);
        }
        // The course's file is read but must not be changed, whether it was used or not.
        EXPECT_EQ(ReadFileBytes(like + u"/LARGE.DBF"_qs), test.InCourse);
    }

    // Reading the course's file is work like any other: a failed call fails the unpacking.
    WriteFileBytes(like + u"/LARGE.DBF"_qs, large);
    // With both sources good, the chosen call is the one reason left for a run to fail.
    WriteFileBytes(archive_, good);
    FailingFiles files;
    const ScopedFileLayer inPlace(files);
    for (int call = 0;; ++call) {
        DeleteFolderTree(out_);
        CreateFolderPath(out_);
        files.FailCall(call);
        bool unpacked = false;
        try {
            ZipReader reader(archive_);
            unpacked = reader.IsOpen() && reader.ExtractScratchFiles(reader.Members(), out_, like);
        } catch (const Failure&) {
        }
        if (!files.HasFailed())
            break;
        SCOPED_TRACE(files.FailedCall());
        files.FailCall(-1);
        EXPECT_FALSE(unpacked);
    }
    files.FailCall(-1);
    EXPECT_EQ(ReadFileBytes(out_ + u"/large.dbf"_qs), large);
}

}  // namespace
