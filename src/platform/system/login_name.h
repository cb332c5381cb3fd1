#pragma once

#include <QString>

/// The name the user logged in with: from the environment when it names one, else from the system's account of the
/// running user. Empty only when neither knows one.
[[nodiscard]] QString LoginName();
