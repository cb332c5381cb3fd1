#pragma once

#include <QPointer>

#include <functional>

#include "game/model/play_question.h"
#include "platform/system/scheduler.h"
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
/// As above, in `session` rather than the workspace's own; the media is then reported only when the question is new to
/// `session`.
bool ShowPlayQuestion(QuestionPanel& panel, GameWorkspace& workspace, const PlayQuestion& shown, PanelStatus status,
                      int answers, PanelSession& session);

/// How a game shows the course's questions: the course's screen fonts, no smaller than the workspace's least size,
/// with the game's answer labels.
DisplayOptions PlayDisplayOptions(const GameWorkspace& workspace, const OpenCourse& course);

/// Shows, in place of a question whose problem was not kept, the notice that says so, with no question's number.
/// `notice` is the notice's own session, which the panel keeps for laying the notice out again as it resizes: it must
/// outlive the panel's showing of it. `options` are those the panel's questions show with (PlayDisplayOptions).
void ShowNotKeptNotice(QuestionPanel& panel, PanelSession& notice, const DisplayOptions& options);

/// Tells the teacher in a box over `over` that the question's picture or media could not be loaded, naming the file,
/// and writes it to the debug log; only for a question that `session` did not show before the load that reported it,
/// so that revealing answers or laying the question out again does not ask twice. Nothing when all was loaded. The box
/// comes once `over` is on screen and the present step is over, so that it stands over the question it speaks of; one
/// still waiting is dropped by the next question's load.
void ReportUnloadedMedia(QWidget& over, const PanelLoad& load, bool newQuestion);

/// Makes a game's next question ready in its panel while the class does not see the panel (while the cars race, or
/// the rope is pulled), a little at each tick of the game's clock: loaded as ShowPlayQuestion shows it at one tick, its
/// text drawn over the next few, so that no frame takes it all. When its turn comes, ShowPlayQuestion finds that text
/// shown and drawn already. Only a question of text alone is made ready: one with pictures or media would load them,
/// and might ask about them, before its turn. Nothing is done once the panel is on show, and nothing after Stop or
/// the object's end. Given a session, the question is loaded in that one, for a panel that stands by beside the one on
/// show, rather than in the workspace's.
class QuestionAhead {
public:
    explicit QuestionAhead(GameWorkspace& workspace, PanelSession* session = nullptr)
        : workspace_(workspace), session_(session) {}
    /// Starts making `question` ready, as ShowPlayQuestion would show it with these arguments.
    void Start(QuestionPanel& panel, const PlayQuestion& question, PanelStatus status, int answers);
    void Stop() { timer_.Stop(); }
    /// Called once the question is loaded, before its text is drawn.
    std::function<void()> Loaded;
    /// Whether `panel` holds `question` as ShowPlayQuestion would show it with these arguments, loaded and drawn whole.
    [[nodiscard]] bool Holds(const QuestionPanel& panel, const PlayQuestion& question, PanelStatus status,
                             int answers) const;

private:
    void Tick();

    GameWorkspace& workspace_;
    PanelSession* session_;
    QPointer<QuestionPanel> panel_;
    PlayQuestion shown_;
    PanelStatus status_ = PanelStatus::QuestionAlone();
    int answers_ = 0;
    bool loaded_ = false;
    bool drawn_ = false;
    Timer timer_;
};
