#pragma once

#include "database/ids.h"

class OpenCourse;
class QWidget;

/// Asks for a file and writes the stored exam into it as a word-processor document.
void ExportExamToWord(QWidget* parent, const OpenCourse& course, ExamId exam);
