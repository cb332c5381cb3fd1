#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "game/look/ui/drawing.h"
#include "game/model/game.h"
#include "game/play/ui/status_bar.h"
#include "game/play/ui/status_bar_cell_view.h"
#include "game/play/ui/status_bar_design.h"
#include "platform/widgets/theme.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/question_panel.h"

// The status bar's omit box: marking every responder in use that has not answered, the count of them shown for a
// while, and why marking again would change nothing the class could see.

using namespace status_bar_design;

void StatusBar::DrawOmitStatus() {
    if (!game_)
        return;
    QPainter painter(&surface_);
    PaintOmitBox(painter, AnswerShareRect().topLeft(), omitState_ > 0 && !Sliding());
    cells_->update();
}

void StatusBar::PaintOmitBox(QPainter& painter, QPoint at, bool number) const {
    int total = 0;
    for (const int count : tally_)
        total += count;
    const double answered = total == 0 ? 0.0 : static_cast<double>(total - tally_[0]) / total;
    const int width = AnswerShareRect().width();
    if (hideCells_) {
        // Nobody may answer yet: the share waits, dim, with the cells.
        DrawRoundedRect(painter, at, at + QPoint(width - 1, kCellHeight - 1), 2, Qt::black,
                        Sliding() ? QColor(Qt::black) : kWaitingFill);
        return;
    }
    DrawRoundedRect(painter, at, at + QPoint(width - 1, kCellHeight - 1), 2, Qt::black,
                    Sliding() ? QColor(Qt::black) : QColor(255, 0, 0));
    if (answered > 0.1)
        DrawRoundedRect(
            painter, at,
            QPoint(at.x() + static_cast<int>(std::nearbyint(answered * (width - 1))), at.y() + kCellHeight - 1), 2,
            Qt::black, QColor(0, 255, 0));
    if (number) {
        painter.setFont(ArialBold(20));
        painter.setPen(Qt::black);
        painter.drawText(QRect(at, QSize(width, kCellHeight)), Qt::AlignCenter, QString::number(tally_[0]));
    }
}

bool StatusBar::OmitNumberPainted() const {
    if (!cells_->isVisible())
        return false;
    const QRect box = AnswerShareRect();
    const QImage shown = surface_.copy(box);
    // The box as it would be without the count, over what lies beneath its rounded corners.
    QImage without = shown;
    QPainter painter(&without);
    PaintOmitBox(painter, QPoint(), false);
    painter.end();
    return shown != without;
}

void StatusBar::ShowOmitStatus() {
    if (omitState_ < 0)
        return;
    MarkOmitted(omitState_ == 0 ? 1 : 2);
}

QString StatusBar::OmitStatusUnchangedBecause() const {
    // While the cells wait dimmed nobody may answer yet, and the strip shows no count of who has not.
    if (hideCells_)
        return u"the class may not answer yet"_qs;
    // The count and the marked cells stand on the cells, which the answers' shares replace; the cells come back
    // unmarked. On the way back to the cells, through the shares, the count shows once they are in.
    if (bottom_ == Shares && !resetting_)
        return u"the status bar shows the answers' shares, not who has not answered"_qs;
    if (omitState_ <= 0)
        return {};
    if (omitCountdown_ >= kOmitTicks)
        return u"who has not answered was shown in this very moment"_qs;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (Asked(slot) && AnswerOf(slot) == 0)
            return {};
    return u"every student has answered"_qs;
}

void StatusBar::MarkOmitted(int value) {
    CountAnswers();
    // Marked again while it shows, the count stays past the tick at which it would have gone.
    const int left = omitState_ > 0 ? omitCountdown_ : 0;
    omitKeptTicks_ = left < kOmitTicks ? left : 0;
    omitKeptSlides_ = slidesBegun_;
    omitMarkedInSlide_ = Sliding() ? slidesBegun_ : -1;
    ++omitMarkings_;
    omitKept_.reset();
    omitState_ = value;
    omitCountdown_ = kOmitTicks;
    DrawOmitStatus();
    for (int slot = 1; slot <= kSlots; ++slot)
        if (Asked(slot) && AnswerOf(slot) == 0) {
            SetFlashStatus(slot, Cleared);
            DrawCell(slot);
        }
}
