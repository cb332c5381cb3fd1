#pragma once

#include "questions/display/panel/panel_layout.h"

class GameWorkspace;
class OpenCourse;
struct PanelLoad;
struct PanelSession;
class QuestionPanel;
struct PlayQuestion;
class QWidget;

/// Shows a game's question to the class through the program's one panel session: in its answer order, its passage
/// shared as in the bank, dictation hidden, the text no smaller than the workspace's least size, at most `answers`
/// answers. Nothing happens, and false comes back, when no course is open or the course lacks the question. Media that
/// cannot be loaded is reported as ReportUnloadedMedia does.
bool ShowPlayQuestion(QuestionPanel& panel, GameWorkspace& workspace, const PlayQuestion& shown, PanelStatus status,
                      int answers);

/// How a game shows the course's questions: the course's screen fonts, no smaller than the workspace's least size,
/// with the game's answer labels.
DisplayOptions PlayDisplayOptions(const GameWorkspace& workspace, const OpenCourse& course);

/// Shows, in place of a question whose problem was not kept, the notice that says so, with no question's number.
/// `notice` is the notice's own session, which the panel keeps for laying the notice out again as it resizes: it must
/// outlive the panel's showing of it.
void ShowNotKeptNotice(QuestionPanel& panel, PanelSession& notice);

/// Tells the teacher in a box over `over` that the question's picture or media could not be loaded, naming the file,
/// and writes it to the debug log; only for a question that `session` did not show before the load that reported it,
/// so that revealing answers or laying the question out again does not ask twice. Nothing when all was loaded.
void ReportUnloadedMedia(QWidget& over, const PanelLoad& load, bool newQuestion);
