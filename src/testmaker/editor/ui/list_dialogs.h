#pragma once

class EditList;
class QWidget;

// Each returns true when it has moved the list to another question.

/// Asks for a printed number and moves to its question.
[[nodiscard]] bool AskJump(QWidget* parent, EditList& list);
/// Asks for the id of a question in the bank and puts that behind the current one.
[[nodiscard]] bool AskQuestionToAdd(QWidget* parent, EditList& list);
