/*
 * Checks how the options of a media file are kept in an .xml file beside it that shares its base
 * name. The write and read calls turn the media path into that option path, and a reader fills
 * variables that its caller already holds. The remaining tests cover which files belong to one
 * question, how long a medium holds the screen, and the request text for a call into an animation.
 * The fixture gives each test a fresh folder.
 */
#include "questions/media/media_options.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/system/files.h"

namespace {

class MediaOptionsTest : public testing::Test {
protected:
    QString Media(const QString& name) const { return folder_.filePath(name); }
    void WriteOptions(const QString& name, const QString& text) const { WriteTextFile(Media(name), text); }

    QTemporaryDir folder_;
};

TEST(MediaOptionFile, ReplacesTheLastExtension) {
    EXPECT_EQ(MediaOptionFile(u"/c/0001234.wav"_qs), u"/c/0001234.xml"_qs);
    EXPECT_EQ(MediaOptionFile(u"/c/a.b/0001234.x.mp3"_qs), u"/c/a.b/0001234.x.xml"_qs);
    EXPECT_EQ(MediaOptionFile(u"noextension"_qs), u"xml"_qs);
}

TEST_F(MediaOptionsTest, FlagsAreTrueOnlyWhenWrittenExactlyTrue) {
    const struct {
        const char* text;
        bool autoPlay;
    } cases[] = {
        {"<AutoPlay>True</AutoPlay>\r\n", true}, {"<AutoPlay>true</AutoPlay>\r\n", false}, {"<AutoPlay/>\r\n", false},
        {"<AutoPlay>True\r\n", false},           {"<Autoplay>True</Autoplay>\r\n", false},  // A sound's element, not a
                                                                                            // movie's.
    };
    for (const auto& c : cases) {
        WriteOptions(u"m.xml"_qs, QString::fromLatin1(c.text));
        // Starting from the opposite value catches a read that leaves the variable alone: an
        // empty, unclosed or unknown element must set the flag to false.
        bool autoPlay = !c.autoPlay;
        ReadMovieOptions(autoPlay, Media(u"m.wmv"_qs));
        EXPECT_EQ(autoPlay, c.autoPlay) << c.text;
    }
}

TEST_F(MediaOptionsTest, AMissingFileLeavesWhatTheCallerHolds) {
    MediaFileOptions file{u"app"_qs, u"f.doc"_qs};
    ReadFileOptions(file, Media(u"none.xml"_qs));
    EXPECT_EQ(file, (MediaFileOptions{u"app"_qs, u"f.doc"_qs}));
    QString address = u"http://earlier"_qs;
    ReadWebOptions(address, Media(u"none.xml"_qs));
    EXPECT_EQ(address, u"http://earlier"_qs);
}

TEST_F(MediaOptionsTest, WrittenOptionsReadBackUnchanged) {
    const MediaFileOptions file{QString(), u"&\\a, \"b\".doc"_qs};
    ASSERT_TRUE(WriteFileOptions(file, Media(u"f.xml"_qs)));
    EXPECT_EQ(ReadTextFile(Media(u"f.xml"_qs)), u"<OpenApp></OpenApp>\r\n<Filename>&\\a, \"b\".doc</Filename>\r\n"_qs);
    // Filled beforehand, so that the empty OpenApp element has to overwrite x with an empty text.
    MediaFileOptions read{u"x"_qs, u"y"_qs};
    ReadFileOptions(read, Media(u"f.xml"_qs));
    EXPECT_EQ(read, file);

    ASSERT_TRUE(WritePlayerOptions({true, false}, Media(u"s.wav"_qs)));
    // Written for s.wav and read for s.mp3: both names lead to s.xml, since the extension is
    // replaced. The starting values are the reverse of the written ones.
    MediaPlayOptions play{false, true};
    ReadPlayerOptions(play, Media(u"s.mp3"_qs));
    EXPECT_EQ(play, (MediaPlayOptions{true, false}));

    ASSERT_TRUE(WriteWebOptions(u"https://example.org/a?b=1"_qs, Media(u"w.xml"_qs)));
    QString address;
    ReadWebOptions(address, Media(u"w.xml"_qs));
    EXPECT_EQ(address, u"https://example.org/a?b=1"_qs);
}

TEST_F(MediaOptionsTest, MediaFilesTakeTheLaunchFileAlong) {
    WriteTextFile(Media(u"notes.pdf"_qs), u"pdf"_qs);
    WriteTextFile(Media(u"0000070.wav"_qs), u"wave"_qs);
    WriteTextFile(Media(u"0000071.wav"_qs), u"another"_qs);
    // The & stands for the folder, so notes.pdf counts as a file of 0000070 though its name lacks
    // the number, while 0000071.wav stays out.
    ASSERT_TRUE(WriteFileOptions({QString(), u"&/notes.pdf"_qs}, Media(u"0000070.xml"_qs)));
    QStringList files = QuestionMediaFiles(folder_.path(), u"0000070"_qs);
    files.sort();
    EXPECT_EQ(files, (QStringList{Media(u"0000070.wav"_qs), Media(u"0000070.xml"_qs), Media(u"notes.pdf"_qs)}));
}

TEST(MediaDuration, HoldsTheScreenOnlyForWhatDoesNotEndByItself) {
    // The picture values fit 80 divided by the second argument: 80 / 3 = 26.67 gives 27, and 80 /
    // 160 = 0.5 gives 0.
    EXPECT_EQ(MediaDuration(MediaKind::Picture, 3), 27);
    EXPECT_EQ(MediaDuration(MediaKind::Picture, 160), 0);  // Half rounds to even.
    EXPECT_EQ(MediaDuration(MediaKind::Movie, 3), 0);
    EXPECT_EQ(MediaDuration(MediaKind::Sound, 0), 0);
    EXPECT_ANY_THROW((void)MediaDuration(MediaKind::Picture, 0));
}

TEST(AnimationCallRequest, SendsNumbersAndTextsEscaped) {
    // The empty argument between two commas is dropped, and a text argument keeps the blank that
    // follows its comma.
    EXPECT_EQ(AnimationCallRequest(u"go"_qs, u"1,abc,,2"_qs),
              u"<invoke name=\"go\" returntype=\"xml\"><arguments><number>1</number><string>abc</string>"
              "<number>2</number></arguments></invoke>"_qs);
    EXPECT_EQ(AnimationCallRequest(u"go"_qs, u"1, a<b&c>"_qs),
              u"<invoke name=\"go\" returntype=\"xml\"><arguments><number>1</number>"
              "<string> a&lt;b&amp;c&gt;</string></arguments></invoke>"_qs);
}

}  // namespace
