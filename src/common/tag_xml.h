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

/// The next `tag` element read as a number: its leading number rounded half to even, `fallback` when the element is
/// missing or empty.
[[nodiscard]] int GetXmlInteger(TagReader& reader, const QString& tag, int fallback);
/// The next `tag` element read as a flag: "True" or "False" in any case, or a number (0 is false); false for anything
/// else; `fallback` when the element is missing or empty.
[[nodiscard]] bool GetXmlBoolean(TagReader& reader, const QString& tag, bool fallback);

/// Writes nested tag lines, each opened tag indenting what follows by five blanks. Lines end in CR LF. Values are
/// written as given: escape free text with `EscapeTagText` first.
class TagWriter {
public:
    void Open(const QString& tag);
    /// Closes the innermost open tag, which must be `tag`; an unbalanced close leaves the indent at none.
    void Close(const QString& tag);
    void Element(const QString& tag, const QString& value);
    void Element(const QString& tag, int value) { Element(tag, QString::number(value)); }
    void Element(const QString& tag, bool value) { Element(tag, value ? u"True"_qs : u"False"_qs); }
    void Element(const QString& tag, const char* value) = delete;

    [[nodiscard]] const QString& Text() const { return text_; }

private:
    QString indent_;
    QString text_;
};

/// Free text for a tag value: "&", "<" and ">" become entities, and so does any character outside Windows-1252, so
/// that the text survives any of the suite's files.
[[nodiscard]] QString EscapeTagText(const QString& text);
/// Undoes `EscapeTagText`; unknown entities stay as they stand.
[[nodiscard]] QString UnescapeTagText(const QString& text);

[[nodiscard]] QString MakeXmlElement(const QString& tag, const QString& value, const QString& indentation = {});

/// One element and CR LF. A flag is written "True" or "False".
[[nodiscard]] QString MakeXmlLine(const QString& tag, const QString& value);
[[nodiscard]] QString MakeXmlLine(const QString& tag, int value);
[[nodiscard]] QString MakeXmlLine(const QString& tag, double value);
[[nodiscard]] QString MakeXmlLine(const QString& tag, bool value);
QString MakeXmlLine(const QString& tag, const char* value) = delete;
