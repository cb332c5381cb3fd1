/*
 * Builds HTTP messages as text and takes them apart again from a stream that may arrive in pieces.
 * The factories fill the start line, headers and body, and ToString joins them for sending. Parse
 * goes the other way: its caller keeps the returned text as its buffer and calls again until a
 * message comes back empty.
 */
#include "responders/server/http_message.h"

#include <algorithm>

#include "platform/system/numbers.h"

namespace {

const QString kLineEnd = u"\r\n"_qs;
const QString kBlankLine = u"\r\n\r\n"_qs;

}  // namespace

HttpMessage HttpMessage::Post(const QString& path, const QString& body, const QString& host) {
    HttpMessage message;
    message.command_ = u"POST "_qs + path + u" HTTP/1.1"_qs;
    message.body_ = body;
    message.Add(u"Host"_qs, host);
    // Characters can stand for bytes here because ServerLink writes the text with toLatin1.
    message.Add(u"Content-Length"_qs, QString::number(body.size()));
    return message;
}

HttpMessage HttpMessage::Get(const QString& path, const QString& host) {
    HttpMessage message;
    message.command_ = u"GET "_qs + path + u" HTTP/1.1"_qs;
    message.Add(u"Host"_qs, host);
    return message;
}

HttpMessage HttpMessage::Response(const QString& body) {
    HttpMessage message;
    message.command_ = u"HTTP/1.1 200 OK"_qs;
    message.body_ = body;
    message.Add(u"Content-Length"_qs, QString::number(body.size()));
    return message;
}

void HttpMessage::Add(const QString& name, const QString& value) {
    // The two lists share one index, so they must grow together.
    names_ << name;
    values_ << value;
}

QString HttpMessage::Header(const QString& name) const {
    const qsizetype index = names_.indexOf(name);
    return index < 0 ? QString() : values_[index];
}

QString HttpMessage::ToString() const {
    QString text = command_;
    for (qsizetype i = 0; i < names_.size(); ++i)
        text += kLineEnd + names_[i] + u": "_qs + values_[i];
    return text + kBlankLine + body_;
}

QString HttpMessage::Url() const {
    QString url = command_;
    // "POST /a HTTP/1.1" and "Request-URL: /a" both give "/a"; the second has no "HTTP" to cut at.
    url.remove(u"POST "_qs);
    url.remove(u"Request-URL: "_qs);
    const qsizetype http = url.indexOf(u"HTTP");
    return http < 0 ? url : url.left(http).trimmed();
}

QString HttpMessage::Parse(const QString& text) {
    *this = {};
    const qsizetype end = text.indexOf(kBlankLine);
    if (end < 0)
        return text;
    QStringList lines;
    for (const QString& line : text.left(end).split(kLineEnd)) {
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    if (lines.size() < 2)
        return {};
    // After a status line the second line becomes the command, so a leading "Request-URL: /a" is
    // read through Url and not found by Header.
    const bool statusFirst = lines[0].startsWith(u"HTTP");
    HttpMessage parsed;
    parsed.command_ = statusFirst ? lines[1] : lines[0];
    for (qsizetype i = statusFirst ? 2 : 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(u':');
        // A line without a colon ends the headers, and a Content-Length below it goes unseen.
        if (colon < 0)
            break;
        parsed.Add(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed());
    }
    const QString lengthText = parsed.Header(u"Content-Length"_qs);
    // A length beyond any message is held at that bound, so that it waits for text that the reader drops.
    const int length = RoundHalfToEven(std::min(LeadingNumber(lengthText), double(kLargestHttpMessage) + 1));
    const qsizetype bodyStart = end + kBlankLine.size();
    if (length <= 0) {
        // An explicit 0 is a message without a body, and what follows it is the next message.
        *this = parsed;
        return length == 0 && !lengthText.isEmpty() && lengthText.trimmed().startsWith(u'0') ? text.mid(bodyStart)
                                                                                             : QString();
    }
    // With Content-Length 10 and 4 characters arrived, the whole text goes back, headers included,
    // to be parsed afresh once more has come.
    if (text.size() - bodyStart < length)
        return text;
    parsed.body_ = text.mid(bodyStart, length);
    *this = parsed;
    return text.mid(bodyStart + length);
}
