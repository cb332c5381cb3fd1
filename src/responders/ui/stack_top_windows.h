#pragma once

#include <QPointer>

#include <utility>

#include "responders/top_windows.h"

class QWidget;
class ResponderHub;
class StudentPressesBeneath;
class WindowStack;

/// The window stack as the hub sees it, the one owner of what is on top: the window on top of the stack takes the
/// presses through what the stack keeps as answering for it (a message box's or a dialog's presses, else the window
/// itself), and the program's own window takes them while none stands above it. Made, it tells the hub of every
/// window the stack opens or brings to top; gone, it leaves the hub with no window. It must not outlive the stack.
class StackTopWindows : public TopWindows {
public:
    /// `base` is the program's own window, which stands in the loop that runs now; null when it has none.
    StackTopWindows(ResponderHub& hub, WindowStack& stack, QObject* base = nullptr);
    ~StackTopWindows() override;
    StackTopWindows(const StackTopWindows&) = delete;
    StackTopWindows& operator=(const StackTopWindows&) = delete;

    [[nodiscard]] QObject* Stacked() const override;
    [[nodiscard]] int StackedLoopLevel() const override;
    [[nodiscard]] QObject* Base() const override { return base_; }
    [[nodiscard]] int BaseLoopLevel() const override { return baseLevel_; }
    void SetBase(QObject* window, int loopLevel) override {
        base_ = window;
        baseLevel_ = loopLevel;
    }
    [[nodiscard]] QObject* StandIn() const override { return standIn_; }
    void SetStandIn(QObject* window) override { standIn_ = window; }
    [[nodiscard]] bool Covered(const QObject& target) const override;
    /// While the stack holds work on its top, as the printing's, whose progress window takes no presses and under
    /// which the stack's windows take none either.
    [[nodiscard]] bool HeldOff() const override;
    /// While the stack's top window is hidden, which ends its wait, until its loop has returned.
    [[nodiscard]] bool Closing() const override;
    /// To the page that the stack's windows stand over (WindowStack::CoveredPage), or that page's own page, when it is
    /// a StudentPressesBeneath; where they stand over no page, or over one that plays no game while a screen plays in
    /// the program's place (the poll's bar, whose page behind stays empty), to the stand-in's; else to the base's.
    [[nodiscard]] std::optional<PressResult> GiveBeneath(const AnswerPress& press) const override;
    [[nodiscard]] bool TakesKeyboardKeyBeneath(int virtualKey) const override;

private:
    /// Logs that `window` has come on show with the keyboard: keys typed from now on reach it.
    static void LogOnShow(QWidget& window);
    /// Logs a click that the stack kept from `clicked`, refused for `over` standing over it.
    static void LogClickKeptOff(QWidget& clicked, QWidget& over);

    QPointer<ResponderHub> hub_;
    WindowStack& stack_;
    QPointer<QObject> base_;
    int baseLevel_;
    QPointer<QObject> standIn_;

    /// The game beneath that takes its class's presses, and its page; null where none is.
    [[nodiscard]] std::pair<StudentPressesBeneath*, QObject*> GameBeneath() const;
};
