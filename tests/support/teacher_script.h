#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

#include "responders/answer_press.h"

/// The teacher's keys for the menus and results windows that the game opens on its window stack, each list for the
/// next such window to show, in order. Those windows are shown before their stack waits, so the modal script does
/// not see them.
class TeacherScript {
public:
    TeacherScript() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start();
    }
    ~TeacherScript() {
        for (const auto& [name, keys] : steps_)
            ADD_FAILURE() << "never shown: " << name.toStdString();
    }
    void Then(const QString& name, std::vector<ResponderKey> keys) { steps_.emplace_back(name, std::move(keys)); }

private:
    void Act() {
        if (steps_.empty())
            return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != steps_.front().first || !window->isVisible() || window == last_)
                continue;
            last_ = window;
            const std::vector<ResponderKey> keys = steps_.front().second;
            steps_.erase(steps_.begin());
            for (const ResponderKey key : keys)
                dynamic_cast<PressTarget&>(*window).TakePress({.Keypad = 0, .Key = key});
            return;
        }
    }

    QTimer timer_;
    std::vector<std::pair<QString, std::vector<ResponderKey>>> steps_;
    QPointer<QWidget> last_;
};
