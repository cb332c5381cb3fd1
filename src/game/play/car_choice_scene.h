#pragma once

#include <QColor>

#include <algorithm>
#include <array>

#include "platform/animation/scene_player.h"

/// The body colour of car 1 to 10, as the choice and the race draw it.
[[nodiscard]] QColor CarColor(int car);

/// The racing game's choice of cars: ten drivers on a grid, a cursor, and the team now choosing. Each team in turn
/// takes a driver nobody holds, by the cursor keys and select, by number or by a click. For each choice the scene
/// calls "qyl_carChosen" (team, car 1 to 10); it announces the choosing team with "qyl_setTeam" and, once every team
/// has a car, calls "qyl_onComplete". "qyl_selectCharacter" with a team and a car gives that team the car out of turn,
/// when both are free; with a team and 0 it takes the team's car back, and that team chooses in its turn again.
/// "qyl_chooseByNumber" ends the turns: no team works the grid and no cursor shows, and each team still without a car
/// takes one by its number, until every team has one.
class CarChoiceScene final : public Scene {
public:
    static constexpr int kCars = 10;

    void Take(const SceneCall& call) override;
    void Click(QPointF point, QRectF area) override;
    void Paint(QPainter& painter, QRectF area) const override;
    /// The scene takes all the room it is given; the cars keep their shape within it.
    [[nodiscard]] double Aspect() const override { return 0; }

    /// The team whose turn it is on the grid; 0 for none, as while the teams choose by number or once all have cars.
    [[nodiscard]] int ChoosingTeam() const { return team_; }
    /// What the grid tells the class above the cars: whose turn it is, that the teams choose by number, or that they
    /// are ready. Empty before the teams are known.
    [[nodiscard]] QString Title() const;
    /// The car the cursor frames, from 1; while a team chooses, one that nobody holds.
    [[nodiscard]] int Cursor() const { return cursor_; }
    /// The team holding car c from 1, or 0.
    [[nodiscard]] int HolderOf(int car) const { return holders_.at(car - 1); }
    /// The cars that nobody holds: the cursor has somewhere else to go only while there are two or more.
    [[nodiscard]] int FreeCars() const { return static_cast<int>(std::ranges::count(holders_, 0)); }

private:
    /// Moves the cursor `step` cars on, wrapping, and on past any car already taken.
    void MoveCursor(int step);
    void Choose(int car);
    void ChooseFor(int team, int car);
    void ClearTeam(int team);
    void NextTeam();
    [[nodiscard]] QRectF CarArea(int car, QRectF area) const;

    int teams_ = 0;
    int team_ = 0;
    int cursor_ = 1;
    bool finished_ = false;
    QString animation_;
    std::array<int, kCars> holders_{};
};
