#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/system/scheduler.h"
#include "responders/answer_press.h"

class QPdfDocument;
class QProcess;
class QPushButton;
class QTemporaryDir;

/// Shows a presentation in class, page by page, inside the game program. A presentation becomes a PDF through an
/// office suite run headless, when one is installed; a PDF is shown as it is. The teacher keys of the activity bar
/// move it: `NextSlide` and `PreviousSlide`. Responder presses go on to whoever `SetPressForwarding` names. The keys of
/// the keyboard typed on it come by the responders' road while it stands beside that window: its own step the show
/// (Right and Page Down on, Left and Page Up back, Esc closes it); the others are that window's, read as the poll's
/// bar reads the keyboard, and Space with them is Enter, as everywhere.
class SlideShowWindow : public QWidget, public PressTarget {
    Q_OBJECT
public:
    /// `tempFolder` is the program's private temporary folder, where converted files go.
    /// `scheduler` times the conversion, which is given up after two minutes.
    SlideShowWindow(QString tempFolder, Scheduler& scheduler, QWidget* parent = nullptr);
    ~SlideShowWindow() override;

    /// Places the window at the top of the screen, as tall as `height` or the usable screen when that is 0, shows
    /// it, and opens `file` unless it is "".
    void ShowSlides(const QString& file, int height);
    /// Lets the teacher choose a presentation. Cancelling closes the window.
    void LoadSlides();
    /// Opens `file`; a message and an empty window when it cannot be shown.
    void OpenPresentation(const QString& file);
    /// After the last page comes an end page; the next step from it closes the window.
    void NextSlide();
    /// Back one page; false, and nothing changes, on the first page or with no show running.
    bool PreviousSlide();
    void EndSlideShow();

    [[nodiscard]] bool ShowRunning() const { return pages_ > 0; }
    /// The page shown, from 0; the page count for the end page.
    [[nodiscard]] int Page() const { return page_; }
    [[nodiscard]] int PageCount() const { return pages_; }
    /// Whether a conversion is under way.
    [[nodiscard]] bool Converting() const { return converter_ != nullptr; }
    /// The program that turns presentations into PDF; "" when none is installed. Tests may name another.
    void SetConverter(QString program) { converterProgram_ = std::move(program); }
    [[nodiscard]] static QString FindConverter();
    /// Whether a slide show window is open and on show, from whichever tool opened it.
    [[nodiscard]] static bool AnyOnShow();
    /// The slide show window on show, from whichever tool opened it; null when none is.
    [[nodiscard]] static SlideShowWindow* OnShow();

    /// Presses go on to `forward`; `beside` is the window it stands for, the one on top that takes the presses, whose
    /// keys typed here reach this window. Null, as with no forward, for none: then the keyboard does not reach it.
    void SetPressForwarding(PressForward forward, QObject* beside = nullptr) {
        forward_ = std::move(forward);
        beside_ = beside;
    }
    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override {
        return KeyboardEveryKey | KeyboardArrows | KeyboardDigits | KeyboardPadDigits;
    }
    [[nodiscard]] QObject* StandsBeside() const override { return forward_ ? beside_.data() : nullptr; }
    [[nodiscard]] bool TakesKeysTypedOnIt() const override { return true; }

signals:
    void Closed();
    /// A presentation has been opened, or failed to.
    void Opened(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPdf(const QString& pdf);
    void Fail(const QString& reason);

    QString tempFolder_;
    QString converterProgram_;
    QPdfDocument* document_;
    Scheduler& scheduler_;
    QPushButton* close_;
    QProcess* converter_ = nullptr;
    Timer conversionLimit_;
    std::unique_ptr<QTemporaryDir> work_;
    int page_ = 0;
    int pages_ = 0;
    PressForward forward_;
    QPointer<QObject> beside_;
};
