#pragma once

struct Suites;

/// Sets ShowReorder and ShowExiles.
void AddReorderSuites(Suites& suites);
