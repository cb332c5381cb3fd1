#pragma once

#include <vector>

#include "database/ids.h"

class CourseDatabase;

/// The categories that a teacher has ticked, in the order of ticking.
class CategoryChoice {
public:
    CategoryChoice() = default;
    /// Takes the list as it is, even with a category and one of its own subcategories in it.
    explicit CategoryChoice(std::vector<StandardKey> nodes) : nodes_(std::move(nodes)) {}

    [[nodiscard]] const std::vector<StandardKey>& Nodes() const { return nodes_; }
    [[nodiscard]] bool Contains(StandardKey node) const;

    /// The node takes the place of its ancestors and descendants.
    void Add(const CourseDatabase& course, StandardKey node);
    void Remove(StandardKey node);

private:
    std::vector<StandardKey> nodes_;
};
