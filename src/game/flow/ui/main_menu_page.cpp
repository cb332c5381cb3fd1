#include "game/flow/ui/main_menu_page.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <optional>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/save_prompt.h"
#include "game/flow/ui/screen_host.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "responders/keyboard_players.h"
#include "responders/responder_hub.h"
#include "responders/ui/logged_clicks.h"

namespace {

QPushButton* MakeMenuButton(const QString& name, const QString& caption, const QString& icon,
                            std::function<void()> onClick) {
    QPushButton* button = MakeScreenButton(name, caption, icon, onClick);
    if (!onClick)
        DisableAsNotBuilt(button);
    return button;
}

/// One button of the menu looks current: the one the keys are on, or the one under a pointer that moves. A pointer
/// at rest where the menu appears lights nothing beside the keys' button; a pointer that moves onto a button takes
/// the keys there, and keys that move on take the light from under the pointer until it moves again.
class MovingPointerLights : public QObject {
public:
    explicit MovingPointerLights(QWidget& page) : QObject(&page), page_(page) {}

    void Watch(QPushButton* button) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button)
            return false;
        switch (event->type()) {
            case QEvent::Enter:
                restingAt_ = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
                button->setAttribute(Qt::WA_UnderMouse, false);
                break;
            case QEvent::MouseMove: {
                const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                if (restingAt_ && at == *restingAt_)
                    break;
                restingAt_.reset();
                if (!button->underMouse() && button->rect().contains(button->mapFromGlobal(at))) {
                    button->setAttribute(Qt::WA_UnderMouse, true);
                    if (button->isEnabled())
                        button->setFocus(Qt::MouseFocusReason);
                    button->update();
                }
                break;
            }
            case QEvent::FocusIn:
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
                    restingAt_ = QCursor::pos();
                    for (QPushButton* other : page_.findChildren<QPushButton*>()) {
                        if (other != button && other->underMouse()) {
                            other->setAttribute(Qt::WA_UnderMouse, false);
                            other->update();
                        }
                    }
                }
                break;
            default: break;
        }
        return false;
    }

private:
    QWidget& page_;
    /// Where the pointer stood when it last came to rest over a button, until it moves from there.
    std::optional<QPoint> restingAt_;
};

}  // namespace

MainMenuPage::MainMenuPage(GameWorkspace& workspace, Calls calls) : workspace_(workspace), calls_(std::move(calls)) {
    setObjectName(u"frmMainMenu"_qs);
    ScaleWithSize(*this);
    QLabel* title = MakeHeading(u"Main Menu"_qs, u"lblTitle"_qs);
    SetScaledFont(*title, 30);
    const OpenCourse* course = workspace_.Course();
    const QString who = workspace_.User() ? workspace_.User()->Name : QString();
    QLabel* subject = MakeLabel(course ? u"%1 · %2"_qs.arg(course->AreaName(), course->Name())
                                       : u"No course is open: choose one in the Subject Library."_qs,
                                u"lblCourse"_qs);
    QLabel* user = MakeLabel(who.isEmpty() ? QString() : u"Signed in as "_qs + who, u"lblUser"_qs);
    for (QLabel* label : {title, subject, user}) {
        label->setForegroundRole(QPalette::BrightText);
        label->setAlignment(Qt::AlignHCenter);
    }
    // The course and the teacher are read from the back of the room, as the buttons are.
    SetScaledFont(*subject, 16);
    SetScaledFont(*user, 14);
    subject->setWordWrap(true);

    // A press of the remote or of the keyboard's keys is logged by the hub that gives it; a click, or an Alt key, is
    // logged as it comes, before the window that it opens runs.
    clicks_ = new LoggedClicks(*this);
    const auto logged = [this](const QString& name, std::function<void()> call) {
        return clicks_->Logging(name, std::move(call));
    };
    QPushButton* updates = MakeScreenButton(u"cmdUpdates"_qs, u"Question &Upgrade"_qs, u"system-upgrade"_qs,
                                            logged(u"cmdUpdates"_qs, calls_.SupplementalUpdates));
    if (!calls_.SupplementalUpdates)
        DisableBecause(updates, u"There is no newer year of questions for this course, or no update host is set."_qs);
    QWidget* buttons =
        Column{
            MakeMenuButton(u"cmdActivities"_qs, u"&Play an Activity"_qs, u"media-playback-start"_qs,
                           logged(u"cmdActivities"_qs, [this] { PlayActivity(); })),
            MakeMenuButton(u"cmdLibrary"_qs, u"Subject &Library"_qs, u"bookmarks"_qs,
                           logged(u"cmdLibrary"_qs, [this] { calls_.Next(Screen::Library); })),
            MakeMenuButton(u"cmdSettings"_qs, u"&Settings"_qs, u"configure"_qs,
                           logged(u"cmdSettings"_qs, calls_.Settings)),
            updates,
            MakeMenuButton(u"cmdExit"_qs, u"E&xit"_qs, u"application-exit"_qs,
                           logged(u"cmdExit"_qs, [this] { Quit(); })),
        }
            .Spacing(10)
            .ToWidget(0);
    SetScaledMinimumSize(*buttons, {360, 0});
    SetScaledMaximumSize(*buttons, {460, 0});
    // The course's line wraps within the buttons' column, so that an on-screen remote at a side of a small screen
    // leaves the whole menu to read.
    SetScaledMinimumSize(*subject, {360, 0});
    SetScaledMaximumSize(*subject, {460, 0});

    Column{Stretch{}, title, Row{Stretch{}, subject, Stretch{}}, user, Space{16}, Aligned(buttons, Qt::AlignHCenter),
           Stretch{2}}
        .AttachTo(this, 24);
    auto* lights = new MovingPointerLights(*this);
    for (QPushButton* button : buttons->findChildren<QPushButton*>()) {
        lights->Watch(button);
        clicks_->Watch(*button);
    }
}

PressResult MainMenuPage::TakePress(const AnswerPress& press) {
    const auto taking = clicks_->TakingPress();
    // The keyboard's Tab steps to the next button, as Down does, and Shift+Tab back, as Up does.
    AnswerPress read = press;
    if (press.Source == PressSource::Keyboard && press.Key == ResponderKey::Unknown &&
        (press.VirtualKey == VirtualKeys::Tab || press.VirtualKey == VirtualKeys::ShiftTab))
        read.Key = press.VirtualKey == VirtualKeys::Tab ? ResponderKey::Down : ResponderKey::Up;
    return PressResult::RefusedUnless(PressFocusedButton(*this, read, workspace_.Responders.TeacherKeypad()));
}

bool MainMenuPage::focusNextPrevChild(bool) {
    // Tab and Shift+Tab come by the keyboard's road as presses, which step as the arrows do.
    return true;
}

void MainMenuPage::Quit() {
    // The question stands over the window, not the page: a screen chosen just before may replace the page while it
    // is asked, and the page takes its children with it.
    const QPointer<MainMenuPage> alive = this;
    if (ConfirmQuit(window()) && alive)
        calls_.Next(Screen::End);
}

void MainMenuPage::PlayActivity() {
    OpenCourse* course = workspace_.Course();
    if (!course)
        return calls_.ChooseCourseToPlay ? calls_.ChooseCourseToPlay() : calls_.Next(Screen::Library);
    try {
        workspace_.OpenCourseOf(course->Record());
    } catch (const DatabaseError& error) {
        return MessageBox(this, MessageOf(error), Icon::Critical);
    }
    calls_.Next(Screen::Selection);
}
