#pragma once

#include "questions/display/panel/panel_layout.h"

class GameWorkspace;
class QuestionPanel;
struct PlayQuestion;

/// Shows a game's question to the class through the program's one panel session: in its answer order, its passage
/// shared as in the bank, dictation hidden, the text no smaller than the workspace's least size, at most `answers`
/// answers. Nothing happens, and false comes back, when no course is open or the course lacks the question.
bool ShowPlayQuestion(QuestionPanel& panel, GameWorkspace& workspace, const PlayQuestion& shown, PanelStatus status,
                      int answers);
