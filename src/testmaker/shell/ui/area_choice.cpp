/*
 * Settles which subject area a course backup belongs to, among those the user's account may open.
 * With none left it shows a message and returns nothing, a single one is returned without asking,
 * and several are put in a list, where cancelling also returns nothing.
 */
#include "testmaker/shell/ui/area_choice.h"

#include <QListWidget>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

std::optional<int> ChooseAreaToRecover(QWidget* parent, const Installation& installation, UserId user) {
    const Accounts accounts(installation);
    std::vector<AreaRecord> areas = installation.Areas();
    std::erase_if(areas, [&](const AreaRecord& area) { return !accounts.MayOpenArea(user, area.AreaId); });
    if (areas.empty()) {
        MessageBox(parent, u"Your account may not open any subject.  An administrator can give you access."_qs,
                   Icon::Exclamation);
        return std::nullopt;
    }
    if (areas.size() == 1)
        return areas.front().AreaId;

    QDialog dialog(parent);
    NameWindow(&dialog, u"frmChooseArea"_qs, u"Recover an Automatic Backup"_qs);
    auto* list = new QListWidget;
    list->setObjectName(u"lstAreas"_qs);
    for (const AreaRecord& area : areas)
        list->addItem(area.Name);
    // Gives OK a row to read when the user selects nothing.
    list->setCurrentRow(0);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    Column{
        MakeSubheading(u"Which subject does the course belong to?"_qs),
        Grow(list),
        ButtonRow({MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, {}, [&] { dialog.accept(); }), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The list was filled in the order of areas, so row 2 is areas[2]. Sorting either one alone
    // would return the wrong area.
    return areas.at(static_cast<size_t>(list->currentRow())).AreaId;
}
