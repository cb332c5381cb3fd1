#pragma once

#include <QLabel>
#include <QPushButton>

#include "game/board/ui/board_button.h"
#include "game/board/ui/twip_panel.h"

class CountdownClock;
class CountdownView;
class QuestionPanel;

/// The question display: a header with the question's category and value, its clock, the teacher's advance and pause
/// buttons and a small status caption, and the question panel beneath.
class QuestionDisplay : public TwipPanel {
    Q_OBJECT

public:
    QuestionDisplay(CountdownClock& questionClock, QWidget* parent = nullptr);

    [[nodiscard]] QuestionPanel& Panel() const { return *panel_; }
    [[nodiscard]] BoardButton& CategoryCaption() const { return *category_; }
    [[nodiscard]] BoardButton& ValueCaption() const { return *value_; }
    [[nodiscard]] QPushButton& Continue() const { return *continue_; }
    [[nodiscard]] QPushButton& Pause() const { return *pause_; }
    [[nodiscard]] QLabel& SmallStatus() const { return *status_; }
    [[nodiscard]] QWidget& Clock() const;
    [[nodiscard]] QLabel& FreeResponseMark() const { return *freeResponse_; }
    [[nodiscard]] QLabel& PauseBand() const { return *pauseBand_; }
    /// The picture beside the clock: a lock while the clock runs, a clock while it is paused; none hides it.
    void ShowClockState(bool shown, bool running);

    /// The pause's caption in the band between the question and the bottom strip, for a pause that the strip standing
    /// at the foot cannot show; an empty caption hides the band.
    void ShowPauseBand(const QString& caption);

    /// Sizes the question panel to the display, leaving room at the foot for the status strip.
    void SizeQuestionPanel();

signals:
    void RightClicked();
    void Pressed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QuestionPanel* panel_;
    BoardButton* category_;
    BoardButton* value_;
    QPushButton* continue_;
    QPushButton* pause_;
    QLabel* status_;
    QLabel* state_;
    QLabel* freeResponse_;
    QLabel* pauseBand_;
    CountdownView* clock_;
};
