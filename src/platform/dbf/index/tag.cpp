/*
 * Keeps a tree in step with the rows of a table; each entry is a key computed from a row plus that
 * row's record number. SortedEntries reads the whole table and delivers its entries in order, from
 * memory or by merging sorted runs from a scratch file, and AgreesWithRows compares them with the
 * tree. Single edits go through Change, batches through AddNew and Rekey. Fetch checks an entry
 * against its row and throws IndexDamage if they disagree.
 */
#include "platform/dbf/index/tag.h"

#include <numeric>

#include "platform/dbf/error.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr char kNotNull = '\x80';

std::string EntryOf(std::string key, RecordNumber number) {
    AppendEntryNumber(number, key);
    return key;
}

}  // namespace

std::optional<TagRule> TagRule::Define(const TagDefinition& definition, const Layout& layout) {
    TagRule rule = {definition, KeyExpression::Parse(definition.Expression, layout)};
    rule.Definition.Name = UpperAscii(definition.Name.substr(0, kNameLength));
    // The name is tested uncut, although the rule keeps it cut and in upper case. IsCalled cuts
    // its argument the same way, so the full name still matches.
    if (!IsValidName(definition.Name) || !rule.Key || rule.Key->KeyLength() > KeyShape::kMaxLength)
        return std::nullopt;
    return rule;
}

std::string TagRule::KeyFromText(std::string_view text) const {
    if (Key)
        return Key->KeyFromText(text);
    // Reached by a rule without Key. A key from NullableKey gets a leading marker byte, while
    // empty text stays empty; with neither, the text itself is the key.
    return NullableKey && !text.empty() ? kNotNull + NullableKey->KeyFromText(text) : std::string(text);
}

bool TagRule::IsCalled(std::string_view name) const {
    return EqualIgnoringCase(Definition.Name, name.substr(0, kNameLength));
}

SortedEntries::SortedEntries(const TagRule& rule, DataFile& rows, std::size_t budget)
    : firstOnly_(rule.Definition.Unique == Uniqueness::FirstOnly),
      entrySize_(rule.Key->KeyLength() + kEntryNumberSize),
      budget_(std::max(budget, entrySize_ + sizeof(std::uint32_t))) {
    // The budget holds the entries of a run and their order.
    const std::size_t entriesInBatch = budget_ / (entrySize_ + sizeof(std::uint32_t));
    // The budget was raised to hold at least one entry. With 14-byte entries and a budget of 1800,
    // a batch is 1800 / 18 = 100 entries, so 250 rows make runs of 100, 100 and 50.
    const std::size_t batchSize = entriesInBatch * entrySize_;
    bytes_.reserve(std::min<std::size_t>(batchSize, entrySize_ * rows.Count()));
    order_.reserve(std::min<std::size_t>(entriesInBatch, rows.Count()));
    std::string row;
    for (RecordNumber number = 1; number <= rows.Count(); ++number) {
        if (bytes_.size() + entrySize_ > batchSize) {
            if (!spill_)
                spill_ = rows.Files().OpenScratch();
            WriteRun();
        }
        rows.Read(number, row);
        rule.Key->AppendKey(row, bytes_);
        AppendEntryNumber(number, bytes_);
    }
    if (spill_) {
        WriteRun();
        // Swapping with an empty string gives up the memory, which clear() need not do; the run
        // buffers take its place in the budget.
        std::string().swap(bytes_);
        std::vector<std::uint32_t>().swap(order_);
        // A buffer for each run, all within the budget.
        const std::size_t share = std::max(entrySize_, budget_ / runs_.size() / entrySize_ * entrySize_);
        // The share is a multiple of the entry size, so that Fill does not cut an entry in two. A
        // budget of 1800 for 3 runs of 14-byte entries gives 600, rounded down to 588.
        for (Run& run : runs_)
            run.Share = share;
    } else {
        SortBatch();
    }
}

std::string_view SortedEntries::Sorted(std::size_t place) const {
    return {&bytes_[order_[place] * entrySize_], entrySize_};
}

void SortedEntries::SortBatch() {
    // Positions are sorted instead of entries, which stay where they are in `bytes_`.
    order_.resize(bytes_.size() / entrySize_);
    std::iota(order_.begin(), order_.end(), 0);
    const auto entry = [&](std::uint32_t at) { return std::string_view(&bytes_[at * entrySize_], entrySize_); };
    // Rows that were added in key order need no sorting.
    if (!std::ranges::is_sorted(order_, {}, entry))
        std::ranges::sort(order_, {}, entry);
}

void SortedEntries::WriteRun() {
    SortBatch();
    const std::uint64_t start = spilled_;
    std::string piece;
    for (std::size_t place = 0; place < order_.size(); ++place) {
        piece.append(Sorted(place));
        if (piece.size() >= kWritePiece || place + 1 == order_.size()) {
            spill_->Write(spilled_, piece);
            spilled_ += piece.size();
            piece.clear();
        }
    }
    runs_.push_back({start, spilled_, {}, 0});
    bytes_.clear();
    order_.clear();
}

bool SortedEntries::Fill(Run& run) {
    if (run.At < run.Buffer.size())
        return true;
    if (run.Offset == run.End)
        return false;
    const std::size_t length = std::min<std::uint64_t>(run.Share, run.End - run.Offset);
    run.Buffer.resize(length);
    if (spill_->Read(run.Offset, run.Buffer) != length)
        throw Error(ErrorKind::InputOutput, "", "a temporary file of sorted keys was cut short");
    run.Offset += length;
    run.At = 0;
    return true;
}

std::optional<std::string_view> SortedEntries::NextMerged() {
    // Compares the next entry of every run. Record numbers make entries distinct, so there are no
    // ties.
    Run* least = nullptr;
    for (Run& run : runs_) {
        if (Fill(run) && (!least || std::string_view(run.Buffer).substr(run.At, entrySize_) <
                                        std::string_view(least->Buffer).substr(least->At, entrySize_)))
            least = &run;
    }
    if (!least)
        return std::nullopt;
    // Copied out, because a later Fill may overwrite the buffer that the view would point into.
    last_.assign(least->Buffer, least->At, entrySize_);
    least->At += entrySize_;
    return last_;
}

std::optional<std::string_view> SortedEntries::Next() {
    while (true) {
        // Saved before NextMerged overwrites `last_`. Equal keys come in record order, so
        // FirstOnly keeps the lowest number: from A/3, A/7, B/2 it delivers A/3 and B/2.
        const std::string previous = firstOnly_ ? last_ : std::string();
        std::optional<std::string_view> entry;
        if (spill_) {
            entry = NextMerged();
        } else if (next_ < order_.size()) {
            entry = Sorted(next_++);
        }
        if (!entry || !firstOnly_ || previous.empty() || KeyOfEntry(previous) != KeyOfEntry(*entry)) {
            if (entry && !spill_)
                last_.assign(*entry);
            return entry;
        }
    }
}

std::string Tag::KeyOf(std::string_view row) const {
    std::string key;
    rule_.Key->AppendKey(row, key);
    return key;
}

Position Tag::FirstWith(std::string_view key) const {
    const Position at = tree_.Find(key, Direction::Forward);
    // The entry found need not start with the key, hence the test. Given a whole entry instead of
    // a key, this tells whether exactly that one is listed.
    return at && tree_.Entry(at).starts_with(key) ? at : Position();
}

RecordNumber Tag::Fetch(Position at, std::string& row) const {
    const std::string_view entry = tree_.Entry(at);
    if (!rows_->Contains(NumberOfEntry(entry)))
        throw IndexDamage{"a tag lists a row that is not there"};
    const auto number = static_cast<RecordNumber>(NumberOfEntry(entry));
    rows_->Read(number, row);
    // Computing the key again exposes an entry that no longer matches its row. A rule without Key
    // skips this.
    if (rule_.Key) {
        fetchedKey_.clear();
        rule_.Key->AppendKey(row, fetchedKey_);
        if (fetchedKey_ != KeyOfEntry(entry))
            throw IndexDamage{"a tag lists a row under the wrong key"};
    }
    return number;
}

bool Tag::Refuses(RecordNumber number, std::string_view before, std::string_view after) const {
    if (rule_.Definition.Unique != Uniqueness::Refuse || after.front() == kDeletedMark)
        return false;
    const std::string key = KeyOf(after);
    // A live row that keeps its key brings no new clash, but one that was marked deleted before is
    // checked like a new row.
    if (!before.empty() && before.front() != kDeletedMark && KeyOf(before) == key)
        return false;
    std::string other;
    for (Position at = FirstWith(key); at && tree_.Entry(at).starts_with(key);
         at = tree_.Step(at, Direction::Forward)) {
        if (Fetch(at, other) != number && other.front() != kDeletedMark)
            return true;
    }
    return false;
}

void Tag::Change(RecordNumber number, std::string_view before, std::string_view after) {
    std::string key = KeyOf(after);
    // `before` is empty for a new row, which has no entry to drop.
    if (!before.empty()) {
        const std::string oldKey = KeyOf(before);
        if (oldKey == key)
            return;
        Drop(oldKey, number);
    }
    Add(std::move(key), number);
}

void Tag::AddNew(const std::vector<RecordNumber>& numbers) {
    std::vector<std::string> entries;
    entries.reserve(numbers.size());
    std::string row;
    for (const RecordNumber number : numbers) {
        // The rows must already be readable here, since their keys are computed from what is
        // stored.
        rows_->Read(number, row);
        entries.push_back(EntryOf(KeyOf(row), number));
    }
    std::ranges::sort(entries);
    tree_.InsertSorted(entries);
}

void Tag::Rekey(const std::vector<std::pair<RecordNumber, std::string>>& listed) {
    std::vector<std::string> added;
    std::string row;
    for (const auto& [number, oldKey] : listed) {
        rows_->Read(number, row);
        // `oldKey` is what the tag lists, `key` what the row now yields. Old entries go at once;
        // new ones are collected and inserted as one sorted batch.
        std::string key = KeyOf(row);
        if (key == oldKey)
            continue;
        tree_.Remove(EntryOf(oldKey, number));
        added.push_back(EntryOf(std::move(key), number));
    }
    std::ranges::sort(added);
    tree_.InsertSorted(added);
}

void Tag::Add(std::string key, RecordNumber number) {
    // Under FirstOnly the lowest record number stands for its key. With 5 listed, adding 8 does
    // nothing and adding 3 replaces 5.
    if (const Position first = rule_.Definition.Unique == Uniqueness::FirstOnly ? FirstWith(key) : Position()) {
        std::string row;
        const RecordNumber listed = Fetch(first, row);
        if (listed < number)
            return;
        tree_.Remove(EntryOf(key, listed));
    }
    tree_.Insert(EntryOf(std::move(key), number));
}

void Tag::Drop(const std::string& key, RecordNumber number) {
    if (rule_.Definition.Unique != Uniqueness::FirstOnly)
        return tree_.Remove(EntryOf(key, number));
    // Under FirstOnly another row may stand for the key; then this one has no entry to remove.
    if (!FirstWith(EntryOf(key, number)))
        return;
    tree_.Remove(EntryOf(key, number));
    // The next row with that key takes its place, so that the tag stays what a rebuild would make it.
    std::string row;
    // The search starts after the dropped row, which was the first with this key. If rows 2, 6 and
    // 9 share the key, dropping 2 lists 6; if no later row has it, the key leaves the tag.
    for (RecordNumber next = number + 1; next <= rows_->Count(); ++next) {
        rows_->Read(next, row);
        if (KeyOf(row) == key)
            return tree_.Insert(EntryOf(key, next));
    }
}

bool Tag::Knows(RecordNumber number) const {
    std::string row;
    rows_->Read(number, row);
    // Under FirstOnly a row counts as known if any row is listed for its key.
    const bool anyRowWillDo = rule_.Definition.Unique == Uniqueness::FirstOnly;
    return static_cast<bool>(FirstWith(anyRowWillDo ? KeyOf(row) : EntryOf(KeyOf(row), number)));
}

bool Tag::AgreesWithRows() const {
    SortedEntries expected(rule_, *rows_);
    Position at = tree_.Find({}, Direction::Forward);
    while (const std::optional<std::string_view> next = expected.Next()) {
        const std::string_view entry = *next;
        // Stepping from entry to entry does not prove that a search can reach each one, so
        // FirstWith looks it up as well.
        if (!at || tree_.Entry(at) != entry || !FirstWith(entry))
            return false;
        at = tree_.Step(at, Direction::Forward);
    }
    // Entries left over in the tree have no row to match, so they count as disagreement.
    return !at;
}

}  // namespace dbf
