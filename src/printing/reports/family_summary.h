#pragma once

class PrintJob;

/// The branches of one tree that the numbered questions come from, with the number at each. A question counts under
/// the first node that it is filed at.
void PrintFamilySummary(PrintJob& job, int tree);
