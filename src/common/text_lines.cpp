/*
 * Reads text files as lists of lines, and adds or checks the seal that shows whether a file is
 * whole. Writing and checking share one helper, so a seal holds only when it equals, byte for
 * byte, the line its body would be given now.
 */
#include "common/text_lines.h"

#include "common/cipher.h"
#include "platform/system/files.h"
#include "platform/system/text_encoding.h"
#include "platform/system/zip_archive.h"

namespace {

QByteArray SealLine(const QByteArray& body) {
    return kSealPrefix + QByteArray::number(body.size()) + ' ' +
           QByteArray::number(ZipChecksumOf(body), 16).rightJustified(8, '0') + "\r\n";
}

}  // namespace

QStringList ReadTextLines(const QString& path, const StringCipher& cipher) {
    QStringList lines = WithLf(ReadTextFile(path)).split(u'\n');
    // A closing line break leaves one empty piece after the split. Only that one goes: blank lines
    // before it stay.
    if (lines.last().isEmpty())
        lines.removeLast();
    if (lines.value(0) == u"#ZORVANE") {
        lines.removeFirst();
        // The seal is plain text, so it must go before the loop deciphers what remains.
        if (!lines.isEmpty() && lines.last().startsWith(QLatin1String(kSealPrefix)))
            lines.removeLast();
        for (QString& line : lines)
            line = cipher.Decipher(line);
    }
    return lines;
}

QByteArray WithSeal(const QByteArray& bytes) {
    return bytes + SealLine(bytes);
}

SealCheck CheckSeal(const QByteArray& bytes) {
    // The seal is the last line; a file that ends without a line break was cut inside it, or never had one.
    const qsizetype end = bytes.endsWith("\r\n") ? bytes.size() - 2 : bytes.size();
    // With "ab", CR LF and a seal, the line feed found is at 3, so the body is the first 4 bytes.
    // Where none is found, -1 + 1 starts at 0.
    const qsizetype start = bytes.lastIndexOf('\n', end - 1) + 1;
    const QByteArray last = bytes.mid(start, end - start);
    if (!last.startsWith(kSealPrefix))
        return {.Found = SealCheck::State::Unsealed, .Body = bytes};
    QByteArray body = bytes.first(start);
    if (bytes.mid(start) == SealLine(body))
        return {.Found = SealCheck::State::Sealed, .Body = std::move(body)};
    // sizeof counts the closing null of the prefix, hence the 1 taken off.
    const QList<QByteArray> words = last.mid(qsizetype(sizeof(kSealPrefix)) - 1).split(' ');
    bool known = false;
    const qsizetype written = words.value(0).toLongLong(&known);
    const QString problem = known && written != body.size()
                                ? u"it holds %1 bytes where %2 were written"_qs.arg(body.size()).arg(written)
                                : u"what it holds is not what was written"_qs;
    return {.Found = SealCheck::State::Broken, .Body = std::move(body), .Problem = problem};
}
