#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/random_source.h"

class QAbstractItemView;
class QDialog;
class QEventLoop;
class QMenu;

/// Clicks, types and closes at random in whichever window is in front, modal ones and menus included. Every file
/// dialog is answered with a path inside `sandbox`. With $TRACE_ACTIONS set, each action is printed before it is done.
///
/// A run ends, failed, where it would hang: a wait of the program's that outlasts its limit fails the test with what it
/// waited for, and the user acts again; a window that cannot be left once the actions are done fails it and is hidden;
/// and should no action begin for kStalledSeconds, as when the program is stuck in a loop of its own, the run is
/// stopped with the action that was last begun and the stack it stands in.
class RandomUser : public QObject {
public:
    /// An action of the caller's own, such as a press from outside the keyboard; it gets the window in front.
    using OwnAction = std::function<void(QWidget& front)>;
    /// Long past any wait of a loaded machine, and within the time that a test of the suite may take.
    static constexpr int kStalledSeconds = 240;
    /// How often the user tries to leave the windows in front, once the actions are done, before the run fails: a
    /// companion that asks before it closes, answered at random, may take a thousand.
    static constexpr int kMostLeaves = 10000;

    RandomUser(std::uint64_t seed, QString sandbox);
    ~RandomUser() override;
    RandomUser(const RandomUser&) = delete;
    RandomUser& operator=(const RandomUser&) = delete;

    /// Returns, with every dialog closed, when `actions` are done or the window has been hidden. Answers how many
    /// were done.
    int Use(QWidget& window, int actions);
    /// Whether an own action has anything to do in the window in front.
    using Applies = std::function<bool(const QWidget& front)>;

    /// From now on about one action in `oneIn` is `action`, in whichever window is in front; with `applies`, only in
    /// the windows for which it holds, so that the other windows lose no actions to it. Own actions are tried in the
    /// order in which they were added.
    void AddOwnAction(int oneIn, OwnAction action, Applies applies = {}) {
        ownActions_.push_back({oneIn, std::move(action), std::move(applies)});
    }
    void ClearOwnActions() {
        ownActions_.clear();
        afterEach_ = {};
        idleWhile_ = {};
        leaveOtherProgram_ = {};
    }
    /// How the user leaves a program of the desktop's that the program waits for in place of its window, as the
    /// volume controls, once the actions are done: nothing of the program's own would end that wait. Called whenever
    /// the window is in front then; it does nothing while no such program stands.
    void SetLeaveOtherProgram(std::function<void()> leave) { leaveOtherProgram_ = std::move(leave); }
    /// Called after every action with whether it ran in the loop that Use runs, where no window of the program waits
    /// in a loop of its own: the moment to check what must hold at rest.
    void SetAfterEach(std::function<void(bool outermost)> check) { afterEach_ = std::move(check); }
    /// What the program waits for in a loop of its own that takes no input from the user, in words; empty while it
    /// waits for nothing.
    using Waiting = std::function<QString()>;
    /// While `waiting` names something, no action is taken: the user's clicks and keys would only wait for its end.
    /// A window that opens within the wait, in a loop of its own, is worked as ever: nothing else would close it. A
    /// wait longer than `longestMilliseconds` fails the test, saying what it was for, and the user acts again.
    void SetIdleWhile(Waiting waiting, int longestMilliseconds = 90000) {
        idleWhile_ = std::move(waiting);
        longestIdle_ = longestMilliseconds;
    }
    /// The user's random numbers, for an own action that needs some.
    RandomSource& Random() { return random_; }

private:
    /// Whether the program waits in a loop of its own, within the limit of its wait, at the user's loop `level`.
    bool Waits(int level);
    void Tick();
    void Act(QWidget& window);
    void Leave(QWidget& window);
    /// Makes `window` the active one, as a click on it does.
    void TurnTo(QWidget& window);
    void AnswerFileDialog(QDialog& dialog);
    void ChooseFromMenu(QMenu& menu);
    void TriggerCommand(QWidget& window);
    void Work(QWidget& control);
    void WorkView(QAbstractItemView& view);
    void PressKey(QWidget& target);
    void ClickAt(QWidget& target, QPoint point);
    QPoint PointIn(const QWidget& widget);
    bool OneIn(int chances) { return random_.Integer(1, chances) == 1; }

    template <class Items>
    auto Pick(const Items& items) {
        return items[random_.Integer(0, static_cast<int>(std::size(items)) - 1)];
    }

    RandomSource random_;
    QString sandbox_;
    struct Own {
        int OneIn;
        OwnAction Act;
        Applies AppliesTo;
    };

    QPointer<QWidget> window_;
    QEventLoop* loop_ = nullptr;
    int actionsLeft_ = 0;
    std::vector<int> busyLoopLevels_;  ///< Of the actions that have not returned yet.
    std::vector<Own> ownActions_;
    std::function<void(bool outermost)> afterEach_;
    Waiting idleWhile_;
    std::function<void()> leaveOtherProgram_;
    int longestIdle_ = 0;
    QElapsedTimer idle_;       ///< Since the program began the wait it is in; invalid while it waits for nothing.
    int idleLevel_ = 0;        ///< The loop level at which the wait was first seen.
    bool idleFailed_ = false;  ///< The wait outlasted its limit: the user no longer waits for it.
    int leaves_ = 0;           ///< The tries to leave the window in front, once the actions were done.
    int useLevel_ = 0;
    QPointer<QWidget> turnedFrom_;  ///< The companion that the user last turned from to the main window.
    std::unique_ptr<class StallWatch> watch_;
};
