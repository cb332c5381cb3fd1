#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class ResponderHub;

/// Drops the teacher's clicks of the mouse that the toolkit held back while a window of another program stood in place
/// of the program's (ResponderHub::StandingAside) and hands over only once the program takes input again: made on the
/// place of a window that stood hidden, or on one that the other program's window covered, they were meant for that
/// program, and would act on whatever stands there now, however late the toolkit gives them. The hub tells them by its
/// one rule (HeldBackByTheToolkit), from the window system's stamp of each, as it does the keys and the presses of the
/// on-screen remote; this reaches the controls that take a click with no press between, as the buttons and list rows
/// of a page, before any of them takes the focus, and a turn of the wheel alike.
/// Each dropped click is logged with why. The clicks on the on-screen remote are its presses, which the hub rules
/// itself: a student's kept, the teacher's dropped. One for the program, for the run.
class HeldBackClicks : public QObject {
public:
    /// `remote` is the on-screen remote, whose clicks pass; it must outlive this.
    HeldBackClicks(const ResponderHub& hub, const QWidget& remote, QObject* parent = nullptr);
    ~HeldBackClicks() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ResponderHub& hub_;
    QPointer<const QWidget> remote_;
};
