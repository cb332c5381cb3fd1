#include "printing/run/closing_sections.h"

#include "printing/print_job.h"

void PrintClosingSections([[maybe_unused]] PrintJob& job) {}
