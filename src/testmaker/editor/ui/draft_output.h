#pragma once

class QWidget;
class Workspace;
struct QuestionDraft;

// A draft as others will see it. Nothing is written for that. `number` is its printed number, or 0.

/// Shows the print preview of the question, with its correct answer in bold.
void PreviewDraft(QWidget* parent, const Workspace& work, const QuestionDraft& draft, int number);
/// Puts the whole question on the clipboard, for a word processor.
void CopyDraft(const Workspace& work, const QuestionDraft& draft, int number);
