#pragma once

#include <array>

#include "platform/richtext/rich_text.h"

/// A question that was written in a word processor, cut into its parts. Each is trimmed and has its lines joined.
struct PastedQuestion {
    RichText Description{};  ///< Empty when there is none; an editor then keeps the description it has.
    RichText Text{};
    std::array<RichText, 5> Answers{};  ///< Without bold.
    int Correct = 0;                    ///< The number, from 1, of the last answer that was bold; 0 when none was.
};

/// The number in front of the question is dropped. A blank line separates the
/// description from the question, and answers begin at labels such as "A.", "b)", "(C)" or "4:".
///
/// For text from the clipboard: SplitPastedQuestion(StorableText(ClipboardRichText())), then MarkupFromEditorText.
PastedQuestion SplitPastedQuestion(const RichText& text);
