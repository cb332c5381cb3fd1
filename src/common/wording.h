#pragma once

#include <QDate>
#include <QString>

[[nodiscard]] QString SingularOrPlural(qint64 count, const QString& singular, const QString& plural);

/// "1 question", "2 questions".
[[nodiscard]] QString FormatCountWithNoun(qint64 count, const QString& singular, const QString& plural);

/// "st", "nd" and "rd" for 1, 2 and 3; "th" for every other number.
[[nodiscard]] QString OrdinalSuffix(int number);

/// "Mar 07, 2024", in English whatever the locale. Empty for a blank date.
[[nodiscard]] QString FormatDbDate(QDate date);
