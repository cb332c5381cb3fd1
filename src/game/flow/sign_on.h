#pragma once

#include <optional>

#include "database/signed_on_user.h"

class Installation;
struct StartRequest;

/// Who is signed on without the login window: the user that the command line names, when the password matches, or
/// else the one that the settings sign on automatically. Nothing when the login window must ask.
[[nodiscard]] std::optional<SignedOnUser> UserWithoutAsking(const Installation& installation,
                                                            const StartRequest& request);
