#include "printing/layout/font_calibration.h"

#include "platform/fonts/font_maps.h"
#include "printing/layout/markup_printer.h"

namespace {

PageFont SampleFont() {
    return {u"Times New Roman"_qs, 12};
}

PageCanvas StartSheet(const QString& title) {
    PageCanvas canvas(kLetterPaper, title);
    canvas.SetMargins({kTwipsPerInch, kTwipsPerInch, kTwipsPerInch, kTwipsPerInch});
    canvas.SetY(kTwipsPerInch);
    canvas.Style.Font = SampleFont();
    canvas.Decorations.Font = SampleFont();
    canvas.Decorations.Header.Center = title;
    return canvas;
}

/// Signs of the calibrated font, as questions store them: times, divided by, plus or minus, infinity, root and pi.
/// Its name in capitals would print in the letters of the text font, which the offset does not concern.
const QString kCalibratedSigns = QString::fromLatin1("\xA1\xA2\xA3\xB5\xB6\xD2");

/// Goes through the markup printer, so that it shows exactly what a test will.
void PrintCalibrationLine(PageCanvas& canvas, int offset) {
    MarkupOptions options{.SymbolFontOffset = offset};
    options.Fonts[0] = SampleFont();
    options.Fonts[1] = {kSignFontName, SampleFont().Size};
    MarkupPrinter(options, {})
        .Print(canvas, u"Using Offset of %1: Times<f1>%2<f0>Times\r"_qs.arg(offset).arg(kCalibratedSigns));
}

}  // namespace

std::vector<int> CalibrationOffsets() {
    std::vector<int> offsets;
    for (int offset = -80; offset <= 120; offset += 10)
        offsets.push_back(offset);
    return offsets;
}

PageDocument CalibrationSample() {
    PageCanvas canvas = StartSheet(u"zorVane Font Printer Calibration Tool"_qs);
    for (const int offset : CalibrationOffsets())
        PrintCalibrationLine(canvas, offset);
    return canvas.Finish();
}

PageDocument CalibrationCheck(int offset) {
    PageCanvas canvas = StartSheet(u"zorVane Font Calibration Tool: Verify Your Selection"_qs);
    canvas.Paragraph();
    PrintCalibrationLine(canvas, offset);
    return canvas.Finish();
}

std::optional<int> ParseFontOffset(QStringView text) {
    bool valid = false;
    const short offset = text.toShort(&valid);
    return valid ? std::optional<int>(offset) : std::nullopt;
}
