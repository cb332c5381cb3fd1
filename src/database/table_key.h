#pragma once

#include <QDate>
#include <QString>

#include <type_traits>
#include <variant>
#include <vector>

#include "database/ids.h"

/// An index tag of the table that holds `Row`.
template <class Row>
struct TagOf {
    const char* Name;
};

/// The values sought in a tag, one for each of the leading fields of its expression. Padding is not the caller's
/// business, and each value must match its whole field. Fewer values than fields match every row that begins with them.
class TableKey {
public:
    using Part = std::variant<int, QString>;

    template <class... Values>
    static TableKey Of(const Values&... values) {
        TableKey key;
        (key.Add(values), ...);
        return key;
    }

    const std::vector<Part>& Parts() const { return parts_; }

private:
    void Add(int number) { parts_.emplace_back(number); }
    void Add(const QString& text) { parts_.emplace_back(text); }
    void Add(QDate date) { Add(date.toString(u"yyyyMMdd")); }
    void Add(StandardKey key) {
        Add(key.Tree);
        Add(key.Node);
    }
    template <class Kind>
    void Add(RecordId<Kind> id) {
        Add(id.Number());
    }
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Add(Enum value) { Add(static_cast<int>(value)); }

    std::vector<Part> parts_;
};
