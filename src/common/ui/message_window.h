#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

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
    /// Words the question anew while it stands, as when what it asks about has changed beneath it: the buttons and
    /// what they answer stay.
    void SetText(const QString& text);
    /// `number` counts from 1. Null when the box has no such button.
    [[nodiscard]] QPushButton* Button(int number) const;
    [[nodiscard]] bool RememberAnswer() const;
    /// Whether the key `key` (a Qt key code) presses one of its buttons, by the letter its caption marks or by the
    /// button's number.
    [[nodiscard]] bool AnswersKey(int key) const { return Button(ButtonForKey(key)) != nullptr; }

    /// Answers with the escape button, even when that is none.
    void reject() override;
    void done(int result) override;

    /// Told of each key of the keyboard that the box reads itself, for the log of what became of it: the key's name as
    /// the toolkit writes it, with Alt and the number pad's "Num" where it came with them ("Return", "Num+5"), and the
    /// button it answered the box with (0 for the escape answer of a box whose escape button is none), or nothing when
    /// it answered nothing, as a letter that no caption marks. Unset, nothing is told.
    std::function<void(const QString& key, std::optional<int> button)> KeyboardKeyTaken;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    /// The key of the keyboard being handled, on the box or one of its buttons, while it is: an answer given meanwhile
    /// is that key's.
    QString keyInHand_;
};
