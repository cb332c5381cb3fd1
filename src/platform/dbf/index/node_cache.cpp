#include "platform/dbf/index/node_cache.h"

#include <algorithm>
#include <utility>

namespace dbf {
void NodeCache::Reset() {
    slots_.clear();
    slots_.resize(file_.Size() / kIndexPageSize);
    changed_.clear();
    memoryUsed_ = 0;
}

const Node& NodeCache::Load(PageNumber page, KeyShape shape) {
    if (page == 0 || page >= slots_.size() || slots_[page].Value)
        throw IndexDamage{"a pointer leads out of its tree"};
    char bytes[kIndexPageSize];
    file_.Read(std::uint64_t{page} * kIndexPageSize, std::span(bytes));
    slots_[page].Value = std::make_unique<Node>(Node::Decode(bytes, shape));
    memoryUsed_ += slots_[page].Value->MemoryUsed();
    return *slots_[page].Value;
}

Node& NodeCache::Edit(PageNumber page, KeyShape shape) {
    Get(page, shape);
    if (!std::exchange(slots_[page].Changed, true))
        changed_.push_back(page);
    return *slots_[page].Value;
}

PageNumber NodeCache::Add(Node node) {
    memoryUsed_ += node.MemoryUsed();
    changed_.push_back(PageCount());
    slots_.push_back({std::make_unique<Node>(std::move(node)), true});
    return changed_.back();
}

void NodeCache::Flush() {
    std::ranges::sort(changed_);
    for (const PageNumber page : changed_) {
        if (!slots_[page].Value->Fits())
            throw IndexDamage{"a page holds more than it can"};
        char bytes[kIndexPageSize];
        slots_[page].Value->Encode(bytes);
        file_.Write(std::uint64_t{page} * kIndexPageSize, {bytes, kIndexPageSize});
        slots_[page].Changed = false;
    }
    changed_.clear();
}

void NodeCache::LimitMemory() {
    if (memoryUsed_ < budget_)
        return;
    Flush();
    Reset();
}

}  // namespace dbf
