#pragma once

#include "database/ids.h"

class OpenCourse;
class QWidget;

/// Lets the teacher choose a category, and files all questions of a stored exam under it.
void ShowClassifyTo(QWidget* parent, const OpenCourse& course, ExamId exam);
