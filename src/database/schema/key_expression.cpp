/*
 * Breaks the expression of an index tag into its fields, so that callers can tell which fields a
 * key needs and how wide its numbers are. KeyTerms splits the text, ParseTerm reads each part and
 * FieldName strips any table prefix.
 */
#include "database/schema/key_expression.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kDefaultNumberWidth = 10;

/// Without the "table." or "table->" that other programs may put before it.
std::string FieldName(const QString& text) {
    // A missing mark gives -1, so the slice starts at 0. In "quests->quest_id" the mark is at 7
    // and the slice starts at 8.
    return text.sliced(std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u'>')) + 1).toStdString();
}

KeyTerm ParseTerm(const QString& term) {
    const qsizetype bracket = term.indexOf(u'(');
    if (bracket < 0)
        return {FieldName(term)};

    // The field is taken to be the first argument: "DTOC(date,1)" gives date, and its width stays
    // 0.
    const QStringList arguments = term.mid(bracket + 1).remove(u')').split(u',');
    KeyTerm parsed{FieldName(arguments.front())};
    if (term.startsWith(u"STR(", Qt::CaseInsensitive))
        parsed.NumberWidth = arguments.size() > 1 ? arguments[1].toInt() : kDefaultNumberWidth;
    return parsed;
}

}  // namespace

std::vector<KeyTerm> KeyTerms(std::string_view expression) {
    std::vector<KeyTerm> terms;
    // Spaces go first, so "a + b" and "a+b" give the same terms.
    for (const QString& term : QString::fromLatin1(expression.data(), expression.size()).remove(u' ').split(u'+'))
        terms.push_back(ParseTerm(term));
    return terms;
}

bool IsSameName(std::string_view first, std::string_view second) {
    return qstrnicmp(first.data(), first.size(), second.data(), second.size()) == 0;
}
