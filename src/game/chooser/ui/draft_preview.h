#pragma once

class OpenCourse;
class QWidget;
struct QuestionDraft;

/// Shows the question as the class would see it, pending pictures and media included, with its correct answer marked.
/// Nothing is written to the course.
void PreviewDraftQuestion(QWidget* parent, const OpenCourse& course, const QuestionDraft& draft);
