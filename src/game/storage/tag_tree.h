#pragma once

#include <QString>

#include <optional>
#include <vector>

/// Nested tag text read whole, so that a tag that begins another's name, or stands in another branch, is never
/// mistaken for it. Line breaks and indentation between tags are ignored; so the text may also be one long line.
struct TagNode {
    QString Tag;
    QString Text;  ///< The value of a leaf, unescaped.
    std::vector<TagNode> Children;
    bool Closed = true;  ///< False for an element that the text ended inside: the text was cut short.

    /// The first child named `tag`, or nothing.
    [[nodiscard]] const TagNode* Child(QStringView tag) const;
    /// The text of the first child named `tag`, or `fallback`.
    [[nodiscard]] QString Value(QStringView tag, const QString& fallback = {}) const;
    /// The first such child's leading number; `fallback` when it is missing or empty.
    [[nodiscard]] int Integer(QStringView tag, int fallback = 0) const;
    [[nodiscard]] double Number(QStringView tag, double fallback = 0) const;
    [[nodiscard]] bool Flag(QStringView tag, bool fallback = false) const;
    /// Every child named `tag`, in order.
    [[nodiscard]] std::vector<const TagNode*> All(QStringView tag) const;
};

/// How deep elements may nest: far more than any file of ours, and little enough that no walk of the tree runs out of
/// stack.
inline constexpr int kDeepestTagNesting = 64;

/// The root holds the top-level elements. Unclosed tags are closed at the end and marked so; a stray closing tag closes
/// up to its opening one, or is ignored. Nothing when elements nest deeper than `kDeepestTagNesting`: such a text is
/// damaged or made to harm, and is read no further.
[[nodiscard]] std::optional<TagNode> ParseTagTree(const QString& text);
