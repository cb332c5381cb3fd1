#pragma once

#include <QString>

class QWidget;

enum class DeletedThing { Question, Image, AnswerImages };
/// `Here` is the current exam for a question, and the current question for pictures.
enum class DeleteChoice { Cancel, Here, Everywhere };

/// Asks how far a deletion is to go. `Everywhere` has been confirmed. A title that is left out is "Deletion".
[[nodiscard]] DeleteChoice AskDeleteChoice(QWidget* parent, DeletedThing thing, const QString& title = {});
