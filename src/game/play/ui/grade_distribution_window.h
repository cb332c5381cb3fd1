#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "game/play/grade_bands.h"
#include "game/play/ui/question_viewer.h"
#include "responders/answer_press.h"

class CourseDatabase;
class Game;
class RoomBeside;

/// How the scores of the class spread over thirteen bands, one bar each, after or during a sequence game. Beside the
/// activity bar it takes no input of its own: presses go to the bar, and the teacher's keys close it. Closing only
/// hides it, as the statistics menu runs it on the window stack as a local; a caller that makes it on the heap and lets
/// it go sets `Qt::WA_DeleteOnClose` itself.
class GradeDistributionWindow : public QWidget, public PressTarget {
    Q_OBJECT

public:
    /// `teacherKeypad` is the teacher's remote; `bar` the activity bar, null when the game runs without it.
    GradeDistributionWindow(const CourseDatabase& course, Game& game, int teacherKeypad, ViewerController* bar,
                            QWidget* parent = nullptr);

    /// Tells how many of the game's places, from the first, the game has asked, as its own logic counts them: a score
    /// counts only the questions among them. Without it every place that somebody answered counts. `asked` must stay
    /// callable while the window is shown.
    void CountAskedBy(std::function<int()> asked) { asked_ = std::move(asked); }
    /// For a game that may pass places by without asking them (a poll): tells which places it has asked, from 1, in
    /// place of CountAskedBy's first places; a score counts only the questions among them, whatever answers the places
    /// passed by hold. `places` must stay callable while the window is shown.
    void ListAskedBy(std::function<std::vector<int>()> places) { listed_ = std::move(places); }
    /// Tells which place's answering is still open, 0 when none: the scores leave it out until it has closed.
    /// `open` must stay callable while the window is shown.
    void ShowOpenBy(std::function<int()> open) { open_ = std::move(open); }
    /// Counts the scores again from the stored session, which the caller saves with its results first, and shows the
    /// window.
    void ShowDistribution(bool maximise);
    [[nodiscard]] const std::array<GradeBand, 13>& Bands() const { return bands_; }
    /// What the chart says in place of its bars while the game has given no question.
    static const QString kNothingGiven;
    static const QString kFirstStillOpen;
    /// Whether it says so now.
    [[nodiscard]] bool SaysNothingGiven() const { return nothingGiven_; }
    /// The pixel size the bands' names were last drawn in; 0 before the chart is drawn.
    [[nodiscard]] int LabelPixels() const { return labelPixels_; }
    /// Keeps the chart beside `window` (such as the on-screen remote) wherever it stands; null for none. A chart shown
    /// in a window of its own, not maximised, also opens beside an on-screen remote, as the teacher's other windows do.
    void MakeRoomFor(QWidget* window);
    /// The part of the window that the title, the bars and their names take: clear of a window that stands over it,
    /// as the on-screen remote, and of a widget laid on it, as a notice to the class.
    [[nodiscard]] QRect ChartArea() const;

    PressResult TakePress(const AnswerPress& press) override;
    /// The keyboard stands for the teacher's remote, as on the bar: by the keyboard's road while the chart is on top of
    /// the stack, or while it stands beside the poll's bar or the timeline test it was opened over, which pass the
    /// chart's keys to it.
    [[nodiscard]] int KeyboardPresses() const override;
    [[nodiscard]] QObject* StandsBeside() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    /// Moved clear of a window over it, as beside the on-screen remote, the chart takes the room it has now.
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// A widget laid on the chart, as a notice, has it drawn again as it comes, goes or moves.
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool IsQuickTest() const;

    const CourseDatabase& course_;
    Game& game_;
    int teacherKeypad_;
    ViewerController* bar_;
    RoomBeside* room_;
    QPointer<QWidget> beside_;
    bool openedBeside_ = false;
    std::function<int()> asked_;
    std::function<std::vector<int>()> listed_;
    std::function<int()> open_;
    std::array<GradeBand, 13> bands_{};
    bool nothingGiven_ = false;
    bool firstStillOpen_ = false;
    int labelPixels_ = 0;
};
