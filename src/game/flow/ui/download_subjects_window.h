#pragma once

#include <functional>

class Installation;
class QString;
class QWidget;
class WindowStack;

/// "Download Additional Subjects": opens the maker's subject download page for the area in the browser and, once the
/// teacher comes back, loads the subject areas again. Returns 1 when the teacher came back from the page, 2 when the
/// window was closed before. It runs on `windows`, where the remote of `teacherKeypad` works it (the select key presses
/// its button, Clear closes it). `arrange` is done to the window before it shows, as placing it beside the teacher's
/// on-screen remote.
int ShowDownloadSubjects(QWidget* parent, Installation& installation, const QString& areaName, WindowStack& windows,
                         int teacherKeypad, const std::function<void(QWidget& window)>& arrange = {});
