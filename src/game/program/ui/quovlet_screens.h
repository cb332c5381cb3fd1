#pragma once

#include "game/flow/screens.h"

class ScreenHost;

/// The screens of Quovlet, shown in `host`, which must outlive them. States whose screens are not built yet show a
/// page that says so.
[[nodiscard]] Screens QuovletScreens(ScreenHost& host);

/// The name of a screen state as the teacher knows it.
[[nodiscard]] QString ScreenName(Screen screen);
