/*
 * Keeps an option as a type tag and a text, and works out its meaning from the text whenever it is
 * read. The factories turn native values into text, and Stored and the two FromStored readers
 * carry that text to and from its saved form. Number is the common ground: ToInt and equality go
 * through it, so a String "5" and an Integer 5 compare equal. IsWord decides which texts stay out
 * of numeric comparison.
 */
#include "game/model/option_value.h"

#include "platform/system/numbers.h"

namespace {

const QString kSeparator = u"!#!"_qs;

bool IsNumeric(QStringView text) {
    bool ok = false;
    (void)text.trimmed().toDouble(&ok);
    return ok;
}

QString NumberText(double value) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is kept as "0.3".
    return QString::number(value, 'g', 15);
}

}  // namespace

OptionValue OptionValue::Integer(int value) {
    return {Type::Integer, QString::number(value)};
}

OptionValue OptionValue::Long(int value) {
    return {Type::Long, QString::number(value)};
}

OptionValue OptionValue::Double(double value) {
    return {Type::Double, NumberText(value)};
}

OptionValue OptionValue::Boolean(bool value) {
    return {Type::Boolean, value ? u"True"_qs : u"False"_qs};
}

OptionValue OptionValue::String(QString value) {
    return {Type::String, std::move(value)};
}

QString OptionValue::Stored() const {
    // Indexed by the value of Type, so the names must stay in the order of that enum.
    static const char* const names[] = {"Integer", "Long", "Double", "Boolean", "String"};
    return QString::fromLatin1(names[static_cast<int>(type_)]) + kSeparator + text_;
}

OptionValue OptionValue::FromStored(const QString& text) {
    const qsizetype separator = text.indexOf(kSeparator);
    if (separator < 0)
        return IsNumeric(text) ? Double(LeadingNumber(text)) : String(text);
    const QString type = text.left(separator);
    QString value = text.mid(separator + kSeparator.size());
    // A second separator ends the value, so "Long!#!7!#!x" reads as 7. Without one, indexOf gives
    // -1 and left(-1) keeps the whole text.
    value = value.left(value.indexOf(kSeparator));
    if (type == u"Integer")
        return Integer(LeadingInteger(value));
    if (type == u"Long")
        return Long(LeadingInteger(value));
    return String(value);
}

OptionValue OptionValue::FromExactlyStored(const QString& text) {
    const qsizetype separator = text.indexOf(kSeparator);
    const QStringView type = QStringView(text).left(separator);
    const QString value = text.mid(separator + kSeparator.size());
    // A separator of -1 or 0 means that no type name was found, and the text falls through to
    // FromStored.
    if (separator > 0 && type == u"Double")
        return Double(LeadingNumber(value));
    if (separator > 0 && type == u"Boolean")
        return Boolean(value.compare(u"True", Qt::CaseInsensitive) == 0);
    if (separator > 0 && type == u"String")
        return String(value);
    return FromStored(text);
}

QString OptionValue::Text() const {
    return text_;
}

double OptionValue::Number() const {
    // The flag words are recognised by text, not by type, so a Boolean that FromStored read back
    // as a String still counts as -1 or 0.
    if (text_.compare(u"True", Qt::CaseInsensitive) == 0)
        return -1;
    if (text_.compare(u"False", Qt::CaseInsensitive) == 0)
        return 0;
    return LeadingNumber(text_);
}

int OptionValue::ToInt() const {
    return RoundHalfToEven(Number());
}

bool OptionValue::IsWord() const {
    return !text_.isEmpty() && !IsNumeric(text_) && text_.compare(u"True", Qt::CaseInsensitive) != 0 &&
           text_.compare(u"False", Qt::CaseInsensitive) != 0;
}

bool operator==(const OptionValue& a, const OptionValue& b) {
    // One word is enough to compare texts, and then case matters. Otherwise "2.0" equals "2".
    if (a.IsWord() || b.IsWord())
        return a.text_ == b.text_;
    return a.Number() == b.Number();
}

bool OptionValue::IsIdentical(const OptionValue& other) const {
    return type_ == other.type_ && text_ == other.text_;
}
