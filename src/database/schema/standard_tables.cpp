/*
 * Describes the tables of a blank database, one function for each layout, and gathers them in
 * TableDefinitions. The functions hold data and no logic: structure_check.cpp compares a table on
 * disk with them and converts them for the table engine. A changed field name, type or width, or
 * an added tag, therefore makes existing tables differ from their definition. KeyTag names an
 * entry of Tags, not a field, and is matched without regard to case. Joined keys rely on fixed
 * widths: text keeps its padding, and numbers pass through STR.
 */
#include "database/schema/table_definition.h"

namespace {

using enum TableLocation;
using enum TagUniqueness;

// Sets no fields, so FindTableLayout answers null for such a name, and TableMatchesDefinition
// accepts whatever structure the table has.
TableDefinition RetiredTable(const QString& name) {
    return {.FileName = name, .Retired = true};
}

// Retired, yet it keeps its fields, unlike the tables of RetiredTable. FindTableLayout therefore
// still answers this layout, while TableMatchesDefinition does not compare a table with it.
TableDefinition BrandControl() {
    return {
        .FileName = u"brandcontrol"_qs,
        .Location = ManagementFolder,
        .Retired = true,
        .Fields = {{"table", 'C', 8}, {"record_id", 'C', 7}},
        .Tags = {{"TABLE", "table"}},
    };
}

// Has a tag on table_id but sets no KeyTag, so KeyTextOfRecord answers the caller's fallback for
// its rows.
TableDefinition ReferenceTables() {
    return {
        .FileName = u"rftables"_qs,
        .Location = CourseFolder,
        .Fields = {{"table_id", 'C', 7}, {"image_id", 'C', 7}, {"descript", 'C', 44}},
        .Tags = {{"TABLE_ID", "table_id"}},
    };
}

// USER_PSWD joins the name, padded to 20 characters, and the 8 of the password into a key of 28. A
// search in it must pad the name the same way. No tag here refuses a second row with the same
// name.
TableDefinition Users() {
    return {
        .FileName = u"users"_qs,
        .Location = ManagementFolder,
        .KeyTag = "user_id",
        .NameField = "user_name",
        .Fields = {{"user_id", 'C', 7}, {"user_name", 'C', 20}, {"password", 'C', 8}, {"edit_pswd", 'L', 1}},
        .Tags = {{"EDIT_PSWD", "edit_pswd"},
                 {"PASSWORD", "password"},
                 {"USER_ID", "user_id"},
                 {"USER_NAME", "user_name"},
                 {"USER_PSWD", "user_name+password"}},
    };
}

// USERPERM is 22 characters long, 7 for the user, 1 for the type and 14 for the permission. With
// the user first, the rows of one user lie together, grouped by type. The key tag holds the user
// alone, so it does not tell those rows apart.
TableDefinition UserPermissions() {
    return {
        .FileName = u"userpermissions"_qs,
        .Location = ManagementFolder,
        .KeyTag = "user_id",
        .Fields = {{"user_id", 'C', 7}, {"perm_type", 'C', 1}, {"perm_id", 'C', 14}},
        .Tags = {{"USER_ID", "user_id"}, {"USERPERM", "user_id+perm_type+perm_id"}},
    };
}

// The engine refuses a second row with the same attr_key, while names may repeat. The width of 20
// is the same in the tables that refer to attr_key, so padded keys compare equal.
TableDefinition Attributes() {
    return {
        .FileName = u"attributes"_qs,
        .Location = CourseFolder,
        .Fields = {{"attr_key", 'C', 20}, {"name", 'C', 64}, {"type", 'N', 4}},
        .Tags = {{"Name", "name"}, {"ATTR_KEY", "attr_key", Required}},
    };
}

// One layout for three tables, which differ in the type and width of attr_value alone. PRIMARYKEY
// is 20 + 40 + 20 = 80 characters and unique, so a record has at most one value per attribute in
// each table. ROW is the first 60 of them and finds all the attributes of one record.
TableDefinition AttributeValues(const QString& name, char valueType, int valueWidth) {
    return {
        .FileName = name,
        .Location = CourseFolder,
        .Fields = {{"table_name", 'C', 20},
                   {"table_id", 'C', 40},
                   {"attr_key", 'C', 20},
                   {"attr_value", valueType, valueWidth}},
        .Tags = {{"ATTR_KEY", "attr_key"},
                 {"ROW", "table_name+table_id"},
                 {"TABLE_NAME", "table_name"},
                 {"PRIMARYKEY", "table_name+table_id+attr_key", Required}},
    };
}

// A value may occur once per attribute, but again under another attribute, since the unique key
// joins both. Here attr_value is 20 wide against 128 in enumattributes, so padded texts from the
// two tables differ in length.
TableDefinition EnumValues() {
    return {
        .FileName = u"enumvalues"_qs,
        .Location = CourseFolder,
        .Fields = {{"attr_key", 'C', 20}, {"attr_value", 'C', 20}, {"name", 'C', 64}},
        .Tags = {{"ATTR_KEY", "attr_key"}, {"PRIMARYKEY", "attr_key+attr_value", Required}},
    };
}

// The course field holds a record key as text: WriteClasses fills it from the slot number of the
// course. The user sees the section as the name of the class.
TableDefinition Classes() {
    return {
        .FileName = u"classes"_qs,
        .Location = CourseFolder,
        .KeyTag = "class_id",
        .NameField = "section",
        .Fields = {{"class_id", 'C', 7}, {"course", 'C', 7}, {"section", 'C', 64}, {"user_id", 'C', 7}},
        .Tags = {{"CLASS_ID", "class_id"}, {"USER_ID", "user_id"}, {"COURSE", "course"}},
    };
}

// The text is a memo, so the width of 10 is that of the reference kept in the row, not a limit on
// the text. With descriptid as the only tag, a search by picture has to walk the rows.
TableDefinition Descriptions() {
    return {
        .FileName = u"descript"_qs,
        .Location = CourseFolder,
        .KeyTag = "descriptid",
        .Fields = {{"descriptid", 'C', 7}, {"descript", 'M', 10}, {"image_id", 'C', 7}, {"picturepos", 'N', 1}},
        .Tags = {{"DESCRIPTID", "descriptid"}},
    };
}

// USERUNITID and NAME_DATE list only the first row of each key, so walking them can miss exams;
// use EXAM_ID to reach them all. DTOC(date,1) writes the date as year, month and day: 2 September
// 2024 is 20240902, which follows the 50 characters of the name and makes a key of 58.
TableDefinition Exams() {
    return {
        .FileName = u"exams"_qs,
        .Location = CourseFolder,
        .KeyTag = "exam_id",
        .NameField = "name",
        .Fields = {{"exam_id", 'C', 7},
                   {"user_id", 'C', 7},
                   {"unit_id", 'C', 7},
                   {"date", 'D', 8},
                   {"name", 'C', 50},
                   {"blockview", 'N', 1},
                   {"print_id", 'C', 7}},
        .Tags = {{"EXAM_ID", "exam_id"},
                 {"USER_ID", "user_id"},
                 {"DATE", "date"},
                 {"UNIT_ID", "unit_id"},
                 {"USERUNITID", "user_id+unit_id", FirstOnly},
                 {"PRINT_ID", "print_id"},
                 {"Name", "name"},
                 {"NAME_DATE", "name+DTOC(date,1)", FirstOnly}},
    };
}

// EXAMVERQ sorts the questions of an exam by version and then by number, in 7 + 2 + 3 = 12
// characters. The version field has room for four digits but the key gives it two, so versions
// keep their order up to 99. EXAM_QUEST leaves the version out, so rows of several versions mix
// there. quest_num is text, and sorts as text.
TableDefinition ExamQuestions() {
    return {
        .FileName = u"examques"_qs,
        .Location = CourseFolder,
        .KeyTag = "exam_q_id",
        .Fields = {{"exam_q_id", 'C', 7},
                   {"exam_id", 'C', 7},
                   {"quest_id", 'C', 7},
                   {"quest_num", 'C', 3},
                   {"ansorder", 'C', 7},
                   {"ansopt", 'C', 7},
                   {"version", 'N', 4}},
        .Tags = {{"EXAM_ID", "exam_id"},
                 {"EXAM_QUEST", "exam_id+quest_num"},
                 {"EXAM_Q_ID", "exam_q_id"},
                 {"QUEST_ID", "quest_id"},
                 {"QUEST_NUM", "quest_num"},
                 {"ANSORDER", "ansorder"},
                 {"ANSOPT", "ansopt"},
                 {"EXAMVERQ", "exam_id+STR(version,2,0)+quest_num"}},
    };
}

// USER_QUEST joins both ids into 14 characters, so one search tells whether a user has a row for a
// question. There is no key tag.
TableDefinition Exiles() {
    return {
        .FileName = u"exiles"_qs,
        .Location = CourseFolder,
        .Fields = {{"exile_id", 'C', 7}, {"user_id", 'C', 7}, {"quest_id", 'C', 7}},
        .Tags = {{"EXILE_ID", "exile_id"},
                 {"USER_ID", "user_id"},
                 {"QUEST_ID", "quest_id"},
                 {"USER_QUEST", "user_id+quest_id"}},
    };
}

// SESQUEST gives the order two places, aligned to the right, so that " 9" comes before "10" within
// a session. The memo widths of 4 and 10 are not interchangeable, because the structure check
// compares widths exactly.
TableDefinition MathAnswers() {
    return {
        .FileName = u"mathanswers"_qs,
        .Location = CourseFolder,
        .Fields = {{"session_id", 'C', 7},
                   {"answer1", 'M', 4},
                   {"answer2", 'M', 4},
                   {"answer3", 'M', 4},
                   {"answer4", 'M', 4},
                   {"answer5", 'M', 4},
                   {"correctans", 'N', 1},
                   {"order", 'N', 2},
                   {"player", 'N', 1},
                   {"solution", 'M', 10}},
        .Tags = {{"SESSION_ID", "session_id"}, {"Order", "order"}, {"SESQUEST", "session_id+STR(order,2)"}},
    };
}

// The order field is text here, while in mathanswers it is a number. Its tag is called MORDER, so
// a search must ask for that name and not for the field's.
TableDefinition MathTemplates() {
    return {
        .FileName = u"mathtemplates"_qs,
        .Location = CourseFolder,
        .Fields = {{"templateid", 'C', 7},
                   {"name", 'C', 254},
                   {"order", 'C', 7},
                   {"node_id", 'C', 7},
                   {"blob", 'M', 4},
                   {"levels", 'C', 7},
                   {"flags", 'C', 254},
                   {"group_id", 'C', 7}},
        .Tags = {{"MORDER", "order"}, {"NODEID", "node_id"}, {"TEMPLATEID", "templateid"}, {"GROUPID", "group_id"}},
    };
}

/// The pictures that generated questions name in their image tags.
TableDefinition GeneratorImages() {
    // The NAME tag holds the name in capitals, so a search finds it in any case if the text sought
    // is in capitals too. The tag does not refuse duplicates, which is why WriteGeneratorImages
    // looks a name up before it adds one. The id is a number, not seven characters as in most
    // course tables.
    return {
        .FileName = u"images"_qs,
        .Location = DatabasesFolder,
        .KeyTag = "id",
        .NameField = "name",
        .Fields = {{"id", 'N', 10}, {"name", 'C', 128}, {"data", 'M', 10}},
        .Tags = {{"ID", "id"}, {"NAME", "UPPER(name)"}},
    };
}

// The settings are kept whole in the xml memo, so no tag can search by one of them. The default
// mark is a number of one digit, not a logical field.
TableDefinition PrintSchemes() {
    return {
        .FileName = u"printopt"_qs,
        .Location = CourseFolder,
        .KeyTag = "print_id",
        .NameField = "descript",
        .Fields =
            {{"print_id", 'C', 7}, {"user_id", 'C', 7}, {"descript", 'C', 64}, {"default", 'N', 1}, {"xml", 'M', 10}},
        .Tags = {{"Default", "default"}, {"DESCRIPT", "descript"}, {"PRINT_ID", "print_id"}, {"USER_ID", "user_id"}},
    };
}

// The five answers are separate memos, each with a text field of its own for the percentage, and
// correctans is a number. The descriptid and table_id fields are as wide as the keys of descript
// and rftables, so that they match with padding included. The exam_id field has no tag here, while
// examques has one for finding the questions of an exam.
TableDefinition Questions() {
    return {
        .FileName = u"quests"_qs,
        .Location = CourseFolder,
        .KeyTag = "quest_id",
        .Fields = {{"quest_id", 'C', 7},   {"subtopicid", 'C', 7}, {"difficulty", 'N', 1}, {"user_id", 'C', 7},
                   {"descriptid", 'C', 7}, {"table_id", 'C', 7},   {"question", 'M', 10},  {"exam_id", 'C', 7},
                   {"essay", 'N', 1},      {"answer1", 'M', 10},   {"answer2", 'M', 10},   {"answer3", 'M', 10},
                   {"answer4", 'M', 10},   {"answer5", 'M', 10},   {"answer1pct", 'C', 7}, {"answer2pct", 'C', 7},
                   {"answer3pct", 'C', 7}, {"answer4pct", 'C', 7}, {"answer5pct", 'C', 7}, {"correctans", 'N', 1},
                   {"blockview", 'N', 1}},
        .Tags = {{"DIFFICULTY", "difficulty"},
                 {"QUEST_ID", "quest_id"},
                 {"SUBTOPICID", "subtopicid"},
                 {"USER_ID", "user_id"},
                 {"ESSAY", "essay"},
                 {"TABLE_ID", "table_id"},
                 {"DESCRIPTID", "descriptid"}},
    };
}

// Uses the same seven-character quest_id as quests, so the key of a question finds its row here as
// well. The tag does not refuse a second row for one question.
TableDefinition QuestionTypes() {
    return {
        .FileName = u"questype"_qs,
        .Location = CourseFolder,
        .KeyTag = "quest_id",
        .Fields = {{"quest_id", 'C', 7}, {"type", 'N', 2}, {"media_type", 'N', 2}, {"taxonomy", 'N', 2}},
        .Tags = {{"QUEST_ID", "quest_id"}, {"TYPE", "type"}, {"TAXONOMY", "taxonomy"}},
    };
}

// Neither tag is unique and no key tag is set, so nothing in the definition identifies a single
// row.
TableDefinition RaceSettings() {
    return {
        .FileName = u"racesettings"_qs,
        .Location = CourseFolder,
        .Fields = {{"templateid", 'C', 7}, {"node_id", 'C', 7}, {"data", 'M', 4}},
        .Tags = {{"TEMPLATEID", "templateid"}, {"NODEID", "node_id"}},
    };
}

// The datetime field is text of 12 characters, not a date, so its tag sorts by characters. That
// order is one of time only while the text is written with the largest unit first and zeros in
// front.
TableDefinition Sessions() {
    return {
        .FileName = u"sessions"_qs,
        .Location = CourseFolder,
        .KeyTag = "session_id",
        .NameField = "name",
        .Fields = {{"session_id", 'C', 7},
                   {"name", 'C', 50},
                   {"datetime", 'C', 12},
                   {"area", 'N', 4},
                   {"course", 'N', 4},
                   {"type", 'N', 4}},
        .Tags = {{"SESSION_ID", "session_id"},
                 {"COURSE", "course"},
                 {"Name", "name"},
                 {"DATETIME", "datetime"},
                 {"TYPE", "type"},
                 {"AREA", "area"}},
    };
}

// SESVERQUEST is 7 + 2 + 3 = 12 characters and sorts a session by version, then by order. Version
// 1 and order 7 end the key with " 1  7", which comes before " 1 12". Both numeric fields are four
// wide, so the order holds up to version 99 and order 999.
TableDefinition SessionQuestions() {
    return {
        .FileName = u"sesquests"_qs,
        .Location = CourseFolder,
        .OldName = u"sesquest"_qs,
        .KeyTag = "sesques_id",
        .Fields = {{"session_id", 'C', 7},
                   {"quest_id", 'C', 7},
                   {"answ_order", 'C', 5},
                   {"sesques_id", 'C', 7},
                   {"version", 'N', 4},
                   {"order", 'N', 4}},
        .Tags = {{"SESSION_ID", "session_id"},
                 {"SESQUES_ID", "sesques_id"},
                 {"QUEST_ID", "quest_id"},
                 {"SESVERQUEST", "session_id+STR(version,2,0)+STR(order,3,0)"}},
    };
}

// The key tag joins two fields and has no field of its own name, so the key must be evaluated from
// the row. With the question first, the answers of all students to one question lie together;
// STUDENT_ID serves the search from the other side.
TableDefinition SessionResults() {
    return {
        .FileName = u"sesresults"_qs,
        .Location = CourseFolder,
        .OldName = u"sesresul"_qs,
        .KeyTag = "sesquesstu",
        .Fields = {{"student_id", 'C', 7}, {"answer", 'C', 1}, {"sesques_id", 'C', 7}, {"time", 'N', 20}},
        .Tags = {{"STUDENT_ID", "student_id"}, {"SESQUES_ID", "sesques_id"}, {"SESQUESSTU", "sesques_id+student_id"}},
    };
}

// STANDARDID is unique and 10 characters long: tree 400 and node 25 give "400", five blanks and
// "25". It has room for trees up to 999 and nodes up to 9999999, less than the fields can hold.
// TREEPRNTID adds the order after the parent, so that the children of a node come out in sequence.
TableDefinition Standards() {
    return {
        .FileName = u"standard"_qs,
        .Location = CourseFolder,
        .KeyTag = "standardid",
        .NameField = "descript",
        .NumberField = "node_id",
        .Fields = {{"tree_id", 'N', 8},
                   {"node_id", 'N', 8},
                   {"parent_id", 'N', 8},
                   {"order", 'N', 4},
                   {"descript", 'C', 254}},
        .Tags = {{"TREE_ID", "tree_id"},
                 {"NODE_ID", "node_id"},
                 {"STANDARDID", "STR(tree_id,3,0)+STR(node_id,7,0)", Required},
                 {"PARENT_ID", "parent_id"},
                 {"TREEPRNTID", "STR(tree_id,3,0)+STR(parent_id,7,0)+STR(order,3,0)"}},
    };
}

// Holds the long text under the same key as standard. WriteTrees adds a row here only when the
// text had to be abridged, so a reader that finds none must take the text from standard.
TableDefinition FullStandards() {
    return {
        .FileName = u"fullstandards"_qs,
        .Location = CourseFolder,
        .KeyTag = "standardid",
        .NameField = "descript",
        .NumberField = "node_id",
        .Fields = {{"tree_id", 'N', 8}, {"node_id", 'N', 8}, {"descript", 'M', 254}},
        .Tags = {{"TREE_ID", "tree_id"},
                 {"NODE_ID", "node_id"},
                 {"STANDARDID", "STR(tree_id,3,0)+STR(node_id,7,0)", Required}},
    };
}

// The unique STANQUESID lets a question be tied to a node once, in 3 + 7 + 7 = 17 characters: tree
// 400, node 25 and question 1234 give "400", five blanks, "25", three blanks and "1234".
// TREEQUESID finds the nodes of a question within one tree. quest_id is a number here but text in
// quests, so the two must be converted before they are compared.
TableDefinition Classifications() {
    return {
        .FileName = u"StanQues"_qs,
        .Location = CourseFolder,
        .KeyTag = "stanquesid",
        .NumberField = "quest_id",
        .Fields = {{"tree_id", 'N', 8}, {"node_id", 'N', 8}, {"quest_id", 'N', 8}},
        .Tags = {{"QUEST_ID", "quest_id"},
                 {"TREE_ID", "tree_id"},
                 {"NODE_ID", "node_id"},
                 {"STANDARDID", "STR(tree_id,3,0)+STR(node_id,7,0)"},
                 {"TREEQUESID", "STR(tree_id,3,0)+STR(quest_id,7,0)"},
                 {"STANQUESID", "STR(tree_id,3,0)+STR(node_id,7,0)+STR(quest_id,7,0)", Required}},
    };
}

// The user knows a student by studen_num, not by the last name. That name has 10 characters, the
// most that a field name in a .dbf file can have, so a new field has to stay within the same
// limit.
TableDefinition Students() {
    return {
        .FileName = u"students"_qs,
        .Location = CourseFolder,
        .KeyTag = "student_id",
        .NameField = "studen_num",
        .Fields = {{"student_id", 'C', 7},
                   {"class_id", 'C', 7},
                   {"last_name", 'C', 16},
                   {"first_name", 'C', 16},
                   {"studen_num", 'C', 32},
                   {"remote_num", 'N', 4},
                   {"password", 'C', 254}},
        .Tags = {{"CLASS_ID", "class_id"},
                 {"STUDENT_ID", "student_id"},
                 {"REMOTE_NUM", "remote_num"},
                 {"STUDEN_NUM", "studen_num"}},
    };
}

// USERCOURSE has the user in front, so its first 7 characters find all the rows of a user, and the
// full 14 those of one course.
TableDefinition ActivityTemplates() {
    return {
        .FileName = u"templates"_qs,
        .Location = CourseFolder,
        .KeyTag = "templateid",
        .NameField = "name",
        .Fields = {{"templateid", 'C', 7},
                   {"name", 'C', 254},
                   {"area_id", 'C', 7},
                   {"course_id", 'C', 7},
                   {"user_id", 'C', 7},
                   {"blob", 'M', 4},
                   {"comment", 'C', 254}},
        .Tags = {{"AREA_ID", "area_id"},
                 {"COURSE_ID", "course_id"},
                 {"USER_ID", "user_id"},
                 {"TEMPLATEID", "templateid"},
                 {"USERCOURSE", "user_id+course_id"}},
    };
}

}  // namespace

// FindByName answers the first entry that matches, so a file name may occur only once, whatever
// its case. A new table takes effect when its function is called in this list.
const std::vector<TableDefinition>& TableDefinitions() {
    // Built on the first call and kept until the program ends, so the pointers that
    // FindTableDefinition gives out stay valid. The first ten entries are names without a layout.
    static const std::vector<TableDefinition> definitions{
        RetiredTable(u"status"_qs),
        RetiredTable(u"control"_qs),
        RetiredTable(u"primary"_qs),
        RetiredTable(u"control2"_qs),
        RetiredTable(u"tables"_qs),
        RetiredTable(u"foxuser"_qs),
        RetiredTable(u"unit"_qs),
        RetiredTable(u"topic"_qs),
        RetiredTable(u"chapter"_qs),
        RetiredTable(u"subtopic"_qs),
        BrandControl(),
        ReferenceTables(),
        Users(),
        UserPermissions(),
        Attributes(),
        AttributeValues(u"charattributes"_qs, 'C', 128),
        AttributeValues(u"memoattributes"_qs, 'M', 4),
        AttributeValues(u"enumattributes"_qs, 'C', 128),
        EnumValues(),
        Classes(),
        Descriptions(),
        Exams(),
        ExamQuestions(),
        Exiles(),
        MathAnswers(),
        MathTemplates(),
        GeneratorImages(),
        PrintSchemes(),
        Questions(),
        QuestionTypes(),
        RaceSettings(),
        Sessions(),
        SessionQuestions(),
        SessionResults(),
        Standards(),
        FullStandards(),
        Classifications(),
        Students(),
        ActivityTemplates(),
    };
    return definitions;
}
