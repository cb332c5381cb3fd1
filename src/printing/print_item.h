#pragma once

#include <QStringList>

#include <optional>
#include <vector>

#include "database/question.h"
#include "exams/selected_question.h"
#include "printing/print_settings.h"

enum class AnswerKind {
    None,     ///< An essay, an instruction, or choices of which none is scored.
    Choice,   ///< One of the printed choices is correct.
    Written,  ///< There is a model answer, and the student is shown no choices.
};

/// One entry of an exam as it is printed. Keys, sheets and lists take their numbers and letters from here and work
/// nothing out themselves, so they cannot disagree with the test.
struct PrintItem {
    /// The exam's entry, with the answer order that was printed. It keeps its id when the language is switched.
    SelectedQuestion Entry;
    /// The question that was printed.
    Question Source;

    /// Nothing for instructions, page breaks and documents without a question.
    std::optional<int> Number;
    /// The five labels of its choices, such as "FGHJK".
    QString Labels;

    // Markup, with the tags of its pictures

    QString Heading;      ///< Of its category.
    QString Description;  ///< Empty for the later members of a group.
    QString Text;
    QStringList Choices;  ///< In printed order.
    QString ModelAnswer;  ///< Of a written answer.

    AnswerKind Answer = AnswerKind::None;
    int CorrectChoice = -1;  ///< Into Choices and Labels.

    /// Its own room for an answer, if the teacher gave it some, or else the default for its kind.
    AnswerSpace Space;
    bool HasOwnSpace = false;

    /// At the first of consecutive items that share a description, their count; 0 at the others; else 1.
    int GroupSize = 1;
    /// It belongs to a group of the bank, but is printed without the others.
    bool LeftItsGroup = false;
    /// It runs across the page and not in a column.
    bool FullWidth = false;

    [[nodiscard]] bool IsPageBreak() const { return Entry.IsPageBreak(); }
    /// The label beside the correct choice; empty unless Answer is Choice.
    [[nodiscard]] QString CorrectLabel() const {
        return Answer == AnswerKind::Choice ? Labels.mid(CorrectChoice, 1) : QString();
    }
};

using PrintItems = std::vector<PrintItem>;
