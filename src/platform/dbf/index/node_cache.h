#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/dbf/index/node.h"
#include "platform/dbf/storage/cached_file.h"

namespace dbf {

/// The nodes of an index file, kept unpacked. References stay valid until Reset or LimitMemory.
class NodeCache {
public:
    explicit NodeCache(CachedFile& file) : file_(file) {}

    CachedFile& Pages() { return file_; }
    PageNumber PageCount() const { return pageCount_; }

    /// Forgets everything, changes included, and takes the file's size anew.
    void Reset();
    /// Throws IndexDamage.
    const Node& Get(PageNumber page, KeyShape shape) {
        const Slot* slot = Find(page);
        return slot && slot->Value && slot->Value->Shape() == shape ? *slot->Value : Load(page, shape);
    }
    Node& Edit(PageNumber page, KeyShape shape);
    /// Gives the node a page at the end of the file.
    PageNumber Add(Node node);

    /// Packs the changed nodes into the file.
    void Flush();
    /// Frees memory if more than the budget is in use. Only between changes, when every node fits its page.
    void LimitMemory();
    std::size_t Budget() const { return budget_; }
    void SetBudget(std::size_t bytes) { budget_ = bytes; }

private:
    struct Slot {
        std::unique_ptr<Node> Value;
        bool Changed = false;
    };
    /// The slots of a stretch of pages. Only stretches with a node in memory have one, so that the table of them takes
    /// little more than the nodes themselves, however large the file.
    static constexpr PageNumber kStretch = 64;
    using Stretch = std::array<Slot, kStretch>;

    Slot* Find(PageNumber page) const {
        const std::size_t stretch = page / kStretch;
        return stretch < stretches_.size() && stretches_[stretch] ? &(*stretches_[stretch])[page % kStretch] : nullptr;
    }
    /// Makes the slot of a page within the file.
    Slot& Place(PageNumber page);
    const Node& Load(PageNumber page, KeyShape shape);

    CachedFile& file_;
    std::vector<std::unique_ptr<Stretch>> stretches_;
    PageNumber pageCount_ = 0;
    std::vector<PageNumber> changed_;
    std::size_t memoryUsed_ = 0;
    std::size_t budget_ = std::size_t(48) << 20;
};

}  // namespace dbf
