#pragma once

class QWidget;

/// From now on, a dialog that closes with the keyboard focus hands it to WindowAfterDialog.
///
/// That is the window manager's job, but when a message and the dialog beneath it close together, some offer the focus
/// to the dialog that has just gone, and the keyboard is dead until the next click; and others give it to whatever
/// window stands behind, rather than to the one that opened the dialog.
void ReturnFocusAfterDialogs();

/// The window that is to have the keyboard once `dialog` has closed: a modal one that has come up in front, if any;
/// else the window that opened it, or, when that has closed too, the nearest one on show beneath that, even when a
/// modal window stands lower down. Null when none is on show.
QWidget* WindowAfterDialog(const QWidget& dialog);
