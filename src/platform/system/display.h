#pragma once

/// Call before the application object is made. Where there is no display, Qt then draws to memory instead of aborting.
void AllowStartWithoutDisplay();

/// Whether somebody could see a window. Needs the application object.
[[nodiscard]] bool HasDisplay();
