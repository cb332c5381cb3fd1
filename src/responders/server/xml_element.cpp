/*
 * Turns a small element tree into XML text and back. Writing recurses from the root through the
 * children, while parsing keeps a stack of the elements still open and hands each finished one to
 * its parent. Attributes and children keep their order, but each element has a single text, so its
 * position among the children is lost.
 */
#include "responders/server/xml_element.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

void Write(QXmlStreamWriter& writer, const XmlElement& element) {
    writer.writeStartElement(element.Name);
    for (const auto& [name, value] : element.Attributes)
        writer.writeAttribute(name, value);
    // The text goes before all children: a parsed <a>x<b/>y</a> holds the text "xy" and is written
    // as <a>xy<b/></a>.
    if (!element.Text.isEmpty())
        writer.writeCharacters(element.Text);
    for (const XmlElement& child : element.Children)
        Write(writer, child);
    writer.writeEndElement();
}

}  // namespace

// Replaces the value in place, so an attribute set twice keeps its first position and is written
// once. Returns the element itself, for chaining.
XmlElement& XmlElement::Set(const QString& name, const QString& value) {
    for (auto& [existing, old] : Attributes) {
        if (existing == name) {
            old = value;
            return *this;
        }
    }
    Attributes.emplace_back(name, value);
    return *this;
}

QString XmlElement::Attribute(const QString& name, const QString& fallback) const {
    for (const auto& [existing, value] : Attributes) {
        if (existing == name)
            return value;
    }
    return fallback;
}

// The result refers to the child stored in `Children`. A further Add to the same parent may move
// the children in memory, so finish with the reference before adding a sibling.
XmlElement& XmlElement::Add(XmlElement child) {
    Children.push_back(std::move(child));
    return Children.back();
}

const XmlElement* XmlElement::Child(const QString& name) const {
    for (const XmlElement& child : Children) {
        if (child.Name == name)
            return &child;
    }
    return nullptr;
}

QString XmlElement::ToXml() const {
    QString text;
    QXmlStreamWriter writer(&text);
    Write(writer, *this);
    return text;
}

std::optional<XmlElement> XmlElement::Parse(const QString& text) {
    QXmlStreamReader reader(text);
    std::vector<XmlElement> open;
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            // With the limit at 64, the 64th nested element is still taken and the 65th start tag
            // ends the parse.
            case QXmlStreamReader::StartElement: {
                // A tree of any depth would be freed by recursion, which a deep enough one overflows.
                if (std::ssize(open) >= kDeepestNesting)
                    return std::nullopt;
                XmlElement element{.Name = reader.name().toString()};
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    element.Attributes.emplace_back(attribute.name().toString(), attribute.value().toString());
                open.push_back(std::move(element));
                break;
            }
            case QXmlStreamReader::Characters:
                if (!open.empty())
                    open.back().Text += reader.text();
                break;
            case QXmlStreamReader::EndElement: {
                // The reader reports an end only for an element it has started, so `open` cannot
                // be empty here.
                XmlElement done = std::move(open.back());
                open.pop_back();
                if (open.empty())
                    root = std::move(done);
                else
                    open.back().Children.push_back(std::move(done));
                break;
            }
            default: break;
        }
    }
    // A root alone is not enough: text after the closed document element is an error that comes
    // when `root` is already set.
    if (reader.hasError() || !root)
        return std::nullopt;
    return root;
}
