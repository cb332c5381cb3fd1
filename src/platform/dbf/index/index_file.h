#pragma once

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
    std::vector<Tag>& Tags() { return tags_; }

    /// Reads the headers. Throws IndexDamage, and then has no tags.
    void Load();
    /// Whether the index was written for the table as it is now.
    bool IsCurrent();
    /// Replaces the whole content. Every rule must be one that can be kept.
    void Build(const std::vector<TagRule>& rules);
    /// Writes what has changed, and notes the table's header as the one it goes with.
    void Seal();
    /// See NodeCache::LimitMemory.
    void LimitMemory() { nodes_.LimitMemory(); }

private:
    std::string ReadHeader(std::uint64_t offset);
    Tree TreeAt(std::uint64_t offset, std::string_view header, char padding);
    Tag LoadTag(std::uint64_t offset, std::string name);

    CachedFile& file_;
    DataFile& rows_;
    NodeCache nodes_;
    std::vector<Tag> tags_;
};

}  // namespace dbf
