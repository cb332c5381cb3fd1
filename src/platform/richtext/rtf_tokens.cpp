/*
 * Walks a byte string once from front to back, giving one token a call until the bytes run out.
 * Next picks the branch by the first byte, and the helpers go on from the position it left, so
 * each must leave that position just past what it used. Raw line breaks and zero bytes between
 * tokens are dropped.
 */
#include "platform/richtext/rtf_tokens.h"

#include <algorithm>

namespace {

using Kind = RtfToken::Kind;

// Low enough that one more digit cannot overflow an int: 100,000,000 * 10 + 9 is 1,000,000,009.
constexpr int kLargestNumber = 100'000'000;

bool IsLetter(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

}  // namespace

std::optional<RtfToken> RtfTokens::Next() {
    while (at_ < rtf_.size()) {
        switch (const char byte = rtf_[at_++]) {
            case '{': return RtfToken{Kind::GroupStart};
            case '}': return RtfToken{Kind::GroupEnd};
            case '\\': return IsLetter(Peek()) ? ControlWord() : ControlSymbol();
            case '\r':
            case '\n':
            case '\0': break;
            default: return RtfToken{Kind::Byte, QByteArray(1, byte)};
        }
    }
    return std::nullopt;
}

// Gives fewer bytes when the data ends early and none for a negative count, so a wrong \bin length
// does no harm to the position.
QByteArray RtfTokens::Take(qsizetype count) {
    const QByteArray taken = rtf_.mid(at_, std::max<qsizetype>(count, 0));
    at_ += taken.size();
    return taken;
}

RtfToken RtfTokens::ControlSymbol() {
    const QByteArray symbol = Take(1);
    if (symbol == "'")
        return {Kind::Byte, QByteArray::fromHex(Take(2))};
    if (symbol == "\\" || symbol == "{" || symbol == "}")
        return {Kind::Byte, symbol};
    return {Kind::Word, symbol == "\r" || symbol == "\n" ? "par" : symbol};
}

RtfToken RtfTokens::ControlWord() {
    RtfToken word{Kind::Word};
    while (IsLetter(Peek()))
        word.Text += rtf_[at_++];
    word.Number = Number();
    // One blank after a word belongs to it. It must go before Take, or the data of \bin would
    // start a byte early.
    if (Peek() == ' ')
        ++at_;
    return word.Text == "bin" ? RtfToken{Kind::Binary, Take(word.Number.value_or(0))} : word;
}

std::optional<int> RtfTokens::Number() {
    // A minus sign with no digit after it is left in place, to be read as text.
    const bool negative = Peek() == '-' && at_ + 1 < rtf_.size() && IsDigit(rtf_[at_ + 1]);
    if (negative)
        ++at_;
    if (!IsDigit(Peek()))
        return std::nullopt;
    int number = 0;
    while (IsDigit(Peek()))
        number = std::min(number * 10 + (rtf_[at_++] - '0'), kLargestNumber);
    return negative ? -number : number;
}
