#pragma once

#include "platform/dbf/format/data_file.h"
#include "platform/dbf/index/key_expression.h"
#include "platform/dbf/index/tree.h"

namespace dbf {

/// What a tag is, apart from its entries.
struct TagRule {
    static constexpr int kNameLength = 10;

    /// Nothing if the name, the expression or the length of its keys is not valid.
    static std::optional<TagRule> Define(const TagDefinition& definition, const Layout& layout);

    TagDefinition Definition;
    std::optional<KeyExpression> Key;  ///< Nothing if another program used more of the language than we know.
    bool Descending = false;           ///< The tree is in ascending order all the same.
    bool Filtered = false;
    /// In place of `Key` where the value may be null: the stored keys then start with a byte that tells.
    std::optional<KeyExpression> NullableKey = std::nullopt;

    /// The key, or the start of one, that someone who seeks `text` means.
    std::string KeyFromText(std::string_view text) const;
    bool IsCalled(std::string_view name) const;
    /// Otherwise the tag can only be read.
    bool CanBeKept() const { return Key && !Filtered; }
    KeyShape Shape() const { return {Key->KeyLength(), Key->Padding()}; }
};

/// The entries that a tag should have, worked out from the rows, one after the other in order. Beyond `budget` bytes
/// of them and their order, they are sorted in runs that wait in temporary files and are merged as they are read, so
/// that the memory they take stays within the budget however many rows there are.
class SortedEntries {
public:
    static constexpr std::size_t kBudget = std::size_t(4) << 20;

    SortedEntries(const TagRule& rule, DataFile& rows, std::size_t budget = kBudget);
    SortedEntries(const SortedEntries&) = delete;
    SortedEntries& operator=(const SortedEntries&) = delete;

    /// The next entry, valid until the next call; nothing after the last.
    std::optional<std::string_view> Next();

private:
    struct Run {
        std::uint64_t Offset = 0;  ///< Of its next entry in the temporary file.
        std::uint64_t End = 0;
        std::string Buffer;
        std::size_t At = 0;
        std::size_t Share = 0;  ///< The most bytes it reads at once: whole entries.
    };

    static constexpr std::size_t kWritePiece = 64 << 10;

    std::string_view Sorted(std::size_t place) const;
    void SortBatch();
    void WriteRun();
    bool Fill(Run& run);
    std::optional<std::string_view> NextMerged();

    bool firstOnly_;
    std::size_t entrySize_;
    std::size_t budget_;
    std::string bytes_;
    std::vector<std::uint32_t> order_;  ///< Of the entries in `bytes_`, sorted.
    std::size_t next_ = 0;
    std::unique_ptr<File> spill_;
    std::uint64_t spilled_ = 0;
    std::vector<Run> runs_;
    std::string last_;  ///< The entry given last, for a tag that lists only the first row of a key.
};

/// Keeps one tree in step with the rows. The changes are made before `rows` has them, and need a rule that can be kept.
class Tag {
public:
    Tag(TagRule rule, Tree tree, DataFile& rows) : rule_(std::move(rule)), tree_(std::move(tree)), rows_(&rows) {}

    const TagRule& Rule() const { return rule_; }
    const Tree& Entries() const { return tree_; }

    /// Reads the row that an entry stands for. Throws IndexDamage if it is missing or has another key.
    RecordNumber Fetch(Position at, std::string& row) const;
    /// Whether row `number` may not go from `before` (empty for a new row) to `after`.
    bool Refuses(RecordNumber number, std::string_view before, std::string_view after) const;
    void Change(RecordNumber number, std::string_view before, std::string_view after);
    /// Lists rows that are in the data file but not yet in the tag, in key order. Not for a tag that keeps only the
    /// first row of a key.
    void AddNew(const std::vector<RecordNumber>& numbers);
    /// Moves the entries of rows whose keys may have changed from the keys given, those of their listed entries, to
    /// the rows' keys now. Not for a tag that keeps only the first row of a key.
    void Rekey(const std::vector<std::pair<RecordNumber, std::string>>& listed);

    /// Whether the row's key is there.
    bool Knows(RecordNumber number) const;
    bool AgreesWithRows() const;

private:
    std::string KeyOf(std::string_view row) const;
    Position FirstWith(std::string_view key) const;
    void Add(std::string key, RecordNumber number);
    void Drop(const std::string& key, RecordNumber number);

    TagRule rule_;
    Tree tree_;
    DataFile* rows_;
    mutable std::string fetchedKey_;  ///< Only to spare Fetch an allocation.
};

}  // namespace dbf
