#pragma once

#include <QStringList>

#include <optional>
#include <vector>

// The variables of a problem template, as the template text stores them and as the evaluator fills them in.

enum class VariableKind { Unknown = 0, Numeric = 1, Operator = 2, SingleWord = 3, MultiWord = 4, ExpWord = 5 };

/// "numeric", "operator", "singleword", "multiword", "expword" in any letter case; Unknown for any other name.
VariableKind KindFromName(QStringView name);
/// "NUMERIC" … "EXPWORD", "UNKNOWN".
QString KindName(VariableKind kind);

struct OperatorChoice {
    int Code = 0;  ///< See OperatorCode.
    bool Enabled = true;
    bool operator==(const OperatorChoice&) const = default;
};

/// Operators that an OPERATOR variable picks from when the condition's expression is 0.
struct OperatorCondition {
    QString Expression;
    std::vector<int> Operators;
    bool operator==(const OperatorCondition&) const = default;
};

/// One part of a MULTIWORD item: forms of one word, of which one is chosen.
struct MultiwordPart {
    QStringList Values;
    int Chosen = -1;  ///< Into Values, once evaluated.
    bool operator==(const MultiwordPart&) const = default;
};

/// One item of a MULTIWORD variable, a part for each key.
struct MultiwordItem {
    std::vector<MultiwordPart> Parts;
    bool operator==(const MultiwordItem&) const = default;
};

struct TemplateVariable {
    QString Name;
    VariableKind Kind = VariableKind::Unknown;
    bool IsAnswerVar = false;
    QString Round;                              ///< NUMERIC: the rounding step, an expression.
    QString Expression;                         ///< NUMERIC: the value; EXPWORD: a text-mode expression.
    std::vector<OperatorChoice> Operators;      ///< OPERATOR without conditions.
    std::vector<OperatorCondition> Conditions;  ///< OPERATOR: the first whose expression is 0 is taken.
    QStringList Values;                         ///< SINGLEWORD.
    QStringList Keys;                           ///< MULTIWORD: a name for each part, as in [fruit.plural].
    std::vector<MultiwordItem> Items;           ///< MULTIWORD.
    /// NUMERIC: another NUMERIC variable whose form the value is written in, its decimals rounded half to even or
    /// filled with zeros, as a wrong answer takes the form of the value it stands in for. Never stored.
    QString WrittenLike;

    // What the evaluator works out for one problem; never stored.
    bool Evaluated = false;
    QString Value;
    int ChosenItem = -1;  ///< MULTIWORD: into Items.
    /// NUMERIC: the decimals the value is written with; none when its step is neither whole nor has decimals.
    std::optional<int> Decimals;

    /// The same, without what one problem filled in.
    TemplateVariable Unevaluated() const;
    /// Drops what one problem filled in.
    void ForgetValue();
    /// Equal but for what one problem filled in.
    bool SameDefinition(const TemplateVariable& other) const;
    bool operator==(const TemplateVariable&) const = default;
};

using TemplateVariables = std::vector<TemplateVariable>;
