#pragma once

#include <QDate>

#include <optional>

class OpenCourse;
class QLineEdit;

/// The date in `dateBox`, if that and the name in `nameBox` will do for a stored exam. Otherwise the teacher is told
/// what is wrong, and its box takes the focus.
[[nodiscard]] std::optional<QDate> CheckExamDetails(QLineEdit& nameBox, QLineEdit& dateBox, QDate today);

/// Whether the tables can hold the name in the box; if not, the teacher is told.
[[nodiscard]] bool CheckNameIsStorable(QLineEdit& nameBox);

/// What messages call the test maker in this course.
QString ShortProductName(const OpenCourse& course);
