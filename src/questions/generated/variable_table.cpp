/*
 * Keeps the table of template variables, gives each a value by its kind and puts the values into
 * texts. ResetVariables fills the table without values; EvaluateVariable then works out one slot
 * on demand, or EvaluateAllVariables the whole table. A text may name other variables, so
 * ReplaceVariablesWithValue calls EvaluateVariable in its turn, with the depth it was given. The
 * Evaluated flag of each slot ties this together: a value once drawn stays the same for later
 * references until the table is reset.
 */
#include <algorithm>

#include "questions/generated/expression_error.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/expression_text.h"

// The variable table: each variable is worked out when first needed, by its kind.

int ExpressionEvaluator::FindVariable(QStringView name) const {
    for (size_t slot = 0; slot < variables_.size(); ++slot) {
        if (variables_[slot].Name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(slot);
    }
    return -1;
}

void ExpressionEvaluator::ClearVariables() {
    // cleared_ keeps the last table that was not empty, so clearing twice in a row does not lose
    // it for ResetVariables.
    if (!variables_.empty())
        cleared_ = std::move(variables_);
    variables_.clear();
}

void ExpressionEvaluator::ResetVariables(const TemplateVariables& variables, size_t from) {
    from = std::min(from, variables_.size());
    // A cleared table of the same size is taken back, as its definitions may match and then need
    // no copying.
    if (from == 0 && variables_.empty() && cleared_.size() == variables.size())
        std::swap(variables_, cleared_);
    // The sizes are compared first, as std::equal reads variables.size() slots behind from: with
    // from 2 and three variables the table must hold five.
    const bool same =
        variables_.size() == from + variables.size() &&
        std::equal(variables.begin(), variables.end(), variables_.begin() + static_cast<qsizetype>(from),
                   [](const TemplateVariable& a, const TemplateVariable& b) { return a.SameDefinition(b); });
    if (same) {
        for (size_t slot = from; slot < variables_.size(); ++slot)
            variables_[slot].ForgetValue();
        return;
    }
    // from is at most the present size, so this only cuts; the slots before it keep their values.
    variables_.resize(from);
    for (const TemplateVariable& variable : variables)
        variables_.push_back(variable.Unevaluated());
}

bool ExpressionEvaluator::AllVariablesEvaluated() const {
    return std::ranges::all_of(variables_, &TemplateVariable::Evaluated);
}

void ExpressionEvaluator::EvaluateVariable(int slot, int depth) {
    try {
        EnterLevel(depth, u"EvaluateFunc"_qs);
        if (!variables_.at(slot).Evaluated)
            EvaluateVariableKind(slot, depth);
    } catch (const ExpressionError& error) {
        RaiseNestedError(&error, u"EvaluteVariable"_qs,
                         u"Error evaluating variable %1 @ %2"_qs.arg(variables_[slot].Name).arg(slot + 1));
    }
}

void ExpressionEvaluator::EvaluateVariableKind(int slot, int depth) {
    // Gives an index from 0: for a count of 4 it asks for a number from 1 to 4 and takes 1 off. A
    // count of 0 faults before any draw.
    const auto pick = [this](qsizetype count) {
        if (count < 1)
            ThrowMathFault(MathFault::SubscriptOutOfRange);
        return ToInt16(RandomInteger(1, static_cast<double>(count))) - 1;
    };
    const TemplateVariable& variable = variables_[slot];
    switch (variable.Kind) {
        case VariableKind::Numeric: {
            const double step = EvaluateNumber(variable.Round, depth);
            const double value = EvaluateNumber(variables_[slot].Expression, depth);
            const double rounded = RoundToMultiple(value, step);
            // The digits behind the point of the step decide how the value is written: a step text
            // ending in .25 gives 2 decimals, so 1.5 is written with two.
            const QString stepText = NumberText(step);
            const qsizetype point = stepText.indexOf(u'.');
            const auto decimals = point < 0 ? 0 : static_cast<int>(stepText.size() - point - 1);
            TemplateVariable& numeric = variables_[slot];
            numeric.Value = decimals > 0 ? FormatFixedDecimals(rounded, decimals) : NumberText(rounded);
            // A step that is not whole yet has no point in its text, as in exponent form, leaves
            // the decimals unknown.
            numeric.Decimals = decimals > 0 || step == Floor(step) ? std::optional(decimals) : std::nullopt;
            // Takes over the form of another numeric variable, which must be evaluated first to
            // have one. The number stays the one rounded to this variable's own step: 3 beside a
            // variable with 2 decimals is written with two.
            if (!numeric.WrittenLike.isEmpty()) {
                if (const int like = FindVariable(numeric.WrittenLike);
                    like >= 0 && like != slot && variables_[like].Kind == VariableKind::Numeric) {
                    EvaluateVariable(like, depth);
                    if (const std::optional<int> form = variables_[like].Decimals; form && form != numeric.Decimals) {
                        numeric.Value = *form > 0 ? FormatFixedDecimals(rounded, *form) : NumberText(ToInt32(rounded));
                        numeric.Decimals = form;
                    }
                }
            }
            break;
        }
        case VariableKind::Operator: {
            std::vector<int> candidates;
            if (variable.Conditions.empty()) {
                for (const OperatorChoice& choice : variable.Operators) {
                    if (choice.Enabled)
                        candidates.push_back(choice.Code);
                }
            } else {
                // The first condition whose expression comes to 0 supplies the operators; when
                // none does, that is a fault. The search runs on a copy, so it does not depend on
                // the table while expressions are evaluated.
                const std::vector<OperatorCondition> conditions = variable.Conditions;
                const auto taken = std::ranges::find_if(conditions, [&](const OperatorCondition& condition) {
                    return ToInt16(EvaluateNumber(condition.Expression, depth)) == 0;
                });
                if (taken == conditions.end())
                    ThrowMathFault(MathFault::SubscriptOutOfRange);
                candidates = taken->Operators;
            }
            variables_[slot].Value = OperatorText(candidates[pick(std::ssize(candidates))]);
            break;
        }
        case VariableKind::SingleWord: variables_[slot].Value = variable.Values[pick(variable.Values.size())]; break;
        case VariableKind::MultiWord: {
            TemplateVariable& multi = variables_[slot];
            multi.ChosenItem = pick(std::ssize(multi.Items));
            // Each part draws its own value. One with a single value or none gets 0 without a
            // draw, and an empty one faults only when a text refers to it.
            for (MultiwordPart& part : multi.Items[multi.ChosenItem].Parts)
                part.Chosen = part.Values.size() <= 1 ? 0 : pick(part.Values.size());
            break;
        }
        case VariableKind::ExpWord: {
            const QString expression = variable.Expression;
            variables_[slot].Value = EvaluateText(expression, depth);
            break;
        }
        case VariableKind::Unknown: break;
    }
    // Set last, so a variable whose evaluation threw is worked out anew when next needed.
    variables_[slot].Evaluated = true;
}

void ExpressionEvaluator::EvaluateAllVariables() {
    const auto pass = [this](auto wanted) {
        for (size_t slot = 0; slot < variables_.size(); ++slot) {
            if (!variables_[slot].Evaluated && wanted(variables_[slot].Kind))
                EvaluateVariable(static_cast<int>(slot), 0);
        }
    };
    // Operators go first, then the other kinds that are not numeric, then the numeric ones. A
    // variable that an earlier one has already pulled in is skipped.
    pass([](VariableKind kind) { return kind == VariableKind::Operator; });
    pass([](VariableKind kind) { return kind != VariableKind::Numeric; });
    pass([](VariableKind) { return true; });
}

namespace {

/// Where "[" + name + "]" first stands in the text from `from` on, or -1.
qsizetype FindReference(QStringView text, QStringView name, qsizetype from = 0) {
    for (qsizetype at = text.indexOf(u'[', from); at >= 0; at = text.indexOf(u'[', at + 1)) {
        const qsizetype close = at + 1 + name.size();
        // Names match in exact case here, unlike in FindVariable. For the text a[xy] and the name
        // xy, at is 1 and close is 4, the last character.
        if (close < text.size() && text[close] == u']' && text.mid(at + 1, name.size()) == name)
            return at;
    }
    return -1;
}

/// Replaces every "[" + name + "]" from left to right, as QString::replace does, without building the reference.
void ReplaceReferences(QString& text, QStringView name, QStringView value) {
    qsizetype at = FindReference(text, name);
    if (at < 0)
        return;
    QString result;
    qsizetype done = 0;
    for (; at >= 0; at = FindReference(text, name, done)) {
        result += QStringView(text).mid(done, at - done);
        result += value;
        // Goes on behind the reference, so the inserted value is not searched: a value of [x] for
        // x cannot loop. The 2 counts the brackets.
        done = at + name.size() + 2;
    }
    result += QStringView(text).mid(done);
    text = result;
}

}  // namespace

QString ExpressionEvaluator::ReplaceVariablesWithValue(QString text, bool evaluate, int depth) {
    EnterLevel(depth, u"ReplaceVariablesWithValue"_qs);
    // A text that is one reference, as answers and sort values mostly are, is its variable's value, unless that
    // value names variables in its turn. Only the first variable of that name can touch it, as a keyed name holds a
    // point and this one none; a MULTIWORD one goes the long way, as it is evaluated and then left.
    if (shortcuts_ && IsVariableRef(text) && depth + 1 < kDepthLimit) {
        const QStringView name = QStringView(text).mid(1, text.size() - 2);
        if (!name.contains(u'[') && !name.contains(u'.')) {
            const auto found = std::ranges::find(variables_, name, &TemplateVariable::Name);
            if (found == variables_.end())
                return text;
            const auto slot = static_cast<int>(found - variables_.begin());
            if (found->Kind != VariableKind::MultiWord) {
                if (evaluate)
                    EvaluateVariable(slot, depth);
                if (!variables_[slot].Value.contains(u'['))
                    return variables_[slot].Value;
            }
        }
    }
    // One pass in slot order: a value that names a later variable is resolved when that one's turn
    // comes, while the name of an earlier one stays in the text.
    for (size_t slot = 0; slot < variables_.size(); ++slot) {
        // Most texts name few variables, and many none.
        if (!text.contains(u'['))
            break;
        const QString name = variables_[slot].Name;
        if (!text.contains(name))
            continue;
        // Only the plain reference triggers evaluation. A keyed one such as [name.key] needs a
        // choice made before.
        if (evaluate && FindReference(text, name) >= 0)
            EvaluateVariable(static_cast<int>(slot), depth);
        const TemplateVariable& variable = variables_[slot];
        if (variable.Kind != VariableKind::MultiWord) {
            ReplaceReferences(text, name, variable.Value);
            // Values that name other variables more than once each could otherwise double the text at every step.
            CheckLength(text, true);
            continue;
        }
        for (qsizetype key = 0; key < variable.Keys.size(); ++key) {
            const QString keyed = name + u'.' + variable.Keys[key];
            if (FindReference(text, keyed) < 0)
                continue;
            if (variable.ChosenItem < 0 || variable.ChosenItem >= std::ssize(variable.Items))
                ThrowMathFault(MathFault::SubscriptOutOfRange);
            const MultiwordItem& item = variable.Items[variable.ChosenItem];
            // The part at the same position as the key supplies the value, so an item with fewer
            // parts than keys faults here.
            if (key >= std::ssize(item.Parts) || item.Parts[key].Chosen < 0 ||
                item.Parts[key].Chosen >= item.Parts[key].Values.size())
                ThrowMathFault(MathFault::SubscriptOutOfRange);
            ReplaceReferences(text, keyed, item.Parts[key].Values[item.Parts[key].Chosen]);
        }
    }
    return text;
}
