#pragma once

class PrintJob;

/// Brings the job's items into their final order, numbers them and, unless only the sections after the test are wanted,
/// prints them. The order is the same either way. False when the monitor has cancelled the job.
[[nodiscard]] bool PrintTestPages(PrintJob& job);
