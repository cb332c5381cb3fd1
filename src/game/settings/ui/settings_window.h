#pragma once

#include <QDialog>

#include <functional>

#include "responders/answer_press.h"

class LoggedClicks;
class QPushButton;

/// The settings hub: a column of large buttons, each opening a window or running one task. A button whose window is
/// not there says so and is disabled.
class SettingsWindow : public QDialog, public PressTarget {
public:
    struct Calls {
        std::function<void()> Wands;
        std::function<void()> Users;
        std::function<void()> DefaultOptions;
        std::function<void()> StoredMessages;
        std::function<void()> Compatibility;
        std::function<void()> BackupRestore;
        std::function<void()> Upload;
    };

    /// `administrator` decides whether the second button manages every account or only changes one's password.
    SettingsWindow(Calls calls, bool administrator, int teacherKeypad, QWidget* parent = nullptr);

    /// Clear and left are Back; up and down move among the buttons; Enter and right press the focused one. Only the
    /// teacher's keypad counts. The keyboard's arrows, Enter, Space and Esc come the same way, so that each is logged
    /// with what it did.
    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardArrows | KeyboardEscapeClears; }

private:
    void MoveFocus(int step);

    std::vector<QPushButton*> buttons_;
    LoggedClicks* clicks_ = nullptr;
    int teacherKeypad_;
};
