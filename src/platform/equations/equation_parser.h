#pragma once

#include <vector>

#include "platform/equations/equation_tokens.h"

struct EquationNode {
    enum class Type {
        Row,       ///< Parts side by side. Without parts it is nothing.
        Lines,     ///< Parts one below the other.
        Sign,      ///< Text, in its Role.
        Blank,     ///< A little room.
        Hole,      ///< A place that is still to be filled.
        Fraction,  ///< Numerator, denominator.
        Scripts,   ///< Base, subscript, superscript; each may be nothing.
        Root,      ///< Radicand, index; the index may be nothing.
        Brackets,  ///< One part, between the two characters of Text.
        Bar,       ///< One part.
        Arrow,     ///< One part.
    };

    Type Is = Type::Row;
    std::vector<EquationNode> Parts{};
    QString Text{};
    SignRole Role = SignRole::Plain;

    [[nodiscard]] bool IsNothing() const { return Is == Type::Row && Parts.empty(); }
};

struct ParsedEquation {
    EquationNode Root{};
    /// The first thing that is wrong, as a sentence. Root is usable all the same.
    QString Problem{};
};

/// The length of the source and the depth of the tree are limited, so the result is safe to walk by recursion.
[[nodiscard]] ParsedEquation ParseEquation(const QString& source);
