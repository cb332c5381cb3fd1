#include "platform/dbf/index/tag.h"

#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr char kNotNull = '\x80';

std::string EntryOf(std::string key, RecordNumber number) {
    AppendEntryNumber(number, key);
    return key;
}

bool HaveSameKey(std::string_view a, std::string_view b) {
    return KeyOfEntry(a) == KeyOfEntry(b);
}

}  // namespace

std::optional<TagRule> TagRule::Define(const TagDefinition& definition, const Layout& layout) {
    TagRule rule = {definition, KeyExpression::Parse(definition.Expression, layout)};
    rule.Definition.Name = UpperAscii(definition.Name.substr(0, kNameLength));
    if (!IsValidName(definition.Name) || !rule.Key || rule.Key->KeyLength() > KeyShape::kMaxLength)
        return std::nullopt;
    return rule;
}

std::string TagRule::KeyFromText(std::string_view text) const {
    if (Key)
        return Key->KeyFromText(text);
    return NullableKey && !text.empty() ? kNotNull + NullableKey->KeyFromText(text) : std::string(text);
}

bool TagRule::IsCalled(std::string_view name) const {
    return EqualIgnoringCase(Definition.Name, name.substr(0, kNameLength));
}

SortedEntries::SortedEntries(const TagRule& rule, DataFile& rows) {
    const std::size_t entrySize = rule.Key->KeyLength() + kEntryNumberSize;
    bytes_.reserve(entrySize * rows.Count());
    std::string row;
    for (RecordNumber number = 1; number <= rows.Count(); ++number) {
        rows.Read(number, row);
        rule.Key->AppendKey(row, bytes_);
        AppendEntryNumber(number, bytes_);
    }
    for (std::size_t offset = 0; offset < bytes_.size(); offset += entrySize)
        sorted_.emplace_back(&bytes_[offset], entrySize);
    if (!std::ranges::is_sorted(sorted_))
        std::ranges::sort(sorted_);
    if (rule.Definition.Unique == Uniqueness::FirstOnly)
        sorted_.erase(std::unique(sorted_.begin(), sorted_.end(), HaveSameKey), sorted_.end());
}

std::string Tag::KeyOf(std::string_view row) const {
    std::string key;
    rule_.Key->AppendKey(row, key);
    return key;
}

Position Tag::FirstWith(std::string_view key) const {
    const Position at = tree_.Find(key, Direction::Forward);
    return at && tree_.Entry(at).starts_with(key) ? at : Position();
}

RecordNumber Tag::Fetch(Position at, std::string& row) const {
    const std::string_view entry = tree_.Entry(at);
    if (!rows_->Contains(NumberOfEntry(entry)))
        throw IndexDamage{"a tag lists a row that is not there"};
    const auto number = static_cast<RecordNumber>(NumberOfEntry(entry));
    rows_->Read(number, row);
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
        rows_->Read(number, row);
        entries.push_back(EntryOf(KeyOf(row), number));
    }
    // Neighbouring keys land on the same leaves, which stay in the cache.
    std::ranges::sort(entries);
    for (const std::string& entry : entries)
        tree_.Insert(entry);
}

void Tag::Rekey(const std::vector<std::pair<RecordNumber, std::string>>& listed) {
    std::vector<std::string> added;
    std::string row;
    for (const auto& [number, oldKey] : listed) {
        rows_->Read(number, row);
        std::string key = KeyOf(row);
        if (key == oldKey)
            continue;
        tree_.Remove(EntryOf(oldKey, number));
        added.push_back(EntryOf(std::move(key), number));
    }
    std::ranges::sort(added);
    for (const std::string& entry : added)
        tree_.Insert(entry);
}

void Tag::Add(std::string key, RecordNumber number) {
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
    if (!FirstWith(EntryOf(key, number)))
        return;
    tree_.Remove(EntryOf(key, number));
    // The next row with that key takes its place, so that the tag stays what a rebuild would make it.
    std::string row;
    for (RecordNumber next = number + 1; next <= rows_->Count(); ++next) {
        rows_->Read(next, row);
        if (KeyOf(row) == key)
            return tree_.Insert(EntryOf(key, next));
    }
}

bool Tag::Knows(RecordNumber number) const {
    std::string row;
    rows_->Read(number, row);
    const bool anyRowWillDo = rule_.Definition.Unique == Uniqueness::FirstOnly;
    return static_cast<bool>(FirstWith(anyRowWillDo ? KeyOf(row) : EntryOf(KeyOf(row), number)));
}

bool Tag::AgreesWithRows() const {
    const SortedEntries expected(rule_, *rows_);
    Position at = tree_.Find({}, Direction::Forward);
    for (const std::string_view entry : expected.All()) {
        if (!at || tree_.Entry(at) != entry || !FirstWith(entry))
            return false;
        at = tree_.Step(at, Direction::Forward);
    }
    return !at;
}

}  // namespace dbf
