#pragma once

#include "database/field_map.h"
#include "database/table_key.h"

/// `users`, in the management folder.
struct UserRow {
    UserId Id{};
    QString Name{};
    QString Password{};
    bool IsAdministrator = false;
    RowPlace Place{};

    static constexpr const char* TableName = "users";
    static constexpr TagOf<UserRow> ById{"USER_ID"};
    static constexpr TagOf<UserRow> ByName{"USER_NAME"};

    void Map(FieldMap& fields);
    bool operator==(const UserRow&) const = default;
};

/// `userpermissions`, in the management folder.
struct PermissionRow {
    UserId User{};
    QString Type{};     ///< "A" opens an area.
    QString Subject{};  ///< The area's id as a record key.
    RowPlace Place{};

    static constexpr const char* TableName = "userpermissions";
    static constexpr TagOf<PermissionRow> ByUser{"USER_ID"};
    static constexpr TagOf<PermissionRow> ByUserAndType{"USERPERM"};

    void Map(FieldMap& fields);
    bool operator==(const PermissionRow&) const = default;
};
