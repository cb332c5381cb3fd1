#pragma once

/// From now on, a window that would be larger than the free part of its screen is made to fit it when it is shown, as
/// far as its smallest size allows, and is moved so that its top left corner is on the screen. Its content scrolls
/// where it has to.
void FitWindowsToTheirScreens();
