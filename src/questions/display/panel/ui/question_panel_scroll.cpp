/*
 * Works out whether the question overflows the panel and, if so, lengthens its text and container
 * and moves the container to match the bar. ResetScroll must run before AddScrollBar, since the
 * latter never hides the bar and starts from the position that the former remembered. A hidden bar
 * means that the question does not scroll, and the scroll methods report that as no movement.
 */
#include "questions/display/panel/ui/panel_parts.h"
#include "questions/display/panel/ui/question_panel.h"

// A question taller than the panel scrolls as a whole, by the panel's own bar at its right.

void QuestionPanel::ResetScroll(bool remember) {
    rememberedScroll_ = remember ? scrollBar_->value() : 0;
    scrollBar_->hide();
    scroll_ = {};
    container_->setGeometry(0, 0, width(), height());
    KeepBarsClearOfQuestionId();
}

void QuestionPanel::AddScrollBar() {
    const double docHeight = (text_->y() + text_->document()->size().height()) * kTwipsPerPixel;
    // Scrolled to its foot the text ends above the question's number, which grows with it.
    scroll_ = ScrollFor(docHeight, height() * kTwipsPerPixel, (questionId_->height() + 2) * kTwipsPerPixel);
    if (scroll_.Distance == 0)
        return;
    scrollBar_->setSingleStep(scroll_.Step);
    scrollBar_->setPageStep(scroll_.Step);
    PlaceScrollBar();
    scrollBar_->show();
    // ScrollFor is given twips, so its distance is turned back into pixels before it lengthens the
    // widgets.
    const int extra = qRound(Pixels(scroll_.Distance));
    text_->resize(text_->width(), text_->height() + extra);
    container_->resize(width(), height() + extra);
    scrollBar_->setValue(-1);
    scrollBar_->setValue(rememberedScroll_);
    // setValue signals nothing when the value stays the same, so the container is also moved here
    // directly.
    container_->move(0, qRound(Pixels(ContainerTop(scrollBar_->value(), scroll_))));
    KeepBarsClearOfQuestionId();
}

void QuestionPanel::PlaceScrollBar() {
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    scrollBar_->raise();
}

bool QuestionPanel::Scrolls() const {
    return !scrollBar_->isHidden();
}

bool QuestionPanel::CanScroll(bool down) const {
    return Scrolls() &&
           (down ? scrollBar_->value() < scrollBar_->maximum() : scrollBar_->value() > scrollBar_->minimum());
}

bool QuestionPanel::ScrollUp() {
    const int before = scrollBar_->value();
    scrollBar_->setValue(std::max(0, before - scrollBar_->singleStep()));
    return Scrolls() && scrollBar_->value() != before;
}

bool QuestionPanel::ScrollDown() {
    const int before = scrollBar_->value();
    scrollBar_->setValue(std::min(100, before + scrollBar_->singleStep()));
    return Scrolls() && scrollBar_->value() != before;
}

bool QuestionPanel::ScrollToBottom() {
    const int before = scrollBar_->value();
    // The detour by 0 lets the bar's value change even when it already stands at its foot; the
    // result still compares with the position before the detour.
    scrollBar_->setValue(0);
    scrollBar_->setValue(100);
    return Scrolls() && scrollBar_->value() != before;
}

void QuestionPanel::RestoreScroll() {
    scrollBar_->setValue(rememberedScroll_);
}
