#include "responders/serial/wand_records.h"

namespace {

constexpr int kRecordLength = 7;

/// The position of the LF of the first CR LF at or after `from`; -1 when there is none.
qsizetype LineEnd(const QString& text, qsizetype from) {
    const qsizetype cr = text.indexOf(u"\r\n"_qs, from);
    return cr < 0 ? -1 : cr + 1;
}

/// The digits that `text` starts with, in `base`; 0 when it starts with none.
int LeadingDigits(QStringView text, int base) {
    int value = 0;
    for (const QChar c : text) {
        const int digit = c.isDigit() ? c.digitValue()
                          : (base == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
                              ? c.toUpper().unicode() - u'A' + 10
                              : -1;
        if (digit < 0 || digit >= base)
            break;
        value = value * base + digit;
    }
    return value;
}

}  // namespace

std::vector<WandRecords::Record> WandRecords::Take(const QString& text) {
    text_ += text;
    std::vector<Record> records;
    qsizetype lf = LineEnd(text_, 0);
    while (text_.size() >= kRecordLength && lf > 0 && !locked_) {
        const QStringView record = QStringView(text_).mid(lf - (kRecordLength - 1), kRecordLength);
        if (lf < kRecordLength - 1 || !record.startsWith(u'0')) {
            lf = LineEnd(text_, lf);
            continue;
        }
        records.push_back(
            {LeadingDigits(record.first(3), 16), static_cast<ResponderKey>(300 + LeadingDigits(record.mid(3, 2), 10))});
        text_.remove(0, lf + 1);
        lf = LineEnd(text_, 0);
    }
    return records;
}
