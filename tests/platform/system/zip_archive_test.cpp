#include "platform/system/zip_archive.h"

#include <QTemporaryDir>

#include "platform/system/files.h"
#include "platform/system/processes.h"

namespace {

class ZipTest : public testing::Test {
protected:
    ZipTest() { WriteFileBytes(Path(u"a.txt"_qs), content_); }

    QString Path(const QString& name) const { return folder_.filePath(name); }

    bool Run(const QString& program, const QString& arguments) const {
        return RunAndWait({program, arguments.split(u' '), {}, folder_.path()}).Succeeded();
    }

    QTemporaryDir folder_;
    const QByteArray content_ = QByteArray("A line of the bank.\r\n").repeated(200);
    const QString archive_ = Path(u"x.zip"_qs);
    const QString out_ = Path(u"out"_qs);
};

TEST_F(ZipTest, OtherToolsReadOursAndWeReadTheirs) {
    ASSERT_TRUE(WriteZip(archive_, BareZipEntries({Path(u"a.txt"_qs)}), u"secret"_qs));
    ASSERT_TRUE(Run(u"unzip"_qs, u"-q -P secret x.zip -d theirs"_qs));
    EXPECT_EQ(ReadFileBytes(Path(u"theirs/a.txt"_qs)), content_);

    ASSERT_TRUE(Run(u"zip"_qs, u"-q -r -P secret y.zip theirs"_qs));
    ASSERT_TRUE(ExtractZip(Path(u"y.zip"_qs), out_, u"secret"_qs));
    EXPECT_EQ(ReadFileBytes(out_ + u"/theirs/a.txt"_qs), content_);
}

TEST_F(ZipTest, AWrongPasswordOrACutFileWritesNothing) {
    ASSERT_TRUE(WriteZip(archive_, BareZipEntries({Path(u"a.txt"_qs)}), u"secret"_qs));
    // Enough tries to meet passwords that pass the quick check.
    for (int guess = 0; guess < 600; ++guess)
        ASSERT_FALSE(ExtractZip(archive_, out_, QString::number(guess)));
    WriteFileBytes(archive_, ReadFileBytes(archive_).chopped(30));
    EXPECT_FALSE(ExtractZip(archive_, out_, u"secret"_qs));
    EXPECT_TRUE(ListFiles(out_).isEmpty());
}

TEST_F(ZipTest, AMemberThatClimbsOutIsRefused) {
    for (const QString& name : {u"../x"_qs, u"sub\\..\\..\\x"_qs, Path(u"x"_qs)}) {
        ASSERT_TRUE(WriteZip(archive_, {{u"fine"_qs, Path(u"a.txt"_qs)}, {name, Path(u"a.txt"_qs)}}));
        EXPECT_FALSE(ExtractZip(archive_, out_));
        EXPECT_FALSE(QFile::exists(Path(u"x"_qs)) || QFile::exists(out_));
    }
}

TEST_F(ZipTest, AFailedOrCancelledWriteKeepsTheOldArchive) {
    ASSERT_TRUE(WriteZip(archive_, {{u"one"_qs, Path(u"a.txt"_qs)}, {u"two"_qs, Path(u"a.txt"_qs)}}));
    ASSERT_TRUE(AddToZip(archive_, {{u"TWO"_qs, Path(u"a.txt"_qs)}}));
    EXPECT_FALSE(WriteZip(archive_, {{u"three"_qs, Path(u"missing"_qs)}}));
    EXPECT_FALSE(WriteZip(archive_, {{u"three"_qs, Path(u"a.txt"_qs)}}, {}, [](auto&&...) { return false; }));

    ZipReader reader(archive_);
    EXPECT_EQ(reader.Members(), (QStringList{u"one"_qs, u"TWO"_qs}));
    EXPECT_EQ(reader.Read(u"One"_qs), content_);
}

}  // namespace
