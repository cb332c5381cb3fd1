#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/system/random_source.h"

class QAbstractItemView;
class QDialog;
class QEventLoop;
class QMenu;

/// Clicks, types and closes at random in whichever window is in front, modal ones and menus included. Every file
/// dialog is answered with a path inside `sandbox`. With $TRACE_ACTIONS set, each action is printed before it is done.
class RandomUser : public QObject {
public:
    /// An action of the caller's own, such as a press from outside the keyboard; it gets the window in front.
    using OwnAction = std::function<void(QWidget& front)>;

    RandomUser(std::uint64_t seed, QString sandbox) : random_(seed), sandbox_(std::move(sandbox)) {}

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
    }
    /// Called after every action with whether it ran in the loop that Use runs, where no window of the program waits
    /// in a loop of its own: the moment to check what must hold at rest.
    void SetAfterEach(std::function<void(bool outermost)> check) { afterEach_ = std::move(check); }
    /// While `waiting` holds, the program waits in a loop of its own that takes no input from the user, and no action
    /// is taken: the user's clicks and keys would only wait for its end.
    void SetIdleWhile(std::function<bool()> waiting) { idleWhile_ = std::move(waiting); }
    /// The user's random numbers, for an own action that needs some.
    RandomSource& Random() { return random_; }

private:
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
    std::function<bool()> idleWhile_;
    int useLevel_ = 0;
    QPointer<QWidget> turnedFrom_;  ///< The companion that the user last turned from to the main window.
};
