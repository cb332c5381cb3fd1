#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "game/look/ui/drawing.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/play/ui/status_bar.h"
#include "game/play/ui/status_bar_cell_view.h"
#include "game/play/ui/status_bar_design.h"
#include "platform/widgets/theme.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/question_panel.h"

// The status bar's cells: what each shows (in use, its answer, its flash), drawn ahead and kept, and the clock that
// moves the flashes on.

using namespace status_bar_design;

bool StatusBar::InUse(int slot) const {
    return game_ && ValidSlot(slot) && !game_->State().Slots[slot - 1].Student.IsBlank();
}

bool StatusBar::Asked(int slot) const {
    const PlayQuestion* question = game_ ? game_->Current() : nullptr;
    if (!question)
        return InUse(slot);
    // As every figure of the question counts: one who left since it asked him counts, though he has no cell now.
    return ValidSlot(slot) && QuestionAsked(game_->State(), *question, slot);
}

int StatusBar::AnswerOf(int slot) const {
    const PlayQuestion* question = game_ ? game_->Current() : nullptr;
    return question ? question->ResponseOf(slot).Answer : 0;
}

int StatusBar::FlashStatus(int slot) const {
    return ValidSlot(slot) ? status_[slot] : 0;
}

void StatusBar::SetFlashStatus(int slot, int status) {
    if (!ValidSlot(slot))
        return;
    status_[slot] = status;
    if (status != Idle && status != Settled && stayLit_)
        remembered_[slot] = GetFlashStatusColor(status);
}

QColor StatusBar::GetFlashStatusColor(int status) const {
    if (status == Settled || status < 0 || status >= static_cast<int>(palette_.size()))
        return palette_[Idle];
    return palette_[status];
}

QColor StatusBar::StatusColourOf(int slot, int status) const {
    return status == Settled ? remembered_[slot] : GetFlashStatusColor(status);
}

void StatusBar::DrawCell(int slot) {
    if (!ValidSlot(slot))
        return;
    if (!InUse(slot))
        hit_[slot] = {};
    if (!game_ || place_[slot].x() < 0 || !InUse(slot))
        return;
    const QPoint at = place_[slot];
    if (hideCells_) {
        // Before its responders may answer, the class sees who is in the game, dimmed; the cells take no click yet.
        QPainter painter(&surface_);
        painter.drawImage(at,
                          CellPicture({.Fill = kWaitingFill.rgb(), .Number = NumberOf(slot), .Waiting = true}, true));
        cells_->update();
        return;
    }
    const int status = status_[slot];
    QColor fill = StatusColourOf(slot, status);
    if (stayLit_ && status != Idle && status != Settled)
        fill = BlendColors(fill, Qt::black, 0.3);
    if (correcting_ && clicked_ == slot)
        fill = kCorrecting;
    const bool fading = bottom_ != ByAnswer && phase_[slot] > 0.5;
    if (bottom_ == ByAnswer) {
        const int answer = AnswerOf(slot);
        fill = answer >= 0 && answer < static_cast<int>(kBarColours.size()) ? kBarColours[answer] : Qt::black;
    } else if (fading) {
        const double t = (phase_[slot] - 0.5) * 2;
        fill = BlendColors(fill, StatusColourOf(slot, Settled), t);
    }
    // A question looked back on lights the cell of each student who answered it, as stay-lit leaves it, so that the
    // class sees who answered.
    if (answeredShown_ && !stayLit_ && bottom_ != ByAnswer && !fading && status != Picked &&
        !(correcting_ && clicked_ == slot))
        fill = AnswerOf(slot) > 0 ? palette_[Answered] : StatusColourOf(slot, status);
    hit_[slot] = QRect(at, QSize(kCellWidth, kCellHeight));
    // The shades of a fading flash pass; every other look comes back.
    const QImage& picture = CellPicture({.Fill = fill.rgb(), .Number = NumberOf(slot)}, !fading);
    QPainter painter(&surface_);
    painter.drawImage(at, picture);
    cells_->update();
}

int StatusBar::NumberOf(int slot) const {
    const auto& teams = game_->State().Teams;
    if (game_->Options().Device() == PressSource::Keyboard && !teams.empty() &&
        slot > static_cast<int>(teams[0].Keypads.size()))
        return slot - static_cast<int>(teams[0].Keypads.size());
    return slot;
}

const QImage& StatusBar::CellPicture(const Look& look, bool keep) {
    if (const auto kept = looks_.find(look.Key()); kept != looks_.end())
        return kept->second;
    QImage picture(kCellWidth, kCellHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QColor fill = QColor::fromRgb(look.Fill);
    QPainter painter(&picture);
    DrawRoundedRect(painter, QPoint(), QPoint(kCellWidth - 1, kCellHeight - 1), 2, Qt::black, fill);
    // The number takes black or white on the fill as drawn, so that it reads through a fading flash too.
    painter.setFont(ArialBold(20));
    painter.setPen(look.Waiting ? kWaitingNumber : ReadableTextOn(fill));
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(look.Number));
    painter.end();
    if (!keep) {
        passingLook_ = std::move(picture);
        return passingLook_;
    }
    if (looks_.size() >= kKeptLooks)
        looks_.clear();
    return looks_.emplace(look.Key(), std::move(picture)).first->second;
}

void StatusBar::QueueLooks() {
    lookQueue_.clear();
    if (!game_)
        return;
    for (int slot = kSlots; slot >= 1; --slot) {
        if (!InUse(slot) || place_[slot].x() < 0)
            continue;
        const int number = NumberOf(slot);
        lookQueue_.push_back({.Fill = kWaitingFill.rgb(), .Number = number, .Waiting = true});
        lookQueue_.push_back({.Fill = QColor(Qt::black).rgb(), .Number = number});
        lookQueue_.push_back({.Fill = palette_[Answered].rgb(), .Number = number});
    }
}

void StatusBar::DrawQueuedLooks() {
    for (int drawn = 0; drawn < kLooksPerTick && !lookQueue_.empty();) {
        const Look look = lookQueue_.back();
        lookQueue_.pop_back();
        if (looks_.contains(look.Key()))
            continue;
        (void)CellPicture(look, true);
        ++drawn;
    }
}

void StatusBar::DrawBoard() {
    if (teamTurns_) {
        // The board of turns starts afresh each time, and the arrows blink.
        surface_.fill(Qt::black);
        if (!blink_.IsActive())
            blink_ = scheduler_.Every(kBlinkMilliseconds, [this] { BlinkTick(); });
        DrawOmitStatus();
    }
    for (int slot = 1; slot <= kSlots; ++slot)
        DrawCell(slot);
    DrawOmitStatus();
}

void StatusBar::Tick() {
    DrawQueuedLooks();
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!InUse(slot))
            continue;
        double& phase = phase_[slot];
        if (phase > 0 && phase < 1) {
            phase += kFlashStep;
            DrawCell(slot);
        } else if (phase >= 1) {
            status_[slot] = status_[slot] == Picked ? Idle : Settled;
            phase = 0;
            DrawCell(slot);
        }
    }
    if (omitState_ > 0) {
        if (--omitCountdown_ <= 0)
            omitState_ = 0;
        DrawOmitStatus();
    }
    // The tick at which the count would have gone but for a marking again: what shows then tells whether it stayed.
    // During a slide the box shows no number either way, so the look waits for the slide to end. Faces that have slid
    // since the marking may have taken the count out of sight, or outlasted it: then a count not shown tells nothing
    // of the marking.
    if (omitKeptTicks_ > 0 && --omitKeptTicks_ <= 0) {
        if (omitState_ > 0 && Sliding())
            omitKeptTicks_ = 1;
        else if (const bool shown = omitState_ > 0 && OmitNumberPainted(); shown || slidesBegun_ == omitKeptSlides_)
            omitKept_ = shown;
    }
}

void StatusBar::ResetColors() {
    omitKeptTicks_ = 0;
    omitKept_.reset();
    for (int slot = 1; slot <= kSlots; ++slot) {
        status_[slot] = Idle;
        phase_[slot] = 0;
        DrawCell(slot);
    }
}
