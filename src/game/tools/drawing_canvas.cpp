/*
 * Turns a pointer's presses, moves and releases into strokes, shapes, spray and fills on an
 * in-memory picture, working_. Press fixes the colour from the button and the starting point, Move
 * carries a stroke on from last_ or redraws a shape from start_, and Release draws the shape's
 * final state. What a tool lays down depends on row_, the chosen line of its size list, which
 * gives the pen width and, for circles and rectangles, also whether they are filled. background_
 * is a second picture that is created, grown and replaced together with working_, so the two keep
 * the same size.
 */
#include "game/tools/drawing_canvas.h"

#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>

namespace {

// Pen widths by row, row 1 first. For Circle and Rectangle the row also picks the style in
// DrawShape: 1 is an outline, 2 an outline round a fill, 3 solid. Reordering these lists therefore
// changes more than widths.
QList<int> SizesOf(DrawTool tool) {
    switch (tool) {
        case DrawTool::None:
        case DrawTool::Brush:
        case DrawTool::Line:
        case DrawTool::Eraser: return {1, 2, 3, 5, 7};
        case DrawTool::Circle:
        case DrawTool::Rectangle: return {2, 2, 1};
        case DrawTool::Spray: return {2, 3, 5};
        case DrawTool::Fill:
        case DrawTool::Picker: return {};
    }
    return {};
}

// The row a newly chosen tool starts on, counted from 1: row 4 of the brush's list is 5 pixels
// wide, row 2 of the spray's is 3. 0 means that the tool has no rows.
int FirstRow(DrawTool tool) {
    switch (tool) {
        case DrawTool::Circle:
        case DrawTool::Rectangle: return 1;
        case DrawTool::Spray: return 2;
        case DrawTool::Fill:
        case DrawTool::Picker: return 0;
        default: return 4;
    }
}

// The corners may come in either order, since a drag can go up or to the left.
QRect Between(QPoint a, QPoint b) {
    return QRect(a, b).normalized();
}

}  // namespace

DrawingCanvas::DrawingCanvas(QSize size) {
    random_ = [] { return QRandomGenerator::global()->generateDouble(); };
    working_ = QImage(size, QImage::Format_RGB32);
    working_.fill(Qt::white);
    background_ = working_;
    Reset();
}

const std::array<QColor, 16>& DrawingCanvas::Palette() {
    // By button number; 3 and 7 carry the colour of an inactive border.
    static const std::array<QColor, 16> colors{
        QColor(192, 255, 255), QColor(255, 192, 192), QColor(255, 128, 0),   QColor(191, 205, 219),
        QColor(255, 255, 128), QColor(128, 255, 128), QColor(128, 128, 255), QColor(191, 205, 219),
        QColor(255, 0, 0),     QColor(192, 64, 0),    QColor(255, 255, 0),   QColor(0, 192, 0),
        QColor(0, 0, 192),     QColor(0, 255, 255),   QColor(128, 0, 128),   QColor(255, 0, 255)};
    return colors;
}

void DrawingCanvas::Reset() {
    left_ = Qt::black;
    right_ = Qt::white;
    current_ = left_;
    held_ = 0;
    ChooseTool(DrawTool::Brush);
}

// Grows both pictures, keeping the drawing at the top left. Each side is taken separately: an
// 800x600 picture asked for 700x900 becomes 800x900.
void DrawingCanvas::Resize(QSize size) {
    if (size.width() <= working_.width() && size.height() <= working_.height())
        return;
    // The picture only grows, so that a smaller window never cuts the drawing.
    QImage grown(size.expandedTo(working_.size()), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the added area has to be painted before the old
    // picture is laid over it.
    grown.fill(Qt::white);
    QPainter(&grown).drawImage(0, 0, working_);
    QImage back(grown.size(), QImage::Format_RGB32);
    back.fill(Qt::white);
    QPainter(&back).drawImage(0, 0, background_);
    working_ = grown;
    background_ = back;
}

void DrawingCanvas::ChooseTool(DrawTool tool) {
    tool_ = tool;
    sizes_ = SizesOf(tool);
    row_ = FirstRow(tool);
}

void DrawingCanvas::ChooseRow(int row) {
    // Besides having nothing to choose, an empty list would give std::clamp an upper bound below
    // its lower one, which is undefined.
    if (sizes_.isEmpty())
        return;
    row_ = std::clamp(row, 1, int(sizes_.size()));
}

// Falls back to 1 for tools without sizes, whose row_ is 0.
int DrawingCanvas::PenWidth() const {
    if (row_ <= 0 || row_ > sizes_.size())
        return 1;
    return sizes_[row_ - 1];
}

bool DrawingCanvas::ShowsPointer() const {
    return tool_ == DrawTool::Brush || tool_ == DrawTool::None || tool_ == DrawTool::Spray || tool_ == DrawTool::Eraser;
}

// The fill colour for a row 2 shape: that of the button opposite to the last one, or black after a
// button that is neither left nor right.
QColor DrawingCanvas::OtherColor() const {
    switch (lastButton_) {
        case DrawButton::Left: return right_;
        case DrawButton::Right: return left_;
        case DrawButton::Other: break;
    }
    return Qt::black;
}

// A larger picture enlarges the canvas, while a smaller one leaves white to its right and below.
// Transparent parts also come out white, as the image has no alpha.
void DrawingCanvas::SetPicture(const QImage& picture) {
    QImage image(working_.size().expandedTo(picture.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, picture);
    working_ = image;
    background_ = image;
}

void DrawingCanvas::Whiten() {
    working_.fill(Qt::white);
}

void DrawingCanvas::Dot(QPoint at, QColor color) {
    Line(at, at, color);
}

void DrawingCanvas::Line(QPoint from, QPoint to, QColor color) {
    QPainter painter(&working_);
    painter.setPen(QPen(color, PenWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (from == to && PenWidth() <= 1)
        painter.drawPoint(from);
    else
        painter.drawLine(from, to);
}

void DrawingCanvas::Circle(QPoint centre, int radius, QColor outline, QColor fill, bool filled) {
    QPainter painter(&working_);
    painter.setPen(QPen(outline, PenWidth()));
    painter.setBrush(filled ? QBrush(fill) : QBrush());
    if (radius == 0)
        painter.drawPoint(centre);
    else
        painter.drawEllipse(centre, radius, radius);
}

// With `fill` given, the box is one solid area and `outline` and `penWidth` play no part; an
// outlined and filled box takes two calls, as in DrawShape.
void DrawingCanvas::Box(QPoint from, QPoint to, QColor outline, const QColor* fill, int penWidth) {
    QPainter painter(&working_);
    const QRect box = Between(from, to);
    if (fill) {
        painter.fillRect(box, *fill);
        return;
    }
    painter.setPen(QPen(outline, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(box);
}

void DrawingCanvas::Spray(QPoint at) {
    const int width = PenWidth();
    const double reach = width * 8.0;
    for (int i = 0; i < width * 15; ++i) {
        // random_ gives 0 up to 1 by default, so the logarithm stays below 0.302 and dots fall
        // within about 2.4 pen widths, denser towards the centre. Width 5 gives 75 dots, each less
        // than about 12 pixels away before rounding.
        const double r = std::log10(1 + random_()) * reach;
        const double angle = 2 * std::numbers::pi * random_();
        const QPoint dot(int(std::lround(at.x() + r * std::cos(angle))),
                         int(std::lround(at.y() + r * std::sin(angle))));
        if (working_.rect().contains(dot))
            working_.setPixelColor(dot, current_);
    }
}

void DrawingCanvas::FloodFill(QPoint at, QColor color) {
    if (!working_.rect().contains(at))
        return;
    const QRgb target = working_.pixel(at);
    const QRgb paint = color.rgb();
    // Painted pixels are told from unpainted ones by their colour alone; with equal colours the
    // loop below would never run out of points.
    if (target == paint)
        return;
    // Row by row, so that a large area does not nest deeply.
    QList<QPoint> pending{at};
    while (!pending.isEmpty()) {
        QPoint p = pending.takeLast();
        // A point may have been painted by another run since it was queued.
        if (working_.pixel(p) != target)
            continue;
        int left = p.x();
        while (left > 0 && working_.pixel(left - 1, p.y()) == target)
            --left;
        int right = p.x();
        while (right + 1 < working_.width() && working_.pixel(right + 1, p.y()) == target)
            ++right;
        for (int x = left; x <= right; ++x) {
            working_.setPixel(x, p.y(), paint);
            for (int dy : {-1, 1}) {
                const int y = p.y() + dy;
                // Queues one point for each stretch of target colour next to this run, not one per
                // pixel. With a run from 3 to 9 and target pixels at 3, 4, 5, 7 and 8 in the next
                // row, just 3 and 7 are queued; the search to both sides finds the rest.
                if (y >= 0 && y < working_.height() && working_.pixel(x, y) == target &&
                    (x == left || working_.pixel(x - 1, y) != target))
                    pending.append({x, y});
            }
        }
    }
}

// Draws from start_ to `at`. An outlined and filled rectangle moves `at` inwards, and since it is
// the caller's variable, Move and Release then store the moved point in last_.
void DrawingCanvas::DrawShape(QPoint& at) {
    const int pen = PenWidth();
    if (tool_ == DrawTool::Line) {
        Line(start_, at, current_);
    } else if (tool_ == DrawTool::Circle) {
        const int radius = int(std::lround(std::hypot(at.x() - start_.x(), at.y() - start_.y())));
        if (row_ == 1)
            Circle(start_, radius, current_, current_, false);
        else if (row_ == 2)
            Circle(start_, radius, current_, OtherColor(), true);
        else if (row_ == 3)
            Circle(start_, radius, current_, current_, true);
    } else if (tool_ == DrawTool::Rectangle) {
        if (row_ == 1) {
            Box(start_, at, current_, nullptr, pen);
        } else if (row_ == 3) {
            Box(start_, at, current_, &current_, pen);
        } else if (row_ == 2) {
            // The outline in the current colour around a fill in the other colour, one pen width inside.
            QColor fill = OtherColor();
            // With pen 2, a drag from (10,10) to (50,40) fills from (12,12) to (48,38). A drag
            // straight along one axis leaves no inside, so the fill takes the outline's colour.
            QPoint fillStart = start_;
            if (at.x() > start_.x()) {
                at.rx() -= pen;
                fillStart.rx() += pen;
            } else if (at.x() < start_.x()) {
                at.rx() += pen;
                fillStart.rx() -= pen;
            } else {
                fill = current_;
            }
            if (at.y() > start_.y()) {
                at.ry() -= pen;
                fillStart.ry() += pen;
            } else if (at.y() < start_.y()) {
                at.ry() += pen;
                fillStart.ry() -= pen;
            } else {
                fill = current_;
            }
            Box(fillStart, at, current_, &fill, pen);
            // Drawn after the fill, so that the outline lies on top where they meet.
            Box(start_, at, current_, nullptr, pen);
        }
    }
}

void DrawingCanvas::Press(DrawButton button, QPoint at) {
    ++held_;
    start_ = last_ = at;
    lastButton_ = button;
    if (button == DrawButton::Left)
        current_ = left_;
    else if (button == DrawButton::Right)
        current_ = right_;
    Commit();
    switch (tool_) {
        case DrawTool::None:
        case DrawTool::Brush:
        case DrawTool::Line: Dot(at, current_); break;
        case DrawTool::Circle: Circle(at, 0, current_, current_, row_ == 3); break;
        case DrawTool::Rectangle:
            if (row_ == 1 || row_ == 2)
                Box(start_, at, current_, nullptr, PenWidth());
            else if (row_ == 3)
                Box(start_, at, current_, &current_, PenWidth());
            break;
        case DrawTool::Spray: Spray(at); break;
        // Nothing is erased until the pointer moves; white replaces the button's colour set above.
        case DrawTool::Eraser: current_ = Qt::white; break;
        case DrawTool::Fill: FloodFill(at, current_); break;
        case DrawTool::Picker:
            if (working_.rect().contains(at)) {
                if (button == DrawButton::Left)
                    left_ = working_.pixelColor(at);
                else if (button == DrawButton::Right)
                    right_ = working_.pixelColor(at);
            }
            break;
    }
}

void DrawingCanvas::Move(QPoint at) {
    if (held_ > 0) {
        switch (tool_) {
            case DrawTool::None:
            case DrawTool::Brush: Line(last_, at, current_); break;
            case DrawTool::Line:
            case DrawTool::Circle:
            case DrawTool::Rectangle:
                Clear();
                DrawShape(at);
                break;
            case DrawTool::Eraser: Line(last_, at, Qt::white); break;
            case DrawTool::Picker:
                if (working_.rect().contains(at)) {
                    if (lastButton_ == DrawButton::Left)
                        left_ = working_.pixelColor(at);
                    else if (lastButton_ == DrawButton::Right)
                        right_ = working_.pixelColor(at);
                }
                break;
            // Moving lays down no spray itself, but last_ below tells SprayAtLast where to go on.
            case DrawTool::Spray:
            case DrawTool::Fill: break;
        }
    }
    last_ = at;
}

bool DrawingCanvas::Release(DrawButton button, QPoint at) {
    if (held_ <= 0) {
        last_ = at;
        return false;
    }
    --held_;
    // The final shape is drawn before the colours change hands below, so it keeps the colour it
    // was dragged in.
    if (tool_ == DrawTool::Line || tool_ == DrawTool::Circle || tool_ == DrawTool::Rectangle) {
        Clear();
        DrawShape(at);
    }
    last_ = at;
    // A stroke that goes on with the other button held goes on in that button's colour.
    if (button == DrawButton::Left) {
        current_ = right_;
        lastButton_ = DrawButton::Right;
    } else if (button == DrawButton::Right) {
        current_ = left_;
        lastButton_ = DrawButton::Left;
    }
    // The switch above has just put a button's colour in place of the eraser's white.
    if (tool_ == DrawTool::Eraser && held_ > 0)
        current_ = Qt::white;
    return tool_ != DrawTool::Picker;
}

// Adds another burst at the last known point, so spray can build up under a still pointer.
void DrawingCanvas::SprayAtLast() {
    if (Spraying())
        Spray(last_);
}
