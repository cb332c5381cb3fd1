/*
 * Reads the tokens of an equation by recursive descent into a tree. Lines, Line, Term, Product,
 * Scripted and Operand call each other in that order, and brackets lead back to Lines. They share
 * one position in the tokens, a nesting depth and the first problem found. A mistake in the
 * notation leaves a hole or a blank in the tree and reading goes on; only too long a source or too
 * deep a nesting gives up the whole tree.
 */
#include "platform/equations/equation_parser.h"

namespace {

using Node = EquationNode;
using Token = EquationToken::Type;

constexpr int kMaxLength = 1000;
constexpr int kMaxDepth = 24;

// Leaves the whole descent at once; ParseEquation turns it into a problem.
struct TooDeep {};

bool PartsOperands(const EquationToken& token) {
    return token.Is == Token::Sign && (token.Role == SignRole::Operator || token.Role == SignRole::Relation ||
                                       token.Role == SignRole::Punctuation);
}

bool StartsOperand(const EquationToken& token) {
    return token.Is == Token::Open || token.Is == Token::Construct ||
           (token.Is == Token::Sign && !PartsOperands(token));
}

bool IsScriptMark(const EquationToken& token) {
    return token.Is == Token::Raise || token.Is == Token::Lower;
}

/// Blanks only part the operands, except where the reader would miss them.
bool ShowsBlank(const EquationToken& before, const EquationToken& token) {
    if (!token.AfterBlank || PartsOperands(before) || PartsOperands(token))
        return false;
    // In "x if y" the blanks beside the words are shown; in "a b" the blank only separates two
    // terms.
    return before.Role == SignRole::Words || token.Role == SignRole::Words;
}

class Parser {
public:
    explicit Parser(const QString& source) : tokens_(TokenizeEquation(source)) {}

    ParsedEquation Parse() {
        Node root{.Parts = {Lines()}};
        // Lines stops only at the end or at a closing bracket, so a bracket found here has no
        // partner. It is dropped and the rest is put alongside: "a)b" shows a and b.
        while (Peek().Is != Token::End) {
            Complain(u"The bracket \"%1\" closes nothing."_qs.arg(Take().Text));
            root.Parts.push_back(Lines());
        }
        return {std::move(root), problem_};
    }

private:
    // Relies on an End token closing the list. No caller takes that one, so next_ stays in range.
    const EquationToken& Peek() const { return tokens_[next_]; }
    const EquationToken& Take() { return tokens_[next_++]; }

    bool Skip(Token type) {
        if (Peek().Is != type)
            return false;
        ++next_;
        return true;
    }

    void Complain(const QString& problem) {
        if (problem_.isEmpty())
            problem_ = problem;
    }

    Node Hole() {
        Complain(u"Fill in the empty box."_qs);
        return {Node::Type::Hole};
    }

    Node Lines() {
        Node lines{Node::Type::Lines};
        do {
            if (Node line = Line(); !line.IsNothing())
                lines.Parts.push_back(std::move(line));
        } while (Skip(Token::NewLine));
        // Empty lines are gone by now. A single line is returned without a wrapper, and none at
        // all as nothing, which lets Filled turn "()" into brackets about a hole.
        if (lines.Parts.size() > 1)
            return lines;
        return lines.Parts.empty() ? Node{} : std::move(lines.Parts.front());
    }

    Node Line() {
        Node row;
        while (Peek().Is != Token::End && Peek().Is != Token::Close && Peek().Is != Token::NewLine) {
            // A row that holds something has taken at least one token, so next_ - 1 is valid.
            if (!row.IsNothing() && ShowsBlank(tokens_[next_ - 1], Peek()))
                row.Parts.push_back({Node::Type::Blank});
            if (PartsOperands(Peek())) {
                row.Parts.push_back(Sign());
                continue;
            }
            Node term = Term();
            // A term is a Row, whose parts are moved into this one so that the layout sees them as
            // neighbours and can space them by role.
            std::ranges::move(term.Parts, std::back_inserter(row.Parts));
        }
        return row;
    }

    /// A row: either a product, or the one fraction that products and slashes make.
    Node Term() {
        Node term = Product();
        for (int depth = depth_; Skip(Token::Over); ++depth) {
            // Slashes group from the left: "a/b/c" is a/b over c. Each one puts the earlier
            // fraction a level deeper without any recursion here, so depth_ alone would miss it.
            if (depth > kMaxDepth)
                throw TooDeep{};
            Node numerator = Filled(Unwrapped(std::move(term)));
            Node denominator = Signed(&Parser::Product);
            term = {.Parts = {{Node::Type::Fraction, {std::move(numerator), std::move(denominator)}}}};
        }
        return term;
    }

    /// Operands with no blank between them.
    Node Product() {
        Node row;
        // A blank ends the product but may stand before its first operand: "1/2x" has 2x below the
        // bar, "1/2 x" only the 2.
        while ((StartsOperand(Peek()) || IsScriptMark(Peek())) && (row.IsNothing() || !Peek().AfterBlank))
            row.Parts.push_back(Scripted());
        return row;
    }

    Node Scripted() {
        Node scripts{Node::Type::Scripts, {Operand(), {}, {}}};
        const bool hasBase = !scripts.Parts[0].IsNothing();
        bool hasScript = false;
        // After a base, a blank ends the scripts, so in "x ^2 y" the 2 leads the y. Without a
        // base, blanks do not matter.
        while (IsScriptMark(Peek()) && !(hasBase && Peek().AfterBlank)) {
            Node& script = scripts.Parts[Take().Is == Token::Lower ? 1 : 2];
            // Signed never returns nothing, so a filled place means a second script of the same
            // kind. The later one replaces the earlier.
            if (!script.IsNothing())
                Complain(u"Use brackets to put a script on a script: x^(a^b)."_qs);
            script = Signed(&Parser::Operand);
            hasScript = true;
        }
        return hasScript ? scripts : scripts.Parts[0];
    }

    /// A script or a denominator, which may start with a sign, or be one as in "Na^+".
    Node Signed(Node (Parser::*read)()) {
        if (Peek().Is != Token::Sign || Peek().Role != SignRole::Operator)
            return Filled(Unwrapped((this->*read)()));
        Node row{.Parts = {Sign()}};
        // Without an operand right behind it the sign stands alone; in "x^-1" the row holds both.
        if (!Peek().AfterBlank && StartsOperand(Peek()))
            row.Parts.push_back((this->*read)());
        return row;
    }

    /// Nothing when no operand stands here.
    Node Operand() {
        if (!StartsOperand(Peek()))
            return {};
        // Brackets and constructs nest through here, which bounds the recursion. 23 brackets about
        // an x reach the limit of 24; one more throws.
        if (++depth_ > kMaxDepth)
            throw TooDeep{};
        Node operand = Peek().Is == Token::Open ? Bracketed() : Peek().Is == Token::Construct ? Construct() : Sign();
        --depth_;
        return operand;
    }

    Node Sign() {
        const EquationToken& token = Take();
        return {.Is = Node::Type::Sign, .Text = token.Text, .Role = token.Role};
    }

    Node Bracketed() {
        const QString open = Take().Text;
        Node inside = Lines();
        // The layout reads two characters from Text, so a missing bracket becomes a blank. Any
        // closing bracket will do, as in "(a]".
        QString close = u" "_qs;
        if (Peek().Is == Token::Close)
            close = Take().Text;
        else
            Complain(u"The bracket \"%1\" is not closed."_qs.arg(open));

        // Curly brackets only group and are not drawn. The extra Row also hides round brackets
        // inside them from Unwrapped, so "x^{(a)}" keeps its brackets.
        if (open == u"{")
            return {.Parts = {Filled(std::move(inside))}};
        return {Node::Type::Brackets, {Filled(std::move(inside))}, open + close};
    }

    Node Construct() {
        const QString name = Take().Text;
        Node first = Argument();
        if (name == u"sqrt")
            return {Node::Type::Root, {std::move(first), {}}};
        // The index is written first but stored second.
        if (name == u"root")
            return {Node::Type::Root, {Argument(), std::move(first)}};
        if (name == u"bar" || name == u"vec")
            return {name == u"bar" ? Node::Type::Bar : Node::Type::Arrow, {std::move(first)}};
        return {Node::Type::Brackets, {std::move(first)}, name == u"abs" ? u"||"_qs : u"{}"_qs};
    }

    Node Argument() { return Filled(Unwrapped(Operand())); }

    Node Filled(Node node) { return node.IsNothing() ? Hole() : std::move(node); }

    /// Round brackets about a whole numerator, script or argument only say how far it reaches.
    static Node Unwrapped(Node node) {
        // Product returns a Row and Operand a bare node, so both forms are looked through.
        // "(a+b)/c" loses its brackets; "(a)(b)/c" has two parts and keeps them.
        const Node& only = node.Is == Node::Type::Row && node.Parts.size() == 1 ? node.Parts.front() : node;
        return only.Is == Node::Type::Brackets && only.Text == u"()" ? only.Parts.front() : node;
    }

    const std::vector<EquationToken> tokens_;
    size_t next_ = 0;
    int depth_ = 0;
    QString problem_;
};

}  // namespace

ParsedEquation ParseEquation(const QString& source) {
    // Checked before the source is split into tokens, so the work is bounded too.
    if (source.size() > kMaxLength)
        return {.Problem = u"An equation can have at most %1 characters."_qs.arg(kMaxLength)};
    try {
        return Parser(source).Parse();
    } catch (const TooDeep&) {
        return {.Problem = u"The equation has too many levels."_qs};
    }
}
