#include "common/debug_log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/system/text_encoding.h"

// The log stays in the suite's 8-bit text, which its readers take it for; a letter that the text has no place for, as
// a Greek one of a question, is written so that one who reads the log can still tell which it was.
TEST(DebugLog, ALetterThatTheLogsTextCannotHoldIsWrittenAsItsNumber) {
    QTemporaryDir folder;
    StartDebugLog(folder.path());
    WriteDebugLog(u"Question: \u03A9 = 2\u03C0r, caf\u00E9 \u201Cok\u201D \U0001F600"_qs);

    const QDir logs(folder.filePath(u"logs"_qs));
    QFile file(logs.filePath(logs.entryList(QDir::Files).value(0)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("caf\xE9 \x93ok\x94 <U+1F600>\r\n")) << bytes.toStdString();
    EXPECT_TRUE(
        FromWindows1252(bytes).contains(u"Question: <U+03A9> = 2<U+03C0>r, caf\u00E9 \u201Cok\u201D <U+1F600>"_qs))
        << bytes.toStdString();
}
