#include "game/chooser/ui/autofill_progress.h"

#include <QProgressBar>

#include "platform/widgets/layout.h"

namespace {

constexpr int kSteps = 1000;

}  // namespace

AutofillProgress::AutofillProgress(QWidget* parent) : QWidget(parent), bar_(new QProgressBar) {
    setObjectName(u"vseAutofillProg"_qs);
    bar_->setObjectName(u"shpProg"_qs);
    bar_->setRange(0, kSteps);
    bar_->setTextVisible(false);
    bar_->setAccessibleName(u"Progress"_qs);
    Row{u"Progress:"_qs, Grow(bar_)}.AttachTo(this, kControlSpacing);
    hide();
}

void AutofillProgress::ShowProgress(int done, int total) {
    ShowFraction(total == 0 ? 0 : static_cast<double>(done) / total);
}

void AutofillProgress::ShowFraction(double fraction) {
    if (fraction <= 0 || fraction >= 1) {
        hide();
        return;
    }
    show();
    raise();
    bar_->setValue(static_cast<int>(fraction * kSteps));
    // The fill runs inside one click: the bar is drawn between two questions, and no other event is handled meanwhile,
    // as a click or a key that closed the window or changed its game would pull the board from under the fill.
    repaint();
}
