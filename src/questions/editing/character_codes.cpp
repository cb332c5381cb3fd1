/*
 * Turns a text file of decimal numbers into the characters they stand for in Windows-1252, with
 * commas and white space both separating items.
 */
#include "questions/editing/character_codes.h"

#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/text_encoding.h"

QString LoadCharacterCodes(const QString& path) {
    constexpr int kMostCodes = 256;
    QByteArray codes;
    for (const QString& item : ReadTextFile(path).replace(u',', u' ').simplified().split(u' ', Qt::SkipEmptyParts)) {
        const int code = item.toInt();
        // toInt gives 0 for text that is no number, so the range check rejects that too.
        if (code < 1 || code > 255)
            throw Failure(u"%1 holds \"%2\", which is not a character code."_qs.arg(path, item));
        codes += static_cast<char>(code);
    }
    if (codes.size() > kMostCodes)
        throw Failure(u"%1 lists more than %2 characters."_qs.arg(path).arg(kMostCodes));
    return FromWindows1252(codes);
}
