#pragma once

#include "testmaker/shell/ui/suites.h"

/// Enters the Vault and the exam summary.
void AddVaultSuites(Suites& suites);
