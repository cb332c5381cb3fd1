#pragma once

#include <QStringList>

#include <utility>
#include <vector>

#include "database/ids.h"

class DatabaseFolder;

/// Decides which table holds an attribute's values.
enum class AttributeType { Memo = 1, Character = 2, Enumerated = 3 };

/// Named values attached to rows of a course's tables, such as the "source" of an exam. Table names and keys match
/// without regard to case. A cheap handle, valid as long as the folder. Failures throw DatabaseError.
class AttributeStore {
public:
    /// The most that a character or enumerated value holds.
    static constexpr int kMaxValueLength = 128;

    explicit AttributeStore(const DatabaseFolder& folder) : folder_(&folder) {}

    /// The tables that a change of attributes may write, for a save that must change them together with others.
    static QStringList Tables();

    /// False, changing nothing, when the key is defined already.
    bool Define(const QString& key, const QString& name, AttributeType type) const;

    /// Empty when the row has no such attribute.
    QString Get(const QString& table, int rowId, const QString& key) const;

    /// An attribute that is not defined yet becomes a character attribute.
    void Set(const QString& table, int rowId, const QString& key, const QString& value) const;

    /// Sets several character attributes of one row as one change, leaving values that are the same already.
    void SetAll(const QString& table, int rowId, const std::vector<std::pair<QString, QString>>& values) const;

    /// Call when deleting a row, so that a later row with the same id does not inherit its attributes.
    void RemoveAll(const QString& table, int rowId) const;

private:
    const DatabaseFolder* folder_;
};
