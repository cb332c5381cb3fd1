#pragma once

#include <vector>

#include "platform/animation/scene_player.h"

/// Where a car's speeds stand on the track: in the room after the car where they fit (`after`, in pixels), else in
/// the room before it where they fit there, else in the larger room with the text made smaller (`Scale`) to fit it,
/// so that neither the finish line nor the start cuts them. `width` is the text's at its own size.
struct SpeedsPlace {
    bool BeforeTheCar = false;
    double Scale = 1;
};
[[nodiscard]] SpeedsPlace PlaceSpeeds(double after, double before, double width);

/// The race between two questions: a track seen from above with up to ten cars, each moving from where it stood to
/// where it stands now, its speeds beside it, the lap, the hazard that hit a team and the caution flag before the
/// finish. It takes "qyl_addPlayer" (car, old and new position as fractions of the race, average and question mph)
/// once per team, "qyl_showHazard" (team from 0, speed lost), "qyl_showCaution" and "qyl_startRace" (laps,
/// questions); the last two answer "qyl_onComplete" when their sequence is over. After a run its cars stand where it
/// left them until the next run adds its own.
class RaceScene final : public Scene {
public:
    /// How long the caution flag and a run take, in milliseconds.
    static constexpr int kCautionTime = 1500;
    static constexpr int kRunTime = 3000;

    explicit RaceScene(Scheduler& time) : time_(time) {}

    void Take(const SceneCall& call) override;
    void Paint(QPainter& painter, QRectF area) const override;
    [[nodiscard]] double Aspect() const override { return 4.0 / 3.0; }

    struct Player {
        int Car = 0;
        double From = 0;
        double To = 0;
        int AverageMph = 0;
        int QuestionMph = 0;
    };
    [[nodiscard]] const std::vector<Player>& Players() const { return players_; }
    [[nodiscard]] bool IsRunning() const { return run_.IsActive(); }

private:
    void Step();
    void Finish();
    /// How far the run has gone, 0 to 1.
    [[nodiscard]] double Progress() const;

    Scheduler& time_;
    std::vector<Player> players_;
    bool finished_ = false;
    int hazardTeam_ = -1;
    double hazardLoss_ = 0;
    bool caution_ = false;
    int laps_ = 0;
    int questions_ = 0;
    qint64 started_ = 0;
    Timer run_;
    Timer caution_timer_;
};
