/*
 * Reads and writes the two settings that let one user in without a sign-in: a switch and the
 * number of the user. SetAutomaticUser stores them, and AutomaticUser checks the account again
 * each time.
 */
#include "database/sign_in_options.h"

#include "common/installation.h"
#include "database/accounts.h"
#include "platform/system/ini_file.h"

namespace {

const QString kEdition = u"Edition"_qs;
const QString kSwitchKey = u"AutoLogin"_qs;
const QString kUserKey = u"AutoLoginUser"_qs;

}  // namespace

std::optional<SignedOnUser> AutomaticUser(const Installation& installation) {
    if (installation.IntSetting(kEdition, kSwitchKey, 0) != 1)
        return std::nullopt;
    // Without a stored number, the default user is taken.
    const UserId id(installation.IntSetting(kEdition, kUserKey, kDefaultUserId.Number()));
    const std::optional<UserRow> user = Accounts(installation).Find(id);
    // An account deleted since then, or a reserved one, falls back to asking.
    if (!user || IsReservedAccount(*user))
        return std::nullopt;
    return SignedOnAs(*user);
}

void SetAutomaticUser(const Installation& installation, std::optional<UserId> user) {
    // The user is written before the switch, so the switch does not go on while the old user is
    // still stored.
    if (user)
        WriteIniString(installation.SettingsFile(), kEdition, kUserKey, QString::number(user->Number()));
    WriteIniString(installation.SettingsFile(), kEdition, kSwitchKey, user ? u"1"_qs : u"0"_qs);
}
