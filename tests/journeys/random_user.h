#pragma once

#include <QMainWindow>
#include <QPointer>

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
    RandomUser(std::uint64_t seed, QString sandbox) : random_(seed), sandbox_(std::move(sandbox)) {}

    /// Returns, with every dialog closed, when `actions` are done or the window has gone. Answers how many were done.
    int Use(QMainWindow& window, int actions);

private:
    void Tick();
    void Act(QWidget& window);
    void Leave(QWidget& window);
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
    QPointer<QMainWindow> window_;
    QEventLoop* loop_ = nullptr;
    int actionsLeft_ = 0;
    std::vector<int> busyLoopLevels_;  ///< Of the actions that have not returned yet.
};
