#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

[[nodiscard]] QString SingularOrPlural(qint64 count, const QString& singular, const QString& plural);

/// "1 question", "2 questions".
[[nodiscard]] QString FormatCountWithNoun(qint64 count, const QString& singular, const QString& plural);

/// The first ten of the texts joined by ", ", and ", ..." after them when there are more: a list of ids that a message
/// can hold, however many there are.
[[nodiscard]] QString JoinFirstFew(const QStringList& texts);

/// "st", "nd" and "rd" for 1, 2 and 3; "th" for every other number.
[[nodiscard]] QString OrdinalSuffix(int number);

/// "Mar 07, 2024", in English whatever the locale. Empty for a blank date.
[[nodiscard]] QString FormatDbDate(QDate date);
