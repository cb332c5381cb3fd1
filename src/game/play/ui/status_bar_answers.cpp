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
#include "responders/responder_hub.h"

// The status bar's showing of the class's answers as they come: who has answered, the picked and flashing cells, the
// counts, and the teacher's click on a cell.

using namespace status_bar_design;

void StatusBar::ShowAnswered(bool shown) {
    answeredShown_ = shown;
    if (!shown) {
        // The cells go back to what the stay-lit setting leaves after a flash.
        if (!stayLit_)
            remembered_.fill(Qt::black);
        return;
    }
    // A face on its way back to the cells lights them once it has them.
    if (bottom_ == Cells && !resetting_ && !Sliding()) {
        LightAnswered();
        for (int slot = 1; slot <= kSlots; ++slot)
            DrawCell(slot);
        DrawOmitStatus();
    }
}

void StatusBar::LightAnswered() {
    // Without stay-lit every cell has faded after its flash, and stays dark when a question is looked back on too.
    if (!stayLit_)
        return;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!InUse(slot))
            continue;
        // A cell whose flash still runs settles on the colour it is given here.
        const bool flashing = phase_[slot] > 0;
        if (AnswerOf(slot) > 0) {
            remembered_[slot] = palette_[Answered];
            if (!flashing)
                status_[slot] = Settled;
        } else if (!flashing && status_[slot] != Cleared) {
            status_[slot] = Idle;
        }
    }
}

void StatusBar::SetFlashStatusStay(bool stayLit, bool record) {
    if (record && host_)
        host_->StoreRespondersStayLit(stayLit);
    const bool changed = std::exchange(stayLit_, stayLit) != stayLit;
    if (!stayLit)
        remembered_.fill(Qt::black);
    if (changed)
        QueueLooks();
}

void StatusBar::StartFlash(int slot) {
    if (bottom_ == Cells)
        phase_[slot] = kFlashStep;
}

void StatusBar::ShowPicked(int slot) {
    if (!InUse(slot))
        return;
    status_[slot] = Picked;
    StartFlash(slot);
    DrawCell(slot);
}

void StatusBar::CountAnswers() {
    if (!initialised_ || !game_ || game_->CurrentIndex() == 0)
        return;
    tally_.fill(0);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int answer = AnswerOf(slot);
        if (Asked(slot) && answer >= 0 && answer < static_cast<int>(tally_.size()))
            ++tally_[answer];
    }
}

void StatusBar::ShowStudentAnswer(int slot, int answer, const AnswerTaken& taken) {
    if (!InUse(slot))
        return;
    if (taken.Taken()) {
        CountAnswers();
        if (bottom_ == Cells)
            SetFlashStatus(slot, static_cast<int>(taken.Change));
        else if (bottom_ == Shares)
            DrawAnswerBars();
        else if (bottom_ == ByAnswer)
            SetFlashStatus(slot, AnswerOf(slot));
    } else if (bottom_ == Cells) {
        SetFlashStatus(slot, Invalid);
    }
    StartFlash(slot);
    DrawCell(slot);
    DrawOmitStatus();
    // Players at one keyboard can be shown what they chose: the answer lights up on the question for a moment.
    if (IsTug(*game_) && game_->Options().Device() == PressSource::Keyboard && game_->Options().ShowResponses() &&
        taken.Taken()) {
        if (QuestionPanel* panel = host_ ? host_->HostQuestionPanel() : nullptr) {
            panel->HighlightAnswer(answer, QColor(255, 255, 0));
            unhighlight_ = scheduler_.After(kHighlightMilliseconds, [this] {
                if (QuestionPanel* shown = host_ ? host_->HostQuestionPanel() : nullptr)
                    shown->UnHighlight();
            });
        }
    }
}

void StatusBar::RecountAnswers() {
    CountAnswers();
    if (bottom_ == Shares)
        DrawAnswerBars();
    DrawOmitStatus();
}

void StatusBar::SetCorrectingAnswer(bool correcting) {
    correcting_ = correcting;
    DrawBoard();
}

void StatusBar::SendStatusClick(QPoint pixel) {
    clicked_ = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QRect& r = hit_[slot];
        if (!r.isEmpty() && r.left() < pixel.x() && pixel.x() < r.left() + r.width() && r.top() < pixel.y() &&
            pixel.y() < r.top() + r.height())
            clicked_ = slot;
    }
    DrawBoard();
    // Logged once, with what became of it, as the screen's other controls log their clicks, by the screen.
    QString refusal;
    if (clicked_ == 0)
        refusal = u"the click is on no responder's cell"_qs;
    else if (!correcting_ && !(host_ && host_->ReadsCellClicks()))
        refusal = u"a click on a responder's cell does nothing in this game"_qs;
    const auto* screen = dynamic_cast<const QObject*>(host_);
    ResponderHub::LogOutcome(clicked_ > 0 ? u"a click on %1 at responder %2"_qs.arg(objectName()).arg(clicked_)
                                          : u"a click on "_qs + objectName(),
                             screen ? screen->objectName() : window()->objectName(),
                             PressResult::RefusedUnless(refusal));
}
