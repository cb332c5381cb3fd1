#include "trees/category_choice.h"

#include <algorithm>

#include "trees/tree_nodes.h"

bool CategoryChoice::Contains(StandardKey node) const {
    return std::ranges::find(nodes_, node) != nodes_.end();
}

void CategoryChoice::Add(const CourseDatabase& course, StandardKey node) {
    std::erase_if(nodes_, [&](StandardKey other) {
        return other != node && (IsNodeUnder(course, other, node) || IsNodeUnder(course, node, other));
    });
    if (!Contains(node))
        nodes_.push_back(node);
}

void CategoryChoice::Remove(StandardKey node) {
    std::erase(nodes_, node);
}
