#include "database/ids.h"

QString FormatRecordKey(int number) {
    // Formatting through printf is slow enough to show in a transfer of a whole course, which names every row.
    return number >= 0 ? QString::number(number).rightJustified(7, u'0') : QString::asprintf("%07d", number);
}

int ParseRecordKey(QStringView text) {
    constexpr int kMostDigits = 9;
    int number = 0;
    for (const QChar character : text.trimmed().left(kMostDigits)) {
        if (character < u'0' || character > u'9')
            break;
        number = number * 10 + character.digitValue();
    }
    return number;
}

QString StandardKey::Text() const {
    return QString::asprintf("%3d%7d", Tree, Node);
}
