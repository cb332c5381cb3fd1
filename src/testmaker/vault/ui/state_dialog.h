#pragma once

class OpenCourse;
class QWidget;

/// Lets the teacher pick the state tree whose goals the question summary prints. However the window is closed, the
/// chosen tree is returned; `current` when the course has no states.
[[nodiscard]] int ChooseGoalsState(QWidget* parent, const OpenCourse& course, int current);
