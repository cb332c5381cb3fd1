#include "questions/generated/expression_evaluator.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/system/random_source.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/expression_text.h"

namespace {

/// Calls in one text, so that a function whose value names another cannot go on for ever.
constexpr int kMostCallsInText = 10000;
/// Parsed texts without references that are kept, and how deep their trees may be: a kept tree is used only where
/// parsing it afresh could not reach the depth limit.
constexpr qsizetype kMostPureTrees = 4096;
constexpr int kMostPureTreeHeight = 20;

double Constant(const QString& name) {
    if (name == u"PI")
        return 3.14159265358979;
    if (name == u"e")
        return 2.71828182845905;
    throw ExpressionError(kEvaluatorError, {}, u"Constnat \"%1\" doesn't exist"_qs.arg(name));
}

}  // namespace

bool ContinuesChain(const ParseNode& node) {
    const ParseNode* left = node.Left.get();
    return left && !left->IsLeaf() && !left->HasParentheses &&
           OperatorLevel(left->Operator) == OperatorLevel(node.Operator);
}

namespace {

/// The details that quote the text they worked on.
constexpr std::array kQuotingDetails = {u"Error parsing expression: ", u"Error evaluating function: ",
                                        u"Error evaluating expression: "};

/// The text that a detail quotes, or nothing.
std::optional<QStringView> QuotedBy(QStringView detail) {
    for (const char16_t* prefix : kQuotingDetails) {
        if (detail.startsWith(QStringView(prefix)))
            return detail.mid(QStringView(prefix).size());
    }
    return std::nullopt;
}

/// The last line of a chain, without its number.
QStringView LastLine(const QString& chain) {
    QStringView line = QStringView(chain).mid(chain.lastIndexOf(u"\r\n"_qs) + 1).trimmed();
    const qsizetype blank = line.indexOf(u' ');
    return blank > 0 && std::ranges::all_of(line.first(blank), [](QChar c) { return c.isDigit(); })
               ? line.mid(blank + 1)
               : line;
}

/// How much of a long text a line keeps when a line further out quotes the whole: its start and its end.
constexpr qsizetype kQuoteEnds = 40;

}  // namespace

ExpressionError ExpressionEvaluator::NestedError(const ExpressionError* pending, const QString& label,
                                                 const QString& detail) {
    if (pending && (!pending->Source.isEmpty() || !pending->Description.isEmpty())) {
        // Each text is quoted once. A line that would quote what the last quote quoted says only where it was; a line
        // that quotes a text around the last quote takes its place, but for the first quote, the text where it went
        // wrong, which keeps only its ends when it is long.
        QStringList lines = pending->Description.split(u"\r\n"_qs);
        QString said = detail;
        if (const std::optional<QStringView> quoted = QuotedBy(detail)) {
            const auto quoting = [](const QString& line) { return QuotedBy(LastLine(line)).has_value(); };
            const auto first = std::ranges::find_if(lines, quoting);
            const auto last = std::ranges::find_if(lines.rbegin(), lines.rend(), quoting);
            if (last != lines.rend()) {
                QString& line = *last;
                const QStringView before = *QuotedBy(LastLine(line));
                if (*quoted == before) {
                    said = detail.chopped(quoted->size() + 2);
                } else if (quoted->contains(before)) {
                    const qsizetype size = before.size();
                    if (&line != &*first)
                        line.chop(size + 2);
                    else if (size > 2 * kQuoteEnds + 1)
                        line =
                            line.chopped(size) + line.right(size).left(kQuoteEnds) + u'\u2026' + line.right(kQuoteEnds);
                }
            }
        }
        const QString number = QString::number(++errorLine_) + u' ';
        return ExpressionError(pending->Number, pending->Source + u"\r\n"_qs + number + label,
                               lines.join(u"\r\n"_qs) + u"\r\n"_qs + number + said);
    }
    errorLine_ = 1;
    return ExpressionError(1, u"1 "_qs + label, u"1 "_qs + detail);
}

void ExpressionEvaluator::RaiseNestedError(const ExpressionError* pending, const QString& label,
                                           const QString& detail) {
    throw NestedError(pending, label, detail);
}

void ExpressionEvaluator::EnterLevel(int& depth, const QString& label) {
    if (depth >= kDepthLimit)
        RaiseNestedError(nullptr, label, u"Out of stack space"_qs);
    // Each expression that a caller asks for is worked out within a bound of steps.
    if (depth == 0)
        steps_ = 0;
    CountStep(label);
    ++depth;
}

void ExpressionEvaluator::CountStep(const QString& label) {
    if (++steps_ > kMostSteps)
        RaiseNestedError(nullptr, label, u"The expression took more than %L1 steps to work out"_qs.arg(kMostSteps));
}

void ExpressionEvaluator::CheckLength(const QString& text, bool grown) const {
    if (!grown && text.size() > kLongestExpression)
        throw ExpressionError(
            kEvaluatorError, {},
            u"The expression is %L1 characters long, more than the %L2 that an expression may have"_qs.arg(text.size())
                .arg(kLongestExpression));
    if (text.size() > kLongestWorkingText)
        throw ExpressionError(
            kEvaluatorError, {},
            u"The expression grew to more than %L1 characters as it was worked out"_qs.arg(kLongestWorkingText));
}

std::unique_ptr<ParseNode> CopyTree(const ParseNode& node) {
    auto copy = std::make_unique<ParseNode>();
    copy->Value = node.Value;
    copy->Operator = node.Operator;
    copy->HasParentheses = node.HasParentheses;
    if (node.Left)
        copy->Left = CopyTree(*node.Left);
    if (node.Right)
        copy->Right = CopyTree(*node.Right);
    return copy;
}

double ExpressionEvaluator::RandomInteger(double a, double b) {
    // The old run time's single-precision draw: 24 bits in [0, 1).
    const double r = random_.Integer(0, (1 << 24) - 1) / double(1 << 24);
    return std::floor(a + (b + 1 - a) * r);
}

int ExpressionEvaluator::RandomWhole(int low, int high) {
    return static_cast<int>(RandomInteger(low, high));
}

double ExpressionEvaluator::EvaluateNumber(const QString& text, int depth) {
    CheckLength(text);
    try {
        EnterLevel(depth, u"EvaluateExpression"_qs);
        return Evaluate(text, depth);
    } catch (const ExpressionError& error) {
        RaiseNestedError(&error, u"EvaluateExpression"_qs, u"Error evaluating expression: "_qs + text);
    }
}

QString ExpressionEvaluator::EvaluateText(const QString& text, int depth) {
    CheckLength(text);
    try {
        EnterLevel(depth, u"EvaluateExpression"_qs);
        return EvaluateTextInside(text, depth);
    } catch (const ExpressionError& error) {
        RaiseNestedError(&error, u"EvaluateExpression"_qs, u"Error evaluating expression: "_qs + text);
    }
}

double ExpressionEvaluator::Evaluate(const QString& text, int depth) {
    EnterLevel(depth, u"EvaluateFunc"_qs);
    if (IsNumberText(text))
        return NumberFromText(text);  // As its parse would give, without the work.
    if (const std::optional<double> value = ValueOfBareReference(text, depth))
        return *value;
    if (const std::shared_ptr<const ParsedExpression> parsed = ParsedFor(text, kDepthLimit - depth))
        return EvaluateParsed(*parsed, depth);
    const std::unique_ptr<ParseNode> tree = Parse(text, depth);
    return EvaluateTree(*tree, depth);
}

std::optional<double> ExpressionEvaluator::ValueOfBareReference(const QString& text, int depth) {
    // "[name]" of a variable that has a number for its value: what parsing would put in its place, read at once. Near
    // the depth limit, or for anything less plain, the parser does it and fails as it would.
    if (depth + 2 >= kDepthLimit || text.size() < 2 || text.front() != u'[' || text.back() != u']')
        return std::nullopt;
    const QStringView name = QStringView(text).mid(1, text.size() - 2);
    for (const QChar c : name) {
        if (c == u'[' || c == u']' || c == u'(' || c == u')' || c == u'@' || IsWhitespaceChar(c))
            return std::nullopt;
    }
    const auto found = std::ranges::find_if(
        variables_, [&](const TemplateVariable& variable) { return variable.Evaluated && variable.Name == name; });
    if (found == variables_.end())
        return std::nullopt;
    if (!found->Value.contains(u'~') && IsNumberText(found->Value))
        return NumberFromText(found->Value);
    // An expression for a value, as an EXPWORD variable holds: the parser works out that text, which draws nothing,
    // so the value that it gave before holds.
    if (!shortcuts_ || !IsPlainTextShort(found->Value, depth))
        return std::nullopt;
    if (const double* known = recentPlainValues_.Find(found->Value))
        return *known;
    const auto known = plainValues_.constFind(found->Value);
    if (known == plainValues_.cend())
        return std::nullopt;
    recentPlainValues_.Put(found->Value, *known);
    return *known;
}

QString ExpressionEvaluator::EvaluateTextInside(QString text, int depth) {
    EnterLevel(depth, u"EvaluateFunc"_qs);
    EvaluateAllFunctions(text, depth);
    return ReplaceVariablesWithValue(text, true, depth);
}

std::unique_ptr<ParseNode> ExpressionEvaluator::Parse(const QString& source, int depth) {
    CheckLength(source);
    QString text = source;
    bool unwrapped = false;
    try {
        EnterLevel(depth, u"ParseExpression"_qs);
        text = RemoveSpaces(text);
        CheckParentheses(text);
        if (IsEnclosedInParens(text)) {
            if (text.size() < 2)
                ThrowMathFault(MathFault::InvalidArgument);
            text = text.mid(1, text.size() - 2);
            unwrapped = true;
        }
    } catch (const ExpressionError& error) {
        RaiseNestedError(&error, u"ParseExpression"_qs, u"Error parsing expression: "_qs + text);
    }
    return ParseAfterUnwrapping(std::move(text), unwrapped, depth);
}

std::unique_ptr<ParseNode> ExpressionEvaluator::ParseAfterUnwrapping(QString text, bool unwrapped, int depth,
                                                                     std::optional<int> callsDone) {
    try {
        if (callsDone)
            EvaluateFunctionsFrom(text, text.lastIndexOf(u'@'), *callsDone, depth + 1);
        else
            EvaluateAllFunctions(text, depth);
        SubstituteEvaluatedVariables(text);
        // From here on a text without references parses the same whenever it comes, so its tree is kept.
        const bool pure = !text.contains(u'[');
        if (pure && depth + kMostPureTreeHeight < kDepthLimit) {
            if (const auto kept = pureTrees_.constFind(text); kept != pureTrees_.cend()) {
                std::unique_ptr<ParseNode> copy = CopyTree(**kept);
                copy->HasParentheses = !copy->IsLeaf() && unwrapped;
                return copy;
            }
        }
        const auto keep = [&](QStringView key, const std::unique_ptr<ParseNode>& tree, int height) {
            if (!pure || depth + kMostPureTreeHeight >= kDepthLimit || height >= kMostPureTreeHeight)
                return;
            if (pureTrees_.size() >= kMostPureTrees)
                pureTrees_.clear();
            pureTrees_.insert(key.toString(), CopyTree(*tree));
        };
        auto node = std::make_unique<ParseNode>();
        QString asNumber = text;
        asNumber.replace(u'~', u'-');
        if (IsVariableRef(text) || IsNumberText(asNumber)) {
            node->Value = IsVariableRef(text) ? text : asNumber;
            keep(text, node, 0);
            return node;
        }
        text = MarkUnaryMinus(text);
        for (int level = 1; level >= 0; --level) {
            const std::vector<std::pair<int, int>> chain = OperatorChainOfLevel(text, level);
            if (chain.empty())
                continue;
            // Each operation takes what the ones before it made as its left operand, at this same level.
            node = Parse(text.left(chain.front().first - 1), depth);
            int height = node->Depth();
            for (size_t k = 0; k < chain.size(); ++k) {
                const auto [at, code] = chain[k];
                const qsizetype end = k + 1 < chain.size() ? chain[k + 1].first - 1 : text.size();
                if (k > 0)
                    CountStep(u"ParseExpression"_qs);
                auto operation = std::make_unique<ParseNode>();
                operation->Operator = code;
                operation->Left = std::move(node);
                operation->Right = Parse(text.mid(at, end - at), depth);
                height = 1 + std::max(height, operation->Right->Depth());
                node = std::move(operation);
                // The parts of the chain are what a text of them alone would parse into, so the short ones are kept.
                if (k + 1 < chain.size())
                    keep(QStringView(text).first(end), node, height);
            }
            node->HasParentheses = unwrapped;
            keep(text, node, height);
            return node;
        }
    } catch (const ExpressionError& error) {
        RaiseNestedError(&error, u"ParseExpression"_qs, u"Error parsing expression: "_qs + text);
    }
    RaiseNestedError(nullptr, u"ParseExpression"_qs, u"Error parsing expression: "_qs + text);
}

void ExpressionEvaluator::SubstituteEvaluatedVariables(QString& text) const {
    const qsizetype first = text.indexOf(u'[');
    if (first < 0)
        return;
    // One pass over the references gives what replacing each variable's in turn gives, as long as no value brings
    // brackets of its own and the text's brackets neither nest nor stray; otherwise replace them one by one.
    QString result = text.left(first);
    bool plain = true;
    for (qsizetype at = first; at < text.size() && plain;) {
        const qsizetype open = text.indexOf(u'[', at);
        const qsizetype close = text.indexOf(u']', at);
        if (open < 0) {
            plain = close < 0;
            result += QStringView(text).mid(at);
            break;
        }
        const qsizetype next = text.indexOf(u'[', open + 1);
        if (close < open || (next >= 0 && next < close)) {
            plain = false;
            break;
        }
        result += QStringView(text).mid(at, open - at);
        const QStringView name = QStringView(text).mid(open + 1, close - open - 1);
        const auto found = std::ranges::find_if(
            variables_, [&](const TemplateVariable& variable) { return variable.Evaluated && variable.Name == name; });
        if (found == variables_.end())
            result += QStringView(text).mid(open, close - open + 1);
        else if (found->Value.contains(u'[') || found->Value.contains(u']'))
            plain = false;
        else
            result += found->Value;
        at = close + 1;
    }
    if (plain) {
        text = result;
        CheckLength(text, true);
        return;
    }
    for (const TemplateVariable& variable : variables_) {
        if (!text.contains(u'['))
            break;
        if (variable.Evaluated && text.contains(variable.Name))
            text.replace(u'[' + variable.Name + u']', variable.Value);
    }
}

double ExpressionEvaluator::EvaluateTree(const ParseNode& node, int depth) {
    EnterLevel(depth, u"EvaluateBinaryTree"_qs);
    if (!node.IsLeaf()) {
        // A chain of operators of one level, as the parser makes of a long sum, is worked out from the left at one
        // level, each operation a step.
        QVarLengthArray<const ParseNode*, 16> chain{&node};
        for (const ParseNode* link = &node; ContinuesChain(*link);) {
            link = link->Left.get();
            CountStep(u"EvaluateBinaryTree"_qs);
            chain.push_back(link);
        }
        double value = EvaluateTree(*chain.back()->Left, depth);
        for (qsizetype k = chain.size() - 1; k >= 0; --k)
            value = ApplyOperator(value, EvaluateTree(*chain[k]->Right, depth), chain[k]->Operator);
        return value;
    }
    if (!IsVariableRef(node.Value))
        return NumberFromText(node.Value);
    return ReferenceValue(QStringView(node.Value).mid(1, node.Value.size() - 2), depth);
}

double ExpressionEvaluator::ReferenceValue(QStringView name, int depth) {
    if (name.startsWith(u'%'))
        return Constant(name.mid(1).toString());
    const int slot = FindVariable(name);
    if (slot < 0)
        ThrowMathFault(MathFault::SubscriptOutOfRange);
    if (!variables_[slot].Evaluated)
        EvaluateVariable(slot, depth);
    return NumberFromText(variables_[slot].Value);
}

void ExpressionEvaluator::EvaluateAllFunctions(QString& text, int depth) {
    EnterLevel(depth, u"EvaluateAllFunctions"_qs);
    EvaluateFunctionsFrom(text, text.indexOf(u'@'), 0, depth);
}

void ExpressionEvaluator::EvaluateFunctionsFrom(QString& text, qsizetype at, int calls, int depth) {
    for (; at >= 0; ++calls) {
        if (calls == kMostCallsInText)
            throw ExpressionError(kEvaluatorError, {}, u"Too many function calls in "_qs + text);
        qsizetype end = text.indexOf(u'(', at);
        if (end < 0)
            throw ExpressionError(kEvaluatorError, {}, u"A function call has no arguments: "_qs + text.mid(at));
        for (int open = 1; open > 0;) {
            if (++end >= text.size())
                throw ExpressionError(kEvaluatorError, {}, u"A function call is not closed: "_qs + text.mid(at));
            if (text.at(end) == u'(')
                ++open;
            else if (text.at(end) == u')')
                --open;
        }
        const QString call = text.mid(at + 1, end - at);
        const QString value = EvaluateFunction(call, depth);
        const qsizetype first = text.indexOf(u'@' + call);
        text.replace(first, call.size() + 1, value);
        CheckLength(text, true);
        at = text.lastIndexOf(u'@');
    }
}

QString ExpressionEvaluator::EvaluateFunction(const QString& call, int depth) {
    try {
        EnterLevel(depth, u"EvaluateFunc"_qs);
        return CallFunction(call, depth);
    } catch (const ExpressionError& error) {
        RaiseNestedError(&error, u"EvaluateFunc"_qs, u"Error evaluating function: "_qs + call);
    }
}
