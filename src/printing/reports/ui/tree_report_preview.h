#pragma once

#include <QString>

class OpenCourse;
class QWidget;
struct PrintSettings;

/// Previews a whole tree of the course with its node ids and question counts.
void PreviewTreeReport(QWidget* parent, const OpenCourse& course, const PrintSettings& settings, int tree,
                       const QString& title);
