#pragma once

#include <QWidget>

#include <functional>

#include "responders/key_codes.h"

class QLabel;
class QStackedWidget;
class ResponderServices;

/// "Quovlet! Detect Wands": opens every receiver port, waits for any key on any remote, tells which port it came
/// from, then lets the teacher tell a large wand from a mini wand by the key pressed. Run on the window stack; closes
/// itself. The ports chosen before are back when it closes.
class DetectionWindow : public QWidget, public PressTarget {
    Q_OBJECT

public:
    struct Options {
        /// The picture panel with the buttons for the mouse and a trial pack, else the plain prompt.
        bool PicturePanel = false;
        /// Empty leaves the trial button off.
        QString TrialPackAddress;
        /// Opens the responders' help for the tutorial.
        std::function<void()> ShowTutorial;
        /// The size of the screen it stands on; empty for the parent's, or the primary one.
        QSize Screen;
    };

    DetectionWindow(ResponderServices& services, Options options, QWidget* parent = nullptr);
    ~DetectionWindow() override;

    PressResult TakePress(const AnswerPress& press) override;
    /// Esc, which cancels the detection; no other key of the keyboard is a remote's.
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardEscapeClears; }
    /// From the teacher's choice until it has gone, as it may ask about the tutorial first.
    [[nodiscard]] bool Closing() const override { return closing_; }

    /// The teacher chose the mouse and keyboard.
    [[nodiscard]] bool UseMouse() const { return useMouse_; }
    [[nodiscard]] bool TypeChoiceShown() const { return typeChoice_; }

    void CancelDetection();
    void ChooseMouse();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowTypeChoice();
    void CloseSoon();
    /// Gives the window its fixed size: `design`, grown as its text and pictures are, within the screen.
    void FitSize(QSize design);

    ResponderServices& services_;
    Options options_;
    int savedPort_;
    bool useMouse_ = false;
    bool typeChoice_ = false;
    bool askTutorial_ = false;
    bool closing_ = false;
    QStackedWidget* pages_;
    QSize screen_;
};
