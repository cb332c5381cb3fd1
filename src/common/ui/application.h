#pragma once

#include <QString>

#include "common/program_title.h"

/// What each program does once it has its QApplication: applies the theme, takes `title` as the caption of untitled
/// boxes, and has failed commands reported in a message box.
void SetUpApplication(const QString& title);
