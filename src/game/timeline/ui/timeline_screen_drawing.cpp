#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "database/open_course.h"
#include "game/flow/game_workspace.h"
#include "game/look/ui/drawing.h"
#include "game/model/game.h"
#include "game/storage/classroom_queries.h"
#include "game/timeline/ui/timeline_screen.h"
#include "game/timeline/ui/timeline_screen_look.h"

// What the test's screen draws: the board of questions with the students' circles, which only changes where it must,
// and the results' cells.

using namespace timeline_look;

namespace {

/// The smallest font, from 5 pixels, whose "00" is as wide as the square inside a circle.
QFont CircleFont(int diameter) {
    const int inside = int(std::lround(std::sqrt(diameter * diameter / 2.0)));
    int pixels = 5;
    while (pixels < 200 && QFontMetrics(ArialBold(pixels)).horizontalAdvance(u"00"_qs) < inside)
        ++pixels;
    return ArialBold(pixels);
}

/// Draws `text` with its letters in the middle of `box`, in `color`; where that colour does not read on `ground`, the
/// letters are outlined in the colour they read best on, `outline` wide, with no plate behind them, so that the ground
/// shows round every letter.
void DrawOutlinedText(QPainter& painter, const QRectF& box, const QString& text, const QColor& color,
                      const QColor& ground, double outline) {
    if (ContrastRatio(color, ground) >= kReadableContrast)
        return DrawReadableText(painter, box.toRect(), Qt::AlignCenter, text, color, ground);
    const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(text);
    QPainterPath letters;
    letters.addText(box.center() - ink.center(), painter.font(), text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke's inner half lies under the letters, which are filled over it.
    painter.strokePath(letters, QPen(PlateBehind(color), 2 * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(letters, color);
    painter.restore();
}

/// Where a column or a circle drawn at `place`, at the design size, may lay down pixels: its edges' smoothing and
/// outline reach a little beyond it.
QRect PixelsAbout(const QTransform& transform, const QRect& place) {
    constexpr int kSpill = 3;
    return transform.mapRect(QRectF(place)).toAlignedRect().adjusted(-kSpill, -kSpill, kSpill, kSpill);
}

QTransform BoardTransform(qreal ratio, QPoint origin, double scale) {
    QTransform transform;
    transform.scale(ratio, ratio);
    transform.translate(origin.x(), origin.y());
    transform.scale(scale, scale);
    return transform;
}

}  // namespace

void TimelineScreen::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (test_->Showing() == TimelineTest::View::Board)
        return PaintBoard(painter, event->region());
    painter.fillRect(rect(), timeline_colors::kSurface);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintResults(painter);
}

TimelineScreen::ShownBoard TimelineScreen::BoardShown() const {
    ShownBoard board{.Size = size(),
                     .Ratio = devicePixelRatioF(),
                     .Origin = Surface().topLeft(),
                     .Scale = scale_,
                     .Columns = {},
                     .Diameter = test_->CircleDiameter(),
                     .Circles = {}};
    const std::vector<std::vector<int>> students = test_->StudentsByQuestion();
    const int diameter = board.Diameter;
    const int gap = test_->CircleGap();
    for (int i = 0; i < int(layout_.Columns.size()); ++i) {
        const ColumnPlace& place = layout_.Columns[i];
        const int question = i + 1;
        board.Columns.push_back(
            {.Place = place.Rect,
             .Fill = ColumnFill(question, place.Row, test_->IsFreeResponse(question)),
             .Label = test_->IsQuestionFinished(question) ? timeline_colors::kAnswered : QColor(Qt::black)});
        // Circles wrap after five, which fits both the wide and the narrow columns; their rows stand in the middle of
        // a column spread wider than they need.
        const int block = kCirclesAcross * (diameter + gap) + gap;
        const int left = place.Rect.left() + std::max(0, (place.Rect.width() - block) / 2) + gap;
        int x = left;
        int y = place.Rect.top() + kLabelBand;
        int k = 0;
        for (const int keypad : students[i]) {
            board.Circles.push_back({.Place = QRect(x, y, diameter, diameter),
                                     .Fill = test_->ShownFillOf(keypad),
                                     .Text = test_->TextOf(keypad),
                                     .Keypad = keypad});
            if (++k == kCirclesAcross) {
                k = 0;
                x = left;
                y += diameter + gap;
            } else {
                x += diameter + gap;
            }
        }
    }
    return board;
}

std::vector<std::pair<int, QRect>> TimelineScreen::CirclesOnScreen() const {
    std::vector<std::pair<int, QRect>> circles;
    if (test_->Showing() != TimelineTest::View::Board)
        return circles;
    const ShownBoard board = BoardShown();
    const QTransform shown = BoardTransform(1.0, board.Origin, board.Scale);
    for (const ShownCircle& circle : board.Circles)
        circles.emplace_back(circle.Keypad, shown.mapRect(QRectF(circle.Place)).toAlignedRect());
    return circles;
}

QRect TimelineScreen::CircleRect(int keypad) const {
    for (const auto& [whose, place] : CirclesOnScreen())
        if (whose == keypad)
            return place;
    return {};
}

std::vector<QRect> TimelineScreen::KeptInSightAreas() const {
    std::vector<QRect> places;
    for (const auto& circle : CirclesOnScreen())
        places.push_back(circle.second);
    return places;
}

QRegion TimelineScreen::RefreshBoard() {
    ShownBoard board = BoardShown();
    if (!boardPicture_.isNull() && board == boardShown_)
        return {};
    const QRegion pixels = ChangedPixels(board);
    DrawBoard(board, pixels);
    QRegion changed;
    for (const QRect& rect : pixels) {
        const QRectF at(rect);
        changed += QRectF(at.topLeft() / board.Ratio, at.size() / board.Ratio).toAlignedRect();
    }
    boardShown_ = std::move(board);
    return changed;
}

void TimelineScreen::PaintBoard(QPainter& painter, const QRegion& exposed) {
    // Whatever changed on the board without being shown yet is shown too, not only where this paint reaches.
    if (const QRegion unshown = RefreshBoard() - exposed; !unshown.isEmpty())
        update(unshown);
    const qreal ratio = boardShown_.Ratio;
    for (const QRect& rect : exposed) {
        const QRectF at(rect);
        painter.drawImage(at, boardPicture_, QRectF(at.topLeft() * ratio, at.size() * ratio));
    }
}

QRegion TimelineScreen::ChangedPixels(const ShownBoard& board) const {
    const QSize pixels = QSizeF(QSizeF(board.Size) * board.Ratio).toSize();
    if (boardPicture_.isNull() || boardPicture_.size() != pixels || !board.SameGroundAs(boardShown_))
        return QRegion(QRect(QPoint(0, 0), pixels));
    const QTransform transform = BoardTransform(board.Ratio, board.Origin, board.Scale);
    QRegion changed;
    const std::vector<ShownColumn>& was = boardShown_.Columns;
    for (size_t i = 0; i < std::max(was.size(), board.Columns.size()); ++i) {
        const bool before = i < was.size();
        const bool now = i < board.Columns.size();
        if (before && now && was[i] == board.Columns[i])
            continue;
        if (before)
            changed += PixelsAbout(transform, was[i].Place);
        if (now)
            changed += PixelsAbout(transform, board.Columns[i].Place);
    }
    // Circles are told apart by where they stand: a student moving on shifts those after him in his columns.
    std::map<std::pair<int, int>, const ShownCircle*> stood;
    for (const ShownCircle& circle : boardShown_.Circles)
        stood.emplace(std::pair(circle.Place.left(), circle.Place.top()), &circle);
    for (const ShownCircle& circle : board.Circles) {
        const auto found = stood.find(std::pair(circle.Place.left(), circle.Place.top()));
        if (found != stood.end()) {
            const bool same = *found->second == circle;
            stood.erase(found);
            if (same)
                continue;
        }
        changed += PixelsAbout(transform, circle.Place);
    }
    for (const auto& [at, circle] : stood)
        changed += PixelsAbout(transform, circle->Place);
    return changed;
}

void TimelineScreen::DrawBoard(const ShownBoard& board, const QRegion& pixels) {
    // Drawn in the picture's own pixels, so that each circle's face is laid on whole pixels.
    const QSize size = QSizeF(QSizeF(board.Size) * board.Ratio).toSize();
    if (boardPicture_.size() != size)
        boardPicture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    const QTransform transform = BoardTransform(board.Ratio, board.Origin, board.Scale);
    QPainter painter(&boardPicture_);
    painter.setClipRegion(pixels);
    painter.scale(board.Ratio, board.Ratio);
    painter.fillRect(QRect(QPoint(0, 0), board.Size), timeline_colors::kSurface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(board.Origin);
    painter.scale(board.Scale, board.Scale);
    painter.setFont(labelFont_);
    for (int i = 0; i < int(board.Columns.size()); ++i) {
        const ShownColumn& column = board.Columns[i];
        if (!pixels.intersects(PixelsAbout(transform, column.Place)))
            continue;
        painter.setPen(timeline_colors::kSurface);
        painter.setBrush(column.Fill);
        painter.drawRect(column.Place);
        DrawOutlinedText(painter, QRectF(column.Place.left(), column.Place.top(), column.Place.width(), kLabelBand),
                         QString::number(i + 1), column.Label, column.Fill, 1.0);
    }
    if (circleFontDiameter_ != board.Diameter) {
        circleFont_ = CircleFont(board.Diameter);
        circleFontDiameter_ = board.Diameter;
    }
    for (const ShownCircle& circle : board.Circles) {
        if (!pixels.intersects(PixelsAbout(transform, circle.Place)))
            continue;
        const QPointF at = painter.transform().map(QPointF(circle.Place.topLeft()));
        const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
        const QImage& face = CircleFace(circle.Fill, board.Diameter, painter.transform().m11(), at - QPointF(pixel));
        painter.save();
        painter.resetTransform();
        painter.drawImage(pixel - QPoint(1, 1), face);
        painter.restore();
        const QString number = QString::number(circle.Keypad);
        painter.setFont(circleFont_);
        DrawOutlinedText(painter, QRectF(circle.Place), number, circle.Text, circle.Fill,
                         std::max(1.0, board.Diameter / 32.0));
    }
}

const QImage& TimelineScreen::CircleFace(const QColor& fill, int diameter, double scale, QPointF fraction) {
    const auto key = std::make_tuple(fill.rgba(), diameter, scale, fraction.x(), fraction.y());
    if (const auto found = circleFaces_.find(key); found != circleFaces_.end())
        return found->second;
    // Faces of fills gone by, or of a board laid out at another size, are not kept for ever.
    if (circleFaces_.size() >= 256)
        circleFaces_.clear();
    const int side = static_cast<int>(std::ceil(diameter * scale)) + 3;
    QImage face(side, side, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    // As the board's painter would draw it where it stands, a pixel in from the face's corner.
    painter.translate(fraction + QPointF(1, 1));
    painter.scale(scale, scale);
    painter.setPen(QPen(timeline_colors::kSurface, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QRect(0, 0, diameter, diameter));
    painter.end();
    return circleFaces_.emplace(key, std::move(face)).first->second;
}

void TimelineScreen::PaintResults(QPainter& painter) {
    const bool students = test_->Showing() == TimelineTest::View::StudentStatistics;
    const std::vector<int> signedIn = test_->SignedIn();
    painter.save();
    painter.translate(Surface().topLeft());
    painter.setClipRect(QRect(0, 0, Surface().width(), height() - TitleHeight() - BottomHeight()));
    painter.scale(scale_, scale_);
    for (int i = 0; i < int(layout_.Columns.size()); ++i) {
        const ColumnPlace& place = layout_.Columns[i];
        if (!place.Visible)
            continue;
        ResultCounts counts;
        bool blank = false;
        bool unkept = false;
        if (students) {
            counts = test_->StudentCounts(signedIn[i]);
        } else {
            unkept = test_->IsNotKept(i + 1);
            blank = unkept || test_->IsFreeResponse(i + 1);
            counts = test_->QuestionCounts(i + 1);
        }
        const int percent = blank ? -1 : PercentOf(counts.Correct, counts.Total());
        const QColor fill = CellFill(percent);
        painter.setPen(timeline_colors::kSurface);
        painter.setBrush(fill);
        painter.drawRect(place.Rect);
        painter.setFont(labelFont_);
        painter.setPen(Qt::black);
        const QString label = students ? StudentHeading(signedIn[i]) : u"Q%1"_qs.arg(i + 1);
        // A cell made taller to fill the screen keeps its name and figures together in its middle.
        const int inset = std::max(0, (place.Rect.height() - kLabelBand - kStatsPanel.height()) / 2);
        const QRect labelBox(place.Rect.left(), place.Rect.top() + inset, place.Rect.width(), kLabelBand);
        painter.drawText(labelBox, Qt::AlignCenter,
                         QFontMetrics(painter.font()).elidedText(label, Qt::ElideRight, labelBox.width() - 4));
        const QRect stats(place.Rect.topLeft() + QPoint(4, kLabelBand + inset), kStatsPanel);
        if (unkept) {
            // Its problem is gone, and with it the right answer: there is no share to give.
            painter.setFont(statsFont_);
            painter.drawText(QRect(stats.left() + 8, stats.top(), stats.width() - 8, 25),
                             Qt::AlignLeft | Qt::AlignVCenter, u"Not kept"_qs);
            continue;
        }
        PaintStats(painter, stats, counts, blank);
    }
    painter.restore();
}

QString TimelineScreen::StudentHeading(int keypad) const {
    // Where the class has names, a student's results are headed by the name, as the roll call shows it.
    const OpenCourse* course = workspace_.Course();
    const QString name = course && workspace_.CurrentGame && keypad >= 1 && keypad <= kResponderCount
                             ? StudentShownName(*course, workspace_.CurrentGame->State().Slots[keypad - 1].Student)
                             : QString();
    return name.isEmpty() ? u"Wand %1"_qs.arg(keypad) : name;
}

void TimelineScreen::PaintStats(QPainter& painter, const QRect& place, const ResultCounts& counts, bool blank) {
    // With nobody counted there is no share to show: the lines stay empty, as for a question that is not scored.
    if (blank || counts.Total() == 0)
        return;
    // Black reads on every cell's fill, which itself tells how well the question or the student did.
    painter.setFont(statsFont_);
    painter.setPen(Qt::black);
    painter.drawText(QRect(place.left() + 8, place.top(), place.width() - 8, 25), Qt::AlignLeft | Qt::AlignVCenter,
                     u"Correct: %1%"_qs.arg(PercentOf(counts.Correct, counts.Total())));
    painter.drawText(QRect(place.left() + 8, place.top() + 25, place.width() - 8, 25), Qt::AlignLeft | Qt::AlignVCenter,
                     u"Omit: %1%"_qs.arg(PercentOf(counts.Omitted, counts.Total())));
}
