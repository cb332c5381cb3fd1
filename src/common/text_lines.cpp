#include "common/text_lines.h"

#include "common/cipher.h"
#include "platform/system/files.h"
#include "platform/system/text_encoding.h"

QStringList ReadTextLines(const QString& path, const StringCipher& cipher) {
    QStringList lines = WithLf(ReadTextFile(path)).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    if (lines.value(0) == u"#ZORVANE") {
        lines.removeFirst();
        for (QString& line : lines)
            line = cipher.Decipher(line);
    }
    return lines;
}
