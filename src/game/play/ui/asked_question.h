#pragma once

#include "questions/display/panel/panel_layout.h"

class AnswersStandby;
class GameQuestions;
class GameWorkspace;
struct PanelSession;
struct PlayQuestion;
class QuestionPanel;

/// Shows a step of the game's question to the class in the panel on show (`shown`, which `standby` may swap with its
/// own), at `status` with at most `most` answers, as the race and the tug of war show each of their steps. A
/// question whose problem was not kept shows as the notice that says so, in `notice`, which must outlive its showing.
/// Any other is swapped in where it stands ready, else shown afresh; shown afresh without its answers, it is made ready
/// in the standby panel for the press that reveals them all at once, unless they come
/// `oneByOne`. Nothing when no course is open.
void ShowAskedQuestion(QuestionPanel*& shown, AnswersStandby& standby, PanelSession& notice, GameWorkspace& workspace,
                       const GameQuestions& questions, const PlayQuestion& question, PanelStatus status, int most,
                       bool oneByOne);
