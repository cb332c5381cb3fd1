#include "responders/serial/wand_records.h"

#include <optional>

#include "common/debug_log.h"

namespace {

constexpr int kRecordLength = 7;
/// What a receiver sends in a moment or two of heavy use.
constexpr qsizetype kMostKept = 1024;

/// The position of the LF of the first CR LF at or after `from`; -1 when there is none.
qsizetype LineEnd(const QString& text, qsizetype from) {
    const qsizetype cr = text.indexOf(u"\r\n"_qs, from);
    return cr < 0 ? -1 : cr + 1;
}

/// The value of an ASCII digit in `base` (10 or 16); -1 for any other character.
int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    const int digit = u >= u'0' && u <= u'9'   ? u - u'0'
                      : u >= u'A' && u <= u'F' ? u - u'A' + 10
                      : u >= u'a' && u <= u'f' ? u - u'a' + 10
                                               : -1;
    return digit < base ? digit : -1;
}

/// Every character of `text` a digit in `base`, read as one number; nothing when any is not.
std::optional<int> Digits(QStringView text, int base) {
    int value = 0;
    for (const QChar c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

/// The text with what would not print as an escape, for the log.
QString Printable(QStringView text) {
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            shown += c;
        else
            shown += u"\\x%1"_qs.arg(int(c.unicode()), 2, 16, QChar(u'0'));
    }
    return shown;
}

/// The press of a record's first five characters, when each is what it should be and the wand and the key exist.
std::optional<WandRecords::Record> Decode(QStringView record) {
    const std::optional<int> wand = Digits(record.first(3), 16);
    const std::optional<int> row = Digits(record.mid(3, 1), 10);
    const std::optional<int> column = Digits(record.mid(4, 1), 10);
    if (!wand || !row || !column || *wand > WandRecords::kHighestWand)
        return std::nullopt;
    // The large wand's keys: rows 2 to 9 of three columns, but for the one that the sixth row lacks.
    if (*row < 2 || *column < 1 || *column > 3 || (*row == 6 && *column == 3))
        return std::nullopt;
    return WandRecords::Record{*wand, static_cast<ResponderKey>(300 + 10 * *row + *column)};
}

}  // namespace

std::vector<WandRecords::Record> WandRecords::Take(const QString& text) {
    text_ += text;
    std::vector<Record> records;
    // A record is a whole line: what stands before it on its line, such as a stray byte, makes the line no record.
    for (qsizetype lf = LineEnd(text_, 0); lf > 0 && !locked_; lf = LineEnd(text_, 0)) {
        const QStringView line = QStringView(text_).first(lf - 1);
        if (!std::exchange(inCutLine_, false) && line.size() == kRecordLength - 2 && line.startsWith(u'0')) {
            if (const std::optional<Record> decoded = Decode(line))
                records.push_back(*decoded);
            else
                Drop(line);
        }
        text_.remove(0, lf + 1);
    }
    // What is left is one unfinished line. Noise without line breaks would pile up and be searched anew at each
    // arrival: past a bound it is dropped, and the rest of its line goes with it once it ends.
    if (!locked_ && text_.size() > kMostKept) {
        text_.clear();
        inCutLine_ = true;
    }
    return records;
}

void WandRecords::Drop(QStringView record) {
    ++dropped_;
    // Line noise can go on for long: the first records dropped are named, and then every hundredth is counted.
    if (dropped_ <= 10 || dropped_ % 100 == 0)
        WriteDebugLog(u"Dropped receiver record \"%1\" (bad character, wand or key); %2 dropped so far"_qs.arg(
            Printable(record), QString::number(dropped_)));
}
