#include "platform/dbf/index/index_file.h"

#include <map>

#include "platform/dbf/error.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr int HeaderSize = 2 * IndexPageSize;
constexpr int KeyLengthAt = 12;
constexpr int OptionsAt = 14;
constexpr int SignatureAt = 15;
constexpr int CollationAt = 494;
constexpr int DescendingAt = 502;
constexpr int FilterStartAt = 504;
constexpr int FilterLengthAt = 506;
constexpr int ExpressionLengthAt = 510;
constexpr int ExpressionAt = 512;

constexpr int FirstOnlyOption = 0x01;
constexpr int RefuseOption = 0x04;
constexpr int FilterOption = 0x08;
constexpr int CompactOption = 0x20;
constexpr int CompoundOption = 0x40;
constexpr int DirectoryOption = 0x80;

// In a part of the file's header that the format reserves: this mark and a copy of the table's header.
constexpr int SealAt = 256;
constexpr std::string_view SealMark = "TBL1";

constexpr KeyShape NameShape = {TagRule::NameLength, ' '};
constexpr std::size_t MaxTags = 255;

std::string MakeHeader(int keyLength, int options, std::string_view expression, bool descending) {
    std::string header(HeaderSize, '\0');
    StoreLittle(&header[KeyLengthAt], 2, keyLength);
    header[OptionsAt] = static_cast<char>(CompactOption | CompoundOption | options);
    header[SignatureAt] = 1;
    header[DescendingAt] = descending;
    StoreLittle(&header[FilterStartAt], 2, expression.size() + 1);
    StoreLittle(&header[FilterLengthAt], 2, 1);
    StoreLittle(&header[ExpressionLengthAt], 2, expression.size() + 1);
    return header.replace(ExpressionAt, expression.size(), expression);
}

std::string MakeHeader(const TagRule& rule) {
    const Uniqueness unique = rule.Definition.Unique;
    const int options = unique == Uniqueness::Refuse      ? RefuseOption
                        : unique == Uniqueness::FirstOnly ? FirstOnlyOption
                                                          : 0;
    return MakeHeader(rule.Shape().Length, options, rule.Definition.Expression, rule.Descending);
}

std::string SealFor(const TableHeader& header) {
    return std::string(SealMark).append(header.data(), header.size());
}

}  // namespace

std::vector<TagRule> DefineTags(const std::vector<TagDefinition>& definitions, const Layout& layout) {
    std::vector<TagRule> rules;
    for (const TagDefinition& definition : definitions) {
        auto rule = TagRule::Define(definition, layout);
        const bool taken = std::ranges::any_of(rules, [&](const TagRule& r) { return r.IsCalled(definition.Name); });
        if (!rule || taken || rules.size() == MaxTags) {
            throw Error(ErrorKind::BadDefinition, layout.Path(),
                        "the tag \"" + definition.Name + "\" on \"" + definition.Expression + "\" cannot be made");
        }
        rules.push_back(std::move(*rule));
    }
    return rules;
}

std::string IndexFile::ReadHeader(std::uint64_t offset) {
    if (offset % IndexPageSize != 0 || offset + HeaderSize > file_.Size())
        throw IndexDamage{"a header is missing"};
    std::string header = file_.Read(offset, HeaderSize);
    const std::uint64_t keyLength = LoadLittle(&header[KeyLengthAt], 2);
    if (!(header[OptionsAt] & CompactOption) || keyLength < 1 || keyLength > KeyShape::MaxLength)
        throw IndexDamage{"a header is malformed"};
    return header;
}

Tree IndexFile::TreeAt(std::uint64_t offset, std::string_view header, char padding) {
    return Tree(nodes_, static_cast<PageNumber>(offset / IndexPageSize),
                static_cast<PageNumber>(LoadLittle(&header[0], 4) / IndexPageSize),
                {static_cast<int>(LoadLittle(&header[KeyLengthAt], 2)), padding});
}

Tag IndexFile::LoadTag(std::uint64_t offset, std::string name) {
    const std::string bytes = ReadHeader(offset);
    const std::string_view header = bytes;
    const char options = header[OptionsAt];
    const Uniqueness unique = options & RefuseOption      ? Uniqueness::Refuse
                              : options & FirstOnlyOption ? Uniqueness::FirstOnly
                                                          : Uniqueness::Duplicates;
    const std::string expression(Trim(UpToZero(header.substr(ExpressionAt))));
    TagRule rule = {{std::move(name), expression, unique},
                    KeyExpression::Parse(expression, *rows_.Fields()),
                    header[DescendingAt] != 0,
                    (options & FilterOption) != 0};

    const int keyLength = static_cast<int>(LoadLittle(&header[KeyLengthAt], 2));
    const std::string_view collation = Trim(header.substr(CollationAt, 8));
    // The file does not say what its keys are padded with. Unknown keys as long as a number are taken for numbers.
    const char padding = rule.Key ? rule.Key->Padding() : keyLength == 8 ? '\0' : ' ';
    const bool collated = !collation.empty() && collation != "MACHINE";
    if (collated || (rule.Key && rule.Key->KeyLength() != keyLength))
        rule.Key.reset();
    return Tag(std::move(rule), TreeAt(offset, header, collated ? '\0' : padding), rows_);
}

void IndexFile::Load() {
    tags_.clear();
    nodes_.Reset();
    if (!Exists())
        return;
    const Tree directory = TreeAt(0, ReadHeader(0), NameShape.Padding);
    std::map<std::uint64_t, std::string> names;  // By the offset of the header, which is the order of creation.
    for (Position at = directory.Find({}, Direction::Forward); at; at = directory.Step(at, Direction::Forward)) {
        const std::string_view entry = directory.Entry(at);
        const std::string name = UpperAscii(Trim(UpToZero(KeyOfEntry(entry))));
        if (name.empty() || name.size() > TagRule::NameLength || NumberOfEntry(entry) < HeaderSize ||
            !names.emplace(NumberOfEntry(entry), name).second || names.size() > MaxTags)
            throw IndexDamage{"the list of tags is malformed"};
    }
    std::vector<Tag> tags;
    for (const auto& [offset, name] : names)
        tags.push_back(LoadTag(offset, name));
    tags_ = std::move(tags);
}

bool IndexFile::IsCurrent() {
    const std::string seal = SealFor(rows_.Header());
    const std::string stored = file_.Read(SealAt, seal.size());
    if (stored.starts_with(SealMark) || rows_.IsStamped())
        return stored == seal;
    // Both files come from another program. An index that has fallen behind most likely lacks the newest row.
    return rows_.Count() == 0 || std::ranges::all_of(tags_, [&](const Tag& tag) {
               return !tag.Rule().CanBeKept() || tag.Knows(rows_.Count());
           });
}

void IndexFile::Build(const std::vector<TagRule>& rules) {
    tags_.clear();
    file_.Truncate(0);
    file_.Write(0, MakeHeader(NameShape.Length, DirectoryOption, {}, false));
    std::vector<std::string> names;
    for (const TagRule& rule : rules) {
        names.push_back(rule.Definition.Name);
        names.back().resize(NameShape.Length, NameShape.Padding);
        AppendEntryNumber(static_cast<std::uint32_t>(file_.Size()), names.back());
        file_.Write(file_.Size(), MakeHeader(rule));
    }
    nodes_.Reset();
    std::ranges::sort(names);
    Tree::Build(nodes_, 0, NameShape, {names.begin(), names.end()});

    PageNumber header = 0;
    for (const TagRule& rule : rules) {
        header += HeaderSize / IndexPageSize;
        tags_.emplace_back(rule, Tree::Build(nodes_, header, rule.Shape(), SortedEntries(rule, rows_).All()), rows_);
        nodes_.LimitMemory();
    }
}

void IndexFile::Seal() {
    if (!Exists())
        return;
    nodes_.Flush();
    file_.Write(SealAt, SealFor(rows_.Header()));
}

}  // namespace dbf
