/*
 * Lets the teacher paint with the mouse and keeps, undoes, loads and saves the result. The
 * surface, the size selector and the board work on one DrawingCanvas: the surface feeds it mouse
 * events and paints its working image, the selector sets the tool's size, and the board sets tools
 * and colours. When a stroke ends, the surface emits StrokeEnded and RecordStep commits the
 * working image and puts a snapshot into the history. Undo and redo put snapshots back into the
 * canvas without recording them, while loading a picture records a step of its own.
 */
#include "game/tools/ui/drawing_board.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QToolButton>

#include <cmath>
#include <numbers>

#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/widgets/layout.h"

namespace {

DrawButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        return DrawButton::Left;
    if (button == Qt::RightButton)
        return DrawButton::Right;
    return DrawButton::Other;
}

struct ToolButton {
    DrawTool Tool;
    const char* Name;
    QString Text;
    QString Tip;
};

// The order here is the order in the toolbox. The layout takes the buttons in whole groups of
// four, so the number of entries has to stay a multiple of four for each to get a place.
const ToolButton tools[] = {
    {DrawTool::Brush, "imgBrush", u"\u270E"_qs, u"Brush"_qs},
    {DrawTool::Eraser, "imgEraser", u"\u232B"_qs, u"Eraser"_qs},
    {DrawTool::Circle, "imgCircle", u"\u25EF"_qs, u"Circle"_qs},
    {DrawTool::Line, "imgLine", u"\u2571"_qs, u"Line"_qs},
    {DrawTool::Rectangle, "imgRectangle", u"\u25AD"_qs, u"Rectangle"_qs},
    {DrawTool::Fill, "imgFill", u"\u25A7"_qs, u"Fill"_qs},
    {DrawTool::Picker, "imgColorPicker", u"\u2299"_qs, u"Colour Picker"_qs},
    {DrawTool::Spray, "imgSprayCan", u"\u2059"_qs, u"Spray Can"_qs},
};

// The palette, top to bottom: the button number of the left column, then of the right.
const int paletteRows[8][2] = {{3, 7}, {8, 1}, {10, 4}, {13, 0}, {11, 5}, {12, 6}, {14, 15}, {9, 2}};

void Paint(QWidget* square, QColor color) {
    square->setStyleSheet(u"background: %1; border: 1px solid black;"_qs.arg(color.name()));
}

}  // namespace

DrawingSurface::DrawingSurface(DrawingCanvas& canvas, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), canvas_(canvas), scheduler_(scheduler) {
    setObjectName(u"picBoard"_qs);
    setCursor(Qt::CrossCursor);
    // Without tracking, moves would arrive only while a button is held and the pointer outline
    // would not follow the mouse.
    setMouseTracking(true);
    // Qt then does not clear the widget before painting, which requires paintEvent to cover all of
    // it; the white fill there does so.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Drawn unscaled from the corner, so that a mouse position in the widget is the same pixel in
    // the image.
    painter.drawImage(0, 0, canvas_.Working());
    // The outline is painted on the widget alone and never reaches the working image, so it is
    // neither saved nor captured with the picture. After the mouse has left, pointer_ is outside
    // the rectangle and nothing is drawn.
    if (canvas_.ShowsPointer() && rect().contains(pointer_)) {
        const int size = canvas_.BrushSize();
        painter.setPen(Qt::black);
        painter.drawEllipse(QRect(pointer_ - QPoint(size / 2, size / 2), QSize(size, size)));
    }
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
    canvas_.Press(ButtonOf(event->button()), event->position().toPoint());
    // Asked after Press, because Spraying depends on the count of held buttons. The check of
    // spray_ keeps a second button from starting another repeating job. The job is needed because
    // a resting mouse sends no events, yet the can must go on spraying.
    if (canvas_.Spraying() && !spray_.IsActive()) {
        spray_ = scheduler_.Every(50, [this] {
            canvas_.SprayAtLast();
            update();
        });
    }
    if (canvas_.Tool() == DrawTool::Picker)
        emit ColorsChanged();
    update();
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position().toPoint();
    canvas_.Move(pointer_);
    // Moves without a button come here too, because of the tracking; only a held button can be
    // picking a colour.
    if (canvas_.Tool() == DrawTool::Picker && event->buttons() != Qt::NoButton)
        emit ColorsChanged();
    update();
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
    // Release comes first, so that Spraying below reflects the buttons still held and the stroke
    // is finished on the canvas before StrokeEnded makes the board commit and record it.
    const bool step = canvas_.Release(ButtonOf(event->button()), event->position().toPoint());
    if (!canvas_.Spraying())
        spray_.Stop();
    update();
    if (step)
        emit StrokeEnded();
}

void DrawingSurface::leaveEvent(QEvent*) {
    pointer_ = {-1, -1};
    update();
}

void DrawingSurface::resizeEvent(QResizeEvent*) {
    // Keeps the canvas as large as the widget, so that the whole surface can be painted on.
    canvas_.Resize(size());
}

SizeSelector::SizeSelector(DrawingCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setObjectName(u"picPreview"_qs);
    setMinimumSize(60, 110);
}

void SizeSelector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 128, 255));
    const QList<int>& sizes = canvas_.ToolSizes();
    const int rows = int(sizes.size());
    if (rows == 0)
        return;
    // The height is split into one share more than there are rows, and row i is centred at (i -
    // 0.25) shares. At a height of 110 with four rows a share is 22: row 1 is centred at 16.5 and
    // its highlight runs from 5.5 to 27.5.
    const double step = double(height()) / (rows + 1);
    const int row = canvas_.SelectedRow();
    painter.fillRect(QRectF(3, (row - 0.75) * step, width() - 9, step), QColor(0, 0, 255));
    for (int i = 1; i <= rows; ++i) {
        const double y = (i - 0.25) * step;
        const QColor ink = i == row ? Qt::white : Qt::black;
        const DrawTool tool = canvas_.Tool();
        // For these two shapes a row stands for a style and not a width: row 1 is an outline, row
        // 2 an outline with a filling, and later rows a filling without an outline.
        if (tool == DrawTool::Circle || tool == DrawTool::Rectangle) {
            const QRectF box(5, y - step * 0.25, width() - 15, step * 0.5);
            if (i <= 2)
                painter.setPen(QPen(ink, 1));
            else
                painter.setPen(Qt::NoPen);
            painter.setBrush(i == 1 ? QBrush() : QBrush(QColor(150, 150, 150)));
            painter.drawRect(box);
        } else if (tool == DrawTool::Spray) {
            painter.setPen(QPen(ink, 1));
            QRandomGenerator random(7);  // Every preview looks alike.
            for (int n = 0; n < sizes[i - 1] * 15; ++n) {
                // The logarithm stays below 0.302, so the dots keep within about 2.4 times the
                // size: size 5 gives 75 dots no farther than about 12 pixels from the centre.
                const double r = std::log10(1 + random.generateDouble()) * sizes[i - 1] * 8;
                const double angle = 2 * std::numbers::pi * random.generateDouble();
                painter.drawPoint(QPointF(width() / 2.0 + r * std::cos(angle), y + r * std::sin(angle)));
            }
        } else {
            painter.setPen(QPen(ink, sizes[i - 1], Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(5, y), QPointF(width() - 9, y));
        }
    }
}

void SizeSelector::mousePressEvent(QMouseEvent* event) {
    const int rows = int(canvas_.ToolSizes().size());
    if (rows == 0)
        return;
    // Half a row's band above each sample belongs to it, so a click between two samples takes the lower one.
    const int band = int((0.25 * height() / (rows + 1) + event->position().y()) * 2 * (rows + 1) / height());
    // Two bands make a row. At a height of 110 with four rows a band is 11 pixels: a click at y 27
    // falls in band 2 and takes row 1, one at y 28 falls in band 3 and takes row 2, just where the
    // highlight of row 1 ends. A click at the very top gives 0 and one at the very bottom 5, which
    // ChooseRow brings to the nearest row.
    canvas_.ChooseRow((band + 1) / 2);
    update();
    emit RowChosen();
}

DrawingBoard::DrawingBoard(QString savesFolder, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent, Qt::Window), savesFolder_(std::move(savesFolder)) {
    setObjectName(u"frmDraw"_qs);
    setWindowTitle(u"Drawing Board"_qs);
    // Closing destroys the board with its picture and history, so whoever keeps a pointer to it
    // needs one that notices.
    setAttribute(Qt::WA_DeleteOnClose);

    const struct {
        const char* Name;
        QString Text;
        QString Tip;
        void (DrawingBoard::*Action)();
    } actions[] = {
        {"imgNew", u"New"_qs, u"New Image"_qs, &DrawingBoard::NewDrawing},
        {"imgLoad", u"Load"_qs, u"Load Image"_qs, &DrawingBoard::LoadPicture},
        {"imgSave", u"Save"_qs, u"Save Image"_qs, &DrawingBoard::SavePicture},
        {"imgUndo", u"Undo"_qs, u"Undo"_qs, &DrawingBoard::Undo},
        {"imgRedo", u"Redo"_qs, u"Redo"_qs, &DrawingBoard::Redo},
    };
    Row toolbar;
    for (const auto& action : actions) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(action.Name));
        button->setText(action.Text);
        button->setToolTip(action.Tip);
        connect(button, &QToolButton::clicked, this, action.Action);
        toolbar.Add(button);
    }
    toolbar.Add(Stretch{});

    Grid toolbox;
    // A button group is exclusive by default, so checking one tool unchecks the one before.
    auto* group = new QButtonGroup(this);
    std::vector<QToolButton*> toolButtons;
    for (const ToolButton& tool : tools) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(tool.Name));
        button->setText(tool.Text);
        button->setToolTip(tool.Tip);
        button->setAccessibleName(tool.Tip);
        button->setCheckable(true);
        button->setFixedSize(36, 36);
        button->setStyleSheet(u"QToolButton { font-size: 18px; } QToolButton:checked { border: 3px solid yellow; }"_qs);
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, tool = tool.Tool, button] { ChooseTool(tool, button); });
        toolButtons.push_back(button);
    }
    // Four to a row, so that the tools and colours fit beside the picture on a screen 600 pixels high.
    for (size_t i = 0; i + 3 < toolButtons.size(); i += 4)
        toolbox.AddRow({toolButtons[i], toolButtons[i + 1], toolButtons[i + 2], toolButtons[i + 3]});

    sizes_ = new SizeSelector(canvas_, this);
    // surface_ is created further down; the handler reads the member at the click, when it is set.
    // The surface is repainted because the pointer outline takes its width from the chosen row.
    connect(sizes_, &SizeSelector::RowChosen, this, [this] { surface_->update(); });

    auto* colors = new QWidget(this);
    colors->setObjectName(u"picCurColors"_qs);
    colors->setFixedSize(56, 56);
    leftColor_ = new QWidget(colors);
    leftColor_->setObjectName(u"picCurColorL"_qs);
    leftColor_->setGeometry(4, 4, 30, 30);
    rightColor_ = new QWidget(colors);
    rightColor_->setObjectName(u"picCurColorR"_qs);
    rightColor_->setGeometry(22, 22, 30, 30);
    // The squares overlap by 12 pixels each way, and the left colour is to lie on top although it
    // was created first.
    leftColor_->raise();

    Grid palette;
    palette.Spacing(3);
    std::vector<QWidget*> swatches;
    for (const auto& row : paletteRows) {
        for (int column = 0; column < 2; ++column) {
            const int number = row[column];
            const QColor color = DrawingCanvas::Palette()[size_t(number)];
            auto* swatch = new QToolButton(this);
            swatch->setObjectName(u"btnColor%1"_qs.arg(number));
            swatch->setFixedSize(24, 20);
            swatch->setToolTip(u"Left click: left colour; right click: right colour"_qs);
            swatch->setAccessibleName(color.name());
            swatch->setStyleSheet(u"background: %1; border: 1px solid gray;"_qs.arg(color.name()));
            // A tool button's clicked signal answers the left button only; this policy turns a
            // right click into the signal that sets the right colour.
            swatch->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(swatch, &QToolButton::clicked, this, [this, color] {
                canvas_.SetLeftColor(color);
                ShowColors();
            });
            connect(swatch, &QToolButton::customContextMenuRequested, this, [this, color] {
                canvas_.SetRightColor(color);
                ShowColors();
            });
            swatches.push_back(swatch);
        }
        // Two rows of the table make one row of the grid, so the first shows colours 3, 7, 8 and
        // 1. An odd number of table rows would leave the last pair out of the grid.
        if (swatches.size() == 4) {
            palette.AddRow({swatches[0], swatches[1], swatches[2], swatches[3]});
            swatches.clear();
        }
    }

    surface_ = new DrawingSurface(canvas_, scheduler, this);
    surface_->setMinimumSize(200, 200);
    connect(surface_, &DrawingSurface::StrokeEnded, this, &DrawingBoard::RecordStep);
    connect(surface_, &DrawingSurface::ColorsChanged, this, &DrawingBoard::ShowColors);

    QWidget* side = Column{
        toolbox, sizes_, Aligned(colors, Qt::AlignHCenter), Aligned(palette, Qt::AlignHCenter),
        Stretch{}}.ToWidget();
    side->setObjectName(u"vseToolbox"_qs);
    Column{toolbar, Grow(Row{side, Grow(surface_)})}.AttachTo(this, 8);

    // Comes after all the widgets exist, since ChooseTool repaints sizes_ and surface_ and
    // ShowColors paints the two squares. Reset goes first because ShowColors reads the colours it
    // sets.
    canvas_.Reset();
    ChooseTool(DrawTool::Brush, findChild<QToolButton*>(u"imgBrush"_qs));
    ShowColors();
}

void DrawingBoard::ChooseTool(DrawTool tool, QToolButton* button) {
    canvas_.ChooseTool(tool);
    // On a click the button is already checked; this serves the constructor's call, where nobody
    // has clicked. A null button still changes the tool but marks none.
    if (button)
        button->setChecked(true);
    sizes_->update();
    surface_->update();
}

void DrawingBoard::ShowColors() {
    Paint(leftColor_, canvas_.LeftColor());
    Paint(rightColor_, canvas_.RightColor());
}

void DrawingBoard::RecordStep() {
    // The snapshot is taken from the background, so the stroke has to be committed to it first.
    canvas_.Commit();
    history_.Record(canvas_.Background());
}

void DrawingBoard::ShowPicture(const QImage& picture) {
    // A null picture is how the history reports its blank start. Both branches leave the two
    // layers alike, so the next stroke builds on what is shown.
    if (picture.isNull()) {
        canvas_.Whiten();
        canvas_.Commit();
    } else {
        canvas_.SetPicture(picture);
    }
    surface_->update();
}

void DrawingBoard::Undo() {
    QImage picture;
    // After three strokes the first undo shows the second snapshot, the next the first, and the
    // third the white page; a fourth does nothing.
    if (history_.Undo(picture))
        ShowPicture(picture);
}

void DrawingBoard::Redo() {
    QImage picture;
    // A stroke made after an undo becomes the newest step, so there is nothing to redo until the
    // next undo.
    if (history_.Redo(picture))
        ShowPicture(picture);
}

void DrawingBoard::NewDrawing() {
    if (!Confirm(this, u"Are you sure you want to start a new drawing?"_qs, u"New Drawing"_qs))
        return;
    canvas_.Whiten();
    // Committed, so that a capture or a stroke right after starts from the white page and not the old drawing.
    canvas_.Commit();
    // The emptied history makes the white page its blank start, so undo cannot bring the old
    // drawing back.
    history_.Restart();
    surface_->update();
}

void DrawingBoard::LoadPicture() {
    const QString path = ShowOpenDialog(
        this, u"Load Image"_qs,
        u"JPEG Files (*.jpg *.jpeg *.jif);;Bitmap Files (*.bmp);;CompuServe Graphics Interchange (*.gif);;"
        "Icon Images (*.ico *.cur);;All Images (*.bmp *.jpg *.jpeg *.jif *.gif *.cur *.ico *.png)"_qs);
    if (!path.isEmpty())
        Load(path);
}

bool DrawingBoard::Load(const QString& path) {
    QImageReader reader(path);
    // The format is told from the file's content, so a picture with the wrong extension still
    // loads.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ReportFileError(this, path, reader.errorString());
        return false;
    }
    // RGB32 has no transparency, so the canvas receives opaque pixels. A file that cannot be read
    // has returned above and leaves the drawing and its history as they were.
    canvas_.SetPicture(picture.convertToFormat(QImage::Format_RGB32));
    RecordStep();
    surface_->update();
    return true;
}

void DrawingBoard::SavePicture() {
    // The kind is refused before an existing file is offered for overwriting, since it would not be written anyway.
    const QString path = ShowSaveDialog(this, u"Save Image"_qs, u"JPEG Images (*.jpg);;Bitmap Images (*.bmp)"_qs, {},
                                        {}, [this](const QString& chosen) { return AcceptsKind(chosen); });
    // Done even when the dialog was cancelled, so the background then holds what is shown.
    canvas_.Commit();
    if (!path.isEmpty())
        SaveAs(path);
}

bool DrawingBoard::AcceptsKind(const QString& path) {
    // Takes the text after the last dot, so "map.old.bmp" gives "bmp". The comparison is exact:
    // "JPG" and "jpeg" are refused with the message.
    const QString extension = path.mid(path.lastIndexOf(u'.') + 1);
    if (extension == u"bmp"_qs || extension == u"jpg"_qs)
        return true;
    MessageBox(this, u"Images may only be saved in JPG or BMP format."_qs, Icon::Critical);
    return false;
}

bool DrawingBoard::SaveAs(const QString& path) {
    // Makes both layers the same, so it does not matter below that one format is written from the
    // working image and the other from the background.
    canvas_.Commit();
    if (!AcceptsKind(path))
        return false;
    const QString extension = path.mid(path.lastIndexOf(u'.') + 1);
    // Through a temporary file, so that a picture that cannot be written leaves the old one whole.
    QSaveFile file(path);
    // Each step runs only if the one before succeeded. The target is replaced by commit() alone;
    // without it QSaveFile throws the temporary file away.
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        (extension == u"bmp"_qs ? canvas_.Working().save(&file, "BMP") : canvas_.Background().save(&file, "JPG", 80)) &&
        file.commit();
    if (!written)
        ReportFileError(this, path, u"The picture could not be written there."_qs);
    return written;
}

QString DrawingBoard::SaveTempImage() {
    const QString path = QDir(savesFolder_).filePath(u"tempimg.jpg"_qs);
    // The name is fixed, so each call replaces the picture of the last. The old file goes first,
    // and if it cannot be removed the empty result keeps it from passing for the new drawing.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return {};
    if (!canvas_.Background().save(path, "JPG", 80))
        return {};
    return path;
}

PressResult DrawingBoard::TakePress(const AnswerPress& press) {
    if (!forward_)
        return PressResult::Refused(u"the window it stands beside has gone"_qs);
    return forward_(press);
}

void DrawingBoard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The same event comes for maximising and restoring, hence the second check.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        emit Minimized();
}

void DrawingBoard::closeEvent(QCloseEvent* event) {
    // Emitted while the board still exists, so receivers can still ask it for its picture; the
    // deletion follows once the close is accepted.
    emit Closed();
    event->accept();
}
