#pragma once

#include <QString>

#include <functional>

/// While the program waits for another one to end (RunAndWait), its windows take no input, but a click on one of them
/// still makes the window manager raise it and give it the keyboard: a full-screen window then hides the program
/// waited for, and the teacher sees a window that does nothing. From this call on, whenever one of the program's
/// windows takes the keyboard meanwhile, the window manager is asked to bring the waited program's topmost window to
/// the front again, as a click on it in the task bar would, and `told` hears the objectName of the window that had
/// taken the keyboard. Only on X11 under a window manager that lists its windows; elsewhere nothing is done, and no
/// window rises by itself where none manages them. For the whole run of the program.
void KeepWaitedProgramInFront(std::function<void(const QString& over)> told);
