/*
 * Splits typed text into two or three words and tries the readings in turn: year first, a month
 * name in either place, then figures in the locale's order. A word that is no number counts as 0,
 * which makes the QDate invalid.
 */
#include "exams/typed_date.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

/// From 1; 0 for a word that does not begin the English name of a month.
int MonthNamed(const QString& word) {
    // Three letters are the least that tell all months apart: "Ma" could be March or May.
    for (int month = 1; month <= 12 && word.size() >= 3; ++month) {
        if (QLocale::c().monthName(month).startsWith(word, Qt::CaseInsensitive))
            return month;
    }
    return 0;
}

bool LocalePutsDayFirst() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    return QLocale() != QLocale::c() && format.indexOf(u'd') < format.indexOf(u'M');
}

/// Two figures stand for a year from 1930 to 2029. 0, which is no year, for anything odd.
int YearNamed(const QString& word) {
    bool isNumber = false;
    const int year = word.toInt(&isNumber);
    // "29" gives 2029 and "30" gives 1930.
    if (isNumber && word.size() <= 2)
        return year + (year < 30 ? 2000 : 1900);
    return word.size() == 4 && year >= 1900 ? year : 0;
}

}  // namespace

QDate ParseTypedDate(const QString& text, QDate today) {
    static const QRegularExpression separators(uR"([\s,./-]+)"_qs);
    QStringList words = text.split(separators, Qt::SkipEmptyParts);
    if (words.size() == 3 && words[0].size() == 4 && words[0].front().isDigit())
        return QDate(YearNamed(words[0]), words[1].toInt(), words[2].toInt());
    if (words.size() != 2 && words.size() != 3)
        return {};

    const int year = words.size() == 3 ? YearNamed(words[2]) : today.year();
    if (const int month = MonthNamed(words[0]))
        return QDate(year, month, words[1].toInt());
    if (const int month = MonthNamed(words[1]))
        return QDate(year, month, words[0].toInt());
    // The swap puts the month first, as the return below expects: a day-first "7/3/2024" is read
    // as month 3, day 7.
    if (LocalePutsDayFirst())
        words.swapItemsAt(0, 1);
    return QDate(year, words[0].toInt(), words[1].toInt());
}
