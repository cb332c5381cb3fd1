#pragma once

#include <functional>
#include <optional>
#include <span>

#include "platform/dbf/index/node_cache.h"

namespace dbf {

enum class Direction { Forward, Backward };

inline Direction Opposite(Direction direction) {
    return direction == Direction::Forward ? Direction::Backward : Direction::Forward;
}

/// An entry's place in a tree, until the tree changes.
struct Position {
    PageNumber Page = 0;
    int Slot = 0;

    explicit operator bool() const { return Page != 0; }
};

/// One B-tree of an index file: a sorted set of entries. Every function may throw IndexDamage; whatever the file holds,
/// steps in one direction give strictly ordered entries, so no walk is endless.
class Tree {
public:
    /// `header` is the page whose first four bytes point at the root.
    Tree(NodeCache& nodes, PageNumber header, PageNumber root, KeyShape shape)
        : nodes_(&nodes), header_(header), root_(root), shape_(shape) {}

    /// A new tree of nearly full pages, from sorted entries, which `next` gives one at a time until it gives nothing.
    static Tree Build(NodeCache& nodes, PageNumber header, KeyShape shape,
                      const std::function<std::optional<std::string_view>()>& next);

    KeyShape Shape() const { return shape_; }
    /// The page that points at the root.
    PageNumber Header() const { return header_; }
    /// The pages that the tree uses. Reads its branches and one leaf.
    PageNumber PageCount() const;

    /// Forward: the first entry that starts with `prefix` or sorts after it. Backward: the last that starts with it or
    /// sorts before it.
    Position Find(std::string_view prefix, Direction direction) const;
    Position Step(Position from, Direction direction) const;
    std::string_view Entry(Position at) const { return Get(at.Page).Entry(at.Slot); }

    void Insert(std::string_view entry);
    /// Inserts entries that are sorted, with one walk down the tree for each leaf that they go into, and fills the
    /// pages that they add as a new tree would.
    void InsertSorted(std::span<const std::string> entries);
    void Remove(std::string_view entry);

private:
    const Node& Get(PageNumber page) const { return nodes_->Get(page, shape_); }
    Node& Edit(PageNumber page) { return nodes_->Edit(page, shape_); }

    Position Descend(std::string_view prefix, bool pastMatches, std::vector<Position>* branches = nullptr) const;
    Position Neighbour(PageNumber leaf, Direction direction) const;
    void CheckGap(Position gap, std::string_view prefix, bool pastMatches) const;
    void Settle(Position changed, std::vector<PageNumber> added = {});
    void Split(Position changed, std::vector<PageNumber>& added);
    void Divide(PageNumber page, std::vector<PageNumber>& added);
    void Unlink(const Node& node);
    void SetRoot(PageNumber root);

    NodeCache* nodes_;
    PageNumber header_;
    PageNumber root_;
    KeyShape shape_;
    std::vector<Position> branches_;  ///< The way down to the leaf being changed.
};

}  // namespace dbf
