#pragma once

class IniFile;

/// QUOVLET.INI [Compatibility]: whether the display mode may be changed for a game, and the screen saver switched off
/// during one. Mode 0 allows both, 1 neither, -1 takes the two keys as they are.
struct Compatibility {
    int Mode = 0;
    bool ResolutionChange = true;
    bool ScreenSaverOff = true;

    /// Mode 0 or 1 sets both flags; -1 leaves them.
    void ApplyMode(int mode);

    /// As the start-up reads it: another mode counts as 0; in mode -1 a key other than -1 or 0 counts as -1.
    [[nodiscard]] static Compatibility Read(const IniFile& settings);
};
