#pragma once

#include <vector>

#include "database/ids.h"
#include "database/question_codes.h"

struct Question;

inline constexpr QuestionId kPageBreakId{19000};

/// One entry of an exam: a question, an instruction or a page break.
struct SelectedQuestion {
    QuestionId Id{};
    /// The stored answers in the order shown, such as "3142". Empty for a question without choices.
    QString AnswerOrder{};
    /// Counts instructions and page breaks too; see CurrentExam::DisplayNumber for the number that students see.
    int QuestionNumber = 0;

    // What ordering needs to know of the question, as read from the bank.
    DescriptionId Group{};  ///< Blank for a page break.
    QuestionType Type = QuestionType::NotClassified;
    int AnswerCount = 0;

    bool IsPageBreak() const { return IsReservedInstructionId(Id); }
    bool IsInstruction() const;
    /// Neither an instruction nor a page break, so it takes a printed number.
    bool IsQuestion() const { return !IsPageBreak() && !IsInstruction(); }
    /// A question that is not true/false and has at most one answer.
    bool IsFreeResponse() const;
    /// Slot and linked-passage questions only make sense with their group, in its order.
    bool DependsOnGroup() const { return Type == QuestionType::Slots || Type == QuestionType::LinkedPassage; }

    bool operator==(const SelectedQuestion&) const = default;
};

/// The entries of an exam, or of one version of it, in order.
using ExamEntries = std::vector<SelectedQuestion>;

/// An unnumbered entry for the question. Whatever `answerOrder` holds, the entry's order names only answers that
/// exist, each once, and the correct one among them; a blank or useless order becomes the default one.
SelectedQuestion MakeSelectedQuestion(const Question& question, QStringView answerOrder = {});

SelectedQuestion MakePageBreak(QuestionId id = kPageBreakId);

/// The lowest number above 0 among the entries; 1 when there is none.
int FirstQuestionNumber(const ExamEntries& entries);

/// The entries with each group drawn together behind its first member; all else keeps its order.
ExamEntries WithGroupsGathered(const ExamEntries& entries);

/// The room for a written answer after one question.
struct ShortAnswerEntry {
    static constexpr int kDefaultLines = -1;
    static constexpr int kMaxLines = 30;

    QuestionId Question{};
    /// True: the question prints without its choices. False: it only has an answer space of its own.
    bool IsShortAnswer = true;
    /// Lines or spaces; 0 or less means the print settings' default.
    int Lines = kDefaultLines;

    bool operator==(const ShortAnswerEntry&) const = default;
};
