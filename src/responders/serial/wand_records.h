#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "responders/answer_press.h"

/// The wand receiver's text records: "0", the wand number in two hexadecimal digits, the key's row and column, CR LF.
/// Text is kept across arrivals until it holds a whole line; a line that is not a record, too short, too long or with
/// anything before its "0", is skipped. A record is taken only when every character is a digit of its kind, the wand is
/// a student's or the teacher's (0 to 49) and the key is one of the large wand's; any other is dropped, and counted in
/// the debug log, so that line noise never becomes a press.
class WandRecords {
public:
    static constexpr int kHighestWand = 49;

    struct Record {
        int Wand = 0;
        ResponderKey Key = ResponderKey::NoButton;
    };

    /// Appends what arrived and returns the records now complete, in order. Nothing while locked.
    [[nodiscard]] std::vector<Record> Take(const QString& text);

    /// Stops decoding and drops what is kept; text that arrives meanwhile is kept for after.
    void Lock() {
        locked_ = true;
        text_.clear();
    }
    void Unlock() { locked_ = false; }
    /// Drops what is kept, as when its port closes or opens: half a line from before never joins what comes after.
    void Clear() {
        text_.clear();
        inCutLine_ = false;
    }

    [[nodiscard]] const QString& Kept() const { return text_; }
    /// How many records were dropped as not valid.
    [[nodiscard]] int Dropped() const { return dropped_; }

private:
    void Drop(QStringView record);

    QString text_;
    bool locked_ = false;
    bool inCutLine_ = false;  ///< The start of the line to come was dropped as noise.
    int dropped_ = 0;
};
