#pragma once

#include "testmaker/shell/ui/suites.h"

/// Enters the Editing Suite and the Grouping Suite.
void AddEditorSuites(Suites& suites);
