#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "game/flow/game_screen_calls.h"
#include "game/flow/screens.h"
#include "game/timeline/timeline_layout.h"
#include "game/timeline/timeline_test.h"
#include "platform/system/scheduler.h"
#include "responders/answer_press.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/message_box_presses.h"

class GameWorkspace;
class GradeDistributionWindow;
class QLabel;
class QPushButton;
class ResponderProgram;
class RoomBeside;
class ScreenHost;
class WindowStack;

/// The timeline test's window: the progress board, one column per question with a numbered circle for every student
/// on it, and after the end the results views, one cell per question or per student. It draws what its TimelineTest
/// holds and hands it every press and click.
class TimelineScreen : public QWidget,
                       public PressTarget,
                       public StudentPressesBeneath,
                       public TimelineView,
                       public KeptInSight {
    Q_OBJECT

public:
    struct Calls {
        /// The screen has closed: the main menu, or the set-up for a late sign-in.
        NextScreen Next;
        /// Writes the session; `force` writes the results whatever the mode.
        std::function<void(bool force)> SaveSession;
        std::function<int(const std::vector<std::pair<QString, ResponderKey>>&)> ShowMenu;
        std::function<void()> ShowGuide;
        /// Shows the on-screen remote, or hides it when it is shown.
        std::function<void()> ToggleOnScreenRemote;
        std::function<bool()> ServerRunning;
        /// Makes the grade distribution over the saved session; null where there is none.
        std::function<GradeDistributionWindow*(QWidget* parent)> MakeDistribution;
    };

    /// The workspace and its game must outlive the screen.
    TimelineScreen(GameWorkspace& workspace, std::unique_ptr<TimelineQuestions> questions, Calls calls,
                   QWidget* parent = nullptr);
    ~TimelineScreen() override;

    void Start();
    [[nodiscard]] TimelineTest& Test() { return *test_; }
    [[nodiscard]] const TimelineTest& Test() const { return *test_; }
    /// The calls, for those that need the screen made first.
    [[nodiscard]] Calls& Hooks() { return calls_; }
    /// What the kit calls to hold the test's clocks (only HoldClocks is filled); lives as long as the screen.
    [[nodiscard]] GameScreenCalls& ClockCalls() { return clockCalls_; }
    [[nodiscard]] bool IsClosed() const { return closed_; }
    /// The board's or the results' places, at the design size: they are drawn `Scale()` times as large.
    [[nodiscard]] const BoardLayout& Layout() const { return layout_; }
    /// How much the board or the results grow on a screen larger than the design size: as the screen allows, as long
    /// as they still fit it as they do at the design size.
    [[nodiscard]] double Scale() const { return scale_; }
    /// What heads a student's results: the student's name where the class has names, else "Wand" and the keypad.
    [[nodiscard]] QString StudentHeading(int keypad) const;
    [[nodiscard]] QPushButton* Button(int n) const { return buttons_[n]; }
    /// Keeps the board and the results beside `window` (such as the on-screen remote) wherever it stands; null for
    /// none.
    void MakeRoomFor(QWidget* window);
    /// The part of the screen that the board, or the results with their title and keys, take.
    [[nodiscard]] QRect PlayArea() const;
    /// Where a student's circle shows on the board, in the window's pixels; empty when it shows on none.
    [[nodiscard]] QRect CircleRect(int keypad) const;

    // PressTarget
    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override;
    /// The keyboard is keypad 0, the teacher's only while his remote has number 0; a click on the test is his whichever
    /// number it has.
    [[nodiscard]] DeskPresses ReadsDeskPressesAs() const override { return DeskPresses::KeypadZero; }

    // StudentPressesBeneath: under a window of the teacher's the class goes on with the test, each at his own pace;
    // once it has ended their keys count no more.
    PressResult TakeStudentPress(const AnswerPress& press) override;

    // KeptInSight: a notice over the board, as of a receiver lost, leaves every student's circle in sight, which says
    // where he stands and whether his key was taken.
    [[nodiscard]] std::vector<const QWidget*> KeptInSightWidgets() const override { return {}; }
    [[nodiscard]] std::vector<QRect> KeptInSightAreas() const override;

    // TimelineView
    void Redraw() override;
    int ShowMenu(const std::vector<std::pair<QString, ResponderKey>>& items) override;
    EndChoice AskShowResults() override;
    bool ConfirmExit() override;
    void SaveSession(bool force) override;
    void ShowGradeDistribution() override;
    void CloseGradeDistribution() override;
    void Close(bool lateSignIn) override;
    void ShowGuide() override;
    [[nodiscard]] bool MoreResultsBelow() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    void PlaceResultControls();
    [[nodiscard]] QRect Surface() const;
    /// The results views' title and key strip, grown with the screen.
    [[nodiscard]] int TitleHeight() const;
    [[nodiscard]] int BottomHeight() const;
    /// What the board shows, from which its picture is drawn: the picture is drawn again only where this changes, so
    /// that a frame in which one student moved on, or a circle flashed, draws and copies to the screen only the few
    /// pixels about those circles, and a frame that paints the board more than once only copies it.
    struct ShownCircle {
        QRect Place;  ///< At the design size.
        QColor Fill, Text;
        int Keypad = 0;
        friend bool operator==(const ShownCircle&, const ShownCircle&) = default;
    };
    struct ShownColumn {
        QRect Place;
        QColor Fill, Label;
        friend bool operator==(const ShownColumn&, const ShownColumn&) = default;
    };
    struct ShownBoard {
        QSize Size;
        qreal Ratio = 0;
        QPoint Origin;
        double Scale = 0;
        std::vector<ShownColumn> Columns;
        int Diameter = 0;
        std::vector<ShownCircle> Circles;
        friend bool operator==(const ShownBoard&, const ShownBoard&) = default;
        /// Drawn at the same size and scale, so that only what stands on it may differ.
        [[nodiscard]] bool SameGroundAs(const ShownBoard& other) const {
            return Size == other.Size && Ratio == other.Ratio && Origin == other.Origin && Scale == other.Scale &&
                   Diameter == other.Diameter;
        }
    };
    [[nodiscard]] ShownBoard BoardShown() const;
    /// Each student's circle on the board, by his keypad, in the window's pixels; none while the results show.
    [[nodiscard]] std::vector<std::pair<int, QRect>> CirclesOnScreen() const;
    /// Brings the board's picture up to what the board shows, and returns the part of the window that changed.
    QRegion RefreshBoard();
    /// Shows on the window what changed on the board, or anything else drawn again.
    void ShowChange();
    void PaintBoard(class QPainter& painter, const QRegion& exposed);
    /// The picture's pixels that `board` changes from what the picture shows: all of them when it is drawn at
    /// another size or scale.
    [[nodiscard]] QRegion ChangedPixels(const ShownBoard& board) const;
    /// Draws `board` again in the picture's `pixels`, exactly as drawing all of it would: the columns and circles
    /// that reach into them are drawn there, in their order, and nothing outside them is touched.
    void DrawBoard(const ShownBoard& board, const QRegion& pixels);
    /// A circle's disc and outline, in the picture's pixels, drawn once for each fill and for each fraction of a pixel
    /// at which it stands: many times over, its curved edges cost most of the board.
    const QImage& CircleFace(const QColor& fill, int diameter, double scale, QPointF fraction);
    void PaintResults(class QPainter& painter);
    void PaintStats(class QPainter& painter, const QRect& place, const ResultCounts& counts, bool blank);
    [[nodiscard]] int CellCount() const;

    GameWorkspace& workspace_;
    Calls calls_;
    std::unique_ptr<TimelineQuestions> questions_;
    std::unique_ptr<TimelineTest> test_;
    QLabel* title_ = nullptr;
    QWidget* bottom_ = nullptr;
    std::array<QPushButton*, 5> buttons_{};
    double keyPoints_ = 0;  ///< The keys' text at the design size.
    QPointer<GradeDistributionWindow> distribution_;
    RoomBeside* room_ = nullptr;
    BoardLayout layout_;
    double scale_ = 1;
    /// The fonts of every paint, held so that Qt keeps them loaded: a program that has shown many sizes of text, as
    /// a game's questions are fitted, has Qt drop the fonts that nothing holds, and loading one costs more than a
    /// board.
    QFont labelFont_;
    QFont statsFont_;
    QFont circleFont_;
    int circleFontDiameter_ = 0;
    ShownBoard boardShown_;
    QImage boardPicture_;
    /// Whether the window last showed the board, rather than the results.
    bool boardOnWindow_ = false;
    std::map<std::tuple<QRgb, int, double, double, double>, QImage> circleFaces_;
    GameScreenCalls clockCalls_;
    Timer flash_;
    Timer autosave_;
    bool closed_ = false;
};

/// Shows the timeline test of the workspace's game on the program's window.
void ShowTimelineScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                        NextScreen next);
