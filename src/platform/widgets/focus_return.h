#pragma once

/// From now on, a dialog that closes with the keyboard focus hands it to the window that is then in front.
///
/// That is the window manager's job, but when a message and the dialog beneath it close together, some offer the focus
/// to the dialog that has just gone, and the keyboard is dead until the next click.
void ReturnFocusAfterDialogs();
