#pragma once

#include "testmaker/shell/ui/suites.h"

/// The suites that Tovrel is made of.
[[nodiscard]] Suites TovrelSuites();
