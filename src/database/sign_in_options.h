#pragma once

#include <optional>

#include "database/signed_on_user.h"

class Installation;

/// Who is signed on without being asked, when "Skip Sign-in" is chosen. Never the reserved account.
[[nodiscard]] std::optional<SignedOnUser> AutomaticUser(const Installation& installation);

/// Makes `user` the one who is signed on without being asked; without a user, everybody is asked again. Throws a
/// Failure when the settings cannot be written.
void SetAutomaticUser(const Installation& installation, std::optional<UserId> user);
