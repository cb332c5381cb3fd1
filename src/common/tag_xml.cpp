#include "common/tag_xml.h"

#include "platform/system/numbers.h"
#include "platform/system/text_encoding.h"

QString TagReader::Next(const QString& tag, const QString& fallback) {
    if (Exhausted())
        return fallback;
    position_ = text_.indexOf(u'<' + tag, position_);
    const qsizetype openingEnd = Exhausted() ? -1 : text_.indexOf(u'>', position_);
    if (openingEnd < 0)
        return fallback;
    if (text_[openingEnd - 1] == u'/') {
        position_ = openingEnd + 1;
        return fallback;
    }
    const QString closing = u"</"_qs + tag + u'>';
    const qsizetype valueEnd = text_.indexOf(closing, openingEnd);
    if (valueEnd < 0)
        return fallback;
    position_ = valueEnd + closing.size();
    return text_.sliced(openingEnd + 1, valueEnd - openingEnd - 1);
}

QStringList TagReader::Remaining(const QString& tag) {
    QStringList values;
    for (QString value = Next(tag); !value.isEmpty(); value = Next(tag))
        values << value;
    return values;
}

QString GetXmlValue(const QString& text, const QString& tag, const QString& fallback) {
    return TagReader(text).Next(tag, fallback);
}

QString MakeXmlElement(const QString& tag, const QString& value, const QString& indentation) {
    return u"%1<%2>%3</%2>"_qs.arg(indentation, tag, value);
}

QString MakeXmlLine(const QString& tag, const QString& value) {
    return MakeXmlElement(tag, value) + u"\r\n"_qs;
}

QString MakeXmlLine(const QString& tag, int value) {
    return MakeXmlLine(tag, QString::number(value));
}

QString MakeXmlLine(const QString& tag, double value) {
    return MakeXmlLine(tag, QString::number(value, 'g', 15));
}

QString MakeXmlLine(const QString& tag, bool value) {
    return MakeXmlLine(tag, value ? u"True"_qs : u"False"_qs);
}

int GetXmlInteger(TagReader& reader, const QString& tag, int fallback) {
    const QString text = reader.Next(tag);
    return text.isEmpty() ? fallback : LeadingInteger(text);
}

bool GetXmlBoolean(TagReader& reader, const QString& tag, bool fallback) {
    const QString text = reader.Next(tag).trimmed();
    if (text.isEmpty())
        return fallback;
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    bool numeric = false;
    const double number = text.toDouble(&numeric);
    return numeric && number != 0;
}

void TagWriter::Open(const QString& tag) {
    text_ += indent_ + u'<' + tag + u">\r\n"_qs;
    indent_ += u"     "_qs;
}

void TagWriter::Close(const QString& tag) {
    indent_.chop(5);
    text_ += indent_ + u"</"_qs + tag + u">\r\n"_qs;
}

void TagWriter::Element(const QString& tag, const QString& value) {
    text_ += MakeXmlElement(tag, value, indent_) + u"\r\n"_qs;
}

QString EscapeTagText(const QString& text) {
    const QString outside = CharactersOutsideWindows1252(text);
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&')
            escaped += u"&amp;"_qs;
        else if (c == u'<')
            escaped += u"&lt;"_qs;
        else if (c == u'>')
            escaped += u"&gt;"_qs;
        else if (!outside.isEmpty() && outside.contains(c)) {
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text[++i]);
            escaped += u"&#%1;"_qs.arg(uint(code));
        } else
            escaped += c;
    }
    return escaped;
}

QString UnescapeTagText(const QString& text) {
    if (!text.contains(u'&'))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = text[i] == u'&' ? text.indexOf(u';', i) : -1;
        const QStringView entity = end > i ? QStringView(text).sliced(i + 1, end - i - 1) : QStringView();
        bool numeric = false;
        const uint code = entity.startsWith(u'#') ? entity.sliced(1).toUInt(&numeric) : 0;
        if (entity == u"amp")
            plain += u'&';
        else if (entity == u"lt")
            plain += u'<';
        else if (entity == u"gt")
            plain += u'>';
        else if (numeric && code > 0 && code <= 0x10FFFF)
            plain += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        else {
            plain += text[i];
            continue;
        }
        i = end;
    }
    return plain;
}
