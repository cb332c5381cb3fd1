#pragma once

#include <array>

#include "backup/transfer/transfer_settings.h"

/// The section of TOVREL.INI that holds this program's settings.
inline const QString kHennsvikSection = QStringLiteral("Hennsvik");

/// What a way of renumbering is called in each place where it can be chosen.
struct RemapName {
    RemapMode Mode;
    QStringView ImportValue;  ///< On the command line.
    QStringView SpecialMode;  ///< In TOVREL.INI.
    QStringView Caption;
};

/// In the order in which the office tools offer them.
inline constexpr std::array<RemapName, 7> kRemapNames{{
    {RemapMode::ToZorvane, u"RemapToZorvane", u"RemapToZorvaneIDs", u"Remap to Zorvane IDs"},
    {RemapMode::ToRange, u"RemapToRange", u"RemapToRange", u"Remap to Range"},
    {RemapMode::Offset, u"RemapOffset", u"RemapOffset", u"Remap with Offset"},
    {RemapMode::Nothing, u"RemapNothing", u"RemapNothing", u"No Remapping"},
    {RemapMode::ByCourse, u"RemapByCourse", u"RemapByCourse", u"Course Migration"},
    {RemapMode::FromId, u"RemapFromID", u"RemapFromID", u"Start from ID "},
    {RemapMode::Normal, u"", u"", u"Normal"},
}};

/// The mode that has this name, in any case, in the given column.
inline std::optional<RemapMode> RemapModeNamed(QStringView RemapName::*column, QStringView name) {
    for (const RemapName& entry : kRemapNames) {
        if (name.compare(entry.*column, Qt::CaseInsensitive) == 0)
            return entry.Mode;
    }
    return std::nullopt;
}
