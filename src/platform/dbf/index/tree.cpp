#include "platform/dbf/index/tree.h"

#include <functional>
#include <utility>

#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr int kMaxDepth = 40;

/// What a new tree leaves free in each page, so that keys which arrive later find room without splitting it: a commit
/// then changes one page of each tag rather than four.
constexpr int kRoomToGrow = kIndexPageSize / 8;

/// Lays down one level of a new tree from left to right.
class LevelBuilder {
public:
    LevelBuilder(NodeCache& nodes, KeyShape shape, bool leaves) : nodes_(nodes), node_(shape, leaves) {}

    void Add(std::string_view entry, PageNumber child = 0) {
        node_.Insert(node_.Count(), entry, child);
        // A page takes two entries in any case, so that each level of branches is smaller than the one below.
        if (node_.Fits() && (node_.FreeBytes() >= kRoomToGrow || node_.Count() <= 2))
            return;
        Node next = node_.SplitOff(node_.Count() - 1);
        node_.Right = nodes_.PageCount() + 1;
        next.Left = nodes_.PageCount();
        pages_.push_back(nodes_.Add(std::exchange(node_, std::move(next))));
        // The finished pages need not stay unpacked, so a large tree is built in little memory.
        nodes_.LimitMemory();
    }

    std::vector<PageNumber> Finish() {
        pages_.push_back(nodes_.Add(std::move(node_)));
        return std::move(pages_);
    }

private:
    NodeCache& nodes_;
    Node node_;
    std::vector<PageNumber> pages_;
};

}  // namespace

Tree Tree::Build(NodeCache& nodes, PageNumber header, KeyShape shape,
                 const std::function<std::optional<std::string_view>()>& next) {
    LevelBuilder leaves(nodes, shape, true);
    while (const std::optional<std::string_view> entry = next())
        leaves.Add(*entry);
    std::vector<PageNumber> level = leaves.Finish();
    while (level.size() > 1) {
        LevelBuilder branches(nodes, shape, false);
        for (const PageNumber child : level)
            branches.Add(nodes.Get(child, shape).LastEntry(), child);
        level = branches.Finish();
    }
    Tree tree(nodes, header, level.front(), shape);
    tree.SetRoot(level.front());
    return tree;
}

void Tree::SetRoot(PageNumber root) {
    Edit(root_).IsRoot = false;
    Edit(root).IsRoot = true;
    root_ = root;
    char pointer[4];
    StoreLittle(pointer, 4, std::uint64_t{root} * kIndexPageSize);
    nodes_->Pages().Write(std::uint64_t{header_} * kIndexPageSize, {pointer, 4});
}

/// The gap in a leaf before or after the entries that start with `prefix`; its slot may be one past the last.
Position Tree::Descend(std::string_view prefix, bool pastMatches, std::vector<Position>* branches) const {
    PageNumber page = root_;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const Node& node = Get(page);
        if (depth == 0 && (node.Left || node.Right))
            throw IndexDamage{"the root has neighbours"};
        const int slot = node.CountBefore(prefix, pastMatches);
        if (node.IsLeaf())
            return {page, slot};
        const Position branch = {page, std::min(slot, node.Count() - 1)};
        if (branches)
            branches->push_back(branch);
        page = node.Child(branch.Slot);
    }
    throw IndexDamage{"a tree has no bottom"};
}

PageNumber Tree::PageCount() const {
    std::vector<PageNumber> level{root_};
    PageNumber pages = 0;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        pages += static_cast<PageNumber>(level.size());
        if (Get(level.front()).IsLeaf())
            return pages;
        std::vector<PageNumber> below;
        for (const PageNumber page : level) {
            const Node& node = Get(page);
            if (node.IsLeaf())
                throw IndexDamage{"the leaves of a tree lie at several depths"};
            for (int slot = 0; slot < node.Count(); ++slot)
                below.push_back(node.Child(slot));
            if (below.size() > nodes_->PageCount())
                throw IndexDamage{"a tree has more pages than its file"};
        }
        if (below.empty())
            throw IndexDamage{"a branch is empty"};
        level = std::move(below);
    }
    throw IndexDamage{"a tree has no bottom"};
}

/// The nearest entry beyond that end of a leaf.
Position Tree::Neighbour(PageNumber leaf, Direction direction) const {
    const bool forward = direction == Direction::Forward;
    for (PageNumber emptyLeaves = 0; emptyLeaves < nodes_->PageCount(); ++emptyLeaves) {
        const PageNumber page = forward ? Get(leaf).Right : Get(leaf).Left;
        if (page == 0) {
            if (Descend({}, forward).Page != leaf)
                break;
            return {};
        }
        const Node& next = Get(page);
        if (!next.IsLeaf() || (forward ? next.Left : next.Right) != leaf)
            break;
        if (next.Count() > 0)
            return {page, forward ? 0 : next.Count() - 1};
        leaf = page;
    }
    throw IndexDamage{"the chain of leaves is broken"};
}

Position Tree::Step(Position from, Direction direction) const {
    const bool forward = direction == Direction::Forward;
    const int slot = from.Slot + (forward ? 1 : -1);
    if (slot >= 0 && slot < Get(from.Page).Count())
        return {from.Page, slot};
    const Position next = Neighbour(from.Page, direction);
    if (next && (forward ? Entry(next) <= Entry(from) : Entry(next) >= Entry(from)))
        throw IndexDamage{"leaves are out of order"};
    return next;
}

/// A gap at the edge of a leaf is only as right as the branches that led there.
void Tree::CheckGap(Position gap, std::string_view prefix, bool pastMatches) const {
    const auto liesBefore = [&](Position at) { return at.Slot < Get(at.Page).CountBefore(prefix, pastMatches); };
    const Position before = gap.Slot == 0 ? Neighbour(gap.Page, Direction::Backward) : Position();
    const Position after = gap.Slot == Get(gap.Page).Count() ? Neighbour(gap.Page, Direction::Forward) : Position();
    if ((before && !liesBefore(before)) || (after && liesBefore(after)))
        throw IndexDamage{"a branch leads to the wrong leaf"};
}

Position Tree::Find(std::string_view prefix, Direction direction) const {
    const bool forward = direction == Direction::Forward;
    const Position gap = Descend(prefix, !forward);
    CheckGap(gap, prefix, !forward);
    const int slot = forward ? gap.Slot : gap.Slot - 1;
    return slot >= 0 && slot < Get(gap.Page).Count() ? Position{gap.Page, slot} : Neighbour(gap.Page, direction);
}

void Tree::Insert(std::string_view entry) {
    branches_.clear();
    const Position gap = Descend(entry, false, &branches_);
    CheckGap(gap, entry, false);
    Node& leaf = Edit(gap.Page);
    if (gap.Slot < leaf.Count() && leaf.Entry(gap.Slot) == entry)
        throw IndexDamage{"a tag lists a row that is not there"};
    leaf.Insert(gap.Slot, entry);
    Settle(gap);
}

void Tree::InsertSorted(std::span<const std::string> entries) {
    for (std::size_t next = 0; next < entries.size();) {
        branches_.clear();
        const Position gap = Descend(entries[next], false, &branches_);
        CheckGap(gap, entries[next], false);
        Node& leaf = Edit(gap.Page);
        // The leaf takes every entry up to its last one; the last leaf takes all that remain.
        const std::string last = leaf.Right == 0 || leaf.Count() == 0 ? std::string() : std::string(leaf.LastEntry());
        int slot = gap.Slot;
        do {
            const std::string& entry = entries[next++];
            slot = leaf.CountBefore(entry, false);
            if (slot < leaf.Count() && leaf.Entry(slot) == entry)
                throw IndexDamage{"a tag lists a row that is not there"};
            leaf.Insert(slot, entry);
        } while (next < entries.size() && (last.empty() || entries[next] < last));
        std::vector<PageNumber> added;
        Divide(gap.Page, added);
        Settle({gap.Page, slot}, std::move(added));
    }
}

/// Cuts a node that has outgrown its page into pieces of about as many entries each, with room to grow, on new pages to
/// its right that are listed from left to right.
void Tree::Divide(PageNumber page, std::vector<PageNumber>& added) {
    if (Get(page).Fits())
        return;
    Node& node = Edit(page);
    const int capacity = Node(shape_, node.IsLeaf()).FreeBytes();
    const int content = capacity - node.FreeBytes();
    const int pieces = (content + capacity - kRoomToGrow - 1) / (capacity - kRoomToGrow);
    const int count = node.Count();
    const PageNumber right = node.Right;
    std::vector<PageNumber> order = {page};
    PageNumber at = page;
    for (int piece = 1; piece < pieces; ++piece) {
        Node next = node.Slice(count * piece / pieces, count * (piece + 1) / pieces);
        next.Left = at;
        next.Right = piece + 1 < pieces ? 0 : right;
        const PageNumber nextPage = nodes_->Add(std::move(next));
        Edit(at).Right = nextPage;
        order.push_back(at = nextPage);
    }
    if (right)
        Edit(right).Left = at;
    node.SplitOff(count / pieces);
    // Keys of unequal lengths may leave a piece too full.
    for (const PageNumber piece : order) {
        if (piece != page)
            added.push_back(piece);
        Split({piece, 0}, added);
    }
}

void Tree::Remove(std::string_view entry) {
    branches_.clear();
    const Position at = Descend(entry, false, &branches_);
    Node& leaf = Edit(at.Page);
    if (at.Slot == leaf.Count() || leaf.Entry(at.Slot) != entry)
        throw IndexDamage{"a tag lacks a row"};
    leaf.Erase(at.Slot);
    Settle(at);
}

/// Carries a change up through `branches_`, as far as it makes a difference. Thin nodes are not merged and empty ones
/// not reused: a pack or a reindex makes the tree compact again.
void Tree::Settle(Position changed, std::vector<PageNumber> added) {
    for (;; added.clear()) {
        Split(changed, added);
        const Node& node = Get(changed.Page);
        if (branches_.empty()) {
            if (node.Count() == 0)
                SetRoot(node.IsLeaf() ? root_ : nodes_->Add(Node(shape_, true)));
            if (added.empty())
                return;
            Node root(shape_, false);
            root.Insert(0, node.LastEntry(), changed.Page);
            SetRoot(nodes_->Add(std::move(root)));
            branches_.push_back({root_, 0});
        }

        Position above = branches_.back();
        branches_.pop_back();
        if (added.empty() && node.Count() > 0 && Entry(above) == node.LastEntry())
            return;
        Node& parent = Edit(above.Page);
        if (above.Slot >= parent.Count() || &parent == &node)
            throw IndexDamage{"a tree contains itself"};
        parent.Erase(above.Slot);
        if (node.Count() == 0)
            Unlink(node);
        else
            parent.Insert(above.Slot, node.LastEntry(), changed.Page);
        for (const PageNumber page : added)
            parent.Insert(++above.Slot, Get(page).LastEntry(), page);
        changed = above;
    }
}

/// Divides a node until every piece fits a page, and lists the new pages from left to right.
void Tree::Split(Position changed, std::vector<PageNumber>& added) {
    if (Get(changed.Page).Fits())
        return;
    Node& node = Edit(changed.Page);
    // Keys that arrive in order leave full pages behind them.
    const bool atEnd = changed.Slot == node.Count() - 1 && (node.Right == 0 || node.Count() == 3);
    Node rest = node.SplitOff(atEnd ? changed.Slot : node.Count() / 2);
    rest.Left = changed.Page;
    rest.Right = node.Right;
    const PageNumber page = nodes_->Add(std::move(rest));
    if (node.Right)
        Edit(node.Right).Left = page;
    node.Right = page;

    Split({changed.Page, 0}, added);
    added.push_back(page);
    Split({page, 0}, added);
}

void Tree::Unlink(const Node& node) {
    if (node.Left)
        Edit(node.Left).Right = node.Right;
    if (node.Right)
        Edit(node.Right).Left = node.Left;
}

}  // namespace dbf
