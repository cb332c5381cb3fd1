/*
 * Finds the area whose backup is to be recovered. It narrows the installed areas to those the
 * account may open, and asks the user only if more than one is left.
 */
#include "testmaker/main_window/ui/area_choice.h"

#include "common/installation.h"
#include "common/ui/list_choice.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"

std::optional<int> ChooseAreaToRecover(QWidget* parent, const Installation& installation, UserId user) {
    const Accounts accounts(installation);
    std::vector<AreaRecord> areas = installation.Areas();
    // Done before the areas are counted, so that a closed area is neither listed nor picked as the
    // single one left.
    std::erase_if(areas, [&](const AreaRecord& area) { return !accounts.MayOpenArea(user, area.AreaId); });
    if (areas.empty()) {
        MessageBox(parent, u"Your account may not open any subject.  An administrator can give you access."_qs,
                   Icon::Exclamation);
        return std::nullopt;
    }
    if (areas.size() == 1)
        return areas.front().AreaId;

    QStringList names;
    // The names keep the order of areas, which lets the chosen row serve as an index into it: row
    // 1 is the second area left after the filter.
    for (const AreaRecord& area : areas)
        names.append(area.Name);
    const std::optional<int> row = ChooseFromList(parent,
                                                  {.Name = u"frmChooseArea"_qs,
                                                   .Title = u"Recover an Automatic Backup"_qs,
                                                   .Prompt = u"Which subject does the course belong to?"_qs,
                                                   .ListName = u"lstAreas"_qs},
                                                  names);
    if (!row)
        return std::nullopt;
    return areas.at(static_cast<size_t>(*row)).AreaId;
}
