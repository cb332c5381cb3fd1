#pragma once

#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "game/play/ui/question_viewer.h"
#include "platform/system/scheduler.h"
#include "responders/answer_press.h"

class CourseDatabase;
class Game;
class RoomBeside;

/// One row per question asked so far of a sequence game with the share of the class that answered it correctly and the
/// share that left it out, which follow the answers that come while the window stands; the teacher moves a highlight
/// over them with the remote, and can show each student's score.
class QuestionResultsWindow : public QWidget, public PressTarget {
    Q_OBJECT

public:
    static constexpr int kRows = 7;

    QuestionResultsWindow(const CourseDatabase& course, Game& game, int teacherKeypad, ViewerController* bar,
                          QWidget* parent = nullptr);

    /// Back to question 1 and shows the window, with each student's score when `perStudent`. The caller saves the
    /// session with its results first.
    void ShowQuestionResults(bool maximise, bool perStudent);
    /// Keeps the rows and the students' scores beside `window` (such as the on-screen remote) wherever it stands; null
    /// for none.
    void MakeRoomFor(QWidget* window);
    /// The part of the window that the rows and the students' scores take.
    [[nodiscard]] QRect ResultsArea() const;
    /// The place, from 1, of the highlighted question.
    [[nodiscard]] int SelectedResult() const { return PlaceAt(selected_); }
    /// One question on; false at the last, where nothing moves.
    bool ScrollResultsDown();
    /// One question back; false at the first.
    bool ScrollResultsUp();
    /// What a teacher's key that the activity bar passes on did here.
    struct Input {
        std::optional<ResponderKey> PassedOn;  ///< The key that the bar must act on itself (Left, Enter, Right).
        QString Unchanged;  ///< Why the key changed nothing here; empty when it did or was passed on.
    };
    Input HandleInput(ResponderKey key);
    void ShowStudentResults();
    void HideStudentResults();
    /// Tells how many of the game's places, from the first, the game has asked, as its own logic counts them: the rows
    /// stop there, and a student's score counts only the questions among them, so that a place still to come, even one
    /// that came with answers from an earlier lesson, is neither listed nor counted. Without it the count is read from
    /// the places' answers. `asked` must stay callable while the window is shown.
    void CountAskedBy(std::function<int()> asked) { asked_ = std::move(asked); }
    /// For a game that may pass places by without asking them (a poll): tells which places it has asked, from 1 and in
    /// order. The rows list those alone, each under its own number, in place of CountAskedBy's first places.
    /// `places` must stay callable while the window is shown.
    void ListAskedBy(std::function<std::vector<int>()> places) { listed_ = std::move(places); }
    /// Tells which place's answering is still open, 0 when none: its row says so in place of its share correct, and
    /// gives only its share still to answer; the students' scores leave it out until it has closed. `open` must stay
    /// callable while the window is shown.
    void ShowOpenBy(std::function<int()> open) { open_ = std::move(open); }
    /// Lets the teacher's Enter open the highlighted question again on the race's or tug of war's screen, once that
    /// game has finished; the window closes half a second later, as `scheduler` counts. Other games, or no call,
    /// ignore the key. `scheduler` outlives the window.
    void SetReview(std::function<void(int question)> review, Scheduler& scheduler) {
        review_ = std::move(review);
        scheduler_ = &scheduler;
    }
    /// A question was handed to the game's screen for review since the window was last shown.
    [[nodiscard]] bool ReviewRequested() const { return reviewRequested_; }
    /// The teacher's 1 asked for the grade chart, as it does on the statistics menu: the window has closed for it,
    /// and its opener shows the chart rather than the menu.
    [[nodiscard]] bool GradeChartAsked() const { return gradeChartAsked_; }
    /// Told as the teacher's 1 asks for the grade chart, before the window closes; for an opener that does not wait on
    /// the window.
    void OnGradeChartAsked(std::function<void()> asked) { onGradeChartAsked_ = std::move(asked); }

    PressResult TakePress(const AnswerPress& press) override;
    /// Once a question has gone to the game's screen for review the window only waits out its half second: a key
    /// pressed meanwhile is meant for the question on review, and waits until the window has gone.
    [[nodiscard]] bool Closing() const override { return reviewRequested_ && isVisible(); }
    /// The keyboard stands for the teacher's remote, as on the bar: by the keyboard's road while the window is on top
    /// of the stack, or while it stands beside the bar or the screen it was opened over.
    [[nodiscard]] int KeyboardPresses() const override;
    [[nodiscard]] QObject* StandsBeside() const override;

    [[nodiscard]] QLabel& Percents(int row) const { return *rows_[row].Percents; }
    [[nodiscard]] QLabel& Text(int row) const { return *rows_[row].Text; }
    [[nodiscard]] QWidget& Row(int row) const { return *rows_[row].Box; }
    [[nodiscard]] QWidget& StudentPanel() const { return *students_; }
    /// The line under the rows that says which questions they show of how many, and whether more stand above or
    /// below; hidden when all fit.
    [[nodiscard]] QLabel& MoreLine() const { return *more_; }
    /// The line that stands in place of the rows while no question has been asked.
    [[nodiscard]] QLabel& NothingAskedLine() const { return *nothingAsked_; }
    /// The line that stands in place of the students' scores while no question has been given.
    [[nodiscard]] QLabel& NoScoresLine() const { return *noScores_; }
    /// The students' lines as listed, best first.
    [[nodiscard]] QStringList StudentLines() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct ResultRow {
        QWidget* Box = nullptr;
        QLabel* Number = nullptr;
        QLabel* Percents = nullptr;
        QLabel* Text = nullptr;
        /// The question's text as a whole; the label shows what fits of it.
        QString Whole;
        /// The row's question has one answer or none, and so no share of right answers.
        bool FreeResponse = false;
    };
    /// Sets the row's text as large as fits, from its design size grown by `scale`.
    static void FitRowText(ResultRow& row, double scale);
    void FillRows();
    /// Lays the students' list over the results' area, at the size the window has now, and shows it.
    void LayOutStudentResults();
    void FillRow(int row, int question);
    /// The row's share of right answers and of those left out, as the class has answered so far.
    [[nodiscard]] QString PercentsOf(int question, bool freeResponse) const;
    void FollowAnswers();
    void SelectRow(int row);
    void PlaceRows();
    void ShowMoreLine();
    /// How many rows the questions asked take.
    [[nodiscard]] int QuestionCount() const;
    /// The place shown in the row-th entry of the list (from 1); 0 past its end.
    [[nodiscard]] int PlaceAt(int row) const;
    /// Why the highlighted question cannot be reviewed now; empty when it can.
    [[nodiscard]] QString ReviewRefusal() const;
    void ReviewSelected();

    const CourseDatabase& course_;
    Game& game_;
    int teacherKeypad_;
    ViewerController* bar_;
    int top_ = 1;
    int selected_ = 1;
    std::function<void(int)> review_;
    std::function<int()> asked_;
    std::function<std::vector<int>()> listed_;
    std::function<int()> open_;
    Scheduler* scheduler_ = nullptr;
    Timer closing_;
    bool reviewRequested_ = false;
    bool gradeChartAsked_ = false;
    std::function<void()> onGradeChartAsked_;
    std::array<ResultRow, kRows> rows_{};
    QLabel* more_;
    QLabel* nothingAsked_;
    QWidget* students_;
    QLabel* noScores_;
    RoomBeside* room_;
    std::vector<QLabel*> studentLines_;
};
