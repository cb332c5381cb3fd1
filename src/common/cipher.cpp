#include "common/cipher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/system/text_encoding.h"

// The stored form is described in docs/cipher.md.

namespace {

constexpr char16_t kPlainMark = 0x10;
constexpr char16_t kPackedMark = 0x11;

// Seven printable ASCII characters fit into six symbols, which makes room for the mark.
constexpr int kHeadLength = 7;
constexpr int kPrintableCount = 95;
/// The places after which the shifts repeat.
constexpr std::size_t kShifts = 61;

/// Characters that padding, trimming or a line-based file would harm, and the unused ones that stand in for them.
constexpr std::u16string_view kFragile = u"\t\n\v\f\r\x1a \"\u00a0";
constexpr std::u16string_view kStandIns = u"\x01\x02\x03\x04\x05\x06\x07\x08\x0e";

/// The characters that enciphered text is made of.
struct Alphabet {
    std::array<char16_t, 256> Symbols{};
    std::array<int, 256> Positions{};
    std::array<char16_t, 256> Swapped{};
    int Size = 0;

    constexpr Alphabet() {
        for (char16_t code = 0; code < 256; ++code) {
            const bool usable = code != 0 && (code < 0x80 || code > 0x9f) && kFragile.find(code) == kFragile.npos;
            Positions[code] = usable ? Size : -1;
            if (usable)
                Symbols[Size++] = code;
            Swapped[code] = code;
        }
        for (size_t i = 0; i < kFragile.size(); ++i)
            std::swap(Swapped[kFragile[i]], Swapped[kStandIns[i]]);
    }

    [[nodiscard]] int PositionOf(QChar c) const { return c.unicode() < 256 ? Positions[c.unicode()] : -1; }
    [[nodiscard]] QChar Swap(QChar c) const { return c.unicode() < 256 ? QChar(Swapped[c.unicode()]) : c; }
};

constexpr Alphabet kAlphabet;

bool HasPackableHead(QStringView text) {
    return text.size() >= kHeadLength &&
           std::ranges::all_of(text.first(kHeadLength), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

QString PackHead(QStringView head) {
    qint64 value = 0;
    for (const QChar c : head)
        value = value * kPrintableCount + (c.unicode() - u' ');
    QString symbols;
    for (int i = 1; i < kHeadLength; ++i, value /= kAlphabet.Size)
        symbols.prepend(QChar(kAlphabet.Symbols[value % kAlphabet.Size]));
    return symbols;
}

qint64 HeadValue(QStringView symbols) {
    qint64 value = 0;
    for (const QChar c : symbols)
        value = value * kAlphabet.Size + std::max(kAlphabet.PositionOf(c), 0);
    return value;
}

QString UnpackHead(QStringView symbols) {
    qint64 value = HeadValue(symbols);
    QString head(kHeadLength, u' ');
    for (int i = kHeadLength - 1; i >= 0; --i, value /= kPrintableCount)
        head[i] = QChar(static_cast<char16_t>(u' ' + value % kPrintableCount));
    return head;
}

void SwapFragile(QString& text, qsizetype from) {
    std::transform(text.begin() + from, text.end(), text.begin() + from, [](QChar c) { return kAlphabet.Swap(c); });
}

void Rotate(QString& text, const std::vector<int>& shifts, int direction) {
    size_t index = 0;
    for (QChar& c : text) {
        if (const int position = kAlphabet.PositionOf(c); position >= 0)
            c = kAlphabet.Symbols[(position + kAlphabet.Size + direction * shifts[index]) % kAlphabet.Size];
        index = index + 1 < shifts.size() ? index + 1 : 0;
    }
}

}  // namespace

StringCipher::StringCipher(const QString& keyWord) : shifts_(kShifts) {
    quint32 state = 1;
    for (const QChar c : keyWord)
        state = state * 31 + c.unicode();
    for (int& shift : shifts_) {
        state = state * 1664525 + 1013904223;
        shift = 1 + static_cast<int>((state >> 16) % (kAlphabet.Size - 1));
    }
}

QString StringCipher::Encipher(const QString& text) const {
    if (text.isEmpty())
        return text;
    const bool packed = HasPackableHead(text);
    QString body = packed ? PackHead(QStringView(text).first(kHeadLength)) + text.sliced(kHeadLength) : text;
    SwapFragile(body, packed ? kHeadLength - 1 : 0);
    Rotate(body, shifts_, 1);
    return body.prepend(QChar(packed ? kPackedMark : kPlainMark));
}

QString StringCipher::Decipher(const QString& stored) const {
    if (!IsEnciphered(stored))
        return stored;
    QStringView body = QStringView(stored).sliced(1);
    while (body.endsWith(u' ') || body.endsWith(QChar::Null))
        body.chop(1);
    const qsizetype head = stored[0] == kPackedMark ? std::min<qsizetype>(kHeadLength - 1, body.size()) : 0;
    // Texts are deciphered by the thousand, so each goes straight into its place, the rest behind the unpacked head.
    const qsizetype unpackedHead = head > 0 ? kHeadLength : 0;
    QString text(unpackedHead + body.size() - head, Qt::Uninitialized);
    QChar* out = text.data() + unpackedHead - head;
    std::array<QChar, kHeadLength - 1> headSymbols{};
    size_t index = 0;
    for (qsizetype at = 0; at < body.size(); ++at) {
        QChar c = body[at];
        // Each shift is less than the alphabet's size, so one addition brings a position back into it.
        if (const int position = kAlphabet.PositionOf(c); position >= 0) {
            const int shifted = position - shifts_[index];
            c = kAlphabet.Symbols[shifted < 0 ? shifted + kAlphabet.Size : shifted];
        }
        index = index + 1 < shifts_.size() ? index + 1 : 0;
        if (at < head)
            headSymbols[static_cast<size_t>(at)] = c;
        else
            out[at] = kAlphabet.Swap(c);
    }
    if (head > 0) {
        const QString unpacked = UnpackHead(QStringView(headSymbols.data(), head));
        std::copy(unpacked.begin(), unpacked.end(), text.begin());
    }
    return text;
}

bool StringCipher::Holds(const QString& stored, QChar character) const {
    const int wanted = kAlphabet.PositionOf(character);
    if (!IsEnciphered(stored) || wanted < 0 || kAlphabet.Swap(character) != character)
        return Decipher(stored).contains(character);
    // Past the packed head each character of the text stands alone, rotated by the shift of its place.
    const qsizetype head = stored[0] == kPackedMark ? std::min<qsizetype>(kHeadLength - 1, stored.size() - 1) : 0;
    size_t index = static_cast<size_t>(head) % shifts_.size();
    for (qsizetype at = 1 + head; at < stored.size(); ++at) {
        const int shifted = wanted + shifts_[index];
        if (stored[at] == QChar(kAlphabet.Symbols[shifted < kAlphabet.Size ? shifted : shifted - kAlphabet.Size]))
            return true;
        index = index + 1 < shifts_.size() ? index + 1 : 0;
    }
    return head > 0 && Decipher(stored.first(1 + head)).contains(character);
}

bool StringCipher::Holds(std::string_view stored, QChar character) const {
    return SeekerFor(character).FoundIn(stored);
}

StringCipher::Seeker StringCipher::SeekerFor(QChar character) const {
    return Seeker(*this, character);
}

StringCipher::Seeker::Seeker(const StringCipher& cipher, QChar character) : cipher_(&cipher), character_(character) {
    const int wanted = kAlphabet.PositionOf(character);
    if (wanted < 0 || kAlphabet.Swap(character) != character)
        return;
    // What the character becomes at each shift, and a word more, so that the shifts of any eight places in a row stand
    // side by side.
    wantedAt_.resize(kShifts + sizeof(std::uint64_t));
    for (size_t index = 0; index < wantedAt_.size(); ++index) {
        const int shifted = wanted + cipher.shifts_[index % kShifts];
        wantedAt_[index] =
            static_cast<char>(kAlphabet.Symbols[shifted < kAlphabet.Size ? shifted : shifted - kAlphabet.Size]);
    }
}

bool StringCipher::Seeker::FoundIn(std::string_view stored) const {
    // The symbols lie where Windows-1252 and Latin-1 agree, so a stored byte is a symbol exactly where its character
    // is.
    const bool marked = !stored.empty() && (stored[0] == kPlainMark || stored[0] == kPackedMark);
    if (!marked || wantedAt_.empty())
        return cipher_->Holds(FromWindows1252(QByteArrayView(stored)), character_);
    const std::size_t head = stored[0] == kPackedMark ? std::min<std::size_t>(kHeadLength - 1, stored.size() - 1) : 0;
    size_t index = head % kShifts;
    std::size_t at = 1 + head;
    // Texts are looked through by the thousand, so eight places at a time: a byte of the two words' difference is zero
    // exactly where the text holds the character.
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    for (; at + kWord <= stored.size(); at += kWord) {
        std::uint64_t text = 0;
        std::uint64_t sought = 0;
        std::memcpy(&text, stored.data() + at, kWord);
        std::memcpy(&sought, wantedAt_.data() + index, kWord);
        const std::uint64_t difference = text ^ sought;
        if ((difference - kOnes) & ~difference & kHighBits)
            return true;
        index += kWord;
        if (index >= kShifts)
            index -= kShifts;
    }
    for (; at < stored.size(); ++at) {
        if (stored[at] == wantedAt_[index])
            return true;
        index = index + 1 < kShifts ? index + 1 : 0;
    }
    // The packed head, unpacked as Decipher does, without the padding.
    std::string_view symbols = stored.substr(1, head);
    while (!symbols.empty() && (symbols.back() == ' ' || symbols.back() == '\0'))
        symbols.remove_suffix(1);
    std::array<QChar, kHeadLength - 1> unshifted{};
    for (std::size_t place = 0; place < symbols.size(); ++place) {
        const QChar c(static_cast<char16_t>(static_cast<unsigned char>(symbols[place])));
        const int position = kAlphabet.PositionOf(c);
        const int shifted = position - cipher_->shifts_[place];
        unshifted[place] =
            position < 0 ? c : QChar(kAlphabet.Symbols[shifted < 0 ? shifted + kAlphabet.Size : shifted]);
    }
    if (symbols.empty())
        return false;
    qint64 value = HeadValue(QStringView(unshifted.data(), std::ssize(symbols)));
    for (int place = 0; place < kHeadLength; ++place, value /= kPrintableCount) {
        if (u' ' + value % kPrintableCount == character_.unicode())
            return true;
    }
    return false;
}

bool StringCipher::IsEnciphered(QStringView stored) {
    return !stored.isEmpty() && (stored[0] == kPlainMark || stored[0] == kPackedMark);
}
