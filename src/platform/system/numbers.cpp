/*
 * Reads numbers from the start of a text and rounds or pads them, independent of the locale.
 * LeadingInteger passes the result of LeadingNumber through RoundHalfToEven, so odd text and huge
 * values still end as a valid int.
 */
#include "platform/system/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

double LeadingNumber(QStringView text) {
    text = text.trimmed();
    if (text.startsWith(u'+'))
        text = text.mid(1);

    // Only these characters are passed on, as from_chars would also take "inf" and "nan".
    std::string candidate;
    for (const QChar character : text) {
        if (!QStringView(u"0123456789.-+eE").contains(character))
            break;
        candidate += character.toLatin1();
    }
    double value = 0;
    // The value stays 0 when nothing parses or the number is out of range, as with "1e999"; "1-2"
    // gives 1.
    std::from_chars(candidate.data(), candidate.data() + candidate.size(), value);
    return value;
}

int LeadingInteger(QStringView text) {
    return RoundHalfToEven(LeadingNumber(text));
}

int RoundHalfToEven(double value) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value))
        return 0;
    // Clamping comes first, since casting a double outside the range of int is undefined. In the
    // default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(std::clamp<double>(value, Limits::min(), Limits::max())));
}

QString ZeroPadded(qint64 value, int width) {
    // The sign is not counted in the width: -5 with width 3 gives "-005".
    const QString digits = QString::number(std::abs(value)).rightJustified(width, u'0');
    return value < 0 ? u'-' + digits : digits;
}
