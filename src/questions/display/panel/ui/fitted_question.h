#pragma once

#include <QStringList>
#include <QTextEdit>

#include "questions/display/panel/panel_layout.h"
#include "questions/markup/display_markup.h"

// Question markup shown in a text control at the largest size that fits it, for the game's panels and viewers.

/// Shows the markup in the control with answer labels of `options.Labels`, at the largest size from `options.Size`
/// (the display size) up to `largest` at which it fits the control's viewport, and returns that size. When even the
/// display size does not fit, the text is shown at it and may scroll. The control's scroll offsets stay as they were.
int FitQuestionFontSize(QTextEdit& control, int largest, const QString& markup, const DisplayOptions& options);

/// The largest sizes the game shows text at: a question in the panel, an answer shown on its own, a text with an
/// answer grid.
inline constexpr int kLargestQuestionSize = 60;
inline constexpr int kLargestHighlightSize = 96;
inline constexpr int kLargestGridSize = 42;

/// The markup of a question in the panel: the answers follow two to a paragraph, split by a blank; `correct` (from 1)
/// in bold when `showCorrect`. With fewer than two answers and the correct one not shown, the text alone.
QString DisplayQuestionMarkup(const QString& text, const QStringList& answers, int correct, bool showCorrect);

/// The markup of a text over an answer grid: answers 1 and 2 on the first line, split by a tab, 3 and 4 on the next,
/// and so on; `highlighted` (from 1) in bold. With fewer than two answers and nothing highlighted, an empty first
/// answer stands for the space where a free response goes.
QString AnswerGridMarkup(const QString& text, const QStringList& answers, int highlighted);

/// Shows a text with its answers two to a line, the tab at half the control's width, at the largest size up to 42 that
/// fits. Without answers to show the session's free-response flag goes on. `highlighted` is from 1; 0 for none.
void ShowQuestionAndAnswers(QTextEdit& control, PanelSession& session, const QString& text, const QStringList& answers,
                            int highlighted, const DisplayOptions& options);
