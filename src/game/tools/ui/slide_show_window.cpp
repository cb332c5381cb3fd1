/*
 * Shows a presentation on black, one page at a time, from a PDF. A PDF is loaded directly; another
 * file is first converted by an office suite in a separate process, whose finished handler loads
 * the result. page_ runs from 0 to pages_, the last value standing for the notice after the final
 * page. Loading, failing and closing all go through EndSlideShow, which stops a running conversion
 * and empties the document. Keys typed here step or close the show, and others are translated and
 * forwarded.
 */
#include "game/tools/ui/slide_show_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "responders/key_codes.h"

namespace {

// A conversion that takes longer than this is given up.
constexpr int conversionLimit = 120'000;

// The keys of the keyboard that step the show, by their virtual-key codes.
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kEscape = 27;

}  // namespace

SlideShowWindow::SlideShowWindow(QString tempFolder, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      tempFolder_(std::move(tempFolder)),
      converterProgram_(FindConverter()),
      document_(new QPdfDocument(this)),
      scheduler_(scheduler),
      close_(new QPushButton(u"\u2715"_qs, this)) {
    setObjectName(u"frmPowerPoint"_qs);
    setWindowTitle(u"Slide Show"_qs);
    // close() therefore ends in deletion, which is why methods that open a dialog guard the window
    // with a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::black);
    setPalette(colors);
    close_->setObjectName(u"btnClose"_qs);
    close_->setToolTip(u"Close"_qs);
    close_->setFixedSize(28, 25);
    // Without focus the button cannot take the keys meant for the show.
    close_->setFocusPolicy(Qt::NoFocus);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

// Deleting the window directly sends no closeEvent, so a running conversion has to be ended here
// too.
SlideShowWindow::~SlideShowWindow() {
    EndSlideShow();
}

bool SlideShowWindow::AnyOnShow() {
    return OnShow() != nullptr;
}

SlideShowWindow* SlideShowWindow::OnShow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* slides = qobject_cast<SlideShowWindow*>(window); slides && slides->isVisible())
            return slides;
    }
    return nullptr;
}

// The first name found wins; "" means that only PDF files can be shown.
QString SlideShowWindow::FindConverter() {
    for (const QString& name : {u"soffice"_qs, u"libreoffice"_qs}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// A height of 0 or less takes all the usable height. An empty file name keeps the current show.
void SlideShowWindow::ShowSlides(const QString& file, int height) {
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    setGeometry(usable.left(), usable.top(), usable.width(), height > 0 ? height : usable.height());
    if (!file.isEmpty()) {
        EndSlideShow();
        OpenPresentation(file);
    }
    show();
    raise();
}

void SlideShowWindow::LoadSlides() {
    // The window may be closed, and so deleted, while one of its questions is open.
    const QPointer<SlideShowWindow> alive(this);
    if (ShowRunning() && MessageBox(this, u"End the current slide show?"_qs, Buttons::YesNo, Icon::Question,
                                    u"Quovlet"_qs) != Reply::Yes)
        return;
    if (!alive)
        return;
    EndSlideShow();
    const QString file = ShowOpenDialog(this, u"Load Presentation"_qs,
                                        u"Presentations (*.ppt *.pps *.pptx *.ppsx *.odp *.pdf);;All Files (*)"_qs);
    if (!alive)
        return;
    // The old show has already ended, so a cancelled choice leaves nothing to show and the window
    // closes.
    if (file.isEmpty()) {
        close();
        return;
    }
    OpenPresentation(file);
    if (alive)
        close_->raise();
}

// Returns before a conversion is done; the outcome comes later through Opened.
void SlideShowWindow::OpenPresentation(const QString& file) {
    EndSlideShow();
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        Fail(u"The file does not exist or cannot be read."_qs);
        return;
    }
    if (info.suffix().compare(u"pdf"_qs, Qt::CaseInsensitive) == 0) {
        ShowPdf(info.absoluteFilePath());
        return;
    }
    if (converterProgram_.isEmpty()) {
        Fail(u"No office suite is installed to show presentations."_qs);
        return;
    }
    // Qt replaces the XXXXXX to make a unique folder. Assigning to work_ removes the folder of an
    // earlier conversion.
    work_ = std::make_unique<QTemporaryDir>(QDir(tempFolder_).filePath(u"slides-XXXXXX"_qs));
    if (!work_->isValid()) {
        Fail(work_->errorString());
        return;
    }
    // Its own profile, so that an office suite that the teacher has open is neither disturbed nor waited for.
    const QString profile = QUrl::fromLocalFile(work_->filePath(u"profile"_qs)).toString();
    const QString outFolder = work_->filePath(u"out"_qs);
    // The converter picks the output name itself, so it is worked out here: only the last suffix
    // goes, and "week.3.pptx" gives "week.3.pdf".
    const QString pdf = QDir(outFolder).filePath(info.completeBaseName() + u".pdf"_qs);
    converter_ = new QProcess(this);
    converter_->setProcessChannelMode(QProcess::MergedChannels);
    QProcess* process = converter_;
    connect(process, &QProcess::finished, this, [this, process, pdf](int code, QProcess::ExitStatus status) {
        conversionLimit_.Stop();
        // The process is still sending this signal, so it must not be deleted on the spot.
        process->deleteLater();
        // Cleared before Fail, whose EndSlideShow would otherwise kill and delete this same
        // process.
        converter_ = nullptr;
        if (status != QProcess::NormalExit || code != 0 || !QFileInfo::exists(pdf))
            Fail(u"The presentation could not be converted for showing."_qs);
        else
            ShowPdf(pdf);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Qt sends no finished signal after a failed start. Other errors, such as a crash, do lead
        // to finished, and handling them here as well would report them twice.
        if (error != QProcess::FailedToStart)
            return;
        conversionLimit_.Stop();
        process->deleteLater();
        converter_ = nullptr;
        Fail(process->errorString());
    });
    // The path is absolute, so it is never taken for an option.
    process->start(converterProgram_, {u"-env:UserInstallation="_qs + profile, u"--headless"_qs, u"--convert-to"_qs,
                                       u"pdf"_qs, u"--outdir"_qs, outFolder, info.absoluteFilePath()});
    // A killed process does not end with NormalExit, so running out of time reaches Fail through
    // the finished handler.
    conversionLimit_ = scheduler_.After(conversionLimit, [process = QPointer<QProcess>(process)] {
        if (process)
            process->kill();
    });
    update();
}

void SlideShowWindow::ShowPdf(const QString& pdf) {
    // A document without pages is refused as well, so pages_ is at least 1 once a show has
    // started.
    if (document_->load(pdf) != QPdfDocument::Error::None || document_->pageCount() == 0) {
        document_->close();
        Fail(u"The file holds no pages that can be shown."_qs);
        return;
    }
    pages_ = document_->pageCount();
    page_ = 0;
    update();
    emit Opened(true);
}

void SlideShowWindow::Fail(const QString& reason) {
    // Ends everything before the message opens, so no conversion can finish behind it. The window
    // itself stays open.
    EndSlideShow();
    const QPointer<SlideShowWindow> alive(this);
    MessageBox(this, u"Could not open file: "_qs + reason, Icon::Critical);
    if (alive)
        emit Opened(false);
}

// With 3 pages, page_ 0 to 2 show slides and 3 shows the end notice; the next call closes the
// window. It also closes when no show is running.
void SlideShowWindow::NextSlide() {
    if (!ShowRunning() || page_ >= pages_) {
        close();
        return;
    }
    ++page_;
    update();
}

bool SlideShowWindow::PreviousSlide() {
    if (!ShowRunning() || page_ == 0)
        return false;
    // From the end notice this returns to the last slide: with 3 pages, from 3 to 2.
    --page_;
    update();
    return true;
}

// May be called repeatedly, as LoadSlides and OpenPresentation do in turn; with nothing running it
// just resets the state.
void SlideShowWindow::EndSlideShow() {
    conversionLimit_.Stop();
    if (converter_) {
        QProcess* process = converter_;
        converter_ = nullptr;
        // Disconnected before the kill, because waiting for the end would run the finished handler
        // and report a conversion stopped on purpose as a failure.
        process->disconnect(this);
        process->kill();
        process->waitForFinished(3000);
        delete process;
    }
    document_->close();
    pages_ = 0;
    page_ = 0;
    update();
}

PressResult SlideShowWindow::TakePress(const AnswerPress& press) {
    // Keys of the keyboard typed here carry their own code; a responder's never do.
    if (press.Source == PressSource::Keyboard && press.VirtualKey != 0) {
        switch (press.VirtualKey) {
            case kRight:
            case kPageDown:
                // Tested first because NextSlide closes the window when no show is running.
                if (!ShowRunning())
                    return PressResult::Refused(u"no slide show is running to step"_qs);
                NextSlide();
                return PressResult::Acted();
            case kLeft:
            case kPageUp:
                if (!ShowRunning())
                    return PressResult::Refused(u"no slide show is running to step"_qs);
                return PreviousSlide() ? PressResult::Acted() : PressResult::Refused(u"no slide to step back to"_qs);
            // Needs no running show, so Escape also stops a conversion.
            case kEscape: close(); return PressResult::Acted();
            default: break;
        }
        // The others go on as the keys that the bar's own keyboard gives, its arrows aside.
        const std::optional<ResponderKey> key =
            TranslateKeyboardKey(press.VirtualKey, {.Digits = true, .Arrows = false, .NumberEntry = true});
        if (!key)
            return PressResult::Refused(u"a key that neither the slide show nor the window beside it uses"_qs);
        AnswerPress passed = press;
        // Only the key is replaced in the copy; the rest of the press travels on unchanged.
        passed.Key = *key;
        if (!forward_)
            return PressResult::Refused(u"the window it stands beside has gone"_qs);
        return PressResult::PassedOn(forward_(passed), beside_ ? beside_->objectName() : QString());
    }
    // Reached by responder presses and by keyboard presses without a code, which are forwarded as
    // they came.
    if (!forward_)
        return PressResult::Refused(u"the window it stands beside has gone"_qs);
    return forward_(press);
}

void SlideShowWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (Converting()) {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, u"Preparing the slides\u2026 The close button stops it."_qs);
        return;
    }
    if (!ShowRunning())
        return;
    // Must come before the page is read, since page_ equal to pages_ names no page in the
    // document.
    if (page_ >= pages_) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(0, 20, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         u"End of slide show, press Next to close."_qs);
        return;
    }
    const QSizeF points = document_->pagePointSize(page_);
    if (points.isEmpty())
        return;
    // A page of 960 by 540 points in a window of 1920 by 1000 is limited by the height and becomes
    // 1778 by 1000, with its corner at (71, 0).
    const QSize fitted = points.scaled(size(), Qt::KeepAspectRatio).toSize();
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: at a ratio of 2 that page is 3556 by 2000 pixels,
    // and setting the ratio on the image draws it at 1778 by 1000 again.
    QImage image = document_->render(page_, fitted * ratio);
    image.setDevicePixelRatio(ratio);
    const QPoint corner((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    // Pages come without a background of their own.
    painter.fillRect(QRect(corner, fitted), Qt::white);
    painter.drawImage(corner, image);
}

void SlideShowWindow::resizeEvent(QResizeEvent*) {
    // Keeps a gap of 8 at the right: in a width of 1920 the button, 28 wide, starts at 1884.
    close_->move(width() - close_->width() - 8, 0);
    close_->raise();
}

void SlideShowWindow::closeEvent(QCloseEvent* event) {
    // Ended before Closed is sent, so listeners find no conversion or show still running.
    EndSlideShow();
    emit Closed();
    event->accept();
}
