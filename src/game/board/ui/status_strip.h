#pragma once

#include <QLabel>

#include <array>

#include "game/board/ui/board_button.h"
#include "game/board/ui/twip_panel.h"
#include "platform/system/scheduler.h"

/// The strip beneath an open question: the question's status line or the line naming who must answer, the blinking
/// next-step mark, the pause caption and one small button per team with its token and score.
class StatusStrip : public TwipPanel {
    Q_OBJECT

public:
    StatusStrip(Scheduler& time, QWidget* parent = nullptr);

    /// One row of five buttons for up to five teams, or ten narrow ones.
    void SetTeamCount(int teams);
    [[nodiscard]] BoardButton& TeamButton(int team) const;

    void ShowQuestStatus(const QString& text, const QColor& back, const QColor& textColor, bool blink);
    void ShowBuzzedInStatus(const QString& text, const QColor& back, const QColor& textColor, bool blink);
    /// The pause caption over the lines, or gone with the buzzed-in line as it was.
    void ShowPaused(bool paused, const QString& caption);
    /// The key that each team buzzes with at one keyboard, in the corner of its button, from team 1, in the row of
    /// five or of ten narrow buttons alike; an empty name shows none.
    void ShowBuzzerKeys(const QStringList& names);
    [[nodiscard]] QLabel* BuzzerKeyLabel(int team) const;

    [[nodiscard]] QLabel& QuestStatus() const { return *questStatus_; }
    [[nodiscard]] QLabel& BuzzedInStatus() const { return *buzzedIn_; }
    [[nodiscard]] QLabel& NextStepMark() const { return *mark_; }
    [[nodiscard]] QLabel& PausedCaption() const { return *paused_; }
    [[nodiscard]] bool IsBlinking() const { return blink_.IsActive(); }

signals:
    void TeamClicked(int team);
    void Pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShowLine(QLabel& line, const QString& text, const QColor& back, const QColor& textColor);
    void StartBlink(bool blink);
    void PlaceLines();
    QLabel* MakeKeyLabel(const QString& name, const QRectF& twips);

    Scheduler& time_;
    QLabel* questStatus_;
    QLabel* buzzedIn_;
    QLabel* mark_;
    QLabel* paused_;
    std::array<BoardButton*, 5> teams_{};
    std::array<QLabel*, 5> keys_{};
    std::array<BoardButton*, 10> teams10_{};
    std::array<QLabel*, 10> keys10_{};
    QStringList buzzerKeys_;
    QWidget* teams10Box_;
    bool twoRows_ = false;
    bool buzzWasVisible_ = false;
    Timer blink_;
};
