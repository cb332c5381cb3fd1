/*
 * Converts between Unicode and Windows-1252 with one table, indexed when decoding and searched
 * when encoding, so that both directions agree. ByteOf alone decides what fits, for the encoder as
 * well as for the check of typed text. Line breaks are brought to LF first and from there to CR
 * LF.
 */
#include "platform/system/text_encoding.h"

#include <optional>
#include <string_view>

namespace {

// Bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr int kFirstSpecialByte = 0x80;
// The five bytes without a character of their own (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters of the same number, which lets them survive a round trip.
constexpr std::u16string_view kSpecialCharacters =
    u"\u20AC\x0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x008D\u017D\x008F"
    u"\x0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x009D\u017E\u0178";

std::optional<char> ByteOf(char32_t character) {
    if (character < kFirstSpecialByte || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    if (character > 0xFFFF)
        return std::nullopt;
    const size_t index = kSpecialCharacters.find(static_cast<char16_t>(character));
    if (index == std::u16string_view::npos)
        return std::nullopt;
    return static_cast<char>(kFirstSpecialByte + index);
}

}  // namespace

QString FromWindows1252(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        // Below 0x80 the difference is negative and turns into a huge index, so one comparison
        // rules out both sides: 0x41 stays as it is, 0x80 gives index 0, the euro sign.
        const size_t index = character.unicode() - kFirstSpecialByte;
        if (index < kSpecialCharacters.size())
            character = kSpecialCharacters[index];
    }
    return text;
}

// Works on UTF-16 units, one byte for each, so a character above 0xFFFF becomes two question
// marks.
QByteArray ToWindows1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text)
        *out++ = ByteOf(character.unicode()).value_or('?');
    return bytes;
}

QString CharactersOutsideWindows1252(QStringView text) {
    QString outside;
    for (const char32_t character : text.toUcs4()) {
        if (!ByteOf(character) && !outside.contains(QChar::fromUcs4(character)))
            outside += QChar::fromUcs4(character);
    }
    return outside;
}

QString WithCrLf(QString text) {
    return WithLf(std::move(text)).replace(u'\n', u"\r\n"_qs);
}

// The pairs must go first: otherwise the CR of a CR LF would become a second line break.
QString WithLf(QString text) {
    return text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
}
