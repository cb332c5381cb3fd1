#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "responders/answer_press.h"

class ColorScheme;
class InputGate;
class Scheduler;
class TransitionCover;

/// The program's main window: it shows one screen's page at a time on the scheme's window background. Labels that
/// stand on that background take `QPalette::BrightText` as their role, the scheme's text colour. Closing it
/// asks the page's own way out, so a game is never dropped by the title bar's button.
/// The responders' presses go to the page, which the hub gives them to directly; a page that is no PressTarget
/// takes none.
class ScreenHost : public QWidget, public PressTarget {
public:
    explicit ScreenHost(const ColorScheme& colors);

    /// Shows `page` in place of the one before, which is deleted. `onClose` answers the window's close button; with
    /// none the button does nothing.
    void ShowPage(QWidget* page, std::function<void()> onClose = {});
    [[nodiscard]] QWidget* Page() const { return page_; }
    /// From now on a new page comes up out of black, the old one fading into it, timed by `time`. Keys and clicks on
    /// the window meanwhile are refused, as the debug log says; the responders' presses wait for the new page.
    void EnableTransitions(Scheduler& time);
    [[nodiscard]] TransitionCover* Transition() const { return cover_; }
    /// Takes the scheme's window colours anew.
    void Repaint(const ColorScheme& colors);
    /// While `gate` is closed, as while a question is being put up, a close from the window's button waits, and is put
    /// to the page once the gate opens: the teacher's close is never dropped without a word.
    void KeepClosesFor(const InputGate& gate);

    PressResult TakePress(const AnswerPress& press) override;
    /// The page shown: it is the one that takes the presses, and the log names it.
    [[nodiscard]] QObject* PassesPressesTo() const override;
    /// The keyboard keys that the page asks for, so that a page with no control to focus still hears the keyboard.
    [[nodiscard]] int KeyboardPresses() const override;
    /// The page's, for its own text fields.
    [[nodiscard]] int KeyboardPressesIn(const QObject& field) const override;
    /// The page's: one that logs the keys it reads, as the set-up's buzzer boxes do, has them logged once.
    [[nodiscard]] bool LogsKeysItReads() const override;
    /// False while the black between two pages covers the new one: its presses wait until the class can see it.
    [[nodiscard]] bool ReadyForPresses() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// The page's focus proxy, or else its first control that takes the focus.
    void FocusPage();

    QPointer<QWidget> page_;
    TransitionCover* cover_ = nullptr;
    std::function<void()> onClose_;
    const InputGate* gate_ = nullptr;
    bool closeWaits_ = false;
};

/// Moves the focus among a page's buttons with the teacher's up and down keys, and presses the focused one with
/// Enter. Presses that are not the teacher's (IsTeachersPress) do nothing. Returns why a press did nothing, for the
/// page to refuse it with; empty when it acted.
[[nodiscard]] QString PressFocusedButton(QWidget& page, const AnswerPress& press, int teacherKeypad);

/// A page for a screen that cannot be shown: `why` says why (by default, only that it cannot), with `detail` under
/// it, and Back (or Esc) calls `back`.
[[nodiscard]] QWidget* MakeCannotShowPage(const QString& screenName, std::function<void()> back,
                                          const QString& detail = {}, int teacherKeypad = 0, const QString& why = {});

/// A large button of the game's screens, in the game's purple.
[[nodiscard]] class QPushButton* MakeScreenButton(const QString& name, const QString& caption, const QString& icon,
                                                  std::function<void()> onClick);
