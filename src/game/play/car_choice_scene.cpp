/*
 * Lets teams choose among ten cars, by cursor, click or number, and paints the grid showing which
 * team holds which car. Take turns named calls into changes of state and then asks for a repaint;
 * choices are recorded in holders_, indexed by car, and reported through Send. team_ is the team
 * whose turn it is, or 0 when no team has the turn, as when choosing by number or when all are
 * done. NextTeam passes the turn on and reports completion. Teams and cars count from 1, with 0 in
 * holders_ for a free car.
 */
#include "game/play/car_choice_scene.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

/// The body colours of the ten cars.
constexpr std::array<QRgb, CarChoiceScene::kCars> kCarColors{0xd32f2f, 0x1976d2, 0x388e3c, 0xfbc02d, 0x7b1fa2,
                                                             0xf57c00, 0x0097a7, 0xc2185b, 0x5d4037, 0x9e9e9e};
constexpr int kColumns = 5;
/// A car's cell keeps about this shape, width over height, however wide the room.
constexpr double kCellShape = 1.4;

void DrawCar(QPainter& painter, QRectF room, QColor body) {
    // The car keeps its shape in a room of any shape: in its middle, standing on the room's floor.
    const double h = std::min(room.height(), room.width() / 1.35);
    const double w = std::min(room.width(), h * 1.35);
    const QRectF box(room.left() + (room.width() - w) / 2, room.bottom() - h, w, h);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(box.left() + w * 0.08, box.top() + h * 0.45, w * 0.84, h * 0.25), h * 0.08, h * 0.08);
    shape.addRoundedRect(QRectF(box.left() + w * 0.3, box.top() + h * 0.3, w * 0.4, h * 0.2), h * 0.06, h * 0.06);
    painter.setPen(QPen(body.darker(160), 2));
    painter.setBrush(body);
    // The roof overlaps the body, and simplified() merges them into one outline; otherwise their
    // inner edges would be drawn and the overlap left unfilled.
    painter.drawPath(shape.simplified());
    painter.setBrush(Qt::black);
    const double wheel = h * 0.16;
    for (const double x : {0.25, 0.75})
        painter.drawEllipse(QPointF(box.left() + w * x, box.top() + h * 0.72), wheel, wheel);
}

}  // namespace

QColor CarColor(int car) {
    // Numbers outside 1 to 10 take the colour of the nearest car.
    return QColor::fromRgb(kCarColors.at(std::clamp(car, 1, CarChoiceScene::kCars) - 1));
}

void CarChoiceScene::Take(const SceneCall& call) {
    const SceneArguments& arguments = call.Arguments;
    if (call.Name == u"qyl_setNumTeams"_qs) {
        // No more teams than cars, so that every team can get one and the choosing can end.
        teams_ = std::clamp(static_cast<int>(WholeArgument(arguments, 0)), 0, kCars);
        holders_.fill(0);
        finished_ = false;
        animation_.clear();
        // Starting from 0 makes NextTeam begin its search at team 1.
        team_ = 0;
        NextTeam();
    } else if (call.Name == u"qyl_moveLeft"_qs) {
        MoveCursor(-1);
    } else if (call.Name == u"qyl_moveRight"_qs) {
        MoveCursor(1);
    } else if (call.Name == u"qyl_moveUp"_qs || call.Name == u"qyl_moveDown"_qs) {
        // With two rows of five, one row up and one row down reach the same car, so both
        // directions share a step.
        MoveCursor(kColumns);
    } else if (call.Name == u"qyl_chooseByNumber"_qs) {
        // With no team's turn, Choose does nothing, and cars are taken through the calls that name
        // a team.
        team_ = 0;
    } else if (call.Name == u"qyl_select"_qs) {
        Choose(cursor_);
    } else if (call.Name == u"qyl_selectCharacter"_qs) {
        // Two arguments are a team and a car from 1, where car 0 gives the team's car back. A
        // single argument is a car counted from 0, taken for the team whose turn it is.
        if (arguments.size() >= 2 && WholeArgument(arguments, 1) == 0)
            ClearTeam(static_cast<int>(WholeArgument(arguments, 0)));
        else if (arguments.size() >= 2)
            ChooseFor(static_cast<int>(WholeArgument(arguments, 0)), static_cast<int>(WholeArgument(arguments, 1)));
        else if (const qint64 character = WholeArgument(arguments, 0); character >= 0 && character < kCars)
            Choose(static_cast<int>(character) + 1);
    } else if (call.Name == u"select"_qs) {
        const QString* text = arguments.empty() ? nullptr : std::get_if<QString>(&arguments[0]);
        const QString name = text ? *text : QString();
        // The idle animation is kept as an empty name, which Title reads as no animation.
        animation_ = name == u"idle"_qs ? QString() : name;
        if (!animation_.isEmpty() && Send)
            Send({u"doStop"_qs, {}});
    }
    if (Repaint)
        Repaint();
}

void CarChoiceScene::Click(QPointF point, QRectF area) {
    // Hits are tested against the same cells that Paint draws from, so the clickable grid follows
    // any area given to both.
    for (int car = 1; car <= kCars; ++car)
        if (CarArea(car, area).contains(point)) {
            cursor_ = car;
            Choose(car);
            if (Repaint)
                Repaint();
            return;
        }
}

void CarChoiceScene::MoveCursor(int step) {
    // The cursor passes over the cars already taken, which nobody may choose.
    for (int tries = 0; tries < kCars; ++tries) {
        // Adding kCars before the second remainder keeps the result positive: from car 1 a step of
        // -1 gives 10, and from car 8 a step of 5 gives 3.
        cursor_ = ((cursor_ - 1 + step) % kCars + kCars) % kCars + 1;
        if (holders_.at(cursor_ - 1) == 0)
            return;
        // After the first jump the search goes on one car at a time, so ten tries look at all ten
        // cars even when it began with a row step. If none is free the loop simply ends.
        step = step > 0 ? 1 : -1;
    }
}

void CarChoiceScene::Choose(int car) {
    // The car must be 1 to 10, since at() throws for others. A taken car, or a moment when no team
    // has the turn, leaves everything as it was.
    if (team_ == 0 || holders_.at(car - 1) != 0)
        return;
    holders_.at(car - 1) = team_;
    if (Send)
        Send({u"qyl_carChosen"_qs, {qint64{team_}, qint64{car}}});
    // Runs after the choice is recorded and sent, so the car counts as taken in the search, and
    // listeners hear of the choice before the next turn or the completion.
    NextTeam();
}

void CarChoiceScene::ChooseFor(int team, int car) {
    // A team that already holds a car is refused another; ClearTeam has to free the old one first.
    if (team < 1 || team > teams_ || car < 1 || car > kCars || holders_.at(car - 1) != 0 ||
        std::ranges::find(holders_, team) != holders_.end())
        return;
    holders_.at(car - 1) = team;
    if (Send)
        Send({u"qyl_carChosen"_qs, {qint64{team}, qint64{car}}});
    // The choosing team's cursor never frames a car that is taken.
    if (team != team_ && team_ != 0 && car == cursor_)
        MoveCursor(1);
    // The team whose turn it is keeps it; once the last team has a car, the choosing is complete.
    if (team == team_ || std::ranges::count_if(holders_, [](int holder) { return holder != 0; }) >= teams_)
        NextTeam();
}

void CarChoiceScene::ClearTeam(int team) {
    for (int& holder : holders_)
        if (holder == team)
            holder = 0;
    // The turn goes back only to an earlier team, or to this one when no team has it. A later team
    // needs no change, as NextTeam reaches it in due course.
    if (team >= 1 && team <= teams_ && (team_ == 0 || team < team_)) {
        finished_ = false;
        // One less than the team, because NextTeam starts looking at the team after team_ and so
        // lands on this one.
        team_ = team - 1;
        NextTeam();
    }
}

void CarChoiceScene::NextTeam() {
    auto holds = [this](int team) { return std::ranges::find(holders_, team) != holders_.end(); };
    const auto start = [this](int team) {
        team_ = team;
        // The next team's cursor stands on a car it may take, not on the one just taken.
        if (holders_.at(cursor_ - 1) != 0)
            MoveCursor(1);
        if (Send)
            Send({u"qyl_setTeam"_qs, {qint64{team}}});
    };
    // Looks onward from the current team first, then from team 1 for those passed by. If teams 1
    // and 3 of three lack a car and the turn starts at 3, it goes to 1 next.
    for (int team = team_ + 1; team <= teams_; ++team)
        if (!holds(team))
            return start(team);
    for (int team = 1; team <= teams_; ++team)
        if (!holds(team))
            return start(team);
    team_ = 0;
    // The flag keeps completion from being sent twice for one round; ClearTeam and a new team
    // count lower it again. With no teams there is nothing to complete.
    if (teams_ > 0 && !finished_) {
        finished_ = true;
        if (Send)
            Send({u"qyl_onComplete"_qs, {}});
    }
}

QRectF CarChoiceScene::CarArea(int car, QRectF area) const {
    // The two rows of cars take the room below the title down to the bottom edge, centred, as wide as their cells'
    // shape lets them.
    const double cellHeight = area.height() * 0.39;
    // An area of 1000 by 500 has cells 195 high and 200 wide, limited by the width. At 2000 by 500
    // the shape limits them to 273, and the rows are centred with 317.5 free at each side.
    const double cellWidth = std::min(area.width() / kColumns, cellHeight * kCellShape);
    const double left = area.left() + (area.width() - cellWidth * kColumns) / 2;
    const int row = (car - 1) / kColumns;
    const int column = (car - 1) % kColumns;
    return {left + column * cellWidth, area.top() + area.height() * 0.2 + row * cellHeight, cellWidth, cellHeight};
}

QString CarChoiceScene::Title() const {
    if (teams_ == 0)
        return {};
    // A running animation takes precedence over whose turn it is.
    if (!animation_.isEmpty() || finished_)
        return u"Ready to race!"_qs;
    if (team_ > 0)
        return u"Team %1, choose your car"_qs.arg(team_);
    return u"Each team, choose your car by its number"_qs;
}

void CarChoiceScene::Paint(QPainter& painter, QRectF area) const {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x10, 0x20, 0x50));
    sky.setColorAt(1, QColor(0x30, 0x30, 0x30));
    painter.fillRect(area, sky);
    QFont font = painter.font();
    font.setPixelSize(std::max(10, static_cast<int>(area.height() / 16)));
    font.setBold(true);
    painter.setPen(Qt::white);
    const QRectF title(area.left(), area.top(), area.width(), area.height() * 0.18);
    // A long title on a narrow grid, as beside the on-screen remote, is made smaller rather than cut at its ends.
    const QString text = Title();
    // Scales the font by the width's shortfall: a text 500 wide in a title 400 wide goes from 30
    // pixels to 22. Below 8 pixels it shrinks no further.
    if (const double wide = QFontMetricsF(font).horizontalAdvance(text); wide > title.width() * 0.94)
        font.setPixelSize(std::max(8, static_cast<int>(font.pixelSize() * title.width() * 0.94 / wide)));
    painter.setFont(font);
    painter.drawText(title, Qt::AlignCenter, text);
    // Set afresh from the area's height, so that a shrunken title does not shrink the captions.
    font.setPixelSize(std::max(8, static_cast<int>(area.height() / 26)));
    painter.setFont(font);
    for (int car = 1; car <= kCars; ++car) {
        // The margin is taken off for painting only, leaving gaps between cells that still respond
        // to clicks.
        const QRectF cell = CarArea(car, area).adjusted(6, 6, -6, -6);
        const int holder = holders_.at(car - 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, holder != 0 ? 20 : 45));
        painter.drawRoundedRect(cell, 8, 8);
        QColor body = QColor::fromRgb(kCarColors.at(car - 1));
        if (holder != 0)
            body = body.darker(130);
        DrawCar(painter, cell.adjusted(0, 0, 0, -cell.height() * 0.2), body);
        painter.setPen(Qt::white);
        const QRectF caption(cell.left(), cell.bottom() - cell.height() * 0.28, cell.width(), cell.height() * 0.28);
        painter.drawText(caption, Qt::AlignCenter, holder != 0 ? u"Team %1"_qs.arg(holder) : u"Car %1"_qs.arg(car));
        // The cursor is framed only during a team's turn, since it chooses nothing at other times.
        if (car == cursor_ && team_ != 0) {
            painter.setPen(QPen(QColor(0xff, 0xd7, 0x00), 4));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(cell, 8, 8);
        }
    }
}
