/*
 * Collects the cars of a run from named calls, animates them along the track and reports when the
 * run is over. Take stores what each call brings, and the start call notes the time and sets a
 * timer going. Each tick goes through Step, which repaints and, once the time is up, hands over to
 * Finish. Paint works out every position from the clock through Progress, so a late tick makes the
 * motion coarser but not longer. The caution flag and the run send the same reply, so a caller has
 * to wait for the first before starting the second.
 */
#include "game/race/race_scene.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "game/play/car_choice_scene.h"

namespace {

// Takes a number in whichever form it was sent; a missing argument, or text that is no number,
// counts as 0.
double NumberArgument(const SceneArguments& arguments, std::size_t index) {
    if (index >= arguments.size())
        return 0;
    if (const auto* value = std::get_if<double>(&arguments[index]))
        return *value;
    if (const auto* value = std::get_if<qint64>(&arguments[index]))
        return double(*value);
    if (const auto* value = std::get_if<QString>(&arguments[index]))
        return value->toDouble();
    return 0;
}

}  // namespace

// The room after the car wins whenever the text fits there, and also when both rooms are equal but
// too small. A text of 120 pixels with 40 after and 90 before goes before the car at a scale of 90
// / 120 * 0.97, about 0.73.
SpeedsPlace PlaceSpeeds(double after, double before, double width) {
    if (width <= after)
        return {};
    if (width <= before)
        return {.BeforeTheCar = true};
    const double room = std::max(after, before);
    // Slightly smaller than the room, so that rounding the font down never leaves a letter cut.
    return {.BeforeTheCar = before > after, .Scale = width > 0 ? room / width * 0.97 : 1};
}

void RaceScene::Take(const SceneCall& call) {
    const SceneArguments& arguments = call.Arguments;
    if (call.Name == u"qyl_addPlayer"_qs) {
        // The cars of the run before stay where they stopped until the next run brings its own.
        if (finished_) {
            players_.clear();
            // Lowered with the first new car, so that the ones after it are added instead of each
            // wiping the last.
            finished_ = false;
        }
        // The order of arrival gives the car its lane, from the top, and the index that
        // hazardTeam_ is compared with.
        players_.push_back({.Car = static_cast<int>(WholeArgument(arguments, 0)),
                            .From = NumberArgument(arguments, 1),
                            .To = NumberArgument(arguments, 2),
                            .AverageMph = static_cast<int>(WholeArgument(arguments, 3)),
                            .QuestionMph = static_cast<int>(WholeArgument(arguments, 4))});
    } else if (call.Name == u"qyl_showHazard"_qs) {
        // Clearing the old cars leaves the hazard alone, so it may be sent before the new ones, as
        // RaceScreen::RunRace does.
        hazardTeam_ = static_cast<int>(WholeArgument(arguments, 0));
        hazardLoss_ = NumberArgument(arguments, 1);
    } else if (call.Name == u"qyl_showCaution"_qs) {
        // Played even while hidden: the program waits for its end.
        caution_ = true;
        // The reply does not lower the flag: it stays up through the run that follows, until
        // Finish.
        caution_timer_ = time_.After(kCautionTime, [this] {
            if (Send)
                Send({u"qyl_onComplete"_qs, {}});
        });
    } else if (call.Name == u"qyl_startRace"_qs) {
        laps_ = static_cast<int>(WholeArgument(arguments, 0));
        questions_ = static_cast<int>(WholeArgument(arguments, 1));
        started_ = time_.Milliseconds();
        // The tick only asks for a new picture, about 75 times in a run of 3000 ms; how far the
        // cars have come is read from started_.
        run_ = time_.Every(40, [this] { Step(); });
    }
    if (Repaint)
        Repaint();
}

// With no run going, cars are drawn at their end positions, which keeps them in place after Finish
// has stopped the timer.
double RaceScene::Progress() const {
    if (!run_.IsActive())
        return players_.empty() ? 0 : 1;
    return std::clamp(double(time_.Milliseconds() - started_) / kRunTime, 0.0, 1.0);
}

void RaceScene::Step() {
    if (Progress() >= 1)
        Finish();
    if (Repaint)
        Repaint();
}

// The reply goes last, because its receiver may answer at once with the next run's cars, and these
// replace the old ones only when finished_ is already set.
void RaceScene::Finish() {
    run_.Stop();
    hazardTeam_ = -1;
    caution_ = false;
    // Kept where they stopped, so that the track shows how the race stands after the run.
    finished_ = true;
    if (Send)
        Send({u"qyl_onComplete"_qs, {}});
}

void RaceScene::Paint(QPainter& painter, QRectF area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, QColor(40, 110, 40));
    const double w = area.width();
    const double h = area.height();
    // The 12% left free above the track holds the lap and the caution flag.
    const QRectF track = area.adjusted(w * 0.04, h * 0.12, -w * 0.04, -h * 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 70, 75));
    painter.drawRoundedRect(track, h * 0.03, h * 0.03);
    // Start and finish lines.
    const double startX = track.left() + w * 0.06;
    const double finishX = track.right() - w * 0.06;
    painter.fillRect(QRectF(startX - 2, track.top(), 4, track.height()), Qt::white);
    for (int i = 0; i < 12; ++i) {
        const double cell = track.height() / 12;
        painter.fillRect(QRectF(finishX, track.top() + i * cell, cell / 2, cell), i % 2 ? Qt::black : Qt::white);
    }
    QFont font = painter.font();
    font.setPixelSize(std::max(10, int(h * 0.045)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Paint adds the 1, so laps_ of 2 among 10 questions reads "Lap 3 of 10"; before a start call
    // has brought a question count there is no text.
    const QString lap = questions_ > 0 ? u"Lap %1 of %2"_qs.arg(laps_ + 1).arg(questions_) : QString();
    painter.drawText(QRectF(area.left(), area.top(), w, h * 0.11), Qt::AlignCenter, lap);
    if (caution_) {
        painter.setBrush(QColor(250, 220, 0));
        painter.setPen(Qt::black);
        const QRectF flag(area.left() + w * 0.04, area.top() + h * 0.02, w * 0.12, h * 0.08);
        painter.drawRect(flag);
        painter.drawText(flag, Qt::AlignCenter, u"CAUTION"_qs);
    }
    const int count = std::max<int>(1, int(players_.size()));
    // Never fewer than four lanes, so that one or two cars do not grow to fill the track; ten cars
    // get a tenth of its height each.
    const double lane = track.height() / std::max(count, 4);
    const double progress = Progress();
    font.setPixelSize(std::max(9, int(lane * 0.3)));
    painter.setFont(font);
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const Player& player = players_[i];
        const double at = player.From + (player.To - player.From) * progress;
        const double x = startX + (finishX - startX) * std::clamp(at, 0.0, 1.0);
        const double y = track.top() + lane * (double(i) + 0.5);
        const double carHeight = std::min(lane * 0.5, h * 0.07);
        const double carWidth = carHeight * 2;
        // The car's nose stands at x with the body behind it, except near the left edge, where the
        // body is held inside the track.
        const QRectF body(std::max(track.left() + 4, x - carWidth), y - carHeight / 2, carWidth, carHeight);
        const double wheel = carHeight * 0.18;
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        // The wheels are drawn first, so that the body covers their inner halves.
        for (const double wx : {body.left() + carWidth * 0.22, body.right() - carWidth * 0.22})
            for (const double wy : {body.top(), body.bottom()})
                painter.drawEllipse(QPointF(wx, wy), wheel * 1.4, wheel);
        painter.setBrush(CarColor(player.Car));
        painter.drawRoundedRect(body, carHeight * 0.25, carHeight * 0.25);
        painter.setBrush(QColor(30, 30, 40));
        painter.drawRect(
            QRectF(body.left() + carWidth * 0.55, body.top() + carHeight * 0.2, carWidth * 0.18, carHeight * 0.6));
        painter.setPen(Qt::white);
        QString speeds = u"%1 mph  (avg %2)"_qs.arg(player.QuestionMph).arg(player.AverageMph);
        if (int(i) == hazardTeam_)
            speeds += u"   Oil slick! -%1"_qs.arg(qRound(hazardLoss_));
        // The rooms end 4 pixels short of the finish line and begin 6 past the start line, each 8
        // from the car; one with no space left gets width 0, not a negative one.
        const QRectF after(body.right() + 8, y - lane * 0.5, std::max(0.0, finishX - body.right() - 12), lane);
        const QRectF before(startX + 6, y - lane * 0.5, std::max(0.0, body.left() - 8 - startX - 6), lane);
        const SpeedsPlace place =
            PlaceSpeeds(after.width(), before.width(), QFontMetricsF(font, painter.device()).horizontalAdvance(speeds));
        // Shrunk on a copy, so that the next car's text is again measured at the full size.
        QFont speedsFont = font;
        speedsFont.setPixelSize(std::max(6, int(font.pixelSize() * place.Scale)));
        painter.setFont(speedsFont);
        painter.drawText(place.BeforeTheCar ? before : after,
                         Qt::AlignVCenter | (place.BeforeTheCar ? Qt::AlignRight : Qt::AlignLeft), speeds);
        painter.setFont(font);
    }
    painter.restore();
}
