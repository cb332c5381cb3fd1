#pragma once

#include <QString>

#include "common/program_title.h"

/// What each program does once it has its QApplication: makes what it creates private to its user, applies the theme,
/// takes `title` as the caption of untitled boxes, and has failed commands reported in a message box.
void SetUpApplication(const QString& title);
