#pragma once

class QWidget;
struct ExamContext;

/// Lets the teacher fill or erase the context's ListedExiles from stored exams and exam files.
void ShowExileDialog(QWidget* parent, ExamContext& context);
