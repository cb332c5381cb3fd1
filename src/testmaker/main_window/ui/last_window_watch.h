#pragma once

#include <QObject>

#include <functional>

/// Calls `noWindowLeft` once no window of the program is shown any longer. A window that is hidden rather than closed
/// ends nothing by itself, and would leave the program running, and holding its lock, where the teacher can neither
/// see nor end it. Popups and tooltips do not count as windows. Watches the whole application while it exists.
class LastWindowWatch : public QObject {
public:
    explicit LastWindowWatch(std::function<void()> noWindowLeft);
    ~LastWindowWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check();

    std::function<void()> noWindowLeft_;
    bool checkWaiting_ = false;
};
