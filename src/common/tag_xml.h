#pragma once

#include <QStringList>

// The tagged text of print schemes, backup profiles and activities. It only looks like XML: nothing is escaped, and
// an opening tag matches by prefix. Stored files rely on both, so an XML parser must not be used in its place.

/// Reads elements in the order they stand. Searches are case-sensitive.
class TagReader {
public:
    explicit TagReader(QString text) : text_(std::move(text)) {}

    /// The value of the next `tag` element, or `fallback` when that is absent, unclosed or written `<tag/>`. After an
    /// absent one the reader is exhausted and finds nothing more.
    [[nodiscard]] QString Next(const QString& tag, const QString& fallback = {});
    /// The further values of `tag`, up to the first empty one.
    [[nodiscard]] QStringList Remaining(const QString& tag);

    [[nodiscard]] bool Exhausted() const { return position_ < 0; }

private:
    QString text_;
    qsizetype position_ = 0;
};

/// The value of the first `tag` element of `text`.
[[nodiscard]] QString GetXmlValue(const QString& text, const QString& tag, const QString& fallback = {});

[[nodiscard]] QString MakeXmlElement(const QString& tag, const QString& value, const QString& indentation = {});

/// One element and CR LF. A flag is written "True" or "False".
[[nodiscard]] QString MakeXmlLine(const QString& tag, const QString& value);
[[nodiscard]] QString MakeXmlLine(const QString& tag, int value);
[[nodiscard]] QString MakeXmlLine(const QString& tag, double value);
[[nodiscard]] QString MakeXmlLine(const QString& tag, bool value);
QString MakeXmlLine(const QString& tag, const char* value) = delete;
