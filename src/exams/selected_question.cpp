/*
 * Builds exam entries from bank questions and arranges them. MakeSelectedQuestion copies what
 * ordering needs, repairs the answer order through SoundAnswerOrder and hands reserved ids to
 * MakePageBreak. New entries carry number 0, which FirstQuestionNumber passes over.
 */
#include "exams/selected_question.h"

#include <algorithm>
#include <unordered_map>

#include "database/question.h"

namespace {

// Takes the known digits of the given order, each once, in the order given. With the default
// "1234", "3391" becomes "31", and a correct index of 1 then appends "2" to give "312".
QString SoundAnswerOrder(const Question& question, QStringView given) {
    const QString standard = question.DefaultAnswerOrder();
    QString order;
    for (const QChar digit : given) {
        if (standard.contains(digit) && !order.contains(digit))
            order += digit;
    }
    if (order.size() < 2)
        return standard;

    // An order may leave out wrong choices on purpose, but never the right one.
    const int correct = question.CorrectIndex.value_or(-1);
    // The upper bound keeps a stored index past the last answer from reading beyond the string.
    if (correct >= 0 && correct < standard.size() && !order.contains(standard[correct]))
        order += standard[correct];
    return order;
}

}  // namespace

bool SelectedQuestion::IsInstruction() const {
    return !IsPageBreak() && (Type == QuestionType::Instruction || Type == QuestionType::InstructionTemplate);
}

bool SelectedQuestion::IsFreeResponse() const {
    return IsQuestion() && Type != QuestionType::TrueFalse && AnswerCount < 2;
}

SelectedQuestion MakeSelectedQuestion(const Question& question, QStringView answerOrder) {
    if (IsReservedInstructionId(question.Id))
        return MakePageBreak(question.Id);

    // A description numbered in the reserved range counts as none, so WithGroupsGathered does not
    // draw such entries together.
    const bool hasPageBreakDescription = IsReservedInstructionId(QuestionId(question.Group.Number()));
    return {.Id = question.Id,
            .AnswerOrder = SoundAnswerOrder(question, answerOrder),
            .Group = hasPageBreakDescription ? DescriptionId() : question.Group,
            .Type = question.Type,
            .AnswerCount = question.AnswerCount()};
}

SelectedQuestion MakePageBreak(QuestionId id) {
    return {.Id = id, .Type = QuestionType::PageBreak};
}

int FirstQuestionNumber(const ExamEntries& entries) {
    int lowest = 0;
    for (const SelectedQuestion& entry : entries) {
        if (entry.QuestionNumber > 0 && (lowest == 0 || entry.QuestionNumber < lowest))
            lowest = entry.QuestionNumber;
    }
    return std::max(lowest, 1);
}

ExamEntries WithGroupsGathered(const ExamEntries& entries) {
    std::unordered_map<DescriptionId, size_t> firstMembers;
    std::vector<std::pair<size_t, size_t>> places;  // Where the entry's group starts, and where the entry is.
    for (size_t position = 0; position < entries.size(); ++position) {
        const DescriptionId group = entries[position].Group;
        const size_t start = group.IsBlank() ? position : firstMembers.try_emplace(group, position).first->second;
        places.emplace_back(start, position);
    }
    // Pairs sort by group start, then by own position, so members keep their order. Groups A, B,
    // A, none give (0,0), (1,1), (0,2), (3,3), and the entries come out as 0, 2, 1, 3.
    std::ranges::sort(places);

    ExamEntries gathered;
    gathered.reserve(entries.size());
    for (const auto& [start, position] : places)
        gathered.push_back(entries[position]);
    return gathered;
}
