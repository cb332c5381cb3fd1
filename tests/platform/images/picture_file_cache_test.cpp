/*
 * Loads small pictures through the cache and tells from QImage's cache key whether a file was
 * decoded again: copies of one decoded picture share the key, and a new decoding gets another.
 */
#include "platform/images/picture_file_cache.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/images/pictures.h"

namespace {

QImage Filled(QRgb colour) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

TEST(PictureFileCache, DecodesAFileOnceUntilItChanges) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"chart.png"_qs);
    SavePictureFile(Filled(qRgb(255, 0, 0)), path);
    PictureFileCache cache;

    const QImage first = cache.Load(path);
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(cache.Load(path).cacheKey(), first.cacheKey()) << "decoded once";

    // Rewritten at once, most likely to the same size and within the same tick of the clock.
    SavePictureFile(Filled(qRgb(0, 0, 255)), path);
    // Neither size nor time need differ after the rewrite, so the cache cannot rely on those two
    // alone.
    EXPECT_EQ(cache.Load(path).pixel(0, 0), qRgb(0, 0, 255));

    QFile::remove(path);
    EXPECT_TRUE(cache.Load(path).isNull());
}

TEST(PictureFileCache, KeepsNoMoreThanItsBudget) {
    const QTemporaryDir folder;
    const QString first = folder.filePath(u"first.png"_qs);
    const QString second = folder.filePath(u"second.png"_qs);
    SavePictureFile(Filled(qRgb(255, 0, 0)), first);
    SavePictureFile(Filled(qRgb(0, 255, 0)), second);
    // The budget is exactly one picture: 40 by 30 pixels of four bytes, 4,800 in all.
    PictureFileCache cache(Filled(0).sizeInBytes());

    const qint64 firstKey = cache.Load(first).cacheKey();
    const qint64 secondKey = cache.Load(second).cacheKey();
    // The second picture has to be asked for again before the first, whose loading pushes it out.
    EXPECT_EQ(cache.Load(second).cacheKey(), secondKey);
    EXPECT_NE(cache.Load(first).cacheKey(), firstKey) << "the oldest went to make room";
}

}  // namespace
