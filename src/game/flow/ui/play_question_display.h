#pragma once

#include "questions/display/panel/panel_layout.h"

class GameWorkspace;
struct PanelSession;
class QuestionPanel;
struct PlayQuestion;

/// Shows a game's question to the class through the program's one panel session: in its answer order, its passage
/// shared as in the bank, dictation hidden, the text no smaller than the workspace's least size, at most `answers`
/// answers. Nothing happens, and false comes back, when no course is open or the course lacks the question.
bool ShowPlayQuestion(QuestionPanel& panel, GameWorkspace& workspace, const PlayQuestion& shown, PanelStatus status,
                      int answers);

/// Shows, in place of a question whose problem was not kept, the notice that says so, with no question's number.
/// `notice` is the notice's own session, which the panel keeps for laying the notice out again as it resizes: it must
/// outlive the panel's showing of it.
void ShowNotKeptNotice(QuestionPanel& panel, PanelSession& notice);
