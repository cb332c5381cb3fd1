/*
 * Decides once, in the constructor, which destination user stands for each user of the backup, and
 * NewOwner then only looks the answer up. Users are matched by upper-cased name, since the same id
 * can mean different people in the two places.
 */
#include "backup/transfer/owner_map.h"

#include "backup/transfer/transfer_job.h"
#include "database/accounts.h"

OwnerMap::OwnerMap(const TransferJob& job)
    : keepsOwners_(!job.IsInteractiveImport() || job.Settings.Remap == RemapMode::ByCourse),
      signedOnUser_(job.Settings.User.Id.Number()) {
    if (keepsOwners_)
        return;
    const std::vector<UserRow> strangers = job.Source.Users.TableOf<UserRow>().Rows(UserRow::ById).ToVector();
    // With fewer than two users listed, both maps stay empty, and NewOwner gives every id but 0
    // and the shared owner to the signed-on user.
    if (strangers.size() < 2)
        return;

    const Table<UserRow> residents = job.Destination.Users.TableOf<UserRow>();
    std::map<QString, int> idsByName;
    for (const UserRow& user : residents.Rows()) {
        idsByName.emplace(user.Name.toUpper(), user.Id.Number());
        keptIds_.insert(user.Id.Number());
    }

    int nextId = 0;
    for (const UserRow& user : strangers) {
        if (IsReservedAccount(user))
            continue;
        int& newId = newIds_[user.Id.Number()];
        if (const auto known = idsByName.find(user.Name.toUpper()); known != idsByName.end()) {
            newId = known->second;
        } else if (job.Settings.User.IsAdministrator) {
            // NextId is asked once, as the new users are not in the table yet; later ids count up
            // from it past those taken.
            nextId = nextId == 0 ? residents.NextId().Number() : nextId + 1;
            while (keptIds_.contains(nextId))
                ++nextId;
            newId = nextId;
            // A second backup user of the same name then gets this id too.
            idsByName.emplace(user.Name.toUpper(), newId);
            newUsers_.push_back(user.Id.Number());
        } else {
            newId = signedOnUser_;
        }
    }
}

int OwnerMap::NewOwner(int user) const {
    if (keepsOwners_ || user == 0 || user == kSharedOwnerId.Number())
        return user;
    if (const auto found = newIds_.find(user); found != newIds_.end())
        return found->second;
    return keptIds_.contains(user) ? user : signedOnUser_;
}
