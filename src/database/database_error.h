#pragma once

#include <QString>

#include <utility>

#include "platform/system/failure.h"

/// What every routine of the database layer throws. The message is written for the teacher and names the table;
/// ShowDatabaseError (database/ui/database_messages.h) presents it.
class DatabaseError : public Failure {
public:
    enum class Kind {
        Failed,       ///< A read or write did not happen: disk full, table locked, text that cannot be stored.
        Duplicate,    ///< A row with that unique key exists already.
        IdRangeFull,  ///< No id is left for a new row.
        NoAccess,     ///< The table's files may not be opened.
        Outdated,     ///< The table lacks a field or tag that the program needs.
        Unrepairable  ///< The table is damaged and the automatic repair failed.
    };

    DatabaseError(Kind kind, const QString& message, QString details = {})
        : Failure(message), kind_(kind), details_(std::move(details)) {}

    Kind Reason() const { return kind_; }
    /// A second message for the support person; usually empty.
    const QString& Details() const { return details_; }
    /// Whether the program must end after showing the message.
    bool IsFatal() const { return kind_ == Kind::Outdated || kind_ == Kind::Unrepairable; }

private:
    Kind kind_;
    QString details_;
};
