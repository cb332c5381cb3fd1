#pragma once

#include "printing/page_columns.h"
#include "printing/print_job.h"

/// Draws the number, or the id, of a numbered item in front of the column's text, on the line at which the canvas
/// stands: as text, in a circle or on a box, and behind a blank for the answer where the settings ask for one. Returns
/// the x at which that line's text may begin.
[[nodiscard]] int PrintQuestionNumber(PageCanvas& canvas, const PrintJob& job, const PrintItem& item,
                                      const PageColumn& column);

/// What stands beside the item on the page: its id or its number.
[[nodiscard]] int ShownNumber(const PrintSettings& settings, const PrintItem& item);
