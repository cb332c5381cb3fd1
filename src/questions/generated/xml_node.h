#pragma once

#include <QStringList>

#include <memory>
#include <vector>

/// A small tree of named nodes with attribute texts such as `name="value"`, for XML-like data held in memory.
class XmlNode {
public:
    QString Name;
    std::vector<std::shared_ptr<XmlNode>> Children;
    QStringList Attributes;

    /// The value of the last attribute of that name in any letter case, without its quotes; empty when there is none.
    [[nodiscard]] QString GetAttributeValue(const QString& name) const;
    /// Whether the node is the last child. A node that is no child counts as the last of none.
    [[nodiscard]] bool HasMoreChildren(const XmlNode* child) const;
    /// Names in exact case.
    [[nodiscard]] bool HasChild(const QString& name) const;
    /// The first child of the name in any letter case, or null.
    [[nodiscard]] std::shared_ptr<XmlNode> GetChild(const QString& name) const;
    /// From 1; false, removing nothing, outside the children.
    bool RemoveChild(int position);
    /// Every child of the name in any letter case; whether there was one.
    bool RemoveChildren(const QString& name);

private:
    /// From 1; 0 for null or a node that is not a child.
    [[nodiscard]] int IndexOfChild(const XmlNode* child) const;
};
