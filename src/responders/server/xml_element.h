#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

/// A small XML element tree that keeps the order of attributes, for the documents exchanged with the devices.
struct XmlElement {
    QString Name;
    std::vector<std::pair<QString, QString>> Attributes;
    QString Text;
    std::vector<XmlElement> Children;

    XmlElement& Set(const QString& name, const QString& value);
    [[nodiscard]] QString Attribute(const QString& name, const QString& fallback = {}) const;
    XmlElement& Add(XmlElement child);
    /// The first child of that name; null when none.
    [[nodiscard]] const XmlElement* Child(const QString& name) const;

    /// The text without declaration or indenting.
    [[nodiscard]] QString ToXml() const;
    /// Far deeper than any document of the devices or the server's preferences.
    static constexpr int kDeepestNesting = 64;
    /// The document element; nullopt when the text is not well-formed or nests deeper than `kDeepestNesting`.
    [[nodiscard]] static std::optional<XmlElement> Parse(const QString& text);
};
