#pragma once

#include <QObject>

#include <map>
#include <optional>

#include "exams/selected_question.h"

class QuestionBank;

enum class AddResult { Added, AlreadyInExam, NotInBank };
enum class GroupPart { Whole, FreeResponseOnly };
enum class MoveSide { Before, After };

/// AsWritten leaves it to the question's own text.
enum class ColumnFormat { AsWritten, OneColumn, TwoColumns };

/// The print scheme that an exam is to be printed with.
struct ExamPrintScheme {
    /// The name that stands for settings which are not stored as a scheme.
    static constexpr QStringView kCurrentOptionsName = u"Current Options";
    static constexpr QStringView kDefaultName = u"Default";
    /// The name of a stored scheme that belongs to one exam.
    static constexpr QStringView kPrivateName = u"_$PRIVATE";

    PrintSchemeId Id{};
    QString Name{};

    bool IsCurrentOptions() const { return Name == kCurrentOptionsName; }
    bool operator==(const ExamPrintScheme&) const = default;
};

/// A run of positions, both ends included.
struct EntrySpan {
    int First = 0;
    int Last = 0;

    int Size() const { return Last - First + 1; }
    bool Contains(int position) const { return position >= First && position <= Last; }
    bool operator==(const EntrySpan&) const = default;
};

/// The exam that the teacher is working on. Positions count from 0; one that is out of range throws.
///
/// Every change of the entries draws groups together, numbers the entries on from the exam's first number, forgets the
/// printed versions and marks the exam changed. A question is in the exam once at most; page breaks may repeat. An
/// operation that changes nothing marks and signals nothing.
class CurrentExam : public QObject {
    Q_OBJECT

public:
    /// While one lives, Changed is held back; it is then emitted once if anything changed.
    class Batch {
    public:
        explicit Batch(CurrentExam& exam);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CurrentExam& exam_;
    };

    // Reading

    const ExamEntries& Entries() const { return entries_; }
    const SelectedQuestion& At(int position) const { return entries_.at(static_cast<size_t>(position)); }
    bool IsEmpty() const { return entries_.empty(); }
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    /// Without instructions and page breaks.
    int QuestionCount() const;
    bool HasInstructionsOrPageBreaks() const { return QuestionCount() != EntryCount(); }
    bool Contains(QuestionId id) const { return PositionOf(id).has_value(); }
    std::optional<int> PositionOf(QuestionId id) const;
    std::vector<QuestionId> QuestionIds() const;

    /// The entry with its neighbours of the same group; just the entry when it has none.
    EntrySpan GroupAt(int position) const;
    bool IsGrouped(int position) const { return GroupAt(position).Size() > 1; }

    int FirstNumber() const { return FirstQuestionNumber(entries_); }
    /// The number that students see: instructions and page breaks take none, and have 0.
    int DisplayNumber(int position) const;

    /// Blank for an exam that is not in the Vault.
    ExamId Id() const { return id_; }
    /// Which stored version this is, from 0.
    int Version() const { return version_; }
    bool IsChanged() const { return changed_; }

    // Adding and removing

    /// Appends this one question, or puts it behind the members of its group that are there already.
    [[nodiscard]] AddResult Add(QuestionId id, const QuestionBank& bank, QStringView answerOrder = {});
    /// As Add, but in front of `position` (EntryCount() for the end), or behind the group that this would split.
    [[nodiscard]] AddResult Insert(int position, QuestionId id, const QuestionBank& bank, QStringView answerOrder = {});
    /// Placed as Insert does. Returns the page break's position.
    int InsertPageBreak(int position, QuestionId id = kPageBreakId);
    /// Returns how many were added.
    int AddAll(const std::vector<QuestionId>& ids, const QuestionBank& bank);
    /// Adds the question, then the others of its group in stored order. Returns how many were added.
    int AddGroup(QuestionId id, const QuestionBank& bank, GroupPart part = GroupPart::Whole);
    /// What the Add button does: a question without choices also gets an answer space, a slot question brings its
    /// group, and a linked-passage question its group's free-response questions.
    [[nodiscard]] AddResult AddWithCompanions(QuestionId id, const QuestionBank& bank);

    /// The question's answer space and column format go with it.
    void RemoveAt(int position);
    /// False when it was not in the exam.
    bool Remove(QuestionId id);
    /// What the Remove button does: a slot question takes its group along, a linked-passage question those of its
    /// group that are not free-response.
    bool RemoveWithCompanions(QuestionId id);
    /// Empties the exam, which stays the same stored exam. See Clear for starting a new one.
    void RemoveAll();

    /// Puts another question in the place of an entry; it takes over the answer space and column format.
    [[nodiscard]] AddResult Replace(int position, QuestionId id, const QuestionBank& bank);
    /// Call after questions were edited: reads groups, types and answers anew and drops the questions that are gone.
    void Reread(const QuestionBank& bank);

    // Ordering. The moves return the new position of `source`.

    /// Moves the whole group of `source` to one side of the whole group of `target`.
    int MoveGroup(int source, int target, MoveSide side);
    /// Moves the whole group of `source` so that it starts at `position`, or behind the group that this would split.
    int MoveGroupTo(int source, int position);
    /// Moves one entry to `position`, which is held to its own group.
    int MoveWithinGroup(int source, int position);

    /// Free-response questions and page breaks go behind all else.
    void PutFreeResponseLast();
    /// Instructions, then single multiple-choice questions, then grouped ones, then the rest with the page breaks and
    /// the single questions that were changed to short answer.
    void PutMultipleChoiceFirst();

    /// Only a stored exam that was just loaded can have scattered groups or gaps in its numbers.
    void GatherGroups();
    void Renumber(int first);
    void Renumber() { Renumber(FirstNumber()); }

    // Answer space and columns. The question need not be in the exam.

    const std::vector<ShortAnswerEntry>& ShortAnswers() const { return shortAnswers_; }
    std::optional<ShortAnswerEntry> FindShortAnswer(QuestionId id) const;
    bool IsShortAnswer(QuestionId id) const;
    /// On keeps the lines of an entry that exists; off removes the entry.
    void SetShortAnswer(QuestionId id, bool on);
    /// Adds the entry, or replaces that of the same question. The lines are held to kMaxLines.
    void SetAnswerSpace(ShortAnswerEntry entry);

    const std::map<QuestionId, ColumnFormat>& ColumnFormats() const { return columns_; }
    ColumnFormat ColumnFormatOf(QuestionId id) const;
    void SetColumnFormat(QuestionId id, ColumnFormat format);
    /// One column, unless it was set to that already: then two. Returns the new format.
    ColumnFormat ToggleColumns(QuestionId id);

    // Printing

    const ExamPrintScheme& PrintScheme() const { return printScheme_; }
    /// Outlasts Clear and Load, and is no change of the exam.
    void SetPrintScheme(ExamPrintScheme scheme);

    /// The versions last printed, each in its printed order with its printed answer orders. When there are several,
    /// a save stores them all in place of the entries.
    const std::vector<ExamEntries>& PrintedVersions() const { return printedVersions_; }
    /// Numbers each version from the exam's first number. Leaves the entries alone.
    void SetPrintedVersions(std::vector<ExamEntries> versions);
    /// Makes the entries those of the first printed version, exactly as printed, and keeps the printed versions.
    void AdoptPrintedOrder();
    /// Marks several printed versions as waiting to be saved, while the entries keep the order they were given.
    void KeepPrintedVersions();

    // Life cycle

    /// Starts a new, empty, unchanged exam.
    void Clear();
    /// Becomes a stored exam, unchanged, with the entries exactly as given.
    void Load(ExamId id, int version, ExamEntries entries, std::vector<ShortAnswerEntry> shortAnswers = {});
    void MarkSaved(ExamId id, int version);
    /// The exam went to a file, or the teacher gave up the changes.
    void MarkUnchanged();
    /// The stored exam is gone; the entries stay, as an exam that was never saved.
    void DetachFromVault();

signals:
    /// Anything that can be read here is different, the changed mark included.
    void Changed();
    /// Load has run; the print settings then go back to one version in the order given.
    void Loaded();

private:
    void SetEntries(ExamEntries entries);
    void SetEntriesAsGiven(ExamEntries entries);
    void ForgetSettingsOf(QuestionId id);
    int PositionOutsideGroups(int position) const;
    void MarkChanged();
    void Announce();

    ExamEntries entries_;
    std::vector<ShortAnswerEntry> shortAnswers_;
    std::map<QuestionId, ColumnFormat> columns_;
    std::vector<ExamEntries> printedVersions_;
    ExamPrintScheme printScheme_;
    ExamId id_;
    int version_ = 0;
    bool changed_ = false;
    int openBatches_ = 0;
    bool announcementDue_ = false;
};
