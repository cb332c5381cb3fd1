/*
 * Turns the calls a layout run makes on its monitor into a status line and a progress bar, and
 * answers whether the run may go on. Cancelling only sets a flag, which the next Formatting or
 * Placing call hands back as false. Progress goes through Present, which brings the window up once
 * the pace timer is due and then lets waiting clicks be handled.
 */
#include "printing/job/ui/print_run_window.h"

#include <QProgressBar>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/run/ui/shuffle_dialog.h"

namespace {

constexpr int kMillisecondsBeforeShowing = 200;

}  // namespace

PrintRunWindow::PrintRunWindow(QWidget* parent, const PrintRunOptions& options)
    : QDialog(parent),
      activity_(options.Target == PrintTarget::Preview ? u"Previewing"_qs : u"Printing"_qs),
      status_(MakeLabel(u"Preparing to print..."_qs, u"lblStatus"_qs)),
      gauge_(new QProgressBar) {
    NameWindow(this, u"frmPrintTest"_qs, activity_ + u" Exam..."_qs);
    setModal(true);
    gauge_->setObjectName(u"Gauge"_qs);
    gauge_->setTextVisible(false);
    gauge_->setFixedSize(380, 10);
    gauge_->setValue(0);

    QLabel* version = options.Caption.isEmpty() ? nullptr : MakeSubheading(options.Caption, u"lblVersion"_qs);
    QPushButton* cancel = MakeButton(u"cmdActions"_qs, options.UnitName.isEmpty() ? u"&Cancel"_qs : u"&Cancel All"_qs,
                                     {}, [this] { reject(); });
    Column{version, status_, gauge_, Aligned(cancel, Qt::AlignRight)}.Spacing(12).AttachTo(this, 20);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    pace_.Restart();
}

void PrintRunWindow::Complete() {
    status_->setText(cancelled_ ? u"Printing cancelled!"_qs : activity_ + u" complete!"_qs);
    // This can still bring the window up through Present, so hide has to come after it.
    ShowShare(1);
    hide();
}

bool PrintRunWindow::Formatting(int index, int count) {
    status_->setText(u"Formatting question %1 of %2..."_qs.arg(index + 1).arg(count));
    // Formatting fills the first half of the bar and Placing the second: of 4 questions, index 1
    // gives 1/8 here, set as 13, and 6/8 there, set as 75.
    ShowShare(index / (2.0 * count));
    // Read after ShowShare, whose event handling may just have run reject.
    return !cancelled_;
}

bool PrintRunWindow::Placing(int index, int count) {
    status_->setText(activity_ + u" question %1 of %2..."_qs.arg(index + 1).arg(count));
    ShowShare((count + index + 1) / (2.0 * count));
    return !cancelled_;
}

void PrintRunWindow::SectionStarted(const QString& name) {
    status_->setText(u"%1 %2..."_qs.arg(activity_, name));
    Present();
}

bool PrintRunWindow::MayShuffle(int count) {
    const bool permitted = AskShufflePermission(DialogParent(), count);
    pace_.Restart();
    return permitted;
}

void PrintRunWindow::Warn(const QString& message) {
    MessageBox(DialogParent(), message, Icon::Exclamation);
    pace_.Restart();
}

void PrintRunWindow::reject() {
    // The base class is not called, so the window stays up until Complete hides it.
    cancelled_ = true;
}

// Reordering measures some items a second time, which must not take the bar back.
void PrintRunWindow::ShowShare(double share) {
    gauge_->setValue(std::max(gauge_->value(), static_cast<int>(share * 100 + 0.5)));
    Present();
}

void PrintRunWindow::Present() {
    if (!pace_.IsDue(isVisible() ? PaintPace::kMillisecondsBetweenPaints : kMillisecondsBeforeShowing))
        return;
    show();
    // Unlike the other progress windows, this one has a Cancel button to be pressed.
    pace_.Paint(QEventLoop::AllEvents);
}

QWidget* PrintRunWindow::DialogParent() {
    return isVisible() ? this : parentWidget();
}
