/*
 * Builds the row of three buttons and keeps, between clicks, the tool windows they open. The click
 * handlers share guarded pointers to those windows: a click makes a window when its pointer is
 * null and otherwise brings the existing one forward. The capture handler reads the drawing
 * board's pointer too, so it knows of a board opened by the first button.
 */
#include "game/tools/ui/class_tools.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "common/ui/message_box.h"
#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/screen_capture.h"
#include "game/tools/ui/slide_show_window.h"
#include "platform/widgets/page_scale.h"

namespace {

// Without focus on the buttons, a click leaves the keyboard with the page.
QPushButton* Button(QWidget& owner, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, &owner);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

QLayout* MakeClassToolButtons(QWidget& owner, const ClassToolFolders& folders, Scheduler& scheduler) {
    auto* row = new QHBoxLayout;
    // Presses that reach a tool window go on to the page, whose teacher keys then still work.
    auto forward = [page = QPointer<QWidget>(&owner)](const AnswerPress& press) {
        // The cast gives null both for a page that has been destroyed and for one that takes no
        // presses, so either ends in the refusal.
        if (auto* target = dynamic_cast<PressTarget*>(page.data()))
            return target->TakePress(press);
        return PressResult::Refused(u"the page it stands beside has gone"_qs);
    };
    // The handlers copy the shared_ptr, so they see the same QPointer even after this function
    // returns. The QPointer inside turns null when the window is deleted, as the drawing board is
    // on closing, and the next click then makes a new one.
    auto board = std::make_shared<QPointer<DrawingBoard>>();
    auto slides = std::make_shared<QPointer<SlideShowWindow>>();

    QPushButton* draw = Button(owner, u"btnDrawingBoard"_qs, u"Drawing Board"_qs);
    QObject::connect(draw, &QPushButton::clicked, &owner, [&owner, &scheduler, folders, board, forward] {
        if (!*board) {
            *board = new DrawingBoard(folders.SavesFolder, scheduler, &owner);
            (*board)->SetPressForwarding(forward, owner.window());
        }
        (*board)->showMaximized();
        (*board)->raise();
        (*board)->activateWindow();
    });
    QPushButton* show = Button(owner, u"btnSlideShow"_qs, u"Slide Show"_qs);
    QObject::connect(show, &QPushButton::clicked, &owner, [&owner, &scheduler, folders, slides, forward] {
        // An open show keeps its window and its press forwarding; only the loading of slides is
        // started again.
        if (*slides) {
            (*slides)->raise();
            (*slides)->LoadSlides();
            return;
        }
        *slides = new SlideShowWindow(folders.TempFolder, scheduler, &owner);
        // The page's keys typed on the show come to it through the window that shows the page.
        (*slides)->SetPressForwarding(forward, owner.window());
        (*slides)->ShowSlides({}, 0);
        (*slides)->LoadSlides();
    });
    QPushButton* capture = Button(owner, u"btnCaptureScreen"_qs, u"Capture Screen"_qs);
    QObject::connect(capture, &QPushButton::clicked, &owner, [&owner, folders, board] {
        QScreen* screen = QGuiApplication::primaryScreen();
        // The board is read at the click: null if it was never opened or has been closed since.
        const CaptureSetting setting{*board, folders.SavesFolder, folders.TempFolder,
                                     screen ? screen->availableGeometry() : QRect()};
        const QString path = CaptureQuestionImage(&owner, setting, u"screenshot"_qs);
        // An empty path means that no picture was saved, so nothing is announced.
        if (!path.isEmpty())
            MessageBox(&owner, u"The picture was saved as %1."_qs.arg(path), Icon::Information, u"Screen Capture"_qs);
    });
    row->addStretch();
    for (QPushButton* button : {draw, show, capture}) {
        // On a page that grows with the screen the buttons grow with it, as its other buttons do.
        SetScaledMinimumSize(*button, button->sizeHint());
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}
