#pragma once

#include "database/field_map.h"
#include "database/table_key.h"

/// `mathtemplates`.
struct MathTemplateRow {
    MathTemplateId Id{};
    QString Name{};
    int Node = 0;
    QString Template{};
    RowPlace Place{};

    static constexpr const char* TableName = "mathtemplates";
    static constexpr TagOf<MathTemplateRow> ById{"TEMPLATEID"};
    static constexpr TagOf<MathTemplateRow> ByNode{"NODEID"};

    void Map(FieldMap& fields);
    bool operator==(const MathTemplateRow&) const = default;
};

/// `mathactivities`, which only some courses have.
struct MathActivityRow {
    MathActivityId Id{};
    QString Name{};
    QString Xml{};
    RowPlace Place{};

    static constexpr const char* TableName = "mathactivities";
    static constexpr TagOf<MathActivityRow> ById{"ACTIVITYID"};
    static constexpr TagOf<MathActivityRow> ByName{"NAME"};

    void Map(FieldMap& fields);
    bool operator==(const MathActivityRow&) const = default;
};

/// `actclass`, which only some courses have: a math activity filed under a node.
struct ActivityClassificationRow {
    MathActivityId Activity{};
    StandardKey Key{};
    RowPlace Place{};

    static constexpr const char* TableName = "actclass";
    static constexpr TagOf<ActivityClassificationRow> ByActivity{"ACTIVITYID"};
    static constexpr TagOf<ActivityClassificationRow> ByNodeNumber{"NODEID"};

    void Map(FieldMap& fields);
    bool operator==(const ActivityClassificationRow&) const = default;
};
