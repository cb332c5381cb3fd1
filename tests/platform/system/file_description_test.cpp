/*
 * Checks how file sizes are worded and how a FileDescription keeps up with its file. The
 * description is opened under another letter case, changed through its own setters, then refreshed
 * after the file has been deleted.
 */
#include "platform/system/file_description.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/system/files.h"

TEST(FileDescription, SizesHaveThreeDigits) {
    // A unit gives way before its number needs four digits: 1,024,000 bytes are 1000KB, so they
    // are shown as 1,024,000 / 1,048,576 = 0.98MB.
    const std::pair<qint64, const char*> cases[] = {
        {500, "500 bytes"},
        {1260, "1.23KB (1,260 bytes)"},
        {51200, "50.0KB (51,200 bytes)"},
        {1024000, "0.98MB (1,024,000 bytes)"},
        {209715200, "200MB (209,715,200 bytes)"},
        {1048576000, "0.98GB (1,048,576,000 bytes)"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatFileSize(bytes).toStdString(), text);
}

TEST(FileDescription, FollowsChangesAndRemembersADeletedFile) {
    const QTemporaryDir folder;
    WriteTextFile(folder.filePath(u"Notes.qyl"_qs), u"abc"_qs);
    FileDescription file(folder.filePath(u"NOTES.QYL"_qs));
    EXPECT_EQ(file.Details().Name, u"Notes.qyl"_qs);
    EXPECT_EQ(file.Details().TypeName, u"QYL File"_qs);

    const QDateTime time(QDate(2020, 5, 4), QTime(3, 2, 1));
    EXPECT_TRUE(file.SetTime(QFileDevice::FileModificationTime, time) && file.SetReadOnly(true));
    EXPECT_EQ(file.Details().Modified, time);
    EXPECT_TRUE(file.Details().ReadOnly);

    DeleteFile(file.Details().FullPath);
    file.Refresh();
    EXPECT_FALSE(file.Exists() || file.SetReadOnly(false));
    // The three bytes of "abc", remembered from before the deletion.
    EXPECT_EQ(file.Details().Size, 3);
}
