/*
 * Turns markup and pictures into formatted text for use outside the program. QuestionDocument
 * lines up group header, description, question, picture, answers and the correct answer, and
 * CopyEntireQuestion puts that on the clipboard. The helpers for text and pictures end in a
 * paragraph break only when they have content, so empty parts add no paragraph of their own.
 */
#include "questions/editing/question_document.h"

#include <QRegularExpression>

#include "platform/richtext/clipboard.h"
#include "questions/markup/markup_text.h"

namespace {

/// Course pictures have 300 dots an inch, and sizes in text 96.
constexpr double kPictureScale = 96.0 / 300;

RichText TextParagraph(const QString& markup, const EditorSettings& settings) {
    RichText text = DocumentTextFromMarkup(markup, settings);
    return text.IsEmpty() ? text : text.Append(RichText::kParagraphBreak);
}

RichText AnswerParagraphs(const QuestionToCopy& question, const EditorSettings& settings) {
    RichText paragraphs;
    // Skipped answers keep their letters from the rest: with the second empty, the labels run (A),
    // (C), (D).
    for (size_t index = 0; index < question.Answers.size(); ++index) {
        const auto& [markup, picture] = question.Answers[index];
        const RichText answer = picture.isNull() ? TextParagraph(markup, settings) : PictureParagraph(picture);
        if (!answer.IsEmpty())
            paragraphs.Append(question.LabelPrefix + question.Letters[index] + question.LabelSuffix + u"  "_qs)
                .Append(answer);
    }
    return paragraphs;
}

}  // namespace

RichText DocumentTextFromMarkup(const QString& markup, const EditorSettings& settings, const PictureLoader& pictures) {
    static const QRegularExpression layoutTag(
        u"<(1column|/?frac|/?INDENT|INDENT10|INDENTNUM|/?keep|/?box|/?center|page|subtitle|square)>"_qs);
    // Only page and square leave something behind; the other layout tags vanish. Clearing the font
    // keeps the replacement from carrying the one found at the tag.
    const auto standIn = [](const QRegularExpressionMatch& tag, TextStyle style) {
        style.Font.clear();
        if (tag.capturedView(1) == u"page")
            return RichText().Append(RichText::kPageBreak, style);
        return tag.capturedView(1) == u"square" ? RichText(u"?", style) : RichText();
    };
    // Fractions are rewritten while they are still markup; the layout tags are sought in the
    // converted text.
    const RichText text = EditorTextFromMarkup(SlashFractionTags(markup), settings).Replaced(layoutTag, standIn);
    return pictures ? WithTaggedPictures(text, pictures, kPictureScale) : text;
}

RichText PictureParagraph(const QImage& picture) {
    if (picture.isNull())
        return {};
    // A picture of 600 by 300 dots becomes 192 by 96, which is two inches by one.
    return RichText().AppendPicture(picture, QSizeF(picture.size()) * kPictureScale).Append(RichText::kParagraphBreak);
}

RichText QuestionDocument(const QuestionToCopy& question, const EditorSettings& settings) {
    RichText document;
    // No paragraph break follows, so the description runs on in the same line.
    if (question.GroupHeader)
        document.Append(*question.GroupHeader + u' ');
    document.Append(TextParagraph(question.Description, settings));
    document.Append(TextParagraph(question.Text, settings)).Append(u"\n");
    if (!question.Picture.isNull())
        document.Append(PictureParagraph(question.Picture)).Append(u"\n");
    document.Append(AnswerParagraphs(question, settings)).Append(u"\n");

    if (!question.CorrectIndex)
        return document.Append(u"\n\n\n\n\n\n");
    const QString& letter = question.Letters.at(static_cast<size_t>(*question.CorrectIndex));
    document.Append(u"Correct Answer: "_qs + letter, {.Bold = true});
    // The first item's dash stands in the template, so the join adds one only between items.
    return document.Append(u"\n\nStandards:\n- %1\n\n\n\n"_qs.arg(question.Standards.join(u"\n- ")));
}

void CopyEntireQuestion(const QuestionToCopy& question, const EditorSettings& settings) {
    CopyToClipboard(QuestionDocument(question, settings), settings.Fonts.Name(FontSlots::kPrimary));
}
