#include "game/chooser/ui/classroom_random_dialog.h"

#include <QPointer>
#include <QTimer>

#include <utility>

#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"

ClassroomRandomDialog::ClassroomRandomDialog(QWidget* parent, RandomRequest request, int teacherKeypad)
    : RandomDialog(parent, std::move(request)), teacherKeypad_(teacherKeypad) {
    // The teacher chooses from across the room, so the dialog grows with the class's screen as the pages do.
    GrowWithScreenOf(*this, parent);
}

PressResult ClassroomRandomDialog::TakePress(const AnswerPress& press) {
    // A dialog that has closed takes nothing more from presses that were already on their way.
    if (!isVisible())
        return PressResult::Refused(u"the window has closed"_qs);
    if (press.Keypad != teacherKeypad_)
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    if (!UsesKey(static_cast<int>(press.Key)))
        return PressResult::Refused(u"a key this window does not use"_qs);
    if (const QString why = WhyKeyStays(static_cast<int>(press.Key)); !why.isEmpty())
        return PressResult::Refused(why);
    WandKeyPressed(0, static_cast<int>(press.Key));
    return PressResult::Acted();
}

bool ClassroomRandomDialog::Run(WindowStack* windows, OnScreenRemote* remote) {
    // Once shown, where it stands is known.
    if (remote) {
        QTimer::singleShot(0, this, [this, remote = QPointer(remote)] {
            if (remote && isVisible() && !remote->MoveBeside(*this)) {
                remote->GiveWay();
                gaveWay_ = remote;
            }
        });
    }
    if (windows)
        windows->Run(*this, WindowStack::Beneath::Disable);
    else
        exec();
    if (gaveWay_)
        std::exchange(gaveWay_, nullptr)->ComeBack();
    return result() == QDialog::Accepted && !Drawn().empty();
}
