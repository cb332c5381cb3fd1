#pragma once

#include <QWidget>

#include <functional>

#include "responders/answer_press.h"

class QLabel;
class QStackedWidget;

/// "Renaissance Help": a menu of three topics and a page for each, which the teacher's remote can drive: 1 general
/// usage, 2 the receiver, 3 getting started, 4 signing in, Left back, the upper left key closes.
class ServerHelpWindow : public QWidget, public PressTarget {
    Q_OBJECT

public:
    /// `guideFolder` holds guide_start.png and its like; a missing picture is drawn from the page's text.
    ServerHelpWindow(QString guideFolder, std::function<int()> teacherKeypad, QWidget* parent = nullptr);

    void ShowMenu();
    void ShowPage(const QString& page);
    [[nodiscard]] bool MenuShown() const;
    [[nodiscard]] QString Page() const { return page_; }

    PressResult TakePress(const AnswerPress& press) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString guideFolder_;
    std::function<int()> teacherKeypad_;
    QString page_;
    QStackedWidget* pages_;
    QLabel* picture_;
};
