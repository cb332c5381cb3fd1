#pragma once

#include "database/field_map.h"
#include "database/table_key.h"

inline constexpr int kMasterTree = 0;
inline constexpr int kClassificationTree = 1;
/// The top node of every tree.
inline constexpr int kRootNode = 1;

/// `standard`: one node of a tree.
struct StandardRow {
    StandardKey Key{};
    int Parent = 0;
    int Order = 0;
    QString Text{};  ///< A long text is abridged here and whole in FullStandardRow.
    RowPlace Place{};

    static constexpr const char* TableName = "standard";
    static constexpr TagOf<StandardRow> ByKey{"STANDARDID"};     ///< Tree, node.
    static constexpr TagOf<StandardRow> ByParent{"TREEPRNTID"};  ///< Tree, parent, order.
    static constexpr TagOf<StandardRow> ByTree{"TREE_ID"};
    static constexpr TagOf<StandardRow> ByNodeNumber{"NODE_ID"};
    static constexpr TagOf<StandardRow> ByParentNumber{"PARENT_ID"};

    void Map(FieldMap& fields);
    bool operator==(const StandardRow&) const = default;
};

/// What StandardRow holds of a node's text: all of it, or the beginning of a long one.
QString AbridgedNodeText(const QString& text);

/// `fullstandards`: the whole text of a node.
struct FullStandardRow {
    StandardKey Key{};
    QString Text{};
    RowPlace Place{};

    static constexpr const char* TableName = "fullstandards";
    static constexpr TagOf<FullStandardRow> ByKey{"STANDARDID"};  ///< Tree, node.
    static constexpr TagOf<FullStandardRow> ByTree{"TREE_ID"};

    void Map(FieldMap& fields);
    bool operator==(const FullStandardRow&) const = default;
};

/// `stanques`: a question filed under a node. The same three values cannot be stored twice.
struct ClassificationRow {
    StandardKey Key{};
    QuestionId Question{};
    RowPlace Place{};

    static constexpr const char* TableName = "stanques";
    static constexpr TagOf<ClassificationRow> ByKey{"STANDARDID"};             ///< Tree, node.
    static constexpr TagOf<ClassificationRow> ByKeyAndQuestion{"STANQUESID"};  ///< Tree, node, question.
    static constexpr TagOf<ClassificationRow> ByTreeAndQuestion{"TREEQUESID"};
    static constexpr TagOf<ClassificationRow> ByQuestion{"QUEST_ID"};
    static constexpr TagOf<ClassificationRow> ByTree{"TREE_ID"};
    static constexpr TagOf<ClassificationRow> ByNodeNumber{"NODE_ID"};

    void Map(FieldMap& fields);
    bool operator==(const ClassificationRow&) const = default;
};
