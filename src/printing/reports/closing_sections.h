#pragma once

class PrintJob;

/// Prints what follows the test pages, each section if the settings ask for it. A section begins with
/// PrintJob::StartSection and takes order, numbers and letters from PrintJob::Items.
void PrintClosingSections(PrintJob& job);
