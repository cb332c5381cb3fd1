/*
 * Cuts the source of an equation into tokens for a parser. One pattern finds the pieces, and
 * AppendTokens classifies each: the type comes from the spelling as typed, while the text and role
 * come from the sign that it stands for. That is why "/" makes a fraction but "//" is a sign that
 * merely draws a slash. Names count only as whole words, so "xsin" becomes the variables x, s, i
 * and n.
 */
#include "platform/equations/equation_tokens.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using Type = EquationToken::Type;

/// Pairs of a spelling and its sign, all parted by blanks.
QHash<QString, QString> Spellings(const QString& pairs) {
    // The joined literals need a blank at each seam. Without it a sign would fuse with the next
    // spelling and shift the pairs after it. An odd last word is dropped.
    const QStringList words = pairs.split(u' ');
    QHash<QString, QString> signs;
    for (qsizetype index = 0; index + 1 < words.size(); index += 2)
        signs[words[index]] = words[index + 1];
    return signs;
}

QString SignSpelt(const QString& text) {
    static const QHash<QString, QString> signs = Spellings(
        u"- − * · ' ′ +- ± <= ≤ >= ≥ != ≠ ~= ≅ ~~ ≈ -> → <- ← <-> ↔ => ⇒ <=> ⇌ // / ... … "
        "times × div ÷ deg ° inf ∞ angle ∠ triangle △ perp ⊥ parallel ∥ in ∈ union ∪ intersect ∩ "
        "sum ∑ prod ∏ int ∫ alpha α beta β gamma γ delta δ epsilon ε zeta ζ eta η theta θ kappa κ lambda λ mu μ "
        "nu ν xi ξ pi π rho ρ sigma σ tau τ phi φ chi χ psi ψ omega ω "
        "Gamma Γ Delta Δ Theta Θ Lambda Λ Pi Π Sigma Σ Phi Φ Psi Ψ Omega Ω"_qs);
    return signs.value(text, text);
}

bool IsAmong(const QString& word, QStringView words) {
    return words.split(u' ').contains(word);
}

bool IsConstruct(const QString& word) {
    return IsAmong(word, u"sqrt root abs set bar vec");
}

bool IsFunction(const QString& word) {
    return IsAmong(word, u"sin cos tan cot sec csc arcsin arccos arctan sinh cosh tanh log ln exp min max mod");
}

SignRole RoleOf(const QString& sign) {
    static const std::pair<QStringView, SignRole> classes[] = {
        {u"+−±∓×÷·∪∩", SignRole::Operator}, {u"=<>≤≥≠≈≅≡~∝→←↔⇒⇌⊥∥∈∉⊂⊆:", SignRole::Relation},
        {u",;", SignRole::Punctuation},     {u"∑∏", SignRole::Sum},
        {u"∫", SignRole::Integral},
    };
    // The text must not be empty. Whole names are tested before the first character decides, or
    // "sin" would pass for a variable. A lone point is no number and ends up Plain.
    const QChar first = sign.front();
    if (first.isDigit() || (first == u'.' && sign.size() > 1))
        return SignRole::Number;
    if (sign == u"lim")
        return SignRole::Limit;
    if (IsFunction(sign))
        return SignRole::Function;
    for (const auto& [members, role] : classes) {
        if (members.contains(first))
            return role;
    }
    const bool isGreekCapital = first.script() == QChar::Script_Greek && first.isUpper();
    return first.isLetter() && !isGreekCapital ? SignRole::Variable : SignRole::Plain;
}

Type TypeOf(const QString& text) {
    static const QHash<QString, Type> types = {{u"("_qs, Type::Open},    {u"["_qs, Type::Open},  {u"{"_qs, Type::Open},
                                               {u")"_qs, Type::Close},   {u"]"_qs, Type::Close}, {u"}"_qs, Type::Close},
                                               {u"/"_qs, Type::Over},    {u"^"_qs, Type::Raise}, {u"_"_qs, Type::Lower},
                                               {u"\n"_qs, Type::NewLine}};
    return IsConstruct(text) ? Type::Construct : types.value(text, Type::Sign);
}

void AppendTokens(std::vector<EquationToken>& tokens, QString text, bool afterBlank) {
    // Quoted text leaves before RoleOf, because "" becomes an empty string, which has no first
    // character to look at. The closing quote may be missing.
    if (text.startsWith(u'"')) {
        tokens.push_back({Type::Sign, text.remove(u'"'), SignRole::Words, afterBlank});
        return;
    }
    const Type type = TypeOf(text);
    const QString sign = SignSpelt(text);
    const SignRole role = RoleOf(sign);
    if (type != Type::Sign || role != SignRole::Variable) {
        tokens.push_back({type, sign, role, afterBlank});
        return;
    }
    // Letters that spell no name are a product of variables.
    for (const QChar letter : sign)
        tokens.push_back({type, letter, role, std::exchange(afterBlank, false)});
}

}  // namespace

std::vector<EquationToken> TokenizeEquation(const QString& source) {
    // Longer signs stand before their beginnings, so "<->" is not read as "<" and "->". "<-" needs
    // white space after it, which keeps "x<-3" a comparison with -3. A comma joins a number only
    // before exactly three digits: "1,234" is one token, "1,23" is three.
    static const QRegularExpression pattern(
        uR"(([^\S\n]*)("[^"\n]*"?|[A-Za-z]+|[0-9]+(?:,[0-9]{3}(?![0-9]))*(?:\.[0-9]+)?|\.[0-9]+)"
        R"(|<->|<=>|\.\.\.|\+-|[<>!~]=|~~|->|<-(?=\s)|=>|//|\n|\S))"_qs);
    std::vector<EquationToken> tokens;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(source))
        AppendTokens(tokens, match.captured(2), match.capturedLength(1) > 0);
    // A default token has type End, so even an empty source yields one token to stop at.
    tokens.emplace_back();
    return tokens;
}
