#pragma once

class QFileSystemModel;

/// Has `model` tell folders from files by their kind alone, with the theme's icons, so that listing a folder opens
/// none of its files. Left to itself the model reads each file it lists to learn its type: slow over a folder of many
/// files, and without end for a file that never ends, such as the kernel's message log where the user may read it.
void ListWithoutReadingFiles(QFileSystemModel& model);
