#pragma once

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
/// move it: `NextSlide` and `PreviousSlide`. Responder presses go on to whoever `SetPressForwarding` names.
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

    void SetPressForwarding(PressForward forward) { forward_ = std::move(forward); }
    PressResult TakePress(const AnswerPress& press) override;

signals:
    void Closed();
    /// A presentation has been opened, or failed to.
    void Opened(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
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
};
