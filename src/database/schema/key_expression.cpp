#include "database/schema/key_expression.h"

#include <QString>
#include <QStringList>

namespace {

constexpr int kDefaultNumberWidth = 10;

KeyTerm ParseTerm(const QString& term) {
    const qsizetype bracket = term.indexOf(u'(');
    if (bracket < 0)
        return {term.toStdString()};

    const QStringList arguments = term.mid(bracket + 1).remove(u')').split(u',');
    KeyTerm parsed{arguments.front().toStdString()};
    if (term.startsWith(u"STR(", Qt::CaseInsensitive))
        parsed.NumberWidth = arguments.size() > 1 ? arguments[1].toInt() : kDefaultNumberWidth;
    return parsed;
}

}  // namespace

std::vector<KeyTerm> KeyTerms(std::string_view expression) {
    std::vector<KeyTerm> terms;
    for (const QString& term : QString::fromLatin1(expression.data(), expression.size()).remove(u' ').split(u'+'))
        terms.push_back(ParseTerm(term));
    return terms;
}

bool IsSameName(std::string_view first, std::string_view second) {
    return qstrnicmp(first.data(), first.size(), second.data(), second.size()) == 0;
}
