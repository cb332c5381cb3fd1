#pragma once

#include <array>
#include <optional>

#include "questions/editing/ui/markup_editor.h"

/// The editors of one question. Those of answers that a course does not have may be null.
struct QuestionEditors {
    MarkupEditor* Description = nullptr;
    MarkupEditor* Question = nullptr;
    std::array<MarkupEditor*, 5> Answers{};
};

/// Spreads the question on the clipboard over the editors, and answers the number of its bold answer from 1, or 0
/// when none is bold. Nothing when nothing was pasted: the editors are read-only, or the clipboard has no text, which
/// the user is told.
std::optional<int> PasteEntireQuestion(const QuestionEditors& editors, PasteAs as);
