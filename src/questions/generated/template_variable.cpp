/*
 * Translates variable kinds to and from their stored names, and keeps a variable's definition
 * apart from what one problem worked out. ForgetValue resets the results and SameDefinition
 * compares the rest, so a new field belongs in exactly one of them.
 */
#include "questions/generated/template_variable.h"

#include <algorithm>

namespace {

// Both directions read this table; a kind without a row is written as UNKNOWN and not recognised
// when read.
constexpr std::pair<VariableKind, const char16_t*> kNames[] = {
    {VariableKind::Numeric, u"NUMERIC"},       {VariableKind::Operator, u"OPERATOR"},
    {VariableKind::SingleWord, u"SINGLEWORD"}, {VariableKind::MultiWord, u"MULTIWORD"},
    {VariableKind::ExpWord, u"EXPWORD"},
};

}  // namespace

VariableKind KindFromName(QStringView name) {
    for (const auto& [kind, text] : kNames) {
        if (name.compare(QStringView(text), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return VariableKind::Unknown;
}

QString KindName(VariableKind kind) {
    for (const auto& [known, text] : kNames) {
        if (known == kind)
            return QString::fromUtf16(text);
    }
    return u"UNKNOWN"_qs;
}

TemplateVariable TemplateVariable::Unevaluated() const {
    TemplateVariable copy = *this;
    copy.ForgetValue();
    return copy;
}

// Puts each result field back to its default, down to the chosen form in each part. WrittenLike
// stays, being part of the definition.
void TemplateVariable::ForgetValue() {
    Evaluated = false;
    Value.clear();
    ChosenItem = -1;
    Decimals.reset();
    for (MultiwordItem& item : Items) {
        for (MultiwordPart& part : item.Parts)
            part.Chosen = -1;
    }
}

bool TemplateVariable::SameDefinition(const TemplateVariable& other) const {
    // Items cannot be compared with ==, because their parts also hold Chosen, which is a result.
    const auto sameValues = [](const MultiwordItem& a, const MultiwordItem& b) {
        return std::ranges::equal(a.Parts, b.Parts, {}, &MultiwordPart::Values, &MultiwordPart::Values);
    };
    return Name == other.Name && Kind == other.Kind && IsAnswerVar == other.IsAnswerVar && Round == other.Round &&
           Expression == other.Expression && Operators == other.Operators && Conditions == other.Conditions &&
           Values == other.Values && Keys == other.Keys && std::ranges::equal(Items, other.Items, sameValues) &&
           WrittenLike == other.WrittenLike;
}
