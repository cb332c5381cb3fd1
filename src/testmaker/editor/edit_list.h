#pragma once

#include <optional>

#include "exams/exam_context.h"

/// One version of an exam in the Vault.
struct ExamVersionId {
    ExamId Exam{};
    int Version = 0;
};

enum class AddToListResult { Added, AlreadyListed, NotInBank };

/// The questions that the Editing Suite walks through, and which of them is shown. When they are those of a stored
/// exam, the list follows that exam's rows. Failures throw DatabaseError.
class EditList {
public:
    EditList(const ExamContext& context, ExamEntries entries, std::optional<ExamVersionId> stored = {});

    /// The user's exam "Misc. User-Made Questions", which is created when missing.
    [[nodiscard]] static EditList OfUserMadeQuestions(const ExamContext& context);

    [[nodiscard]] const ExamEntries& Entries() const { return entries_; }
    [[nodiscard]] const std::optional<ExamVersionId>& Stored() const { return stored_; }
    [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
    [[nodiscard]] int Index() const { return index_; }
    /// Blank while the list is empty.
    [[nodiscard]] QuestionId Current() const;
    [[nodiscard]] std::optional<int> IndexOf(QuestionId id) const;
    /// Held to the ends of the list.
    void MoveTo(int index);

    /// The number that students see; 0 for an instruction or page break.
    [[nodiscard]] int DisplayNumber(int index) const;
    /// What a question appended to the stored exam would show.
    [[nodiscard]] int NextDisplayNumber() const;
    /// The row for such a question; nothing without a stored exam.
    [[nodiscard]] std::optional<ExamQuestionRow> NextPlace() const;

    /// Call when a question has been written; the list then shows it.
    void NoteSaved(const Question& question);
    /// Puts stored questions at the end of the list, and of the stored exam if there is one. The list does not move.
    void Append(const std::vector<QuestionId>& questions);
    /// Call when a question has left the exam; the list then shows the one after it.
    void NoteRemoved(QuestionId id);
    /// The current question takes this printed number, and the question that had it takes the other's.
    void Renumber(int displayNumber);

    /// Puts a question of the bank behind the current one and moves to it. Only the list changes, not the exam.
    [[nodiscard]] AddToListResult InsertFromBank(QuestionId id);
    /// Whether such questions are waiting for the exam to be saved.
    [[nodiscard]] bool HasUnsavedEntries() const { return unsaved_; }
    /// Reads the stored exam again, without the user's exiles and any unsaved entries.
    void Reload();

private:
    [[nodiscard]] int NextNumber() const;
    [[nodiscard]] int NumberWithoutInstructions(int number) const;
    [[nodiscard]] int NumberWithInstructions(int displayNumber) const;
    void SortAndShow(QuestionId id);

    const ExamContext& context_;
    ExamEntries entries_;
    std::optional<ExamVersionId> stored_;
    int index_ = 0;
    bool unsaved_ = false;
};

/// Lets a question of the exam and the one with this printed number change places, each with its group. Does nothing
/// when either is not there.
void SwapWithNumber(CurrentExam& exam, QuestionId id, int displayNumber);
