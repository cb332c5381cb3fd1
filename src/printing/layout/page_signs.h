#pragma once

#include "platform/pages/page_canvas.h"

enum class PageSign { GoOn, Stop };

/// The picture that prints when the teacher has chosen none, drawn at twice the size it prints.
[[nodiscard]] const QImage& BuiltInPageSign(PageSign sign);

/// Draws the sign at the right of the footer area. Call it from the canvas's PageEnding event once the footer is set:
/// it stands left of the footer's right cell if there is one. A picture of the teacher's own takes the place of the
/// built-in one, and is scaled down if the footer area cannot hold it.
void DrawPageSign(PageCanvas& canvas, PageSign sign, const QImage& own = {});
