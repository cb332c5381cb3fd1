#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "responders/answer_press.h"

/// The teacher's keys for the menus and results windows that the game opens on its window stack, each list for the
/// next such window to show, in order. Those windows are shown before their stack waits, so the modal script does
/// not see them. The keys come from `keypad`, the teacher's.
class TeacherScript {
public:
    explicit TeacherScript(int keypad = 0) : keypad_(keypad) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start();
    }
    ~TeacherScript() {
        for (const Step& step : steps_)
            ADD_FAILURE() << "never shown: " << step.Name.toStdString();
    }
    /// `after` runs once the keys are pressed, for instance to let the game's time run on while the window waits.
    void Then(const QString& name, std::vector<ResponderKey> keys, std::function<void()> after = {}) {
        steps_.push_back({name, std::move(keys), std::move(after)});
    }

private:
    void Act() {
        if (steps_.empty())
            return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != steps_.front().Name || !window->isVisible() || window == last_)
                continue;
            last_ = window;
            const Step step = steps_.front();
            steps_.erase(steps_.begin());
            for (const ResponderKey key : step.Keys)
                std::ignore = dynamic_cast<PressTarget&>(*window).TakePress({.Keypad = keypad_, .Key = key});
            if (step.After)
                step.After();
            return;
        }
    }

    struct Step {
        QString Name;
        std::vector<ResponderKey> Keys;
        std::function<void()> After;
    };

    int keypad_;
    QTimer timer_;
    std::vector<Step> steps_;
    QPointer<QWidget> last_;
};
