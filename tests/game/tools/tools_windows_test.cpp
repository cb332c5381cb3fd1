/*
 * Works the drawing board, the screen capture and the slide show as real windows, with simulated
 * mouse and keys and a scheduler whose time moves only when a test advances it. Strokes reach the
 * canvas through the board's surface and are read back from the picture or from a written file.
 * Keys go from the keyboard through the responder hub to a window, which acts, refuses or passes
 * them to the bar, and the log tells which. A modal question holds up the call that opens it, so
 * its answer is scripted before that call.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/screen_capture.h"
#include "game/tools/ui/slide_show_window.h"
#include "platform/widgets/transition_cover.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

// Draws with the left button. The hand-made move event names the button as held, not as newly
// pressed, which is how Qt reports a drag; the surface therefore sees the stroke reach its end
// point before the release.
void Stroke(QWidget& surface, QPoint from, QPoint to) {
    QTest::mousePress(&surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(&surface, to);
    QMouseEvent move(QEvent::MouseMove, to, surface.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&surface, &move);
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, to);
}

// A shown drawing board with its own folder and scheduler. The order of the members matters: the
// board is built from the two above it, and the surface is a child found inside the board.
struct Board {
    QTemporaryDir folder;
    DrivenScheduler time;
    DrawingBoard* board = new DrawingBoard(folder.filePath(u"SAVES"_qs), time);
    QWidget& surface = Child<QWidget>(*board, u"picBoard"_qs);

    Board() {
        board->resize(800, 600);
        ShowWindow(*board);
    }
    // The destructor's body runs before the members are destroyed, so the board goes while its
    // scheduler and folder still exist.
    ~Board() { delete board; }
    QColor At(QPoint p) const { return board->Canvas().Working().pixelColor(p); }
    // Counts the pixels that are not pure white, so two counts show whether anything was drawn in
    // between.
    int Painted() const {
        const QImage& image = board->Canvas().Working();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        return painted;
    }
};

/// A bar on top of the responders' road, as the poll's stands in for the program's window, with the keyboard's road
/// to it and the debug log on: for the tools that stand beside it.
struct KeyedBar : QWidget, PressTarget {
    KeyedBar() {
        // This is the name by which the log lines call the bar.
        setObjectName(u"frmActivityBar"_qs);
        ShowWindow(*this);
        hub.SetStandIn(this);
    }
    // Accepts each press and keeps its key, so a press that gets here is logged as Acted and can
    // be compared in order.
    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press.Key);
        return PressResult::Acted();
    }
    // The returned function holds a pointer to this bar, so the bar must outlive its use by the
    // window that gets it.
    [[nodiscard]] PressForward Forward() {
        return [this](const AnswerPress& press) { return TakePress(press); };
    }
    /// Types `key` on the control of `window` that has the focus, and waits until the hub has given it.
    void Type(QWidget& window, Qt::Key key) {
        // The focus may be nowhere or in another window; the key then goes to the window itself.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &window ? focus : &window, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    }

    // Declared before the hub and the keyboard, so the log is open for as long as either of them
    // lives.
    const DebugLogFile log;
    ResponderHub hub;
    // Named from outside: within a press target the name is its own member's.
    const ::KeyboardPresses keyboard{hub};
    std::vector<ResponderKey> Taken;
};

TEST(DrawingBoard, TheSprayCanSpraysWhileHeldAndStopsOnRelease) {
    Board b;
    Click(*b.board, u"imgSprayCan"_qs);
    QTest::mousePress(&b.surface, Qt::LeftButton, {}, {200, 200});
    const int first = b.Painted();
    // No mouse event is sent while the time advances, so only the board's own repeated spraying
    // can add dots.
    b.time.Advance(1000);
    const int held = b.Painted();
    EXPECT_GT(held, first) << "a held can goes on spraying with the mouse at rest";
    QTest::mouseRelease(&b.surface, Qt::LeftButton, {}, {200, 200});
    // Counted after the release, so dots drawn up to that moment are not taken for later spraying.
    const int released = b.Painted();
    b.time.Advance(1000);
    EXPECT_EQ(b.Painted(), released);
}

TEST(DrawingBoard, DrawsUndoesSavesAndReopensAPicture) {
    Board b;
    Stroke(b.surface, {20, 20}, {120, 20});
    // The stroke runs from x = 20 to x = 120 at y = 20, so this point is its middle.
    EXPECT_EQ(b.At({70, 20}), QColor(Qt::black));
    Click(*b.board, u"imgUndo"_qs);
    EXPECT_EQ(b.At({70, 20}), QColor(Qt::white));
    Click(*b.board, u"imgRedo"_qs);
    EXPECT_EQ(b.At({70, 20}), QColor(Qt::black));
    Screenshot(*b.board, u"drawing-board"_qs);

    for (const QString& name : {u"picture.bmp"_qs, u"picture.jpg"_qs}) {
        const QString path = b.folder.filePath(name);
        ASSERT_TRUE(b.board->SaveAs(path));
        // A second board with a folder and history of its own, so the picture can come only from
        // the file.
        Board other;
        ASSERT_TRUE(other.board->Load(path));
        // A JPEG does not keep colours exactly, so the line need only be dark, not pure black.
        EXPECT_LT(other.At({70, 20}).lightness(), 60) << name.toStdString();
        Click(*other.board, u"imgUndo"_qs);
        EXPECT_EQ(other.At({70, 20}), QColor(Qt::white)) << "loading is a step of its own";
    }
}

TEST(DrawingBoard, TheSizeSelectorTakesTheNearestRow) {
    Board b;
    auto& sizes = Child<QWidget>(*b.board, u"picPreview"_qs);
    const struct {
        int Y;
        int Row;
    } clicks[] = {{0, 1}, {sizes.height() - 1, 5}, {sizes.height() * 2 / 6, 2}};
    for (const auto& click : clicks) {
        QTest::mouseClick(&sizes, Qt::LeftButton, {}, {sizes.width() / 2, click.Y});
        EXPECT_EQ(b.board->Canvas().SelectedRow(), click.Row) << click.Y;
    }
    Click(*b.board, u"imgFill"_qs);
    QTest::mouseClick(&sizes, Qt::LeftButton, {}, {sizes.width() / 2, 0});
    // The fill has no sizes, so a click on the selector leaves it at row 0.
    EXPECT_EQ(b.board->Canvas().SelectedRow(), 0);
    Click(*b.board, u"imgSprayCan"_qs);
    Screenshot(*b.board, u"drawing-board-spray"_qs);
}

TEST(DrawingBoard, SavesOnlyUnderBmpOrJpg) {
    Board b;
    // The ending must be there and in small letters: JPG in capitals is refused like a missing or
    // foreign one, and no file is made.
    for (const QString& name : {u"picture.JPG"_qs, u"picture"_qs, u"picture.png"_qs}) {
        ExpectMessage(u"Images may only be saved in JPG or BMP format."_qs);
        EXPECT_FALSE(b.board->SaveAs(b.folder.filePath(name)));
        EXPECT_FALSE(QFile::exists(b.folder.filePath(name)));
    }
    // Here the ending is right but the folder does not exist. The save reports the failure with a
    // message and by returning false.
    ExpectMessage(u"could not"_qs);
    EXPECT_FALSE(b.board->SaveAs(b.folder.filePath(u"missing/picture.jpg"_qs)));
}

TEST(DrawingBoard, RefusesTheKindBeforeOfferingToOverwrite) {
    Board b;
    const QString existing = b.folder.filePath(u"x.png"_qs);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
    file.close();
    // No "File exists, overwrite?" comes first: the script fails on any window it did not expect.
    ExpectFileDialog(existing);
    ExpectMessage(u"Images may only be saved in JPG or BMP format."_qs);
    Click(*b.board, u"imgSave"_qs);
    // The old content shows that the refusal came before the file was opened for writing.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
}

TEST(DrawingBoard, ANewDrawingIsWhiteInTheCaptureToo) {
    Board b;
    Stroke(b.surface, {20, 20}, {120, 20});
    ExpectMessage(u"start a new drawing"_qs, u"No"_qs);
    Click(*b.board, u"imgNew"_qs);
    // After "No" the stroke is still there.
    EXPECT_EQ(b.At({70, 20}), QColor(Qt::black));
    ExpectMessage(u"start a new drawing"_qs, u"Yes"_qs);
    Click(*b.board, u"imgNew"_qs);
    // A new drawing also starts the history afresh, so undo cannot bring back the old picture.
    EXPECT_EQ(b.board->History().Position(), 0);

    const CaptureSetting setting{b.board, b.folder.filePath(u"SAVES"_qs), b.folder.path(), {0, 0, 100, 100}};
    // With a board in the setting, the picture goes to SAVES under a fixed name, and the name
    // passed here is not used.
    const QString path = CaptureQuestionImage(nullptr, setting, u"any"_qs);
    EXPECT_EQ(path, b.folder.filePath(u"SAVES/tempimg.jpg"_qs));
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // The point lies where the old stroke was. JPEG may shift white a little, hence a limit and
    // not an exact colour.
    EXPECT_GT(saved.pixelColor(70, 20).lightness(), 240);
}

TEST(DrawingBoard, PassesPressesOnAndTellsOfClosing) {
    Board b;
    std::vector<AnswerPress> forwarded;
    b.board->SetPressForwarding([&](const AnswerPress& press) {
        forwarded.push_back(press);
        return PressResult::Acted();
    });
    AnswerPress press;
    // Values other than the defaults, so the comparison shows that the whole press is passed on
    // unchanged.
    press.Keypad = 7;
    press.Time = 99;
    std::ignore = b.board->TakePress(press);
    EXPECT_THAT(forwarded, testing::ElementsAre(press));
    QSignalSpy closed(b.board, &DrawingBoard::Closed);
    // Closing must not delete the board here: the spy is read after it, and the destructor of
    // Board deletes it.
    b.board->setAttribute(Qt::WA_DeleteOnClose, false);
    b.board->close();
    EXPECT_EQ(closed.count(), 1);
}

// The keys typed on the board are the bar's, which it stands beside, read as the bar's keyboard gives them, and logged
// there; standing beside no window, the board takes none.
TEST(DrawingBoard, GivesTheKeysTypedOnItToTheBarItStandsBeside) {
    KeyedBar bar;
    Board b;
    b.board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.board));
    bar.Type(*b.board, Qt::Key_1);
    EXPECT_TRUE(bar.Taken.empty()) << "beside no window";
    // The second argument names the window the board stands beside. Until it is set, typed keys
    // reach neither of the two.
    b.board->SetPressForwarding(bar.Forward(), &bar);
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_Backspace, Qt::Key_Right})
        bar.Type(*b.board, key);
    // Three keys are typed and two arrive: Backspace is read as Clear, and Right is not handed to
    // the bar.
    EXPECT_EQ(bar.Taken, (std::vector{ResponderKey::Key1, ResponderKey::Clear}));
    EXPECT_TRUE(bar.log.Text().contains(u"Acted Input: Wand = 0, Key = 321 (1) by frmActivityBar"_qs))
        << bar.log.Text().toStdString();
}

TEST(ScreenCapture, NumbersItsFilesAndKeepsSlashesOutOfTheName) {
    QTemporaryDir folder;
    QWidget shown;
    shown.setStyleSheet(u"background: red"_qs);
    shown.setGeometry(0, 0, 120, 90);
    ShowWindow(shown);
    // Without a board the given rectangle of the screen is captured, and the file goes to the
    // temporary folder, not to SAVES.
    const CaptureSetting setting{nullptr, folder.filePath(u"SAVES"_qs), folder.path(), {0, 0, 120, 90}};
    QStringList names;
    // A name already taken gets a number, so earlier captures are kept: screenshot, then
    // screenshot1, then screenshot2.
    for (int i = 0; i < 3; ++i)
        names << QFileInfo(CaptureQuestionImage(nullptr, setting, u"screenshot"_qs)).fileName();
    EXPECT_THAT(names, testing::ElementsAre(u"screenshot.jpg"_qs, u"screenshot1.jpg"_qs, u"screenshot2.jpg"_qs));
    // Both kinds of slash become underscores, so "../a\b7" is the plain file name ".._a_b7" and
    // cannot lead out of the folder.
    const QString odd = CaptureQuestionImage(nullptr, setting, u"../a\\b7"_qs);
    EXPECT_EQ(odd, folder.filePath(u".._a_b7.jpg"_qs));
    const QImage picture(odd);
    EXPECT_EQ(picture.size(), QSize(120, 90));
    EXPECT_GT(picture.pixelColor(60, 45).red(), 200) << "what was on the screen";
    EXPECT_LT(picture.pixelColor(60, 45).green(), 60);
}

/// A window that paints itself in one colour, changed without drawing it again at once.
class Colored : public QWidget {
public:
    QColor Color = Qt::red;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Color); }
};

// The capture is of what the window shows now: not of what it showed before it changed and drew itself again, nor of
// the page it left, which the black between two pages still shows for a moment.
TEST(ScreenCapture, TakesTheWindowsAsTheyStandNow) {
    QTemporaryDir folder;
    DrivenScheduler time;
    Colored shown;
    shown.setGeometry(0, 0, 120, 90);
    TransitionCover cover(shown, time);
    ShowWindow(shown);
    const CaptureSetting setting{nullptr, folder.filePath(u"SAVES"_qs), folder.path(), {0, 0, 120, 90}};
    // Takes a new capture each time and looks at its middle. The limits leave room for JPEG's
    // changes of colour, yet neither the old red nor the cover's black can pass.
    const auto expectBlue = [&](const char* what) {
        const QImage picture(CaptureQuestionImage(nullptr, setting, u"screenshot"_qs));
        ASSERT_FALSE(picture.isNull()) << what;
        EXPECT_GT(picture.pixelColor(60, 45).blue(), 200) << what;
        EXPECT_LT(picture.pixelColor(60, 45).red(), 60) << what;
    };
    shown.Color = Qt::blue;
    // This only asks for a repaint. The screen still shows red until events are handled, so the
    // capture has to bring the drawing up to date itself.
    shown.update();
    expectBlue("changed, not drawn yet");
    QPixmap before(shown.size());
    before.fill(Qt::red);
    cover.Play(before);
    expectBlue("in the black between two pages");
    // The scheduler was never advanced, so the transition did not run out by time; the capture
    // ended it.
    EXPECT_FALSE(cover.IsPlaying());
}

// Writes a PDF with one numbered slide on each page. A new page is started before each slide but
// the first, since the writer begins with one. Painter and writer end on return, so the caller
// gets a finished file.
QString WritePdf(const QString& path, int pages) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setFont(QFont(u"DejaVu Sans"_qs, 60));
        painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter, u"Slide %1"_qs.arg(page + 1));
    }
    return path;
}

TEST(SlideShow, ShowsPagesAndClosesAfterTheEnd) {
    QTemporaryDir folder;
    DrivenScheduler time;
    // Created with new and never deleted here: the window deletes itself when it closes.
    auto* slides = new SlideShowWindow(folder.path(), time);
    QSignalSpy closed(slides, &SlideShowWindow::Closed);
    slides->ShowSlides(WritePdf(folder.filePath(u"lesson.pdf"_qs), 2), 400);
    EXPECT_EQ(slides->height(), 400);
    EXPECT_EQ(slides->PageCount(), 2);
    Screenshot(*slides, u"slide-show"_qs);
    const QImage shown = slides->grab().toImage();
    // The page reaches the top at the middle of the window, and the black ground shows beside it.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 5), QColor(Qt::white)) << "the page, on white";
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_FALSE(slides->PreviousSlide()) << "nothing comes before the first page";
    EXPECT_EQ(slides->Page(), 0);
    slides->NextSlide();
    slides->NextSlide();
    // Two pages are numbered 0 and 1, so page 2 is one past the last. The show stays open there,
    // and only a further step closes it.
    EXPECT_EQ(slides->Page(), 2) << "the end page";
    EXPECT_EQ(closed.count(), 0);
    slides->NextSlide();
    EXPECT_EQ(closed.count(), 1);
    // No event loop runs at the end of the test, so the window's postponed deletion is carried out
    // here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SlideShow, AsksBeforeEndingAShowAndClosesWhenNoneIsChosen) {
    QTemporaryDir folder;
    DrivenScheduler time;
    auto* slides = new SlideShowWindow(folder.path(), time);
    QSignalSpy closed(slides, &SlideShowWindow::Closed);
    slides->ShowSlides(WritePdf(folder.filePath(u"lesson.pdf"_qs), 2), 300);
    // After "No" no file dialog may follow, since none is scripted.
    ExpectMessage(u"End the current slide show?"_qs, u"No"_qs);
    slides->LoadSlides();
    EXPECT_TRUE(slides->ShowRunning());
    // The answers are scripted in the order the windows come up: first the question, then the file
    // dialog, which is cancelled. With the old show ended and no new one chosen, the window
    // closes.
    ExpectMessage(u"End the current slide show?"_qs, u"Yes"_qs);
    ExpectFileDialog({});
    slides->LoadSlides();
    EXPECT_EQ(closed.count(), 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The keys of the keyboard typed on the show come by the responders' road, each logged with its name and what it did:
// its own step and close it, and the others go to the window it stands for as that window's keyboard reads them. With
// no window to stand for, the keyboard does not reach it.
TEST(SlideShow, TakesItsKeysOnTheRespondersRoadAndGivesTheRestToTheWindowItStandsFor) {
    KeyedBar bar;
    const DebugLogFile& log = bar.log;
    QTemporaryDir folder;
    DrivenScheduler time;
    // The pointer becomes null when the window deletes itself, which the end of the test waits
    // for.
    const QPointer<SlideShowWindow> slides = new SlideShowWindow(folder.path(), time);
    slides->SetPressForwarding(bar.Forward(), &bar);
    slides->ShowSlides(WritePdf(folder.filePath(u"lesson.pdf"_qs), 3), 300);
    slides->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(slides));
    const auto type = [&](Qt::Key key) { bar.Type(*slides, key); };
    const struct {
        Qt::Key Key;
        int Page;
        const char* Logged;
    } steps[] = {
        {Qt::Key_Right, 1, "Acted Input: Wand = 0, Key = 383 (Right) by frmPowerPoint"},
        {Qt::Key_PageDown, 2, "Acted Input: Wand = 0, Key = 0 (Page Down) by frmPowerPoint"},
        {Qt::Key_PageUp, 1, "Acted Input: Wand = 0, Key = 0 (Page Up) by frmPowerPoint"},
        {Qt::Key_Left, 0, "Acted Input: Wand = 0, Key = 381 (Left) by frmPowerPoint"},
        {Qt::Key_Left, 0, "Refused Input: Wand = 0, Key = 381 (Left) by frmPowerPoint, no slide to step back to"},
        {Qt::Key_Q, 0, "Refused Input: Wand = 0, Key = 0 (Q) by frmPowerPoint, a key that neither the slide show nor"},
        {Qt::Key_Up, 0, "Refused Input: Wand = 0, Key = 372 (Up) by frmPowerPoint, a key that neither"},
    };
    for (const auto& [key, page, logged] : steps) {
        type(key);
        EXPECT_EQ(slides->Page(), page) << logged;
        EXPECT_TRUE(log.Text().contains(QLatin1String(logged))) << logged << "\n" << log.Text().toStdString();
    }
    EXPECT_TRUE(bar.Taken.empty()) << "the show's own keys, and those nobody uses, stay with it";
    // The bar's keys, as its keyboard gives them: Backspace is its Clear, Space its Enter.
    for (const Qt::Key key : {Qt::Key_3, Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Minus})
        type(key);
    EXPECT_EQ(bar.Taken,
              (std::vector{ResponderKey::Key3, ResponderKey::Clear, ResponderKey::Enter, ResponderKey::Minus}));
    EXPECT_TRUE(
        log.Text().contains(u"Acted Input: Wand = 0, Key = 0 (Backspace) by frmPowerPoint to frmActivityBar"_qs))
        << log.Text().toStdString();
    EXPECT_EQ(slides->Page(), 0) << "Space goes to the bar, as Enter";

    bar.Taken.clear();
    // Taking the window away cuts off the show's own keys too: Right no longer turns the page.
    slides->SetPressForwarding({}, nullptr);
    type(Qt::Key_Right);
    type(Qt::Key_3);
    EXPECT_EQ(slides->Page(), 0) << "standing for no window";
    EXPECT_TRUE(bar.Taken.empty());
    // The window is given back first, as otherwise Esc would not reach the show either.
    slides->SetPressForwarding(bar.Forward(), &bar);
    type(Qt::Key_Escape);
    // The window is deleted some time after it closes, so the test lets events run until the
    // pointer is null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slides.isNull(); }));
    EXPECT_TRUE(log.Text().contains(u"Acted Input: Wand = 0, Key = 0 (Esc) by frmPowerPoint"_qs));
}

// The page that owns the show may go while one of the show's questions is open, as when a wait elsewhere in the
// program lets the flow go on: the question then comes back unanswered, and nothing of the show is touched again.
TEST(SlideShow, GoesWithItsPageWhileOneOfItsQuestionsIsOpen) {
    QTemporaryDir folder;
    const QString pdf = WritePdf(folder.filePath(u"lesson.pdf"_qs), 2);
    // It has the ending of a PDF but no pages, so opening it leads to the failure message.
    QFile broken(folder.filePath(u"broken.pdf"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no pages");
    broken.close();
    DrivenScheduler time;
    enum class Open { EndShow, ChooseFile, Failure };
    // Each case stops LoadSlides at another question: whether to end the running show, which file
    // to open, and the message that a file could not be opened. Only the first starts with a show
    // running.
    for (const Open open : {Open::EndShow, Open::ChooseFile, Open::Failure}) {
        SCOPED_TRACE(static_cast<int>(open));
        const QPointer<QWidget> page = new QWidget;
        // The show is a child of the page, so deleting the page deletes the show as well.
        auto* slides = new SlideShowWindow(folder.path(), time, page);
        slides->ShowSlides(open == Open::EndShow ? pdf : QString(), 300);
        // Deletes the page from within the open question. LoadSlides then goes on in a window that
        // no longer exists, so after the question it may not use any member.
        const auto closePage = [page](QWidget&) { delete page.data(); };
        if (open == Open::ChooseFile)
            ExpectModal(u"frmFileDialog"_qs, closePage);
        if (open == Open::Failure)
            ExpectFileDialog(broken.fileName());
        if (open != Open::ChooseFile)
            ExpectModal(u"frmMsgBox"_qs, closePage);
        slides->LoadSlides();
        // A null pointer also proves that the question did come up, since nothing else deletes the
        // page.
        EXPECT_FALSE(page);
    }
}

TEST(SlideShow, ConvertsAPresentationOrSaysWhyNot) {
    QTemporaryDir folder;
    const QString pdf = WritePdf(folder.filePath(u"made.pdf"_qs), 3);
    const QString presentation = folder.filePath(u"talk.ppt"_qs);
    QFile file(presentation);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not really");
    file.close();
    // A stand-in for the office suite: writes the PDF where it is asked to.
    const QString converter = folder.filePath(u"convert"_qs);
    QFile script(converter);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script skips its arguments up to --outdir, makes the folder named after it and copies
    // the ready PDF there as talk.pdf, the name of talk.ppt with its ending changed.
    script.write(QStringLiteral("#!/bin/sh\nwhile [ \"$1\" != --outdir ]; do shift; done\nmkdir -p \"$2\"\n"
                                "cp '%1' \"$2/talk.pdf\"\n")
                     .arg(pdf)
                     .toUtf8());
    script.close();
    // The converter is started as a program, so the file needs the right to be executed.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    DrivenScheduler time;
    SlideShowWindow slides(folder.path(), time);
    // This window is a local variable and must not delete itself when it closes.
    slides.setAttribute(Qt::WA_DeleteOnClose, false);
    slides.SetConverter(converter);
    QSignalSpy opened(&slides, &SlideShowWindow::Opened);
    slides.ShowSlides(presentation, 0);
    // The converter runs as a process of its own, so the result arrives later, through the event
    // loop.
    ASSERT_TRUE(opened.wait(10'000));
    // Three pages, as in made.pdf, show that the converter's output was opened.
    EXPECT_EQ(slides.PageCount(), 3);

    // Without a converter a presentation fails at once with a message, and no show is running
    // afterwards.
    slides.SetConverter({});
    ExpectMessage(u"Could not open file: "_qs);
    slides.OpenPresentation(presentation);
    EXPECT_FALSE(slides.ShowRunning());
    ExpectMessage(u"Could not open file: "_qs);
    slides.OpenPresentation(folder.filePath(u"missing.pdf"_qs));
    ExpectMessage(u"Could not open file: "_qs);
    // This is talk.pdf beside the presentation: the converted copy is not to be found there.
    slides.OpenPresentation(presentation.chopped(3) + u"pdf"_qs);

    // A converter that never ends is given up after two minutes.
    QFile hanging(converter);
    // Rewriting the file in place keeps its permissions, so it can still be executed.
    ASSERT_TRUE(hanging.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // With exec the shell becomes the sleep itself, so ending the one process leaves nothing
    // running behind it.
    hanging.write("#!/bin/sh\nexec sleep 600\n");
    hanging.close();
    slides.SetConverter(converter);
    slides.OpenPresentation(presentation);
    ASSERT_TRUE(slides.Converting());
    QTest::qWait(200);
    EXPECT_TRUE(slides.Converting()) << "the time is the scheduler's";
    ExpectMessage(u"Could not open file: The presentation could not be converted for showing."_qs);
    // Forgets the signal of the first conversion, so the spy holds only what comes from here on.
    opened.clear();
    // These are the two minutes in milliseconds. Opened is sent for a failure too, and it comes
    // through the event loop after the time has moved on, so it is waited for.
    time.Advance(120'000);
    ASSERT_TRUE(opened.wait(10'000));
    EXPECT_FALSE(slides.Converting());
}

// Only where the office suite is installed: a presentation of its own format is shown page by page.
TEST(SlideShow, ShowsAPresentationThroughTheInstalledOfficeSuite) {
    if (SlideShowWindow::FindConverter().isEmpty())
        GTEST_SKIP() << "no office suite is installed";
    QTemporaryDir folder;
    const QString presentation = folder.filePath(u"cells.fodp"_qs);
    QFile file(presentation);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A presentation as a single XML file with two draw:page elements, which must come out as two
    // pages.
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2"
  office:mimetype="application/vnd.oasis.opendocument.presentation"><office:body><office:presentation>
<draw:page draw:name="one"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm">
  <draw:text-box><text:p>The cell wall</text:p></draw:text-box></draw:frame></draw:page>
<draw:page draw:name="two"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm">
  <draw:text-box><text:p>The nucleus</text:p></draw:text-box></draw:frame></draw:page>
</office:presentation></office:body></office:document>
)");
    file.close();
    DrivenScheduler time;
    SlideShowWindow slides(folder.path(), time);
    slides.setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy opened(&slides, &SlideShowWindow::Opened);
    slides.ShowSlides(presentation, 400);
    // A real program needs real time, so the wait is long. The scheduler is not advanced, so the
    // window's own time limit cannot run out meanwhile.
    ASSERT_TRUE(opened.wait(120'000));
    // The signal's first argument tells whether the file was opened.
    EXPECT_EQ(opened.first().first().toBool(), true);
    EXPECT_EQ(slides.PageCount(), 2);
    Screenshot(slides, u"slide-show-converted"_qs);
    slides.NextSlide();
    EXPECT_EQ(slides.Page(), 1);
}

}  // namespace
