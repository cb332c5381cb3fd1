#pragma once

#include <optional>

#include "database/ids.h"

class Installation;
class QWidget;

/// The id of one of the areas that the user may open, who is asked only when there are several. Nothing when cancelled
/// or, after a message, when there is none.
[[nodiscard]] std::optional<int> ChooseAreaToRecover(QWidget* parent, const Installation& installation, UserId user);
