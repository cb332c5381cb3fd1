#pragma once

#include "database/ids.h"

/// Who is using the program. Accounts::SignOn gives one.
struct SignedOnUser {
    UserId Id{};
    QString Name{};
    /// Kept to hand to the other programs of the suite. Never show or log it.
    QString Password{};
    bool IsAdministrator = false;
};
