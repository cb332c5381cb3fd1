#pragma once

class PrintJob;

/// A page for each reference table that a question needs, in the order of their first use.
void PrintReferencePages(PrintJob& job);
