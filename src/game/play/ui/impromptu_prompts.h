#pragma once

class QWidget;

/// Whether a finished impromptu question joins the activity's statistics: 0 No, 1 Yes, 2 Yes Always.
[[nodiscard]] int AskIncludeImpromptuQuestion(QWidget* parent);

/// What to do with the slide show that is on: 1 load a new one, 2 end it, 0 nothing.
[[nodiscard]] int AskPresentationChoice(QWidget* parent);
