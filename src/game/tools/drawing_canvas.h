#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>

#include <array>
#include <functional>

// The drawing board's picture and its painting tools, in pixels. Two layers: the background picture, which "clear"
// returns to, and the working image that every stroke paints on and that is shown. No antialiasing, so that the fill
// and the colour picker see the colours that were drawn.

enum class DrawTool {
    None = 1,
    Brush = 2,
    Line = 3,
    Circle = 4,
    Rectangle = 5,
    Spray = 6,
    Eraser = 7,
    Fill = 8,
    Picker = 9
};

/// Which mouse button a press or release concerns.
enum class DrawButton { Left = 1, Right = 2, Other = 4 };

class DrawingCanvas {
public:
    explicit DrawingCanvas(QSize size = {640, 480});

    /// The shape of the first showing: black on the left, white on the right, the brush.
    void Reset();
    void Resize(QSize size);

    void ChooseTool(DrawTool tool);
    [[nodiscard]] DrawTool Tool() const { return tool_; }
    [[nodiscard]] const QList<int>& ToolSizes() const { return sizes_; }
    [[nodiscard]] int SelectedRow() const { return row_; }
    /// Rows count from 1; outside them the nearest row is taken. Nothing for fill and the colour picker.
    void ChooseRow(int row);
    /// The pointer outline's width in pixels: the pen width, five times it for the spray can.
    [[nodiscard]] int BrushSize() const { return tool_ == DrawTool::Spray ? sizes_.value(row_ - 1) * 5 : PenWidth(); }
    [[nodiscard]] int PenWidth() const;
    [[nodiscard]] bool ShowsPointer() const;

    void SetLeftColor(QColor color) { left_ = color; }
    void SetRightColor(QColor color) { right_ = color; }
    [[nodiscard]] QColor LeftColor() const { return left_; }
    [[nodiscard]] QColor RightColor() const { return right_; }

    void Press(DrawButton button, QPoint at);
    void Move(QPoint at);
    /// Returns true when the release ends a stroke that belongs in the history.
    [[nodiscard]] bool Release(DrawButton button, QPoint at);
    /// A burst of the spray can at the last position, while a button is held.
    void SprayAtLast();
    [[nodiscard]] bool Spraying() const { return held_ > 0 && tool_ == DrawTool::Spray; }

    /// The working image becomes the background picture.
    void Commit() { background_ = working_; }
    /// The background picture becomes the working image.
    void Clear() { working_ = background_; }
    /// Both layers become this picture, scaled to nothing: a smaller one leaves white around it.
    void SetPicture(const QImage& picture);
    /// Everything white.
    void Whiten();

    [[nodiscard]] const QImage& Working() const { return working_; }
    [[nodiscard]] const QImage& Background() const { return background_; }

    /// Where the random numbers of the spray can come from, in [0, 1).
    void SetRandom(std::function<double()> random) { random_ = std::move(random); }

    static const std::array<QColor, 16>& Palette();

private:
    void Dot(QPoint at, QColor color);
    void Line(QPoint from, QPoint to, QColor color);
    void Circle(QPoint centre, int radius, QColor outline, QColor fill, bool filled);
    void Box(QPoint from, QPoint to, QColor outline, const QColor* fill, int penWidth);
    void DrawShape(QPoint& at);
    void Spray(QPoint at);
    void FloodFill(QPoint at, QColor color);
    [[nodiscard]] QColor OtherColor() const;

    QImage working_;
    QImage background_;
    DrawTool tool_ = DrawTool::None;
    QList<int> sizes_;
    int row_ = 0;
    QColor left_ = Qt::black;
    QColor right_ = Qt::white;
    QColor current_ = Qt::black;
    DrawButton lastButton_ = DrawButton::Left;
    int held_ = 0;
    QPoint start_;
    QPoint last_;
    std::function<double()> random_;
};
