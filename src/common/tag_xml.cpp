#include "common/tag_xml.h"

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
