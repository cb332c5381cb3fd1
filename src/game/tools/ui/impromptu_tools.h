#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "game/tools/ui/class_tools.h"
#include "responders/answer_press.h"

class DrawingBoard;
class QIcon;
class QWidget;
class Scheduler;
class SlideShowWindow;

/// The windows a teacher shows the class before asking about them: any file, the drawing board and a slide show.
/// One of the board and the slide show is on show at a time; the other is hidden, not closed, and comes back as it
/// was. Presses that reach them go on to `forward`. The tools belong to the window they stand beside, unless they are
/// kept for a later one.
class ImpromptuTools : public QObject {
    Q_OBJECT

public:
    /// `owner` is the window the tools stand beside; `slideHeight` gives the height the slide show may take.
    ImpromptuTools(ClassToolFolders folders, Scheduler& scheduler, QWidget& owner, PressForward forward,
                   std::function<int()> slideHeight);
    ~ImpromptuTools() override;

    /// Lets the teacher choose a file and opens it with the program the desktop gives it.
    void OpenFile();
    void ShowDrawing();
    /// Opens the slide show; asks what to do when one is on show already.
    void ShowPresentation();
    /// Puts away the board and the slide show, keeping what they hold.
    void HideAll();
    /// Brings back the slide show or the board, whichever was put away.
    void Refresh();
    /// Moves the slide show on (1) or back (-1); false when none is on show, or back from its first page.
    bool StepSlides(int step);
    /// Puts the windows away and gives the tools to `keeper`, standing beside no window, until Attach.
    void KeepWith(QObject& keeper);
    /// The tools stand beside `owner` from now on and belong to it, with what they showed still there.
    void Attach(QWidget& owner, PressForward forward, std::function<int()> slideHeight);

    [[nodiscard]] DrawingBoard* Board() const;
    [[nodiscard]] SlideShowWindow* Slides() const;

    /// Asks what to do with the slide show that is on: 1 load another, 2 end it, 0 nothing. Tests replace it.
    std::function<int()> AskPresentation;
    /// The file to open; "" when the teacher cancels. Tests replace it.
    std::function<QString()> ChooseFile;
    /// Opens a chosen file. Tests replace it.
    std::function<void(const QString&)> Open;

private:
    ClassToolFolders folders_;
    Scheduler& scheduler_;
    QPointer<QWidget> owner_;
    PressForward forward_;
    std::function<int()> slideHeight_;
    QPointer<DrawingBoard> board_;
    QPointer<SlideShowWindow> slides_;
    bool boardHidden_ = false;
    bool slidesHidden_ = false;
};

/// The picture of a tool an impromptu question may be about: 0 a file, 1 a drawing, 2 slides.
[[nodiscard]] QIcon ImpromptuToolPicture(int which);
