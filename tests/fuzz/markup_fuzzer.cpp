/*
 * Takes any bytes as markup through display, into editor text and a document and back, then
 * through the splitting of pasted questions and the conversions to document and list text. Results
 * are discarded, so only a crash is a finding.
 */
#include "fuzz/gui_application.h"
#include "platform/richtext/text_document.h"
#include "questions/display/markup_document.h"
#include "questions/editing/pasted_question.h"
#include "questions/editing/question_document.h"
#include "questions/markup/markup_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartGuiApplication();
    const QString markup = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QTextDocument document;
    DisplayMarkup(document, markup);
    const RichText text = EditorTextFromMarkup(markup);
    SetRichText(document, text, {});
    MarkupFromEditorText(RichTextOf(document));

    SplitPastedQuestion(text);
    DocumentTextFromMarkup(SlashStackedFractions(markup));
    MarkupToListText(RemoveSpeakRegions(markup));
    return 0;
}
