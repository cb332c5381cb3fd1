#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "responders/answer_press.h"

class QWidget;
class ResponderHub;
class WindowStack;

/// Watches the responder hub of a run of the game program and checks, after every step, what the routing of presses
/// must keep: the hub's own rules (no hold kept at rest, no lock that no window shows, no press for a hidden or
/// covered window), the window stack's top is the hub's, and no window opened from a stacked one stands outside the
/// stack. It also notes each press that a window was given and that neither had an effect that shows nor was
/// refused with a reason.
/// What the checks found over a whole run, across the program's starts.
struct RoutingTally {
    /// Each rule that was broken, with how often; empty when none was.
    std::map<QString, int> Broken;
    /// The presses given to each window that had no effect that showed and no reason, by window.
    std::map<QString, int> WithoutEffect;
    int Given = 0;
    int Acted = 0;
    int Refused = 0;
    /// Kept by the window to act on once it can, which its own log follows.
    int Held = 0;
    int Dropped = 0;
    /// The presses that a run sent through the receiver or the server's devices and that reached the program.
    int ThroughDevices = 0;
    int Shown = 0;  ///< Given, told nothing, and changed what shows.
    /// The same, by window: these windows have yet to say what became of a press.
    std::map<QString, int> ShownUntold;
    /// The teacher's presses that a window said it acted on while none of the program's windows changed, by the
    /// window and the key ("frmQMenu 372"), looked at once and again after the next step, since an effect may come a
    /// moment late.
    std::map<QString, int> ActedUnchanged;
    /// When each of those was taken, by the same name, to find it in the program's log.
    std::map<QString, QStringList> ActedUnchangedAt;
    /// Why the hub dropped presses, by reason with window names taken out.
    std::map<QString, int> DropReasons;
    /// Why windows refused the presses they were given, by window and reason.
    std::map<QString, int> RefuseReasons;

    /// How the presses ended, for the run's closing lines.
    [[nodiscard]] std::string Counts() const;
    /// The broken rules, one a line, for a failure's message.
    [[nodiscard]] std::string BrokenText() const;
};

class RoutingRules : public QObject {
public:
    RoutingRules(ResponderHub& hub, const WindowStack& windows, RoutingTally& tally);

    /// After a step; `outermost` when no window of the program waits in a loop of its own.
    void Check(bool outermost);

private:
    void Note(const QString& rule) { ++tally_.Broken[rule]; }
    /// Looks again at the acted press given last: unchanged at the end of the step after it, it is counted at the end
    /// of the next unless its window has gone meanwhile.
    void LookAgain();

    /// A press said to have acted while nothing changed at once, and what everything looked like before it.
    struct Unchanged {
        QString Name;
        QPointer<QObject> Window;
        size_t SceneBefore = 0;
        /// The steps since the press was first found to have changed nothing at the end of one.
        int StepsSince = 0;
        /// What its window said of a change kept on screen as the press was taken: one said afterwards is the press's.
        std::optional<bool> KeptAtPress;
        /// When it was taken, to find it in the program's log.
        QTime At;
        /// The presses that had acted, this one too, when it was taken: one that acts after it may mark again what it
        /// marked, and what its window then says of a change kept on screen is no longer this press's.
        int ActedBefore = 0;
    };

    ResponderHub& hub_;
    const WindowStack& windows_;
    RoutingTally& tally_;
    QPointer<QObject> giving_;
    size_t lookBefore_ = 0;
    size_t sceneBefore_ = 0;
    /// The presses that have acted so far, in any window.
    int acted_ = 0;
    std::optional<Unchanged> unchanged_;
    /// Unchanged at the end of the step after them, counted unless their window closes soon.
    std::vector<Unchanged> judged_;
    /// Unchanged so far while their window still plays out a change on its clock: looked at again once it has.
    std::vector<Unchanged> pending_;
};
