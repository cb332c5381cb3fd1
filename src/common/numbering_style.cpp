#include "common/numbering_style.h"

#include "platform/system/numbers.h"

namespace {

constexpr int kLetters = 26;

constexpr std::pair<int, QStringView> kNumerals[] = {
    {1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
    {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"},
};

QString ToRoman(int number) {
    QString text;
    for (const auto& [value, numeral] : kNumerals) {
        for (; number >= value; number -= value)
            text += numeral;
    }
    return text;
}

/// Only a well-formed numeral counts, so that a word such as "Civil" is not taken for one.
int FromRoman(const QString& label) {
    const QString upper = label.trimmed().toUpper();
    QStringView rest = upper;
    int number = 0;
    for (const auto& [value, numeral] : kNumerals) {
        for (; rest.startsWith(numeral); rest = rest.sliced(numeral.size()))
            number += value;
    }
    return ToRoman(number) == upper ? number : 0;
}

}  // namespace

QString FormatNumberByStyle(const QString& style, int number, const QString& suffix) {
    if (style == u"1")
        return QString::number(number) + suffix;
    if (style == u"I")
        return ToRoman(number) + suffix;
    if (style == u"i")
        return ToRoman(number).toLower() + suffix;
    if (style == u"A")
        return NumberToLetter(number) + suffix;
    if (style == u"a")
        return NumberToLetter(number).toLower() + suffix;
    return style;
}

int ParseNumberByStyle(const QString& style, const QString& label) {
    if (style == u"1")
        return LeadingInteger(label);
    if (style == u"I" || style == u"i")
        return FromRoman(label);
    if ((style == u"A" || style == u"a") && !label.isEmpty())
        return label.size() == 1 ? LetterToNumber(label[0]) : -1;
    return 0;
}

QString NumberToLetter(int number) {
    return number < 1 ? QString() : QString(QChar(u'A' + (number - 1) % kLetters));
}

int LetterToNumber(QChar letter) {
    const int position = letter.toUpper().unicode() - u'A' + 1;
    return position >= 1 && position <= kLetters ? position : 0;
}
