#pragma once

#include <QString>

class QWidget;

enum class SavedThing { Question, Exam, Picture };
enum class SaveChoice { Overwrite, SaveAsNew, Cancel };

/// Asks how to save something that is stored already.
[[nodiscard]] SaveChoice AskSaveChoice(QWidget* parent, const QString& title, SavedThing thing,
                                       bool canOverwrite = true);

/// Asks whether unsaved work, such as "the changes to the question", may be thrown away. Enter and Esc keep it.
[[nodiscard]] bool ConfirmDiscard(QWidget* parent, const QString& work);
