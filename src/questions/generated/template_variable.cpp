#include "questions/generated/template_variable.h"

namespace {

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
    copy.Evaluated = false;
    copy.Value.clear();
    copy.ChosenItem = -1;
    for (MultiwordItem& item : copy.Items) {
        for (MultiwordPart& part : item.Parts)
            part.Chosen = -1;
    }
    return copy;
}
