#pragma once

#include "platform/richtext/rich_text.h"
#include "questions/markup/font_slots.h"

// Markup as the editors show it. Only the lower-case tags for bold, italic, underline, baseline and font become
// formatting. Every other tag stays visible, the indent tags in capitals, and so survives loading and saving.

/// What the editors of one course are set up with.
struct EditorSettings {
    FontSlots Fonts{};
    bool ConvertArrows = true;  ///< Characters 171 to 175 are shown as arrows in any font.
    /// The codes that the special-characters window offers.
    QString CharacterCodeFile = u":/installation/ZORVANE2.DAT"_qs;
};

/// Text in the primary font names no font.
RichText EditorTextFromMarkup(QStringView markup, const EditorSettings& settings = {});

/// The markup to store. Bold, italic, underline and font are not closed at the end. Pictures are left out.
QString MarkupFromEditorText(const RichText& text, const FontSlots& fonts = {});

/// Text from another program, cut down to what markup can hold: no pictures, sizes or layout, and only the slot fonts.
/// A character that cannot be stored becomes the sign that looks like it, where there is one.
RichText StorableText(const RichText& text, const FontSlots& fonts = {});

/// The layout of each paragraph of an editor's text, as its visible indent markers ask.
std::vector<ParagraphStyle> IndentsFromMarkers(const QString& text);
