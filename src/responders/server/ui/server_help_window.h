#pragma once

#include <QWidget>

#include <functional>

#include "responders/answer_press.h"
#include "responders/device_choices.h"

class QLabel;
class QStackedWidget;

/// "Renaissance Help": a menu of three topics, each a button that opens its page (getting started, signing in, general
/// usage), and a fourth page, on the receiver, that only the teacher's remote opens. The remote drives it from the
/// menu: 1 general usage, 2 the receiver, 3 getting started, 4 signing in; Left or Clear goes back (closing it from the
/// menu), and the upper left key closes it. The teacher's device lists the keys of what is shown, and only those.
class ServerHelpWindow : public QWidget, public PressTarget, public OffersDeviceChoices {
    Q_OBJECT

public:
    /// `guideFolder` holds guide_start.png and its like; a missing picture is drawn from the page's text.
    ServerHelpWindow(QString guideFolder, std::function<int()> teacherKeypad, QWidget* parent = nullptr);

    void ShowMenu();
    void ShowPage(const QString& page);
    [[nodiscard]] bool MenuShown() const;
    [[nodiscard]] QString Page() const { return page_; }

    PressResult TakePress(const AnswerPress& press) override;
    /// Esc, which comes as Clear: back to the menu, or closes it from there.
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardEscapeClears; }
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;

private:
    QString guideFolder_;
    std::function<int()> teacherKeypad_;
    QString page_;
    QStackedWidget* pages_;
    QLabel* picture_;
};
