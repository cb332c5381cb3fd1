/*
 * Describes the layouts of the tables that a course may lack. They are kept apart from
 * TableDefinitions, so FindTableDefinition does not see them, while FindTableLayout turns to them
 * for a name that the main list does not know. No entry sets a Location, so each stays at Nowhere.
 */
#include "database/schema/table_definition.h"

const std::vector<TableDefinition>& OptionalTableDefinitions() {
    // Built on the first call and kept until the program ends, so pointers into it stay valid. In
    // standardmap, the STATEID key of tree 400 and node 25 is "400", five blanks and "25".
    static const std::vector<TableDefinition> definitions{
        {
            .FileName = u"quespval"_qs,
            .Fields = {{"quest_id", 'C', 7}, {"p_value", 'N', 4}, {"weight", 'N', 6}},
            .Tags = {{"QUEST_ID", "quest_id"}},
        },
        {
            .FileName = u"studentclass"_qs,
            .KeyTag = "clst_id",
            .Fields = {{"class_id", 'C', 7}, {"student_id", 'C', 7}},
            .Tags = {{"CLASS_ID", "class_id"}, {"STUDENT_ID", "student_id"}, {"CLST_ID", "class_id+student_id"}},
        },
        {
            .FileName = u"mathactivities"_qs,
            .KeyTag = "activityid",
            .NameField = "name",
            .Fields = {{"activityid", 'C', 7}, {"name", 'C', 128}, {"blob", 'M', 10}},
            .Tags = {{"ACTIVITYID", "activityid"}, {"NAME", "name"}},
        },
        {
            .FileName = u"actclass"_qs,
            .Fields = {{"activityid", 'C', 7}, {"treeid", 'N', 8}, {"nodeid", 'C', 7}},
            .Tags = {{"ACTIVITYID", "activityid"}, {"NODEID", "nodeid"}},
        },
        {
            .FileName = u"standardmap"_qs,
            .Fields = {{"tree_id", 'N', 8}, {"state_node", 'N', 8}, {"m_nodes", 'C', 120}, {"flag", 'N', 1}},
            .Tags = {{"STATEID", "STR(tree_id,3,0)+STR(state_node,7,0)"},
                     {"TREEID", "tree_id"},
                     {"STANDARDID", "state_node"},
                     {"M_NODES", "m_nodes"},
                     {"FLAG", "flag"}},
        },
    };
    return definitions;
}
