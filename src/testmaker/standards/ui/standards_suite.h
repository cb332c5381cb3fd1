/*
 * Declares the function that hooks the standards windows into a Suites.
 */
#pragma once

#include "testmaker/shell/ui/suites.h"

void AddStandardsSuites(Suites& suites);
