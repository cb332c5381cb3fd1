/*
 * Holds the exam as an ordered list of entries, with answer spaces and column formats kept apart
 * under the question's id. Most editing methods change a copy of the list and pass it to
 * SetEntries, which gathers groups, numbers the entries, drops printed versions that no longer fit
 * and marks the exam as changed. News of a change goes through Announce, which waits while a Batch
 * is open, so that a method made of several steps sends Changed once. Positions count from 0 and
 * include page breaks; methods that take one mostly expect it to be valid.
 */
#include "exams/current_exam.h"

#include <algorithm>
#include <utility>

#include "database/question_bank.h"

namespace {

// Reserved ids never reach the bank: they become page breaks. For other ids, nothing is returned
// when the bank does not know the question.
std::optional<SelectedQuestion> EntryFor(QuestionId id, const QuestionBank& bank, QStringView answerOrder = {}) {
    if (IsReservedInstructionId(id))
        return MakePageBreak(id);
    if (const std::optional<Question> question = bank.Find(id))
        return MakeSelectedQuestion(*question, answerOrder);
    return std::nullopt;
}

// Every entry takes a number, page breaks too; DisplayNumber takes them out again.
ExamEntries NumberedFrom(int first, ExamEntries entries) {
    for (SelectedQuestion& entry : entries)
        entry.QuestionNumber = first++;
    return entries;
}

/// Moves a span in front of `gap`, a position outside it counted before the move. Returns where it then starts.
int MoveSpan(ExamEntries& entries, EntrySpan span, int gap) {
    // With A B C D, moving the span 1 to 1 to gap 3 gives A C B D. The gap was counted with B
    // still in front of it, so the result is 3 - 1 = 2.
    const auto begin = entries.begin();
    if (gap <= span.First) {
        std::rotate(begin + gap, begin + span.First, begin + span.Last + 1);
        return gap;
    }
    std::rotate(begin + span.First, begin + span.Last + 1, begin + gap);
    return gap - span.Size();
}

}  // namespace

CurrentExam::Batch::Batch(CurrentExam& exam) : exam_(exam) {
    ++exam_.openBatches_;
}

// Batches may nest: only the last one to close sends Changed, and only if something was announced
// meanwhile. In a method with a local batch this happens as it returns, when the exam is complete.
CurrentExam::Batch::~Batch() {
    if (--exam_.openBatches_ == 0 && std::exchange(exam_.announcementDue_, false))
        emit exam_.Changed();
}

int CurrentExam::QuestionCount() const {
    return static_cast<int>(std::ranges::count_if(entries_, &SelectedQuestion::IsQuestion));
}

// Finds the first match, which matters for reserved ids, as these may occur more than once.
std::optional<int> CurrentExam::PositionOf(QuestionId id) const {
    const auto found = std::ranges::find(entries_, id, &SelectedQuestion::Id);
    if (found == entries_.end())
        return std::nullopt;
    return static_cast<int>(found - entries_.begin());
}

std::vector<QuestionId> CurrentExam::QuestionIds() const {
    std::vector<QuestionId> ids;
    for (const SelectedQuestion& entry : entries_)
        ids.push_back(entry.Id);
    return ids;
}

// Reaches only over neighbours with the same group, so scattered members are not found. An entry
// without a group is a span of its own.
EntrySpan CurrentExam::GroupAt(int position) const {
    EntrySpan span{position, position};
    const DescriptionId group = At(position).Group;
    if (group.IsBlank())
        return span;
    while (span.First > 0 && At(span.First - 1).Group == group)
        --span.First;
    while (span.Last + 1 < EntryCount() && At(span.Last + 1).Group == group)
        ++span.Last;
    return span;
}

// Takes the entries before it that are not questions off the stored number. With question, page
// break, question numbered 1, 2, 3, the last is shown as 3 - (2 - 1) = 2. Entries that are not
// questions give 0.
int CurrentExam::DisplayNumber(int position) const {
    if (!At(position).IsQuestion())
        return 0;
    const auto questionsBefore =
        std::count_if(entries_.begin(), entries_.begin() + position, std::mem_fn(&SelectedQuestion::IsQuestion));
    return At(position).QuestionNumber - (position - static_cast<int>(questionsBefore));
}

AddResult CurrentExam::Add(QuestionId id, const QuestionBank& bank, QStringView answerOrder) {
    return Insert(EntryCount(), id, bank, answerOrder);
}

// Reserved ids may be inserted repeatedly, other ids once. A position inside a foreign group is
// moved behind that group, while a member of the same group goes exactly where asked.
AddResult CurrentExam::Insert(int position, QuestionId id, const QuestionBank& bank, QStringView answerOrder) {
    if (!IsReservedInstructionId(id) && Contains(id))
        return AddResult::AlreadyInExam;
    const std::optional<SelectedQuestion> entry = EntryFor(id, bank, answerOrder);
    if (!entry)
        return AddResult::NotInBank;

    const bool joinsGroupThere = position < EntryCount() && At(position).Group == entry->Group;
    ExamEntries entries = entries_;
    entries.insert(entries.begin() + (joinsGroupThere ? position : PositionOutsideGroups(position)), *entry);
    SetEntries(std::move(entries));
    return AddResult::Added;
}

int CurrentExam::InsertPageBreak(int position, QuestionId id) {
    const Batch batch(*this);
    // GroupAt sees only neighbours, so groups must stand together before a place outside them can
    // be found.
    GatherGroups();
    const int place = PositionOutsideGroups(position);
    ExamEntries entries = entries_;
    entries.insert(entries.begin() + place, MakePageBreak(id));
    SetEntries(std::move(entries));
    return place;
}

// Looks for duplicates in the growing copy, so an id that occurs twice in `ids` is also added
// once. Ids unknown to the bank are skipped, and the exam changes at most once.
int CurrentExam::AddAll(const std::vector<QuestionId>& ids, const QuestionBank& bank) {
    ExamEntries entries = entries_;
    for (const QuestionId id : ids) {
        if (!IsReservedInstructionId(id) && std::ranges::find(entries, id, &SelectedQuestion::Id) != entries.end())
            continue;
        if (std::optional<SelectedQuestion> entry = EntryFor(id, bank))
            entries.push_back(std::move(*entry));
    }
    const int added = static_cast<int>(entries.size()) - EntryCount();
    if (added > 0)
        SetEntries(std::move(entries));
    return added;
}

int CurrentExam::AddGroup(QuestionId id, const QuestionBank& bank, GroupPart part) {
    const std::optional<SelectedQuestion> entry = EntryFor(id, bank);
    if (!entry)
        return 0;
    // The id leads the list; if it comes again among the group's members, AddAll skips it.
    std::vector<QuestionId> ids{id};
    for (const QuestionId member : bank.GroupMembers(entry->Group)) {
        if (part == GroupPart::Whole || EntryFor(member, bank).value_or(MakePageBreak()).IsFreeResponse())
            ids.push_back(member);
    }
    return AddAll(ids, bank);
}

AddResult CurrentExam::AddWithCompanions(QuestionId id, const QuestionBank& bank) {
    const Batch batch(*this);
    const AddResult result = Add(id, bank);
    if (result != AddResult::Added)
        return result;

    // The position is looked up because gathering groups may have put the entry somewhere other
    // than the end. It is copied because AddGroup replaces the list.
    const SelectedQuestion entry = At(*PositionOf(id));
    if (entry.IsFreeResponse()) {
        // An answer space that is already recorded keeps its settings.
        if (!FindShortAnswer(id))
            SetShortAnswer(id, true);
    } else if (entry.DependsOnGroup()) {
        AddGroup(id, bank, entry.Type == QuestionType::Slots ? GroupPart::Whole : GroupPart::FreeResponseOnly);
    }
    return result;
}

void CurrentExam::RemoveAt(int position) {
    // The id must be read before the entry is erased.
    ForgetSettingsOf(At(position).Id);
    ExamEntries entries = entries_;
    entries.erase(entries.begin() + position);
    SetEntries(std::move(entries));
}

bool CurrentExam::Remove(QuestionId id) {
    const std::optional<int> position = PositionOf(id);
    if (position)
        RemoveAt(*position);
    return position.has_value();
}

// Removing a Slots question takes its whole group along. Removing another question that depends on
// its group takes the other members but leaves the free-response ones.
bool CurrentExam::RemoveWithCompanions(QuestionId id) {
    const std::optional<int> position = PositionOf(id);
    if (!position)
        return false;

    const Batch batch(*this);
    const SelectedQuestion removed = At(*position);
    RemoveAt(*position);
    if (!removed.DependsOnGroup() || removed.Group.IsBlank())
        return true;
    // Walks over a copy, because Remove replaces entries_ during the loop.
    for (const SelectedQuestion& entry : ExamEntries(entries_)) {
        if (entry.Group == removed.Group && (removed.Type == QuestionType::Slots || !entry.IsFreeResponse()))
            Remove(entry.Id);
    }
    return true;
}

void CurrentExam::RemoveAll() {
    for (const SelectedQuestion& entry : entries_)
        ForgetSettingsOf(entry.Id);
    SetEntries({});
}

// The new question takes over the answer space and column format of the former one. A question
// already in the exam is refused, even at its own position.
AddResult CurrentExam::Replace(int position, QuestionId id, const QuestionBank& bank) {
    const QuestionId former = At(position).Id;
    if (Contains(id))
        return AddResult::AlreadyInExam;
    const std::optional<SelectedQuestion> entry = EntryFor(id, bank);
    if (!entry)
        return AddResult::NotInBank;

    // The settings and the entries change in separate steps, each of which may announce.
    const Batch batch(*this);
    if (const std::optional<ShortAnswerEntry> space = FindShortAnswer(former))
        SetAnswerSpace({id, space->IsShortAnswer, space->Lines});
    SetColumnFormat(id, ColumnFormatOf(former));
    // Must follow the copying above, which still reads the former question's settings.
    ForgetSettingsOf(former);

    ExamEntries entries = entries_;
    entries[static_cast<size_t>(position)] = *entry;
    SetEntries(std::move(entries));
    return AddResult::Added;
}

// Takes the questions afresh from the bank, keeping their sequence, and drops those that are gone
// together with their settings.
void CurrentExam::Reread(const QuestionBank& bank) {
    ExamEntries entries;
    for (const SelectedQuestion& old : entries_) {
        std::optional<SelectedQuestion> entry = EntryFor(old.Id, bank, old.AnswerOrder);
        // An answer order fits only the number of answers it was made for: if a question went from
        // four to five, it is built again without the old order.
        if (entry && entry->AnswerCount != old.AnswerCount)
            entry = EntryFor(old.Id, bank);
        if (!entry) {
            ForgetSettingsOf(old.Id);
            continue;
        }
        // Keeps a mere difference in numbering from counting as a change.
        entry->QuestionNumber = old.QuestionNumber;
        entries.push_back(std::move(*entry));
    }
    if (entries != entries_)
        SetEntries(std::move(entries));
}

// Moves whole groups, so an entry never lands inside the target's group. Returns the new position
// of `source` itself: its offset within the group is added to the group's new start.
int CurrentExam::MoveGroup(int source, int target, MoveSide side) {
    const EntrySpan moved = GroupAt(source);
    const EntrySpan anchor = GroupAt(target);
    if (moved == anchor)
        return source;
    ExamEntries entries = entries_;
    const int start = MoveSpan(entries, moved, side == MoveSide::Before ? anchor.First : anchor.Last + 1);
    SetEntries(std::move(entries));
    return start + source - moved.First;
}

// The position is where the group should start, limited so that it still fits. If the entry it
// would follow belongs to a group, it lands behind that whole group.
int CurrentExam::MoveGroupTo(int source, int position) {
    const EntrySpan moved = GroupAt(source);
    const int start = std::clamp(position, 0, EntryCount() - moved.Size());
    if (start == moved.First)
        return source;
    if (start == 0)
        return MoveGroup(source, 0, MoveSide::Before);
    // Towards the end, the moved entries leave a hole that the others fill. Moving entry 1 of five
    // single entries to position 3 therefore means going behind entry 3 + 1 - 1 = 3.
    const int predecessor = start < moved.First ? start - 1 : start + moved.Size() - 1;
    return MoveGroup(source, predecessor, MoveSide::After);
}

int CurrentExam::MoveWithinGroup(int source, int position) {
    const EntrySpan group = GroupAt(source);
    const int target = std::clamp(position, group.First, group.Last);
    ExamEntries entries = entries_;
    // Going down, the gap lies behind the target. In a group from 2 to 5, moving 3 to position 9
    // is limited to 5, uses gap 6 and ends at 5.
    MoveSpan(entries, {source, source}, target > source ? target + 1 : target);
    SetEntries(std::move(entries));
    return target;
}

// Page breaks move to the back along with the free-response questions; both parts keep their inner
// order.
void CurrentExam::PutFreeResponseLast() {
    ExamEntries entries = entries_;
    std::stable_partition(entries.begin(), entries.end(), [](const SelectedQuestion& entry) {
        return !entry.IsFreeResponse() && !entry.IsPageBreak();
    });
    SetEntries(std::move(entries));
}

void CurrentExam::PutMultipleChoiceFirst() {
    // The order of these names is the sort order.
    enum class Section { Instructions, SingleChoice, GroupedChoice, Rest };
    const auto sectionOf = [this](const SelectedQuestion& entry) {
        if (entry.IsInstruction())
            return Section::Instructions;
        if (entry.Type != QuestionType::MultipleChoice)
            return Section::Rest;
        // Counts in entries_, since the copy is being rearranged by the sort. The group is tested
        // before the short answer, so a grouped question stays with its group even when it is
        // answered in writing.
        if (!entry.Group.IsBlank() && std::ranges::count(entries_, entry.Group, &SelectedQuestion::Group) > 1)
            return Section::GroupedChoice;
        return IsShortAnswer(entry.Id) ? Section::Rest : Section::SingleChoice;
    };
    ExamEntries entries = entries_;
    std::ranges::stable_sort(entries, {}, sectionOf);
    SetEntries(std::move(entries));
}

void CurrentExam::GatherGroups() {
    // SetEntries does the gathering itself. The test keeps it from renumbering an exam whose
    // groups already stand together.
    if (WithGroupsGathered(entries_) != entries_)
        SetEntries(entries_);
}

// Numbers the printed versions as well and goes round SetEntries, which would drop them.
void CurrentExam::Renumber(int first) {
    for (ExamEntries& version : printedVersions_)
        version = NumberedFrom(first, std::move(version));
    SetEntriesAsGiven(NumberedFrom(first, entries_));
}

std::optional<ShortAnswerEntry> CurrentExam::FindShortAnswer(QuestionId id) const {
    const auto found = std::ranges::find(shortAnswers_, id, &ShortAnswerEntry::Question);
    if (found == shortAnswers_.end())
        return std::nullopt;
    return *found;
}

bool CurrentExam::IsShortAnswer(QuestionId id) const {
    const std::optional<ShortAnswerEntry> entry = FindShortAnswer(id);
    return entry && entry->IsShortAnswer;
}

// Switching on keeps the number of lines already recorded; switching off erases the whole entry,
// lines included.
void CurrentExam::SetShortAnswer(QuestionId id, bool on) {
    if (on)
        SetAnswerSpace({id, true, FindShortAnswer(id).value_or(ShortAnswerEntry()).Lines});
    else if (std::erase_if(shortAnswers_, [id](const ShortAnswerEntry& entry) { return entry.Question == id; }) > 0)
        MarkChanged();
}

void CurrentExam::SetAnswerSpace(ShortAnswerEntry entry) {
    entry.Lines = std::clamp(entry.Lines, ShortAnswerEntry::kDefaultLines, ShortAnswerEntry::kMaxLines);
    const auto found = std::ranges::find(shortAnswers_, entry.Question, &ShortAnswerEntry::Question);
    if (found == shortAnswers_.end())
        shortAnswers_.push_back(entry);
    else if (std::exchange(*found, entry) == entry)
        return;
    MarkChanged();
}

ColumnFormat CurrentExam::ColumnFormatOf(QuestionId id) const {
    const auto found = columns_.find(id);
    return found == columns_.end() ? ColumnFormat::AsWritten : found->second;
}

// AsWritten is stored as the absence of an entry, so columns_ holds only formats that differ from
// it.
void CurrentExam::SetColumnFormat(QuestionId id, ColumnFormat format) {
    if (format == ColumnFormatOf(id))
        return;
    if (format == ColumnFormat::AsWritten)
        columns_.erase(id);
    else
        columns_[id] = format;
    MarkChanged();
}

// Anything but one column becomes one column, so AsWritten goes to OneColumn first and does not
// come back.
ColumnFormat CurrentExam::ToggleColumns(QuestionId id) {
    const bool wasOne = ColumnFormatOf(id) == ColumnFormat::OneColumn;
    const ColumnFormat format = wasOne ? ColumnFormat::TwoColumns : ColumnFormat::OneColumn;
    SetColumnFormat(id, format);
    return format;
}

void CurrentExam::SetPrintScheme(ExamPrintScheme scheme) {
    if (scheme == printScheme_)
        return;
    printScheme_ = std::move(scheme);
    Announce();
}

// Announces without marking the exam as changed; KeepPrintedVersions or AdoptPrintedOrder does
// that when there is something to save.
void CurrentExam::SetPrintedVersions(std::vector<ExamEntries> versions) {
    for (ExamEntries& version : versions)
        version = NumberedFrom(FirstNumber(), std::move(version));
    printedVersions_ = std::move(versions);
    Announce();
}

void CurrentExam::AdoptPrintedOrder() {
    if (printedVersions_.empty())
        return;
    // Assigns the first version directly, so that the printed versions survive. The exchange
    // stands first because it must run in either case; several versions count as a change even if
    // the order is the same.
    if (std::exchange(entries_, printedVersions_.front()) != printedVersions_.front() || printedVersions_.size() > 1)
        MarkChanged();
}

void CurrentExam::KeepPrintedVersions() {
    if (printedVersions_.size() > 1)
        MarkChanged();
}

// The print scheme stays. Changed is sent, but Loaded is not.
void CurrentExam::Clear() {
    entries_.clear();
    shortAnswers_.clear();
    columns_.clear();
    printedVersions_.clear();
    MarkSaved({}, 0);
}

void CurrentExam::Load(ExamId id, int version, ExamEntries entries, std::vector<ShortAnswerEntry> shortAnswers) {
    entries_ = std::move(entries);
    shortAnswers_ = std::move(shortAnswers);
    columns_.clear();
    printedVersions_.clear();
    MarkSaved(id, version);
    // Follows Changed, except within a batch, which holds back only Changed.
    emit Loaded();
}

void CurrentExam::MarkSaved(ExamId id, int version) {
    id_ = id;
    version_ = version;
    changed_ = false;
    Announce();
}

void CurrentExam::MarkUnchanged() {
    if (std::exchange(changed_, false))
        Announce();
}

// Leaves the changed mark as it was.
void CurrentExam::DetachFromVault() {
    id_ = {};
    version_ = 0;
    Announce();
}

void CurrentExam::SetEntries(ExamEntries entries) {
    entries = NumberedFrom(FirstNumber(), WithGroupsGathered(entries));
    // Must be compared before entries_ is replaced, as printed versions belong to the old list.
    if (entries != entries_)
        printedVersions_.clear();
    SetEntriesAsGiven(std::move(entries));
}

void CurrentExam::SetEntriesAsGiven(ExamEntries entries) {
    if (entries == entries_)
        return;
    entries_ = std::move(entries);
    MarkChanged();
}

// Announces nothing; callers pass a new list to SetEntries afterwards.
void CurrentExam::ForgetSettingsOf(QuestionId id) {
    std::erase_if(shortAnswers_, [id](const ShortAnswerEntry& entry) { return entry.Question == id; });
    columns_.erase(id);
}

// With a group from 2 to 4, position 2 stays, as it lies in front of the group, while 3 becomes 5.
int CurrentExam::PositionOutsideGroups(int position) const {
    if (position == EntryCount())
        return position;
    const EntrySpan group = GroupAt(position);
    return position == group.First ? position : group.Last + 1;
}

void CurrentExam::MarkChanged() {
    changed_ = true;
    Announce();
}

void CurrentExam::Announce() {
    if (openBatches_ > 0)
        announcementDue_ = true;
    else
        emit Changed();
}
