#pragma once

#include <vector>

#include "database/ids.h"

class DatabaseFolder;

/// The questions of a course that one user has hidden. A cheap handle, valid as long as the folder.
class ExileList {
public:
    ExileList(const DatabaseFolder& folder, UserId user) : folder_(&folder), user_(user) {}

    bool Contains(QuestionId question) const;
    /// In id order.
    std::vector<QuestionId> Questions() const;

    /// Does nothing when the question is hidden already.
    void Add(QuestionId question) const;
    void Remove(QuestionId question) const;

private:
    const DatabaseFolder* folder_;
    UserId user_;
};
