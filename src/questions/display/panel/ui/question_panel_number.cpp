#include <QRegion>

#include "questions/display/panel/ui/question_panel.h"

// The question's number in the panel's lower right corner, and the parts at the panel's foot that leave it room.

namespace {

/// The size of the question's number at the design size, in points: the panel's own design gives it 9.75, which the
/// teacher reads from the desk at a projector's least size.
constexpr double kQuestionIdPoints = 9.75;

}  // namespace

void QuestionPanel::SetQuestionId(const QString& id) {
    questionId_->setText(u"ID: "_qs + id);
    questionId_->adjustSize();
    questionId_->show();
    PlaceQuestionId();
}

void QuestionPanel::SizeQuestionId() {
    QFont font = questionId_->font();
    font.setBold(true);
    font.setPointSizeF(kQuestionIdPoints * textGrowth_);
    questionId_->setFont(font);
    questionId_->adjustSize();
}

void QuestionPanel::PlaceQuestionId() {
    int right = width();
    if (!scrollBar_->isHidden())
        right -= scrollBar_->width();
    questionId_->move(right - questionId_->width() - 2, height() - questionId_->height());
    questionId_->raise();
    KeepBarsClearOfQuestionId();
    KeepPlayerClearOfQuestionId();
}

void QuestionPanel::KeepPlayerClearOfQuestionId() {
    // A sound's player spans the panel's foot, where the number stands in the corner: the strip narrows about its
    // middle until it ends short of the number, so that neither stands on the other.
    QWidget& player = media_->Widget();
    // Asked of the widgets themselves, not of the screen: a panel may lay its next question out while hidden.
    if (layout_ != PanelLayout::TextAbovePlayer || player.isHidden() || questionId_->isHidden())
        return;
    const QRect strip(player.mapTo(this, QPoint()), player.size());
    const QRect around = questionId_->geometry().adjusted(-4, -2, 0, 0);
    if (!strip.intersects(around))
        return;
    const int over = strip.right() + 1 - around.left();
    if (over <= 0 || player.width() <= 2 * over)
        return;
    player.setGeometry(player.x() + over, player.y(), player.width() - 2 * over, player.height());
    media_->RefreshSize();
}

void QuestionPanel::KeepBarsClearOfQuestionId() {
    // The id stands in the panel's lower right corner; a bar that reaches down to it leaves the corner to it, with a
    // little white around, rather than run beneath it.
    // The bars stand in the question, which scrolls; the number stays where the panel puts it.
    const QRect inPanel = questionId_->geometry().adjusted(-4, -2, 0, 0);
    const QRect around(container_->mapFrom(this, inPanel.topLeft()), inPanel.size());
    for (QWidget* bar : bars_) {
        const QRect clash = questionId_->isHidden() ? QRect() : bar->geometry().intersected(around);
        if (clash.isEmpty())
            bar->clearMask();
        else
            bar->setMask(QRegion(bar->rect()).subtracted(clash.translated(-bar->pos())));
    }
}
