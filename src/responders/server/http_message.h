#pragma once

#include <QString>
#include <QStringList>

/// The most that one message of the link may take, headers and body: far more than any screen.
inline constexpr qsizetype kLargestHttpMessage = qsizetype(1) << 20;

/// The preferences file's attribute, beside the port, with the secret of a server of our own; and the header in
/// which the program's registration carries it. A server that names no secret is sent none.
inline constexpr auto kServiceKeyAttribute = u"service_key";
inline constexpr auto kServiceKeyHeader = u"Service-Key";

/// The Request-ID of the messages that the server sends for itself, which nobody answers: no device's request carries
/// it.
inline constexpr auto kServersOwnRequestId = u"4314";

/// One message of the small part of HTTP that the wireless server speaks: a start line, headers in the order added
/// (a name may repeat; names match case by case), and a body measured by Content-Length. Text is one byte a character.
class HttpMessage {
public:
    /// "POST path HTTP/1.1" with Host and Content-Length headers.
    [[nodiscard]] static HttpMessage Post(const QString& path, const QString& body, const QString& host);
    /// "GET path HTTP/1.1" with a Host header and no body.
    [[nodiscard]] static HttpMessage Get(const QString& path, const QString& host);
    /// "HTTP/1.1 200 OK" with a Content-Length header.
    [[nodiscard]] static HttpMessage Response(const QString& body);

    void Add(const QString& name, const QString& value);
    /// The first header of that name; empty when none.
    [[nodiscard]] QString Header(const QString& name) const;

    [[nodiscard]] const QString& Command() const { return command_; }
    [[nodiscard]] const QString& Body() const { return body_; }
    [[nodiscard]] bool IsEmpty() const { return command_.isEmpty() && body_.isEmpty(); }

    /// The text on the wire: start line, headers, an empty line, the body.
    [[nodiscard]] QString ToString() const;
    /// The path of a request line, or of a "Request-URL: " line.
    [[nodiscard]] QString Url() const;

    /// Parses the first message of `text` into this one and returns what follows it. When the message is not complete
    /// yet, this one becomes empty and `text` comes back unchanged. A header block of fewer than two lines is dropped.
    [[nodiscard]] QString Parse(const QString& text);

private:
    QString command_;
    QString body_;
    QStringList names_;
    QStringList values_;
};
