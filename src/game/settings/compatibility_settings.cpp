#include "game/settings/compatibility_settings.h"

#include "platform/system/ini_file.h"

namespace {

const QString kSection = u"Compatibility"_qs;

}  // namespace

void WriteCompatibility(IniFile& settings, const Compatibility& compat) {
    settings.RemoveSection(kSection);
    settings.SetInteger(kSection, u"CompatMode"_qs, compat.Mode);
    if (compat.Mode == kCustomCompatibility) {
        settings.SetInteger(kSection, u"ResChange"_qs, compat.ResolutionChange ? -1 : 0);
        settings.SetInteger(kSection, u"ScrSaverDeact"_qs, compat.ScreenSaverOff ? -1 : 0);
    }
}

void SetResolutionChange(Compatibility& compat, bool allowed) {
    compat.ResolutionChange = allowed;
    compat.Mode = kCustomCompatibility;
}

void SetScreenSaverOff(Compatibility& compat, bool allowed) {
    compat.ScreenSaverOff = allowed;
    compat.Mode = kCustomCompatibility;
}
