/*
 * Unpacks pages into nodes on demand, notes which ones change, and writes those back on Flush.
 * Edit and Add put a page on the list of changes once, however often it is edited before the next
 * Flush. Reset has to come first, because it takes the page count that Load checks against.
 */
#include "platform/dbf/index/node_cache.h"

#include <algorithm>
#include <utility>

namespace dbf {
void NodeCache::Reset() {
    stretches_.clear();
    pageCount_ = static_cast<PageNumber>(file_.Size() / kIndexPageSize);
    // Rounded up: 130 pages need 3 stretches of 64.
    stretches_.resize((pageCount_ + kStretch - 1) / kStretch);
    changed_.clear();
    memoryUsed_ = 0;
}

NodeCache::Slot& NodeCache::Place(PageNumber page) {
    const std::size_t stretch = page / kStretch;
    if (stretch >= stretches_.size())
        stretches_.resize(stretch + 1);
    if (!stretches_[stretch])
        stretches_[stretch] = std::make_unique<Stretch>();
    return (*stretches_[stretch])[page % kStretch];
}

const Node& NodeCache::Load(PageNumber page, KeyShape shape) {
    // A node already in memory gets here when it is asked for with a different key shape, so a
    // pointer has crossed into another tree.
    if (page == 0 || page >= pageCount_ || (Find(page) && Find(page)->Value))
        throw IndexDamage{"a pointer leads out of its tree"};
    char bytes[kIndexPageSize];
    file_.Read(std::uint64_t{page} * kIndexPageSize, std::span(bytes));
    Slot& slot = Place(page);
    slot.Value = std::make_unique<Node>(Node::Decode(bytes, shape));
    memoryUsed_ += slot.Value->MemoryUsed();
    return *slot.Value;
}

Node& NodeCache::Edit(PageNumber page, KeyShape shape) {
    Get(page, shape);
    Slot& slot = *Find(page);
    if (!std::exchange(slot.Changed, true))
        changed_.push_back(page);
    return *slot.Value;
}

PageNumber NodeCache::Add(Node node) {
    memoryUsed_ += node.MemoryUsed();
    const PageNumber page = pageCount_++;
    changed_.push_back(page);
    Place(page) = {std::make_unique<Node>(std::move(node)), true};
    return page;
}

void NodeCache::Flush() {
    std::ranges::sort(changed_);
    for (const PageNumber page : changed_) {
        Slot& slot = *Find(page);
        if (!slot.Value->Fits())
            throw IndexDamage{"a page holds more than it can"};
        char bytes[kIndexPageSize];
        slot.Value->Encode(bytes);
        file_.Write(std::uint64_t{page} * kIndexPageSize, {bytes, kIndexPageSize});
        slot.Changed = false;
    }
    changed_.clear();
}

void NodeCache::LimitMemory() {
    if (memoryUsed_ < budget_)
        return;
    // Flush must come first: Reset drops changes, and counts added pages only once they are in the
    // file.
    Flush();
    Reset();
}

}  // namespace dbf
