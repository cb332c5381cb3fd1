#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "game/tools/drawing_canvas.h"
#include "game/tools/drawing_history.h"
#include "platform/system/scheduler.h"
#include "responders/answer_press.h"

class QLabel;
class QToolButton;

/// The surface that shows the canvas and hands it the mouse.
class DrawingSurface : public QWidget {
    Q_OBJECT
public:
    DrawingSurface(DrawingCanvas& canvas, Scheduler& scheduler, QWidget* parent = nullptr);

signals:
    void StrokeEnded();
    void ColorsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DrawingCanvas& canvas_;
    Scheduler& scheduler_;
    // Sprays on while the button is held, even with the mouse at rest.
    Timer spray_;
    QPoint pointer_{-1, -1};
};

/// The size selector beside the tools: one sample per row, the chosen one on blue.
class SizeSelector : public QWidget {
    Q_OBJECT
public:
    explicit SizeSelector(DrawingCanvas& canvas, QWidget* parent = nullptr);

signals:
    void RowChosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DrawingCanvas& canvas_;
};

/// The teacher's sketch pad, shown maximised and modeless by its callers beside the activity bar. It reacts to no
/// responder key itself: presses go on to whoever `SetPressForwarding` names, and so do the keys of the keyboard typed
/// on it, read as the bar reads them, while it stands beside that window.
class DrawingBoard : public QWidget, public PressTarget {
    Q_OBJECT
public:
    /// `savesFolder` is where the picture for a screen-capture question goes.
    DrawingBoard(QString savesFolder, Scheduler& scheduler, QWidget* parent = nullptr);

    /// Writes the board's picture as a JPEG for a screen-capture question; "" when that fails.
    [[nodiscard]] QString SaveTempImage();
    /// `beside` is the window on top that takes the presses, to which the keys typed here go; null for none.
    void SetPressForwarding(PressForward forward, QObject* beside = nullptr) {
        forward_ = std::move(forward);
        beside_ = beside;
    }
    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override {
        return KeyboardDigits | KeyboardNumberEntry | KeyboardPadDigits;
    }
    [[nodiscard]] QObject* StandsBeside() const override { return forward_ ? beside_.data() : nullptr; }

    [[nodiscard]] DrawingCanvas& Canvas() { return canvas_; }
    [[nodiscard]] const DrawingHistory& History() const { return history_; }

    void NewDrawing();
    void LoadPicture();
    void SavePicture();
    void Undo();
    void Redo();
    /// Saves the picture under `path`, by its extension; false with a message for any other than "bmp" or "jpg".
    bool SaveAs(const QString& path);
    /// Whether a picture may be saved under `path` ("bmp" or "jpg", as written); says why not when it may not.
    bool AcceptsKind(const QString& path);
    /// Loads a picture as a history step; false with a message when it cannot be read.
    bool Load(const QString& path);

signals:
    void Minimized();
    void Closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ChooseTool(DrawTool tool, QToolButton* button);
    void RecordStep();
    void ShowPicture(const QImage& picture);
    void ShowColors();

    QString savesFolder_;
    DrawingCanvas canvas_;
    DrawingHistory history_;
    DrawingSurface* surface_;
    SizeSelector* sizes_;
    QWidget* leftColor_;
    QWidget* rightColor_;
    PressForward forward_;
    QPointer<QObject> beside_;
};
