/*
 * Times one question of mixed markup through three paths that share a single text document:
 * converted for display, loaded as editor text and read back as markup, and shrunk to fit a box.
 */
#include <QGuiApplication>

#include "measure.h"
#include "platform/richtext/text_document.h"
#include "questions/display/markup_document.h"
#include "questions/markup/editor_markup.h"

int main(int argc, char** argv) {
    // Qt reads this when the application object is made, so it must be set first; no screen is
    // then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QString markup =
        u"A student burns <frac><sup>1</sup><sub>2</sub></frac> mole of methane in a closed vessel at 25 °C.\r\n"
        "<center>CH<sub>4</sub> + 2 O<sub>2</sub> \xAE CO<sub>2</sub> + 2 H<sub>2</sub>O</center>\r\n"
        "Which statement <i>best</i> describes <f2>D<f0>H for this reaction?"
        "<par><plain><answer1>It is positive, because bonds are broken.<par><plain><b><answer2>It is negative."
        "<par><plain><answer3>It is zero in a closed vessel.<par><plain><answer4>It is 8.9 × 10<sup>2</sup> kJ."_qs;

    QTextDocument document;
    // The fixed width makes long lines wrap, so that line breaking is part of the layout measured.
    document.setTextWidth(600);
    const auto display = [&] {
        DisplayMarkup(document, markup);
        // A text document lays itself out lazily: without this call the time could leave the
        // layout out.
        document.size();
    };
    const auto loadAndSave = [&] {
        SetRichText(document, EditorTextFromMarkup(markup), {});
        document.size();
        MarkupFromEditorText(RichTextOf(document));
    };
    Report("question_converted_and_laid_out", MedianMilliseconds(500, display), "ms");
    Report("question_loaded_and_saved", MedianMilliseconds(500, loadAndSave), "ms");
    Report("question_fitted_12_to_96_points",
           MedianMilliseconds(50,
                              [&] {
                                  ShrinkMarkupToFit(document, markup, {}, {800, 500}, 96);
                              }),
           "ms");
}
