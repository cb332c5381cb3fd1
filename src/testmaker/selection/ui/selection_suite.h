#pragma once

struct Suites;

/// Makes the Select Questions Suite and the random selection part of Tovrel.
void AddSelectionSuites(Suites& suites);
