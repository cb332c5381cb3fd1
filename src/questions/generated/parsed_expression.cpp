#include <QVarLengthArray>

#include "questions/generated/expression_error.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/expression_text.h"

// Numeric expressions parsed once and kept as trees, so that a template's thousandth problem costs no parsing.
//
// The language puts values into an expression as text before it splits it, so a kept tree is right only where that
// text would split as the expression itself does. It does where every function call and every reference stands as
// an operand of its own and every value put in is a plain number: digits, perhaps a point, perhaps a leading minus,
// which is then always read as a sign. Anything else (a minus before a reference, a value such as 1E+20 or a word,
// calls inside calls, references whose names hold operators) is parsed afresh each time, as is an evaluation that
// meets such a value: it goes on from where the kept tree stands, so that nothing is drawn or worked out twice.

namespace {

/// Marks the stand-in for a function call in the text that is parsed once; no template text holds it.
constexpr QChar kCallMark = u'\x01';
/// Kept trees; when there are more, all go and are parsed again as they come.
constexpr qsizetype kMostParsed = 4096;
/// The longest value text read as a plain number; longer ones could overflow where the parser would fail later.
constexpr qsizetype kLongestPlainNumber = 24;

bool IsPlainNumber(QStringView value) {
    if (value.isEmpty() || value.size() > kLongestPlainNumber)
        return false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (!((c >= u'0' && c <= u'9') || c == u'.' || (c == u'-' && i == 0)))
            return false;
    }
    return IsNumberText(value);
}

/// A name that cannot change how the text around its reference splits.
bool IsPlainName(QStringView name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (OperatorCode(QStringView(&c, 1)) != 0 || c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'~' ||
            c == u'@' || c == kCallMark)
            return false;
    }
    return true;
}

bool ParenthesesPair(QStringView text) {
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            return false;
    }
    return depth == 0;
}

}  // namespace

/// An expression as the parser would split it once its calls and references have plain numbers in their places.
struct ParsedExpression {
    enum class Leaf { None, Number, Call, Reference };
    struct Node {
        int Operator = 0;
        int Left = -1;
        int Right = -1;
        Leaf Kind = Leaf::None;
        double Number = 0;     ///< Leaf::Number.
        int Index = 0;         ///< Into Calls or References.
        bool Grouped = false;  ///< Its text was one parenthesised group, as ParseNode::HasParentheses.
    };
    struct Call {
        qsizetype Start = 0;   ///< Of its "@", in Prepared.
        qsizetype Length = 0;  ///< With its "@".
        QString Text;          ///< As EvaluateFunction takes it: the name and the parenthesised arguments.
        int FirstAlike = 0;    ///< The first call of the same text, which takes the value when two are alike.
    };

    QString Prepared;  ///< Without white space and one pair of enclosing parentheses, as the parser has it.
    bool Unwrapped = false;
    std::vector<Call> Calls;          ///< In the order of the text.
    std::vector<QString> References;  ///< Names, one for each reference leaf.
    std::vector<Node> Nodes;
    int Root = -1;
    int Height = 0;

    /// Prepared with the calls that are done replaced by their values, as the parser's text stands then.
    QString TextWith(const QString* values, const bool* done) const {
        QString text;
        qsizetype at = 0;
        for (size_t k = 0; k < Calls.size(); ++k) {
            text += QStringView(Prepared).mid(at, Calls[k].Start - at);
            text += done[k] ? QStringView(values[k]) : QStringView(Prepared).mid(Calls[k].Start, Calls[k].Length);
            at = Calls[k].Start + Calls[k].Length;
        }
        text += QStringView(Prepared).mid(at);
        return text;
    }

    /// The parser's steps after the calls are replaced, on a text whose calls are stand-ins: the node, or -1 where
    /// the parse would fail or where a kept tree could differ from it.
    int Build(QString text, bool top, int height) {
        bool grouped = false;
        if (!top) {
            text = RemoveSpaces(text);
            if (!ParenthesesPair(text))
                return -1;
            if (IsEnclosedInParens(text)) {
                if (text.size() < 2)
                    return -1;
                text = text.mid(1, text.size() - 2);
                grouped = true;
            }
        }
        const int built = BuildUnwrapped(std::move(text), height);
        if (built >= 0)
            Nodes[static_cast<size_t>(built)].Grouped = grouped;
        return built;
    }

    int BuildUnwrapped(QString text, int height) {
        Height = std::max(Height, height);
        Node node;
        if (IsVariableRef(text)) {
            const QStringView name = QStringView(text).mid(1, text.size() - 2);
            if (name.startsWith(kCallMark)) {
                node.Kind = Leaf::Call;
                node.Index = name.mid(1).toInt();
            } else {
                if (!IsPlainName(name))
                    return -1;
                node.Kind = Leaf::Reference;
                node.Index = static_cast<int>(References.size());
                References.push_back(name.toString());
            }
            Nodes.push_back(node);
            return static_cast<int>(Nodes.size()) - 1;
        }
        QString asNumber = text;
        asNumber.replace(u'~', u'-');
        if (IsNumberText(asNumber)) {
            try {
                node.Number = NumberFromText(asNumber);
            } catch (const ExpressionError&) {
                return -1;  // Such a number fails when it is evaluated, after what comes before it.
            }
            node.Kind = Leaf::Number;
            Nodes.push_back(node);
            return static_cast<int>(Nodes.size()) - 1;
        }
        text = MarkUnaryMinus(text);
        for (int level = 1; level >= 0; --level) {
            const std::vector<std::pair<int, int>> chain = OperatorChainOfLevel(text, level);
            if (chain.empty())
                continue;
            // As the parser splits it: the whole chain at one level.
            int left = Build(text.left(chain.front().first - 1), false, height + 1);
            for (size_t k = 0; k < chain.size() && left >= 0; ++k) {
                const auto [at, code] = chain[k];
                const qsizetype end = k + 1 < chain.size() ? chain[k + 1].first - 1 : text.size();
                const int right = Build(text.mid(at, end - at), false, height + 1);
                if (right < 0)
                    return -1;
                Node operation;
                operation.Operator = code;
                operation.Left = left;
                operation.Right = right;
                Nodes.push_back(operation);
                left = static_cast<int>(Nodes.size()) - 1;
            }
            return left;
        }
        return -1;
    }

    /// Null where the expression must be parsed afresh each time.
    static std::shared_ptr<const ParsedExpression> From(const QString& source) {
        auto parsed = std::make_shared<ParsedExpression>();
        QString text = RemoveSpaces(source);
        if (text.contains(kCallMark) || !ParenthesesPair(text))
            return nullptr;
        if (IsEnclosedInParens(text)) {
            if (text.size() < 2)
                return nullptr;
            text = text.mid(1, text.size() - 2);
            parsed->Unwrapped = true;
        }
        parsed->Prepared = text;
        // The calls, each in the place of a stand-in. A call inside another, or one inside a reference, is done by
        // the parser in an order of its own.
        QString standIns;
        int brackets = 0;
        qsizetype done = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar c = text[at];
            if (c == u'[')
                ++brackets;
            else if (c == u']')
                --brackets;
            if (c != u'@')
                continue;
            if (brackets != 0)
                return nullptr;
            qsizetype end = text.indexOf(u'(', at);
            if (end < 0)
                return nullptr;
            for (int open = 1; open > 0;) {
                if (++end >= text.size())
                    return nullptr;
                if (text[end] == u'(')
                    ++open;
                else if (text[end] == u')')
                    --open;
            }
            Call call{at, end - at + 1, text.mid(at + 1, end - at), static_cast<int>(parsed->Calls.size())};
            if (call.Text.contains(u'@'))
                return nullptr;
            for (const Call& earlier : parsed->Calls) {
                if (earlier.Text == call.Text) {
                    call.FirstAlike = earlier.FirstAlike;
                    break;
                }
            }
            standIns += QStringView(text).mid(done, at - done);
            standIns += u'[' + QString(kCallMark) + QString::number(parsed->Calls.size()) + u']';
            parsed->Calls.push_back(call);
            done = end + 1;
            at = end;
        }
        standIns += QStringView(text).mid(done);
        parsed->Root = parsed->Build(standIns, true, 0);
        return parsed->Root < 0 ? nullptr : parsed;
    }
};

std::shared_ptr<const ParsedExpression> ExpressionEvaluator::ParsedFor(const QString& text, int room) {
    if (!shortcuts_)
        return nullptr;
    std::shared_ptr<const ParsedExpression> parsed;
    if (const auto* recent = recentParsed_.Find(text)) {
        parsed = *recent;
    } else {
        if (parsed_.size() >= kMostParsed) {
            parsed_.clear();
            recentParsed_.Clear();
        }
        Sightings& seen = parsed_[text];
        if (seen.Count == 0) {
            seen.Count = 1;
            return nullptr;
        }
        if (seen.Count == 1) {
            seen.Count = 2;
            seen.Parsed = ParsedExpression::From(text);
        }
        parsed = seen.Parsed;
        recentParsed_.Put(text, parsed);
    }
    // The parser, its function calls and the walk of its tree go one level deeper than the tree is high.
    return parsed && parsed->Height + 3 < room ? parsed : nullptr;
}

double ExpressionEvaluator::EvaluateParsed(const ParsedExpression& parsed, int depth) {
    // The depths that the parser would reach; the caller has made sure that none of them is at the limit.
    const int parseDepth = depth + 1;
    const int functionDepth = parseDepth + 1;
    const size_t calls = parsed.Calls.size();
    QVarLengthArray<QString, 8> values(static_cast<qsizetype>(calls));
    QVarLengthArray<bool, 8> done(static_cast<qsizetype>(calls), false);
    QVarLengthArray<double, 16> leaves(static_cast<qsizetype>(calls + parsed.References.size()));
    QVarLengthArray<bool, 16> known(leaves.size(), false);
    // The parser does the first call first and then always the last one left; a value goes to the first call left
    // of the same text.
    std::optional<int> callsDone;
    bool afresh = false;
    qsizetype last = static_cast<qsizetype>(calls) - 1;
    try {
        for (size_t step = 0; step < calls; ++step) {
            size_t k = 0;
            if (step > 0) {
                while (done[last])
                    --last;
                k = static_cast<size_t>(last);
            }
            QString value = EvaluateFunction(parsed.Calls[k].Text, functionDepth);
            auto target = static_cast<size_t>(parsed.Calls[k].FirstAlike);
            while (done[static_cast<qsizetype>(target)] || parsed.Calls[target].Text != parsed.Calls[k].Text)
                ++target;
            done[static_cast<qsizetype>(target)] = true;
            if (!IsPlainNumber(value)) {
                values[static_cast<qsizetype>(target)] = std::move(value);
                callsDone = static_cast<int>(step) + 1;
                afresh = true;
                break;
            }
            leaves[static_cast<qsizetype>(target)] = NumberFromText(value);
            known[static_cast<qsizetype>(target)] = true;
            values[static_cast<qsizetype>(target)] = std::move(value);
        }
    } catch (const ExpressionError& error) {
        RaiseNestedError(&error, u"ParseExpression"_qs,
                         u"Error parsing expression: "_qs + parsed.TextWith(values.data(), done.data()));
    }
    // Then the parser puts in the values of the variables evaluated so far, exactly as they are named.
    for (size_t r = 0; r < parsed.References.size() && !afresh; ++r) {
        const QString& name = parsed.References[r];
        const auto found = std::ranges::find_if(
            variables_, [&](const TemplateVariable& variable) { return variable.Evaluated && variable.Name == name; });
        if (found == variables_.end())
            continue;
        if (!IsPlainNumber(found->Value)) {
            afresh = true;
            break;
        }
        leaves[static_cast<qsizetype>(calls + r)] = NumberFromText(found->Value);
        known[static_cast<qsizetype>(calls + r)] = true;
    }
    if (afresh) {
        QString text = parsed.TextWith(values.data(), done.data());
        if (!callsDone && shortcuts_) {
            if (const std::optional<double> value = ValueOfPlainText(text, parsed.Unwrapped, parseDepth, depth))
                return *value;
        }
        const std::unique_ptr<ParseNode> tree =
            ParseAfterUnwrapping(std::move(text), parsed.Unwrapped, parseDepth, callsDone);
        return EvaluateTree(*tree, depth);
    }
    // As EvaluateTree walks the tree the parser would have built.
    const auto evaluate = [&](const auto& self, int index, int level) -> double {
        const ParsedExpression::Node& node = parsed.Nodes[static_cast<size_t>(index)];
        ++level;
        switch (node.Kind) {
            case ParsedExpression::Leaf::None: {
                QVarLengthArray<const ParsedExpression::Node*, 16> chain{&node};
                for (;;) {
                    const ParsedExpression::Node& link = *chain.back();
                    const ParsedExpression::Node& left = parsed.Nodes[static_cast<size_t>(link.Left)];
                    if (left.Kind != ParsedExpression::Leaf::None || left.Grouped ||
                        OperatorLevel(left.Operator) != OperatorLevel(link.Operator))
                        break;
                    chain.push_back(&left);
                }
                double value = self(self, chain.back()->Left, level);
                for (qsizetype k = chain.size() - 1; k >= 0; --k)
                    value = ApplyOperator(value, self(self, chain[k]->Right, level), chain[k]->Operator);
                return value;
            }
            case ParsedExpression::Leaf::Number: return node.Number;
            case ParsedExpression::Leaf::Call: return leaves[node.Index];
            case ParsedExpression::Leaf::Reference: {
                const qsizetype leaf = static_cast<qsizetype>(calls) + node.Index;
                return known[leaf] ? leaves[leaf]
                                   : ReferenceValue(parsed.References[static_cast<size_t>(node.Index)], level);
            }
        }
        return 0;
    };
    return evaluate(evaluate, parsed.Root, depth);
}

bool ExpressionEvaluator::IsPlainTextShort(const QString& text, int depth) {
    // Short enough that its tree cannot reach the depth limit: each level of it takes an operator.
    constexpr qsizetype kLongestPlainText = 160;
    return text.size() + 2 * depth < kLongestPlainText;
}

std::optional<double> ExpressionEvaluator::ValueOfPlainText(const QString& text, bool unwrapped, int parseDepth,
                                                            int depth) {
    if (text.contains(u'@'))
        return std::nullopt;
    QString substituted = text;
    SubstituteEvaluatedVariables(substituted);
    if (substituted.contains(u'[') || substituted.contains(u'@') || !IsPlainTextShort(substituted, depth))
        return std::nullopt;
    if (const auto known = plainValues_.constFind(substituted); known != plainValues_.cend())
        return *known;
    // The rest of the parse would leave this text as it is and draw nothing, so its value is always the same.
    const std::unique_ptr<ParseNode> tree = ParseAfterUnwrapping(substituted, unwrapped, parseDepth);
    const double value = EvaluateTree(*tree, depth);
    if (plainValues_.size() >= kMostParsed)
        plainValues_.clear();
    plainValues_.insert(substituted, value);
    return value;
}
