#pragma once

#include <QString>

class OpenCourse;
class QWidget;

// Plain choosers for exam files. Both start in the course's "Saves" folder, which they create, and return the chosen
// path, or an empty text when cancelled.

/// The path ends in ".qyl". The teacher has agreed to replace a file that exists.
[[nodiscard]] QString ChooseExamSavePath(QWidget* parent, const OpenCourse& course, const QString& name);

[[nodiscard]] QString ChooseExamToRetrieve(QWidget* parent, const OpenCourse& course);
