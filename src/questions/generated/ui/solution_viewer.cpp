/*
 * Builds a window whose boxes are made one by one as the next step is asked for, and deleted again
 * on closing. SetSolution only stores the parsed steps; ShowForm opens the window at step 1, and
 * NextStep goes on from there through ShowStep. steps_ holds the texts and boxes_ the widgets made
 * so far, box n showing step n, so SetSolution has to come before ShowForm.
 */
#include "questions/generated/ui/solution_viewer.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/display/ui/markup_view.h"
#include "questions/generated/template_xml.h"

namespace {

constexpr int kStepPoints = 14;
constexpr int kGap = 16;
constexpr int kBoxHeight = 90;

}  // namespace

SolutionViewer::SolutionViewer(QWidget* parent)
    : QWidget(parent, Qt::Window),
      scroller_(new QScrollArea),
      column_(nullptr),
      next_(MakePrimaryButton(u"btnSolutionNext"_qs, u"&Next Step"_qs, u"go-next"_qs, [this] { NextStep(); })) {
    NameWindow(this, u"frmSolutionViewer"_qs, u"Solution"_qs);
    scroller_->setObjectName(u"vsSteps"_qs);
    scroller_->setWidgetResizable(true);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setSpacing(kGap);
    column_->setContentsMargins(kGap, kGap, kGap, kGap);
    column_->addStretch();
    scroller_->setWidget(content);
    Column{Grow(scroller_), ButtonRow({next_}, {MakeButton(u"btnSolutionExit"_qs, u"&Close"_qs, u"window-close"_qs,
                                                           [this] { CloseSolution(); })})}
        .AttachTo(this);
    resize(560, 420);
}

void SolutionViewer::SetSolution(const QString& solutionXml, std::function<void()> onClosed) {
    // Parsing comes first: if it throws, the earlier steps, text and callback all stay.
    steps_ = ReadSolutionSteps(solutionXml);
    xml_ = solutionXml;
    onClosed_ = std::move(onClosed);
}

void SolutionViewer::ShowForm() {
    if (boxes_.empty() && !xml_.isEmpty())
        steps_ = ReadSolutionSteps(xml_);
    show();
    current_ = 1;
    ShowStep(current_);
}

void SolutionViewer::NextStep() {
    if (current_ < StepCount())
        ShowStep(++current_);
}

void SolutionViewer::ShowStep(int step) {
    // Set before the range check, so that a solution without steps hides the button too: 1 < 0 is
    // false.
    next_->setVisible(step < StepCount());
    if (step < 1 || step > StepCount())
        return;
    while (ShownSteps() < step) {
        DisplayOptions options;
        options.Size = kStepPoints;
        options.Labels = DisplayLabelStyle::None;
        auto* box = new MarkupView(options);
        box->setObjectName(u"stepATX%1"_qs.arg(ShownSteps() + 1));
        box->setFixedHeight(kBoxHeight);
        // The stretch stays last in the column and keeps the boxes at the top.
        column_->insertWidget(column_->count() - 1, box);
        box->show();
        boxes_.push_back(box);
    }
    boxes_[static_cast<size_t>(step - 1)]->SetMarkup(steps_[step - 1]);
    // The new step comes into view once the layout has placed it.
    QTimer::singleShot(0, this, [this, step] {
        // CloseSolution may have deleted the boxes before the timer fires.
        if (step <= ShownSteps())
            scroller_->ensureWidgetVisible(boxes_[static_cast<size_t>(step - 1)]);
    });
}

void SolutionViewer::CloseSolution() {
    for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box)
        delete *box;
    boxes_.clear();
    hide();
    // Called last, so the callback finds the boxes gone and the window hidden.
    if (onClosed_)
        onClosed_();
}
