#pragma once

#include <QString>

#include <vector>

class CurrentExam;

/// One entry of the exam as the selected view lists it.
struct ExamListLine {
    /// Groups that follow each other take turns, so that the eye can tell them apart.
    enum class Shade { Question, Instruction, Group, NextGroup };

    QString Label;  ///< "3. 24017", "[24018]" or "[PAGE BREAK]".
    Shade Color = Shade::Question;

    bool operator==(const ExamListLine&) const = default;
};

/// A saved exam shows its printed numbers; one that was never saved counts every entry.
[[nodiscard]] std::vector<ExamListLine> ListExamEntries(const CurrentExam& exam);
