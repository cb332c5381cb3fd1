/*
 * Finds the user to sign on without a login window, turning to the automatic user only when the
 * request names nobody.
 */
#include "game/flow/sign_on.h"

#include "database/accounts.h"
#include "database/sign_in_options.h"
#include "game/flow/start_request.h"

std::optional<SignedOnUser> UserWithoutAsking(const Installation& installation, const StartRequest& request) {
    if (request.UserId) {
        const Accounts accounts(installation);
        bool isNumber = false;
        const int number = request.UserId->trimmed().toInt(&isNumber);
        // Text that is no number, or a number no user has, is tried as a name next.
        std::optional<UserRow> user = isNumber ? accounts.Find(UserId(number)) : std::nullopt;
        if (!user)
            user = accounts.FindByName(*request.UserId);
        if (user)
            return accounts.SignOn(user->Name, request.Password.value_or(QString()));
        return std::nullopt;
    }
    return AutomaticUser(installation);
}
