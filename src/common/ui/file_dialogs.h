#pragma once

#include <QString>

#include <functional>

#include "platform/widgets/window_stack.h"

class QUrl;
class QWidget;

// Each returns the chosen path, or an empty text when cancelled. `filter` is Qt's: "Exams (*.qyl);;All files (*)".
// `start` is a folder, or a file to propose. All three show the suite's one chooser (see file_browser.h), which opens
// there, or where the last file of its kind was chosen, or in the home folder.

/// Lets a program run its file dialogs as it runs its other windows: on its window stack, where its remotes work
/// them. Unset, a dialog is modal to the application. While set, the dialogs are the toolkit's own, never the
/// desktop's, so that the program can give them its keys.
void SetFileDialogRun(DialogRun run);

[[nodiscard]] QString ShowOpenDialog(QWidget* parent, const QString& title, const QString& filter = {},
                                     const QString& start = {});
/// Adds `extension` (without its dot) to a name that has none, and asks before an existing file is chosen. `accept`,
/// when given, is asked first: a name it refuses (having told the user why) ends the dialog with an empty text, so
/// that no one is asked to overwrite a file that would not be written.
[[nodiscard]] QString ShowSaveDialog(QWidget* parent, const QString& title, const QString& filter = {},
                                     const QString& start = {}, const QString& extension = {},
                                     const std::function<bool(const QString&)>& accept = {});
[[nodiscard]] QString BrowseForFolder(QWidget* parent, const QString& title, const QString& start = {});

/// Tells the user that a file could not be opened, and why.
void ReportFileError(QWidget* parent, const QString& path, const QString& reason);

/// Opens a web page in the browser, or says that it could not.
bool OpenUrl(QWidget* parent, const QUrl& address);
