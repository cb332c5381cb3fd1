/*
 * Turns question ids into plain numbers, keeping their order and any duplicates.
 */
#pragma once

#include <vector>

#include "database/ids.h"

inline std::vector<int> Numbers(const std::vector<QuestionId>& ids) {
    std::vector<int> numbers;
    for (const QuestionId id : ids)
        numbers.push_back(id.Number());
    return numbers;
}
