/*
 * Covers saving, marking and loading picture files, and decoding pictures from bytes. Small PCX
 * and TGA pictures are put together by hand so that each pixel is known, and metafiles are drawn
 * and sampled at chosen points. Colour reduction is judged by its worst error and by the roughness
 * it adds. Damaged input must give an empty picture or at least return.
 */
#include "platform/images/pictures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "support/enhanced_metafile.h"
#include "support/project_folders.h"

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

/// Two pixels in one line. The header's palette has red at 1 and blue at 2.
QByteArray Pcx(char bits, char planes, const char* hexData) {
    // The coordinates run from 0 to 1 across and 0 to 0 down, which makes the picture 2 by 1. The
    // palette begins at byte 16. Bytes 3, 65 and 66 hold the bits per pixel, the planes and the
    // bytes per line of one plane, here two.
    QByteArray header = QByteArray::fromHex("0a050100 00000000 01000000 00000000 000000 ff0000 0000ff");
    header.resize(128, 0);
    header[3] = bits;
    header[65] = planes;
    header[66] = 2;
    return header + QByteArray::fromHex(hexData);
}

QByteArray Metafile() {
    return ReadFileBytes(TestSourcePath(u"platform/images/shapes.wmf"_qs));
}

TEST(Pictures, SurviveSavingAndMarking) {
    const QTemporaryDir folder;
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 77));
    // One odd pixel in the last corner shows rows that are flipped or shifted, and two colours fit
    // a GIF without loss.
    picture.setPixel(4, 2, kRed);
    for (const QString& name : {u"a.gif"_qs, u"a.PNG"_qs, u"a.bmp"_qs}) {
        const QString path = folder.filePath(name);
        SavePictureFile(picture, path);
        const QByteArray plain = ReadFileBytes(path);
        MarkImageFile(path);
        MarkImageFile(path);
        // The file was marked twice but has the four bytes in front only once, and it still loads
        // as the same picture.
        EXPECT_EQ(ReadFileBytes(path), QByteArray::fromHex("f62aeb00") + plain);
        EXPECT_EQ(LoadPictureFile(path).convertToFormat(QImage::Format_RGB32), picture);
    }
    EXPECT_THROW(SavePictureFile(picture, folder.filePath(u"a.xyz"_qs)), Failure);
}

/// How far the picture strays from the original at its worst pixel, and how much rougher it is between neighbours.
struct Likeness {
    int WorstChannel = 0;
    double AddedRoughness = 0;
};

Likeness Compare(const QImage& original, const QImage& reduced) {
    const QImage copy = reduced.convertToFormat(QImage::Format_RGB32);
    const auto channels = [](QRgb pixel) { return std::array{qRed(pixel), qGreen(pixel), qBlue(pixel)}; };
    Likeness likeness;
    double roughness = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            const auto was = channels(original.pixel(x, y));
            const auto is = channels(copy.pixel(x, y));
            for (size_t channel = 0; channel < 3; ++channel)
                likeness.WorstChannel = std::max(likeness.WorstChannel, std::abs(was[channel] - is[channel]));
            if (x > 0) {
                const auto wasLeft = channels(original.pixel(x - 1, y));
                const auto isLeft = channels(copy.pixel(x - 1, y));
                // Adds how much larger the step to the left neighbour is in the copy than in the
                // original. Where the original is flat and the copy alternates by 8, each step
                // adds 8; a copy smoother than the original gives a negative sum.
                for (size_t channel = 0; channel < 3; ++channel)
                    roughness += std::abs(is[channel] - isLeft[channel]) - std::abs(was[channel] - wasLeft[channel]);
            }
        }
    }
    likeness.AddedRoughness = roughness / (original.width() * original.height());
    return likeness;
}

// Skin, sky and shadow change slowly over many shades; stored in a GIF they are to keep that look.
TEST(Pictures, APhotographKeepsItsShadesInAGif) {
    // The shades run from (180, 120, 90) to (229, 183, 152) in small steps, far more than 256
    // colours, so the palette has to be chosen and the rest approximated.
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(180 + x / 6, 120 + y / 4 + x / 20, 90 + (x + y) / 8));
    }
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"photo.gif"_qs);
    SavePictureFile(photo, path);
    // The reduction is checked by itself and again after a trip through the file, so a loss in
    // writing or reading the GIF shows too.
    for (const QImage& reduced : {ReducedTo256Colours(photo), LoadPictureFile(path)}) {
        ASSERT_FALSE(reduced.isNull());
        const Likeness likeness = Compare(photo, reduced);
        EXPECT_LE(likeness.WorstChannel, 8);
        EXPECT_LT(likeness.AddedRoughness, 1.0);
    }
}

TEST(Pictures, ReadATgaFileByItsName) {
    // Two pixels, red and blue, stored from the top left as blue, green and red bytes, and the closing signature.
    const QByteArray tga = QByteArray::fromHex("000002 0000000000 00000000 02000100 1820 0000ff ff0000") +
                           QByteArray(8, '\0') + QByteArrayLiteral("TRUEVISION-XFILE.") + '\0';
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"sign.TGA"_qs);
    WriteFileBytes(path, tga);
    const QImage picture = LoadPictureFile(path);
    ASSERT_EQ(picture.size(), QSize(2, 1));
    EXPECT_EQ(picture.pixel(0, 0), kRed);
    EXPECT_EQ(picture.pixel(1, 0), kBlue);
    EXPECT_TRUE(PictureFromBytes(tga).isNull()) << "nothing in the bytes says what they are";
}

TEST(Pictures, ReadsEveryKindOfPcx) {
    QByteArray palette = QByteArray::fromHex("0c 000000 ff0000 0000ff");
    // A palette of 256 colours is 768 bytes behind the marker 0c, which makes 769 at the end of
    // the file.
    palette.resize(769, 0);
    // A byte from c0 up is a run: its low six bits count how often the next byte repeats. In "8000
    // 40 c500" the first plane sets the left pixel and the second the right, giving palette
    // entries 1 and 2; the run of five zeros fills the second plane and both that follow. With
    // three planes, ff has to be written as a run of one, "c1ff".
    const std::tuple<QByteArray, QRgb, QRgb> cases[] = {
        {Pcx(1, 1, "4000"), kBlack, kWhite},        {Pcx(4, 1, "1200"), kRed, kBlue},
        {Pcx(1, 4, "8000 40 c500"), kRed, kBlue},   {Pcx(8, 1, "0102") + palette, kRed, kBlue},
        {Pcx(8, 3, "c1ff c400 c1ff"), kRed, kBlue},
    };
    for (const auto& [bytes, left, right] : cases) {
        const QImage picture = PictureFromBytes(bytes);
        ASSERT_EQ(picture.size(), QSize(2, 1));
        EXPECT_EQ(picture.pixel(0, 0), left);
        EXPECT_EQ(picture.pixel(1, 0), right);
    }
    // The data ends after a run's count, before the byte to repeat, and the whole picture is
    // refused.
    EXPECT_TRUE(PictureFromBytes(Pcx(8, 3, "c1ff c4")).isNull());
}

TEST(Pictures, DrawsAnEnhancedMetafileAtItsSize) {
    const QImage picture = PictureFromBytes(EnhancedMetafile());
    ASSERT_EQ(picture.size(), QSize(300, 150));
    EXPECT_EQ(picture.pixel(150, 75), kRed);
    EXPECT_EQ(picture.pixel(3, 3), kWhite);
}

TEST(Pictures, DrawsAMetafile) {
    const QImage picture = PictureFromBytes(Metafile());
    ASSERT_EQ(picture.width(), 600);
    ASSERT_NEAR(picture.height(), 268, 2);
    EXPECT_EQ(picture.pixel(150, 150), kRed);
    EXPECT_EQ(picture.pixel(490, 110), kBlue) << "the quarter of a pie";
    EXPECT_EQ(picture.pixel(410, 110), kWhite);
}

TEST(Pictures, DamagedMetafilesDoNoHarm) {
    for (const QByteArray& sound : {Metafile(), EnhancedMetafile()}) {
        // The results are not checked here: a cut or damaged file may still draw something, and
        // the test is that the call returns.
        for (qsizetype cut = 1; cut < sound.size(); cut += 7)
            PictureFromBytes(sound.first(cut));
        // The fixed seed makes the same damage in each run, three bytes at a time.
        std::mt19937 random(1);
        for (int round = 0; round < 500; ++round) {
            QByteArray damaged = sound;
            for (int count = 0; count < 3; ++count)
                damaged[static_cast<qsizetype>(random()) % damaged.size()] = static_cast<char>(random());
            PictureFromBytes(damaged);
        }
    }
    EXPECT_TRUE(PictureFromBytes(Metafile().chopped(20)).isNull());
}

}  // namespace
