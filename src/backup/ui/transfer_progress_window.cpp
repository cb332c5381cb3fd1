/*
 * Shows a text and a moving bar while work runs on the same thread, which therefore has to call in
 * regularly to keep the window painted. Each kind of work starts through Begin, which sets the
 * texts and waits for the window to reach the screen; ShowStep and KeepPainting then repaint it at
 * the rate that the PaintPace allows.
 */
#include "backup/ui/transfer_progress_window.h"

#include <QDeadlineTimer>
#include <QProgressBar>
#include <QThread>
#include <QWindow>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

constexpr int kWidth = 540;
constexpr int kMillisecondsToAppear = 500;

}  // namespace

TransferProgressWindow::TransferProgressWindow() : label_(MakeParagraph({}, u"lblProgress"_qs)) {
    NameWindow(this, u"frmProgress2"_qs, u"Progress"_qs);
    setCursor(Qt::BusyCursor);
    label_->setAlignment(Qt::AlignCenter);
    label_->setFixedWidth(kWidth);
    auto* bar = new QProgressBar;
    bar->setObjectName(u"barWorking"_qs);
    // An empty range makes the bar run without end, as the amount of work is not known.
    bar->setRange(0, 0);
    bar->setFixedHeight(10);
    Column{label_, bar}.Spacing(16).AttachTo(this, 24);
    // The window follows its layout's size hint, so it grows with the text and cannot be resized
    // by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TransferProgressWindow::ShowBackup(const QString& course, const QString& programFolder,
                                        const QString& backupFile) {
    // Has to precede Begin, which reserves the room for the step by it.
    namesSteps_ = true;
    Begin(u"Backup Progress"_qs,
          u"Backing up content from %1 database installed in \"%2\" to Zorvane Backup File \"%3\""_qs.arg(
              course, programFolder, backupFile));
}

void TransferProgressWindow::ShowRestore(const QString& course, const QString& programFolder,
                                         const QString& backupFile) {
    Begin(u"Restore Progress"_qs,
          u"Restoring content to %1 database installed in \"%2\" from Zorvane Backup File \"%3\""_qs.arg(
              course, programFolder, backupFile));
}

void TransferProgressWindow::ShowMigration(const QString& course, const QString& target) {
    Begin(u"Migration Progress"_qs, u"Migrating content from %1 to %2."_qs.arg(course, target));
}

void TransferProgressWindow::ShowStatus(const QString& text) {
    Begin(u"Progress"_qs, text);
}

void TransferProgressWindow::ShowStep(const QString& operation, const QString& name) {
    // Built from the stored text, so each step replaces the one before instead of piling up under
    // it.
    if (namesSteps_)
        label_->setText(u"%1\n\n%2: %3"_qs.arg(text_, operation, name));
    KeepPainting();
}

void TransferProgressWindow::KeepPainting() {
    if (pace_.IsDue())
        pace_.Paint();
}

void TransferProgressWindow::Begin(const QString& title, const QString& text) {
    setWindowTitle(title);
    text_ = text;
    // The blank lines hold the place of the step, so that the first one does not change the
    // window's height.
    label_->setText(namesSteps_ ? text + u"\n\n "_qs : text);
    show();
    // The work follows at once, and a window that has not reached the screen by then stays blank or lands in a corner.
    const QDeadlineTimer patience(kMillisecondsToAppear);
    // The window handle exists only once show() has run. After 500 ms the work goes ahead, exposed
    // or not.
    while (!windowHandle()->isExposed() && !patience.hasExpired()) {
        QThread::msleep(2);
        pace_.Paint();
    }
    pace_.Paint();
}
