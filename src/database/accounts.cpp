#include "database/accounts.h"

#include <algorithm>

#include "common/installation.h"
#include "database/engine_errors.h"
#include "platform/dbf/table.h"
#include "platform/system/text_encoding.h"

namespace {

constexpr QStringView kAreaPermission = u"A";

bool IsSameUserName(QStringView first, QStringView second) {
    return first.trimmed().compare(second.trimmed(), Qt::CaseInsensitive) == 0;
}

/// The ids above those of removed users too, whose exams and questions would otherwise pass to the newcomer.
IdRange NeverUsedIds(const DatabaseFolder& folder) {
    IdRange range = kUserIdRange;
    TranslatingErrors([&] {
        for (const dbf::Cursor& row : folder.OpenTable(u"users"_qs).Rows({}, dbf::DeletedRows::Include)) {
            if (const int id = static_cast<int>(row.Integer("user_id")); range.Contains(id))
                range.First = id + 1;
        }
    });
    return range.First <= range.Last ? range : kUserIdRange;
}

}  // namespace

QString AccountProblemText(AccountProblem problem) {
    switch (problem) {
        case AccountProblem::BlankName: return u"Please enter a user name."_qs;
        case AccountProblem::NameTooLong:
            return u"A user name can have at most %1 characters."_qs.arg(Accounts::kMaxNameLength);
        case AccountProblem::NameTaken: return u"There is already a user with this name. Please choose another."_qs;
        case AccountProblem::PasswordTooLong:
            return u"A password can have at most %1 characters, or one fewer if it has accented letters."_qs.arg(
                Accounts::kMaxPasswordLength);
        case AccountProblem::UnstorableCharacter:
            return u"The name or password has a character that cannot be saved. Please use letters, digits and punctuation."_qs;
        case AccountProblem::LastAdministrator:
            return u"This is the only administrator. Make another user an administrator first."_qs;
        case AccountProblem::Reserved: return u"This account is reserved and cannot be changed."_qs;
    }
    return {};
}

bool IsReservedAccount(const UserRow& user) {
    return IsSameUserName(user.Name, kReservedUserName);
}

SignedOnUser SignedOnAs(const UserRow& user) {
    return {user.Id, user.Name, user.Password, user.IsAdministrator};
}

Accounts::Accounts(const Installation& installation) : DatabaseFolder(installation.BrandFolder(), installation) {}

std::vector<UserRow> Accounts::Users() const {
    std::vector<UserRow> users = TableOf<UserRow>().Rows().ToVector();
    std::erase_if(users, IsReservedAccount);
    std::ranges::sort(users, {}, [](const UserRow& user) { return user.Name.toCaseFolded(); });
    return users;
}

std::optional<UserRow> Accounts::Find(UserId id) const {
    return TableOf<UserRow>().Find(id);
}

std::optional<UserRow> Accounts::FindByName(const QString& name) const {
    for (const UserRow& user : TableOf<UserRow>().Rows()) {
        if (IsSameUserName(user.Name, name))
            return user;
    }
    return std::nullopt;
}

bool Accounts::IsAdministrator(UserId id) const {
    const std::optional<UserRow> user = Find(id);
    return user && user->IsAdministrator;
}

std::optional<SignedOnUser> Accounts::SignOn(const QString& name, const QString& password) const {
    // Restored backups can bring two accounts of one name.
    for (const UserRow& user : TableOf<UserRow>().Rows()) {
        if (IsSameUserName(user.Name, name) && user.Password.trimmed() == password.trimmed())
            return SignedOnAs(user);
    }
    return std::nullopt;
}

std::optional<AccountProblem> Accounts::Save(UserRow& user) const {
    UserRow saved = user;
    saved.Name = user.Name.trimmed();
    saved.Password = user.Password.trimmed();

    const Table<UserRow> users = TableOf<UserRow>();
    TableBatch batch = users.BeginBatch();
    if (const std::optional<AccountProblem> problem = Check(saved))
        return problem;
    if (saved.Id.IsBlank())
        saved = users.AppendWithNewId(saved, NeverUsedIds(*this));
    else
        users.Update(saved);
    batch.Commit();
    user = saved;
    return std::nullopt;
}

std::optional<AccountProblem> Accounts::Remove(UserId id) const {
    const Table<UserRow> users = TableOf<UserRow>();
    TableBatch batch = users.BeginBatch();
    if (id == kReservedUserId)
        return AccountProblem::Reserved;
    if (IsLastAdministrator(id))
        return AccountProblem::LastAdministrator;
    TableOf<PermissionRow>().DeleteAll(PermissionRow::ByUser, id);
    users.DeleteAll(UserRow::ById, id);
    batch.Commit();
    return std::nullopt;
}

bool Accounts::MayOpenArea(UserId user, int areaId) const {
    return IsAdministrator(user) || std::ranges::count(GrantedAreas(user), areaId) > 0;
}

std::vector<int> Accounts::GrantedAreas(UserId user) const {
    std::vector<int> areaIds;
    for (const PermissionRow& permission : TableOf<PermissionRow>().Rows(PermissionRow::ByUser, user)) {
        if (permission.Type == kAreaPermission)
            areaIds.push_back(ParseRecordKey(permission.Subject));
    }
    return areaIds;
}

void Accounts::SetGrantedAreas(UserId user, const std::vector<int>& areaIds) const {
    const Table<PermissionRow> permissions = TableOf<PermissionRow>();
    TableBatch batch = permissions.BeginBatch();
    permissions.DeleteAll(PermissionRow::ByUserAndType, user, kAreaPermission.toString());
    for (const int areaId : areaIds)
        GrantArea(user, areaId);
    batch.Commit();
}

void Accounts::GrantArea(UserId user, int areaId) const {
    if (std::ranges::count(GrantedAreas(user), areaId) == 0)
        TableOf<PermissionRow>().Append({user, kAreaPermission.toString(), FormatRecordKey(areaId)});
}

std::optional<AccountProblem> Accounts::Check(const UserRow& user) const {
    if (user.Id == kReservedUserId)
        return AccountProblem::Reserved;
    if (user.Name.isEmpty())
        return AccountProblem::BlankName;
    if (user.Name.size() > kMaxNameLength)
        return AccountProblem::NameTooLong;
    if (!CharactersOutsideWindows1252(QString(user.Name + user.Password)).isEmpty())
        return AccountProblem::UnstorableCharacter;
    if (Options().Cipher.Encipher(user.Password).size() > kMaxPasswordLength)
        return AccountProblem::PasswordTooLong;
    if (const std::optional<UserRow> namesake = FindByName(user.Name);
        IsReservedAccount(user) || (namesake && namesake->Id != user.Id))
        return AccountProblem::NameTaken;
    if (!user.IsAdministrator && IsLastAdministrator(user.Id))
        return AccountProblem::LastAdministrator;
    return std::nullopt;
}

bool Accounts::IsLastAdministrator(UserId id) const {
    return IsAdministrator(id) &&
           std::ranges::none_of(Users(), [id](const UserRow& user) { return user.IsAdministrator && user.Id != id; });
}
