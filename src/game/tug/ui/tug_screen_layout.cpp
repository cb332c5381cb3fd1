#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "game/play/ui/room_beside.h"
#include "game/play/ui/status_bar.h"
#include "game/play/ui/wait_notice.h"
#include "game/tug/ui/tug_screen.h"
#include "game/tug/ui/tug_screen_look.h"
#include "platform/widgets/page_scale.h"
#include "questions/display/panel/ui/question_panel.h"

// How the screen's parts take its room: they grow with it, and stand beside a window over it.

using namespace tug_look;

void TugScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panel_->SetTextGrowth(PageScaleFor(size()));
    standby_->SetTextGrowth(PageScaleFor(size()));
    // The panel that stands by has its new size by now, as the screen's layout has run, but is told it only when shown.
    answersAhead_.TellItsSize();
    // The top strip's captions and buttons grow with the screen, as the question and the scenes do.
    if (const double factor = PageScaleFor(size()); !qFuzzyCompare(factor, stripScale_)) {
        // The screen keeps the least size of its design: grown, the strip would ask for more, and the window could
        // no longer be made small again.
        if (layout()->sizeConstraint() != QLayout::SetNoConstraint) {
            setMinimumSize(layout()->totalMinimumSize().expandedTo(minimumSize()));
            layout()->setSizeConstraint(QLayout::SetNoConstraint);
        }
        stripScale_ = factor;
        setStyleSheet(ScreenStyle(factor));
        classNotice_->Grow(factor);
        for (QLabel* arrow : turnArrows_) {
            const int side = static_cast<int>(std::lround(kTurnArrowSide * factor));
            arrow->setFixedSize(side, side);
        }
        for (QLabel* label : findChildren<QLabel*>())
            if (const QVariant pixels = label->property(kDesignPixels); pixels.isValid())
                label->setStyleSheet(CaptionStyle(pixels.toDouble() * factor));
        for (QWidget* control : timePanel_->findChildren<QWidget*>() + speedPanel_->findChildren<QWidget*>()) {
            if (const QVariant points = control->property(kDesignPoints); points.isValid()) {
                QFont font = control->font();
                font.setPointSizeF(points.toDouble() * factor);
                control->setFont(font);
            }
        }
        // The strip is laid out again at once, so that the page shows at its new size with no step at the old one.
        layout()->invalidate();
        layout()->activate();
    }
    for (QWidget* panel : {timePanel_, speedPanel_}) {
        // Its controls' new text sizes reach its layout only through the requests they have posted.
        QCoreApplication::sendPostedEvents(panel, QEvent::LayoutRequest);
        panel->adjustSize();
        panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    }
    MakeRoom();
}

void TugScreen::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

void TugScreen::MakeRoom() {
    // The column's margins leave room beside the window, from the top of the question to the foot of the screen; the
    // top strip's and the score board's likewise beside it, so that the count of questions, the step, the teams'
    // names and scores and the rope's marker stay in view too.
    const auto leaveRoom = [this](QBoxLayout& layout, const QRect& area) {
        const QRect shown = layout.geometry();
        const auto [left, room] = room_->Free(area);
        const QMargins margins(std::max(0, left - shown.left()), 0, std::max(0, shown.right() + 1 - (left + room)), 0);
        if (layout.contentsMargins() != margins)
            layout.setContentsMargins(margins);
    };
    const int top = play_->geometry().top();
    leaveRoom(*play_, QRect(0, top, width(), height() - top));
    const QRect strip = top_->geometry();
    leaveRoom(*top_, QRect(0, 0, width(), strip.bottom() + 1));
    const QRect scores = scoreRow_->geometry();
    leaveRoom(*scoreRow_, QRect(0, scores.top(), width(), scores.height()));
    ArrangeTopStrip();
}

void TugScreen::ArrangeTopStrip() {
    // While a question is asked the strip needs the count, the step with its gaps, the clocks and the buttons side by
    // side; short of that the clocks go under the count, rather than crowd the step. Each is counted at its widest
    // while a question is asked, so that the strip keeps one arrangement through the question; the review's longer
    // count takes the room that the clocks leave it.
    for (QWidget* part : std::initializer_list<QWidget*>{count_, status_, timeCaption_, clock_, timeLeft_})
        part->ensurePolished();
    const auto widest = [](const QLabel& label, std::initializer_list<QString> texts) {
        int most = 0;
        for (const QString& text : texts)
            most = std::max(most, label.fontMetrics().horizontalAdvance(text));
        return most;
    };
    const int gap = static_cast<int>(std::lround(kStepGap * stripScale_));
    const int spacing = top_->spacing();
    const int count = widest(*count_, {u"Question 99 of 99"_qs, u"Impromptu Question"_qs});
    const int step = widest(*status_, {u"Get Ready"_qs, u"Get Set"_qs, u"Answer now!"_qs, u"Please wait"_qs,
                                       u"Paused"_qs, u"LOCKED"_qs}) +
                     2 * gap;
    int clocks = widest(*timeCaption_, {u"Time Remaining:"_qs, u"Time Elapsed:"_qs}) + spacing +
                 widest(*clock_, {u"00:00"_qs, u"00.0"_qs});
    if (!timeLeft_->isHidden())
        clocks += spacing + timeLeft_->sizeHint().width();
    // Beside the buttons the clocks keep a gap before them too.
    int natural = count + step + clocks + gap + 3 * spacing;
    for (QPushButton* button : {changeAnswer_, advance_, tools_, close_})
        if (!button->isHidden())
            natural += spacing + button->sizeHint().width();
    // Reckoned from the screen's width: the strip's own geometry is not yet laid out while the screen resizes.
    const QMargins outer = layout()->contentsMargins(), margins = top_->contentsMargins();
    const int room = width() - outer.left() - outer.right() - margins.left() - margins.right();
    const bool under = natural > room;
    clocks_->layout()->setContentsMargins(0, 0, under ? 0 : gap, 0);
    // The clock's line is as high with its time as before it has one.
    clock_->setMinimumHeight(clock_->fontMetrics().height());
    if (under == clocksUnderCount_)
        return;
    clocksUnderCount_ = under;
    // Under the count the question's clock keeps its line while a question is read without it, so that the strip
    // keeps its height and the question its size as answering opens.
    for (QLabel* label : {timeCaption_, clock_}) {
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(under);
        label->setSizePolicy(policy);
    }
    if (under) {
        rightOfStep_->removeWidget(clocks_);
        countColumn_->addWidget(clocks_);
    } else {
        countColumn_->removeWidget(clocks_);
        rightOfStep_->insertWidget(1, clocks_);
    }
}

void TugScreen::ShowAdjuster(TugAdjuster adjuster) {
    if (adjuster == TugAdjuster::None) {
        timePanel_->hide();
        speedPanel_->hide();
        return;
    }
    // The one opened last stands in front of the other.
    QWidget& panel = adjuster == TugAdjuster::Time ? *timePanel_ : *speedPanel_;
    panel.adjustSize();
    panel.move((width() - panel.width()) / 2, (height() - panel.height()) / 2);
    panel.show();
    panel.raise();
}
