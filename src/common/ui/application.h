#pragma once

#include <QString>

/// What each program does once it has its QApplication: applies the theme, takes `title` as the caption of untitled
/// boxes, and has failed commands reported in a message box.
void SetUpApplication(const QString& title);

[[nodiscard]] QString ProgramTitle();
