#pragma once

#include <vector>

/// Sorts by insertion so that each item moves ahead of every earlier one that `compare(item, earlier)` does not put
/// before it (a result of 0 or more): with an ordinary three-way comparison the list ends largest first, and items
/// that compare equal end in the reverse of their order before. Results lists and rankings rely on both.
template <class T, class Compare>
void SortLargestFirst(std::vector<T>& items, Compare compare) {
    for (size_t i = 1; i < items.size(); ++i) {
        T key = std::move(items[i]);
        size_t j = i;
        while (j > 0 && !(compare(key, items[j - 1]) < 0)) {
            items[j] = std::move(items[j - 1]);
            --j;
        }
        items[j] = std::move(key);
    }
}
