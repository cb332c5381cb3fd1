#include "common/debug_log.h"

#include <QDateTime>
#include <QDir>

#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

QString logFolder;

}  // namespace

void StartDebugLog(const QString& programFolder) {
    logFolder = ResolvePath(programFolder, u"logs"_qs);
    QDir().mkpath(logFolder);
}

void WriteDebugLog(const QString& text) {
    if (logFolder.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(u"%1/debuglog_%2.txt"_qs.arg(logFolder, now.toString(u"yyyy_MM_dd")));
    if (file.open(QIODevice::Append))
        file.write(
            ToWindows1252(u"%1 %2\r\n"_qs.arg(now.toString(u"HH:mm:ss.zzz"), WithLf(text).replace(u'\n', u' '))));
}
