#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/stack_top_windows.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"

/// The program's window stack over a game's page, as the program runs the teacher's windows over it, with what the hub
/// made of each press given while one of them stands. Gone, it leaves the page on top of the hub again.
class TeachersWindows {
public:
    TeachersWindows(ResponderHub& hub, QWidget& page) : hub_(hub), page_(page) {
        onTop_.emplace(hub, Stack, &page);
        QObject::connect(&hub, &ResponderHub::Accounted, &page,
                         [this](const AnswerPress&, const QString&, PressOutcome outcome, const QString& reason) {
                             said_.push_back(outcome == PressOutcome::Acted     ? PressResult::Acted()
                                             : outcome == PressOutcome::Refused ? PressResult::Refused(reason)
                                                                                : PressResult::Held(reason));
                         });
    }
    ~TeachersWindows() {
        onTop_.reset();
        hub_.SetTop(&page_);
    }
    TeachersWindows(const TeachersWindows&) = delete;
    TeachersWindows& operator=(const TeachersWindows&) = delete;

    /// Gives `press` to the hub, as a receiver does, and waits for what became of it, as the hub tells it (without the
    /// name of the window that took it).
    PressResult Given(const AnswerPress& press) {
        const size_t before = said_.size();
        hub_.Deliver(press);
        if (!QTest::qWaitFor([&] { return said_.size() > before; }, 2000))
            return PressResult::Held(u"the hub told nothing of the press"_qs);
        return said_.back();
    }

    /// Runs `window` on the stack, gives `press` while it stands, then closes it; what became of the press.
    PressResult GivenUnder(QWidget& window, const AnswerPress& press) {
        std::optional<PressResult> said;
        ExpectModal(window.objectName(), [&](QWidget& shown) {
            said = Given(press);
            shown.hide();
        });
        Stack.Run(window, WindowStack::Beneath::Disable);
        return said.value_or(PressResult::Held(u"the window was not run"_qs));
    }

    /// Does `act` with the window on top of the stack once the event loop comes round, as in the loop of a window that
    /// is on show already when it is run (the teacher's menu is), then closes that window.
    void WhileOnTop(std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, &page_, [this, act = std::move(act)] {
            QWidget* top = Stack.Top();
            if (!top) {
                ADD_FAILURE() << "no window of the stack stands on top";
                return;
            }
            act(*top);
            top->hide();
        });
    }

    WindowStack Stack;

private:
    ResponderHub& hub_;
    QWidget& page_;
    std::optional<StackTopWindows> onTop_;
    std::vector<PressResult> said_;
};
