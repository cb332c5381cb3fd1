/*
 * Docks a strip of buttons along the bottom of the screen, waits until it is closed and hands back
 * the path of the captured picture. Run docks the bar and waits; Capture stores the path in
 * captured_ and closes the bar, which ends the wait. docked_ tells whether the strip is still
 * held, so that Run or else the destructor gives it back.
 */
#include "game/tools/ui/capture_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <array>

#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "platform/widgets/screen_edge_dock.h"
#include "platform/widgets/window_stack.h"

CaptureBar::CaptureBar(CaptureSetting setting, Scheduler* time, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), setting_(std::move(setting)) {
    setObjectName(u"frmActivityBar"_qs);
    setWindowTitle(u"Quovlet! Answer Bar"_qs);
    setAutoFillBackground(true);
    setStyleSheet(u"#frmActivityBar { background: rgb(0, 0, 96); }"_qs);
    auto* capture = new QPushButton(u"Capture Screenshot"_qs);
    capture->setObjectName(u"btnCapture"_qs);
    capture->setStyleSheet(
        u"QPushButton { background: rgb(0, 128, 0); color: white; font: bold 12pt 'Arial'; padding: 4px 14px; }"_qs);
    auto* close = new QPushButton(u"\u2715"_qs);
    close->setObjectName(u"btnClose"_qs);
    close->setToolTip(u"Close without a capture"_qs);
    close->setFixedSize(30, 30);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addStretch();
    row->addWidget(capture);
    if (time) {
        // The teacher puts on the screen what the question shows: a file, a drawing or slides.
        // Presses that reach the tools' windows are the bar's, which tells why it takes none.
        const auto forward = [bar = QPointer<CaptureBar>(this)](const AnswerPress& press) {
            return bar ? bar->TakePress(press) : PressResult::Refused(u"the bar it stands beside has gone"_qs);
        };
        // The last argument is a function and not a number because the bar has no place on the
        // screen until Run docks it; while hidden it gives 0.
        tools_ = new ImpromptuTools({setting_.SavesFolder, setting_.TempFolder}, *time, *this, forward,
                                    [this] { return isVisible() ? geometry().top() : 0; });
        const std::array<std::pair<const char*, const char*>, 3> tools{{{"imgBtnFileOpen", "Open any file"},
                                                                        {"imgBtnDraw", "Draw image"},
                                                                        {"imgBtnPowerPoint", "Load PowerPoint file"}}};
        // The index picks the picture, the name and tip in the table and the branch in the click
        // handler, so all of them must keep the same order.
        for (int which = 0; which < 3; ++which) {
            auto* button = new QPushButton(ImpromptuToolPicture(which), {});
            button->setObjectName(QString::fromLatin1(tools.at(which).first));
            button->setToolTip(QString::fromLatin1(tools.at(which).second));
            button->setIconSize({22, 22});
            button->setStyleSheet(u"QPushButton { background: rgb(230, 230, 230); padding: 3px 8px; }"_qs);
            button->setFocusPolicy(Qt::NoFocus);
            row->addSpacing(which == 0 ? 32 : 6);
            row->addWidget(button);
            connect(button, &QPushButton::clicked, this, [this, which] {
                if (which == 0)
                    tools_->OpenFile();
                else if (which == 1)
                    tools_->ShowDrawing();
                else
                    tools_->ShowPresentation();
            });
        }
    }
    // No key works a button: the bar refuses the keyboard's, and says so.
    capture->setFocusPolicy(Qt::NoFocus);
    close->setFocusPolicy(Qt::NoFocus);
    row->addStretch();
    row->addWidget(close);
    connect(capture, &QPushButton::clicked, this, &CaptureBar::Capture);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// docked_ is still true here only if the bar is destroyed before Run has reached its own Undock.
CaptureBar::~CaptureBar() {
    if (docked_)
        Undock(*this);
}

QString CaptureBar::Run(WindowStack& windows) {
    // Otherwise a bar closed without a capture would return the path of an earlier run.
    captured_.clear();
    adjustSize();
    DockAtBottom(*this);
    docked_ = true;
    raise();
    windows.Run(*this, WindowStack::Beneath::Disable);
    // Hidden by now, so the strip is given back without showing the bar again.
    Undock(*this);
    docked_ = false;
    return captured_;
}

void CaptureBar::Capture() {
    // Works on a copy, so that setting_ keeps what the caller gave. The board is asked for now
    // because it may have been opened after the bar was made.
    CaptureSetting setting = setting_;
    if (tools_)
        setting.Board = tools_->Board();
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // QRect's corners are inclusive, hence the 1 taken off below: with a usable area of 1920 by
    // 1040 from (0, 0) and the bar's top at 1000, the area covers rows 0 to 999. Without a screen
    // the area is empty.
    const QRect usable = shown ? shown->availableGeometry() : QRect();
    // The area ends where the bar begins.
    setting.Area =
        QRect(usable.topLeft(), QPoint(usable.right(), isVisible() ? geometry().top() - 1 : usable.bottom()));
    // Stored before close(), since closing lets Run go on to return it.
    captured_ = CaptureQuestionImage(this, setting, u"screenshot"_qs);
    close();
}

PressResult CaptureBar::TakePress(const AnswerPress&) {
    return PressResult::Refused(
        u"the bar takes no keys while it waits for a capture: Capture Screenshot takes it, the close button leaves"_qs);
}
