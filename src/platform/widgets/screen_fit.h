#pragma once

/// From now on, a window that would be larger than the free part of its screen is made to fit it when it is shown, as
/// far as its smallest size allows, and is moved onto the screen. Its content scrolls where it has to. Under a window
/// manager the same is done again, once a showing, when the window's frame becomes known, so that the frame too stands
/// within the free part of the screen.
void FitWindowsToTheirScreens();
