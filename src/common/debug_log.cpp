#include "common/debug_log.h"

#include <QDateTime>

#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

QString logFolder;

/// `text` as the log holds it: in the suite's 8-bit text, with each character that has no place there written as its
/// number, "<U+03B1>" for an alpha, so that one who reads the log sees which letter stood there, not a question mark.
QString Writable(const QString& text) {
    if (CharactersOutsideWindows1252(text).isEmpty())
        return text;
    QString writable;
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        writable += CharactersOutsideWindows1252(one).isEmpty()
                        ? one
                        : u"<U+%1>"_qs.arg(static_cast<uint>(character), 4, 16, QChar(u'0')).toUpper();
    }
    return writable;
}

}  // namespace

void StartDebugLog(const QString& programFolder) {
    logFolder = ResolvePath(programFolder, u"logs"_qs);
    try {
        CreateFolderPath(logFolder);
    } catch (const Failure&) {
        // Then no line is written; the program works as well without.
    }
}

bool IsDebugLogOn() {
    return !logFolder.isEmpty();
}

void WriteDebugLog(const QString& text) {
    if (logFolder.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray line =
        ToWindows1252(u"%1 %2\r\n"_qs.arg(now.toString(u"HH:mm:ss.zzz"), Writable(WithLf(text).replace(u'\n', u' '))));
    const std::filesystem::path path = NativePath(u"%1/debuglog_%2.txt"_qs.arg(logFolder, now.toString(u"yyyy_MM_dd")));
    try {
        FileLayer& files = SuiteFiles();
        const std::unique_ptr<dbf::File> file =
            files.Open(path, files.Exists(path) ? dbf::OpenMode::ReadWrite : dbf::OpenMode::Create);
        file->Write(file->Size(), std::string_view(line.data(), static_cast<std::size_t>(line.size())));
    } catch (const dbf::Error&) {
        // A line lost from the log stops nothing.
    }
}
