/*
 * Compares a table on disk with its definition, works out the key of a row and converts
 * definitions into the types of the table engine. Names are compared without regard to case
 * throughout, and tag expressions are read with KeyTerms. Nothing here changes a table.
 */
#include "database/schema/structure_check.h"

#include <algorithm>

#include "database/schema/key_expression.h"

namespace {

// Applied to both sides of a comparison, so that 'I' equals 'N' and 'X' equals 'M'. Widths are
// still compared as they are.
char PlainType(char type) {
    if (type == 'I')
        return 'N';
    return type == 'X' ? 'M' : type;
}

bool IsDefined(const dbf::FieldDefinition& field, const TableDefinition& definition) {
    return std::ranges::any_of(definition.Fields, [&field](const FieldDefinition& defined) {
        return IsSameName(defined.Name, field.Name) && defined.Width == field.Width &&
               PlainType(defined.Type) == PlainType(static_cast<char>(field.Type));
    });
}

// A joined key needs all its fields: "class_id+student_id" fails when either is missing.
bool HasFieldsOf(const dbf::TagDefinition& tag, const std::vector<dbf::FieldDefinition>& fields) {
    return std::ranges::all_of(KeyTerms(tag.Expression), [&fields](const KeyTerm& term) {
        return std::ranges::any_of(fields, [&term](const auto& field) { return IsSameName(field.Name, term.Field); });
    });
}

}  // namespace

bool TableMatchesDefinition(const dbf::Table& table, const TableDefinition& definition) {
    if (definition.Retired)
        return true;
    // Equal counts and a match for each field together rule out both extra and missing fields.
    // Tags are checked by name, so a changed expression goes unnoticed here.
    return table.Fields().size() == definition.Fields.size() &&
           std::ranges::all_of(table.Fields(), [&](const auto& field) { return IsDefined(field, definition); }) &&
           std::ranges::all_of(definition.Tags, [&](const TagDefinition& tag) { return table.HasTag(tag.Name); });
}

std::string KeyTextOfRecord(const TableDefinition& definition, const dbf::Row& row, const std::string& fallback) {
    if (definition.KeyTag.empty())
        return fallback;
    const auto tag = std::ranges::find_if(
        definition.Tags, [&](const TagDefinition& each) { return IsSameName(each.Name, definition.KeyTag); });
    // A KeyTag without an entry in Tags also gives an empty text, not the fallback.
    if (tag == definition.Tags.end())
        return {};
    try {
        return row.Evaluate(tag->Expression);
    } catch (const dbf::Error&) {
        return {};
    }
}

std::vector<dbf::FieldDefinition> EngineFields(const TableDefinition& definition) {
    std::vector<dbf::FieldDefinition> fields;
    for (const FieldDefinition& field : definition.Fields)
        fields.push_back({field.Name, static_cast<dbf::FieldType>(field.Type), field.Width});
    return fields;
}

std::vector<dbf::TagDefinition> EngineTags(const TableDefinition& definition) {
    std::vector<dbf::TagDefinition> tags;
    // The cast relies on TagUniqueness having the same numbers as the engine's type, so 0, 15 and
    // 25 must not be changed.
    for (const TagDefinition& tag : definition.Tags)
        tags.push_back({tag.Name, tag.Expression, static_cast<dbf::Uniqueness>(tag.Unique)});
    return tags;
}

std::vector<dbf::TagDefinition> EngineTags(const TableDefinition& definition,
                                           const std::vector<dbf::FieldDefinition>& fields) {
    std::vector<dbf::TagDefinition> tags = EngineTags(definition);
    // Tags that need an absent field are dropped beforehand, since the engine could not evaluate
    // their keys.
    std::erase_if(tags, [&fields](const dbf::TagDefinition& tag) { return !HasFieldsOf(tag, fields); });
    return tags;
}
