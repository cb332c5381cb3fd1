#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "common/ui/message_box.h"

class QCheckBox;
class QPushButton;

/// The window behind the routines of message_box.h. Its `result()` is the number of the button pressed.
class MessageWindow : public QDialog {
public:
    static constexpr int kMaxButtons = 3;

    MessageWindow(QWidget* parent, MessageRequest request);

    /// Lets a program restyle its boxes, prefix their captions, route remote keys to them and run them on its own
    /// window stack. The presenter returns when the box has closed. Without one, boxes are modal to the application.
    static void SetPresenter(std::function<void(MessageWindow&)> presenter);

    /// Shows the box and waits for the number of the button pressed; 0 when the box was deleted meanwhile, as with
    /// an owner that went.
    int Ask();

    [[nodiscard]] const QString& Text() const { return request_.Text; }
    /// `number` counts from 1. Null when the box has no such button.
    [[nodiscard]] QPushButton* Button(int number) const;
    [[nodiscard]] bool RememberAnswer() const;
    /// Whether the key `key` (a Qt key code) presses one of its buttons, by the letter its caption marks or by the
    /// button's number.
    [[nodiscard]] bool AnswersKey(int key) const { return Button(ButtonForKey(key)) != nullptr; }

    /// Answers with the escape button, even when that is none.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    [[nodiscard]] int ButtonForKey(int key) const;
    void CopyToClipboard() const;

    MessageRequest request_;
    /// As the buttons show them, with their keys.
    std::array<QString, kMaxButtons> captions_;
    std::array<QPushButton*, kMaxButtons> buttons_{};
    QCheckBox* remember_ = nullptr;
    bool pointerOverridden_ = false;
};
