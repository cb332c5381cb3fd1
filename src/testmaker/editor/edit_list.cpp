/*
 * Keeps the list of questions being edited, the place shown in it and, for a stored exam version,
 * its rows in step. Stored numbers count instructions as well as questions, while display numbers
 * leave instructions out; two helpers convert between them. Current reads entries_ at index_
 * unchecked, so a change to the list must leave index_ in range. InsertFromBank changes the list
 * alone and sets unsaved_, which keeps Renumber off the rows until Reload clears it.
 * SwapWithNumber does a similar exchange on a CurrentExam, moving entries instead of numbers.
 */
#include "testmaker/editor/edit_list.h"

namespace {

const QString kUserMadeExamName = u"Misc. User-Made Questions"_qs;

// The exam is recognised by its owner and name, so one renamed by its user is not found and a new
// one is created.
ExamId FindOrCreateUserMadeExam(const ExamContext& context) {
    for (const ExamRow& exam : context.Course.Exams().Rows(ExamRow::ByOwner, context.User.Id)) {
        if (exam.Name == kUserMadeExamName)
            return exam.Id;
    }
    return context.Store().Create({.Owner = context.User.Id,
                                   .Name = kUserMadeExamName,
                                   .Date = context.Time.Today(),
                                   .PrintScheme = kDefaultPrintSchemeId});
}

}  // namespace

EditList::EditList(const ExamContext& context, ExamEntries entries, std::optional<ExamVersionId> stored)
    : context_(context), entries_(std::move(entries)), stored_(stored) {}

EditList EditList::OfUserMadeQuestions(const ExamContext& context) {
    const ExamId exam = FindOrCreateUserMadeExam(context);
    // The list starts empty; Reload fills it from the version given here.
    EditList list(context, {}, ExamVersionId{exam, context.Store().FirstVersion(exam)});
    list.Reload();
    return list;
}

QuestionId EditList::Current() const {
    return entries_.empty() ? QuestionId() : entries_[static_cast<size_t>(index_)].Id;
}

std::optional<int> EditList::IndexOf(QuestionId id) const {
    const auto found = std::ranges::find(entries_, id, &SelectedQuestion::Id);
    return found == entries_.end() ? std::nullopt : std::optional(static_cast<int>(found - entries_.begin()));
}

void EditList::MoveTo(int index) {
    // For an empty list the inner max turns the upper bound of -1 into 0, as std::clamp needs
    // bounds in order; the index is then 0.
    index_ = std::clamp(index, 0, std::max(Count() - 1, 0));
}

// Instructions show 0. With a question at 1, instructions at 2 and a question at 3, the last one
// shows 3 - 1 = 2.
int EditList::DisplayNumber(int index) const {
    const SelectedQuestion& entry = entries_.at(static_cast<size_t>(index));
    return entry.IsQuestion() ? NumberWithoutInstructions(entry.QuestionNumber) : 0;
}

int EditList::NextDisplayNumber() const {
    return NumberWithoutInstructions(NextNumber());
}

// The row's Question is left for the caller to fill in, as Append does. A list without a stored
// version has no place to offer.
std::optional<ExamQuestionRow> EditList::NextPlace() const {
    if (!stored_)
        return std::nullopt;
    return ExamQuestionRow{.Exam = stored_->Exam, .Number = NextNumber(), .Version = stored_->Version};
}

// A question already listed keeps its number, and its answer order too as long as the count of
// answers is the same; with another count the old order no longer fits. A new one takes its number
// from a stored row, which is why Append writes the row first.
void EditList::NoteSaved(const Question& question) {
    SelectedQuestion entry = MakeSelectedQuestion(question);
    if (const std::optional<int> index = IndexOf(question.Id)) {
        SelectedQuestion& old = entries_[static_cast<size_t>(*index)];
        entry.QuestionNumber = old.QuestionNumber;
        if (entry.AnswerCount == old.AnswerCount)
            entry.AnswerOrder = MakeSelectedQuestion(question, old.AnswerOrder).AnswerOrder;
        old = entry;
        index_ = *index;
        return;
    }

    for (const ExamQuestionRow& row : context_.Course.ExamQuestions().Rows(ExamQuestionRow::ByQuestion, question.Id))
        entry.QuestionNumber = row.Number;
    entries_.push_back(entry);
    index_ = Count() - 1;
}

void EditList::Append(const std::vector<QuestionId>& questions) {
    // NoteSaved moves index_ to the question it notes, so the place shown is remembered and
    // restored.
    const int shown = index_;
    for (const QuestionId id : questions) {
        // Asked anew for each question, since the row just appended raises the next number.
        if (std::optional<ExamQuestionRow> row = NextPlace()) {
            row->Question = id;
            context_.Store().AppendRows(row->Exam, {*row});
        }
        NoteSaved(context_.Bank().Get(id));
    }
    MoveTo(shown);
}

void EditList::NoteRemoved(QuestionId id) {
    std::erase_if(entries_, [id](const SelectedQuestion& entry) { return entry.Id == id; });
    // Reload begins with Current, so index_ must be back in range by then: with the last of three
    // removed, 2 becomes 1.
    MoveTo(index_);
    Reload();
}

// Exchanges numbers: the current question gets the wanted one, and whatever held that gets the
// current one's old number. The same rule, numberOf, is applied to rows and list so that both
// agree. An empty list makes at() throw.
void EditList::Renumber(int displayNumber) {
    const QuestionId id = Current();
    const int from = entries_.at(static_cast<size_t>(index_)).QuestionNumber;
    const int to = std::min(NumberWithInstructions(displayNumber), ExamStore::kMaxQuestionNumber);
    const auto numberOf = [&](QuestionId question, int number) {
        if (question == id)
            return to;
        return number == to ? from : number;
    };

    // While entries are unsaved, the rows have other numbers than the list; saving the exam brings both along.
    if (stored_ && !unsaved_) {
        const Table<ExamQuestionRow> table = context_.Course.ExamQuestions();
        TableBatch batch = table.BeginBatch();
        for (ExamQuestionRow& row : context_.Store().Rows(stored_->Exam)) {
            const int number = numberOf(row.Question, row.Number);
            // std::exchange stores the new number and returns the old one, so rows whose number
            // stays are not written. The version is tested first, which leaves the exam's other
            // versions untouched.
            if (row.Version == stored_->Version && std::exchange(row.Number, number) != number)
                table.Update(row);
        }
        // Committed before the list changes, so an exception while writing leaves the list with
        // its old numbers.
        batch.Commit();
    }
    for (SelectedQuestion& entry : entries_)
        entry.QuestionNumber = numberOf(entry.Id, entry.QuestionNumber);
    SortAndShow(id);
}

AddToListResult EditList::InsertFromBank(QuestionId id) {
    if (IndexOf(id))
        return AddToListResult::AlreadyListed;
    const std::optional<Question> question = context_.Bank().Find(id);
    if (!question)
        return AddToListResult::NotInBank;

    // The numbers stay with the places, and the last place gets a new one.
    SelectedQuestion entry = MakeSelectedQuestion(*question);
    entry.QuestionNumber = NextNumber();
    // Count() is taken before the entry is added, so an empty list gives place 0.
    const int place = std::min(index_ + 1, Count());
    entries_.push_back(entry);
    // Walks the new entry up from the end, swapping the numbers back after each step. With A1 B2
    // C3 and A shown, N starts as 4 and the result is A1 N2 B3 C4.
    for (size_t index = entries_.size() - 1; index > static_cast<size_t>(place); --index) {
        std::swap(entries_[index], entries_[index - 1]);
        std::swap(entries_[index].QuestionNumber, entries_[index - 1].QuestionNumber);
    }
    index_ = place;
    unsaved_ = true;
    return AddToListResult::Added;
}

// Replaces the list by what is stored, so unsaved insertions are dropped. The question shown is
// looked up again by id; if it is gone, the same index is kept as far as the list reaches.
void EditList::Reload() {
    if (!stored_)
        return;
    const QuestionId shown = Current();
    entries_ = context_.Store().Read(stored_->Exam, stored_->Version).Entries;
    std::erase_if(entries_, [this](const SelectedQuestion& entry) { return context_.IsExiled(entry.Id); });
    unsaved_ = false;
    MoveTo(IndexOf(shown).value_or(index_));
}

/// The rows of exiled questions are not listed, but keep their numbers.
int EditList::NextNumber() const {
    // List and rows are both searched, as an unsaved entry has no row yet and an exiled question's
    // row has no entry.
    int highest = 0;
    for (const SelectedQuestion& entry : entries_)
        highest = std::max(highest, entry.QuestionNumber);
    for (const ExamQuestionRow& row : stored_ ? context_.Store().Rows(stored_->Exam) : std::vector<ExamQuestionRow>()) {
        if (row.Version == stored_->Version)
            highest = std::max(highest, row.Number);
    }
    return std::min(highest + 1, ExamStore::kMaxQuestionNumber);
}

int EditList::NumberWithoutInstructions(int number) const {
    return number - static_cast<int>(std::ranges::count_if(entries_, [number](const SelectedQuestion& entry) {
               return !entry.IsQuestion() && entry.QuestionNumber <= number;
           }));
}

// Goes through the entries in ascending number, since each instruction passed raises the number
// and can bring the next within reach. With instructions at 2 and 4, display number 3 becomes 4,
// then 5.
int EditList::NumberWithInstructions(int displayNumber) const {
    int number = displayNumber;
    for (const SelectedQuestion& entry : entries_) {
        if (!entry.IsQuestion() && entry.QuestionNumber <= number)
            ++number;
    }
    return number;
}

void EditList::SortAndShow(QuestionId id) {
    // Stable, so entries with equal numbers keep their order.
    std::ranges::stable_sort(entries_, {}, &SelectedQuestion::QuestionNumber);
    MoveTo(IndexOf(id).value_or(index_));
}

void SwapWithNumber(CurrentExam& exam, QuestionId id, int displayNumber) {
    const std::optional<int> own = exam.PositionOf(id);
    int other = 0;
    while (other < exam.EntryCount() && exam.DisplayNumber(other) != displayNumber)
        ++other;
    // Nothing happens when the question is not in the exam, no entry shows the number, or the
    // entry found is the question itself.
    if (!own || other == exam.EntryCount() || other == *own)
        return;

    // From here on the order in the exam counts, not which of the two was asked for.
    const int first = std::min(*own, other);
    const int second = std::max(*own, other);
    // The first move shifts positions, so the second entry is found again by its id, and the first
    // group's span is read beforehand.
    const QuestionId secondId = exam.At(second).Id;
    const EntrySpan firstGroup = exam.GroupAt(first);
    // Lives to the end of the function, so that it spans both moves.
    const CurrentExam::Batch batch(exam);
    if (firstGroup.Contains(second)) {
        exam.MoveWithinGroup(first, second);
        exam.MoveWithinGroup(*exam.PositionOf(secondId), first);
    } else {
        // Entries of different groups take their whole groups along: the first goes behind the
        // second, then the second goes to where the first began.
        exam.MoveGroup(first, second, MoveSide::After);
        exam.MoveGroupTo(*exam.PositionOf(secondId), firstGroup.First);
    }
}
