/*
 * Holds what the question chooser is working on and carries its edits into the game. Board edits
 * go straight into the game; the one-question timeline edits change timeline_, a working copy of
 * version version_, until StoreListInVersion writes it back. ReloadTimeline fills that copy from
 * the game again. Positions, columns, rows and versions count from 1, and timeline_ holds no blank
 * question and none twice. BoardChanged and VersionsChanged go out after the game edit has ended,
 * so listeners read the finished state.
 */
#include "game/chooser/chooser_state.h"

#include <algorithm>

#include "game/model/game.h"
#include "game/model/sequence_edits.h"

ChooserState::ChooserState(Game& game, QObject* parent) : QObject(parent), game_(game) {
    Restart();
}

bool ChooserState::IsBoard() const {
    return game_.State().AsBoard() != nullptr;
}

void ChooserState::Restart() {
    shown_ = PlayQuestion{};
    column_ = 1;
    version_ = 1;
    slot_ = IsBoard() ? 0 : 1;
    timeline_.clear();
    if (!IsBoard())
        ReloadTimeline();
    changed_ = false;
}

void ChooserState::Show(const PlayQuestion& question, bool force) {
    // Only the id and the answer order are compared; force sends the signal even when both are the
    // same.
    if (!force && question.Id == shown_.Id && question.AnswerOrder == shown_.AnswerOrder)
        return;
    shown_ = question;
    emit ShownChanged();
}

// ---- Board

const Board& ChooserState::BoardOf() const {
    static const Board kNone{};
    const Board* board = game_.State().AsBoard();
    return board ? *board : kNone;
}

void ChooserState::SetCurrentColumn(int column) {
    column_ = std::clamp(column, 1, 5);
}

int ChooserState::ColumnCount() const {
    return BoardOf().CategoryCount();
}

const Category& ChooserState::Column(int column) const {
    // Columns out of range are pulled in rather than refused: 0 reads column 1 and 7 reads column
    // 5.
    return BoardOf().Columns[static_cast<size_t>(std::clamp(column, 1, 5) - 1)];
}

const BoardSlot& ChooserState::Slot(SlotPlace place) const {
    return Column(place.Column).Slots[static_cast<size_t>(std::clamp(place.Row, 1, 5) - 1)];
}

SlotPlace ChooserState::PlaceOf(QuestionId question) const {
    for (int column = 1; column <= ColumnCount(); ++column) {
        for (int row = 1; row <= 5; ++row) {
            if (!question.IsBlank() && Slot({column, row}).Question.Id == question)
                return {column, row};
        }
    }
    return {};
}

bool ChooserState::IsOnBoard(QuestionId question) const {
    return question.IsBlank() || PlaceOf(question).IsValid();
}

void ChooserState::AssignToSlot(SlotPlace place, QuestionId question) {
    if (!place.IsValid() || !IsBoard())
        return;
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        PlayQuestion& slot = edit->AsBoard()->Columns[size_t(place.Column - 1)].Slots[size_t(place.Row - 1)].Question;
        // Starting from a fresh entry drops the old question's answer order. The bonus belongs to
        // the place and stays.
        slot = PlayQuestion{};
        slot.Id = question;
    }
    emit BoardChanged();
}

void ChooserState::RemoveFromBoard(QuestionId question) {
    if (question.IsBlank() || !PlaceOf(question).IsValid())
        return;
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        Board& board = *edit->AsBoard();
        for (int column = 0; column < board.CategoryCount(); ++column) {
            // The search goes on after a hit, because AssignToSlot does not stop a question from
            // standing in several places.
            for (BoardSlot& slot : board.Columns[size_t(column)].Slots) {
                if (slot.Question.Id == question)
                    slot.Question = PlayQuestion{};
            }
        }
    }
    emit BoardChanged();
}

void ChooserState::SwapSlots(SlotPlace a, SlotPlace b) {
    if (!a.IsValid() || !b.IsValid() || a == b || !IsBoard())
        return;
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        Board& board = *edit->AsBoard();
        // Only the questions trade places; the bonus marks stay where they are. Swapping with an
        // empty place moves the question there.
        std::swap(board.Columns[size_t(a.Column - 1)].Slots[size_t(a.Row - 1)].Question,
                  board.Columns[size_t(b.Column - 1)].Slots[size_t(b.Row - 1)].Question);
    }
    changed_ = true;
    emit BoardChanged();
}

void ChooserState::ToggleBonus(SlotPlace place) {
    if (!place.IsValid() || !IsBoard())
        return;
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        int& bonus = edit->AsBoard()->Columns[size_t(place.Column - 1)].Slots[size_t(place.Row - 1)].Bonus;
        // Any value but 0 is turned off; off becomes 1, the value that BoardHasBonus looks for.
        bonus = bonus != 0 ? 0 : 1;
    }
    emit BoardChanged();
}

bool ChooserState::BoardHasBonus() const {
    for (int column = 1; column <= ColumnCount(); ++column) {
        for (int row = 1; row <= 5; ++row) {
            if (Slot({column, row}).Bonus == 1)
                return true;
        }
    }
    return false;
}

int ChooserState::BlankSlotCount() const {
    int blank = 0;
    for (int column = 1; column <= ColumnCount(); ++column) {
        for (int row = 1; row <= 5; ++row)
            blank += Slot({column, row}).Question.IsBlank() ? 1 : 0;
    }
    return blank;
}

// ---- Timeline

void ChooserState::EditSequence(const std::function<void(Sequence&)>& change) {
    // The dereference below needs a sequence, so on a board this does nothing.
    if (IsBoard())
        return;
    GameEdit edit = game_.Edit(GamePart::Content);
    change(*edit->AsSequence());
}

const Sequence& ChooserState::SequenceOf() const {
    static const Sequence kNone{};
    const Sequence* sequence = game_.State().AsSequence();
    return sequence ? *sequence : kNone;
}

void ChooserState::TimelineEdited() {
    changed_ = true;
    // One past the last question is allowed, the open place at the end: with 4 questions the range
    // is 1 to 5.
    slot_ = std::clamp(slot_, 1, TimelineCount() + 1);
    emit TimelineChanged();
}

int ChooserState::TimelinePosition(QuestionId question) const {
    const auto at = std::ranges::find_if(timeline_, [&](const PlayQuestion& entry) { return entry.Id == question; });
    return at == timeline_.end() ? 0 : int(at - timeline_.begin()) + 1;
}

TimelineChange ChooserState::Append(QuestionId question) {
    if (question.IsBlank())
        return TimelineChange::Blank;
    if (TimelineCount() >= kTimelineLimit)
        return TimelineChange::Full;
    PlayQuestion entry{};
    entry.Id = question;
    if (const int listed = TimelinePosition(question)) {
        // The listed entry is copied out before it is erased, so its answer order moves to the end
        // with it.
        entry = timeline_[size_t(listed - 1)];
        timeline_.erase(timeline_.begin() + listed - 1);
    }
    timeline_.push_back(entry);
    TimelineEdited();
    return TimelineChange::Done;
}

TimelineChange ChooserState::SetAt(int position, QuestionId question) {
    if (question.IsBlank())
        return TimelineChange::Blank;
    // A position outside the list appends, so count + 1 adds at the end. Append moves a question
    // that is listed elsewhere, while the code below refuses it.
    if (position < 1 || position > TimelineCount())
        return Append(question);
    const int listed = TimelinePosition(question);
    if (listed == position)
        return TimelineChange::Done;
    // A second copy would break the rule that a question is listed once, which the lookups by id
    // rely on.
    if (listed != 0)
        return TimelineChange::AlreadyListed;
    PlayQuestion entry{};
    entry.Id = question;
    timeline_[size_t(position - 1)] = entry;
    TimelineEdited();
    return TimelineChange::Done;
}

void ChooserState::RemoveAt(int position) {
    if (position < 1 || position > TimelineCount())
        return;
    timeline_.erase(timeline_.begin() + position - 1);
    // The highlight stays on the question it stood on, which moves up with those after the one removed.
    if (position < slot_)
        --slot_;
    // When the highlighted question itself went, slot_ keeps its number and so points at the next
    // one, or at the open place at the end.
    TimelineEdited();
}

void ChooserState::Move(int from, int to) {
    const int count = TimelineCount();
    // The target is the place to insert before, counted with the question still in the list; count
    // + 1 means the end. Moving a question before itself or before its follower would change
    // nothing.
    if (from < 1 || from > count || to < 1 || to > count + 1 || from == to || from + 1 == to)
        return;
    const QuestionId current = slot_ >= 1 && slot_ <= count ? timeline_[size_t(slot_ - 1)].Id : QuestionId();
    const PlayQuestion moved = timeline_[size_t(from - 1)];
    timeline_.erase(timeline_.begin() + from - 1);
    // Erasing shifted the later places up by one. In A B C D, moving 1 to 4 inserts A at place 3,
    // giving B C A D.
    const int place = to > from ? to - 1 : to;
    timeline_.insert(timeline_.begin() + place - 1, moved);
    // The highlight goes with its question.
    if (!current.IsBlank())
        slot_ = TimelinePosition(current);
    slot_ = std::clamp(slot_, 1, count + 1);
    emit TimelineChanged();
}

void ChooserState::SwapPositions(int a, int b) {
    if (a < 1 || b < 1 || a > TimelineCount() || b > TimelineCount() || a == b)
        return;
    std::swap(timeline_[size_t(a - 1)], timeline_[size_t(b - 1)]);
    emit TimelineChanged();
}

// ---- Versions

int ChooserState::VersionCount() const {
    // Never less than 1, which also gives the clamp in ShowVersion a valid range when no version
    // is stored.
    return std::max<int>(1, int(SequenceOf().Versions.size()));
}

void ChooserState::StoreListInVersion() {
    if (IsBoard())
        return;
    EditSequence([this](Sequence& sequence) { StoreInto(sequence.Version(version_)); });
    // The timeline now mirrors the version, answer orders included.
    timeline_ = SequenceOf().Versions[size_t(version_ - 1)].Entries;
    emit VersionsChanged();
}

// Rebuilds the group in timeline order, dropping entries that the timeline lacks. If the group has
// a question with order 31245, a timeline entry with no order keeps it and one with 21345 replaces
// it.
void ChooserState::StoreInto(QuestionGroup& group) const {
    std::vector<PlayQuestion> stored;
    for (const PlayQuestion& entry : timeline_) {
        if (std::ranges::any_of(stored, [&](const PlayQuestion& kept) { return kept.Id == entry.Id; }))
            continue;
        // A question that stays in the version keeps what the version knew of it, its answer order above all.
        const auto before =
            std::ranges::find_if(group.Entries, [&](const PlayQuestion& old) { return old.Id == entry.Id; });
        PlayQuestion question = before != group.Entries.end() ? *before : entry;
        if (!entry.AnswerOrder.isEmpty())
            question.AnswerOrder = entry.AnswerOrder;
        question.QuestionOrder = int(stored.size()) + 1;
        stored.push_back(question);
    }
    // Assigned only at the end, because the loop still looks up old entries in the group.
    group.Entries = std::move(stored);
}

void ChooserState::ReloadTimeline() {
    timeline_.clear();
    if (const Sequence* sequence = game_.State().AsSequence()) {
        if (size_t(version_) <= sequence->Versions.size()) {
            for (const PlayQuestion& entry : sequence->Versions[size_t(version_ - 1)].Entries) {
                // Blank and repeated entries are skipped, as are those past the limit, so timeline
                // positions can differ from indexes in the version.
                if (!entry.IsBlank() && TimelinePosition(entry.Id) == 0 && TimelineCount() < kTimelineLimit)
                    timeline_.push_back(entry);
            }
        }
    }
    slot_ = std::clamp(slot_, 1, TimelineCount() + 1);
    emit TimelineChanged();
}

void ChooserState::SwitchVersion(int version) {
    // Storing must come first, since ShowVersion overwrites timeline_ and would lose the edits.
    StoreListInVersion();
    ShowVersion(version);
}

void ChooserState::ShowVersion(int version) {
    version_ = std::clamp(version, 1, VersionCount());
    slot_ = 1;
    ReloadTimeline();
    emit VersionsChanged();
}

void ChooserState::AddNewQuests() {
    const Sequence& sequence = SequenceOf();
    if (size_t(version_) > sequence.Versions.size())
        return;
    const std::vector<PlayQuestion>& entries = sequence.Versions[size_t(version_ - 1)].Entries;
    bool added = false;
    // Looks only past the timeline's present length: with 3 listed and 5 stored, entries 4 and 5
    // are tried. The start is fixed before the timeline grows.
    for (size_t p = timeline_.size(); p < entries.size(); ++p) {
        if (!entries[p].IsBlank() && TimelinePosition(entries[p].Id) == 0 && TimelineCount() < kTimelineLimit) {
            timeline_.push_back(entries[p]);
            added = true;
        }
    }
    if (added)
        TimelineEdited();
}

std::vector<VersionShortfall> ChooserState::VersionShortfalls() const {
    const std::vector<QuestionGroup>& versions = SequenceOf().Versions;
    std::vector<VersionShortfall> shortfalls;
    size_t longest = 0;
    for (size_t v = 1; v < versions.size(); ++v) {
        if (versions[v].Entries.size() > versions[longest].Entries.size())
            longest = v;
    }
    for (size_t v = 0; v < versions.size(); ++v) {
        // Versions as long as the longest are passed over even if their questions differ. With no
        // versions stored neither loop runs, so the longest is not read.
        if (versions[v].Entries.size() >= versions[longest].Entries.size())
            continue;
        VersionShortfall shortfall{.Version = int(v) + 1, .Longest = int(longest) + 1, .Missing = {}};
        // Missing questions are found by id, so there can be more of them than the difference in
        // length: 1 2 9 against 1 2 3 4 lacks two, 3 and 4.
        for (const PlayQuestion& question : versions[longest].Entries) {
            if (std::ranges::none_of(versions[v].Entries,
                                     [&](const PlayQuestion& entry) { return entry.Id == question.Id; }))
                shortfall.Missing.push_back(question.Copy());
        }
        shortfalls.push_back(std::move(shortfall));
    }
    return shortfalls;
}

void ChooserState::AddToVersion(int version, const std::vector<PlayQuestion>& questions) {
    EditSequence([&](Sequence& sequence) {
        QuestionGroup& group = sequence.Version(version);
        for (const PlayQuestion& question : questions)
            (void)AddQuestion(group, question, false);
    });
    emit VersionsChanged();
    // The open version must pull the additions into the timeline; otherwise the next
    // StoreListInVersion would rebuild the group without them.
    if (version == version_)
        AddNewQuests();
}

void ChooserState::AddToAllVersions(int first) {
    StoreListInVersion();
    // Positions count from 1: with 7 listed and first 5, entries 5 to 7 are taken, while count + 1
    // takes none.
    const std::vector<PlayQuestion> added(timeline_.begin() + std::clamp(first - 1, 0, TimelineCount()),
                                          timeline_.end());
    EditSequence([&](Sequence& sequence) {
        for (int v = 1; v <= int(sequence.Versions.size()); ++v) {
            // The open version already has these questions from the store above.
            if (v == version_)
                continue;
            for (const PlayQuestion& question : added) {
                PlayQuestion copy = question.Copy();
                copy.AnswerOrder.clear();
                (void)AddQuestion(sequence.Versions[size_t(v - 1)], copy, false);
            }
        }
    });
    emit VersionsChanged();
}

void ChooserState::RemoveEverywhere(QuestionId question) {
    if (question.IsBlank())
        return;
    if (IsBoard())
        return RemoveFromBoard(question);
    // The question leaves the timeline as well as the versions, or the next store would write it
    // back.
    if (const int position = TimelinePosition(question))
        RemoveAt(position);
    EditSequence([&](Sequence& sequence) {
        for (QuestionGroup& group : sequence.Versions)
            std::erase_if(group.Entries, [&](const PlayQuestion& entry) { return entry.Id == question; });
    });
    emit VersionsChanged();
}
