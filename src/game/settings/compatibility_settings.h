#pragma once

#include "game/flow/compatibility.h"

class IniFile;

/// The named modes of the compatibility list, in its order; the last entry stands for the teacher's own choice.
inline constexpr int kCustomCompatibility = -1;

/// Replaces the [Compatibility] section: the mode always, and the two switches only for a choice of one's own, so
/// that a named mode leaves nothing else behind.
void WriteCompatibility(IniFile& settings, const Compatibility& compat);

/// A switch changed by its box: the mode becomes the teacher's own and the other switch keeps its value.
void SetResolutionChange(Compatibility& compat, bool allowed);
void SetScreenSaverOff(Compatibility& compat, bool allowed);
