#pragma once

#include <optional>
#include <vector>

#include "database/database_folder.h"
#include "database/rows/user_rows.h"
#include "database/signed_on_user.h"

/// The account kept for support. It can sign on, but is left out of every list.
inline constexpr UserId kReservedUserId{1001};
inline constexpr QStringView kReservedUserName = u"LERVOT";
/// The administrator that a new installation starts with.
inline constexpr UserId kDefaultUserId{1};
inline constexpr QStringView kDefaultUserName = u"VIOLIN";

/// Why an account could not be added, changed or removed.
enum class AccountProblem {
    BlankName,
    NameTooLong,
    NameTaken,
    PasswordTooLong,
    UnstorableCharacter,
    LastAdministrator,
    Reserved
};

/// A sentence that tells the user what to do about it.
QString AccountProblemText(AccountProblem problem);

/// The users of a management folder and their permissions: `Accounts accounts(installation)`.
/// Names match without regard to case, passwords exactly; blanks around either are ignored.
class Accounts : public DatabaseFolder {
public:
    static constexpr int kMaxNameLength = 20;
    static constexpr int kMaxPasswordLength = 8;

    /// Those of the installation's brand.
    explicit Accounts(const Installation& installation);
    using DatabaseFolder::DatabaseFolder;

    /// By name, without the reserved account.
    std::vector<UserRow> Users() const;
    std::optional<UserRow> Find(UserId id) const;
    std::optional<UserRow> FindByName(const QString& name) const;
    bool IsAdministrator(UserId id) const;

    /// Nothing for an unknown name or a wrong password.
    [[nodiscard]] std::optional<SignedOnUser> SignOn(const QString& name, const QString& password) const;

    /// Adds the account when its Id is blank, and gives it one; otherwise overwrites the account of that Id.
    /// Changes nothing when there is a problem.
    [[nodiscard]] std::optional<AccountProblem> Save(UserRow& user) const;
    /// Removes the account with its permissions. Its exams and questions stay in the courses.
    [[nodiscard]] std::optional<AccountProblem> Remove(UserId id) const;

    /// Administrators may open every area, other users those that they were granted.
    bool MayOpenArea(UserId user, int areaId) const;
    std::vector<int> GrantedAreas(UserId user) const;
    /// Replaces what the user was granted.
    void SetGrantedAreas(UserId user, const std::vector<int>& areaIds) const;
    void GrantArea(UserId user, int areaId) const;

private:
    std::optional<AccountProblem> Check(const UserRow& user) const;
    bool IsLastAdministrator(UserId id) const;
};

bool IsReservedAccount(const UserRow& user);
SignedOnUser SignedOnAs(const UserRow& user);
