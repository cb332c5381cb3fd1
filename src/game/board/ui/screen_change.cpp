/*
 * Plays a change of screen over one second: panels slide, a bottom strip is swapped, a picked slot
 * flies to the question's header and a score counts up. Run ends a change still under way, works
 * out a start and an end place for each moving widget and starts the timer; Step places them by
 * the time gone by. End puts everything exactly at its end, records which panel is up and calls
 * the caller back. Run records the new strip itself, at the start.
 */
#include "game/board/ui/screen_change.h"

#include <QPushButton>

#include "game/board/board_look.h"
#include "game/board/ui/board_button.h"
#include "game/board/ui/twip_panel.h"
#include "platform/system/numbers.h"

namespace {

constexpr double kCloseWidth = 1740;
// The gap left between the close button and the area's right edge: in an area 12000 wide the
// button ends at 12000 - (1740 + 120) = 10140.
constexpr double kCorner = 8 * 15;

// Blends place and size alike: t = 0 gives `from`, t = 1 gives `to`.
QRectF Between(const QRectF& from, const QRectF& to, double t) {
    return {from.left() + (to.left() - from.left()) * t, from.top() + (to.top() - from.top()) * t,
            from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t};
}

}  // namespace

ScreenAnimator::ScreenAnimator(Scheduler& time, ScreenParts parts) : time_(time), parts_(std::move(parts)) {}

// A null result stands for no panel on that side, and Run then skips the moves for it.
QWidget* ScreenAnimator::PanelOf(BoardPanel panel) const {
    switch (panel) {
        case BoardPanel::Board: return parts_.Board;
        case BoardPanel::Question: return parts_.Question;
        case BoardPanel::None: break;
    }
    return nullptr;
}

QWidget* ScreenAnimator::StripOf(BottomStrip strip) const {
    switch (strip) {
        case BottomStrip::Status: return parts_.StatusStrip;
        case BottomStrip::Responders: return parts_.ResponderStrip;
        case BottomStrip::None: break;
    }
    return nullptr;
}

// Finish comes first because End sets current_ and may call the caller's `done`; clearing the
// state before it would be undone.
void ScreenAnimator::Reset() {
    Finish();
    if (QWidget* strip = StripOf(bottom_))
        strip->hide();
    current_ = previous_ = BoardPanel::None;
    bottom_ = previousBottom_ = BottomStrip::None;
}

// The change is over when `done` is called, which is before Run returns if ScreenAtOnce is set.
void ScreenAnimator::Run(const ScreenChange& change, bool inPlay, std::function<void()> done) {
    Finish();
    change_ = change;
    // Stored only after Finish, which hands the earlier change's callback to its own caller; set
    // sooner, this one would be called for the wrong change.
    done_ = std::move(done);
    TwipPanel& area = *parts_.Area;
    const double w = area.DesignSize().width();
    const double h = area.DesignSize().height();
    const int flags = change.Flags;
    newPanel_ = PanelOf(change.New);
    oldPanel_ = PanelOf(change.Old == BoardPanel::None ? current_ : change.Old);
    // A panel that replaces itself has no old side, or End would hide the very panel that is to
    // stay.
    if (oldPanel_ == newPanel_)
        oldPanel_ = nullptr;
    // A covered panel counts as moving though its path stands still, so that End hides it once the
    // new one lies over it. In the same way a panel being uncovered is shown at its end place from
    // the start.
    oldMoves_ = oldPanel_ && (flags & (ScreenPush | ScreenCover | ScreenUncover | ScreenOldOut));
    newMoves_ = newPanel_ && (flags & (ScreenPush | ScreenCover | ScreenUncover | ScreenNewIn));
    if (newPanel_)
        newPanel_->raise();

    if (newPanel_) {
        const QRectF place = area.PlaceOf(newPanel_);
        // Panels rest at the left edge with their foot on the area's foot: one 8985 high in an
        // area 9000 high ends with its top at 15.
        const QRectF end(0, h - place.height(), place.width(), place.height());
        QRectF start = end;
        // The new panel starts wholly outside the edge it comes from: moving left it starts at
        // left = w, moving right at minus its own width.
        if (flags & (ScreenPush | ScreenCover | ScreenNewIn)) {
            if (flags & ScreenMoveLeft)
                start.moveLeft(w);
            else if (flags & ScreenMoveRight)
                start.moveLeft(-place.width());
            if (flags & ScreenMoveUp)
                start.moveTop(h);
            else if (flags & ScreenMoveDown)
                start.moveTop(-place.height());
        }
        newPath_ = {newPanel_, start, end};
    }
    if (oldPanel_) {
        const QRectF place = area.PlaceOf(oldPanel_);
        const QRectF start(0, place.top(), place.width(), place.height());
        QRectF end = start;
        if (flags & (ScreenPush | ScreenUncover | ScreenOldOut)) {
            if (flags & ScreenMoveLeft)
                end.moveLeft(-place.width());
            else if (flags & ScreenMoveRight)
                end.moveLeft(w);
            if (flags & ScreenMoveUp)
                end.moveTop(-place.height());
            else if (flags & ScreenMoveDown)
                end.moveTop(h);
        }
        oldPath_ = {oldPanel_, start, end};
    }

    // Emptied first, so that a fly flag without a column, a row or the lookups leaves null
    // widgets, which MoveAlong skips and End takes as no captions to fill.
    categoryPath_ = valuePath_ = {};
    if ((flags & ScreenFlyButtons) && parts_.Category && parts_.Slot && change.Column >= 1 && change.Row >= 1) {
        BoardButton* heading = parts_.Category(change.Column);
        BoardButton* slot = parts_.Slot(change.Column, change.Row);
        BoardButton& catFloater = *parts_.CategoryFloater;
        BoardButton& valueFloater = *parts_.ValueFloater;
        catFloater.SetCaption(heading->Caption());
        catFloater.SetColors(heading->Back(), heading->TextColor());
        catFloater.setFont(heading->font());
        valueFloater.SetCaption(change.Value);
        valueFloater.SetColors(change.ValueColour.isValid() ? change.ValueColour : slot->Back(), slot->TextColor());
        valueFloater.setFont(slot->font());
        catFloater.TakeFaceOf(*heading);
        valueFloater.TakeFaceOf(*slot);
        const QRectF headingPlace = parts_.PlaceInArea(heading);
        const QRectF slotPlace = parts_.PlaceInArea(slot);
        const QRectF catEnd = parts_.PlaceInArea(parts_.CategoryCaption);
        const QRectF valueEnd = parts_.PlaceInArea(parts_.ValueCaption);
        // Only the corner travels to the header's caption; the floater keeps the size of the
        // heading or slot, which its font belongs to.
        categoryPath_ = {&catFloater, headingPlace, QRectF(catEnd.topLeft(), headingPlace.size())};
        valuePath_ = {&valueFloater, slotPlace, QRectF(valueEnd.topLeft(), slotPlace.size())};
        parts_.CategoryCaption->hide();
        parts_.ValueCaption->hide();
        // The slot can be blanked now because the floater already carries the value. Without
        // FlyValue the floaters stay hidden, yet End still fills the header's captions from them.
        if (inPlay) {
            slot->SetCaption({});
            if (change.FlyValue) {
                for (BoardButton* floater : {&catFloater, &valueFloater}) {
                    area.Place(floater, floater == &catFloater ? categoryPath_.From : valuePath_.From);
                    floater->show();
                    floater->raise();
                }
            }
            slot->SetFlag(false);
        }
    }

    if ((flags & ScreenCountScore) && parts_.TeamButton)
        if (BoardButton* button = parts_.TeamButton(change.Team))
            button->SetItalic(true);

    // Each raise goes above the ones before it, so the order here is the stacking from the status
    // strip up to the close button, which stays within reach over all panels.
    if (parts_.StatusStrip)
        parts_.StatusStrip->raise();
    if (newMoves_ && (flags & ScreenCover))
        newPanel_->raise();
    else if (oldMoves_ && (flags & ScreenUncover))
        oldPanel_->raise();
    if (QWidget* strip = StripOf(bottom_))
        strip->raise();
    if (parts_.Close)
        parts_.Close->raise();

    if (oldMoves_)
        area.Move(oldPanel_, oldPath_.From);
    // Moved to its start before it is shown, so that it does not flash up at its resting place.
    if (newMoves_) {
        area.Move(newPanel_, newPath_.From);
        newPanel_->show();
    }

    // Both paths run from t = 0 to 1 but each is used for one half. A strip 750 high in an area
    // 9000 high sinks from 8250 towards 9750 and is at 9000, just out of sight, at t = 0.5, where
    // the rising one sets in.
    sinking_ = rising_ = {};
    if (flags & ScreenSwapBottom) {
        QWidget* wanted = StripOf(change.Bottom);
        QWidget* shown = StripOf(bottom_);
        if (shown) {
            const QRectF place = area.PlaceOf(shown);
            sinking_ = {shown, QRectF(0, h - place.height(), place.width(), place.height()),
                        QRectF(0, h + place.height(), place.width(), place.height())};
        }
        if (wanted) {
            const QRectF place = area.PlaceOf(wanted);
            rising_ = {wanted, QRectF(0, h + place.height(), place.width(), place.height()),
                       QRectF(0, h - place.height(), place.width(), place.height())};
        }
        previousBottom_ = bottom_;
        // Changed at once, after the raise above has used the old strip; a further Run or Reset
        // therefore finds the strip that this change ends with.
        bottom_ = change.Bottom;
    }

    closeMoves_ = parts_.Close && (newPanel_ == parts_.Board || newPanel_ == parts_.Question);
    if (closeMoves_) {
        closeFrom_ = area.PlaceOf(parts_.Close);
        parts_.Close->setText(u"Save and Quit"_qs);
    }
    if (flags & ScreenAtOnce)
        return End();
    started_ = time_.Milliseconds();
    step_ = time_.Every(16, [this] { Step(); });
    Step();
}

void ScreenAnimator::MoveAlong(const Path& path, double t) const {
    if (path.Widget)
        parts_.Area->Move(path.Widget, Between(path.From, path.To, t));
}

void ScreenAnimator::Step() {
    // Taken from the clock and not from a count of steps, so a late timer makes the movement
    // coarser but not longer: 250 milliseconds after the start t is 0.25.
    const double t = static_cast<double>(time_.Milliseconds() - started_) / 1000.0;
    if (t >= 1)
        return End();
    if (oldMoves_)
        MoveAlong(oldPath_, t);
    if (newMoves_)
        MoveAlong(newPath_, t);
    if (change_.Flags & ScreenFlyButtons) {
        MoveAlong(categoryPath_, t);
        MoveAlong(valuePath_, t);
    }
    if ((change_.Flags & ScreenCountScore) && parts_.TeamButton) {
        if (BoardButton* button = parts_.TeamButton(change_.Team)) {
            // From 100 to 300 the button reads 150 at t = 0.25. The font follows the number shown,
            // as its length may change on the way.
            const int shown = RoundHalfToEven(change_.FromScore + (change_.ToScore - change_.FromScore) * t);
            button->SetCaption(GameNumber(shown));
            parts_.Area->SetFontPoints(button, SmallScorePointSize(shown));
        }
    }
    if (change_.Flags & ScreenSwapBottom) {
        if (t < 0.5) {
            if (previousBottom_ != BottomStrip::None)
                MoveAlong(sinking_, t);
        } else {
            // Done once, at the first step of the second half, since the strip is hidden from then
            // on. A strip that replaces itself is left visible: it dips below the edge and comes
            // back.
            if (sinking_.Widget && sinking_.Widget->isVisible() && sinking_.Widget != rising_.Widget) {
                MoveAlong(sinking_, 1);
                sinking_.Widget->hide();
            }
            if (rising_.Widget && sinking_.Widget) {
                rising_.Widget->show();
                rising_.Widget->raise();
            }
            if (bottom_ != BottomStrip::None)
                MoveAlong(rising_, t);
        }
    }
    if (closeMoves_) {
        const double w = parts_.Area->DesignSize().width();
        // The blend starts from where the button stands now, so each step covers the share t of
        // what is left and the movement is not even; End sets the exact place.
        const QRectF present = parts_.Area->PlaceOf(parts_.Close);
        const QRectF end(w - (present.width() + kCorner), present.top(), kCloseWidth, present.height());
        parts_.Area->Move(parts_.Close, Between(present, end, t));
    }
    // Last in the step, because a strip raised above would otherwise cover the flying buttons.
    for (BoardButton* floater : {parts_.CategoryFloater, parts_.ValueFloater})
        if (floater && floater->isVisible())
            floater->raise();
}

// Jumps a running change to its end, callback included; with no timer running it does nothing, so
// no change ends twice.
void ScreenAnimator::Finish() {
    if (step_.IsActive())
        End();
}

void ScreenAnimator::End() {
    // Stopped before anything else, so that a Run started from `done` does not find this change
    // still active and end it again.
    step_.Stop();
    TwipPanel& area = *parts_.Area;
    const double w = area.DesignSize().width();
    const double h = area.DesignSize().height();
    if (oldMoves_) {
        oldPanel_->hide();
        const QRectF place = area.PlaceOf(oldPanel_);
        // Put back at rest while hidden, because the next Run reads the panel's place, and an old
        // panel's top, from where it was left.
        area.Move(oldPanel_, QRectF(0, h - place.height(), place.width(), place.height()));
    }
    if (newMoves_)
        MoveAlong(newPath_, 1);
    else if (newPanel_ && !(change_.Flags & ScreenOldOut))
        newPanel_->show();
    if (change_.Flags & ScreenFlyButtons) {
        if (parts_.CategoryCaption && categoryPath_.Widget) {
            parts_.CategoryCaption->SetCaption(parts_.CategoryFloater->Caption());
            parts_.CategoryCaption->setFont(parts_.CategoryFloater->font());
            parts_.ValueCaption->SetCaption(parts_.ValueFloater->Caption());
            parts_.ValueCaption->SetColors(parts_.ValueFloater->Back(), parts_.ValueFloater->TextColor());
            parts_.CategoryCaption->show();
            parts_.ValueCaption->show();
        }
        parts_.CategoryFloater->hide();
        parts_.ValueFloater->hide();
    }
    if ((change_.Flags & ScreenCountScore) && parts_.TeamButton) {
        if (BoardButton* button = parts_.TeamButton(change_.Team)) {
            button->SetCaption(GameNumber(change_.ToScore));
            button->SetItalic(false);
            area.SetFontPoints(button, SmallScorePointSize(change_.ToScore));
        }
    }
    // A change with none of these flags leaves current_ alone, so a later Run that names no old
    // panel still starts from the one on screen.
    if (change_.Flags & kScreenMoves) {
        previous_ = current_;
        current_ = change_.New;
    }
    if (change_.Flags & ScreenSwapBottom) {
        // Repeated from Step, as a change made at once or cut short may never have reached its
        // second half.
        if (sinking_.Widget && sinking_.Widget != rising_.Widget) {
            MoveAlong(sinking_, 1);
            sinking_.Widget->hide();
        }
        if (rising_.Widget) {
            MoveAlong(rising_, 1);
            rising_.Widget->show();
            rising_.Widget->raise();
        }
    }
    if (closeMoves_) {
        const QRectF present = area.PlaceOf(parts_.Close);
        area.Move(parts_.Close, QRectF(w - (kCloseWidth + kCorner), present.top(), kCloseWidth, present.height()));
        parts_.Close->raise();
    }
    oldMoves_ = newMoves_ = closeMoves_ = false;
    // Taken out of done_ and called last: the callback may start another Run, which stores its own
    // callback there and needs the flags above already cleared.
    if (std::function<void()> done = std::move(done_))
        done();
}
