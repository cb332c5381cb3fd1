/*
 * Finds a switch by name among the arguments, where the first match decides.
 */
#include "common/command_line.h"

std::optional<QString> CommandSwitches::Value(const QString& name) const {
    for (const QString& argument : arguments_) {
        const QString key = argument.section(u'=', 0, 0).mid(argument.startsWith(u'/') ? 1 : 0);
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Only the first "=" separates, so "/Path=a=b" gives "a=b".
        const QString value = argument.section(u'=', 1);
        const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
        return quoted ? value.sliced(1, value.size() - 2) : value;
    }
    return std::nullopt;
}
