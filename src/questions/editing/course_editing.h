#pragma once

#include "questions/markup/editor_markup.h"

class OpenCourse;

/// The configured fonts, the course flag "ConvertArrows" and the program folder's character codes.
EditorSettings EditorSettingsOf(const OpenCourse& course);
