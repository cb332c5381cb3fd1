/*
 * Walks the equation tree by recursion and builds one box of shapes from the boxes of the parts.
 * LayOut picks the function for a node, and that function calls LayOut again for the parts and
 * places the results side by side or above each other. Lengths are in ems of the full type size,
 * with y growing downwards from the baseline. Style goes down by value, so a change of size for a
 * script or fraction holds for that branch only.
 */
#include "platform/equations/equation_layout.h"

namespace {

using Node = EquationNode;

// What a part inherits from its surroundings. Scripts go from 1 to 0.7 and then to 0.52, where
// 0.49 meets the floor of Shrunk. The outermost fraction keeps its size, and those inside it get
// 0.8, then 0.64.
struct Style {
    double Size = 1;
    int FractionDepth = 0;
    bool InScript = false;

    /// The height of fraction bars and minus signs, on which everything tall is centred.
    [[nodiscard]] double Axis() const { return 0.28 * Size; }
    [[nodiscard]] bool IsRoomy() const { return FractionDepth == 0 && !InScript; }
    [[nodiscard]] Style ForScript() const { return {Shrunk(0.7), FractionDepth, true}; }
    [[nodiscard]] Style ForFraction() const { return {IsRoomy() ? Size : Shrunk(0.8), FractionDepth + 1, InScript}; }
    [[nodiscard]] double Shrunk(double factor) const { return std::max(Size * factor, 0.52); }
};

EquationBox LayOut(const Node& node, Style style);

// Moves a box so that its middle lies on the axis. With Ascent 0.7 and Descent 0.1 at size 1 it
// goes down by 0.3 - 0.28 = 0.02 and reaches from 0.68 above the baseline to 0.12 below.
EquationBox OnAxis(const EquationBox& box, Style style) {
    EquationBox centred;
    centred.Append(box, (box.Ascent - box.Descent) / 2 - style.Axis());
    return centred;
}

// Scripts count as their base, so a sum with limits is spaced as a sum and "sin^2" as a function.
SignRole RoleOf(const Node& node) {
    return node.Is == Node::Type::Scripts ? node.Parts[0].Role : node.Role;
}

bool TakesArgument(SignRole role) {
    return role == SignRole::Function || role == SignRole::Limit || role == SignRole::Sum || role == SignRole::Integral;
}

/// An operator that has nothing to its left or right is a sign, as in "-3", and keeps close.
std::vector<SignRole> RolesInRow(const std::vector<Node>& parts) {
    std::vector<SignRole> roles;
    for (const Node& part : parts) {
        // The start of a row counts as an operator, which makes a leading minus a plain sign. The
        // role looked at is the one already adjusted, not the one the parser gave.
        const SignRole before = roles.empty() ? SignRole::Operator : roles.back();
        const bool lacksOperand = before == SignRole::Operator || before == SignRole::Relation ||
                                  before == SignRole::Punctuation || TakesArgument(before) || &part == &parts.back();
        roles.push_back(RoleOf(part) == SignRole::Operator && lacksOperand ? SignRole::Plain : RoleOf(part));
    }
    return roles;
}

// In ems of the current size; the caller multiplies. The order of the tests decides: a relation
// beside an operator gets the room of a relation, and a function before brackets gets 0.03 before
// the general 0.17 can apply. Punctuation makes room only after itself.
double RoomBetween(SignRole left, SignRole right, const Node& next, Style style) {
    const auto either = [&](SignRole role) { return left == role || right == role; };
    const double tightness = style.InScript ? 0.2 : 1;
    if (either(SignRole::Relation))
        return left == right ? 0 : 0.26 * tightness;
    if (either(SignRole::Operator))
        return 0.2 * tightness;
    if (left == SignRole::Function && next.Is == Node::Type::Brackets)
        return 0.03;
    const bool twoNumbers = left == SignRole::Number && right == SignRole::Number;
    return left == SignRole::Punctuation || TakesArgument(left) || TakesArgument(right) || twoNumbers ? 0.17 : 0;
}

EquationBox LayOutRow(const std::vector<Node>& parts, Style style) {
    const std::vector<SignRole> roles = RolesInRow(parts);
    EquationBox row;
    for (size_t index = 0; index < parts.size(); ++index) {
        if (index > 0)
            row.Width += RoomBetween(roles[index - 1], roles[index], parts[index], style) * style.Size;
        row.Append(LayOut(parts[index], style));
    }
    return row;
}

EquationBox LayOutLines(const std::vector<Node>& lines, Style style) {
    EquationBox stack;
    double baseline = 0;
    for (const Node& node : lines) {
        const EquationBox line = LayOut(node, style);
        // Baselines are 1.3 apart unless tall lines need more. At size 1, below a stack with
        // Descent 0.2, a line with Ascent 0.7 goes 1.3 down, but one with Ascent 1.2 goes 0.2 +
        // 0.35 + 1.2 = 1.75 from the first baseline.
        if (&node != &lines.front())
            baseline = std::max(baseline + 1.3 * style.Size, stack.Descent + 0.35 * style.Size + line.Ascent);
        stack.Place(line, 0, baseline);
    }
    return OnAxis(stack, style);
}

EquationBox LayOutSign(const Node& sign, Style style) {
    switch (sign.Role) {
        case SignRole::Sum: return OnAxis(GlyphBox(sign.Text, style.Size * (style.IsRoomy() ? 1.45 : 1)), style);
        case SignRole::Integral: return OnAxis(IntegralBox(style.Size * (style.IsRoomy() ? 2.1 : 1.3)), style);
        // These come from several fonts, which do not agree on their height.
        case SignRole::Operator:
        case SignRole::Relation: return OnAxis(GlyphBox(sign.Text, style.Size), style);
        default: return GlyphBox(sign.Text, style.Size, sign.Role == SignRole::Variable);
    }
}

EquationBox LayOutFraction(const Node& fraction, Style style) {
    const Style inner = style.ForFraction();
    const EquationBox above = LayOut(fraction.Parts[0], inner);
    const EquationBox below = LayOut(fraction.Parts[1], inner);
    const double gap = (style.IsRoomy() ? 0.16 : 0.11) * style.Size;
    const double margin = 0.08 * style.Size;
    const double bar = std::max(above.Width, below.Width) + 0.16 * style.Size;

    // Room is left for descenders and capitals even without them, so that neighbouring fractions share baselines.
    const double rise = gap + std::max(above.Descent, (style.IsRoomy() ? 0.12 : 0.02) * inner.Size);
    // For an outermost fraction at size 1 the rise is at least 0.28 and the drop at least 0.88,
    // which puts the baselines 0.56 above and 0.60 below that of the row.
    const double drop = gap + std::max(below.Ascent, 0.72 * inner.Size);
    EquationBox box;
    box.Place(above, margin + (bar - above.Width) / 2, -style.Axis() - rise);
    box.Place(below, margin + (bar - below.Width) / 2, -style.Axis() + drop);
    box.Place(OnAxis(RuleBox(bar, style.Size), style), margin, 0);
    // The left margin is in the x of each part; this adds the same on the right, so that the bars
    // of adjoining fractions do not touch.
    box.Width += margin;
    return box;
}

EquationBox WithLimits(const EquationBox& base, const EquationBox& lower, const EquationBox& upper, Style style) {
    const double width = std::max({base.Width, lower.Width, upper.Width});
    const double gap = 0.15 * style.Size;
    EquationBox box;
    box.Place(base, (width - base.Width) / 2, 0);
    // A limit without shapes is skipped, or its gap would still make the box taller.
    if (!lower.Shapes.empty())
        box.Place(lower, (width - lower.Width) / 2, base.Descent + gap + lower.Ascent);
    if (!upper.Shapes.empty())
        box.Place(upper, (width - upper.Width) / 2, -base.Ascent - gap - upper.Descent);
    return box;
}

EquationBox LayOutScripts(const Node& scripts, Style style) {
    const EquationBox base = LayOut(scripts.Parts[0], style);
    const EquationBox lower = LayOut(scripts.Parts[1], style.ForScript());
    const EquationBox upper = LayOut(scripts.Parts[2], style.ForScript());
    // Limits such as those of a sum go beside the sign in fractions and scripts, to save height.
    // Integrals have them beside the sign everywhere.
    if (RoleOf(scripts) == SignRole::Limit || (RoleOf(scripts) == SignRole::Sum && style.IsRoomy()))
        return WithLimits(base, lower, upper, style);

    const double size = style.Size;
    // The scripts follow the edges of a tall base: an Ascent of 1.2 at size 1 raises the upper one
    // by 0.88. The last term of each keeps a deep superscript clear of the baseline and a tall
    // subscript from climbing beyond 0.36.
    const double rise = std::max({0.42 * size, base.Ascent - 0.32 * size, upper.Descent + 0.16 * size});
    double drop = std::max({0.2 * size, base.Descent - 0.04 * size, lower.Ascent - 0.36 * size});
    // With both scripts, the lower one gives way until 0.16 is free between them.
    if (!upper.Shapes.empty())
        drop = std::max(drop, lower.Ascent + upper.Descent + 0.16 * size - rise);

    // Scripts without a base lead the sign that follows, as the numbers of an isotope do.
    const bool leads = scripts.Parts[0].IsNothing();
    const double widest = std::max(lower.Width, upper.Width);
    EquationBox box = base;
    // Leading scripts are aligned on the right, against the sign that follows. Otherwise the lower
    // script moves back under the base by its Overhang, while the upper one does not.
    if (!lower.Shapes.empty())
        box.Place(lower, leads ? widest - lower.Width : base.Width - base.Overhang, drop);
    if (!upper.Shapes.empty())
        box.Place(upper, leads ? widest - upper.Width : base.Width + 0.02 * size, -rise);
    box.Width += 0.04 * size;
    return box;
}

EquationBox LayOutRoot(const Node& root, Style style) {
    const double size = style.Size;
    const EquationBox radicand = LayOut(root.Parts[0], style);
    const EquationBox index = LayOut(root.Parts[1], {std::max(0.55 * size, 0.45), 0, true});
    const double foot = std::max(radicand.Descent, 0.0) + 0.08 * size;
    const double height = std::max(radicand.Ascent, 0.66 * size) + 0.18 * size + foot;
    const double covered = radicand.Width + 0.12 * size;
    const EquationBox radical = RadicalBox(height, covered, size);
    const double hook = radical.Width - covered;

    // The index ends at 0.6 of the hook, and a wider one pushes the radical to the right. At size
    // 1, with a hook and an index both 0.5 wide, the indent is 0.26 and the index starts at 0.06,
    // still inside the box.
    const double indent = 0.06 * size + std::max(0.0, index.Width - 0.6 * hook);
    EquationBox box;
    box.Place(radical, indent, foot);
    box.Place(radicand, indent + hook + 0.05 * size, 0);
    if (!index.Shapes.empty()) {
        // Counted from the foot of the radical. The limit of 0.8 keeps the index near the hook
        // when the root is tall.
        const double lift = std::min(0.52 * height, 0.8 * size) + 0.09 * size + index.Descent;
        box.Place(index, indent + 0.6 * hook - index.Width, foot - lift);
    }
    box.Width += 0.06 * size;
    return box;
}

EquationBox LayOutBrackets(const Node& brackets, Style style) {
    const EquationBox inside = LayOut(brackets.Parts[0], style);
    // Brackets are symmetrical about the axis, so the side that reaches further sets their height.
    // Contents with Ascent 1.2 and Descent 0.3 at size 1 reach 0.92 and 0.58, which gives 2 * 0.92
    // + 0.04 = 1.88.
    const double reach = std::max(inside.Ascent - style.Axis(), inside.Descent + style.Axis());
    const double height = std::max(2 * reach + 0.04 * style.Size, style.Size);
    EquationBox box = OnAxis(BracketBox(brackets.Text[0], height, style.Size), style);
    box.Append(inside);
    box.Append(OnAxis(BracketBox(brackets.Text[1], height, style.Size), style));
    return box;
}

EquationBox LayOutAccent(const Node& accent, Style style) {
    EquationBox box = LayOut(accent.Parts[0], style);
    const double inset = 0.05 * style.Size;
    // The minimum keeps the mark visible over a very narrow part.
    const double width = std::max(box.Width - inset, 0.3 * style.Size);
    const EquationBox mark = accent.Is == Node::Type::Bar ? RuleBox(width, style.Size) : ArrowBox(width, style.Size);
    box.Place(mark, inset, -box.Ascent - 0.11 * style.Size - mark.Descent / 2);
    return box;
}

EquationBox LayOut(const Node& node, Style style) {
    switch (node.Is) {
        case Node::Type::Row: return LayOutRow(node.Parts, style);
        case Node::Type::Lines: return LayOutLines(node.Parts, style);
        case Node::Type::Sign: return LayOutSign(node, style);
        case Node::Type::Blank: return {.Width = 0.25 * style.Size};
        case Node::Type::Hole: return HoleBox(style.Size);
        case Node::Type::Fraction: return LayOutFraction(node, style);
        case Node::Type::Scripts: return LayOutScripts(node, style);
        case Node::Type::Root: return LayOutRoot(node, style);
        case Node::Type::Brackets: return LayOutBrackets(node, style);
        case Node::Type::Bar:
        case Node::Type::Arrow: return LayOutAccent(node, style);
    }
    return {};
}

}  // namespace

EquationBox LayOutEquation(const EquationNode& equation) {
    // The default Style has size 1, which is what makes the result come out in ems.
    return LayOut(equation, {});
}
