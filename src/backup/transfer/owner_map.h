#pragma once

#include <map>
#include <set>
#include <vector>

struct TransferJob;

/// Who will own the content in the destination. Only a teacher's import changes owners: it finds each user of the
/// backup by name, and gives the signed-on user whatever would otherwise belong to nobody.
class OwnerMap {
public:
    explicit OwnerMap(const TransferJob& job);

    int NewOwner(int user) const;
    /// Whether every user keeps owning what he owns.
    bool KeepsOwners() const { return keepsOwners_; }

    /// The old ids of the users that the destination must be given.
    const std::vector<int>& NewUsers() const { return newUsers_; }

private:
    bool keepsOwners_ = true;
    int signedOnUser_ = 0;
    std::map<int, int> newIds_;
    std::vector<int> newUsers_;
    /// The destination's users, who keep what the backup files under their ids without naming them.
    std::set<int> keptIds_;
};
