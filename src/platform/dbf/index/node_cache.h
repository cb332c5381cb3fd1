#pragma once

#include "platform/dbf/index/node.h"
#include "platform/dbf/storage/cached_file.h"

namespace dbf {

/// The nodes of an index file, kept unpacked. References stay valid until Reset or LimitMemory.
class NodeCache {
public:
    explicit NodeCache(CachedFile& file) : file_(file) {}

    CachedFile& Pages() { return file_; }
    PageNumber PageCount() const { return static_cast<PageNumber>(slots_.size()); }

    /// Forgets everything, changes included, and takes the file's size anew.
    void Reset();
    /// Throws IndexDamage.
    const Node& Get(PageNumber page, KeyShape shape) {
        const bool ready = page < slots_.size() && slots_[page].Value && slots_[page].Value->Shape() == shape;
        return ready ? *slots_[page].Value : Load(page, shape);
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

    const Node& Load(PageNumber page, KeyShape shape);

    CachedFile& file_;
    std::vector<Slot> slots_;
    std::vector<PageNumber> changed_;
    std::size_t memoryUsed_ = 0;
    std::size_t budget_ = std::size_t(48) << 20;
};

}  // namespace dbf
