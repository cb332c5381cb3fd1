/*
 * Opens a file the teacher picks, and shows the drawing board or the slide show, hiding one before
 * the other appears. Both windows are made on first use and delete themselves when closed, so they
 * are held by guarded pointers that turn null. Two flags note which window was hidden here, and
 * Refresh reads them to bring one back. KeepWith cuts the ties to the owner window, and Attach
 * makes them again with another, passing the press forwarding to windows that already exist.
 */
#include "game/tools/ui/impromptu_tools.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include "common/ui/file_dialogs.h"
#include "game/play/ui/impromptu_prompts.h"
#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/slide_show_window.h"
#include "platform/system/processes.h"
#include "platform/widgets/screen_edge_dock.h"

ImpromptuTools::ImpromptuTools(ClassToolFolders folders, Scheduler& scheduler, QWidget& owner, PressForward forward,
                               std::function<int()> slideHeight)
    : QObject(&owner),
      folders_(std::move(folders)),
      scheduler_(scheduler),
      owner_(&owner),
      forward_(std::move(forward)),
      slideHeight_(std::move(slideHeight)) {
    // The dialogs read owner_ when they are called, so after Attach they stand over the new owner.
    AskPresentation = [this] { return AskPresentationChoice(owner_); };
    ChooseFile = [this] { return ShowOpenDialog(owner_, u"Open File"_qs, u"All Files (*)"_qs); };
    Open = [](const QString& file) { (void)OpenDocument(file); };
}

ImpromptuTools::~ImpromptuTools() {
    // The windows are top-level ones of their own; they go with the tools.
    delete board_.data();
    delete slides_.data();
}

void ImpromptuTools::OpenFile() {
    // The bar, and these tools with it, may close while the teacher is asked.
    const QPointer<ImpromptuTools> alive(this);
    const QString file = ChooseFile ? ChooseFile() : QString();
    if (!alive)
        return;
    if (!file.isEmpty() && Open)
        Open(file);
    // Both windows are put away even after a cancelled choice, since only Open depends on the
    // file.
    if (alive)
        HideAll();
}

void ImpromptuTools::ShowDrawing() {
    if (slides_ && slides_->isVisible()) {
        slides_->hide();
        slidesHidden_ = true;
    }
    if (!board_) {
        board_ = new DrawingBoard(folders_.SavesFolder, scheduler_);
        board_->setAttribute(Qt::WA_DeleteOnClose);
        board_->SetPressForwarding(forward_, owner_);
        connect(board_, &DrawingBoard::Closed, this, [this] { boardHidden_ = false; });
    } else if (board_->isVisible() && !board_->isMinimized()) {
        // Qt counts a minimised window as visible, hence the second test: a minimised board goes
        // on to be restored.
        return;
    }
    boardHidden_ = false;
    // Over the screen above the bar, placed by hand where no window manager maximises it.
    const int barTop = slideHeight_ ? slideHeight_() : 0;
    // QRect::bottom() is the last row inside, so 1 is added: on a screen 1080 high from 0, with a
    // barTop of 1000, 1079 + 1 - 1000 leaves 80 for the bar.
    const QScreen* screen = QGuiApplication::primaryScreen();
    ShowMaximisedAboveBar(*board_, barTop > 0 && screen ? screen->geometry().bottom() + 1 - barTop : 0);
    board_->raise();
    board_->activateWindow();
}

void ImpromptuTools::ShowPresentation() {
    if (board_ && board_->isVisible()) {
        board_->hide();
        boardHidden_ = true;
    }
    const int height = slideHeight_ ? slideHeight_() : 0;
    // The bar, and these tools with it, may close while a presentation is chosen or its failure is told.
    const QPointer<ImpromptuTools> alive(this);
    if (!slides_) {
        slides_ = new SlideShowWindow(folders_.TempFolder, scheduler_);
        slides_->setAttribute(Qt::WA_DeleteOnClose);
        slides_->SetPressForwarding(forward_, owner_);
        // A closed window is deleted only later, so slides_ may stay set for a moment; the cleared
        // flag keeps Refresh from showing it again.
        connect(slides_, &SlideShowWindow::Closed, this, [this] { slidesHidden_ = false; });
        slides_->ShowSlides({}, height);
        // A cancelled choice in LoadSlides closes the window, so slides_ is not touched after this
        // call.
        if (slides_->isVisible())
            slides_->LoadSlides();
    } else if (slidesHidden_ || !slides_->isVisible()) {
        slidesHidden_ = false;
        // The empty file name only places and shows the window; the document and its page stay as
        // they were.
        slides_->ShowSlides({}, height);
        slides_->raise();
    } else {
        switch (AskPresentation ? AskPresentation() : 0) {
            case 1: slides_->LoadSlides(); break;
            case 2: slides_->close(); break;
            default: break;
        }
    }
    // The guard comes first because owner_ goes with the tools; owner_ itself is null while they
    // are kept for a later window.
    if (alive && owner_)
        owner_->raise();
}

// Flags are only raised here, so a second call keeps what the first one noted.
void ImpromptuTools::HideAll() {
    if (board_ && board_->isVisible()) {
        board_->hide();
        boardHidden_ = true;
    }
    if (slides_ && slides_->isVisible()) {
        slides_->hide();
        slidesHidden_ = true;
    }
}

void ImpromptuTools::Refresh() {
    const bool boardShows = board_ && board_->isVisible() && !board_->isMinimized();
    const bool slidesShow = slides_ && slides_->isVisible();
    if (boardShows || slidesShow)
        return;
    // With both put away the slide show comes first. The board's flag stays set, so a later call
    // can bring it back once the show has closed.
    if (slides_ && slidesHidden_)
        ShowPresentation();
    else if (board_ && (boardHidden_ || board_->isMinimized()))
        ShowDrawing();
}

bool ImpromptuTools::StepSlides(int step) {
    if (!slides_ || !slides_->isVisible())
        return false;
    // Only the sign of the step counts: -3 goes back a single page.
    if (step < 0)
        return slides_->PreviousSlide();
    slides_->NextSlide();
    return true;
}

void ImpromptuTools::KeepWith(QObject& keeper) {
    HideAll();
    // Leaving the old owner's children keeps the tools alive when that window is destroyed.
    setParent(&keeper);
    owner_ = nullptr;
    forward_ = {};
    slideHeight_ = {};
    // The board holds its own copy of the forwarding, so clearing forward_ would not reach it.
    if (board_)
        board_->SetPressForwarding({}, nullptr);
    if (slides_)
        slides_->SetPressForwarding({}, nullptr);
}

// Shows nothing itself: the hidden flags outlast KeepWith, and Refresh acts on them.
void ImpromptuTools::Attach(QWidget& owner, PressForward forward, std::function<int()> slideHeight) {
    setParent(&owner);
    owner_ = &owner;
    forward_ = std::move(forward);
    slideHeight_ = std::move(slideHeight);
    if (board_)
        board_->SetPressForwarding(forward_, owner_);
    if (slides_)
        slides_->SetPressForwarding(forward_, owner_);
}

DrawingBoard* ImpromptuTools::Board() const {
    return board_.data();
}

SlideShowWindow* ImpromptuTools::Slides() const {
    return slides_.data();
}

// Any value other than 0 and 1 gives the slide.
QIcon ImpromptuToolPicture(int which) {
    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    if (which == 0) {
        // An open folder.
        painter.setBrush(QColor(240, 200, 60));
        painter.drawPolygon(QPolygonF({{2, 6}, {8, 6}, {10, 8}, {19, 8}, {19, 18}, {2, 18}}));
        painter.setBrush(QColor(255, 225, 110));
        painter.drawPolygon(QPolygonF({{4, 11}, {21, 11}, {19, 18}, {2, 18}}));
    } else if (which == 1) {
        // A pencil over a stroke.
        painter.setPen(QPen(QColor(0, 90, 200), 2));
        painter.drawLine(QPointF(3, 19), QPointF(11, 16));
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(QColor(250, 170, 40));
        painter.drawPolygon(QPolygonF({{7, 17}, {17, 3}, {20, 6}, {10, 20}, {6, 21}}));
    } else {
        // A slide on its stand.
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(2, 3, 18, 12));
        painter.setBrush(QColor(200, 60, 40));
        painter.drawPolygon(QPolygonF({{8, 6}, {14, 9}, {8, 12}}));
        painter.drawLine(QPointF(11, 15), QPointF(7, 20));
        painter.drawLine(QPointF(11, 15), QPointF(15, 20));
    }
    return QIcon(picture);
}
