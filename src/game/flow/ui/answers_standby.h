#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "game/flow/ui/play_question_display.h"
#include "game/model/play_question.h"
#include "questions/display/panel/panel_layout.h"

class GameWorkspace;
class QuestionPanel;

/// The second of a game's two question panels, which stands by hidden over the one on show: while the class reads a
/// question (Get Ready), the question is made ready in it with all its answers, a little at each tick of the game's
/// clock, and the press that reveals them all at once shows it in place of the other, so that the reveal lays down
/// only what is ready. The workspace's panel session goes with the panel on show.
///
/// The panels are the screen's, children of one parent at one size, and must outlive this object; the screen's two
/// pointers, given here, are swapped as the panels change places.
class AnswersStandby {
public:
    AnswersStandby(GameWorkspace& workspace, QuestionPanel*& shown, QuestionPanel*& standby);

    /// Starts making `question` ready in the panel that stands by, as ShowPlayQuestion would show it with these
    /// arguments.
    void Prepare(const PlayQuestion& question, PanelStatus status, int answers);
    void Stop();
    /// Shows `question` so in the panel on show: done already where it was swapped in so and has not changed since;
    /// else by swapping in the panel that stands by, where that holds it so, drawn whole. False otherwise, the making
    /// ready stopped: the screen then shows it itself.
    [[nodiscard]] bool Show(const PlayQuestion& question, PanelStatus status, int answers);
    /// The panel on show has been changed by other means (a scroll, a mark, another question).
    void Changed() { swappedIn_.reset(); }
    /// A hidden panel is told its size only when shown, and one made ready while hidden must have been told it: call
    /// when the panels' parent may have come on show or changed its size.
    void TellItsSize();

private:
    GameWorkspace& workspace_;
    QuestionPanel*& shown_;
    QuestionPanel*& standby_;
    /// The session of the panel that stands by.
    PanelSession session_;
    QuestionAhead ahead_;
    /// The panel on show was just swapped in with that question at that status and answers, drawn whole.
    std::optional<std::tuple<QuestionId, QString, PanelStatus, int>> swappedIn_;
};
