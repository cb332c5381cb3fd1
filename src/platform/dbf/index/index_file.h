#pragma once

#include <unordered_set>

#include "platform/dbf/index/tag.h"

namespace dbf {

/// The rules for new tags. Throws BadDefinition.
std::vector<TagRule> DefineTags(const std::vector<TagDefinition>& definitions, const Layout& layout);

/// The compound `.cdx` format: a tree of tag names that leads to a header and a tree for each tag.
class IndexFile {
public:
    IndexFile(CachedFile& file, DataFile& rows) : file_(file), rows_(rows), nodes_(file) {}

    bool Exists() const { return file_.Size() > 0; }
    const std::filesystem::path& Path() const { return file_.Path(); }
    /// The tags, with the keys of the rows that wait (see Defer) put in first. Throws IndexDamage if that failed
    /// before, so that the index is built again from the rows.
    std::vector<Tag>& Tags() {
        Settle();
        return tags_;
    }
    /// The tags as they stand, for their rules.
    const std::vector<Tag>& Listed() const { return tags_; }

    /// Reads the headers. Throws IndexDamage, and then has no tags.
    void Load();
    /// Whether the index was written for the table as it is now.
    bool IsCurrent();
    /// Replaces the whole content. Every rule must be one that can be kept.
    void Build(const std::vector<TagRule>& rules);

    /// Whether a row that is new, or else changed, may wait for its keys (see Defer). Every tag must list every row,
    /// so none may keep only the first row of a key; a tag that refuses duplicates must see a changed key at once.
    bool CanDefer(bool changedRow) const;
    /// Whether a tag that refuses duplicates has the key of `row` (a new one), among its entries or the rows that wait.
    bool RefusesNew(std::string_view row) const;
    /// Leaves the tags as they are for a row whose bytes in the data file go from `before` (empty for a new row) to
    /// `after`, until they are next looked at. A long run of writes then costs one sort, or one walk down the trees
    /// in key order, rather than a walk for every row.
    void Defer(RecordNumber number, std::string_view before, std::string_view after);
    /// Brings the tags up to date with the rows that wait. A tag in which no key moved is left as it is; one in which
    /// many moved is built again from a sort, and the others get the moved keys a leaf at a time.
    void Settle();
    /// Writes what has changed, and notes the table's header as the one it goes with.
    void Seal();
    /// See NodeCache::LimitMemory.
    void LimitMemory() { nodes_.LimitMemory(); }
    NodeCache& Nodes() { return nodes_; }

private:
    std::string ReadHeader(std::uint64_t offset);
    Tree TreeAt(std::uint64_t offset, std::string_view header, char padding);
    Tag LoadTag(std::uint64_t offset, std::string name);
    void Rebuild(Tag& tag);
    PageNumber PagesInUse() const;

    CachedFile& file_;
    DataFile& rows_;
    NodeCache nodes_;
    std::vector<Tag> tags_;
    struct Waiting {
        RecordNumber Number = 0;
        bool Changed = false;              ///< Otherwise new.
        std::vector<std::string> OldKeys;  ///< For a changed row, its key in each tag as listed there.
    };
    std::vector<Waiting> waiting_;
    std::unordered_set<RecordNumber> waitingRows_;
    /// For each tag that refuses duplicates, the keys of the new rows that wait, but for deleted ones.
    std::vector<std::unordered_set<std::string>> waitingKeys_;
    bool unsettled_ = false;  ///< Putting in the waiting keys failed halfway.
};

}  // namespace dbf
