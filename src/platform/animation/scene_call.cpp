/*
 * Translates scene calls between SceneCall values and text. RequestText writes a call as XML
 * through Encoded and Escaped, and ReadRequest parses that shape back, while CommandArguments
 * reads the shorter comma form. Both readers share Number, which picks the whole or the fractional
 * type, and WholeArgument lets a receiver take a value as an integer whichever type it came in.
 */
#include "platform/animation/scene_call.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

QString Escaped(const QString& text) {
    QString out = text;
    // The ampersand has to go first: replaced last, it would also hit the one in "&lt;" and turn
    // it into "&amp;lt;".
    out.replace(u'&', u"&amp;"_qs).replace(u'<', u"&lt;"_qs).replace(u'>', u"&gt;"_qs);
    return out;
}

QString Encoded(const SceneValue& value) {
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? u"<true/>"_qs : u"<false/>"_qs;
    if (const qint64* whole = std::get_if<qint64>(&value))
        return u"<number>%1</number>"_qs.arg(*whole);
    if (const double* fraction = std::get_if<double>(&value))
        return u"<number>%1</number>"_qs.arg(QString::number(*fraction, 'g', 15));
    if (const QString* text = std::get_if<QString>(&value))
        return u"<string>"_qs + Escaped(*text) + u"</string>"_qs;
    // An empty value writes no element at all, so the arguments after it move up one place in the
    // request.
    return {};
}

SceneValue Number(const QString& text) {
    // The point alone decides the type: "2.50" becomes the double 2.5 and " 7 " the whole number
    // 7. Empty text gives 0.
    if (text.contains(u'.'))
        return text.trimmed().toDouble();
    return text.trimmed().toLongLong();
}

}  // namespace

QString RequestText(const SceneCall& call) {
    QString text = u"<invoke name=\""_qs + Escaped(call.Name) + u"\" returntype=\"xml\"><arguments>"_qs;
    for (const SceneValue& value : call.Arguments)
        text += Encoded(value);
    return text + u"</arguments></invoke>"_qs;
}

std::optional<SceneCall> ReadRequest(const QString& text) {
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement() || reader.name() != u"invoke"_qs ||
        !reader.attributes().hasAttribute(u"name"_qs))
        return std::nullopt;
    SceneCall call{reader.attributes().value(u"name"_qs).toString(), {}};
    while (reader.readNextStartElement()) {
        // An unknown element is skipped whole; otherwise the next read would step into its
        // children and take them for children of the root.
        if (reader.name() != u"arguments"_qs) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            // The tag is copied before the text is read, because reading moves the reader on and
            // its name with it.
            const QString tag = reader.name().toString();
            // This reads up to the element's end tag, which leaves the reader ready for the next
            // argument. Text inside nested elements is joined in rather than reported as an error.
            const QString value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (tag == u"true"_qs)
                call.Arguments.emplace_back(true);
            else if (tag == u"false"_qs)
                call.Arguments.emplace_back(false);
            else if (tag == u"number"_qs)
                call.Arguments.push_back(Number(value));
            else if (tag == u"string"_qs)
                call.Arguments.emplace_back(value);
            else
                call.Arguments.emplace_back(std::monostate{});
        }
    }
    // Malformed text also ends the loops above, so the error is checked last and the arguments
    // gathered until then are thrown away.
    if (reader.hasError())
        return std::nullopt;
    return call;
}

SceneArguments CommandArguments(const QString& text) {
    static const QRegularExpression number(u"^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"_qs);
    SceneArguments arguments;
    if (text.isEmpty())
        return arguments;
    // Empty parts count: "a,,3" gives the text "a", an empty text and the number 3. Spaces are
    // allowed around numbers but not around flags, so " true" stays text.
    for (const QString& part : text.split(u',')) {
        if (part.compare(u"true"_qs, Qt::CaseInsensitive) == 0)
            arguments.emplace_back(true);
        else if (part.compare(u"false"_qs, Qt::CaseInsensitive) == 0)
            arguments.emplace_back(false);
        else if (number.match(part).hasMatch())
            arguments.push_back(Number(part));
        else
            arguments.emplace_back(part);
    }
    return arguments;
}

qint64 WholeArgument(const SceneArguments& arguments, std::size_t index) {
    if (index >= arguments.size())
        return 0;
    const SceneValue& value = arguments[index];
    if (const qint64* whole = std::get_if<qint64>(&value))
        return *whole;
    // The fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (const double* fraction = std::get_if<double>(&value))
        return static_cast<qint64>(*fraction);
    if (const QString* text = std::get_if<QString>(&value))
        return text->trimmed().toLongLong();
    // A true flag counts as -1, not 1, so a receiver should test for non-zero.
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? -1 : 0;
    return 0;
}
