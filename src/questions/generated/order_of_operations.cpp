#include <cmath>
#include <optional>

#include "questions/generated/expression_error.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/expression_text.h"

// Expressions for order-of-operations exercises, and the wrong values that a student gets by grouping them wrongly.

namespace {

constexpr int kMostAttempts = 1000;

int LevelOf(int code) {
    return code == kPlus || code == kMinus ? 2 : 1;
}

std::unique_ptr<ParseNode> Leaf(int value) {
    auto leaf = std::make_unique<ParseNode>();
    leaf->Value = NumberText(value);
    return leaf;
}

QString TreeToText(const ParseNode& node, int parentLevel) {
    if (node.IsLeaf())
        return node.Value;
    const int level = LevelOf(node.Operator);
    QString left = TreeToText(*node.Left, level);
    const bool wrappedAlready = !node.Left->IsLeaf() && level < LevelOf(node.Left->Operator);
    // The parser reads 3 * 4 ^ 2 as (3 * 4) ^ 2 and -3 ^ 2 as (-3) ^ 2; a student must read them so too.
    if (node.Operator == kPower && !wrappedAlready && (!node.Left->IsLeaf() || left.startsWith(u'-')))
        left = u'(' + left + u')';
    const QString text = left + u' ' + OperatorText(node.Operator) + u' ' + TreeToText(*node.Right, level);
    return parentLevel > 0 && parentLevel < level ? u'(' + text + u')' : text;
}

/// (A opL B) opT C becomes A opL (B opT C).
void RegroupWithLeft(ParseNode& node) {
    std::unique_ptr<ParseNode> child = std::move(node.Left);
    node.Left = std::move(child->Left);
    child->Left = std::move(child->Right);
    child->Right = std::move(node.Right);
    node.Right = std::move(child);
    std::swap(node.Operator, node.Right->Operator);
}

/// A opT (B opR C) becomes (A opT B) opR C.
void RegroupWithRight(ParseNode& node) {
    std::unique_ptr<ParseNode> child = std::move(node.Right);
    node.Right = std::move(child->Right);
    child->Right = std::move(child->Left);
    child->Left = std::move(node.Left);
    node.Left = std::move(child);
    std::swap(node.Operator, node.Left->Operator);
}

}  // namespace

QString TreeToText(const ParseNode& node) {
    return TreeToText(node, 0);
}

namespace {

/// The value of a tree of numbers, worked out as the parser works out its text.
double ValueOfTree(const ParseNode& node) {
    if (node.IsLeaf())
        return NumberFromText(node.Value);
    const double left = ValueOfTree(*node.Left);
    return ApplyOperator(left, ValueOfTree(*node.Right), node.Operator);
}

bool HasReferences(const ParseNode& node) {
    return node.IsLeaf() ? IsVariableRef(node.Value) : HasReferences(*node.Left) || HasReferences(*node.Right);
}

/// Trees up to this height are worked out without writing and parsing their text.
constexpr int kHighestTreeWorkedOut = 40;

}  // namespace

QString ExpressionEvaluator::GenerateIntegerOrderOfOperations(const std::vector<int>& operators, int lo, int hi) {
    for (int attempt = 0; attempt <= kMostAttempts; ++attempt) {
        const std::unique_ptr<ParseNode> tree = BuildRandomTree(operators, lo, hi, 0);
        // The text is written so that it parses back into this tree, which most tries leave unwritten. A failure
        // is left to the parser, which says where it lies.
        std::optional<double> value;
        if (shortcuts_ && std::ssize(operators) < kHighestTreeWorkedOut) {
            try {
                value = ValueOfTree(*tree);
            } catch (const ExpressionError&) {
            }
        }
        if (!value)
            value = EvaluateNumber(TreeToText(*tree));
        if (*value == ToInt16(std::floor(*value)))
            return TreeToText(*tree);
    }
    RaiseNestedError(nullptr, u"GenerateIntegerOrderOfOperations"_qs, u"Over 1000 attempts"_qs);
}

std::unique_ptr<ParseNode> ExpressionEvaluator::BuildRandomTree(const std::vector<int>& operators, int lo, int hi,
                                                                size_t position) {
    auto node = std::make_unique<ParseNode>();
    node->Operator = operators[position];
    node->Right = Leaf(RandomWhole(lo, hi));
    node->Left =
        position + 1 == operators.size() ? Leaf(RandomWhole(lo, hi)) : BuildRandomTree(operators, lo, hi, position + 1);
    return node;
}

bool ExpressionEvaluator::SwapRandomOperation(ParseNode& tree) {
    const int depth = tree.Depth();
    return depth >= 2 && RotateAtDepth(tree, RandomWhole(0, depth - 2));
}

bool ExpressionEvaluator::RotateAtDepth(ParseNode& node, int depth) {
    if (depth > 0)
        return !node.IsLeaf() && (RotateAtDepth(*node.Right, depth - 1) || RotateAtDepth(*node.Left, depth - 1));
    if (node.Depth() < 2)
        return false;
    if (!node.Left->IsLeaf())
        RegroupWithLeft(node);
    else
        RegroupWithRight(node);
    return true;
}

QString ExpressionEvaluator::OrderOfOpsDistracter(const QString& call, const QStringList& arguments, int depth) {
    if (arguments.size() < 3)
        ThrowMathFault(MathFault::SubscriptOutOfRange);
    const int lo = ToInt16(EvaluateNumber(arguments[0], depth));
    const int hi = ToInt16(EvaluateNumber(arguments[1], depth));
    const QString& expression = arguments[2];
    const double correct = EvaluateNumber(expression, depth);
    if (RandomWhole(0, 100) > 90)
        return NumberText(correct + RandomWhole(-3, 3));
    if (RandomBoolean()) {
        double changed = correct;
        // A text of numbers alone parses the same every time; one with calls or references may not.
        std::unique_ptr<ParseNode> parsed;
        for (int attempt = 0; attempt <= kMostAttempts; ++attempt) {
            std::unique_ptr<ParseNode> tree = parsed ? CopyTree(*parsed) : Parse(expression, depth);
            if (!parsed && shortcuts_ && !expression.contains(u'@') && !HasReferences(*tree))
                parsed = CopyTree(*tree);
            ParseNode* leaf = tree.get();
            while (!leaf->IsLeaf())
                leaf = RandomBoolean() ? leaf->Right.get() : leaf->Left.get();
            leaf->Value = NumberText(NumberFromText(leaf->Value) + RandomWhole(-2, 2));
            changed = EvaluateTree(*tree, depth);
            if (changed >= lo && changed <= hi && changed != correct)
                break;
        }
        return NumberText(changed);
    }
    const std::unique_ptr<ParseNode> tree = Parse(expression, depth);
    if (SwapRandomOperation(*tree)) {
        const double regrouped = EvaluateTree(*tree, depth);
        if (regrouped >= lo && regrouped <= hi)
            return NumberText(regrouped);
    }
    RaiseNestedError(nullptr, u"EvaluateFunc"_qs, u"Error evaluating function: "_qs + call);
}
