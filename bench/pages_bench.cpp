/*
 * Times a run of identical questions laid out in two columns at two lengths, then the output of
 * one finished document as a PDF and as a screen image. That document is made once, untimed, so
 * the output figures hold no layout.
 */
#include <QGuiApplication>
#include <QTemporaryDir>

#include "measure.h"
#include "platform/pages/page_output.h"
#include "printing/layout/markup_printer.h"

namespace {

/// Each question is measured and then printed, as in a print run.
PageDocument LayOutQuestions(int count) {
    const QString question =
        u"A sample of H<sub>2</sub>O is heated until <frac><sup>3</sup><sub>4</sub></frac> of it has boiled away. "
        u"Which "
        "statement <b>best</b> describes what happens to the <i>average</i> kinetic energy of the molecules?\r\n"
        "(A) It rises steadily.\r\n(B) It falls steadily.\r\n(C) It stays the same.\r\n(D) It rises, then falls.\r\n"_qs;
    PageCanvas canvas;
    canvas.SetColumns(2);
    MarkupPrinter printer({}, {});
    for (int number = 0; number < count; ++number) {
        // A new measurer for each question starts from where the canvas has got to.
        PageCanvas measurer = canvas.Measurer();
        printer.Print(measurer, question);
        // The difference is the question's height: a measurer ending at 290 for a canvas at 200
        // asks for room for 90.
        canvas.MakeRoom(measurer.Y() - canvas.Y());
        printer.Print(canvas, question);
    }
    return canvas.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QTemporaryDir folder;
    const PageDocument document = LayOutQuestions(400);

    Report("markup_layout_400_ms", MedianMilliseconds(9, [] { LayOutQuestions(400); }), "ms");
    Report("markup_layout_4000_ms", MedianMilliseconds(3, [] { LayOutQuestions(Sized(4000, 400)); }), "ms");
    bool written = true;
    // The write stands before the flag, so that it still runs after a failed round, and one
    // failure stays on record for the exit code.
    const auto writePdf = [&] { written = WritePdf(document, folder.filePath(u"pages.pdf"_qs)) && written; };
    Report("pdf_400_ms", MedianMilliseconds(9, writePdf), "ms");
    Report("screen_page_ms", MedianMilliseconds(9, [&] { std::ignore = RenderPage(document.Pages[0], 96); }), "ms");
    return written ? 0 : 1;
}
