#pragma once

class OpenCourse;
class QWidget;
class WindowStack;
struct QuestionDraft;

/// Shows the question as the class would see it, pending pictures and media included, with its correct answer marked,
/// until the teacher closes it. Nothing is written to the course. It stands on `windows`, where the remote of
/// `teacherKeypad` closes it too.
void PreviewDraftQuestion(QWidget* parent, const OpenCourse& course, const QuestionDraft& draft, WindowStack& windows,
                          int teacherKeypad = 0);
