#pragma once

class CourseDatabase;
class QWidget;

/// The staff's list of the whole bank, in which questions are put under one description or archived.
void ShowGroupingSuite(QWidget* parent, const CourseDatabase& course);
