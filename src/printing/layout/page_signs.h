#pragma once

#include "platform/pages/page_canvas.h"

enum class PageSign { GoOn, Stop };

/// Draws the sign at the right of the footer area. Call it from the canvas's PageEnding event once the footer is set:
/// it stands left of the footer's right cell if there is one.
void DrawPageSign(PageCanvas& canvas, PageSign sign);
