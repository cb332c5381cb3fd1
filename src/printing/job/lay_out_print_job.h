#pragma once

#include "printing/print_job.h"

/// Turns one version of an exam into pages: the test, then every section that the settings ask for. Needs no window.
/// Only a table that cannot be read throws.
PrintResult LayOutPrintJob(const PrintContext& context, const PrintRequest& request, PrintMonitor* monitor = nullptr);
