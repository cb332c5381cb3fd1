#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "responders/answer_press.h"

/// The wand receiver's text records: "0", the wand number in two hexadecimal digits, the key's row and column, CR LF.
/// Text is kept across arrivals until it holds a whole line; lines that are too short or not records are skipped, and
/// go with the next record.
class WandRecords {
public:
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
    void Clear() { text_.clear(); }

    [[nodiscard]] const QString& Kept() const { return text_; }

private:
    QString text_;
    bool locked_ = false;
};
