#include "common/wording.h"

#include <QLocale>

#include <algorithm>

QString SingularOrPlural(qint64 count, const QString& singular, const QString& plural) {
    return count == 1 ? singular : plural;
}

QString FormatCountWithNoun(qint64 count, const QString& singular, const QString& plural) {
    return QString::number(count) + u' ' + SingularOrPlural(count, singular, plural);
}

QString OrdinalSuffix(int number) {
    return number == 1 ? u"st"_qs : number == 2 ? u"nd"_qs : number == 3 ? u"rd"_qs : u"th"_qs;
}

QString FormatDbDate(QDate date) {
    return QLocale::c().toString(date, u"MMM dd, yyyy");
}

QString JoinFirstFew(const QStringList& texts) {
    constexpr qsizetype kMost = 10;
    return texts.first(std::min(texts.size(), kMost)).join(u", "_qs) + (texts.size() > kMost ? u", ..."_qs : QString());
}
