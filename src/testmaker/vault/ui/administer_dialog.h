#pragma once

#include "exams/exam_context.h"

class QWidget;
class SoleLauncher;

/// Offers to start the game or the gradebook with a saved exam. Returns when the window is closed.
void ShowAdministerDialog(QWidget* parent, const ExamContext& context, ExamId exam, SoleLauncher& launcher);

/// The folder of the only listed gradebook, or of the one that the teacher picks. Empty when there is none, or none was
/// picked.
[[nodiscard]] QString ChooseGradebookFolder(QWidget* parent, const Installation& installation);
