#pragma once

#include "platform/pages/page_canvas.h"
#include "printing/reports/tree_report.h"

/// Prints the report from the top of the canvas's present page, in the family of its font, with the title and the
/// total on every page. Lines are indented, sized and coloured by their level.
void PrintTreeReport(PageCanvas& canvas, const TreeReport& report, const TreeReportProgress& progress = {});
