#include "game/flow/compatibility.h"

#include "platform/system/ini_file.h"

void Compatibility::ApplyMode(int mode) {
    Mode = mode;
    if (mode == 0 || mode == 1)
        ResolutionChange = ScreenSaverOff = mode == 0;
}

Compatibility Compatibility::Read(const IniFile& settings) {
    const QString section = u"Compatibility"_qs;
    Compatibility compatibility;
    const int mode = settings.GetInteger(section, u"CompatMode"_qs, 0);
    if (mode != -1) {
        compatibility.ApplyMode(mode == 1 ? 1 : 0);
        return compatibility;
    }
    compatibility.Mode = -1;
    compatibility.ResolutionChange = settings.GetInteger(section, u"ResChange"_qs, -1) != 0;
    compatibility.ScreenSaverOff = settings.GetInteger(section, u"ScrSaverDeact"_qs, -1) != 0;
    return compatibility;
}
