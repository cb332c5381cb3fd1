#include "common/ui/progress_window.h"

#include <QProgressBar>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

constexpr int kBarSteps = 1000;
constexpr int kTicksBeforeShowing = 10;

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent), message_(MakeParagraph({}, u"lblMessage"_qs)), bar_(new QProgressBar) {
    NameWindow(this, u"frmProgress"_qs, u"Zorvane"_qs);
    bar_->setObjectName(u"shpBar"_qs);
    bar_->setTextVisible(false);
    bar_->setFixedSize(380, 10);
    Column{message_, bar_}.Spacing(12).AttachTo(this, 20);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressWindow::ShowProgress(const QString& message, qint64 done, qint64 total) {
    ShowShare(message, done < total ? static_cast<double>(done) / static_cast<double>(total) : 1);
}

void ProgressWindow::ShowShare(const QString& message, double share) {
    SetMessage(message);
    if (share >= 1) {
        ticks_ = 0;
        hide();
        return;
    }
    bar_->setRange(0, kBarSteps);
    bar_->setValue(static_cast<int>(std::max(share, 0.0) * kBarSteps));
    Present();
}

void ProgressWindow::ShowWorking(const QString& message) {
    SetMessage(message);
    if (++ticks_ < kTicksBeforeShowing)
        return;
    ticks_ = 0;
    bar_->setRange(0, 0);
    Present();
}

void ProgressWindow::SetMessage(const QString& message) {
    if (!message.isEmpty())
        message_->setText(message);
}

void ProgressWindow::Present() {
    if (isVisible() && !pace_.IsDue())
        return;
    show();
    pace_.Paint();
}
