/*
 * SightOn gathers what is on show over a window into three lists of rectangles, all in that
 * window's coordinates, and PlaceClearOf searches a grid of places for a notice, weighing each by
 * what AreaCovered counts against those lists. The area searched must be in the same coordinates
 * as the lists.
 */
#include "responders/ui/kept_in_sight.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdlib>
#include <tuple>

#include "platform/widgets/balloon_tip.h"

SightOnPage SightOn(const QWidget& owner, const QWidget* notice) {
    SightOnPage sight;
    // The notice and its own buttons and labels must not count, or it would be pushed away from
    // where it stands itself.
    const auto within = [notice](const QWidget& widget) {
        return notice && (notice == &widget || notice->isAncestorOf(&widget));
    };
    const auto keep = [&](const QWidget& widget) {
        if (widget.isVisible() && !within(widget))
            sight.Kept.emplace_back(widget.mapTo(&owner, QPoint(0, 0)), widget.size());
    };
    for (const QAbstractButton* button : owner.findChildren<QAbstractButton*>())
        keep(*button);
    // These are windows of their own, not children of the owner, so their frames come in screen
    // coordinates and are mapped back.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &owner && window->isVisible() && !window->isMinimized() &&
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && window->windowType() != Qt::ToolTip)
            sight.Kept.emplace_back(owner.mapFromGlobal(window->frameGeometry().topLeft()),
                                    window->frameGeometry().size());
    }
    const auto inSight = [&](const QWidget& page) {
        const auto* kept = dynamic_cast<const KeptInSight*>(&page);
        if (!kept || !page.isVisible())
            return;
        for (const QWidget* widget : kept->KeptInSightWidgets())
            keep(*widget);
        for (const QRect& area : kept->KeptInSightAreas())
            sight.Read.emplace_back(area.translated(page.mapTo(&owner, QPoint(0, 0))));
        for (const QWidget* widget : kept->ShownToTheClass())
            if (widget->isVisible())
                sight.Written.emplace_back(widget->mapTo(&owner, QPoint(0, 0)), widget->size());
    };
    // findChildren does not give the owner itself, which may be such a page too.
    inSight(owner);
    for (const QWidget* page : owner.findChildren<QWidget*>()) {
        inSight(*page);
        if (dynamic_cast<const BalloonTip*>(page))
            keep(*page);
    }
    for (const QLabel* label : owner.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && !within(*label))
            sight.Written.emplace_back(label->mapTo(&owner, QPoint(0, 0)), label->size());
    return sight;
}

long long AreaCovered(const QRect& place, const std::vector<QRect>& areas) {
    long long covered = 0;
    for (const QRect& area : areas) {
        // Rectangles that do not meet give an empty one. The product is widened before it is
        // multiplied, so that it cannot overflow an int.
        const QRect both = place & area;
        if (!both.isEmpty())
            covered += static_cast<long long>(both.width()) * both.height();
    }
    return covered;
}

QPoint PlaceClearOf(QSize size, const QRect& area, const std::vector<QRect>& kept, const std::vector<QRect>& read,
                    const std::vector<QRect>& written, int margin) {
    const int middle = area.left() + (area.width() - size.width()) / 2;
    // QRect's bottom() is the last row inside, hence the + 1: an area of 600 rows from 0 and a
    // notice 100 high give 500. A notice larger than the area gets the area's top or left edge, so
    // at least one place is tried.
    const int lowest = std::max(area.top(), area.bottom() + 1 - size.height());
    const int rightmost = std::max(area.left(), area.right() + 1 - size.width());
    // Tried a few pixels apart: finer steps move a notice by less than a line of text.
    constexpr int kStep = 4;
    // The order of the fields is the order of importance, as tuples compare from the left; -1 in
    // the first says that no place has been scored yet.
    std::tuple<long long, long long, long long, bool, int, int> best{-1, 0, 0, false, 0, 0};
    QPoint chosen(middle, area.top());
    for (int y = area.top(); y <= lowest; y += kStep) {
        for (int x = area.left(); x <= rightmost; x += kStep) {
            const QRect place(QPoint(x, y), size);
            const std::tuple covered{AreaCovered(place, kept), AreaCovered(place, read), AreaCovered(place, written)};
            // A place that covers more than the best cannot win whatever its margin, so the
            // margin's sums are spared. One that covers as much goes on, as margin, height or
            // nearness to the middle may still decide.
            if (std::get<0>(best) >= 0 && covered > std::tuple{std::get<0>(best), std::get<1>(best), std::get<2>(best)})
                continue;
            const QRect spaced = place.adjusted(-margin, -margin, margin, margin);
            const bool crowded = margin > 0 && (AreaCovered(spaced, kept) > 0 || AreaCovered(spaced, read) > 0 ||
                                                AreaCovered(spaced, written) > 0);
            // With nothing covered, an uncrowded place at y 40 beats a crowded one at y 0, since
            // false sorts before true.
            const std::tuple score{std::get<0>(covered), std::get<1>(covered), std::get<2>(covered), crowded, y,
                                   std::abs(x - middle)};
            if (std::get<0>(best) < 0 || score < best) {
                best = score;
                chosen = place.topLeft();
            }
        }
        // Lower rows can only score worse than a clear, uncrowded place. The row is finished
        // first, because a place further right may be nearer the middle.
        if (std::get<0>(best) == 0 && std::get<1>(best) == 0 && std::get<2>(best) == 0 && !std::get<3>(best))
            break;
    }
    return chosen;
}
