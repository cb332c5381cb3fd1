/*
 * Signs a user on from the accounts of one brand folder. The user table is narrowed to the rows of
 * the given name, and the first of those whose password matches becomes the signed-on user. The
 * name is settled before a password is asked for, so an unknown name ends the run without a
 * prompt.
 */
#include "backup/run/user_check.h"

#include "backup/run/backup_command_line.h"
#include "backup/run/run_failures.h"
#include "database/accounts.h"

namespace {

// Blanks inside the text still count: " AB " matches "ab", but "A B" does not.
bool Matches(const QString& stored, const QString& given) {
    return stored.trimmed().compare(given.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

SignedOnUser CheckUser(const Installation& installation, const QString& brandFolder, const BackupCommandLine& line,
                       const std::function<QString()>& readPassword) {
    const QString name = line.Value(u"UserName"_qs);
    if (name.isEmpty()) {
        throw Failure(
            u"The Zorvane Backup and Restore System cannot be run directly.  Please launch the Zorvane "
            "Backup and Restore System from the Tovrel after logging in."_qs);
    }

    // Restored backups can bring two accounts of one name.
    const Accounts accounts(brandFolder, DatabaseSettings(installation).ReadOnly());
    std::vector<UserRow> users = accounts.TableOf<UserRow>().Rows().ToVector();
    std::erase_if(users, [&](const UserRow& user) { return !Matches(user.Name, name); });
    if (users.empty())
        throw SupportFailure(installation, u"The user cannot be found."_qs);

    const std::optional<QString> given = line.Find(u"Password"_qs);
    // Asked for once at most, and the one answer is then tried against each account of the name.
    const QString password = given ? *given : readPassword();
    for (const UserRow& user : users) {
        if (Matches(user.Password, password))
            return SignedOnAs(user);
    }
    throw SupportFailure(installation, u"The user cannot be authenticated."_qs);
}
