/*
 * Looks definitions up by file name and recognises certain course folders by their names. Both
 * lookups go through FindByName, and the pointers they answer lead into lists that last as long as
 * the program.
 */
#include "database/schema/table_definition.h"

#include <algorithm>
#include <array>

namespace {

// The first match wins, and the list must outlive the pointer, so never pass a temporary.
const TableDefinition* FindByName(const std::vector<TableDefinition>& definitions, QStringView name) {
    const auto found = std::ranges::find_if(definitions, [name](const TableDefinition& definition) {
        return name.compare(definition.FileName, Qt::CaseInsensitive) == 0;
    });
    return found == definitions.end() ? nullptr : &*found;
}

}  // namespace

const TableDefinition* FindTableDefinition(QStringView name) {
    return FindByName(TableDefinitions(), name);
}

const TableDefinition* FindTableLayout(QStringView name) {
    // A name found here without fields ends the search with null; the optional tables are not
    // tried.
    if (const TableDefinition* definition = FindTableDefinition(name))
        return definition->Fields.empty() ? nullptr : definition;
    return FindByName(OptionalTableDefinitions(), name);
}

bool IsListedCourse(QStringView folderName) {
    static constexpr std::array listed{u"hs english",        u"math a",        u"math b",        u"biology",
                                       u"chemistry",         u"earth science", u"spanish 3",     u"italian 3",
                                       u"german 3",          u"french 3",      u"matematicas a", u"physics",
                                       u"hs global history", u"hs us history"};
    // Part of the name is enough, in any case: "Biology 2" is listed through "biology".
    return std::ranges::any_of(
        listed, [folderName](QStringView name) { return folderName.contains(name, Qt::CaseInsensitive); });
}
