#include "platform/dbf/index/index_file.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "platform/dbf/error.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr int kHeaderSize = 2 * kIndexPageSize;
constexpr int kKeyLengthAt = 12;
constexpr int kOptionsAt = 14;
constexpr int kSignatureAt = 15;
constexpr int kCollationAt = 494;
constexpr int kDescendingAt = 502;
constexpr int kFilterStartAt = 504;
constexpr int kFilterLengthAt = 506;
constexpr int kExpressionLengthAt = 510;
constexpr int kExpressionAt = 512;

constexpr int kFirstOnlyOption = 0x01;
constexpr int kRefuseOption = 0x04;
constexpr int kFilterOption = 0x08;
constexpr int kCompactOption = 0x20;
constexpr int kCompoundOption = 0x40;
constexpr int kDirectoryOption = 0x80;

// In a part of the file's header that the format reserves: this mark and a copy of the table's header.
constexpr int kSealAt = 256;
constexpr std::string_view kSealMark = "TBL1";

constexpr KeyShape kNameShape = {TagRule::kNameLength, ' '};
constexpr std::size_t kMaxTags = 255;

std::string MakeHeader(int keyLength, int options, std::string_view expression, bool descending) {
    std::string header(kHeaderSize, '\0');
    StoreLittle(&header[kKeyLengthAt], 2, keyLength);
    header[kOptionsAt] = static_cast<char>(kCompactOption | kCompoundOption | options);
    header[kSignatureAt] = 1;
    header[kDescendingAt] = descending;
    StoreLittle(&header[kFilterStartAt], 2, expression.size() + 1);
    StoreLittle(&header[kFilterLengthAt], 2, 1);
    StoreLittle(&header[kExpressionLengthAt], 2, expression.size() + 1);
    return header.replace(kExpressionAt, expression.size(), expression);
}

std::string MakeHeader(const TagRule& rule) {
    const Uniqueness unique = rule.Definition.Unique;
    const int options = unique == Uniqueness::Refuse      ? kRefuseOption
                        : unique == Uniqueness::FirstOnly ? kFirstOnlyOption
                                                          : 0;
    return MakeHeader(rule.Shape().Length, options, rule.Definition.Expression, rule.Descending);
}

std::string KeyOf(const KeyExpression& expression, std::string_view row) {
    std::string key;
    expression.AppendKey(row, key);
    return key;
}

std::string SealFor(const TableHeader& header) {
    return std::string(kSealMark).append(header.data(), header.size());
}

}  // namespace

std::vector<TagRule> DefineTags(const std::vector<TagDefinition>& definitions, const Layout& layout) {
    std::vector<TagRule> rules;
    for (const TagDefinition& definition : definitions) {
        auto rule = TagRule::Define(definition, layout);
        const bool taken = std::ranges::any_of(rules, [&](const TagRule& r) { return r.IsCalled(definition.Name); });
        if (!rule || taken || rules.size() == kMaxTags) {
            throw Error(ErrorKind::BadDefinition, layout.Path(),
                        "the tag \"" + definition.Name + "\" on \"" + definition.Expression + "\" cannot be made");
        }
        rules.push_back(std::move(*rule));
    }
    return rules;
}

std::string IndexFile::ReadHeader(std::uint64_t offset) {
    if (offset % kIndexPageSize != 0 || offset + kHeaderSize > file_.Size())
        throw IndexDamage{"a header is missing"};
    std::string header = file_.Read(offset, kHeaderSize);
    const std::uint64_t keyLength = LoadLittle(&header[kKeyLengthAt], 2);
    if (!(header[kOptionsAt] & kCompactOption) || keyLength < 1 || keyLength > KeyShape::kMaxLength)
        throw IndexDamage{"a header is malformed"};
    return header;
}

Tree IndexFile::TreeAt(std::uint64_t offset, std::string_view header, char padding) {
    return Tree(nodes_, static_cast<PageNumber>(offset / kIndexPageSize),
                static_cast<PageNumber>(LoadLittle(&header[0], 4) / kIndexPageSize),
                {static_cast<int>(LoadLittle(&header[kKeyLengthAt], 2)), padding});
}

Tag IndexFile::LoadTag(std::uint64_t offset, std::string name) {
    const std::string bytes = ReadHeader(offset);
    const std::string_view header = bytes;
    const char options = header[kOptionsAt];
    const Uniqueness unique = options & kRefuseOption      ? Uniqueness::Refuse
                              : options & kFirstOnlyOption ? Uniqueness::FirstOnly
                                                           : Uniqueness::Duplicates;
    const std::string expression(Trim(UpToZero(header.substr(kExpressionAt))));
    TagRule rule = {{std::move(name), expression, unique},
                    KeyExpression::Parse(expression, *rows_.Fields()),
                    header[kDescendingAt] != 0,
                    (options & kFilterOption) != 0};

    const int keyLength = static_cast<int>(LoadLittle(&header[kKeyLengthAt], 2));
    const std::string_view collation = Trim(header.substr(kCollationAt, 8));
    // The file does not say what its keys are padded with. Unknown keys as long as a number are taken for numbers.
    const char padding = rule.Key ? rule.Key->Padding() : keyLength == 4 || keyLength == 8 ? '\0' : ' ';
    const bool collated = IsValidName(collation) && collation != "MACHINE";
    if (!collated && rule.Key && rule.Key->KeyLength() + 1 == keyLength)
        rule.NullableKey = rule.Key;
    if (collated || (rule.Key && rule.Key->KeyLength() != keyLength))
        rule.Key.reset();
    return Tag(std::move(rule), TreeAt(offset, header, collated ? '\0' : padding), rows_);
}

void IndexFile::Load() {
    tags_.clear();
    waiting_.clear();
    waitingRows_.clear();
    waitingKeys_.clear();
    unsettled_ = false;
    nodes_.Reset();
    if (!Exists())
        return;
    const Tree directory = TreeAt(0, ReadHeader(0), kNameShape.Padding);
    std::map<std::uint64_t, std::string> names;  // By the offset of the header, which is the order of creation.
    for (Position at = directory.Find({}, Direction::Forward); at; at = directory.Step(at, Direction::Forward)) {
        const std::string_view entry = directory.Entry(at);
        const std::string name = UpperAscii(Trim(UpToZero(KeyOfEntry(entry))));
        if (name.empty() || name.size() > TagRule::kNameLength || NumberOfEntry(entry) < kHeaderSize ||
            !names.emplace(NumberOfEntry(entry), name).second || names.size() > kMaxTags)
            throw IndexDamage{"the list of tags is malformed"};
    }
    std::vector<Tag> tags;
    for (const auto& [offset, name] : names)
        tags.push_back(LoadTag(offset, name));
    tags_ = std::move(tags);
}

bool IndexFile::IsCurrent() {
    const std::string seal = SealFor(rows_.Header());
    const std::string stored = file_.Read(kSealAt, seal.size());
    if (stored.starts_with(kSealMark) || rows_.IsStamped())
        return stored == seal && std::ranges::all_of(tags_, [](const Tag& tag) { return tag.Rule().CanBeKept(); });
    // Both files come from another program. An index that has fallen behind most likely lacks the newest row.
    return rows_.Count() == 0 || std::ranges::all_of(tags_, [&](const Tag& tag) {
               return !tag.Rule().CanBeKept() || tag.Knows(rows_.Count());
           });
}

void IndexFile::Build(const std::vector<TagRule>& rules) {
    // The old tags stay until the new ones are whole, so that a failure leaves the rules for another try.
    file_.Truncate(0);
    file_.Write(0, MakeHeader(kNameShape.Length, kDirectoryOption, {}, false));
    std::vector<std::string> names;
    for (const TagRule& rule : rules) {
        names.push_back(rule.Definition.Name);
        names.back().resize(kNameShape.Length, kNameShape.Padding);
        AppendEntryNumber(static_cast<std::uint32_t>(file_.Size()), names.back());
        file_.Write(file_.Size(), MakeHeader(rule));
    }
    nodes_.Reset();
    std::ranges::sort(names);
    auto name = names.begin();
    Tree::Build(nodes_, 0, kNameShape, [&]() -> std::optional<std::string_view> {
        return name == names.end() ? std::nullopt : std::optional<std::string_view>(*name++);
    });

    PageNumber header = 0;
    std::vector<Tag> tags;
    for (const TagRule& rule : rules) {
        header += kHeaderSize / kIndexPageSize;
        SortedEntries entries(rule, rows_);
        tags.emplace_back(rule, Tree::Build(nodes_, header, rule.Shape(), [&] { return entries.Next(); }), rows_);
        nodes_.LimitMemory();
    }
    tags_ = std::move(tags);
    waiting_.clear();
    waitingRows_.clear();
    waitingKeys_.clear();
    unsettled_ = false;
}

bool IndexFile::CanDefer(bool changedRow) const {
    return !tags_.empty() && std::ranges::all_of(tags_, [&](const Tag& tag) {
        const Uniqueness unique = tag.Rule().Definition.Unique;
        return tag.Rule().CanBeKept() && unique != Uniqueness::FirstOnly &&
               !(changedRow && unique == Uniqueness::Refuse);
    });
}

bool IndexFile::RefusesNew(std::string_view row) const {
    if (row.front() == kDeletedMark)
        return false;
    for (std::size_t index = 0; index < tags_.size(); ++index) {
        const Tag& tag = tags_[index];
        if (tag.Rule().Definition.Unique != Uniqueness::Refuse)
            continue;
        const std::string key = KeyOf(*tag.Rule().Key, row);
        if ((index < waitingKeys_.size() && waitingKeys_[index].contains(key)) || tag.Refuses(0, {}, row))
            return true;
    }
    return false;
}

void IndexFile::Defer(RecordNumber number, std::string_view before, std::string_view after) {
    if (!waitingRows_.insert(number).second)
        return;  // Its keys in the tags are still those from before its first change.
    Waiting& waiting = waiting_.emplace_back(Waiting{number, !before.empty(), {}});
    waitingKeys_.resize(tags_.size());
    for (std::size_t index = 0; index < tags_.size(); ++index) {
        const KeyExpression& key = *tags_[index].Rule().Key;
        if (waiting.Changed)
            key.AppendKey(before, waiting.OldKeys.emplace_back());
        else if (tags_[index].Rule().Definition.Unique == Uniqueness::Refuse && after.front() != kDeletedMark)
            waitingKeys_[index].insert(KeyOf(key, after));
    }
}

void IndexFile::Settle() {
    if (unsettled_)
        throw IndexDamage{"the keys of changed rows could not all be listed"};
    if (waiting_.empty())
        return;
    const std::vector<Waiting> waiting = std::exchange(waiting_, {});
    waitingRows_.clear();
    waitingKeys_.clear();
    try {
        // What moves in each tag: the entry of every new row, and that of a changed row whose key is not the one
        // listed. A change of fields that no tag uses moves nothing.
        std::vector<RecordNumber> added;
        std::vector<std::vector<std::pair<RecordNumber, std::string>>> moved(tags_.size());
        std::string row;
        std::string key;
        for (const Waiting& entry : waiting) {
            if (!entry.Changed) {
                added.push_back(entry.Number);
                continue;
            }
            rows_.Read(entry.Number, row);
            for (std::size_t index = 0; index < tags_.size(); ++index) {
                key.clear();
                tags_[index].Rule().Key->AppendKey(row, key);
                if (key != entry.OldKeys[index])
                    moved[index].emplace_back(entry.Number, entry.OldKeys[index]);
            }
        }

        // A rebuild reads every row once and sorts the keys, and writes every page of the tag anew. Putting the keys
        // into the tree, a leaf at a time, takes less time until they are about a third of all.
        constexpr std::size_t kShareForRebuild = 3;
        const auto rebuilds = [&](std::size_t index) {
            return (moved[index].size() + added.size()) * kShareForRebuild >= static_cast<std::size_t>(rows_.Count());
        };
        std::vector<bool> rebuilt(tags_.size());
        for (std::size_t index = 0; index < tags_.size(); ++index)
            rebuilt[index] = rebuilds(index);
        // A tag built again alone goes to the end of the file and leaves its old pages unused, so once they are as
        // many as those in use, all are built again into a new file.
        const bool all = std::ranges::all_of(rebuilt, std::identity());
        if (all || (std::ranges::any_of(rebuilt, std::identity()) && nodes_.PageCount() > 2 * PagesInUse())) {
            std::vector<TagRule> rules;
            for (const Tag& tag : tags_)
                rules.push_back(tag.Rule());
            return Build(rules);
        }
        for (std::size_t index = 0; index < tags_.size(); ++index) {
            if (rebuilt[index]) {
                Rebuild(tags_[index]);
            } else {
                tags_[index].Rekey(moved[index]);
                tags_[index].AddNew(added);
            }
        }
    } catch (...) {
        // The rows have every change, so a rebuild from them gives the right tags.
        unsettled_ = true;
        throw;
    }
}

void IndexFile::Rebuild(Tag& tag) {
    SortedEntries entries(tag.Rule(), rows_);
    Tree tree = Tree::Build(nodes_, tag.Entries().Header(), tag.Rule().Shape(), [&] { return entries.Next(); });
    tag = Tag(tag.Rule(), std::move(tree), rows_);
    nodes_.LimitMemory();
}

/// The pages that the headers and trees use, and a few for the list of tags.
PageNumber IndexFile::PagesInUse() const {
    PageNumber pages = kHeaderSize / kIndexPageSize * static_cast<PageNumber>(tags_.size() + 1);
    pages += static_cast<PageNumber>(tags_.size() / 16 + 1);
    for (const Tag& tag : tags_)
        pages += tag.Entries().PageCount();
    return pages;
}

void IndexFile::Seal() {
    if (!Exists())
        return;
    nodes_.Flush();
    file_.Write(kSealAt, SealFor(rows_.Header()));
}

}  // namespace dbf
