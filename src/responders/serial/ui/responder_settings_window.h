#pragma once

#include <QWidget>

#include <functional>

#include "responders/answer_press.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ResponderServices;

/// "Receiver / Wand Settings": whether a receiver is used and on which port, the teacher's remote and the kind of
/// wand, written to quovlet.ini on Save. Run on the window stack; closes itself. The teacher's 1 saves, 2 cancels.
class ResponderSettingsWindow : public QWidget, public PressTarget {
    Q_OBJECT

public:
    /// What the window can start but does not own.
    struct Actions {
        /// Runs the detection window and returns the port it heard from, -2 when cancelled.
        std::function<int()> Detect;
        /// Offered while the server's responders are used and the server is installed.
        std::function<void()> SetUpTeacherPin;
        /// Offered while clicker support is present and no reader is registered.
        std::function<void()> SetUpClickers;
        /// What the routing of presses has kept for diagnosis; by the developer keys Shift+Ctrl+Alt+D only.
        std::function<void()> OpenDiagnostics;
    };

    ResponderSettingsWindow(ResponderServices& services, Actions actions, QWidget* parent = nullptr);

    PressResult TakePress(const AnswerPress& press) override;

    /// True when the settings were stored: the entry was valid.
    bool Save();
    void Cancel();
    void AutoDetect();

    /// Whether Save closed the window.
    [[nodiscard]] bool Saved() const { return saved_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillPorts();
    void ChoosePort(int port);
    void EnableReceiver(bool enabled);
    void CloseSoon();

    ResponderServices& services_;
    Actions actions_;
    bool saved_ = false;
    QRadioButton* virtualOnly_;
    QRadioButton* hardware_;
    QLabel* portLabel_;
    QComboBox* port_;
    QLabel* teacherLabel_;
    QLineEdit* teacher_;
    QButtonGroup* kind_;
    QPushButton* pin_;
    QPushButton* clickers_;
    QLabel* hint_;
};
