#include "platform/system/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to the largest member that is unpacked in memory come from the heap, where a freed one serves the
    // next; left alone, the allocator maps each large block on its own and unmaps it when it is freed.
    constexpr int kLargestFromHeap = 32 << 20;
    // Free memory at the heap's end is handed back only beyond this, so that freeing the last tables read does not
    // return what the next ones need.
    constexpr int kMostKeptFree = 128 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, kMostKeptFree);
#endif
}

void HandBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
