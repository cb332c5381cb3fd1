/*
 * Looks up and removes the children of a node and reads its attributes. Children are dereferenced
 * without a check, so none may be null. Positions count from 1, which leaves 0 free to mean that a
 * node is not a child.
 */
#include "questions/generated/xml_node.h"

#include <algorithm>

QString XmlNode::GetAttributeValue(const QString& name) const {
    QString value;
    for (const QString& attribute : Attributes) {
        if (attribute.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QString quoted = attribute.section(u'=', 1, 1);
        // Cuts one character off each end without looking at it; fewer than two characters give an
        // empty value.
        value = quoted.size() >= 2 ? quoted.mid(1, quoted.size() - 2) : QString();
    }
    return value;
}

int XmlNode::IndexOfChild(const XmlNode* child) const {
    if (!child)
        return 0;
    // Compares addresses, so a different node with the same content does not count.
    const auto found = std::ranges::find(Children, child, &std::shared_ptr<XmlNode>::get);
    return found == Children.end() ? 0 : static_cast<int>(found - Children.begin()) + 1;
}

bool XmlNode::HasMoreChildren(const XmlNode* child) const {
    return IndexOfChild(child) == static_cast<int>(Children.size());
}

bool XmlNode::HasChild(const QString& name) const {
    // A child named Step is not found as step here, though GetChild finds it.
    return std::ranges::any_of(Children, [&](const auto& child) { return child->Name == name; });
}

std::shared_ptr<XmlNode> XmlNode::GetChild(const QString& name) const {
    const auto found = std::ranges::find_if(
        Children, [&](const auto& child) { return child->Name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == Children.end() ? nullptr : *found;
}

bool XmlNode::RemoveChild(int position) {
    if (position < 1 || position > static_cast<int>(Children.size()))
        return false;
    // The children behind it move up one position.
    Children.erase(Children.begin() + position - 1);
    return true;
}

bool XmlNode::RemoveChildren(const QString& name) {
    return std::erase_if(Children,
                         [&](const auto& child) { return child->Name.compare(name, Qt::CaseInsensitive) == 0; }) > 0;
}
