#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/format/layout.h"

namespace dbf {

/// A parsed key expression, bound to the columns of one table. Keys compare bytewise.
class KeyExpression {
public:
    /// Nothing if the text is outside the language (see TagDefinition) or names a field that the table lacks.
    static std::optional<KeyExpression> Parse(std::string_view text, const Layout& layout);

    int KeyLength() const;
    /// The byte that an index leaves off the end of these keys.
    char Padding() const { return type_ == Type::Text || type_ == Type::Logical ? ' ' : '\0'; }

    void AppendKey(std::string_view row, std::string& to) const;
    /// The value in readable form; for a text expression that is the key.
    std::string Text(std::string_view row) const;
    /// The key, or for a text expression the start of a key, that someone who seeks `text` means.
    std::string KeyFromText(std::string_view text) const;

private:
    friend class ExpressionParser;
    enum class Type { Text, Number, Integer, Date, Logical };

    /// One of the pieces that `+` joins, or for the other types the whole value.
    struct Term {
        std::vector<Column> Columns;  ///< More than one only for a sum of numbers.
        int Width = 0;
        int Decimals = 0;
        bool Upper = false;

        double Sum(std::string_view row) const;
        void AppendText(std::string_view row, std::string& to) const;
    };

    KeyExpression(Type type, Term term) : type_(type), terms_{std::move(term)} {}

    Type type_;
    std::vector<Term> terms_;
};

}  // namespace dbf
